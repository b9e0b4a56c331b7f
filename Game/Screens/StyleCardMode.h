#pragma once
#include "Base/Label.h"
#include "Screens/FrontEndScreen.h"

// The overlay that presents a style: its name and description, its attributes (heaviest first)
// in up to three columns, and up to eight masked photos of its sample garments (a suit takes a pair of places
// and shows the pair's frame; accessories have no photo). "OKButton" closes it. Its group "StyleIntro" loads when it is made.
class StyleCardMode : public FrontEndScreen
{
public:
    StyleCardMode(const Tavrin::Label& style, bool maskVisible);

    void Enter() override;
    bool IsOpaque() override { return false; }

    const Tavrin::Label& GetStyle() const { return style; }
    bool IsMaskVisible() const { return maskVisible; }

    static constexpr float ColumnHeightLimit = 90.0f;
    static constexpr int PhotoSlots = 8;

protected:
    void OnNodeEvent(const Tavrin::Label& event, const Tavrin::Label& subject) override;

private:
    void FillColumns();
    void AddPhotos();

    Tavrin::Label style;
    bool maskVisible;
};
