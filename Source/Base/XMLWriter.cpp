/*
 * Streams XML out as UTF-8, tracking the stack of open element names and whether the last start
 * tag still lacks its closing bracket. A start tag stays open so that Attribute calls can add to
 * it; the next text, child or end decides whether it gets ">" and a line break or the self-closing
 * " />". CopyElement replays reader elements through the same calls, so a reader loop can copy a
 * document.
 */
#include "Base/XMLWriter.h"

#include "Base/Utf8.h"
#include "Base/XMLReader.h"
#include "Base/IStream.h"

namespace Tavrin {

XMLWriter::XMLWriter(IStream& output) : output(output)
{
    WriteLine(L"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
}

XMLWriter::~XMLWriter()
{
    while (!openElements.empty())
        EndElement();
}

void XMLWriter::WriteText(const std::wstring& text)
{
    // Wide characters are whole code points here; a stray surrogate or an out-of-range value
    // would make the document unreadable, so it becomes U+FFFD.
    char bytes[4];
    for (wchar_t c : text)
    {
        unsigned long code = static_cast<unsigned long>(c);
        if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            c = static_cast<wchar_t>(0xFFFD);
        // EncodeUtf8 returns the byte count; UTF-8 needs at most four bytes for a code point up to
        // U+10FFFF, the size of bytes.
        output.Write(bytes, static_cast<unsigned>(EncodeUtf8(c, bytes)));
    }
}

void XMLWriter::WriteLine(const std::wstring& text)
{
    WriteText(text);
    WriteText(L"\r\n");
}

void XMLWriter::CloseStartTag()
{
    if (tagOpen == 1)
    {
        WriteLine(L">");
        tagOpen = 0;
    }
}

std::wstring XMLWriter::Escape(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text)
    {
        // Apostrophes pass through unchanged, since Attribute always puts values inside double
        // quotes.
        switch (c)
        {
        case L'&': out += L"&amp;"; break;
        case L'"': out += L"&quot;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        default: out.push_back(c); break;
        }
    }
    return out;
}

void XMLWriter::StartElement(const std::wstring& name)
{
    CloseStartTag();
    WriteText(L"<" + name);
    openElements.push_back(name);
    tagOpen = 1;
}

void XMLWriter::Attribute(const std::wstring& name, const std::wstring& value)
{
    WriteText(L" " + name + L"=\"" + Escape(value) + L"\"");
}

void XMLWriter::Text(const std::wstring& text)
{
    CloseStartTag();
    WriteText(text);
}

void XMLWriter::EscapedText(const std::wstring& text)
{
    CloseStartTag();
    WriteText(Escape(text));
}

void XMLWriter::EndElement()
{
    if (openElements.empty())
        return;
    // An element that got no text or child since its start tag closes itself: StartElement(L"a")
    // then EndElement() writes "<a />" and CR LF.
    if (tagOpen == 1)
        WriteLine(L" />");
    else
        WriteLine(L"</" + openElements.back() + L">");
    openElements.pop_back();
    tagOpen = 0;
}

void XMLWriter::CopyElement(const XMLElement& element)
{
    switch (element.kind)
    {
    case XMLElement::StartTag:
        StartElement(element.name);
        for (const auto& attribute : element.GetAttributes())
            Attribute(attribute.first, attribute.second);
        break;
    case XMLElement::EndTag: EndElement(); break;
    default: Text(element.name); break;
    }
}

}
