#pragma once
#include <cstdint>

namespace Tavrin {

// Text entry's view of the keyboard, over the host layer.

// The character a virtual key makes under the keyboard's live state (Shift, Caps Lock, Ctrl,
// Num Lock); false when it makes none.
bool GetKeyCharacter(int virtualKey, std::uint16_t& character);
// True for a punctuation character of the Latin-1 code page.
bool IsPunctuationCharacter(unsigned char character);

}
