/*
 * Builds a LevelData from a level element. It reads the top-level attributes with range checks,
 * then walks each child section (star points, style board, racks, signature outfits, outro
 * attributes, initial power-ups) with a nested reader, and finally checks that the level can be
 * played. An unknown section, rack shape, style or clothing item throws std::runtime_error. An
 * unknown power-up or character name is logged and becomes -1, and an out-of-range frequency is
 * dropped or clamped with a log line. A unique_ptr owns the result until the end, so a throw frees
 * it.
 */
#include "App/LevelDataResourceFactory.h"

#include "App/ClothingItemData.h"
#include "App/DataNumbers.h"
#include "App/GameConstants.h"
#include "App/LevelData.h"
#include "App/StyleData.h"
#include "Base/XMLReader.h"
#include "Framework/ResourceDescriptor.h"
#include "Framework/ResourceHandle.h"
#include "Platform/System/Log.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Tavrin;

namespace {

// Calls read(entry) for every child element of the element that reader stands before.
template <typename Read>
void ForEachChild(XMLElementReader& reader, Read read)
{
    // The first Next consumes the start of the element itself, so the loop sees only what lies
    // inside it.
    reader.Next();  // the element itself
    while (!reader.AtEnd())
    {
        XMLElement* child = reader.Next();
        // Only start tags one level below the element, its direct children, are handed to read;
        // end tags and deeper elements are passed over.
        if (child && child->IsStart() && reader.GetDepth() == 2)
            read(*child, reader);
    }
}

// An index into a name table; -1 with a log line for a name the table lacks.
int MapName(const std::wstring& text, const std::string* table, int count, const char* what, const std::wstring& level)
{
    // A missing attribute reads as empty and gives -1 without a log line; only a non-empty unknown
    // name is logged.
    if (text.empty())
        return -1;
    int index = FindNameIndex(text, table, count);
    if (index < 0)
        Log("Level '%s': unknown %s '%s'\n", ToNarrow(level).c_str(), what, ToNarrow(text).c_str());
    return index;
}

void ReadStyleEntry(const XMLElement& entry, LevelData& level)
{
    StyleEntry style;
    style.style = Label(entry.GetStringCopy(L"style"));
    style.powerUp = MapName(entry.GetStringCopy(L"powerUp"), PowerUpNames, PowerUpTypeCount, "power-up", level.name);
    // The styles set keeps each style once, while the board keeps every entry, duplicates
    // included, in file order.
    level.styles.insert(style.style);
    level.styleBoard.push_back(style);
    // The same entry can be copied into the card and hint lists as well, so one style may appear
    // in up to three lists.
    if (entry.GetBool(L"showCard", false))
        level.styleCards.push_back(style);
    if (entry.GetBool(L"playHint", false))
        level.playHints.push_back(style);
    // Unlike an unknown power-up, an unknown style throws, and the whole level is refused.
    if (!ResourceHandle<StyleData>(style.style))
        throw std::runtime_error("Unrecognized Style '" + ToNarrow(entry.GetStringCopy(L"style")) + "' in level file");
}

// RackSlots needs one count per rack shape; a shape added without its slot count stops the build
// here.
static_assert(sizeof(LevelDataResourceFactory::RackSlots) / sizeof(int) == RackShapeCount);

// A frequency of 0 or below drops its entry with a log line; above MaxFrequency it is clamped
// with one (the bag holds that many copies of the item). Not a whole number: refused.
int ReadFrequency(const XMLElement& entry, const DataSource& source)
{
    // A missing frequency counts as a single copy of the item.
    if (!entry.Has(L"frequency"))
        return 1;
    const std::wstring text = entry.GetStringCopy(L"frequency");
    const long long frequency = ParseDataWhole(text, "frequency", source);
    // For example, "0" or "-3" returns 0 and the caller drops the entry, while "5000" returns
    // 1000.
    if (frequency <= 0)
    {
        LogDataValue(source, "frequency", text, "is not above 0; the entry is dropped");
        return 0;
    }
    if (frequency > LevelDataResourceFactory::MaxFrequency)
    {
        LogDataValue(source, "frequency", text,
                     "is above " + std::to_string(LevelDataResourceFactory::MaxFrequency) + "; that is used");
        return LevelDataResourceFactory::MaxFrequency;
    }
    return int(frequency);
}

void ReadRack(const XMLElement& element, XMLElementReader& reader, LevelData& level, const DataSource& source)
{
    RackData rack;
    const std::wstring shape = element.GetStringCopy(L"shape");
    // Unlike MapName, an unknown rack shape throws instead of logging.
    rack.shape = FindNameIndex(shape, RackShapeNames, RackShapeCount);
    if (rack.shape < 0)
        throw std::runtime_error("Unrecognized rack shape '" + ToNarrow(shape) + "' in level file");
    // Slots beyond the rack layout's hanger spots are capped; a rack without a slot is refused.
    const int slots = LevelDataResourceFactory::RackSlots[rack.shape];
    // For a shape with 4 hanger spots, numSlots 6 is clamped to 4 and numSlots 0 is refused.
    rack.numSlots = ReadDataInt(element, L"numSlots", 0, {1, slots, OutOfRange::Refuse, OutOfRange::Clamp}, source);
    rack.maxItems = ReadDataInt(element, L"maxItems", 0, {0, slots, OutOfRange::Refuse, OutOfRange::Clamp}, source);
    // Set when an entry is dropped for its frequency, so that a rack emptied that way can be told
    // apart from a rack that lists nothing.
    bool dropped = false;
    XMLElementReader rackReader(reader);
    ForEachChild(rackReader, [&](const XMLElement& list, XMLElementReader& inRack) {
        // Every child of a rack must be a distribution list; several lists are merged into one
        // distribution.
        if (list.name != L"clothingDistributionList")
            throw std::runtime_error("incorrect XML element name in level file");
        XMLElementReader listReader(inRack);
        ForEachChild(listReader, [&](const XMLElement& entry, XMLElementReader&) {
            // An entry with no attributes is skipped without a log line.
            if (entry.GetAttributes().empty())
                return;
            ClothingDistribution item;
            item.frequency = ReadFrequency(entry, source);
            item.item = Label(entry.GetStringCopy(L"item"));
            if (item.frequency > 0)
                rack.distribution.push_back(item);
            else
                dropped = true;
        });
    });
    // Each listed item must exist as a clothing item resource, and its type goes into the set of
    // clothing types the rack holds.
    for (const ClothingDistribution& entry : rack.distribution)
    {
        const ClothingItemData* item = ResourceHandle<ClothingItemData>(entry.item).Get();
        if (!item)
            throw std::runtime_error(std::string("Unrecognized clothing item '") + entry.item.GetText() +
                                     "' in level file");
        rack.clothingTypes.insert(item->type);
    }
    // A rack whose only entry has frequency 0 is refused; a rack with no entries at all is left
    // out silently on the next line.
    if (dropped && rack.distribution.empty())
        throw std::runtime_error("A rack has no entry with a frequency above 0 in level file");
    if (rack.distribution.empty())
        return;  // a rack that lists nothing is left out
    // This check is reached only by a rack that has entries.
    if (rack.numSlots < 1)
        throw std::runtime_error("A rack needs numSlots of at least 1 in level file");
    level.racks.push_back(rack);
}

void ReadSpecialOutfit(const XMLElement& entry, LevelData& level)
{
    // Slots 0 to 3 of the outfit take top, bottom, shoes and suit in that order; the other slots
    // stay empty labels.
    static const wchar_t* const parts[4] = {L"top", L"bottom", L"shoes", L"suit"};
    // The level keeps at most three signature outfits, one for each found flag in its save record.
    if (int(level.specialOutfits.size()) >= LevelDataResourceFactory::MaxSpecialOutfits)
    {
        Log("Level '%s': a signature outfit beyond the third is dropped\n", ToNarrow(level.name).c_str());
        return;
    }
    std::vector<Label> outfit(ClothingTypeCount);
    for (int type = 0; type < 4; ++type)
    {
        // A missing attribute and the literal "NULL" both leave the slot empty.
        std::wstring item = entry.GetString(parts[type], L"NULL");
        if (item == L"NULL")
            continue;
        outfit[type] = Label(item);
        if (!ResourceHandle<ClothingItemData>(outfit[type]))
            throw std::runtime_error("Unrecognized clothing item '" + ToNarrow(item) +
                                     "' in a signature outfit in level file");
    }
    level.specialOutfits.push_back(outfit);
}

bool Ascending(const std::vector<std::int32_t>& values)
{
    // The check is non-decreasing, so equal neighbours pass: {10, 20, 20, 30, 40} is accepted.
    return std::is_sorted(values.begin(), values.end());
}

// What the game needs of a level to play it.
void CheckLevel(const LevelData& level)
{
    // Outfit thresholds need at least five entries, while level thresholds need exactly five.
    if (int(level.outfitStarPoints.size()) < LevelDataResourceFactory::MinOutfitStarPoints ||
        !Ascending(level.outfitStarPoints))
        throw std::runtime_error("Level file needs at least 5 outfitStarPoints in ascending order");
    if (int(level.levelStarPoints.size()) != LevelDataResourceFactory::LevelStarPointCount ||
        !Ascending(level.levelStarPoints))
        throw std::runtime_error("Level file needs exactly 5 levelStarPoints in ascending order");
    // Without at least one rack of the Main shape the level cannot be played, so it is refused.
    bool hasMain = std::any_of(level.racks.begin(), level.racks.end(),
                               [](const RackData& rack) { return rack.shape == RackShapeMain; });
    if (!hasMain)
        throw std::runtime_error("Level file needs a Main rack");
}

}

