#pragma once
#include "Scene/Nodes/IText.h"

// The plain text behind IText. A node that measures its text overrides SetText (store, then
// re-measure); SetTextResource goes through the virtual SetText.
class TextComponent : public IText
{
public:
    virtual ~TextComponent() = default;
    const std::wstring& GetText() override { return text; }
    void SetText(const std::wstring& newText) override { text = newText; }
    void SetTextResource(const Tavrin::Label& name) override { SetText(LookUpTextResource(name)); }

protected:
    std::wstring text;
};
