#include "Base/XMLReader.h"

#include "Base/Utf8.h"
#include "Base/IStream.h"

#include <expat.h>

#include <algorithm>
#include <cstring>

namespace Tavrin {

static_assert(sizeof(XML_Char) == 1, "the reader expects the UTF-8 build of expat");

namespace {

// The parser pauses once this many elements wait in the queue, so a document parsed from one
// block is still handed out a little at a time and the queue stays short.
constexpr std::size_t ReadAhead = 64;

// Streams that are not in memory: read whole up to this size, else in blocks that start at
// BlockSize and double (up to MaxBlockSize) each time a block completes no element. Before
// 2.6, expat parses an unfinished token again from its start on every block, so a 10 MB
// attribute value in small blocks took minutes.
constexpr unsigned WholeStreamSize = 1u << 20;
constexpr unsigned BlockSize = 64u << 10;
constexpr unsigned MaxBlockSize = 64u << 20;
constexpr std::size_t MaxSpareElements = 64;
constexpr std::size_t MaxSpareAttributes = 512;

constexpr std::size_t MaxReusedAttributes = 16;  // more names than this are matched by the map

// Widens UTF-8 into out, reusing its storage; plain ASCII of an unchanged length costs no
// library call at all.
void Widen(std::wstring& out, const char* text, std::size_t length)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    if (length > out.capacity())
    {
        // New storage is filled straight from the bytes: resizing first would clear it all,
        // which for a long value (megabytes) costs as much as the rest of the parse.
        if (std::find_if(p, p + length, [](unsigned char c) { return c >= 0x80; }) != p + length)
            AssignUtf8(out, text, length);
        else
            std::wstring(p, p + length).swap(out);
        return;
    }
    if (out.size() != length)
        out.resize(length);
    wchar_t* w = &out[0];
    for (std::size_t i = 0; i < length; ++i)
    {
        if (p[i] >= 0x80)
        {
            AssignUtf8(out, text, length);
            return;
        }
        w[i] = static_cast<wchar_t>(p[i]);
    }
}

// Widens a 0-terminated text.
void WidenTerminated(std::wstring& out, const char* text)
{
    Widen(out, text, std::strlen(text));
}

// Spare start tags are kept by a rough shape of name and attribute count, so that a new tag
// finds one that likely holds the same attribute names.
template <typename Char>
std::size_t ShapeOf(const Char* name, std::size_t length, std::size_t attributeCount)
{
    std::size_t first = length ? static_cast<std::size_t>(name[0]) : 0;
    std::size_t last = length ? static_cast<std::size_t>(name[length - 1]) : 0;
    return first * 7 + last * 3 + length * 5 + attributeCount * 11;
}

// Inside an internal entity's replacement text, expat's current event is still the reference
// in the document ("&name;"). Suspending the parser there loses elements of the expansion, so
// the reader pauses only at an event of the document's own text.
bool OutsideEntity(XML_Parser parser)
{
    int offset = 0, size = 0;
    const char* context = XML_GetInputContext(parser, &offset, &size);
    return context && offset >= 0 && offset < size && context[offset] != '&';
}

// True when name is plain ASCII and widens to exactly key.
bool SameName(const std::wstring& key, const char* name)
{
    std::size_t length = key.size();
    for (std::size_t i = 0; i < length; ++i)
    {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == 0 || c >= 0x80 || key[i] != static_cast<wchar_t>(c))
            return false;
    }
    return name[length] == 0;
}

}

// expat here is the UTF-8 build: names and texts arrive as UTF-8 and are widened.
struct XMLReader::Handlers
{
    static void XMLCALL Start(void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto* reader = static_cast<XMLReader*>(userData);
        ++reader->depth;
        std::size_t count = 0;
        while (attributes && attributes[2 * count])
            ++count;
        std::size_t length = std::strlen(name);
        ElementPtr element = reader->NewStartElement(name, length, count);
        // A spare of the same name comes back with its attributes; a fresh element has none.
        if (element->attributes.empty() || !reader->ReuseAttributes(*element, attributes, count))
        {
            Widen(element->name, name, length);
            reader->ReleaseAttributes(*element);
            for (std::size_t i = 0; i < count; ++i)
                reader->AddAttribute(*element, attributes[2 * i], attributes[2 * i + 1]);
        }
        reader->Push(std::move(element));
    }

