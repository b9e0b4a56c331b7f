#pragma once
#include "App/LevelData.h"
#include "Base/Label.h"
#include "Framework/Object.h"

#include <boost/function.hpp>
#include <boost/signals2.hpp>
#include <deque>
#include <set>

// The level's queue of wanted styles, one entry per model; each seated model takes the front
// entry. Registered as "STYLE_BOARD". (StyleEntry itself lives with the level data.)
class StyleBoard : public Tavrin::Object
{
public:
    using EntryTakenHandler = void();

    explicit StyleBoard(const std::deque<StyleEntry>& entries);

    Tavrin::Label GetName() const override;

    // A copy of the front entry; the empty entry when the board is empty.
    StyleEntry GetNextEntry() const;
    // Removes the front entry (nothing when empty), then fires EntryTaken in every case.
    void PopEntry();
    int GetEntryCount() const { return static_cast<int>(entries.size()); }
    const std::deque<StyleEntry>& GetEntries() const { return entries; }
    // The distinct styles still on the board (the empty label too, when an entry has it).
    std::set<Tavrin::Label> GetStyles() const;

    boost::signals2::connection ConnectEntryTaken(const boost::function<EntryTakenHandler>& slot)
    {
        return entryTaken.connect(slot);
    }

private:
    std::deque<StyleEntry> entries;
    boost::signals2::signal<EntryTakenHandler> entryTaken;
};

// The current mode's style board, or null.
StyleBoard* GetStyleBoard();
