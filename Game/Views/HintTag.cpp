/*
 * Shows and removes the Highlight hint tags. ShowHintTag instantiates a named layout in the
 * current mode under the effects layer and shifts it by an offset. It then writes each style's
 * name and the item's points for that style into matching rows of the styles and scores groups.
 * RemoveHintTag takes the tag out of the database again and clears the caller's pointer.
 */
#include "Views/HintTag.h"

#include "Views/HintTagNames.h"

#include "App/GameConstants.h"
#include "App/StyleManager.h"
#include "Base/Utf8.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"

#include <iterator>
#include <string>

using namespace Tavrin;

namespace {

void SetRowText(SceneNode* tag, const char* group, const char* row, const std::wstring& text)
{
    // A missing node leaves that row as the layout had it.
    const ObjectID path[] = {group, row, ObjectID()};
    if (auto* node = FindNode<StyledTextSpriteNode>(tag, path))
        node->SetText(text);
}

}

SceneNode* ShowHintTag(const char* layoutName, const Vector2<float>& offset, const std::vector<Label>& styles,
                       const ClothingItemData* item)
{
    SceneNode* layer = FindNode(GameFXLayerPath);
    ResourceHandle<SceneLayout> layout{Label(layoutName)};
    ObjectDatabase* database = GetObjectDatabase();
    if (!layer || !layout || !database)
        return nullptr;
    SceneNode* tag = InstantiateInMode(layout.Get(), database, layer);
    if (!tag)
        return nullptr;
    tag->SetPosition(tag->GetPosition() + offset);
    size_t row = 0;
    for (const Label& style : styles)
    {
        // Empty styles take no row, so later styles move up: styles {A, empty, B} fill top and
        // mid.
        if (style.IsEmpty())
            continue;
        // Three rows: the best three styles are shown, the rest left out.
        if (row == std::size(HintTagNames::Rows))
            break;
        SetRowText(tag, HintTagNames::Styles, HintTagNames::Rows[row], Utf8ToWide(std::string(style.GetText())));
        // Without an item, every shown row reads 0 points.
        const int points = item ? StyleManager::Instance().ScoreItemForStyle(item, style, false) : 0;
        SetRowText(tag, HintTagNames::Scores, HintTagNames::Rows[row], std::to_wstring(points));
        ++row;
    }
    return tag;
}

void RemoveHintTag(SceneNode*& tag)
{
    if (!tag)
        return;
    if (ObjectDatabase* database = GetObjectDatabase())
        if (database->Find(tag->GetKey()) == tag)
            database->Remove(tag->GetKey());
    tag = nullptr;
}
