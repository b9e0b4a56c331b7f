#pragma once
#include "Base/Label.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Tavrin {
class IAttributeContainer;
class IXMLReader;
}

// A frame list, a sprite type or an animation list that does not read. what() is the message
// prefixed by the sprite type (or else the list) and the animation that were set.
class AnimationParseError : public std::runtime_error
{
public:
    explicit AnimationParseError(const std::string& message);
    const char* what() const noexcept override { return text.c_str(); }

    void SetSpriteTypeName(const std::string& name);
    void SetListName(const std::string& name);
    void SetAnimationName(const std::string& name);
    void SetMessage(const std::string& newMessage);
    const std::string& GetSpriteTypeName() const { return spriteTypeName; }
    const std::string& GetListName() const { return listName; }
    const std::string& GetAnimationName() const { return animationName; }
    const std::string& GetMessage() const { return message; }

private:
    void Compose();

    std::string spriteTypeName;
    std::string listName;
    std::string animationName;
    std::string message;
    std::string text;
};

struct SpriteAnimationFrame
{
    int index = 0;  // entry of the sprite type's image list
    float duration = 1.0f;  // seconds on screen
};

struct FrameListToken
{
    enum Kind
    {
        Integer = 0,
        Comma = 1,
        Dash = 2,
        End = 3,
    };

    int kind = End;
    std::string text;
    int pos = 0;
    int line = 0;
};

// Splits a "frameList" text; throws AnimationParseError on a character that is no digit,
// comma, dash, blank, tab or line feed. The last token is always End.
std::vector<FrameListToken> TokenizeFrameList(const std::string& text);
// "0-3,5,3-1" gives 0 1 2 3 5 3 2 1, each of 1.0 s; an empty text gives no frames.
// Throws AnimationParseError.
std::vector<SpriteAnimationFrame> ParseFrameListText(const std::string& text);

// One named animation of a sprite type. Copied by value into its list; linked is resolved by
// the sprite type that keeps the copy.
class SpriteAnimation
{
public:
    // No name, one play, the single frame {0, 1.0}.
    SpriteAnimation();
    // Reads an "animation" element: attributes are the element's, reader walks the element
    // (its first Next returns the element again) and is read to the element's end.
    // Throws AnimationParseError.
    SpriteAnimation(const Tavrin::IAttributeContainer& attributes, Tavrin::IXMLReader& reader);

    // Frames from text, each lasting rate / count when rateIsDuration, else 1 / rate.
    void ParseFrameList(const std::string& text, float rate, bool rateIsDuration);

    Tavrin::Label name;
    std::vector<SpriteAnimationFrame> frames;  // never empty
    int numPlays = 1;  // negative: for ever
    bool pingPong = false;
    Tavrin::Label linkedAnimation;  // empty label for none
    const SpriteAnimation* linked = nullptr;
};

// True for a label that names something (neither the empty label nor "").
inline bool HasLabelText(const Tavrin::Label& label)
{
    return !label.IsEmpty() && label.GetText()[0] != '\0';
}
