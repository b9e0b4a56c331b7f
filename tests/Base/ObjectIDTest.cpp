/*
 * Tests ObjectID, which holds one of six kinds (none, int, Label, a pointer to a character
 * literal, an owned narrow string, an owned wide string) and reports which through which(). The
 * tests check that each constructor picks its kind and that literals are kept by address while
 * strings are copied in. They check that equality needs the same kind and then equal content, that
 * ToLabel maps every name kind to one Label, and that NodePath counts steps up to the first empty
 * id. Accessors for a kind the id does not hold throw std::bad_variant_access.
 */
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <variant>
#include <vector>
#include "Base/ObjectID.h"

using namespace Tavrin;

TEST(ObjectIDTest, EachConstructorGivesItsKind)
{
    EXPECT_EQ(ObjectID::NoneKind, ObjectID().which());
    EXPECT_EQ(ObjectID::IntKind, ObjectID(3).which());
    EXPECT_EQ(ObjectID::LabelKind, ObjectID(Label("Window")).which());
    // A bare string literal picks LiteralKind, and only an explicit std::string gives StringKind,
    // so these two constructors must stay separate overloads.
    EXPECT_EQ(ObjectID::LiteralKind, ObjectID("Window").which());
    EXPECT_EQ(ObjectID::StringKind, ObjectID(std::string("Window")).which());
    EXPECT_EQ(ObjectID::WideStringKind, ObjectID(std::wstring(L"Window")).which());
    EXPECT_TRUE(ObjectID().IsEmpty());
    // Zero is an int id, not an empty one: emptiness is the kind, not the value.
    EXPECT_FALSE(ObjectID(0).IsEmpty());
    EXPECT_EQ(-1, ObjectID(-1).GetInt());
}

TEST(ObjectIDTest, LiteralIsKeptByPointerAndStringsAreOwned)
{
    static const char literal[] = "RunwayWindow";
    ObjectID original(literal);
    ObjectID copy = original;
    // EXPECT_EQ compares the pointers here, so the copy must point at the very same array, not at
    // a copy of its text.
    EXPECT_EQ(literal, copy.GetLiteral());

    ObjectID wide{std::wstring(L"room_12")};  // the temporary dies here
    ObjectID wideCopy = wide;
    wide = ObjectID(5);
    // The copy still reads the text after both the temporary and the source id were replaced, so
    // the wide string lives inside the id.
    EXPECT_EQ(L"room_12", wideCopy.GetWideString());

    std::string built = "Slot";
    ObjectID narrow(built);
    built += "X";
    // Appending to the source string afterwards does not reach the id, so it keeps its own copy.
    EXPECT_EQ("Slot", narrow.GetString());
}

TEST(ObjectIDTest, ComparisonsAndLabels)
{
    EXPECT_EQ(ObjectID(2), ObjectID(2));
    EXPECT_NE(ObjectID(2), ObjectID(3));
    EXPECT_NE(ObjectID(2), ObjectID());
    EXPECT_EQ(ObjectID(), ObjectID());
    // Same text but different kinds are different ids.
    EXPECT_NE(ObjectID("Root"), ObjectID(std::string("Root")));
    std::string text = "Root";
    // The two literals have equal text at different addresses yet compare equal, so literal ids
    // compare by content, not by pointer.
    EXPECT_EQ(ObjectID("Root"), ObjectID(text.c_str()));
    // Label comparison ignores letter case.
    EXPECT_EQ(ObjectID(Label("root")), ObjectID(Label("ROOT")));

    // Every name kind turns into the same Label; an int or none into the empty one.
    const Label root("Root");
    EXPECT_EQ(root, ObjectID("ROOT").ToLabel());
    EXPECT_EQ(root, ObjectID(std::string("root")).ToLabel());
    EXPECT_EQ(root, ObjectID(std::wstring(L"rOOt")).ToLabel());
    EXPECT_EQ(root, ObjectID(root).ToLabel());
    EXPECT_EQ(Label(), ObjectID(4).ToLabel());
    EXPECT_EQ(Label(), ObjectID().ToLabel());
}

TEST(ObjectIDTest, NodePathsEndAtTheirFirstEmptyStep)
{
    // The trailing ObjectID() is the terminator; the other elements convert implicitly from a
    // literal, a Label and an int.
    static const ObjectID path[] = {"GameScreenRoot", Label("RunwayWindow"), 2, ObjectID()};
    static const ObjectID rootOnly[] = {ObjectID()};
    const std::vector<ObjectID> steps = {"a", ObjectID(), "b"};
    // Three steps: the terminating empty id is not counted.
    EXPECT_EQ(3, NodePath(path).GetLength());
    EXPECT_EQ(path, NodePath(path).begin());
    EXPECT_EQ(0, NodePath(rootOnly).GetLength());
    EXPECT_EQ(0, NodePath(nullptr).GetLength());
    EXPECT_EQ(0, NodePath().GetLength());
    // Counting stops at the empty second step, so "b" is never reached and the length is 1.
    EXPECT_EQ(1, NodePath(steps).GetLength());
    // An initializer list with no empty step counts every element.
    EXPECT_EQ(2, NodePath({"a", 1}).GetLength());
    EXPECT_EQ(1, NodePath({"a", ObjectID(), "b"}).GetLength());
    EXPECT_EQ(ObjectID::LiteralKind, path[0].which());
    EXPECT_EQ(ObjectID::LabelKind, path[1].which());
    EXPECT_EQ(ObjectID::IntKind, path[2].which());
}

TEST(ObjectIDTest, AssignmentReplacesTheHeldValue)
{
    ObjectID id(std::string("first"));
    id = ObjectID(std::wstring(L"second"));
    EXPECT_EQ(L"second", id.GetWideString());
    const ObjectID number(42);
    id = number;
    EXPECT_EQ(42, id.GetInt());
    ObjectID text(std::string("third"));
    id = text;
    ObjectID& same = id;
    id = same;  // self-assignment keeps the value
    EXPECT_EQ("third", id.GetString());
    // A moved-from source is not read again; only the new id's value is checked.
    ObjectID moved(std::move(text));
    EXPECT_EQ("third", moved.GetString());
    id = ObjectID();
    EXPECT_TRUE(id.IsEmpty());
    // Once the id holds nothing, asking for an int throws instead of returning a default.
    EXPECT_THROW(id.GetInt(), std::bad_variant_access);
    EXPECT_THROW(ObjectID(1).GetLabel(), std::bad_variant_access);
}
