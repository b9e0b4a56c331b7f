/*
 * Tests how sprite animations are read. A parameterised suite covers ParseFrameListText's grammar
 * and its exact error texts. Other tests cover the timing, play-count and link attributes of an
 * animation element, child frame elements, and how AnimationParseError builds its message from the
 * list, type and animation names. The SpriteType tests load data files through AnimTest's fixture.
 * They check lists, links and load errors that name their source, and that each type's shared
 * animation controller is made once per scene mode and found by name in it.
 */
#include "Scene/Sprites/SpriteAnimation.h"

#include "Base/AttributeContainer.h"
#include "Base/XMLReader.h"
#include "Framework/ResourceHandle.h"
#include "Graphics/IImageList.h"
#include "Base/MemoryStream.h"
#include "Scene/Sprites/AnimationController.h"
#include "Scene/AnimTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

// Reads the first element of xml as an "animation" element.
SpriteAnimation ReadAnimation(const std::string& xml)
{
    MemoryStream stream(L"animation");
    stream.Write(xml.data(), unsigned(xml.size()));
    stream.Seek(SeekBegin, 0);
    // The text is written, rewound and read; Next gives the first element, which the
    // SpriteAnimation constructor reads along with its children through the element reader.
    XMLReader reader(stream);
    XMLElement* element = reader.Next();
    XMLElementReader elementReader(reader);
    return SpriteAnimation(*element, elementReader);
}

// Keeps only the indices, so frame lists compare as plain vectors.
std::vector<int> Indices(const std::vector<SpriteAnimationFrame>& frames)
{
    std::vector<int> out;
    for (const auto& frame : frames)
        out.push_back(frame.index);
    return out;
}

// One grammar case: with error null, text must parse to frames; otherwise parsing must throw
// exactly error.
struct FrameListCase
{
    const char* text;
    std::vector<int> frames;  // when error is null
    const char* error;  // what() of the AnimationParseError
};

class FrameListTest : public ::testing::TestWithParam<FrameListCase>
{};

TEST_P(FrameListTest, ParsesOrReportsWhere)
{
    const FrameListCase& c = GetParam();
    // A success case compares indices and stops. An error case fails if parsing returns, and
    // otherwise compares the whole what() text, so the line, position and expected-token wording
    // are all checked.
    if (!c.error)
    {
        EXPECT_EQ(Indices(ParseFrameListText(c.text)), c.frames);
        return;
    }
    try
    {
        ParseFrameListText(c.text);
        FAIL() << "no error for \"" << c.text << "\"";
    }
    catch (const AnimationParseError& error)
    {
        EXPECT_STREQ(error.what(), c.error);
    }
}

// frame list / indices / error text
INSTANTIATE_TEST_SUITE_P(
    Grammar, FrameListTest,
    ::testing::Values(FrameListCase{"0-3,5,3-1", {0, 1, 2, 3, 5, 3, 2, 1}, nullptr}, FrameListCase{"", {}, nullptr},
                      FrameListCase{" 7 ,\t2- 4 ", {7, 2, 3, 4}, nullptr},
                      FrameListCase{"1 2", {}, "illegal token '2' (line 1, pos 4). (Expected ',')."},
                      FrameListCase{"1,,2", {}, "illegal token ',' (line 1, pos 3). (Expected an integer)."},
                      FrameListCase{"1-", {}, "illegal token '<end of list>' (line 1, pos 3). (Expected an integer)."},
                      FrameListCase{"a", {}, "unrecognized token 'a' (line 1, pos 1)"},
                      FrameListCase{"-1", {}, "illegal token '-' (line 1, pos 1). "},
                      FrameListCase{"1,\r2", {}, "unrecognized token '\r' (line 1, pos 3)"},
                      FrameListCase{"1,\n2 3", {}, "illegal token '3' (line 2, pos 4). (Expected ',')."},
                      FrameListCase{"+1", {}, "unrecognized token '+' (line 1, pos 1)"},
                      // Too long for an int: still a parse error, never a bare conversion error.
                      FrameListCase{"1,99999999999", {}, "integer out of range '99999999999' (line 1, pos 14)"},
                      // A range the size of the int type would exhaust memory.
                      FrameListCase{"0-2000000000", {}, "too many frames (line 1, pos 13)"}));

