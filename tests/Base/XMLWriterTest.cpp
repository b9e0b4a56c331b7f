/*
 * Checks the bytes XMLWriter puts into a memory stream: a UTF-8 declaration ended by CR LF, each
 * tag on its own line, escaped attribute values and text, and any elements still open closed when
 * the writer is destroyed. Each writer sits in its own block, so its destructor finishes the
 * output before the bytes are compared. One test counts the stream's Write calls through a
 * MemoryStream subclass, another reads the output back with XMLReader, and the last feeds a
 * reader's elements into CopyElement.
 */
#include "Base/XMLWriter.h"
#include "Base/XMLReader.h"
#include "Base/MemoryStream.h"

#include <gtest/gtest.h>

using namespace Tavrin;

namespace {

const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n";

// Copies every byte of the stream's buffer into a narrow string, so the expected UTF-8 can be
// compared directly.
std::string Bytes(const MemoryStream& stream)
{
    return std::string(stream.GetBuffer().begin(), stream.GetBuffer().end());
}

// Counts writes and keeps the bytes.
class CountingStream : public MemoryStream
{
public:
    // Counts each call before passing it on unchanged, so the stored bytes match a plain
    // MemoryStream's.
    unsigned Write(const void* data, unsigned count) override
    {
        ++writes;
        return MemoryStream::Write(data, count);
    }
    int writes = 0;
};

}

TEST(XMLWriter, LineLayout)
{
    MemoryStream out;
    {
        XMLWriter writer(out);
    }
    EXPECT_EQ(declaration, Bytes(out));

    MemoryStream single;
    {
        XMLWriter writer(single);
        writer.StartElement(L"a");
        writer.EndElement();
    }
    EXPECT_EQ(declaration + "<a />\r\n", Bytes(single));

    MemoryStream nested;
    {
        XMLWriter writer(nested);
        writer.StartElement(L"account");
        writer.StartElement(L"record");
        writer.Attribute(L"name", L"k");
        writer.Attribute(L"value", L"v");
        // both left open: the destructor closes them
    }
    EXPECT_EQ(declaration + "<account>\r\n<record name=\"k\" value=\"v\" />\r\n</account>\r\n", Bytes(nested));

    MemoryStream text;
    {
        XMLWriter writer(text);
        writer.StartElement(L"t");
        writer.EscapedText(L"a<b");
        writer.EndElement();
    }
    EXPECT_EQ(declaration + "<t>\r\na&lt;b</t>\r\n", Bytes(text));
}

TEST(XMLWriter, EscapesAndEncodes)
{
    CountingStream out;
    {
        XMLWriter writer(out);
        writer.StartElement(L"a");
        writer.Attribute(L"v", L"&\"'<>\u00e9\u20ac");
    }
    EXPECT_EQ(declaration + "<a v=\"&amp;&quot;'&lt;&gt;\xC3\xA9\xE2\x82\xAC\" />\r\n", Bytes(out));
    // one write per character
    EXPECT_EQ(static_cast<int>(Bytes(out).size()) - 1 - 2, out.writes);
}

TEST(XMLWriter, OutputRoundTripsThroughReader)
{
    const std::wstring values[] = {
        L"plain",
        L"a & b",
        L"\"quoted\"",
        L"<tag>",
        L"it's",
        L"line\nbreak",
        L"caf\u00e9 \u20ac \U0001F600",
        L"",
        std::wstring(1, static_cast<wchar_t>(0xDC80)),  // not a character: written as U+FFFD
    };
    MemoryStream out(L"RoundTrip");
    {
        XMLWriter writer(out);
        writer.StartElement(L"account");
        for (const std::wstring& value : values)
        {
            writer.StartElement(L"record");
            writer.Attribute(L"value", value);
            writer.EscapedText(value);
            writer.EndElement();
        }
    }
    // Writing left the position at the end, so the reader must start again from the first byte.
    out.Seek(SeekBegin, 0);
    XMLReader reader(out);
    std::vector<std::wstring> attributes, texts;
    std::wstring text;
    while (!reader.AtEnd())
    {
        XMLElement* e = reader.Next();
        if (e->IsStart() && e->name == L"record")
        {
            attributes.push_back(e->GetStringCopy(L"value"));
            text.clear();
        }
        else if (e->IsText())
            text += e->name;
        else if (e->IsEnd() && e->name == L"record")
        {
            // the CR LF after the start tag arrives as one line feed
            EXPECT_EQ(L'\n', text[0]);
            // Drops that leading line feed, so the text compares directly with the value written.
            texts.push_back(text.substr(1));
        }
    }
    ASSERT_EQ(std::size(values), attributes.size());
    for (std::size_t i = 0; i < std::size(values); ++i)
    {
        // the reader normalises a line break inside an attribute value to a space
        std::wstring expected = values[i];
        std::wstring expectedText = values[i];
        for (wchar_t& c : expected)
            if (c == L'\n')
                c = L' ';
        // The lone low surrogate 0xDC80 comes back as U+FFFD in both the attribute and the text.
        // For the empty value, [0] yields the terminating null, so this test is false.
        if (values[i][0] == 0xDC80)
            expected = expectedText = L"\uFFFD";
        EXPECT_EQ(expected, attributes[i]);
        EXPECT_EQ(expectedText, texts[i]);
    }
}

TEST(XMLWriter, CopyElementRewritesDocument)
{
    std::string source = "<account><record value=\"1\" name=\"a&amp;b\"/><record name=\"c\" value=\"2\"/></account>";
    ReadOnlyMemoryStream in(L"in", source.data(), static_cast<unsigned>(source.size()));
    MemoryStream out;
    {
        XMLReader reader(in);
        XMLWriter writer(out);
        while (!reader.AtEnd())
            writer.CopyElement(*reader.Next());
    }
    // The first record's value and name come out in name order, "/>" becomes " />", and &amp;
    // stays escaped.
    EXPECT_EQ(declaration + "<account>\r\n<record name=\"a&amp;b\" value=\"1\" />\r\n"
                            "<record name=\"c\" value=\"2\" />\r\n</account>\r\n",
              Bytes(out));
}
