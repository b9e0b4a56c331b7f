#pragma once

namespace Tavrin {

class Font;

class IFontComponent
{
public:
    virtual bool HasFont() = 0;
    virtual Font* GetFont() = 0;
    virtual void SetFont(Font* font) = 0;
    virtual ~IFontComponent() = default;
};

class ITextModeComponent
{
public:
    virtual int GetTextMode() = 0;
    virtual void SetTextMode(int mode) = 0;
    virtual ~ITextModeComponent() = default;
};

// The font of a node that draws text (not owned: fonts belong to the resource manager) and a
// text mode whose meaning belongs to the node type.
class FontComponent : public IFontComponent, public ITextModeComponent
{
public:
    bool HasFont() override { return font != nullptr; }
    Font* GetFont() override { return font; }
    void SetFont(Font* newFont) override { font = newFont; }
    int GetTextMode() override { return textMode; }
    void SetTextMode(int mode) override { textMode = mode; }

protected:
    Font* font = nullptr;
    int textMode = 0;
};

}
