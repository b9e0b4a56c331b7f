/*
 * Builds sprite animations from XML. Attributes give the name, linked animation, play count,
 * ping-pong and timing. Frames come either from frame child elements or from a text list such as
 * "0-3, 7". The text is tokenized into integers, commas and dashes with their line and column,
 * then parsed by a small recursive parser that expands ranges in either direction. Failures throw
 * AnimationParseError, whose text is rebuilt each time a sprite type, list or animation name is
 * added.
 */
#include "Scene/Sprites/SpriteAnimation.h"

#include "Base/IAttributeContainer.h"
#include "Base/XMLReader.h"

#include <climits>

using namespace Tavrin;

namespace {

std::string Where(int line, int pos)
{
    return "(line " + std::to_string(line) + ", pos " + std::to_string(pos) + ")";
}

std::string IllegalToken(const FrameListToken& token)
{
    return "illegal token '" + token.text + "' " + Where(token.line, token.pos) + ". ";
}

// A range as wide as the int type would take gigabytes; no image list comes near this.
constexpr long long MaxFrames = 65536;

class FrameListParser
{
public:
    explicit FrameListParser(const std::vector<FrameListToken>& tokens) : tokens(tokens) {}

    // Grammar: either nothing, or Item followed by any number of comma Item pairs; an empty text
    // gives no frames.
    std::vector<SpriteAnimationFrame> List()
    {
        if (Peek().kind == FrameListToken::Integer)
        {
            Item();
            Rest();
        }
        else if (Peek().kind != FrameListToken::End)
        {
            throw AnimationParseError(IllegalToken(Peek()));
        }
        return frames;
    }

private:
    // The End token is never consumed, so at always indexes a token.
    const FrameListToken& Peek() const { return tokens[at]; }

    void Rest()
    {
        for (;;)
        {
            if (Peek().kind == FrameListToken::End)
                return;
            if (Peek().kind != FrameListToken::Comma)
                throw AnimationParseError(IllegalToken(Peek()) + "(Expected ',').");
            ++at;
            Item();
        }
    }

    void Item()
    {
        const int a = Integer();
        if (Peek().kind != FrameListToken::Dash)
        {
            Add(a);
            return;
        }
        ++at;
        // The token is kept before Integer consumes it, so a range error can point at the range
        // end.
        const FrameListToken& end = Peek();
        const int b = Integer();
        // Inclusive count in long long, so "3-1" gives 3 and extreme bounds cannot overflow.
        const long long count = (a <= b ? (long long)b - a : (long long)a - b) + 1;
        // The check runs before adding, so a huge range fails without first filling memory.
        if (count + (long long)frames.size() > MaxFrames)
            throw AnimationParseError("too many frames " + Where(end.line, end.pos));
        // The loop counters are long long, so a bound of INT_MAX cannot overflow the increment.
        if (a <= b)
            for (long long i = a; i <= b; ++i)
                Add(int(i));
        else
            for (long long i = a; i >= b; --i)
                Add(int(i));
    }

    int Integer()
    {
        const FrameListToken& token = Peek();
        if (token.kind != FrameListToken::Integer)
            throw AnimationParseError(IllegalToken(token) + "(Expected an integer).");
        long long value = 0;
        for (char c : token.text)
        {
            // Checking after each digit keeps the value far from long long overflow; "2147483648"
            // throws on its last digit.
            value = value * 10 + (c - '0');
            if (value > INT_MAX)
                throw AnimationParseError("integer out of range '" + token.text + "' " + Where(token.line, token.pos));
        }
        ++at;
        return int(value);
    }

    void Add(int index)
    {
        // Single items reach the limit through this check, since only ranges are checked ahead.
        if (frames.size() >= size_t(MaxFrames))
            throw AnimationParseError("too many frames " + Where(Peek().line, Peek().pos));
        SpriteAnimationFrame frame;
        frame.index = index;
        // A placeholder; ParseFrameList overwrites every duration.
        frame.duration = 1.0f;
        frames.push_back(frame);
    }

    const std::vector<FrameListToken>& tokens;
    size_t at = 0;
    std::vector<SpriteAnimationFrame> frames;
};

Label LabelAttribute(const IAttributeContainer& attributes, const wchar_t* name)
{
    // A missing attribute gives an empty Label.
    return attributes.Has(name) ? Label(ToNarrow(attributes.GetStringCopy(name))) : Label();
}

}

// The message is kept apart from the context, so Compose can rebuild the text after each setter.
AnimationParseError::AnimationParseError(const std::string& message) : std::runtime_error(""), message(message)
{
    Compose();
}

void AnimationParseError::SetSpriteTypeName(const std::string& name)
{
    spriteTypeName = name;
    Compose();
}

void AnimationParseError::SetListName(const std::string& name)
{
    listName = name;
    Compose();
}

void AnimationParseError::SetAnimationName(const std::string& name)
{
    animationName = name;
    Compose();
}

void AnimationParseError::SetMessage(const std::string& newMessage)
{
    message = newMessage;
    Compose();
}

