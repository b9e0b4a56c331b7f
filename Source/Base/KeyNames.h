#pragma once
#include <cstdint>

namespace Tavrin {

// Key code (one of KeyCodes.h, or a letter's or digit's character) of a key name from
// layout data: a single character up to 127 gives its upper case ("a" -> 65); otherwise the
// table's names, case-insensitive. 0 for null, empty or unknown names.
std::uint16_t KeyCodeFromName(const wchar_t* name);

// The first table name for the code; else, below 128, a one-character text; else null.
// The texts are static.
const wchar_t* KeyNameFromCode(std::uint16_t code);

}