    static void XMLCALL End(void* userData, const XML_Char* name)
    {
        auto* reader = static_cast<XMLReader*>(userData);
        --reader->depth;
        ElementPtr element = reader->NewElement(XMLElement::EndTag);
        WidenTerminated(element->name, name);
        reader->Push(std::move(element));
    }

    static void XMLCALL Characters(void* userData, const XML_Char* text, int length)
    {
        auto* reader = static_cast<XMLReader*>(userData);
        ElementPtr element = reader->NewElement(XMLElement::Text);
        Widen(element->name, text, static_cast<std::size_t>(length));
        reader->Push(std::move(element));
    }
};

XMLReader::XMLReader(IStream* stream) : stream(stream), blockSize(BlockSize)
{
    parser = XML_ParserCreate(nullptr);
    if (!parser)
        return;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &Handlers::Start, &Handlers::End);
    XML_SetCharacterDataHandler(parser, &Handlers::Characters);
}

XMLReader::~XMLReader()
{
    if (parser)
        XML_ParserFree(parser);
}

XMLReader::ElementPtr XMLReader::NewElement(int kind)
{
    ElementPtr element;
    if (spareElements.empty())
        element = std::make_unique<XMLElement>();
    else
    {
        element = std::move(spareElements.back());
        spareElements.pop_back();
    }
    element->kind = kind;
    return element;
}

XMLReader::ElementPtr XMLReader::NewStartElement(const char* name, std::size_t length, std::size_t attributeCount)
{
    if (attributeCount != 0)
    {
        std::vector<ElementPtr>& spares = spareStartTags[ShapeOf(name, length, attributeCount) % spareStartTags.size()];
        if (!spares.empty() && spares.back()->attributes.size() == attributeCount &&
            SameName(spares.back()->name, name))
        {
            ElementPtr element = std::move(spares.back());
            spares.pop_back();
            --spareStartTagCount;
            element->kind = XMLElement::StartTag;
            return element;
        }
    }
    return NewElement(XMLElement::StartTag);
}

bool XMLReader::ReuseAttributes(XMLElement& element, const char** attributes, std::size_t count)
{
    AttributeContainer::Map& map = element.attributes;
    if (count == 0 || count > MaxReusedAttributes || map.size() != count)
        return count == 0 && map.empty();
    // Every new name must match a different held name; the values are overwritten on the way
    // (a miss leaves the element to be refilled from scratch).
    unsigned matched = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const char* name = attributes[2 * i];
        unsigned bit = 1;
        auto entry = map.begin();
        for (; entry != map.end(); ++entry, bit <<= 1)
        {
            if (SameName(entry->first, name))
                break;
        }
        if (entry == map.end() || (matched & bit))
            return false;
        matched |= bit;
        WidenTerminated(entry->second, attributes[2 * i + 1]);
    }
    return true;
}

void XMLReader::ReleaseAttributes(XMLElement& element)
{
    AttributeContainer::Map& attributes = element.attributes;
    while (!attributes.empty() && spareAttributes.size() < MaxSpareAttributes)
        spareAttributes.push_back(attributes.extract(attributes.begin()));
    attributes.clear();
}

void XMLReader::AddAttribute(XMLElement& element, const char* name, const char* value)
{
    AttributeContainer::Map::node_type entry;
    if (spareAttributes.empty())
    {
        AttributeContainer::Map scratch;
        entry = scratch.extract(scratch.emplace().first);
    }
    else
    {
        entry = std::move(spareAttributes.back());
        spareAttributes.pop_back();
    }
    WidenTerminated(entry.key(), name);
    WidenTerminated(entry.mapped(), value);
    auto inserted = element.attributes.insert(std::move(entry));
    if (!inserted.inserted)
    {
        // A later pair with the same name overwrites the earlier one.
        inserted.position->second.swap(inserted.node.mapped());
        spareAttributes.push_back(std::move(inserted.node));
    }
}

void XMLReader::Push(ElementPtr element)
{
    // The root's end leaves only trailing white space and comments: the document is read.
    if (depth == 0 && element->kind == XMLElement::EndTag)
        element->streamEnd = stream->GetSize();
    else
        element->streamEnd = startPosition + static_cast<unsigned>(XML_GetCurrentByteIndex(parser)) +
                             static_cast<unsigned>(XML_GetCurrentByteCount(parser));
    queue.push_back(std::move(element));
    if (queue.size() - queueHead >= ReadAhead && !stopping && OutsideEntity(parser))
    {
        stopping = true;
        XML_StopParser(parser, XML_TRUE);
    }
}

