#pragma once
// The Highlight hint tag shared by worn and racked items: the wanted styles an item suits, with
// its points for each, in three rows ("top", "mid", "low") of a tag under the FX layer.
#include "App/ClothingItemData.h"
#include "Base/Label.h"
#include "Base/Vector2.h"

#include <vector>

class SceneNode;

// Instantiates the layout under "GameScreenRoot"/"FX_Layer", registered in the current mode,
// moves it by offset, and fills a row for each non-empty style in order. A fourth style and
// later ones find no row and are left out. Null when the layer or the layout is missing.
SceneNode* ShowHintTag(const char* layoutName, const Tavrin::Vector2<float>& offset,
                       const std::vector<Tavrin::Label>& styles, const ClothingItemData* item);
// Removes a shown tag from the current mode and clears the pointer; null does nothing.
void RemoveHintTag(SceneNode*& tag);
