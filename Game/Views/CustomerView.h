#pragma once
#include "App/GameConstants.h"
#include "Base/Label.h"
#include "Play/DragTarget.h"
#include "Scene/Layouts/SceneLayoutController.h"

#include <array>
#include <boost/signals2.hpp>

class AnimatedSpriteNode;
class ConformingParticleSystemNode;
class Customer;
class OnBodyItemView;
class RackItem;
class StaticSpriteNode;

// The figure of one customer ("modelLayout"): her look, the ten slot views that draw what she
// wears, the drop target that dresses her, her body animations with the idle head bob while
// she wears nothing, her underwear and the super-model sparkle. Made with the customer by the
// queue and attached under the playfield; it moves into her room when she enters and removes
// itself when she leaves for the runway.
class CustomerView : public SceneLayoutController
{
public:
    // Idle poses come this many seconds apart, drawn anew each time.
    static constexpr float IdleMinSeconds = 4.0f;
    static constexpr float IdleMaxSeconds = 10.0f;

    // customer: in the database, outlives the view's connections (they end with either).
    explicit CustomerView(Customer* customer);
    ~CustomerView() override = default;

    void OnUpdate(float dt) override;
    SceneNode* GetRootNode() override { return root; }
    // Removes the slot views and the drop target from the database.
    void OnDetach() override;

    virtual void OnEnterDressingRoom();
    virtual void OnOutfitComplete();
    virtual void OnLeaveForRunway();
    // Both underwear layers shown, then the top one hidden under a top or a suit and the
    // bottom one under a bottom or a suit.
    virtual void UpdateUnderwear();

    // Restarts the body animation; "Normal" and "Enter" put head and hair back and cancel an
    // idle pose, "StartIdle" and "EndIdle" move them along their paths.
    void PlayAnimation(Tavrin::Label name);

    Customer* GetCustomer() const { return customer; }
    DragTarget<RackItem*>* GetDropTarget() const { return dropTarget; }
    OnBodyItemView* GetSlotView(int slot) const;
    float GetIdleCountdown() const { return idleCountdown; }
    bool HasEntered() const { return entered; }
    ConformingParticleSystemNode* GetSparkles() const { return sparkles; }

private:
    void ApplyModelLook();
    void CreateSlotViews();
    void HookFigureInput();
    bool WearsAnything() const;

    void OnStateChanged(int state);
    void OnSlotCleared(int slot);
    void OnSuperModelChanged();
    void OnTakeDraggedItem();
    // Drops the carried item on her and lets her target go, so a later put-back never lands on her.
    void DropCarriedItemOnHer();
    void OnItemDropped();
    void OnFigureMouseDown();
    void OnFigureMouseEnter();
    void OnFigureMouseLeave();

    SceneNode* root = nullptr;
    AnimatedSpriteNode* body = nullptr;
    StaticSpriteNode* head = nullptr;
    StaticSpriteNode* hair = nullptr;
    StaticSpriteNode* hairBehind = nullptr;
    StaticSpriteNode* face = nullptr;
    Customer* customer;
    bool entered = false;
    float idleCountdown;
    std::array<OnBodyItemView*, ClothingTypeCount> slotViews{};
    boost::signals2::scoped_connection superModelChanged;
    boost::signals2::scoped_connection stateChanged;
    boost::signals2::scoped_connection slotCleared;
    boost::signals2::scoped_connection leftForRunway;
    boost::signals2::scoped_connection takeDraggedItem;
    DragTarget<RackItem*>* dropTarget = nullptr;
    ConformingParticleSystemNode* sparkles = nullptr;
};