void AnimationParseError::Compose()
{
    text.clear();
    // A sprite type name takes precedence over a list name: type "A", animation "run" and message
    // "x" give: in SpriteType "A": in animation "run": x.
    if (!spriteTypeName.empty())
        text += "in SpriteType \"" + spriteTypeName + "\": ";
    else if (!listName.empty())
        text += "in SpriteAnimationList \"" + listName + "\": ";
    if (!animationName.empty())
        text += "in animation \"" + animationName + "\": ";
    text += message.empty() ? std::string("(unspecified error)") : message;
}

std::vector<FrameListToken> TokenizeFrameList(const std::string& text)
{
    std::vector<FrameListToken> tokens;
    // Columns and lines both start at 1; a newline resets the column.
    int pos = 1, line = 1;
    size_t i = 0;
    while (i < text.size())
    {
        const char c = text[i];
        FrameListToken token;
        token.line = line;
        if (c >= '0' && c <= '9')
        {
            token.kind = FrameListToken::Integer;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            {
                token.text += text[i++];
                ++pos;
            }
            // The column is taken after the digits, so "12" at the start records column 3.
            token.pos = pos;
            tokens.push_back(token);
            continue;
        }
        if (c == '\n')
        {
            ++line;
            pos = 1;
            ++i;
            continue;
        }
        if (c == ',' || c == '-')
        {
            token.kind = c == ',' ? FrameListToken::Comma : FrameListToken::Dash;
            token.text = std::string(1, c);
            token.pos = pos;
            tokens.push_back(token);
        }
        else if (c != ' ' && c != '\t')
        {
            throw AnimationParseError("unrecognized token '" + std::string(1, c) + "' " + Where(line, pos));
        }
        ++pos;
        ++i;
    }
    // The End token carries the final position, so "expected" errors at the end of the list still
    // name a location.
    FrameListToken end;
    end.kind = FrameListToken::End;
    end.text = "<end of list>";
    end.pos = pos;
    end.line = line;
    tokens.push_back(end);
    return tokens;
}

std::vector<SpriteAnimationFrame> ParseFrameListText(const std::string& text)
{
    const std::vector<FrameListToken> tokens = TokenizeFrameList(text);
    return FrameListParser(tokens).List();
}

// A default animation holds one default frame.
SpriteAnimation::SpriteAnimation() : frames(1)
{
}

SpriteAnimation::SpriteAnimation(const IAttributeContainer& attributes, IXMLReader& reader)
{
    // The attributes may belong to the reader's current element: read them all first.
    name = LabelAttribute(attributes, L"name");
    linkedAnimation = LabelAttribute(attributes, L"linkedAnimation");
    // A numPlays of 0 becomes -1, which Advance treats as endless. Otherwise numLoops 2 gives 3
    // plays, and negative loops give 1.
    if (attributes.Has(L"numPlays"))
    {
        numPlays = attributes.GetInt(L"numPlays", 1);
        if (numPlays == 0)
            numPlays = -1;
    }
    else
    {
        const int numLoops = attributes.GetInt(L"numLoops", 0);
        numPlays = numLoops >= 0 ? numLoops + 1 : 1;
    }
    pingPong = attributes.GetBool(L"pingPong", false);
    const bool hasDuration = attributes.Has(L"duration");
    // rate is the total duration or the frames per second; zero, negative or NaN becomes 1.
    float rate = hasDuration ? attributes.GetFloat(L"duration", 1.0f) : attributes.GetFloat(L"fps", 1.0f);
    if (!(rate > 0.0f))
        rate = 1.0f;
    // Any of these attributes selects the text list, and frame children are then read but ignored.
    const bool fromText = hasDuration || attributes.Has(L"fps") || attributes.Has(L"frameList");
    const std::string frameList = ToNarrow(attributes.GetStringCopy(L"frameList"));

    // Walk the element whole, so that the caller's reader continues after it.
    bool first = true;
    do
    {
        // The first element read is the animation's own element, so it is skipped.
        XMLElement* element = reader.Next();
        if (first)
        {
            first = false;
            continue;
        }
        if (fromText || !element || !element->IsStart() || element->name != L"frame")
            continue;
        SpriteAnimationFrame frame;
        frame.index = element->GetInt(L"index", 0);
        frame.duration = element->GetFloat(L"duration", 1.0f);
        // Zero or negative durations become 1 second.
        if (frame.duration <= 0.0f)
            frame.duration = 1.0f;
        frames.push_back(frame);
    } while (!reader.AtEnd());

    if (fromText)
    {
        try
        {
            ParseFrameList(frameList, rate, hasDuration);
        }
        catch (AnimationParseError& error)
        {
            // The error is caught by reference, so the name added here travels with the rethrown
            // object.
            if (HasLabelText(name))
                error.SetAnimationName(name.GetText());
            throw;
        }
    }
    // Guarantees at least one frame, which Start and Advance rely on for their index.
    if (frames.empty())
        frames.push_back(SpriteAnimationFrame());
}

void SpriteAnimation::ParseFrameList(const std::string& text, float rate, bool rateIsDuration)
{
    frames = ParseFrameListText(text);
    if (frames.empty())
        frames.push_back(SpriteAnimationFrame());
    // Duration 2 with 4 frames gives 0.5 seconds each; 10 fps gives 0.1 seconds each.
    const float duration = rateIsDuration ? rate / float(frames.size()) : 1.0f / rate;
    for (SpriteAnimationFrame& frame : frames)
        frame.duration = duration;
}