TEST(SpriteAnimationTest, AttributesGiveTimingAndPlays)
{
    // duration spread over the frames; fps per frame; neither: 1 s per frame
    SpriteAnimation byDuration = ReadAnimation("<animation name='a' frameList='4-2' duration='0.3'/>");
    // A duration of 0.3 over the three frames of 4-2 gives 0.1 s each; the range counts down.
    EXPECT_EQ(Indices(byDuration.frames), (std::vector<int>{4, 3, 2}));
    EXPECT_FLOAT_EQ(byDuration.frames[2].duration, 0.1f);
    SpriteAnimation byFps = ReadAnimation("<animation frameList='4-2' fps='10'/>");
    // fps 10 gives 1/10 s per frame.
    EXPECT_FLOAT_EQ(byFps.frames[0].duration, 0.1f);
    SpriteAnimation plain = ReadAnimation("<animation frameList='4-2'/>");
    EXPECT_FLOAT_EQ(plain.frames[1].duration, 1.0f);
    // Without frameList the animation has one frame, index 0, which takes the whole duration.
    SpriteAnimation durationOnly = ReadAnimation("<animation duration='2.5'/>");
    ASSERT_EQ(durationOnly.frames.size(), 1u);
    EXPECT_EQ(durationOnly.frames[0].index, 0);
    EXPECT_FLOAT_EQ(durationOnly.frames[0].duration, 2.5f);
    // fps 0 falls back to 1 s per frame.
    EXPECT_FLOAT_EQ(ReadAnimation("<animation frameList='1' fps='0'/>").frames[0].duration, 1.0f);
    // A negative duration also falls back to 1 s, and the fps given next to it is not used.
    EXPECT_FLOAT_EQ(ReadAnimation("<animation frameList='1' duration='-3' fps='4'/>").frames[0].duration, 1.0f);

    // "numPlays" / "numLoops" -> plays (negative: for ever)
    const struct
    {
        const char* attributes;
        int plays;
    } plays[] = {{"", 1},
                 {"numPlays='0'", -1},
                 {"numPlays='-1'", -1},
                 {"numPlays='4'", 4},
                 {"numLoops='2'", 3},
                 {"numLoops='-1'", 1},
                 {"numPlays='2' numLoops='9'", 2}};
    // The table shows that numPlays 0 or negative means for ever, and numLoops n means n+1 plays.
    // A negative numLoops gives 1 play, and numPlays wins when both are given.
    for (const auto& p : plays)
        EXPECT_EQ(ReadAnimation(std::string("<animation ") + p.attributes + "/>").numPlays, p.plays) << p.attributes;

    SpriteAnimation linked = ReadAnimation("<animation name='jump' linkedAnimation='land' pingPong='true'/>");
    EXPECT_EQ(linked.name, Label("jump"));
    EXPECT_EQ(linked.linkedAnimation, Label("land"));
    EXPECT_TRUE(linked.pingPong);
    // linkedAnimation is kept only as a name here; linked stays null, while the type test below
    // shows it resolved.
    EXPECT_EQ(linked.linked, nullptr);
}

TEST(SpriteAnimationTest, ChildFramesOnlyWithoutListAttributes)
{
    SpriteAnimation children = ReadAnimation(
        "<animation><frame index='3' duration='0.25'/><other index='9'/><frame/><frame index='1' duration='0'/>"
        "</animation>");
    // Only frame children count: other is skipped, a frame without an index gets index 0, and a
    // zero duration falls back to 1 s.
    EXPECT_EQ(Indices(children.frames), (std::vector<int>{3, 0, 1}));
    EXPECT_FLOAT_EQ(children.frames[0].duration, 0.25f);
    EXPECT_FLOAT_EQ(children.frames[2].duration, 1.0f);
    // Any of the three attributes wins over the children.
    EXPECT_EQ(Indices(ReadAnimation("<animation fps='2'><frame index='3'/></animation>").frames),
              (std::vector<int>{0}));
    // With no frame children and no list attributes, the animation still gets the single frame 0.
    EXPECT_EQ(Indices(ReadAnimation("<animation><note/></animation>").frames), (std::vector<int>{0}));
}

TEST(SpriteAnimationTest, ErrorNamesAnimationThenOwner)
{
    try
    {
        ReadAnimation("<animation name='walk' frameList='-1'/>");
        FAIL();
    }
    catch (AnimationParseError& error)
    {
        // Names are labels: the text is the spelling the process met first.
        const std::string walk = Label("walk").GetText();
        // Set type and list names are put before the animation prefix. When both are set only the
        // type name appears, and an empty message reads (unspecified error).
        EXPECT_EQ(error.what(), "in animation \"" + walk + "\": illegal token '-' (line 1, pos 1). ");
        error.SetSpriteTypeName("Hero");
        error.SetListName("Moves");
        EXPECT_EQ(error.what(),
                  "in SpriteType \"Hero\": in animation \"" + walk + "\": illegal token '-' (line 1, pos 1). ");
        error.SetMessage("");
        error.SetSpriteTypeName("");
        EXPECT_EQ(error.what(), "in SpriteAnimationList \"Moves\": in animation \"" + walk + "\": (unspecified error)");
    }
}

