#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Tavrin {

// An interned, case-insensitive name. Holds one pointer to the pool's copy of the text, so
// copying is a pointer copy and equality a pointer compare. The default Label holds null and
// means "no name"; a Label of "" holds the interned empty text and is not equal to it.
// Texts stay valid until DestroyLabelPool at shut-down.
class Label
{
public:
    Label() = default;
    Label(const char* text) : text(Intern(text)) {}
    Label(const std::string& text) : text(Intern(text.c_str())) {}
    // Wide text is narrowed byte by byte (ToNarrow) before interning.
    Label(const wchar_t* text);
    Label(const std::wstring& text);

    void Assign(const char* newText) { text = Intern(newText); }

    // The pool's entry for the text (null for null). Thread-safe.
    static const char* Intern(const char* text);

    const char* c_str() const { return text; }
    // The text, or "" for the default Label.
    const char* GetText() const { return text ? text : ""; }
    bool IsEmpty() const { return text == nullptr; }

    bool operator==(const Label& other) const { return text == other.text; }
    bool operator!=(const Label& other) const { return text != other.text; }
    // Orders by pool address: stable within a run, not alphabetical.
    bool operator<(const Label& other) const { return std::less<const char*>()(text, other.text); }

    const char* text = nullptr;
};

// printf-style; the result is cut at 4,095 characters.
Label FormatLabel(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Wide variant: the result is cut at 4,095 wide characters, then narrowed.
Label FormatLabel(const wchar_t* format, ...);

// One byte per wide character: the low 8 bits, no code-page conversion.
std::string ToNarrow(const std::wstring& text);

// Case-insensitive hashes (ASCII letters folded); 0 for null or empty text.
std::uint32_t HashNoCase(const char* text);
std::uint32_t HashNoCase(const wchar_t* text);
// Case-insensitive equality of wide texts (ASCII letters folded); null equals only null.
bool EqualsNoCase(const wchar_t* a, const wchar_t* b);

// Frees the process's label pool. Called once by the loop's shut-down; every Label made
// before dangles afterwards. A later Label starts a fresh pool.
void DestroyLabelPool();

}

namespace std {
template <>
struct hash<Tavrin::Label>
{
    size_t operator()(const Tavrin::Label& label) const { return hash<const char*>()(label.text); }
};
}
