#pragma once

// The key codes of key messages, the one list for the host that makes them and for the code
// and data that read them: the host's virtual keys (a letter or a digit is its upper-case
// character) and, above them, the game pad's buttons.
namespace Tavrin::KeyCodes {

constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_SHIFT = 16;
constexpr int VK_CONTROL = 17;
constexpr int VK_MENU = 18;
constexpr int VK_PAUSE = 19;
constexpr int VK_CAPITAL = 20;
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_PRIOR = 33;
constexpr int VK_NEXT = 34;
constexpr int VK_END = 35;
constexpr int VK_HOME = 36;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_INSERT = 45;
constexpr int VK_DELETE = 46;
constexpr int VK_NUMPAD0 = 96;
constexpr int VK_MULTIPLY = 106;
constexpr int VK_ADD = 107;
constexpr int VK_SUBTRACT = 109;
constexpr int VK_DECIMAL = 110;
constexpr int VK_DIVIDE = 111;
constexpr int VK_F1 = 112;  // F2 to F12 follow in order
constexpr int VK_F4 = VK_F1 + 3;
constexpr int VK_F5 = VK_F1 + 4;
constexpr int VK_F12 = VK_F1 + 11;
constexpr int VK_NUMLOCK = 144;
constexpr int VK_SCROLL = 145;
constexpr int VK_OEM_1 = 186;  // ;
constexpr int VK_OEM_PLUS = 187;
constexpr int VK_OEM_COMMA = 188;
constexpr int VK_OEM_MINUS = 189;
constexpr int VK_OEM_PERIOD = 190;
constexpr int VK_OEM_2 = 191;  // /
constexpr int VK_OEM_3 = 192;  // `
constexpr int VK_OEM_4 = 219;  // [
constexpr int VK_OEM_5 = 220;  // backslash
constexpr int VK_OEM_6 = 221;  // ]
constexpr int VK_OEM_7 = 222;  // '
constexpr int VK_OEM_102 = 226;  // the key left of Z on European keyboards

// The game pad's buttons, past every virtual key.
constexpr int PAD_START = 256;
constexpr int PAD_SELECT = 257;
constexpr int PAD_A = 258;
constexpr int PAD_B = 259;
constexpr int PAD_X = 260;
constexpr int PAD_Y = 261;
constexpr int PAD_L = 262;
constexpr int PAD_R = 263;

// Sent to a control by the code that drives it: it enters its keyboard mode (or leaves it, when
// in it), or leaves it.
constexpr int KEY_MODE_TOGGLE = 512;
constexpr int KEY_MODE_LEAVE = 513;

}
