#pragma once
#include "Framework/IResourceFactory.h"

// Reads a "level" element into a LevelData. A level that breaks the file's rules or that the
// game could not play is refused with a std::runtime_error naming the fault.
class LevelDataResourceFactory : public Tavrin::IResourceFactory
{
public:
    // The most signature outfits a level keeps: its save record has three found flags.
    static constexpr int MaxSpecialOutfits = 3;
    // Star thresholds a level must give, in ascending order.
    static constexpr int MinOutfitStarPoints = 5;
    static constexpr int LevelStarPointCount = 5;
    // The dressing-room layouts of the playfield ("roomLayout_1" to "roomLayout_6").
    static constexpr int MaxDressingRooms = 6;
    // The hanger spots of each rack layout, by RackShape ("rackLayout_Main", ...).
    static constexpr int RackSlots[3] = {8, 4, 3};
    // A rack entry's frequency is how often its item goes into the rack's bag.
    static constexpr int MaxFrequency = 1000;

    Tavrin::IResourceDescriptor* Create(const std::wstring& fileName, const Tavrin::Label& name,
                                        const Tavrin::XMLElement& element, Tavrin::XMLElementReader& reader) override;
};
