#pragma once
// The names of the data that code reads, kept in one table beside the code that reads them:
// the code takes each name from its table, and the data test collects the tables and requires
// every name in them, so a name is written once.
#include <cstddef>
#include <string>

// A resource read by name, with the element that makes it ("" for any). A name with "%d" is a
// pattern the code numbers at run time, from first to first + count - 1. world: made by the
// clothing, figure and level data.
struct DataName
{
    const char* name;
    const char* element;
    bool world = false;
    int first = 0;
    int count = 0;

    constexpr operator const char*() const { return name; }
};

// A fixed array of table entries, seen whole by the data test.
template <typename T>
struct NameList
{
    const T* items = nullptr;
    std::size_t count = 0;

    constexpr NameList() = default;
    template <std::size_t N>
    constexpr NameList(const T (&array)[N]) : items(array),
                                              count(N)
    {
    }
    constexpr const T* begin() const { return items; }
    constexpr const T* end() const { return items + count; }
};

// Numbered nodes: a pattern with "%d", from first to first + count - 1.
struct NumberedNode
{
    const char* pattern;
    int first;
    int count;
};

// The nodes code finds in a layout. A node with a slash is a path of children ("a/b") from
// the layout's root, or from above it when it starts with the root's own name; one without
// is a node name found anywhere in the layout. With under, the steps of a path to a node
// (as above), every node is a path below that node.
struct LayoutNodes
{
    const char* layout;
    NameList<const char*> nodes;
    NameList<NumberedNode> numbered = {};
    NameList<const char*> under = {};
    bool world = false;
};

// What one view or screen reads by name; reader names it in the data test's report.
struct NameTable
{
    const char* reader;
    NameList<DataName> resources;
    NameList<LayoutNodes> layouts = {};
};

// pattern with its "%d" replaced by number.
inline std::string NumberedName(const char* pattern, int number)
{
    std::string name(pattern);
    const std::size_t at = name.find("%d");
    if (at != std::string::npos)
        name.replace(at, 2, std::to_string(number));
    return name;
}
