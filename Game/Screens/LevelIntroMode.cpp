/*
 * Fills in the intro overlay of one level once its frame is built. Enter writes the title and
 * headline. When GameProgress has data for the level, it also shows the star thresholds and
 * instantiates the two characters; without data it logs and leaves those parts as laid out. The
 * speech bubbles, a random attribute tip and the stage's background are set either way.
 * ShowThresholds and SetUpCharacters look nodes up from the root, so they work only after
 * EnterFrame has succeeded.
 */
#include "Screens/LevelIntroMode.h"

#include "Screens/LevelIntroNames.h"

#include "App/AttributeCombo.h"
#include "App/GameProgress.h"
#include "App/LevelData.h"
#include "App/LocalizedTextManager.h"
#include "App/StyleManager.h"
#include "Application/Looper.h"
#include "Base/ColorF.h"
#include "Base/Rect.h"
#include "Framework/ResourceHandle.h"
#include "Platform/System/Log.h"
#include "Platform/System/TextFormat.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Screens/LevelStars.h"
#include "Screens/ScreenFrame.h"
#include "Screens/ScreenPaths.h"

#include <iterator>

using namespace Tavrin;

namespace {

// This is the colour of each threshold text that the best score reaches.
const ColorF BestScoreColor(195 / 255.0f, 44 / 255.0f, 133 / 255.0f, 1.0f);
constexpr int FrameReached = 0;
constexpr int FrameNotReached = 1;

std::wstring IntroNumber(int value)
{
    return (TextFormat(L"%1:d%") % value).str();
}

}

constexpr int LevelIntroMode::BarWidths[5];

const char* LevelIntroMode::CharacterLayout(int index)
{
    const auto& layouts = LevelIntroNames::CharacterLayouts;
    // Indexes outside the six layouts, negative ones included, give an empty name instead of
    // reading past the array.
    return index >= 0 && index < int(std::size(layouts)) ? layouts[index].name : "";
}

LevelIntroMode::LevelIntroMode(const Label& level)
    : FrontEndScreen(Frame{L"", LevelIntroNames::Layout.name, "", false, false, true}),
      level(level)
{
}

void LevelIntroMode::Enter()
{
    // Without a frame there are no nodes to fill.
    if (!EnterFrame())
        return;
    LocalizedTextManager& texts = LocalizedTextManager::Instance();
    SceneNode* root = GetRootNode();
    SetScreenPlainText(FindNode<StyledTextSpriteNode>(root, {LevelIntroNames::Intro, LevelIntroNames::LevelName}),
                       LevelTitle(level));
    SetScreenMarkup(FindNode<StyledTextSpriteNode>(root, {LevelIntroNames::Intro, LevelIntroNames::Title}),
                    texts.GetHeadline(level));

    GameProgress& progress = GameProgress::Instance();
    const LevelData* data = progress.GetLevelData(level);
    // Null data skips the thresholds here and the characters below.
    if (data)
        ShowThresholds(*data);
    else
        Log("Level intro: no level data for '%s'\n", level.GetText());

    // The left side's bubble takes the text for true, and the right side's takes the text for
    // false.
    SetScreenMarkup(FindNode<StyledTextSpriteNode>(root, {LevelIntroNames::Intro, LevelIntroNames::Characters,
                                                          LevelIntroNames::Sides[0], LevelIntroNames::SideText}),
                    texts.GetIntroBubbleText(level, true));
    SetScreenMarkup(FindNode<StyledTextSpriteNode>(root, {LevelIntroNames::Intro, LevelIntroNames::Characters,
                                                          LevelIntroNames::Sides[1], LevelIntroNames::SideText}),
                    texts.GetIntroBubbleText(level, false));
    if (data)
        SetUpCharacters(*data);

    // The tip pairs attributes that the level's own styles love.
    const AttributeCombo tip = data ? StyleManager::Instance().GetRandomAttributeCombo(data->styles)
                                    : StyleManager::Instance().GetRandomAttributeCombo();
    SetScreenPlainText(FindNode<StyledTextSpriteNode>(root, {LevelIntroNames::Intro, LevelIntroNames::FashionDo,
                                                             LevelIntroNames::FashionDoNumber}),
                       (TextFormat(L"#%1%") % tip.id).str());
    SetScreenMarkup(FindNode<StyledTextSpriteNode>(
                        root, {LevelIntroNames::Intro, LevelIntroNames::FashionDo, LevelIntroNames::FashionDoText}),
                    tip.desc);

    // Stages count from 1 and the image list from 0, so stage 2 shows the second background.
    if (auto* background = FindNode<StaticSpriteNode>(root, {LevelIntroNames::Intro, LevelIntroNames::Background}))
        background->SetImageFromListResource(Label(LevelIntroNames::Backgrounds), progress.GetStageOfLevel(level) - 1);
}

