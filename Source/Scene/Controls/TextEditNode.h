#pragma once
#include "Scene/Nodes/FontComponent.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneNodeFactory.h"

#include <string>

namespace Tavrin {
class IImage;
class IImageList;
}

// A single-line text entry: optional nine-part frame, the text clipped to the area inside it
// and, while focused, a cursor blinking at 1 Hz. A press gives it the focus. Keys are virtual
// keys translated with the host keyboard state; letters, digits, space and punctuation
// (ASCII 32-127) are inserted; Backspace, Delete, Home, End, Left, Right edit and move. Edits
// past maxCharacters or maxStringWidth (-1: no limit) are taken and ignored. Every accepted
// key broadcasts "TextEditChange".
class TextEditNode : public SceneNode, public Tavrin::FontComponent
{
public:
    // fieldImages, cursorImage, font: not owned, may be null.
    TextEditNode(Tavrin::Label name, const Tavrin::Vector2<float>& position, Tavrin::IImageList* fieldImages,
                 Tavrin::IImage* cursorImage, float width, Tavrin::Font* font, const Tavrin::ColorF& color);
    ~TextEditNode() override = default;

    void OnUpdate(float dt) override;
    void Draw(const Tavrin::Vector2<float>& offset) override;
    Tavrin::MessageResult OnKeyDown(int key) override;

    // Cut to maxCharacters; the cursor is kept within the text.
    void SetText(const std::wstring& newText);
    const std::wstring& GetText() const { return text; }
    void SetCursorIndex(unsigned index);
    unsigned GetCursorIndex() const { return cursor; }
    void SetMaxCharacters(int value);
    int GetMaxCharacters() const { return maxCharacters; }
    void SetMaxStringWidth(int value) { maxStringWidth = value; }
    int GetMaxStringWidth() const { return maxStringWidth; }

    // Relative to the node's top-left corner.
    const Tavrin::Rect<float>& GetTextArea() const { return textArea; }
    const Tavrin::Vector2<float>& GetCursorPosition() const { return cursorPos; }
    // 0 or negative: how far the text is moved left to keep the cursor in view.
    float GetScroll() const { return scroll; }
    // Whether the blink shows the cursor now (the first half of every second).
    bool IsCursorShown() const;

private:
    void PlaceCursor();
    // The character a key types under the current keyboard state, or 0.
    static int TranslateKey(int key);

    Tavrin::IImageList* fieldImages;
    Tavrin::Rect<float> textArea;
    Tavrin::IImage* cursorImage;
    float blinkTime = 0.0f;
    Tavrin::Vector2<float> cursorPos;
    float scroll = 0.0f;
    unsigned cursor = 0;
    std::wstring text;
    int maxCharacters = -1;
    int maxStringWidth = -1;
};

class TextEditNodeDescriptor : public SceneNodeDescriptor
{
public:
    Tavrin::Label fieldImages;
    Tavrin::Label cursorImage;
    float width = 0.0f;
    Tavrin::Label font;
    int maxCharacters = -1;
    int maxStringWidth = -1;
};

// "texteditnode": fieldImages, cursorImage, width, font, maxCharacters, maxStringWidth.
class TextEditNodeFactory : public SceneNodeFactory
{
public:
    SceneNodeDescriptor* CreateDescriptor(const Tavrin::IAttributeContainer& attributes) override;
    SceneNode* CreateNode(const SceneNodeDescriptor& descriptor) override;
};