IResourceDescriptor* LevelDataResourceFactory::Create(const std::wstring& fileName, const Label& name,
                                                      const XMLElement& element, XMLElementReader& reader)
{
    // Any throw from here to the release frees the wrapper.
    auto wrapper = std::make_unique<ResourceWrapper<LevelData>>(fileName, name, element);
    LevelData& level = *wrapper;
    level.name = element.GetStringCopy(L"name");
    // The data source names the file and the level in each log line and error.
    const DataSource source = MakeDataSource(fileName, "level", name);
    // Each number is refused outside its range, but for times longer than MaxDataSeconds, which
    // are clamped with a log line; rack slots are capped at the rack layout's (ReadRack).
    level.numDressingRooms = ReadDataInt(element, L"numDressingRooms", 6, {1, MaxDressingRooms}, source);
    level.accessoryAppearPt = ReadDataInt(element, L"accessoryAppearPt", 0, DataPoints, source);
    level.maxTime = ReadDataFloat(element, L"maxTime", 30.0f, DataSeconds, source);
    level.startTime = ReadDataFloat(element, L"startTime", 30.0f, DataSeconds, source);
    level.modelTimeBonus = ReadDataFloat(element, L"modelTimeBonus", 15.0f, DataSeconds, source);
    level.goodOutfitMinScore = ReadDataInt(element, L"goodOutfitMinScore", 0, DataPoints, source);
    // A missing character name gives -1 without a log line.
    level.leftChar = MapName(element.GetStringCopy(L"leftChar"), PortraitNames, PortraitCount, "character", level.name);
    level.rightChar =
        MapName(element.GetStringCopy(L"rightChar"), PortraitNames, PortraitCount, "character", level.name);

    ForEachChild(reader, [&](const XMLElement& child, XMLElementReader& inLevel) {
        // The element is reused by the reader: keep its name before reading on.
        const std::wstring section = child.name;
        XMLElementReader sectionReader(inLevel);
        // Both star lists share one reader, and entries are appended in file order, so a repeated
        // section adds to the same list.
        if (section == L"outfitStarPoints" || section == L"levelStarPoints")
        {
            auto& points = section == L"outfitStarPoints" ? level.outfitStarPoints : level.levelStarPoints;
            ForEachChild(sectionReader, [&](const XMLElement& entry, XMLElementReader&) {
                points.push_back(ReadDataInt(entry, L"score", 0, DataPoints, source));
            });
        }
        else if (section == L"StyleBoard")
        {
            ForEachChild(sectionReader,
                         [&](const XMLElement& entry, XMLElementReader&) { ReadStyleEntry(entry, level); });
        }
        else if (section == L"racks")
        {
            ForEachChild(sectionReader, [&](const XMLElement& entry, XMLElementReader& inRacks) {
                ReadRack(entry, inRacks, level, source);
            });
        }
        else if (section == L"specialOutfits")
        {
            ForEachChild(sectionReader,
                         [&](const XMLElement& entry, XMLElementReader&) { ReadSpecialOutfit(entry, level); });
        }
        else if (section == L"outroAttributes")
        {
            ForEachChild(sectionReader, [&](const XMLElement& entry, XMLElementReader&) {
                level.outroAttributes.push_back(Label(entry.GetStringCopy(L"att")));
            });
        }
        else if (section == L"initialPowerUps")
        {
            ForEachChild(sectionReader, [&](const XMLElement& entry, XMLElementReader&) {
                level.initialPowerUps.push_back(
                    MapName(entry.GetStringCopy(L"id"), PowerUpNames, PowerUpTypeCount, "power-up", level.name));
            });
        }
        else
        {
            // Any section name not handled above refuses the level.
            throw std::runtime_error("Unrecognized XML element '" + ToNarrow(section) + "' in level file");
        }
    });
    // The check runs after every section has been read, because the sections may come in any
    // order.
    CheckLevel(level);
    // On success, ownership of the wrapper passes to the caller.
    return wrapper.release();
}
