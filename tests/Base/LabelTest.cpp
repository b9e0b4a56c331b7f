/*
 * Tests Label interning and its helpers. Labels equal in any ASCII case share the text first
 * interned, and null and empty labels stay distinct. Wide text is narrowed to its low bytes, and
 * FormatLabel cuts output at its buffer. The tests also cover HashNoCase values, EqualsNoCase,
 * interning from many threads at once, and LabelPool's table growth and placement of texts in its
 * arena or on the heap.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "Base/Label.h"
#include "Base/LabelPool.h"

using namespace Tavrin;

TEST(LabelTest, CaseVariantsShareTheFirstInternedText)
{
    // The spelling used here is the one kept, since this name is interned first in this form.
    Label first("PlayButtonUniqueName");
    Label second("PLAYBUTTONUNIQUENAME");
    Label third(std::string("playbuttonuniquename"));
    // Comparing text pointers checks that the labels share one stored text, not just equal
    // contents.
    EXPECT_EQ(first.text, second.text);
    EXPECT_EQ(first, third);
    EXPECT_STREQ("PlayButtonUniqueName", second.c_str());
    EXPECT_NE(Label("PlayButtonUniqueNam"), first);
}

TEST(LabelTest, DefaultNullAndEmptyLabels)
{
    Label none;
    // A null pointer gives the same null label as the default constructor, while "" interns a
    // real, non-null empty text.
    Label fromNull(static_cast<const char*>(nullptr));
    Label empty("");
    EXPECT_EQ(nullptr, none.text);
    EXPECT_EQ(none, fromNull);
    EXPECT_TRUE(none.IsEmpty());
    ASSERT_NE(nullptr, empty.text);
    EXPECT_NE(none, empty);
    EXPECT_EQ(empty, Label(""));
    // A null label still yields "" for reading.
    EXPECT_STREQ("", none.GetText());

    Label assigned;
    assigned.Assign("Remove");
    EXPECT_EQ(Label("REMOVE"), assigned);
}

TEST(LabelTest, WideTextIsNarrowedByteByByte)
{
    EXPECT_EQ(Label("ButtonClick"), Label(L"ButtonClick"));
    EXPECT_EQ(Label("ButtonClick"), Label(std::wstring(L"buttonclick")));
    // U+0141 keeps its low byte 0x41 ('A').
    EXPECT_EQ(Label("xAy"), Label(L"x\u0141y"));
    // Each wide character keeps only its low byte: U+00E9 becomes 0xE9.
    EXPECT_EQ(std::string("x\x41y\xE9", 4), ToNarrow(L"x\u0141y\u00E9"));
    EXPECT_EQ(nullptr, Label(static_cast<const wchar_t*>(nullptr)).text);
}

TEST(LabelTest, FormatLabelFormatsAndCutsAtItsBuffer)
{
    // "hero" becomes "hero7SharedAnimationController", which equals the expected label ignoring
    // case.
    EXPECT_EQ(Label("Hero7SharedAnimationController"), FormatLabel("%s%dSharedAnimationController", "hero", 7));
    EXPECT_EQ(Label("Wide42"), FormatLabel(L"Wide%d", 42));

    const std::string longName(6000, 'q');
    Label cut = FormatLabel("%s!", longName.c_str());
    ASSERT_NE(nullptr, cut.text);
    // 6000 'q' plus "!" is cut to 4095 characters, one byte short of a 4096-byte buffer, so the
    // "!" is lost.
    EXPECT_EQ(4095u, std::strlen(cut.text));
    EXPECT_EQ(std::string(4095, 'q'), cut.text);

    const std::wstring longWide(6000, L'w');
    Label wideCut = FormatLabel(L"%ls", longWide.c_str());
    ASSERT_NE(nullptr, wideCut.text);
    EXPECT_LE(std::strlen(wideCut.text), 4095u);
}

struct HashCase
{
    const char* narrow;
    const wchar_t* wide;
    std::uint32_t hash;
};

TEST(LabelTest, HashNoCaseValues)
{
    // Each step multiplies by 31 and XORs in the uppercase character, so "a" and "A" both start
    // from 'A' = 65.
    const HashCase cases[] = {
        {"", L"", 0u},        {"a", L"a", 65u},
        {"A", L"A", 65u},     {"ab", L"ab", 1949u},  // (65 * 31) ^ 66
        {"aB", L"Ab", 1949u}, {"abc", L"ABC", (1949u * 31u) ^ 67u},
    };
    for (const HashCase& c : cases)
    {
        EXPECT_EQ(c.hash, HashNoCase(c.narrow)) << c.narrow;
        EXPECT_EQ(c.hash, HashNoCase(c.wide)) << c.narrow;
    }
    EXPECT_EQ(0u, HashNoCase(static_cast<const char*>(nullptr)));
    EXPECT_EQ(0u, HashNoCase(static_cast<const wchar_t*>(nullptr)));
    // Bytes above 127 count as negative (signed) characters.
    EXPECT_EQ(0xFFFFFFE9u, HashNoCase("\xE9"));
    // Wide characters count by their low 16 bits.
    EXPECT_EQ(0x1234u, HashNoCase(L"\U00011234"));
}

TEST(LabelTest, EqualsNoCaseWide)
{
    EXPECT_TRUE(EqualsNoCase(L"Escape", L"ESCAPE"));
    EXPECT_TRUE(EqualsNoCase(L"", L""));
    EXPECT_FALSE(EqualsNoCase(L"Esc", L"Escape"));
    EXPECT_FALSE(EqualsNoCase(L"Escape", L"Esc"));
    EXPECT_FALSE(EqualsNoCase(L"a\u00E9", L"a\u00C9"));  // only ASCII letters fold
    EXPECT_TRUE(EqualsNoCase(nullptr, nullptr));
    EXPECT_FALSE(EqualsNoCase(L"a", nullptr));
}

TEST(LabelTest, ManyThreadsInternTheSameNames)
{
    const int threadCount = 8;
    const int nameCount = 2000;
    // Each thread records the pointer it got for every name index.
    std::vector<std::vector<const char*>> seen(threadCount, std::vector<const char*>(nameCount));
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
    {
        threads.emplace_back([t, &seen] {
            for (int n = 0; n < nameCount; ++n)
            {
                // Each thread walks the names in its own order and case.
                int index = (n * 7 + t * 131) % nameCount;
                // As 7 and 2000 share no factor, (n * 7 + t * 131) % 2000 visits every index
                // exactly once per thread, in an order shifted per thread.
                seen[t][index] =
                    (t % 2 ? FormatLabel("THREADNAME_%d", index) : FormatLabel("threadname_%d", index)).text;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int n = 0; n < nameCount; ++n)
    {
        ASSERT_NE(nullptr, seen[0][n]);
        for (int t = 1; t < threadCount; ++t)
            ASSERT_EQ(seen[0][n], seen[t][n]) << "name " << n << " thread " << t;
        // Whichever casing won the race, a third casing must resolve to the same stored text.
        EXPECT_EQ(FormatLabel("ThreadName_%d", n).text, seen[0][n]);
    }
}

TEST(LabelPoolTest, TwelfthTextGrowsTheTable)
{
    auto pool = std::make_unique<LabelPool>();
    // A fresh pool starts with room for 16 entries.
    EXPECT_EQ(16, pool->GetCapacity());
    for (int i = 0; i < 11; ++i)
        pool->Intern(("name" + std::to_string(i)).c_str());
    EXPECT_EQ(16, pool->GetCapacity());
    EXPECT_EQ(11, pool->GetCount());
    // A case variant of a stored text adds nothing and does not count toward growth.
    pool->Intern("NAME3");  // already there: no growth
    EXPECT_EQ(16, pool->GetCapacity());
    pool->Intern("name11");
    // The twelfth distinct text doubles the capacity to 32, and every earlier text is still found
    // under another casing.
    EXPECT_EQ(32, pool->GetCapacity());
    EXPECT_EQ(12, pool->GetCount());
    for (int i = 0; i < 12; ++i)
    {
        std::string name = "Name" + std::to_string(i);
        const char* entry = pool->Find(name.c_str());
        ASSERT_NE(nullptr, entry) << name;
        EXPECT_STREQ(("name" + std::to_string(i)).c_str(), entry);
    }
    // Interning null stores nothing and gives null.
    EXPECT_EQ(nullptr, pool->Intern(nullptr));
    EXPECT_EQ(nullptr, pool->Find("missing"));
}

TEST(LabelPoolTest, TextsPastTheArenaGoElsewhereAndNeverOverflowIt)
{
    auto pool = std::make_unique<LabelPool>();
    // Fill the arena up to exactly 100 free bytes.
    int n = 0;
    // Each text is at least 990 'f' bytes plus digits and a terminator. The loop stops once fewer
    // than 1100 bytes are free.
    while (pool->GetArenaFree() >= 1000 + 100)
        ASSERT_TRUE(pool->IsInArena(pool->Intern((std::to_string(n++) + std::string(990, 'f')).c_str())));
    // The filler plus its terminator takes all but 100 of the free bytes.
    const std::string filler(pool->GetArenaFree() - 100 - 1, 'g');
    ASSERT_TRUE(pool->IsInArena(pool->Intern(filler.c_str())));
    ASSERT_EQ(100, pool->GetArenaFree());

    // Too long for the free bytes: its own heap block; the arena keeps its free bytes.
    const std::string large(5000, 'L');
    // 5000 bytes do not fit in 100, so the text gets its own block and the arena's free bytes stay
    // untouched.
    const char* largeEntry = pool->Intern(large.c_str());
    EXPECT_FALSE(pool->IsInArena(largeEntry));
    EXPECT_EQ(large, largeEntry);
    EXPECT_EQ(100, pool->GetArenaFree());

    // Shorter texts still fill the rest of the arena.
    const char* small = pool->Intern("small");
    EXPECT_TRUE(pool->IsInArena(small));
    // "small" and its terminator take 6 bytes: 100 - 6 = 94.
    EXPECT_EQ(94, pool->GetArenaFree());

    // A short text that no longer fits starts a further block, and many more texts follow.
    const std::string medium(200, 'm');
    // 201 bytes exceed the 94 left, so the text goes into a further block. The 5000 texts after it
    // are then found again by uppercase lookups across blocks and table growth.
    const char* mediumEntry = pool->Intern(medium.c_str());
    EXPECT_FALSE(pool->IsInArena(mediumEntry));
    EXPECT_EQ(medium, mediumEntry);
    std::vector<const char*> more;
    for (int i = 0; i < 5000; ++i)
        more.push_back(pool->Intern(("more_" + std::to_string(i) + std::string(40, 'z')).c_str()));
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(more[i], pool->Find(("MORE_" + std::to_string(i) + std::string(40, 'Z')).c_str()));
    EXPECT_EQ(largeEntry, pool->Find(large.c_str()));
    EXPECT_EQ(small, pool->Find("SMALL"));
}
