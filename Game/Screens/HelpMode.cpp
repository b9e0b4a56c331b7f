/*
 * Runs the help screen: sections switched by radio buttons or by previous and next buttons, one of
 * them holding a paged list of style names. Enter rebuilds the known styles, builds the list's
 * page and selects section 0. BuildStyleList clamps stylePage, so the style page buttons only step
 * it and rebuild. Known styles open their style card when clicked, and unknown ones are dimmed.
 */
#include "Screens/HelpMode.h"

#include "Screens/HelpNames.h"

#include "App/GameProgress.h"
#include "App/StyleManager.h"
#include "Application/Looper.h"
#include "Framework/ResourceHandle.h"
#include "Platform/System/System.h"
#include "Platform/System/TextFormat.h"
#include "Scene/Controls/RadioButtonNode.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Screens/ScreenFrame.h"
#include "Screens/ScreenPaths.h"
#include "Screens/StyleCardMode.h"

#include <algorithm>
#include <iterator>

using namespace Tavrin;

// Sections and SectionButtons are indexed by the same section number, so each must hold
// SectionCount names.
static_assert(std::size(HelpNames::Sections) == HelpMode::SectionCount);
static_assert(std::size(HelpNames::SectionButtons) == HelpMode::SectionCount);

constexpr int HelpMode::SectionCount;
constexpr int HelpMode::StylesPerPage;
constexpr float HelpMode::EntrySpacing;
constexpr float HelpMode::UnmetAlpha;

HelpMode::HelpMode() : FrontEndScreen(Frame{L"HelpMode", HelpNames::Layout.name, HelpNames::Help, true, false})
{
}

int HelpMode::LastStylePage(int count)
{
    // Index of the last page, never below 0. A count equal to StylesPerPage gives 0, one more
    // gives 1, and no styles at all gives 0.
    return std::max(0, (count - 1) / StylesPerPage);
}

void HelpMode::Enter()
{
    if (!EnterFrame())
        return;
    GameProgress::Instance().RebuildKnownStyles();
    BuildStyleList();
    SelectSection(0);
}

void HelpMode::BuildStyleList()
{
    const std::vector<Label>& styles = StyleManager::Instance().GetStyleNames();
    const int count = int(styles.size());
    const int last = LastStylePage(count);
    // Pulls a stepped-past value back into range: -1 becomes 0 and last + 1 becomes last.
    stylePage = std::max(0, std::min(stylePage, last));
    SceneNode* list = FindNode(GetRootNode(), {HelpNames::Help, HelpNames::StylesPage, HelpNames::StyleList});
    SetScreenPlainText(FindNode<StyledTextSpriteNode>(list, {HelpNames::PageNumber}),
                       (TextFormat(L"%1%  / %2%") % (stylePage + 1) % (last + 1)).str());
    SceneNode* entries = FindNode(list, {HelpNames::StyleTexts});
    ResourceHandle<SceneLayout> layout(HelpNames::EntryLayout);
    // The page number is set even when the entry container is missing.
    if (!entries)
        return;
    // Each old entry is detached and then removed from the mode by its key.
    while (entries->GetChildCount() > 0)
    {
        SceneNode* child = entries->GetChildren().front();
        entries->RemoveChild(child);
        Remove(child->GetKey());
    }
    if (!layout)
        return;
    GameProgress& progress = GameProgress::Instance();
    int placed = 0;
    // Page p covers style indices from p * StylesPerPage up to, but not including, (p + 1) *
    // StylesPerPage, cut off at count.
    for (int i = stylePage * StylesPerPage; i < count && i < (stylePage + 1) * StylesPerPage; ++i)
    {
        const Label style = styles[i];
        SceneNode* entry = InstantiateInMode(layout.Get(), this, entries);
        if (!entry)
            continue;
        // Spaced by placed, not by i, so a failed instantiation leaves no gap.
        entry->SetPosition(0.0f, EntrySpacing * float(placed++));
        auto* text = FindNode<StyledTextSpriteNode>(entry, {HelpNames::EntryText});
        SetScreenPlainText(text, WidenBytes(style.GetText()));
        if (progress.IsStyleKnown(style))
        {
            if (SceneNode* hit = entry->GetChild(ObjectID(HelpNames::EntryClickRect)))
            {
                hit->SetHitTest(true);
                // style is captured by value because the loop's copy ends with the iteration.
                hit->ConnectMouseDown([this, style](SceneNode*, MouseButton, int, int) { OpenStyleCard(style); });
            }
        }
        else if (text)
            text->SetAlpha(UnmetAlpha);
    }
}

void HelpMode::SelectSection(int index)
{
    // When the radio button exists, the section is shown through its click, handled in the
    // radio-button branch of OnNodeEvent; without the button, the section is displayed directly.
    if (auto* button = FindNode<RadioButtonNode>(
            GetRootNode(), {HelpNames::Help, HelpNames::MenuBar, HelpNames::SectionButtons[index]}))
        button->Click();
    else
        DisplaySection(index);
}

void HelpMode::DisplaySection(int index)
{
    SceneNode* help = FindNode(GetRootNode(), {HelpNames::Help});
    for (const char* name : HelpNames::Sections)
        ShowNode(FindNode(help, {name}), false);
    section = index;
    ShowNode(FindNode(help, {HelpNames::Sections[index]}), true);
}

void HelpMode::NextSection()
{
    SelectSection((section + 1) % SectionCount);
}

void HelpMode::PrevSection()
{
    // Adding SectionCount keeps the sum non-negative: from section 0 this gives SectionCount - 1.
    SelectSection((section + SectionCount - 1) % SectionCount);
}

void HelpMode::OpenStyleCard(const Label& style)
{
    PushMode(new StyleCardMode(style, false));
}

void HelpMode::OnNodeEvent(const Label& event, const Label& subject)
{
    static const Label back(HelpNames::BackButton), next(HelpNames::NextButton), prev(HelpNames::PrevButton),
        nextStyle(HelpNames::NextStyleButton), prevStyle(HelpNames::PrevStyleButton);
    if (event == ButtonClickEvent())
    {
        if (subject == back)
            PopMode();
        else if (subject == next)
            NextSection();
        else if (subject == prev)
            PrevSection();
        else if (subject == nextStyle)
        {
            ++stylePage;
            BuildStyleList();
        }
        else if (subject == prevStyle)
        {
            --stylePage;
            BuildStyleList();
        }
    }
    else if (event == RadioButtonClickEvent())
    {
        for (int i = 0; i < SectionCount; ++i)
            if (subject == Label(HelpNames::SectionButtons[i]))
                DisplaySection(i);
    }
}
