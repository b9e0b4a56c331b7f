/*
 * Turns virtual keys into characters for text entry and sorts Latin-1 bytes into character-type
 * classes. ReadKeyboardState returns a 256-byte key state: the copy stored by
 * SetKeyboardStateOverride while one is set, otherwise GetKeyboardState. ToAscii reads a state of
 * that shape. It takes a character from TypedCharacter first and otherwise builds one from
 * letters, the number pad and a fixed US key table, with Shift, Caps Lock, Num Lock and Ctrl
 * applied. IsPunctuation answers from a local class table instead of calling GetStringTypeA.
 */
#include "Platform/Host/HostKeyboard.h"

#include "Platform/Host/HostTestHooks.h"
#include "Platform/Host/HostWindowState.h"

#include <cstring>

namespace Host {

namespace {

// Character-type class 1 bits, as GetStringTypeA reports them.
constexpr std::uint16_t C1_UPPER = 0x0001;
constexpr std::uint16_t C1_LOWER = 0x0002;
constexpr std::uint16_t C1_DIGIT = 0x0004;
constexpr std::uint16_t C1_SPACE = 0x0008;
constexpr std::uint16_t C1_PUNCT = 0x0010;
constexpr std::uint16_t C1_CNTRL = 0x0020;
constexpr std::uint16_t C1_BLANK = 0x0040;
constexpr std::uint16_t C1_XDIGIT = 0x0080;
constexpr std::uint16_t C1_ALPHA = 0x0100;

// While this is true, ReadKeyboardState returns overrideState. The array's contents matter only
// while the flag is set.
bool overrideSet = false;
std::uint8_t overrideState[256];

// Pairs a virtual key with its character without and with Shift. Caps Lock never applies to these
// entries, only to letters.
struct KeyPair
{
    int virtualKey;
    char plain;
    char shifted;
};

// The keys besides letters, in the US layout.
const KeyPair Keys[] = {
    {'0', '0', ')'},         {'1', '1', '!'},          {'2', '2', '@'},          {'3', '3', '#'},
    {'4', '4', '$'},         {'5', '5', '%'},          {'6', '6', '^'},          {'7', '7', '&'},
    {'8', '8', '*'},         {'9', '9', '('},          {VK_SPACE, ' ', ' '},     {VK_BACK, 8, 8},
    {VK_TAB, 9, 9},          {VK_RETURN, 13, 13},      {VK_ESCAPE, 27, 27},      {VK_OEM_1, ';', ':'},
    {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'},
    {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},     {VK_OEM_5, '\\', '|'},
    {VK_OEM_6, ']', '}'},    {VK_OEM_7, '\'', '"'},    {VK_MULTIPLY, '*', '*'},  {VK_ADD, '+', '+'},
    {VK_SUBTRACT, '-', '-'}, {VK_DIVIDE, '/', '/'},
};

bool Down(const std::uint8_t* state, int key)
{
    // Bit 7 of an entry means the key is held down.
    return (state[key] & 0x80) != 0;
}

bool Toggled(const std::uint8_t* state, int key)
{
    // Bit 0 means a toggle key such as Caps Lock or Num Lock is on.
    return (state[key] & 0x01) != 0;
}

// Class-1 bits of a byte in the Latin-1 code page.
std::uint16_t GetCharType1(unsigned char c)
{
    // The class bits are collected step by step. For 'b' the chain gives C1_LOWER|C1_ALPHA, then
    // C1_XDIGIT is added, giving 0x0182.
    std::uint16_t type = 0;
    if (c >= 'A' && c <= 'Z')
        type |= C1_UPPER | C1_ALPHA;
    else if (c >= 'a' && c <= 'z')
        type |= C1_LOWER | C1_ALPHA;
    else if (c >= '0' && c <= '9')
        type |= C1_DIGIT;
    else if (c == ' ' || c == 0xA0)
        type |= C1_SPACE | C1_BLANK;
    else if (c == '\t')
        type |= C1_SPACE | C1_BLANK | C1_CNTRL;
    else if (c >= 0x0A && c <= 0x0D)
        type |= C1_SPACE | C1_CNTRL;
    else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        type |= C1_CNTRL;
    else if ((c >= 0xC0 && c <= 0xDE && c != 0xD7))
        type |= C1_UPPER | C1_ALPHA;
    else if (c >= 0xDF && c != 0xF7)
        type |= C1_LOWER | C1_ALPHA;
    else
        type |= C1_PUNCT;  // the rest of ASCII's printables and 0xA1-0xBF, 0xD7, 0xF7
    // The hex-digit bit is added on top of whichever class was chosen above, so '0'-'9', 'A'-'F'
    // and 'a'-'f' each carry two classes.
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))
        type |= C1_XDIGIT;
    return type;
}

}

