#pragma once
#include "Scene/Layouts/SceneLayoutController.h"
#include "Views/PhotoDisplayCover.h"

#include <boost/signals2.hpp>
#include <deque>

class StyleBoard;
class StyledTextSpriteNode;

// The style board's signs: the next two styles of the board and the count of entries left, in
// the board's area of the game screen (GameScreenRoot/StyleBoard). Its tree hangs in the scene
// from construction; the level adds the view to the database. Hidden while the runway's photo
// display is up.
class StyleBoardView : public SceneLayoutController
{
public:
    // board: not owned, outlives the view.
    explicit StyleBoardView(StyleBoard* board);
    ~StyleBoardView() override = default;

    void OnUpdate(float dt) override;
    SceneNode* GetRootNode() override { return root; }

    // The sign texts, front entry first (at most two).
    const std::deque<StyledTextSpriteNode*>& GetSignTexts() const { return signTexts; }

private:
    void BuildSigns();
    void MakeSign(int entry);
    void OnEntryTaken();
    void UpdateCount();
    void TopUp();
    void PlaceSigns();

    std::deque<StyledTextSpriteNode*> signTexts;
    SceneNode* root = nullptr;
    StyleBoard* board;
    // Set when the sign layout cannot make a sign.
    bool noSigns = false;
    boost::signals2::scoped_connection entryTaken;
    PhotoDisplayCover photoDisplayCover;
};
