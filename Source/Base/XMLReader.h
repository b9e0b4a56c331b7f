#pragma once
#include "Base/AttributeContainer.h"
#include "Base/Errors.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct XML_ParserStruct;

namespace Tavrin {

class IStream;

// Malformed XML. The message reads "<stream name>(<line>): <parser's error text>".
class xml_error : public engine_error
{
public:
    using engine_error::engine_error;
};

// One parsed piece of a document. Only start tags carry attributes.
class XMLElement : public AttributeContainer
{
public:
    enum Kind : int
    {
        StartTag = 0,
        EndTag = 1,
        Text = 2
    };

    XMLElement() = default;
    XMLElement(int kind, const std::wstring& name) : kind(kind), name(name) {}

    bool IsStart() const { return kind == StartTag; }
    bool IsEnd() const { return kind == EndTag; }
    bool IsText() const { return kind == Text; }

    int kind = StartTag;
    std::wstring name;  // element name for tags, the text itself for Text

private:
    friend class XMLReader;  // recycles elements and their attribute entries
    unsigned streamEnd = 0;  // stream position just past the element's markup
};

class IXMLReader
{
public:
    virtual ~IXMLReader() = default;
    virtual bool AtEnd() = 0;
    // Call only after AtEnd() returned false. The element is owned by the reader and lives
    // until the next Next() or the reader's end.
    virtual XMLElement* Next() = 0;
    // The element Next() returned last (null before the first).
    virtual XMLElement* Current() = 0;
};

// A pull reader over a stream (not owned; may be null, then AtEnd is true at once).
// In-memory streams are parsed in one block without copying. Other streams are read whole
// when small, else in large blocks that grow while a block completes no element, so that one
// huge token costs the parser a few passes instead of one per block. Parsing goes only a few
// dozen elements ahead. Text may come split over several Text elements; white space between
// tags comes as Text too. Malformed input throws xml_error once every element before the
// fault has been handed out.
class XMLReader : public IXMLReader
{
public:
    explicit XMLReader(IStream* stream);
    explicit XMLReader(IStream& stream) : XMLReader(&stream) {}
    ~XMLReader() override;
    XMLReader(const XMLReader&) = delete;
    XMLReader& operator=(const XMLReader&) = delete;

    bool AtEnd() override;
    XMLElement* Next() override;
    XMLElement* Current() override { return current.get(); }

    // Where the current element's markup ends in the stream (the whole stream once the root
    // element has ended); where reading began before the first element. Unlike the stream's
    // own position it does not run ahead with the blocks read.
    unsigned GetPosition() const;

private:
    struct Handlers;
    using ElementPtr = std::unique_ptr<XMLElement>;
    void ParseMore();
    unsigned NextBlockSize() const;
    void Fail();
    ElementPtr NewElement(int kind);
    ElementPtr NewStartElement(const char* name, std::size_t length, std::size_t attributeCount);
    // Refills an element that holds exactly the given attribute names in place; false otherwise.
    bool ReuseAttributes(XMLElement& element, const char** attributes, std::size_t count);
    void ReleaseAttributes(XMLElement& element);
    void AddAttribute(XMLElement& element, const char* name, const char* value);
    void Push(ElementPtr element);
    void Recycle(ElementPtr element);

    IStream* stream;
    XML_ParserStruct* parser = nullptr;
    ElementPtr current;
    // Parsed elements from queueHead on; emptied (not shrunk) once all are handed out.
    std::vector<ElementPtr> queue;
    std::size_t queueHead = 0;
    // Handed-back elements and attribute entries, reused so that steady reading allocates nothing.
    std::vector<ElementPtr> spareElements;  // without attributes
    // Start tags still holding their last attributes, by a rough shape of name and attribute count.
    std::array<std::vector<ElementPtr>, 31> spareStartTags;
    std::size_t spareStartTagCount = 0;
    std::vector<AttributeContainer::Map::node_type> spareAttributes;
    bool finished = false;
    bool suspended = false;  // the parser stopped inside a block; resume before reading more
    bool stopping = false;  // a stop was asked for during the current parse call
    bool blockFinal = false;  // the block being parsed is the last
    bool readAny = false;  // a block has been read
    unsigned blockSize;  // the next read of a stream that is not in memory
    unsigned startPosition = 0;  // the stream's position at the first read
    int depth = 0;  // open elements
    std::string error;  // a parse error to throw once the elements before it are out
};

// Restricts a reader to one element and its descendants. Build it while the parent's
// Current() is the element's start tag; the first Next() returns that start tag again.
// AtEnd() is true before the first Next() and after the element's end tag, so loop as
//   do { XMLElement* e = reader.Next(); ... } while (!reader.AtEnd());
// Destroying it does not skip the rest of the element.
class XMLElementReader : public IXMLReader
{
public:
    explicit XMLElementReader(IXMLReader& parent) : parent(&parent) {}
    explicit XMLElementReader(IXMLReader* parent) : parent(parent) {}
    // Reading the children of an element being read by another element reader nests; a copy
    // would share the outer reader's position instead.
    explicit XMLElementReader(XMLElementReader& parent) : parent(&parent) {}
    XMLElementReader(const XMLElementReader&) = delete;
    XMLElementReader& operator=(const XMLElementReader&) = delete;

    bool AtEnd() override { return first || depth == 0; }
    XMLElement* Next() override;
    XMLElement* Current() override { return parent->Current(); }
    int GetDepth() const { return depth; }

private:
    IXMLReader* parent;
    bool first = true;
    int depth = 0;
};

}