// The five stars, the best score reaching them by the same rule that passes a level (a best
// score equal to a threshold reaches it); thresholds 3 to 5 are written under their marks.
void LevelIntroMode::ShowThresholds(const LevelData& data)
{
    SceneNode* bar = FindNode(GetRootNode(), {LevelIntroNames::Intro, LevelIntroNames::ScoreBar});
    // Five thresholds are needed, one per star; with fewer, or with no bar node, the bar is left
    // as laid out.
    if (!bar || data.levelStarPoints.size() < 5)
        return;
    const LevelSaveRecord* record = GameProgress::Instance().GetLevelRecord(level);
    // With no save record the best score counts as 0.
    const int best = record ? record->bestScore : 0;
    const int stars = CountLevelStars(data.levelStarPoints, best);
    SceneNode* meter = FindNode(bar, {LevelIntroNames::StarMeterFull});
    // The fill is clipped at the highest reached star's width, so 3 stars clip at 297 and no stars
    // clip at 0, which hides the fill.
    if (meter)
        meter->SetClipRect(true, Rect<int>(0, 0, stars > 0 ? BarWidths[stars - 1] : 0, 600));
    for (int i = 0; i < 5; ++i)
    {
        if (auto* mark = FindNode<AnimatedSpriteNode>(bar, {LevelIntroNames::ScoreMarks[i]}))
            mark->SetFrame(stars > i ? FrameReached : FrameNotReached);
        if (i < 2)
            continue;
        // Only stars 3 to 5 have threshold texts, so i = 2 maps to ScoreTexts[0].
        auto* text = FindNode<StyledTextSpriteNode>(bar, {LevelIntroNames::ScoreTexts[i - 2]});
        // For example, with thresholds 3 to 5 of 500, 800 and 1200, lower first two thresholds,
        // and a best of 900 (4 stars), the texts show 500, 900 and 1200, and the first two are
        // coloured.
        SetScreenPlainText(text, IntroNumber(data.levelStarPoints[i]));
        // The best score stands in for the highest threshold it reaches.
        if (stars == i + 1 || (i == 4 && stars == 5))
            SetScreenPlainText(text, IntroNumber(best));
        if (stars > i && text)
        {
            Graphics::TextStyle style = text->GetTextStyle();
            style.color = BestScoreColor;
            text->SetTextStyle(style);
        }
    }
}

void LevelIntroMode::SetUpCharacters(const LevelData& data)
{
    SceneNode* characters = FindNode(GetRootNode(), {LevelIntroNames::Intro, LevelIntroNames::Characters});
    // A negative index, or one whose layout is not found, hides that side's group.
    const int sides[2] = {data.leftChar, data.rightChar};
    for (int side = 0; side < 2; ++side)
    {
        SceneNode* group = FindNode(characters, {LevelIntroNames::Sides[side]});
        if (!group)
            continue;
        ResourceHandle<SceneLayout> layout(CharacterLayout(sides[side]));
        if (sides[side] < 0 || !layout)
        {
            group->SetVisible(false);
            continue;
        }
        InstantiateInMode(layout.Get(), this, FindNode(group, {LevelIntroNames::Character}));
        // Only the right-hand character's picture is adjusted below.
        if (side == 0)
            continue;
        auto* picture =
            FindNode<StaticSpriteNode>(group, {LevelIntroNames::Character, LevelIntroNames::CharacterPicture});
        auto* anim = FindNode<AnimatedSpriteNode>(picture, {LevelIntroNames::CharacterAnimation});
        if (picture)
            picture->SetNoBlur(true);
        if (anim)
        {
            anim->SetNoBlur(true);
            // Mirrors the animation within the picture: a picture width of 300, an animation x of
            // 40 and an animation width of 60 give a new x of 200.
            anim->SetPosition(picture->GetWidth() - anim->GetX() - anim->GetWidth(), anim->GetY());
            anim->PlayAnimation(Label("Wait"), false);
        }
    }
}

void LevelIntroMode::OnNodeEvent(const Label& event, const Label& subject)
{
    // The Label is built once on first use and reused for every event.
    static const Label play(LevelIntroNames::PlayButton);
    if (event == ButtonClickEvent() && subject == play)
        PopMode();
}
