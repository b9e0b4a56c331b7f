// Each name table writes a name once as a constant for the code and once in the lists the data
// check collects; these tests read the tables' headers and hold the two together.
#include "DataCheckLists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Constants no list collects: pieces the data check builds whole names from by hand
// (DataCheckLists.h), and nodes it does not look for (an optional line, the audience's members
// whatever their names, a character layout's picture, the sample level loaded on its own).
const std::set<std::string> Uncollected = {
    "RackNames::LayoutPrefix",        "RackNames::WideSuffix",           "RackNames::Slots",
    "FigureNames::DressUpSet",        "FigureNames::ModelListPrefix",    "FigureNames::HangerListPrefix",
    "FigureNames::OffsetPrefix",      "GamePlayfieldNames::RoomLayout",  "GamePlayfieldNames::Room",
    "GamePlayfieldNames::RackHolder", "GamePlayfieldNames::WideHolder",  "RunwayNames::AudienceMember",
    "RunwayNames::AudienceSmoke",     "DressUpCatalogNames::LockedHint", "LevelIntroNames::CharacterPicture",
    "LevelSelectNames::SampleLevel",
};

// One `inline constexpr` declaration found in a header's comment-free text.
struct Declaration
{
    std::string type;
    std::string name;
    // True for an array, a `LayoutNodes` or a `NameTable`: the declarations whose text is searched
    // for other constants' names.
    bool list;
    // Offsets into the text, from the match's start to the first `;` after it, or to the text's
    // end when there is none. For a braced list, this covers all of its entries.
    std::size_t begin;
    std::size_t end;
};

std::vector<std::filesystem::path> TableHeaders()
{
    std::vector<std::filesystem::path> headers;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TAVRIN_GAME_SOURCES))
    {
        const std::string name = entry.path().filename().string();
        // Any file ending in `Names.h` except `DataNames.h`, a bare `Names.h` excluded; the order
        // is the directory walk's.
        if (name.size() > 7 && name.compare(name.size() - 7, 7, "Names.h") == 0 && name != "DataNames.h")
            headers.push_back(entry.path());
    }
    return headers;
}

// The header's text without its comments.
std::string Code(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Only `//` comments are removed, so a name mentioned in a comment does not count as listed.
    return std::regex_replace(text.str(), std::regex("//[^\n]*"), "");
}

std::vector<Declaration> Declarations(const std::string& code)
{
    // The type is matched lazily. In `inline constexpr const char* Room = ...` the type is `const
    // char*` and the name is `Room`; `[]` marks an array, and `=` or `{` must follow.
    static const std::regex declaration(R"(inline\s+constexpr\s+([\w:<>\s\*]+?)\s+(\w+)\s*(\[\])?\s*[={])");
    std::vector<Declaration> found;
    for (std::sregex_iterator it(code.begin(), code.end(), declaration), end; it != end; ++it)
    {
        const std::string type = (*it)[1];
        const std::size_t begin = std::size_t(it->position());
        const std::size_t close = code.find(';', begin);
        found.push_back({type, (*it)[2], (*it)[3].matched || type == "LayoutNodes" || type == "NameTable", begin,
                         close == std::string::npos ? code.size() : close});
    }
    return found;
}

}

TEST(NameTables, EveryConstantIsInItsTablesLists)
{
    const std::vector<std::filesystem::path> headers = TableHeaders();
    ASSERT_FALSE(headers.empty()) << TAVRIN_GAME_SOURCES;
    std::set<std::string> uncollectedSeen;
    for (const std::filesystem::path& header : headers)
    {
        const std::string code = Code(header);
        std::smatch space;
        // The header's first namespace qualifies its names, for example `RackNames::Slots`; a
        // header without one stops the test.
        ASSERT_TRUE(std::regex_search(code, space, std::regex(R"(namespace\s+(\w+))"))) << header;
        const std::vector<Declaration> declarations = Declarations(code);
        for (const Declaration& constant : declarations)
        {
            if (constant.type == "NameTable")
                continue;
            // Word boundaries keep `Room` from matching inside `RoomLayout`.
            const std::regex word("\\b" + constant.name + "\\b");
            bool listed = false;
            // Any other list counts, so a list named inside another list is itself collected.
            for (const Declaration& list : declarations)
                if (list.list && &list != &constant &&
                    std::regex_search(code.begin() + long(list.begin), code.begin() + long(list.end), word))
                    listed = true;
            const std::string qualified = space[1].str() + "::" + constant.name;
            if (Uncollected.count(qualified))
            {
                uncollectedSeen.insert(qualified);
                // A constant of `Uncollected` that is listed fails, so the set only shrinks as
                // names are collected.
                EXPECT_FALSE(listed) << qualified << " is collected now: take it off the test's list";
            }
            else
                EXPECT_TRUE(listed) << qualified << " (" << header.filename().string()
                                    << ") is in none of its table's lists, so the data check never sees it";
        }
    }
    // Every entry must have been seen, so a constant that was renamed or removed also fails.
    EXPECT_EQ(uncollectedSeen, Uncollected) << "a constant of the test's list is gone";
}

TEST(NameTables, EveryTableJoinsTheDataCheck)
{
    std::size_t tables = 0;
    for (const std::filesystem::path& header : TableHeaders())
        if (std::regex_search(Code(header), std::regex(R"(NameTable\s+Table\b)")))
            ++tables;
    EXPECT_EQ(tables, DataCheckLists::Tables().size()) << "a table under Game/ is missing from Tables(), or gone";
}
