/*
 * Shows the front of a style board as up to two text signs and a count of the entries left, kept
 * in step with the board through its entry-taken signal. The constructor instantiates the queue
 * layout under the board's area, builds the first signs and writes the count. When an entry is
 * taken, the front sign destroys itself and the count is rewritten. Each frame, OnUpdate lets the
 * photo display cover update the tree, moves every sign to the reference node of its place, shows
 * only as many frames as there are signs, and adds a sign if there is room and the board has
 * entries. A sign layout without its text node stops all further sign making.
 */
#include "Views/StyleBoardView.h"

#include "Views/StyleBoardViewNames.h"

#include "App/GameConstants.h"
#include "Base/Utf8.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Framework/SelfDestructTask.h"
#include "Platform/System/Log.h"
#include "Play/StyleBoard.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"

#include <string>

using namespace Tavrin;

namespace {

// The queue layout names reference and frame nodes for places 1 and 2 only.
const int SignCount = 2;

// Places are 1-based, so the sign at index 0 stands at place 1.
Label RefName(int place)
{
    return Label(NumberedName(StyleBoardViewNames::Entries.pattern, place).c_str());
}

Label FrameName(int place)
{
    return Label(NumberedName(StyleBoardViewNames::Frames.pattern, place).c_str());
}

}

StyleBoardView::StyleBoardView(StyleBoard* board) : board(board)
{
    root = InstantiateInMode(ResourceHandle<SceneLayout>(StyleBoardViewNames::QueueLayout).Get(), GetObjectDatabase(),
                             FindNode(StyleBoardPath));
    // Without a board, no signal is connected and no signs or count are made.
    if (board)
        entryTaken = board->ConnectEntryTaken([this] { OnEntryTaken(); });
    BuildSigns();
    // The count shows from the first frame, before any model is seated.
    UpdateCount();
    PlaceSigns();
}

void StyleBoardView::BuildSigns()
{
    for (int entry = 0; board && entry < SignCount && entry < board->GetEntryCount(); ++entry)
        MakeSign(entry);
}

void StyleBoardView::MakeSign(int entry)
{
    if (!root || !board || noSigns)
        return;
    SceneNode* sign = InstantiateInMode(ResourceHandle<SceneLayout>(StyleBoardViewNames::SignLayout).Get(),
                                        GetObjectDatabase(), root);
    auto* text =
        sign ? dynamic_cast<StyledTextSpriteNode*>(sign->GetChild(ObjectID(StyleBoardViewNames::SignText))) : nullptr;
    if (!text)
    {
        // Every frame tops the signs up: a layout that cannot make one is not tried again.
        Log("The layout \"styleSignTextLayout\" is missing or has no \"entry_text\"; the style board shows no "
            "signs.\n");
        if (sign)
            sign->RemoveSelf();
        noSigns = true;
        return;
    }
    text->SetText(Utf8ToWide(board->GetEntries()[std::size_t(entry)].style.GetText()));
    signTexts.push_back(text);
    // The new sign takes the place equal to the new sign count; the second sign goes to place 2.
    if (SceneNode* ref = root->GetChild(ObjectID(RefName(int(signTexts.size())))))
        text->SetPosition(ref->GetPosition());
}

void StyleBoardView::OnEntryTaken()
{
    if (!signTexts.empty())
    {
        // The front sign is queued to destroy itself rather than deleted here; the old second sign
        // becomes the front, and the next PlaceSigns moves it to place 1.
        signTexts.front()->AddTask(new SelfDestructTask);
        signTexts.pop_front();
    }
    UpdateCount();
    TopUp();
}

void StyleBoardView::UpdateCount()
{
    if (!root || !board)
        return;
    if (auto* count = dynamic_cast<StyledTextSpriteNode*>(root->GetChild(ObjectID(StyleBoardViewNames::ModelCount))))
        count->SetText(std::to_wstring(board->GetEntryCount()));
}

void StyleBoardView::TopUp()
{
    const int signs = int(signTexts.size());
    // Adds at most one sign per call, for the board entry whose index equals the current sign
    // count; OnUpdate calls this every frame, so any shortfall is made up over the following
    // frames.
    if (board && signs < SignCount && board->GetEntryCount() > signs)
        MakeSign(signs);
}

void StyleBoardView::PlaceSigns()
{
    for (std::size_t i = 0; root && i < signTexts.size(); ++i)
        if (SceneNode* ref = root->GetChild(ObjectID(RefName(int(i) + 1))))
            signTexts[i]->SetPosition(ref->GetPosition());
    // A box without a style to show is not drawn.
    for (int place = 1; root && place <= StyleBoardViewNames::Frames.count; ++place)
        if (SceneNode* frame = root->GetChild(ObjectID(FrameName(place))))
            frame->SetVisible(place <= int(signTexts.size()));
}

void StyleBoardView::OnUpdate(float)
{
    if (!root)
        return;
    photoDisplayCover.Update(root);
    PlaceSigns();
    TopUp();
}
