/*
 * Gives text entry one character per key, read from a fresh keyboard-state snapshot.
 */
#include "Platform/System/KeyText.h"

#include "Platform/Host/HostKeyboard.h"

namespace Tavrin {

bool GetKeyCharacter(int virtualKey, std::uint16_t& character)
{
    std::uint8_t state[256] = {};
    Host::ReadKeyboardState(state);
    // Only a count of exactly one character succeeds.
    return Host::ToAscii(virtualKey, 0, state, &character, 0) == 1;
}

bool IsPunctuationCharacter(unsigned char character)
{
    return Host::IsPunctuation(character);
}

}
