#pragma once
// What every front-end screen shares besides its base class: the guarded load of its resource
// group, the pointer's sparkle trail and the writing of texts into styled text nodes.
#include <cstddef>
#include <functional>
#include <string>

class SceneNode;
class StyledTextSpriteNode;

// Loads a resource group; on an error (every std::runtime_error kin) shows the load-error box
// and returns false. A group already loaded only counts a reference.
bool LoadScreenGroup(const std::wstring& group);

// The load-error box: caption "There was an error loading <group>.xml. Fix the problem and press
// F5 to reload", text the error's own message.
std::wstring ScreenLoadErrorCaption(const std::wstring& group);
// Replaces the box (Tavrin::ShowErrorMessage by default); null restores it. For tests.
using ScreenErrorBox = void (*)(const std::wstring& text, const std::wstring& caption);
void SetScreenErrorBox(ScreenErrorBox box);

// Builds the trail (root, its 20 x 20 area, the emitter) in the current mode's database and
// returns the root, not yet attached. Reads the image "particlePowerUp".
SceneNode* AddCursorSparkle();
// Puts the trail's root under the pointer (the loop's last mouse position); null does nothing.
void MoveCursorSparkle(SceneNode* sparkleRoot);

// Localized texts are markup; player and system texts (names, paths) are escaped, so that an
// '&' or '<' in them shows as typed. Both wrap balanced (no paragraph ends on a word alone where
// a narrower wrap avoids it) and do nothing for a null node.
void SetScreenMarkup(StyledTextSpriteNode* node, const std::wstring& markup);
void SetScreenPlainText(StyledTextSpriteNode* node, const std::wstring& text);

// One line of plain text in bounded work whatever the text's length (a profile's name may hold
// megabytes). A line holds at most one character for each unit of its width, so no longer text
// is ever laid out or measured; a text cut short keeps its longest prefix that fits with "..."
// after it (one character at least), found by halving.
//
// The text when it holds at most limit characters and fits, else its cut form; fits is asked
// at most log2(limit) + 2 times, of texts of at most limit + 3 characters.
std::wstring FitTextToLine(const std::wstring& text, std::size_t limit,
                           const std::function<bool(const std::wstring&)>& fits);
// The text on the node's one line (its wrap width; a node without one has the screen's 800),
// whole when it fits, else cut; returns what it shows (the text itself for a null node).
std::wstring SetScreenLineText(StyledTextSpriteNode* node, const std::wstring& text);
// Shows the text whole on the node's line and answers whether it fits there on one line; a text
// longer than the line can hold is not laid out (false, the node unchanged).
bool SetScreenWholeLineText(StyledTextSpriteNode* node, const std::wstring& text);
