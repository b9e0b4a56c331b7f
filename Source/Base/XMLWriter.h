#pragma once
#include <deque>
#include <string>

namespace Tavrin {

class IStream;
class XMLElement;

// Writes UTF-8 XML, one element per line, lines ended by CR LF. The constructor writes the
// declaration; the destructor ends every element still open. Write failures are ignored.
class XMLWriter
{
public:
    explicit XMLWriter(IStream& output);
    ~XMLWriter();
    XMLWriter(const XMLWriter&) = delete;
    XMLWriter& operator=(const XMLWriter&) = delete;

    void StartElement(const std::wstring& name);
    // Follows StartElement or another Attribute; the value is escaped.
    void Attribute(const std::wstring& name, const std::wstring& value);
    // Unescaped; ends an open start tag first.
    void Text(const std::wstring& text);
    // Escapes & " < >; ends an open start tag first.
    void EscapedText(const std::wstring& text);
    // Closes the innermost open element (" />" when it got no content). Needs an open element.
    void EndElement();
    // Start tags with their attributes (in name order), end tags and text (unescaped).
    void CopyElement(const XMLElement& element);

    // "&" "\"" "<" ">" replaced by their entities.
    static std::wstring Escape(const std::wstring& text);

private:
    void WriteText(const std::wstring& text);
    void WriteLine(const std::wstring& text);
    void CloseStartTag();

    IStream& output;
    int tagOpen = 0;
    std::deque<std::wstring> openElements;
};

}
