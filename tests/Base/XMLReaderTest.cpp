/*
 * Tests XMLReader, which turns a stream's bytes into XMLElement items (start tags with attributes,
 * end tags and text) handed out one at a time by Next until AtEnd. It also tests XMLElementReader,
 * which walks one element's subtree on top of a parent reader and tracks depth. The helpers
 * flatten a run: ReadAll joins text and drops white space, ReadTranscript renders the reader's
 * items as lines and appends any xml_error message, WholeBufferTranscript builds the same lines
 * straight from expat as a reference, and ErrorOf keeps only the error. The tests compare
 * in-memory streams with BlockStream and file streams, which take the reader's other reading path,
 * and check that elements and attributes survive reuse, pauses and errors.
 */
#include "Base/XMLReader.h"
#include "Base/MemoryStream.h"
#include "Platform/System/Win32FileSystemPartition.h"
#include "Platform/IFileSystem.h"
#include "Base/Utf8.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <expat.h>

#include <cstring>
#include <map>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

using namespace Tavrin;

namespace {

using TestSupport::ReadDataFile;

struct Piece
{
    int kind;
    std::wstring name;
    bool operator==(const Piece& other) const { return kind == other.kind && name == other.name; }
};

// Lets gtest print a Piece in failure messages, with the wide name written through TestSupport.
void PrintTo(const Piece& piece, std::ostream* os)
{
    *os << piece.kind << ":";
    TestSupport::PrintWide(piece.name, os);
}

// Reads everything, joining consecutive text pieces and dropping white-space-only text.
std::vector<Piece> ReadAll(IXMLReader& reader)
{
    std::vector<Piece> pieces;
    while (!reader.AtEnd())
    {
        XMLElement* e = reader.Next();
        // Only a text that directly follows a text is joined; a tag in between starts a new piece.
        if (e->IsText() && !pieces.empty() && pieces.back().kind == XMLElement::Text)
            pieces.back().name += e->name;
        else
            pieces.push_back({e->kind, e->name});
    }
    std::vector<Piece> out;
    // Filtering runs after joining, so a run that mixes white space with other text is kept whole.
    for (const Piece& p : pieces)
        if (p.kind != XMLElement::Text || p.name.find_first_not_of(L" \t\r\n") != std::wstring::npos)
            out.push_back(p);
    return out;
}

// The bytes of a block without the in-memory capability, so the reader takes its file path.
class BlockStream : public ReadOnlyMemoryStream
{
public:
    using ReadOnlyMemoryStream::ReadOnlyMemoryStream;
    unsigned GetCapabilities() const override { return StreamReadable | StreamSeekable; }
};

// Start tags with their attributes in name order, end tags, and joined runs of text.
class Transcript
{
public:
    void Start(const std::string& name, const std::map<std::string, std::string>& attributes)
    {
        std::string line = "<" + name;
        for (const auto& [key, value] : attributes)
            line += " " + key + "=" + value;
        Add(line + ">");
    }
    void End(const std::string& name) { Add("</" + name + ">"); }
    void Text(const std::string& text)
    {
        // rfind at position 0 is a prefix test: text is joined only onto a line that is already a
        // text line.
        if (!lines.empty() && lines.back().rfind("text:", 0) == 0)
            lines.back() += text;
        else
            Add("text:" + text);
    }
    void Add(const std::string& line) { lines.push_back(line); }
    std::vector<std::string> lines;
};

// Everything the reader gives; a thrown xml_error ends the transcript with its message.
std::vector<std::string> ReadTranscript(IStream& stream)
{
    Transcript out;
    try
    {
        XMLReader reader(stream);
        while (!reader.AtEnd())
        {
            XMLElement* e = reader.Next();
            if (e->IsStart())
            {
                std::map<std::string, std::string> attributes;
                // Copying into a std::map sorts the attributes by name, so their order in the
                // reader does not affect the comparison.
                for (const auto& [key, value] : e->GetAttributes())
                    attributes[WideToUtf8(key)] = WideToUtf8(value);
                out.Start(WideToUtf8(e->name), attributes);
            }
            else if (e->IsEnd())
                out.End(WideToUtf8(e->name));
            else
                out.Text(WideToUtf8(e->name));
        }
    }
    catch (const xml_error& error)
    {
        out.Add(std::string("error: ") + error.what());
    }
    return out.lines;
}

// The same transcript from expat itself, given the whole buffer in one call and never paused.
std::vector<std::string> WholeBufferTranscript(const std::string& bytes)
{
    struct Handlers
    {
        static void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** attributes)
        {
            std::map<std::string, std::string> sorted;
            // Expat passes the attributes as a null-terminated array of name, value, name, value.
            for (int i = 0; attributes[i]; i += 2)
                sorted[attributes[i]] = attributes[i + 1];
            static_cast<Transcript*>(data)->Start(name, sorted);
        }
        static void XMLCALL End(void* data, const XML_Char* name) { static_cast<Transcript*>(data)->End(name); }
        static void XMLCALL Text(void* data, const XML_Char* text, int length)
        {
            static_cast<Transcript*>(data)->Text(std::string(text, static_cast<std::size_t>(length)));
        }
    };
    Transcript out;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &out);
    XML_SetElementHandler(parser, &Handlers::Start, &Handlers::End);
    XML_SetCharacterDataHandler(parser, &Handlers::Text);
    // XML_TRUE marks this buffer as the final one. On failure only expat's bare error string is
    // added, without stream name or line, so the reference matches the reader's transcript only
    // for well-formed input.
    if (XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) != XML_STATUS_OK)
        out.Add(XML_ErrorString(XML_GetErrorCode(parser)));
    XML_ParserFree(parser);
    return out.lines;
}

