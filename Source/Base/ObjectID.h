#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>
#include <variant>
#include "Base/Label.h"

namespace Tavrin {

// Picks one item out of several: a child by index or by name, a step of a node path.
// The narrow-C-string kind keeps the pointer, not the text: the text must outlive the id
// (string literals). The string kinds own copies.
class ObjectID
{
public:
    // Values of which(), in this order.
    enum Kind
    {
        IntKind = 0,
        LabelKind = 1,
        LiteralKind = 2,
        StringKind = 3,
        WideStringKind = 4,
        NoneKind = 5
    };

    ObjectID() : kind(NoneKind), number(0) {}
    ObjectID(int number) : kind(IntKind), number(number) {}
    ObjectID(const Label& label) : kind(LabelKind), label(label) {}
    ObjectID(const char* literal) : kind(LiteralKind), literal(literal) {}
    ObjectID(const std::string& text) : kind(StringKind), string(text) {}
    ObjectID(const std::wstring& text) : kind(WideStringKind), wide(text) {}
    ObjectID(const ObjectID& other);
    ObjectID(ObjectID&& other) noexcept;
    ObjectID& operator=(const ObjectID& other);
    ObjectID& operator=(ObjectID&& other) noexcept;
    ~ObjectID() { Clear(); }

    int which() const { return kind; }
    bool IsEmpty() const { return kind == NoneKind; }
    bool IsName() const { return kind >= LabelKind && kind <= WideStringKind; }

    // Typed access; the kind must match (std::bad_variant_access otherwise).
    int GetInt() const
    {
        Expect(IntKind);
        return number;
    }
    const Label& GetLabel() const
    {
        Expect(LabelKind);
        return label;
    }
    const char* GetLiteral() const
    {
        Expect(LiteralKind);
        return literal;
    }
    const std::string& GetString() const
    {
        Expect(StringKind);
        return string;
    }
    const std::wstring& GetWideString() const
    {
        Expect(WideStringKind);
        return wide;
    }

    // The name kinds as a Label (wide text narrowed); the empty Label for an int or none.
    Label ToLabel() const;

    // Same kind and same value; the literal kind compares texts.
    bool operator==(const ObjectID& other) const;
    bool operator!=(const ObjectID& other) const { return !(*this == other); }

private:
    void Expect(Kind wanted) const
    {
        if (kind != wanted)
            throw std::bad_variant_access();
    }
    void Clear();  // destroys the held value; kind becomes NoneKind
    void CopyFrom(const ObjectID& other);  // on a cleared object
    void MoveFrom(ObjectID& other);  // on a cleared object

    std::int32_t kind;
    union
    {
        int number;
        Label label;
        const char* literal;
        std::string string;
        std::wstring wide;
    };
};

// A node path: the steps (child names or indexes) from a node down to one of its descendants;
// the empty path designates the node itself. The path ends at its first empty step. It only
// refers to the steps: an array ended by an empty id or a vector that outlives it, or a brace
// list written in the call that takes the path.
class NodePath
{
public:
    NodePath() = default;
    // An array ended by an empty id; null is the empty path.
    NodePath(const ObjectID* steps) : first(steps), last(steps)
    {
        if (steps)
            while (!last->IsEmpty())
                ++last;
    }
    NodePath(std::initializer_list<ObjectID> steps) : NodePath(steps.begin(), steps.end()) {}
    NodePath(const std::vector<ObjectID>& steps) : NodePath(steps.data(), steps.data() + steps.size()) {}

    const ObjectID* begin() const { return first; }
    const ObjectID* end() const { return last; }
    int GetLength() const { return int(last - first); }

private:
    NodePath(const ObjectID* from, const ObjectID* to) : first(from), last(from)
    {
        while (last != to && !last->IsEmpty())
            ++last;
    }

    const ObjectID* first = nullptr;
    const ObjectID* last = nullptr;
};

}
