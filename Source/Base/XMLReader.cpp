#include "Base/XMLReader.h"

#include "Base/Utf8.h"
#include "Platform/IStream.h"

#include <expat.h>

#include <cstring>

namespace Tavrin {

static_assert(sizeof(XML_Char) == 1, "the reader expects the UTF-8 build of expat");

namespace {

// The parser pauses once this many elements wait in the queue, so a document parsed from one
// block is still handed out a little at a time and the queue stays short.
constexpr std::size_t ReadAhead = 16;
constexpr std::size_t MaxSpareElements = 64;
constexpr std::size_t MaxSpareAttributes = 512;

}

// expat here is the UTF-8 build: names and texts arrive as UTF-8 and are widened.
struct XMLReader::Handlers
{
    static void XMLCALL Start(void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto* reader = static_cast<XMLReader*>(userData);
        ElementPtr element = reader->NewElement(XMLElement::StartTag, name, std::strlen(name));
        for (const XML_Char** a = attributes; a && a[0]; a += 2)
            reader->AddAttribute(*element, a[0], a[1]);
        reader->Push(std::move(element));
    }

    static void XMLCALL End(void* userData, const XML_Char* name)
    {
        auto* reader = static_cast<XMLReader*>(userData);
        reader->Push(reader->NewElement(XMLElement::EndTag, name, std::strlen(name)));
    }

    static void XMLCALL Characters(void* userData, const XML_Char* text, int length)
    {
        auto* reader = static_cast<XMLReader*>(userData);
        reader->Push(reader->NewElement(XMLElement::Text, text, static_cast<std::size_t>(length)));
    }
};

XMLReader::XMLReader(IStream* stream) : stream(stream)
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

XMLReader::ElementPtr XMLReader::NewElement(int kind, const char* name, std::size_t length)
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
    AssignUtf8(element->name, name, length);
    return element;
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
    AssignUtf8(entry.key(), name, std::strlen(name));
    AssignUtf8(entry.mapped(), value, std::strlen(value));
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
    queue.push_back(std::move(element));
    if (queue.size() >= ReadAhead && !stopping)
    {
        stopping = true;
        XML_StopParser(parser, XML_TRUE);
    }
}

void XMLReader::Recycle(ElementPtr element)
{
    AttributeContainer::Map& attributes = element->attributes;
    while (!attributes.empty() && spareAttributes.size() < MaxSpareAttributes)
        spareAttributes.push_back(attributes.extract(attributes.begin()));
    attributes.clear();
    if (spareElements.size() < MaxSpareElements)
        spareElements.push_back(std::move(element));
}

void XMLReader::ParseMore()
{
    while (queue.empty() && !finished)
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
            readAny = true;
            const char* block = nullptr;
            char buffer[512];
            unsigned size;
            if (IStream::CanReadOptimized(*stream))
            {
                const void* data = nullptr;
                size = stream->ReadOptimized(data, stream->GetSize());
                block = static_cast<const char*>(data);
            }
            else
            {
                size = stream->Read(buffer, sizeof buffer);
                block = buffer;
            }
            // A read that gives nothing before the end is a failing device: end the document
            // there, so expat reports it as incomplete instead of the reader spinning.
            blockFinal = size == 0 || stream->AtEnd();
            // expat keeps the unparsed rest of the block in its own buffer while paused.
            status = XML_Parse(parser, block, static_cast<int>(size), blockFinal);
        }
        if (status == XML_STATUS_ERROR)
        {
            finished = true;
            std::wstring message = stream->GetName() + L"(" + std::to_wstring(XML_GetCurrentLineNumber(parser))
                                   + L"): ";
            std::string text = WideToUtf8(message) + XML_ErrorString(XML_GetErrorCode(parser));
            throw xml_error(__FILE__, __LINE__, text);
        }
        if (status == XML_STATUS_SUSPENDED)
            suspended = true;
        else if (blockFinal)
            finished = true;
    }
}

bool XMLReader::AtEnd()
{
    if (!parser || !stream)
        return true;
    ParseMore();
    return queue.empty();
}

XMLElement* XMLReader::Next()
{
    if (!parser || !stream)
        return nullptr;
    ParseMore();
    if (current)
        Recycle(std::move(current));
    if (queue.empty())
        return nullptr;
    current = std::move(queue.front());
    queue.pop_front();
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