std::string ErrorOf(IStream& stream)
{
    try
    {
        XMLReader reader(stream);
        while (!reader.AtEnd())
            reader.Next();
    }
    catch (const xml_error& error)
    {
        return error.what();
    }
    return "(no error)";
}

}

TEST(XMLReader, EmptyElementGivesStartThenEndWithAttributes)
{
    std::string text = "<a x=\"1\"/>";
    ReadOnlyMemoryStream stream(L"t", text.data(), static_cast<unsigned>(text.size()));
    XMLReader reader(stream);
    ASSERT_FALSE(reader.AtEnd());
    XMLElement* start = reader.Next();
    EXPECT_TRUE(start->IsStart());
    EXPECT_EQ(L"a", start->name);
    // The default 0 would also pass for a missing attribute only if the value were 0; here it must
    // read the 1.
    EXPECT_EQ(1, start->GetInt(L"x", 0));
    // Current returns the element that the last Next gave.
    EXPECT_EQ(start, reader.Current());
    ASSERT_FALSE(reader.AtEnd());
    XMLElement* end = reader.Next();
    EXPECT_TRUE(end->IsEnd());
    EXPECT_EQ(L"a", end->name);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(XMLReader, ElementReaderTracksDepth)
{
    std::string text = "<root><a><b/>hello</a><after/></root>";
    MemoryStream stream(L"t");
    stream.Write(text.data(), static_cast<unsigned>(text.size()));
    stream.Seek(SeekBegin, 0);
    XMLReader reader(stream);
    reader.Next();  // root
    reader.Next();  // a
    XMLElementReader element(reader);
    EXPECT_TRUE(element.AtEnd());  // before the first Next
    struct Expected
    {
        int kind;
        const wchar_t* name;
        int depth;
    };
    // The element reader starts at a's start tag with depth 1; b's start goes to 2, its end and
    // the text return to 1, and a's end gives 0, which ends the element.
    const Expected expected[] = {
        {XMLElement::StartTag, L"a", 1}, {XMLElement::StartTag, L"b", 2}, {XMLElement::EndTag, L"b", 1},
        {XMLElement::Text, L"hello", 1}, {XMLElement::EndTag, L"a", 0},
    };
    for (const Expected& e : expected)
    {
        XMLElement* got = element.Next();
        ASSERT_NE(nullptr, got);
        EXPECT_EQ(e.kind, got->kind);
        EXPECT_EQ(e.name, got->name);
        EXPECT_EQ(e.depth, element.GetDepth());
    }
    EXPECT_TRUE(element.AtEnd());
    // The parent carries on after the element.
    EXPECT_EQ(L"after", reader.Next()->name);
}

TEST(XMLReader, ElementReaderNestsInsideAnotherElementReader)
{
    std::string text = "<root><a><b><c/></b><d/></a></root>";
    ReadOnlyMemoryStream stream(L"t", text.data(), static_cast<unsigned>(text.size()));
    XMLReader reader(stream);
    reader.Next();  // root
    XMLElementReader outer(reader);
    outer.Next();  // root
    outer.Next();  // a
    outer.Next();  // b
    // outer is at depth 3 after root, a and b; once inner has consumed b's end, outer is back at
    // 2.
    XMLElementReader inner(outer);
    std::wstring seen;
    do
        seen += inner.Next()->name;
    while (!inner.AtEnd());
    EXPECT_EQ(L"bccb", seen);  // start b, start c, end c, end b
    EXPECT_EQ(2, outer.GetDepth());  // back inside root and a
    EXPECT_EQ(L"d", outer.Next()->name);
}

TEST(XMLReader, DecodesUtf8AndEntities)
{
    std::string text = "<t v=\"caf\xC3\xA9 &amp; &quot;x&quot; \xE2\x82\xAC\">&lt;\xF0\x9F\x98\x80</t>";
    ReadOnlyMemoryStream stream(L"t", text.data(), static_cast<unsigned>(text.size()));
    XMLReader reader(stream);
    auto pieces = ReadAll(reader);
    ASSERT_EQ(3u, pieces.size());
    // The pieces are t's start, the text and t's end; the &lt; entity is decoded in the text.
    EXPECT_EQ(std::wstring(L"<\U0001F600"), pieces[1].name);
    ReadOnlyMemoryStream again(L"t", text.data(), static_cast<unsigned>(text.size()));
    XMLReader second(again);
    // Entities in an attribute value are decoded as well when the value is copied out.
    EXPECT_EQ(L"caf\u00e9 & \"x\" \u20ac", second.Next()->GetStringCopy(L"v"));
}

TEST(XMLReader, FileInBlocksGivesSameElementsAsMemory)
{
    std::string bytes = ReadDataFile("Base/Long.xml");
    ASSERT_GT(bytes.size(), 512u);
    ReadOnlyMemoryStream memory(L"Long", bytes.data(), static_cast<unsigned>(bytes.size()));
    XMLReader fromMemory(memory);
    auto expected = ReadAll(fromMemory);

    Win32FileSystemPartition partition(Tavrin::Utf8ToWide(TestSupport::DataPath("Base")));
    // The file is opened with a different letter case from the name ReadDataFile used.
    std::unique_ptr<IStream> file(partition.Open(FilePath(L".", L"long", L".XML"), FileAccessRead, FileOpenExisting));
    ASSERT_NE(nullptr, file);
    XMLReader fromFile(*file);
    auto got = ReadAll(fromFile);
    EXPECT_EQ(expected, got);
    EXPECT_EQ(40u * 3 + 2, got.size());
}

TEST(XMLReader, ErrorNamesStreamAndLine)
{
    std::string text = "<a>\n<b>\n</c>\n</a>";
    ReadOnlyMemoryStream stream(L"Temporary", text.data(), static_cast<unsigned>(text.size()));
    // The mismatched </c> sits on the third line, so the message gives the stream name with 3.
    EXPECT_EQ("Temporary(3): mismatched tag", ErrorOf(stream));
}

TEST(XMLReader, ErrorOfFileNamesFileWithoutFolderOrExtension)
{
    Win32FileSystemPartition partition(Tavrin::Utf8ToWide(TestSupport::DataPath("")));
    FilePath path(L"broken", L".xml");
    ASSERT_TRUE(partition.Exists(path));
    std::unique_ptr<IStream> file(partition.Open(path, FileAccessRead, FileOpenExisting));
    ASSERT_NE(nullptr, file);
    EXPECT_EQ("Broken(6): mismatched tag", ErrorOf(*file));
}

TEST(XMLReader, MalformedInputsThrowXmlError)
{
    const char* cases[] = {
        "<a>",  // unclosed
        "<a></b>",  // mismatch
        "<a x=1/>",  // unquoted attribute
        "<a/><b/>",  // two roots
        "<a>&undefined;</a>",  // unknown entity
        "\xFF\xFE<",  // bad bytes
        "<a x=\"1\" x=\"2\"/>",  // duplicate attribute
    };
    for (const char* text : cases)
    {
        ReadOnlyMemoryStream stream(L"Case", text, static_cast<unsigned>(std::strlen(text)));
        std::string message = ErrorOf(stream);
        // Each case must fail on its one line, and the message must start with the stream name and
        // line.
        EXPECT_EQ(0u, message.rfind("Case(1): ", 0)) << text << " -> " << message;
    }
}

TEST(XMLReader, NoStreamIsAtEnd)
{
    // A reader built on no stream is at its end at once and hands out nothing.
    XMLReader reader(static_cast<IStream*>(nullptr));
    EXPECT_TRUE(reader.AtEnd());
}

// Elements and their attribute entries are reused as reading goes on, and a memory stream is
// parsed a few elements at a time: every element must still carry exactly its own attributes.
TEST(XMLReader, ReusedElementsCarryOnlyTheirOwnAttributes)
{
    std::string text = "<r>";
    std::vector<AttributeContainer::Map> expected;
    for (int i = 0; i < 300; ++i)
    {
        AttributeContainer::Map attributes;
        std::string tag = "<e" + std::to_string(i % 4);
        // Between 0 and 4 attributes per tag with names a0 to a6; since k stays below 7, (i + k) %
        // 7 never repeats a name within one tag. For i = 6: tag e2 with one attribute a6="6", and
        // because 6 is even the element gets the text t and an end tag.
        for (int k = 0; k < i % 5; ++k)
        {
            const std::string name = "a" + std::to_string((i + k) % 7);
            const std::string value = std::to_string(i) + (k == 1 ? " caf\xC3\xA9 long enough to spill" : "");
            tag += " " + name + "=\"" + value + "\"";
            attributes[Utf8ToWide(name)] = Utf8ToWide(value);
        }
        text += tag + (i % 2 ? "/>" : ">t</e" + std::to_string(i % 4) + ">");
        expected.push_back(attributes);
    }
    text += "</r>";
    ReadOnlyMemoryStream stream(L"Reuse", text.data(), static_cast<unsigned>(text.size()));
    XMLReader reader(stream);
    ASSERT_FALSE(reader.AtEnd());
    ASSERT_TRUE(reader.Next()->IsStart());  // r
    std::size_t index = 0;
    while (!reader.AtEnd())
    {
        XMLElement* e = reader.Next();
        if (e->IsStart())
        {
            ASSERT_LT(index, expected.size());
            EXPECT_EQ(expected[index], e->GetAttributes()) << "element " << index;
            ++index;
        }
        else
            EXPECT_TRUE(e->GetAttributes().empty());
    }
    EXPECT_EQ(expected.size(), index);
}

// Tags that repeat with the same attribute names (in any order, some not plain ASCII) get
// their values refilled in place; each must still read exactly as written.
TEST(XMLReader, RepeatedTagsRefillTheirOwnValues)
{
    const char* shapes[][3] = {{"name", "value", nullptr},
                               {"value", "name", nullptr},
                               {"x", "y", "w"},
                               {"n\xC3\xA9", "value", nullptr},
                               {"name", "other", nullptr}};
    std::string text = "<r>";
    std::vector<AttributeContainer::Map> expected;
    for (int i = 0; i < 400; ++i)
    {
        // The shape changes every three elements and cycles through the five: elements 0 to 2 use
        // the first, 3 to 5 the second, and so on.
        const char* const* names = shapes[(i / 3) % 5];
        AttributeContainer::Map attributes;
        std::string tag = i % 2 ? "<item" : "<other";
        for (int k = 0; k < 3 && names[k]; ++k)
        {
            // The values differ in length so that a refilled value is longer or shorter than the
            // one before; for i = 4, k = 1 the length is 29 % 23 = 6 v's followed by "4".
            std::string value = std::string(static_cast<std::size_t>((i * 7 + k) % 23), 'v') + std::to_string(i);
            if ((i + k) % 11 == 0)
                value += " \xC3\xA9t\xC3\xA9";
            tag += " " + std::string(names[k]) + "=\"" + value + "\"";
            attributes[Utf8ToWide(names[k])] = Utf8ToWide(value);
        }
        text += tag + "/>\n";
        expected.push_back(attributes);
    }
    text += "</r>";
    ReadOnlyMemoryStream stream(L"Refill", text.data(), static_cast<unsigned>(text.size()));
    XMLReader reader(stream);
    std::size_t index = 0;
    reader.Next();  // r
    while (!reader.AtEnd())
    {
        XMLElement* e = reader.Next();
        if (!e->IsStart())
            continue;
        ASSERT_LT(index, expected.size());
        EXPECT_EQ(expected[index], e->GetAttributes()) << "element " << index;
        // Even elements are other and odd ones item, so the same names arrive under both tags by
        // turns.
        EXPECT_EQ(index % 2 ? L"item" : L"other", e->name);
        ++index;
    }
    EXPECT_EQ(expected.size(), index);
}

// Internal entities that expand to nested elements: the reader pauses every few dozen
// elements, and a pause inside an expansion used to lose about two thirds of them.
TEST(XMLReader, NestedEntityExpansionsArriveWhole)
{
    const std::string bytes = ReadDataFile("Base/Entities.xml");
    const std::vector<std::string> expected = WholeBufferTranscript(bytes);
    // Guards the data file: the reference must be long enough to span several of the reader's
    // pauses.
    ASSERT_GT(expected.size(), 500u);
    ReadOnlyMemoryStream memory(L"Entities", bytes.data(), static_cast<unsigned>(bytes.size()));
    EXPECT_EQ(expected, ReadTranscript(memory));
    BlockStream blocks(L"Entities", bytes.data(), static_cast<unsigned>(bytes.size()));
    EXPECT_EQ(expected, ReadTranscript(blocks));
}

// Elements parsed before a fault are handed out first, also those parsed after a pause, in
// the same call as the fault; then the error is thrown, once.
TEST(XMLReader, ElementsBeforeAnErrorComeOutFirst)
{
    std::string text = "<r>";
    for (int i = 0; i < 50; ++i)
        text += "<a n=\"" + std::to_string(i) + "\"/>";
    text += "last\n</x>";
    std::vector<std::string> expected{"<r>"};
    for (int i = 0; i < 50; ++i)
    {
        expected.push_back("<a n=" + std::to_string(i) + ">");
        expected.push_back("</a>");
    }
    expected.push_back("text:last\n");
    expected.push_back("error: Cut(2): mismatched tag");

    ReadOnlyMemoryStream memory(L"Cut", text.data(), static_cast<unsigned>(text.size()));
    EXPECT_EQ(expected, ReadTranscript(memory));
    BlockStream blocks(L"Cut", text.data(), static_cast<unsigned>(text.size()));
    EXPECT_EQ(expected, ReadTranscript(blocks));

    ReadOnlyMemoryStream again(L"Cut", text.data(), static_cast<unsigned>(text.size()));
    XMLReader reader(again);
    // The loop sits inside EXPECT_THROW so that the throw from Next is what ends it.
    EXPECT_THROW(while (!reader.AtEnd()) reader.Next(), xml_error);
    EXPECT_TRUE(reader.AtEnd()) << "the error is thrown once";
}
