#pragma once
#include "App/OutfitScoring.h"
#include "Base/Vector2.h"
#include "Scene/Layouts/SceneLayoutController.h"

#include <memory>
#include <vector>

class Customer;
class MaskedSpriteNode;
class PhotoCustomerView;
class StaticSpriteNode;

namespace Tavrin {
class CuePoint;
}

enum PhotoModelID
{
    PhotoLeft = 0,
    PhotoMiddle = 1,
    PhotoRight = 2,
    PhotoCount = 3
};

// The scoring display of one runway walk ("PHOTO_DISPLAY_VIEW"), under GameScreenRoot /
// PhotoWindow: three photographs of the model with their matching attributes and points, her
// accessories, the outfit's best attribute pair, and a small score board that counts the walk's
// running totals (read from the runway view) and grows into the final score. The runway queues
// its steps; a click on its background, once armed, skips to the final score. Its last task
// removes it, and the runway goes on from that removal. The customer is not owned.
class PhotoDisplay : public SceneLayoutController
{
public:
    explicit PhotoDisplay(Customer* customer);
    ~PhotoDisplay() override = default;

    Tavrin::Label GetName() const override;
    SceneNode* GetRootNode() override { return root; }
    void OnDetach() override;

    void EnableClickToDismiss();
    void ShowAccessoryPoints();
    void ShowPhotos(Tavrin::CuePoint* done);
    void QueuePhotoScores();
    // Does nothing: the accessories' points show on their own entries.
    void ShowAccessoryScore(Customer* model, int score);
    void ShowRunningScore(int stage);
    void ShowCombos(Tavrin::CuePoint* done);
    void ShowFinalScore(bool immediate, Tavrin::CuePoint* done);
    void OnBackgroundClick();

    void QueuePhoto(PhotoModelID photo, int type);
    void ShowPhotoAttributes(PhotoModelID photo, int type);
    void ShowNoMatch(PhotoModelID photo);
    void FlySparkles(int count, const Tavrin::Vector2<float>& from, const Tavrin::Vector2<float>& to);
    void FlashStars(SceneNode* frame);
    // An accessory's picture on its entry: its drawn (not clear) pixels fitted into the entry's
    // well below and right of the picture's layout place, at most at the layout's scale, centred.
    static void FitAccessoryPicture(StaticSpriteNode* picture);
    static constexpr float AccessoryWellWidth = 48.0f, AccessoryWellHeight = 40.0f;

    bool IsDismissed() const { return dismissed; }
    bool IsInstantCount() const { return instantCount; }
    SceneNode* GetScoreDisplay() const { return scoreDisplay; }
    MaskedSpriteNode* GetScoreFrame() const { return scoreFrame; }
    SceneNode* GetPhoto(PhotoModelID photo) const;
    PhotoCustomerView* GetPhotoFigure(PhotoModelID photo) const;
    // The portrait shown at the final score, null when none.
    SceneNode* GetPortrait() const { return portrait; }

private:
    void WrapScoreDisplay();
    bool PhotoShowsAccessory(PhotoModelID photo) const;
    SceneNode* Child(const char* path) const;
    int PartialScore(int stage) const;
    void HandOverScore();
    void ShowSuperModelBonus();

    SceneNode* root = nullptr;
    Customer* customer;
    bool dismissed = false;
    bool instantCount = false;
    MaskedSpriteNode* scoreFrame = nullptr;
    SceneNode* scoreDisplay = nullptr;
    SceneNode* portrait = nullptr;
    std::vector<SceneNode*> photos;
    std::vector<PhotoCustomerView*> photoFigures;
    std::vector<Tavrin::ObjectKey> photoFigureKeys;
    // Where each photograph comes to rest as it slides in.
    std::shared_ptr<Tavrin::Vector2<float>> restPoints[PhotoCount];
};
