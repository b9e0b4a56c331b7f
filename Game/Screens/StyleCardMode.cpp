#include "Screens/StyleCardMode.h"

#include "Screens/StyleCardNames.h"
#include "Views/FigureNames.h"

#include "App/ClothingItemData.h"
#include "App/GameConstants.h"
#include "App/StyleManager.h"
#include "Application/Looper.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ValueHandle.h"
#include "Graphics/Image.h"
#include "Platform/System/Log.h"
#include "Platform/System/System.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Screens/ScreenFrame.h"
#include "Screens/ScreenPaths.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

using namespace Tavrin;

namespace {

// The model part each photo shows, by clothing type (tops, bottoms, shoes, suit).
const float GarmentScale = 2.0f;
constexpr int SuitType = 3;

}

constexpr float StyleCardMode::ColumnHeightLimit;
constexpr int StyleCardMode::PhotoSlots;

StyleCardMode::StyleCardMode(const Label& style, bool maskVisible)
    : FrontEndScreen(Frame{L"", StyleCardNames::Layout.name, "", false, false, true}),
      style(style),
      maskVisible(maskVisible)
{
    LoadScreenGroup(L"StyleIntro");
}

void StyleCardMode::Enter()
{
    if (!EnterFrame())
        return;
    SceneNode* card = FindNode(GetRootNode(), {StyleCardNames::Card});
    ShowNode(FindNode(card, {StyleCardNames::Mask}), maskVisible);
    SetScreenPlainText(FindNode<StyledTextSpriteNode>(card, {StyleCardNames::StyleName}), WidenBytes(style.GetText()));
    SetScreenMarkup(FindNode<StyledTextSpriteNode>(card, {StyleCardNames::Description}),
                    StyleManager::Instance().GetStyleDescription(style));
    FillColumns();
    AddPhotos();
}

// Each column grows until it first stands taller than the limit; the attribute that made it
// overflow stays in it, and after the third column nothing more is listed.
void StyleCardMode::FillColumns()
{
    SceneNode* card = FindNode(GetRootNode(), {StyleCardNames::Card});
    int column = 0;
    std::wstring buffer;
    // Heaviest first, then by name: a set of Labels has no order of its own worth showing.
    StyleManager& styles = StyleManager::Instance();
    std::vector<std::pair<Label, int>> attributes =
        styles.GetWeightedAttributes(styles.GetStyleAttributes(style), style);
    std::stable_sort(attributes.begin(), attributes.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : std::strcmp(a.first.GetText(), b.first.GetText()) < 0;
    });
    for (const auto& entry : attributes)
    {
        buffer += WidenBytes(entry.first.GetText()) + L"\n";
        auto* text = FindNode<StyledTextSpriteNode>(card, {StyleCardNames::Columns[column]});
        SetScreenPlainText(text, buffer);
        if (text && text->GetHeight() > ColumnHeightLimit)
        {
            buffer.clear();
            ++column;
        }
        if (column > 2)
            break;
    }
}

void StyleCardMode::AddPhotos()
{
    SceneNode* card = FindNode(GetRootNode(), {StyleCardNames::Card});
    SceneNode* attach = FindNode(card, {StyleCardNames::PhotoAttach});
    ResourceHandle<SceneLayout> photoLayout(StyleCardNames::PhotoLayout);
    ValueHandle<std::vector<Vector2<float>>> slotOffsets(StyleCardNames::PhotoOffsets);
    ValueHandle<std::vector<Vector2<float>>> clothingOffsets(StyleCardNames::PhotoClothingOffsets);
    if (!attach || !photoLayout)
        return;
    int slot = 0;
    for (const Label& item : StyleManager::Instance().GetStyleSampleItems(style))
    {
        if (slot >= PhotoSlots)
            break;
        const ClothingItemData* data = ResourceHandle<ClothingItemData>(item).Get();
        // Accessories have no model part and no photo: they are left out.
        if (!data || data->type < 0 || data->type > SuitType)
            continue;
        const int type = data->type;
        // A suit's photo fills a pair of places, under that pair's frame: one that would start
        // on the second place of a pair starts on the next pair.
        if (type == SuitType && slot % 2 == 1)
            ++slot;
        if (slot >= PhotoSlots)
            break;
        SceneNode* photo = Instantiate(photoLayout.Get(), nullptr);
        if (!photo)
            continue;
        photo->RegisterTree(this);
        ShowNode(FindNode(photo, {StyleCardNames::ModelBody, StyleCardNames::ModelParts[type]}), true);
        const char* maskName = StyleCardNames::ClothingMask;
        if (type == SuitType)
        {
            const std::string frame = NumberedName(StyleCardNames::SuitFrames.pattern, slot / 2 + 1);
            ShowNode(FindNode(card, {frame.c_str()}), true);
            maskName = StyleCardNames::SuitMask;
        }
        ResourceHandle<Image> mask(maskName);
        auto* masked = new MaskedSpriteNode(photo, mask.Get());
        Add(masked);
        attach->AddChild(masked);
        auto* garment =
            new StaticSpriteNode(Label((FigureNames::ModelListPrefix + ClothingTypeNames[type]).c_str()), data->index);
        Add(garment);
        garment->SetScaleAlign(0, 0);  // drawn at the photo's scale from its own corner, as the forms
        // The figure's garment pictures are half the forms' size.
        garment->SetScale(Vector2<float>(GarmentScale, GarmentScale));
        if (clothingOffsets && type < int(clothingOffsets.GetValue().size()))
            garment->SetPosition(clothingOffsets.GetValue()[type]);
        photo->AddChild(garment);
        masked->SetContent(photo);
        if (slotOffsets && slot < int(slotOffsets.GetValue().size()))
            masked->SetPosition(slotOffsets.GetValue()[slot]);
        slot += type == SuitType ? 2 : 1;
    }
}

void StyleCardMode::OnNodeEvent(const Label& event, const Label& subject)
{
    static const Label ok(StyleCardNames::OKButton);
    if (event == ButtonClickEvent() && subject == ok)
        PopMode();
}
