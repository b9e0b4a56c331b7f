#include "Play/BackstageHelper.h"
#include "Play/ClothingItem.h"
#include "Views/RackItemView.h"

#include "HandsLevelSupport.h"

#include <vector>

using namespace Tavrin;

namespace {

// Wrapped items hung by the test (the racks hang every item unwrapped), each with its view at
// a spot of its own along the rack.
class BackstageHelperTest : public HandsTest::LevelScreenFixture
{
protected:
    RackItemView* WrappedItemAt(float x)
    {
        auto* clothing = new ClothingItem(*ResourceHandle<ClothingItemData>("Tee").Get());
        mode->Add(clothing);
        auto* item = new RackItem(clothing, true);
        item->SetItem(item);
        mode->Add(item);
        const int index = static_cast<int>(unwrappedAt.size());
        unwrappedAt.push_back(-1.0f);
        item->ConnectUnwrapped([this, index] { unwrappedAt[index] = clock; });
        auto* view = new RackItemView(item, false);
        view->Attach(mode->GetRootNode());
        view->GetRootNode()->SetPosition(x, 500);
        return view;
    }
    void Run(float seconds)
    {
        for (int i = 0; i < int(seconds / 0.02f + 0.5f); ++i)
        {
            clock += 0.02f;
            Step();
        }
    }

    std::vector<float> unwrappedAt;
    float clock = 0.0f;
};

// Requests are served in click order: walk at 100 px/s from where the last one ended, work
// 0.5 s, unwrap. 0 -> 100: 1 s; 100 -> 400: 3 s; 400 -> 250: 1.5 s.
TEST_F(BackstageHelperTest, RequestsAreServedInOrderEachWalkStartingWhereTheLastEnded)
{
    Start("PowerUps_Three");
    RackItemView* views[3] = {WrappedItemAt(100), WrappedItemAt(400), WrappedItemAt(250)};
    BackstageHelper* helper = GetBackstageHelper();
    ASSERT_NE(helper->GetFigure(), nullptr);
    EXPECT_EQ(helper->GetFigure()->GetPosition(), Vector2<float>(0, 440));
    for (RackItemView* view : views)
        helper->QueueUnwrap(view->GetKey());
    EXPECT_EQ(helper->GetRequestCount(), 3);
    Run(9.0f);
    const float expected[3] = {1.5f, 5.0f, 7.0f};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(unwrappedAt[i], expected[i], 0.1f) << i;
        EXPECT_FALSE(views[i]->GetItem()->IsWrapped()) << i;
    }
    EXPECT_EQ(helper->GetFigure()->GetPosition(), Vector2<float>(250, 440));
    EXPECT_FALSE(helper->IsWorking());
}

// A second request for the same bag walks and works but finds nothing to open; a request for a
// view that is gone is dropped without a walk.
TEST_F(BackstageHelperTest, RepeatedAndStaleRequestsChangeNothing)
{
    Start("PowerUps_Three");
    RackItemView* view = WrappedItemAt(100);
    RackItemView* gone = WrappedItemAt(300);
    BackstageHelper* helper = GetBackstageHelper();
    helper->QueueUnwrap(view->GetKey());
    helper->QueueUnwrap(view->GetKey());
    Run(4.0f);
    EXPECT_NEAR(unwrappedAt[0], 1.5f, 0.1f);
    EXPECT_FALSE(helper->IsWorking());

    const ObjectKey goneKey = gone->GetKey();
    gone->RemoveSelf();
    Step();
    helper->QueueUnwrap(goneKey);
    Run(1.0f);
    EXPECT_EQ(helper->GetRequestCount(), 0);
    EXPECT_FALSE(helper->IsWorking());
    EXPECT_EQ(helper->GetFigure()->GetPosition(), Vector2<float>(100, 440));
    EXPECT_LT(unwrappedAt[1], 0.0f);
}

}
