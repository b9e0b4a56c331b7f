#pragma once
#include "Base/Label.h"
#include "Screens/FrontEndScreen.h"

// The help: five sections chosen by radio buttons or cycled with next and previous, and in the
// styles section a paged list of every style (14 a page); styles of unlocked levels open their
// style card, the others are dimmed.
class HelpMode : public FrontEndScreen
{
public:
    static constexpr int SectionCount = 5;
    static constexpr int StylesPerPage = 14;
    static constexpr float EntrySpacing = 20.0f;
    static constexpr float UnmetAlpha = 0.6f;

    HelpMode();

    void Enter() override;

    void BuildStyleList();
    void SelectSection(int index);
    void DisplaySection(int index);
    void NextSection();
    void PrevSection();
    void OpenStyleCard(const Tavrin::Label& style);

    int GetSection() const { return section; }
    int GetStylePage() const { return stylePage; }
    // The last page of a list of count styles: 0 for up to 14, 1 for 15 to 28, ...
    static int LastStylePage(int count);

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    int stylePage = 0;
    int section = 0;
};
