#include "Base/KeyNames.h"

#include "Base/Label.h"

#include <cctype>

namespace Tavrin {

namespace {

struct KeyName
{
    const wchar_t* name;
    std::uint16_t code;
};

// Searched in order: the first entry wins both ways.
const KeyName keyNames[] = {
    {L"Backspace", 8},  {L"Tab", 9},        {L"Enter", 13},     {L"Escape", 27},    {L"Space", 32},
    {L"Left", 37},      {L"Up", 38},        {L"Right", 39},     {L"Down", 40},      {L"Insert", 45},
    {L"Delete", 46},    {L"PageUp", 33},    {L"PageDown", 34},  {L"Home", 36},      {L"End", 35},
    {L"F1", 112},       {L"F2", 113},       {L"F3", 114},       {L"F4", 115},       {L"F5", 116},
    {L"F6", 117},       {L"F7", 118},       {L"F8", 119},       {L"F9", 120},       {L"F10", 121},
    {L"F11", 122},      {L"F12", 123},      {L"Start", 256},    {L"Select", 257},   {L"GamePadA", 258},
    {L"GamePadB", 259}, {L"GamePadX", 260}, {L"GamePadY", 261}, {L"GamePadL", 262}, {L"GamePadR", 263},
    {L"VK_RETURN", 13}, {L"VK_ESCAPE", 27},
};

struct SingleCharacterNames
{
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
