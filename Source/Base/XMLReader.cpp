#include "Base/XMLReader.h"

#include "Base/Utf8.h"
#include "Platform/IStream.h"

#include <expat.h>

#include <cstring>

namespace Tavrin {

static_assert(sizeof(XML_Char) == 1, "the reader expects the UTF-8 build of expat");

// expat here is the UTF-8 build: names and texts arrive as UTF-8 and are widened.
struct XMLReader::Handlers
{
    static void Start(void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto* reader = static_cast<XMLReader*>(userData);
        auto element = std::make_unique<XMLElement>(XMLElement::StartTag, Utf8ToWide(name, std::strlen(name)));
        for (const XML_Char** a = attributes; a && a[0]; a += 2)
            element->SetAttribute(Utf8ToWide(a[0], std::strlen(a[0])), Utf8ToWide(a[1], std::strlen(a[1])));
        reader->queue.push_back(std::move(element));
    }

    static void End(void* userData, const XML_Char* name)
    {
        auto* reader = static_cast<XMLReader*>(userData);
        reader->queue.push_back(std::make_unique<XMLElement>(XMLElement::EndTag, Utf8ToWide(name, std::strlen(name))));
    }

    static void Characters(void* userData, const XML_Char* text, int length)
    {
        auto* reader = static_cast<XMLReader*>(userData);
        reader->queue.push_back(std::make_unique<XMLElement>(XMLElement::Text, Utf8ToWide(text, static_cast<std::size_t>(length))));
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

void XMLReader::ParseMore()
{
    while (queue.empty() && !finished && !stream->AtEnd())
    {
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
        bool isFinal = size == 0 || stream->AtEnd();
        if (XML_Parse(parser, block, static_cast<int>(size), isFinal) == XML_STATUS_ERROR)
        {
            finished = true;
            std::wstring message = stream->GetName() + L"(" + std::to_wstring(XML_GetCurrentLineNumber(parser))
                                   + L"): ";
            std::string text = WideToUtf8(message) + XML_ErrorString(XML_GetErrorCode(parser));
            throw xml_error(__FILE__, __LINE__, text);
        }
        if (isFinal)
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
    current.reset();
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
