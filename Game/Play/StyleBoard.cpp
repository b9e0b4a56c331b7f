/*
 * Holds the level's style queue front first, and is only looked up by name, never created, in the
 * current mode's database.
 */
#include "Play/StyleBoard.h"

#include "App/GameConstants.h"
#include "Framework/ObjectDatabase.h"

StyleBoard::StyleBoard(const std::deque<StyleEntry>& entries) : entries(entries)
{
}

Tavrin::Label StyleBoard::GetName() const
{
    return Tavrin::Label(StyleBoardName);
}

StyleEntry StyleBoard::GetNextEntry() const
{
    // An empty board yields a default StyleEntry.
    return entries.empty() ? StyleEntry() : entries.front();
}

void StyleBoard::PopEntry()
{
    if (!entries.empty())
        entries.pop_front();
    // Fires even when nothing was removed.
    entryTaken();
}

std::set<Tavrin::Label> StyleBoard::GetStyles() const
{
    std::set<Tavrin::Label> styles;
    for (const StyleEntry& entry : entries)
        styles.insert(entry.style);
    return styles;
}

StyleBoard* GetStyleBoard()
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    return database ? dynamic_cast<StyleBoard*>(database->FindByName(Tavrin::Label(StyleBoardName))) : nullptr;
}