void XMLReader::Recycle(ElementPtr element)
{
    // Start tags keep their attribute entries for a later tag of the same name.
    AttributeContainer::Map& attributes = element->attributes;
    if (!attributes.empty())
    {
        if (spareStartTagCount < MaxSpareElements)
        {
            const std::wstring& name = element->name;
            spareStartTags[ShapeOf(name.data(), name.size(), attributes.size()) % spareStartTags.size()].push_back(
                std::move(element));
            ++spareStartTagCount;
            return;
        }
        ReleaseAttributes(*element);
    }
    if (spareElements.size() < MaxSpareElements)
        spareElements.push_back(std::move(element));
}

unsigned XMLReader::NextBlockSize() const
{
    unsigned size = stream->GetSize();
    unsigned position = stream->Tell();
    unsigned rest = size > position ? size - position : 0;
    if (rest != 0 && rest <= std::max(blockSize, WholeStreamSize))
        return rest;
    return blockSize;
}

void XMLReader::Fail()
{
    finished = true;
    std::wstring message = stream->GetName() + L"(" + std::to_wstring(XML_GetCurrentLineNumber(parser)) + L"): ";
    error = WideToUtf8(message) + XML_ErrorString(XML_GetErrorCode(parser));
}

void XMLReader::ParseMore()
{
    while (queueHead == queue.size() && !finished)
    {
        XML_Status status;
        stopping = false;
        if (suspended)
        {
            suspended = false;
            status = XML_ResumeParser(parser);
        }
        else
        {
            // After a block that was not the last, the stream is known not to be at its end.
            if (!readAny || blockFinal)
            {
                if (stream->AtEnd())
                    break;
            }
            if (!readAny)
                startPosition = stream->Tell();
            readAny = true;
            std::size_t queued = queue.size();
            if (IStream::CanReadOptimized(*stream))
            {
                const void* data = nullptr;
                unsigned size = stream->ReadOptimized(data, stream->GetSize());
                blockFinal = true;
                status = XML_Parse(parser, static_cast<const char*>(data), static_cast<int>(size), blockFinal);
            }
            else
            {
                // Read straight into expat's buffer, which also keeps the unparsed rest while paused.
                unsigned want = NextBlockSize();
                void* buffer = XML_GetBuffer(parser, static_cast<int>(want));
                if (!buffer)
                {
                    Fail();
                    break;
                }
                unsigned size = stream->Read(buffer, want);
                // A read that gives nothing before the end is a failing device: end the document
                // there, so expat reports it as incomplete instead of the reader spinning.
                blockFinal = size == 0 || stream->AtEnd();
                status = XML_ParseBuffer(parser, static_cast<int>(size), blockFinal);
                if (status == XML_STATUS_OK && queue.size() == queued && blockSize < MaxBlockSize)
                    blockSize *= 2;
            }
        }
        if (status == XML_STATUS_ERROR)
            Fail();
        else if (status == XML_STATUS_SUSPENDED)
            suspended = true;
        else if (blockFinal)
            finished = true;
    }
    // The elements parsed before a fault go out first.
    if (queueHead == queue.size() && !error.empty())
    {
        std::string message;
        message.swap(error);
        throw xml_error(__FILE__, __LINE__, message);
    }
}

unsigned XMLReader::GetPosition() const
{
    return current ? current->streamEnd : startPosition;
}

bool XMLReader::AtEnd()
{
    if (!parser || !stream)
        return true;
    ParseMore();
    return queueHead == queue.size();
}

XMLElement* XMLReader::Next()
{
    if (!parser || !stream)
        return nullptr;
    ParseMore();
    if (current)
        Recycle(std::move(current));
    if (queueHead == queue.size())
        return nullptr;
    current = std::move(queue[queueHead++]);
    if (queueHead == queue.size())
    {
        queue.clear();
        queueHead = 0;
    }
    return current.get();
}

XMLElement* XMLElementReader::Next()
{
    if (first)
        first = false;
    else
        parent->Next();
    XMLElement* element = parent->Current();
    if (element)
    {
        if (element->kind == XMLElement::StartTag)
            ++depth;
        else if (element->kind == XMLElement::EndTag)
            --depth;
    }
    return element;
}

}
