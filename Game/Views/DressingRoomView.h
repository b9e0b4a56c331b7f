#pragma once
#include "Base/Label.h"
#include "Base/Vector2.h"
#include "Framework/ObjectKey.h"
#include "Play/HeldObject.h"
#include "Scene/Layouts/SceneLayoutController.h"
#include "Views/PhotoDisplayCover.h"

#include <boost/signals2.hpp>
#include <vector>

class AnimatedSpriteNode;
class ButtonNode;
class ConformingParticleSystemNode;
class DressingRoom;
class RectNode;
class StaticSpriteNode;
class StyledTextSpriteNode;

// One dressing room on screen ("DressingRoomLayout" under its room node): the booth in four
// moods, the wanted style and its power-up on the placard, the go button, the info box that
// opens the style card, the style-chain glow, the click target of an aimed power-up and the
// Swap Style pop-ups. Follows the room's signals and the level's style chain; changes the room
// only through its go button and the power-up manager.
class DressingRoomView : public SceneLayoutController, public HeldObject<DressingRoomView>
{
public:
    // The booth's moods, in the order of their animations.
    enum BackgroundState
    {
        BackgroundNormal = 0,
        BackgroundEmpty = 1,
        BackgroundChaining = 2,
        BackgroundWarning = 3
    };

    // The power-up target: at most this size, this far below the booth's corner.
    static constexpr float TargetWidth = 165.0f;
    static constexpr float TargetHeight = 370.0f;
    static constexpr float TargetOffsetY = 20.0f;

    // room: not owned, outlives the view. parent: the room's node of the playfield.
    DressingRoomView(DressingRoom* room, SceneNode* parent);
    ~DressingRoomView() override;

    void OnUpdate(float dt) override;
    SceneNode* GetRootNode() override { return root; }
    // The placard's style has slid into place.
    bool IsSettled() const;

    // Called for every view on each change of drag mode: the target exists only during an
    // aimed power-up's drag.
    void SetPowerUpTargetEnabled(bool enabled);
    // The wanted state; an empty room shows Empty, a chaining room Chaining, a warning wins.
    void SetBackgroundState(int state);

    DressingRoom* GetRoom() const { return room; }
    // The state last played (BackgroundState).
    int GetBackgroundState() const { return backgroundState; }
    RectNode* GetPowerUpTarget() const { return powerUpTarget; }
    ConformingParticleSystemNode* GetChainSparkles() const { return chainSparkles; }
    const std::vector<Tavrin::ObjectKey>& GetStylePopups() const { return stylePopups; }
    bool IsChaining() const { return chaining; }
    bool IsWarning() const { return warning; }

private:
    void OnOccupancyChanged(bool hasOccupant);
    void OnStyleChanged();
    void OnReadyChanged(bool ready);
    void OnWarningChanged(bool on);
    void OnStyleChoiceRequested();
    void OnStyleChainChanged(Tavrin::Label chainStyle);
    void OnStyleChosen(Tavrin::Label style);
    void OnPowerUpTargetClicked();
    void OnInfoClicked();
    void StartChainSparkles();
    SceneNode* Child(const char* name) const;
    Tavrin::Vector2<float> TutorialPoint();

    boost::signals2::scoped_connection styleChainConnection;
    DressingRoom* room;
    SceneNode* root = nullptr;
    RectNode* powerUpTarget = nullptr;
    ConformingParticleSystemNode* chainSparkles = nullptr;
    bool chainGlowArmed = true;
    bool chaining = false;
    bool warning = false;
    std::vector<Tavrin::ObjectKey> stylePopups;

    AnimatedSpriteNode* background = nullptr;
    ButtonNode* goButton = nullptr;
    SceneNode* infoBox = nullptr;
    StaticSpriteNode* powerUpIcon = nullptr;
    StyledTextSpriteNode* withPowerUpText = nullptr;
    StyledTextSpriteNode* noPowerUpText = nullptr;
    SceneNode* glow = nullptr;
    // Where the style texts rest: a slide starts from here, whatever an earlier slide left.
    Tavrin::Vector2<float> withPowerUpHome;
    Tavrin::Vector2<float> noPowerUpHome;
    int backgroundState = BackgroundEmpty;
    std::vector<boost::signals2::scoped_connection> connections;
    PhotoDisplayCover photoDisplayCover;
};
