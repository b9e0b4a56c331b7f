#pragma once
#include <cstdint>

// Translation of virtual keys into characters for text entry. A key typed on the keyboard gives
// the character the desktop's layout made of it (Latin-1, dead keys and AltGr included); a key
// posted without one is read on a US layout under the keyboard state given.
namespace Host {

// The keyboard state the translation reads: the test override when one is set, else the
// window layer's state (GetKeyboardState). Bit 7 down, bit 0 toggled; 256 entries.
bool ReadKeyboardState(std::uint8_t state[256]);

// The character of a virtual key: returns 1 and stores it in *out, or 0 when the key makes no
// character. For the key-down being handled, the character typed with it on the keyboard;
// otherwise from the US layout under the state (Shift, Caps Lock, Ctrl, Num Lock), where Ctrl
// with a letter gives its control code and Ctrl with Alt nothing. scanCode and flags are ignored.
int ToAscii(int virtualKey, int scanCode, const std::uint8_t keyState[256], std::uint16_t* out, unsigned flags);

// Whether a Latin-1 byte is punctuation (character-type class 1 of GetStringTypeA): the rest
// of ASCII's printables, 0xA1-0xBF, 0xD7 and 0xF7.
bool IsPunctuation(unsigned char character);

}
