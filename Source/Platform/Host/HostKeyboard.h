#pragma once
#include <cstdint>

// Translation of virtual keys into characters for text entry, over a fixed US keyboard layout:
// no dead keys, no AltGr layer, one byte per character (ASCII only).
namespace Host {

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

// The keyboard state the translation reads: the override when one is set, else the window
// layer's state (GetKeyboardState). Bit 7 down, bit 0 toggled; 256 entries.
bool ReadKeyboardState(std::uint8_t state[256]);
// Replaces the live state for tests; null returns to the live state. Copied.
void SetKeyboardStateOverride(const std::uint8_t* state);

// The character of a virtual key under a keyboard state (Shift, Caps Lock, Ctrl, Num Lock):
// returns 1 and stores it in *out, or 0 when the key makes no character. Ctrl with a letter
// gives its control code; Ctrl with Alt gives nothing. scanCode and flags are ignored.
int ToAscii(int virtualKey, int scanCode, const std::uint8_t keyState[256], std::uint16_t* out, unsigned flags);

// Class-1 bits of a byte in the Latin-1 code page.
std::uint16_t GetCharType1(unsigned char character);
bool IsPunctuation(unsigned char character);

}
