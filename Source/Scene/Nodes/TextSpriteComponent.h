/*
 * TextSpriteNode and StyledTextSpriteNode override SetText and SetWidth to remeasure, and
 * SetTextResource reaches those overrides through the virtual SetText. SetJustify only stores, so
 * a change shows at the next Draw.
 */
#pragma once
#include "Scene/Nodes/ITextSprite.h"

// The text, wrap width and justification behind ITextSprite; the setters only store.
class TextSpriteComponent : public ITextSprite
{
public:
    virtual ~TextSpriteComponent() = default;
    const std::wstring& GetText() override { return text; }
    void SetText(const std::wstring& newText) override { text = newText; }
    void SetTextResource(const Tavrin::Label& name) override { SetText(LookUpTextResource(name)); }
    void SetWidth(float newWidth) override { width = newWidth; }
    float GetWidth() override { return width; }
    void SetJustify(int newJustify) override { justify = newJustify; }
    int GetJustify() override { return justify; }

protected:
    std::wstring text;
    float width = 0.0f;
    int justify = 0;
};