bool ReadKeyboardState(std::uint8_t state[256])
{
    if (!state)
        return false;
    if (overrideSet)
    {
        // While an override is set, the real keyboard is never read, so results depend only on the
        // stored copy.
        std::memcpy(state, overrideState, sizeof overrideState);
        return true;
    }
    return GetKeyboardState(state);
}

void SetKeyboardStateOverride(const std::uint8_t* state)
{
    // Passing null clears the override. A non-null pointer must reach 256 bytes; they are copied,
    // so the caller's buffer need not outlive the call.
    overrideSet = state != nullptr;
    if (state)
        std::memcpy(overrideState, state, sizeof overrideState);
}

int ToAscii(int virtualKey, int, const std::uint8_t keyState[256], std::uint16_t* out, unsigned)
{
    if (!keyState || !out || virtualKey < 0 || virtualKey > 255)
        return 0;
    std::uint16_t typed = 0;
    // A character from TypedCharacter wins over every rule below, modifiers included. If it is
    // zero, 0 is stored and the call returns 0.
    if (TypedCharacter(virtualKey, &typed))
    {
        *out = typed;
        return typed ? 1 : 0;
    }
    const bool shift = Down(keyState, VK_SHIFT);
    const bool control = Down(keyState, VK_CONTROL);
    const bool alt = Down(keyState, VK_MENU);
    if (control && alt)
        return 0;
    if (virtualKey >= 'A' && virtualKey <= 'Z')
    {
        if (control)
        {
            *out = static_cast<std::uint16_t>(virtualKey - 'A' + 1);
            return 1;
        }
        // Shift and Caps Lock cancel each other: Shift held with Caps Lock on gives lowercase.
        const bool upper = shift != Toggled(keyState, VK_CAPITAL);
        *out = static_cast<std::uint16_t>(upper ? virtualKey : virtualKey - 'A' + 'a');
        return 1;
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9)
    {
        // Number-pad digits need Num Lock on and Ctrl up. VK_NUMPAD0 + 7 gives '7'.
        if (!Toggled(keyState, VK_NUMLOCK) || control)
            return 0;
        *out = static_cast<std::uint16_t>('0' + virtualKey - VK_NUMPAD0);
        return 1;
    }
    if (virtualKey == VK_DECIMAL)
    {
        if (!Toggled(keyState, VK_NUMLOCK) || control)
            return 0;
        *out = '.';
        return 1;
    }
    for (const KeyPair& key : Keys)
    {
        if (key.virtualKey != virtualKey)
            continue;
        // With Ctrl held, Backspace gives 127, Return gives 10, and Space and Escape keep their
        // plain codes. Every other table key gives no character.
        if (control)
        {
            // Only the keys that make control codes on the original layout.
            if (virtualKey == VK_BACK)
                *out = 127;
            else if (virtualKey == VK_RETURN)
                *out = 10;
            else if (virtualKey == VK_SPACE || virtualKey == VK_ESCAPE)
                *out = static_cast<std::uint16_t>(key.plain);
            else
                return 0;
            return 1;
        }
        *out = static_cast<std::uint16_t>(static_cast<unsigned char>(shift ? key.shifted : key.plain));
        return 1;
    }
    // Keys that are not letters, number-pad keys or table entries, such as function keys, make no
    // character.
    return 0;
}

bool IsPunctuation(unsigned char c)
{
    return (GetCharType1(c) & C1_PUNCT) != 0;
}

}
