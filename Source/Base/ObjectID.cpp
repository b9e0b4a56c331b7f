/*
 * Manages the tagged union behind ObjectID by hand. kind names the live member, and Clear destroys
 * the two owning string members. Copy and move build the new member in place on an object already
 * set to NoneKind. ToLabel and equality dispatch on the kind.
 */
#include "Base/ObjectID.h"
#include <cstring>
#include <new>
#include <utility>

namespace Tavrin {

ObjectID::ObjectID(const ObjectID& other) : kind(NoneKind), number(0)
{
    CopyFrom(other);
}

ObjectID::ObjectID(ObjectID&& other) noexcept : kind(NoneKind), number(0)
{
    MoveFrom(other);
}

ObjectID& ObjectID::operator=(const ObjectID& other)
{
    if (this != &other)
    {
        ObjectID copy(other);  // may throw; this stays untouched then
        Clear();
        MoveFrom(copy);
    }
    return *this;
}

ObjectID& ObjectID::operator=(ObjectID&& other) noexcept
{
    if (this != &other)
    {
        Clear();
        MoveFrom(other);
    }
    return *this;
}

void ObjectID::Clear()
{
    // Only the two string members need destruction; the int, pointer and Label members hold no
    // resources of their own.
    if (kind == StringKind)
        string.~basic_string();
    else if (kind == WideStringKind)
        wide.~basic_string();
    kind = NoneKind;
    number = 0;
}

void ObjectID::CopyFrom(const ObjectID& other)
{
    switch (other.kind)
    {
    case IntKind: number = other.number; break;
    case LabelKind: new (&label) Label(other.label); break;
    case LiteralKind: literal = other.literal; break;
    case StringKind: new (&string) std::string(other.string); break;
    case WideStringKind: new (&wide) std::wstring(other.wide); break;
    default: break;
    }
    // kind is set only after the member is built. A throwing string copy therefore leaves this
    // object as NoneKind, and its destructor never destroys a member that was never made.
    kind = other.kind;
}

void ObjectID::MoveFrom(ObjectID& other)
{
    switch (other.kind)
    {
    case IntKind: number = other.number; break;
    case LabelKind: new (&label) Label(other.label); break;
    case LiteralKind: literal = other.literal; break;
    // The source keeps its kind and a moved-from string, which its own destructor still frees.
    case StringKind: new (&string) std::string(std::move(other.string)); break;
    case WideStringKind: new (&wide) std::wstring(std::move(other.wide)); break;
    default: break;
    }
    kind = other.kind;
}

Label ObjectID::ToLabel() const
{
    switch (which())
    {
    case LabelKind: return GetLabel();
    case LiteralKind: return Label(GetLiteral());
    case StringKind: return Label(GetString().c_str());
    case WideStringKind: return Label(GetWideString());
    default: return Label();
    }
}

bool ObjectID::operator==(const ObjectID& other) const
{
    if (which() != other.which())
        return false;
    if (which() == LiteralKind)
    {
        const char* a = GetLiteral();
        const char* b = other.GetLiteral();
        // Literals compare by text, so two separate copies of "a" are equal. Two nulls are equal;
        // a null and a text are not.
        return a == b || (a && b && std::strcmp(a, b) == 0);
    }
    switch (which())
    {
    case IntKind: return number == other.number;
    case LabelKind: return label == other.label;
    case StringKind: return string == other.string;
    case WideStringKind: return wide == other.wide;
    default: return true;
    }
}

}
