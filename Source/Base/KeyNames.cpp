/*
 * Translates between key names in layout data and key codes. The name table is scanned from front
 * to back in both directions, so when two names share a code, as Enter and VK_RETURN do, the
 * earlier name is the one returned. Single characters up to 127 skip the table when parsing. When
 * printing, codes below 128 that have no table entry fall back to a lazily built block of
 * one-character texts.
 */
#include "Base/KeyNames.h"

#include "Base/KeyCodes.h"
#include "Base/Label.h"

#include <cctype>

namespace Tavrin {

namespace {

using namespace KeyCodes;

struct KeyName
{
    const wchar_t* name;
    std::uint16_t code;
};

// Searched in order: the first entry wins both ways.
const KeyName keyNames[] = {
    {L"Backspace", VK_BACK},
    {L"Tab", VK_TAB},
    {L"Enter", VK_RETURN},
    {L"Escape", VK_ESCAPE},
    {L"Space", VK_SPACE},
    {L"Left", VK_LEFT},
    {L"Up", VK_UP},
    {L"Right", VK_RIGHT},
    {L"Down", VK_DOWN},
    {L"Insert", VK_INSERT},
    {L"Delete", VK_DELETE},
    {L"PageUp", VK_PRIOR},
    {L"PageDown", VK_NEXT},
    {L"Home", VK_HOME},
    {L"End", VK_END},
    {L"F1", VK_F1},
    {L"F2", VK_F1 + 1},
    {L"F3", VK_F1 + 2},
    {L"F4", VK_F1 + 3},
    {L"F5", VK_F1 + 4},
    {L"F6", VK_F1 + 5},
    {L"F7", VK_F1 + 6},
    {L"F8", VK_F1 + 7},
    {L"F9", VK_F1 + 8},
    {L"F10", VK_F1 + 9},
    {L"F11", VK_F1 + 10},
    {L"F12", VK_F1 + 11},
    {L"Start", PAD_START},
    {L"Select", PAD_SELECT},
    {L"GamePadA", PAD_A},
    {L"GamePadB", PAD_B},
    {L"GamePadX", PAD_X},
    {L"GamePadY", PAD_Y},
    {L"GamePadL", PAD_L},
    {L"GamePadR", PAD_R},
    // The host's own names, as older layouts write them.
    {L"VK_RETURN", VK_RETURN},
    {L"VK_ESCAPE", VK_ESCAPE},
};

struct SingleCharacterNames
{
    // One two-character text per code: the character, then a terminator, so texts[65] reads as
    // "A".
    wchar_t texts[128][2];
    SingleCharacterNames()
    {
        for (int i = 0; i < 128; ++i)
        {
            texts[i][0] = static_cast<wchar_t>(i);
            texts[i][1] = 0;
        }
    }
};

// Built on first use, so it also serves callers from other static initialisers.
const wchar_t* SingleCharacterName(std::uint16_t code)
{
    static const SingleCharacterNames names;
    return names.texts[code];
}

}

std::uint16_t KeyCodeFromName(const wchar_t* name)
{
    if (!name || name[0] == 0)
        return 0;
    // A lone character up to 127 is its own code, upper-cased, so "a" and "A" both give 65. A
    // wider single character falls through to the table.
    if (name[1] == 0 && name[0] >= 0 && name[0] <= 127)
        return static_cast<std::uint16_t>(std::toupper(static_cast<unsigned char>(name[0])));
    for (const KeyName& entry : keyNames)
        if (EqualsNoCase(entry.name, name))
            return entry.code;
    return 0;
}

const wchar_t* KeyNameFromCode(std::uint16_t code)
{
    for (const KeyName& entry : keyNames)
        if (entry.code == code)
            return entry.name;
    if (code < 128)
        return SingleCharacterName(code);
    return nullptr;
}

}