using SpriteTypeTest = AnimTest::SceneFixture;

TEST_F(SpriteTypeTest, ReadsListsTypesAndLinks)
{
    AnimTest::LoadSceneData("sprites.xml");
    ResourceHandle<SpriteType> hero("Hero");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->GetImageList()->GetCount(), 6);
    EXPECT_EQ(hero->GetSharedControllerName(), Label("HeroSharedAnimationController"));

    // From the list: the later "wave" replaced the earlier one.
    ASSERT_NE(hero->GetAnimation("walk"), nullptr);
    EXPECT_EQ(Indices(hero->GetAnimation("wave")->frames), (std::vector<int>{1}));
    ResourceHandle<SpriteAnimationList> moves("HeroMoves");
    ASSERT_TRUE(moves);
    // The list keeps two animations because the second wave took the first one's place.
    EXPECT_EQ(moves->GetAnimations().size(), 2u);

    const SpriteAnimation* idle = hero->GetAnimation("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(Indices(idle->frames), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(idle->numPlays, -1);
    // jump's linkedAnimation name resolves to the type's own idle entry, compared by pointer.
    EXPECT_EQ(hero->GetAnimation("jump")->linked, idle);
    EXPECT_EQ(hero->GetAnimation("fall")->linked, nullptr) << "an unknown link name links to nothing";
    EXPECT_EQ(hero->GetAnimation("nothing"), nullptr);
}

TEST_F(SpriteTypeTest, LoadErrorsNameTheirSource)
{
    AnimTest::LoadSceneData("sprites.xml");
    // Type and animation names are labels: the text is the spelling the process met first.
    auto name = [](const char* text) { return std::string(Label(text).GetText()); };
    // Both frame-out-of-range files must give this tail, compared as part of the whole text.
    const std::string outOfRange =
        "\" has a frame out of range (maybe you forgot to set the ImageList for this SpriteType?)";
    const struct
    {
        const char* file;
        std::string text;
    } cases[] = {
        {"bad_list.xml", "in SpriteAnimationList \"villains\": in animation \"" + name("walk") +
                             "\": illegal token '-' (line 1, pos 1). "},
        {"bad_type.xml", "in SpriteType \"" + name("Goblin") + "\": in animation \"" + name("run") +
                             "\": illegal token ',' (line 1, pos 3). (Expected an integer)."},
        {"frame_out_of_range.xml", "Animation \"" + name("Giant") + ":" + name("stomp") + outOfRange},
        {"no_image_list.xml", "Animation \"" + name("Ghost") + ":" + name("float") + outOfRange},
    };
    // Each file must throw a std::runtime_error with exactly the expected text. A file that loads
    // is recorded as a failure, and the loop goes on to the next file.
    for (const auto& c : cases)
    {
        try
        {
            AnimTest::LoadSceneData(c.file);
            ADD_FAILURE() << c.file << " loaded";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(error.what(), c.text) << c.file;
        }
    }
    // Types whose loading threw are not found afterwards.
    EXPECT_FALSE(ResourceHandle<SpriteType>("Goblin"));
    EXPECT_FALSE(ResourceHandle<SpriteType>("Giant"));
}

TEST_F(SpriteTypeTest, SharedControllerIsOnePerTypeAndMode)
{
    AnimTest::LoadSceneData("sprites.xml");
    SpriteType* hero = ResourceHandle<SpriteType>("Hero").Get();
    SpriteType* villain = ResourceHandle<SpriteType>("Villain").Get();
    // The controller is made on first request and returned again for the same type in the same
    // mode. Each type has its own, and it is registered in the mode under the type's shared
    // controller name.
    AnimationController* first = hero->GetSharedAnimationController();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(hero->GetSharedAnimationController(), first);
    EXPECT_NE(villain->GetSharedAnimationController(), first);
    EXPECT_EQ(mode->FindByName("HeroSharedAnimationController"), first);

    // The next mode gets its own.
    auto* next = new SceneApplicationMode;
    ChangeMode(next);
    // ChangeMode only queues the change; processing the operations makes next current.
    GetLooper().ProcessModeOperations();
    EXPECT_EQ(next->FindByName("HeroSharedAnimationController"), nullptr);
    // The new mode starts without the controller, and asking the type again makes one in next.
    AnimationController* second = hero->GetSharedAnimationController();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(next->FindByName("HeroSharedAnimationController"), second);
    // Keeps the fixture's mode member pointing at the mode that is now current.
    mode = next;
}

}
