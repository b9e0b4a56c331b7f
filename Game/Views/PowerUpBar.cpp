/*
 * Runs the power-up button bar, its tooltip and the choose-model prompt. One PowerUpBar lives in
 * the object database under the name "PowerUpBar"; GetPowerUpBar makes it on first use, and every
 * GamePowerUpViews call forwards to it. AddButton puts ButtonNodes in the button container. Their
 * handlers hold only the type, key and start point and look up the manager and bar by name on each
 * event. Each OnUpdate moves the manager's buttons, in list order, onto the data's attach points
 * and then resizes the masks to the column of buttons.
 */
#include "Views/PowerUpBar.h"

#include "App/LayerNames.h"
#include "Views/GamePlayfieldNames.h"
#include "Views/PowerUpBarNames.h"

#include "App/GameConstants.h"
#include "App/LocalizedTextManager.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ValueHandle.h"
#include "Graphics/IImageList.h"
#include "Play/DragInputManager.h"
#include "Play/PowerUpManager.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/DraggedPowerUpItem.h"
#include "Views/GameLevelViews.h"

#include <algorithm>
#include <iterator>

using Tavrin::Label;
using Tavrin::ObjectID;
using Tavrin::Vector2;

namespace {

const ObjectID ButtonContainerPath[] = {LayerNames::GameRoot, LayerNames::PowerUpAttach, LayerNames::PowerUpButtons,
                                        ObjectID()};
const ObjectID ButtonMaskPath[] = {LayerNames::GameRoot, LayerNames::PowerUpAttach, PowerUpBarNames::ButtonMask,
                                   ObjectID()};
const ObjectID WalkMaskPath[] = {LayerNames::GameRoot, LayerNames::PowerUpAttach, LayerNames::PowerUpMask, ObjectID()};
const ObjectID ToolTipParentPath[] = {LayerNames::GameRoot, LayerNames::UIAttach, LayerNames::UI,
                                      PowerUpBarNames::ToolTips, ObjectID()};
const ObjectID ToolTipTextPath[] = {PowerUpBarNames::ToolTipBubble, PowerUpBarNames::ToolTipText, ObjectID()};
const ObjectID PickRoomMaskPath[] = {LayerNames::GameRoot, LayerNames::Playfield, GamePlayfieldNames::Root,
                                     PowerUpBarNames::PickRoomMask, ObjectID()};
const char* const ToolTipLayoutName = PowerUpBarNames::ToolTipLayout;
const char* const ChooseModelLayoutName = PowerUpBarNames::ChooseModelLayout;
const char* const AttachPointsName = PowerUpBarNames::AttachPoints;
// GetName returns this name, and every by-name lookup of the bar uses it, so the two must stay the
// same string.
const char* const PowerUpBarName = "PowerUpBar";

// The attach points, or none when the data lacks them.
std::vector<Vector2<float>> BarAttachPoints()
{
    // Read and copied again on each call; missing data gives an empty list, which leaves every
    // button unmoved.
    Tavrin::ValueHandle<std::vector<Vector2<float>>> points(AttachPointsName);
    return points ? *points.Get() : std::vector<Vector2<float>>();
}

SceneNode* InstantiateBarLayout(const char* name, SceneNode* parent)
{
    const SceneLayout* layout = Tavrin::ResourceHandle<SceneLayout>(name).Get();
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    // Returns null when the layout, the database or the parent is missing, so callers test the
    // result.
    if (!layout || !database || !parent)
        return nullptr;
    return InstantiateInMode(layout, database, parent);
}

void SetBarNodeVisible(Tavrin::NodePath path, bool visible)
{
    if (SceneNode* node = Tavrin::FindNode(path))
        node->SetVisible(visible);
}

template <typename T>
T* FindBarObject(Tavrin::ObjectKey key)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    // Null when there is no database, no object under the key, or the object is of another type.
    return database ? dynamic_cast<T*>(database->Find(key)) : nullptr;
}

template <typename T>
T* FindBarObjectNamed(const char* name)
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    return database ? dynamic_cast<T*>(database->FindByName(Label(name))) : nullptr;
}

}

PowerUpBar::PowerUpBar()
{
    // If the tooltip parent or layout is missing, toolTip stays null and SetToolTipVisible does
    // nothing.
    toolTip = InstantiateBarLayout(ToolTipLayoutName, Tavrin::FindNode(ToolTipParentPath));
    if (toolTip)
        toolTip->SetVisible(false);
}

PowerUpBar::~PowerUpBar() = default;

Label PowerUpBar::GetName() const
{
    return Label(PowerUpBarName);
}

void PowerUpBar::OnUpdate(float)
{
    if (auto* manager = FindBarObjectNamed<PowerUpManager>(PowerUpManagerName))
    {
        const std::vector<Vector2<float>> points = BarAttachPoints();
        // i advances even when a key finds no button, so each later button keeps the attach point
        // of its place in the list. Buttons past the last point are left where they are.
        size_t i = 0;
        for (Tavrin::ObjectKey key : manager->GetButtons())
        {
            if (i >= points.size())
                break;
            if (auto* button = FindBarObject<ButtonNode>(key))
                button->SetPosition(points[i]);
            ++i;
        }
    }
    FitMasks();
}

void PowerUpBar::FitMasks()
{
    SceneNode* container = Tavrin::FindNode(ButtonContainerPath);
    if (!container)
        return;
    // Refreshes world bounds first, so the positions OnUpdate has just set count.
    container->UpdateWorldTree();
    const float top = container->GetWorldBounds().y;
    float bottom = top;
    for (SceneNode* button : container->GetChildren())
        bottom = std::max(bottom, button->GetWorldBounds().y + button->GetHeight());
    for (Tavrin::NodePath path : {Tavrin::NodePath(ButtonMaskPath), Tavrin::NodePath(WalkMaskPath)})
        if (SceneNode* mask = Tavrin::FindNode(path))
        {
            // As far below the lowest button as the mask starts above the first; nothing without one.
            const float margin = top - mask->GetWorldBounds().y;
            // Container top 100, buttons at 100 and 160 with height 50, mask top 90: margin 10,
            // height 210 − 100 + 20 = 130, so the mask spans 90 to 220.
            mask->SetHeight(bottom > top ? std::max(0.0f, bottom - top + 2.0f * margin) : 0.0f);
        }
}

int PowerUpBar::CountButtons() const
{
    SceneNode* container = Tavrin::FindNode(ButtonContainerPath);
    // −1 tells a missing container apart from an empty one.
    return container ? container->GetChildCount() : -1;
}

Tavrin::ObjectKey PowerUpBar::AddButton(int type)
{
    SceneNode* container = Tavrin::FindNode(ButtonContainerPath);
    // An out-of-range type or a missing container adds nothing and returns NoObjectKey.
    if (!container || type < 0 || type >= PowerUpTypeCount)
        return Tavrin::NoObjectKey;
    Tavrin::IImageList* pictures = Tavrin::ResourceHandle<Tavrin::IImageList>(PowerUpButtonNames[type]).Get();
    auto* button = new ButtonNode(Label(), pictures, 0.0f, nullptr, nullptr, Tavrin::ColorF(0, 0, 0, 1));
    // The database is used here without a null test, unlike elsewhere in this file.
    Tavrin::GetObjectDatabase()->Add(button);
    container->AddChild(button);

    const Tavrin::ObjectKey key = button->GetKey();
    // The shuffle's start point is where the button stands now, before any update has moved it
    // to its attach point.
    const Vector2<float> start = button->GetWorldBounds().GetPosition();
    button->ConnectClicked([type, key, start](ButtonNode*) {
        if (auto* manager = FindBarObjectNamed<PowerUpManager>(PowerUpManagerName))
            manager->PressButton(key, type, start);
    });
    // Looks the bar up by name at each event rather than capturing this.
    auto tip = [type, key](bool visible) {
        if (auto* bar = FindBarObjectNamed<PowerUpBar>(PowerUpBarName))
            bar->SetToolTipVisible(visible, type, key);
    };
    button->ConnectMouseEnter([tip](SceneNode*) { tip(true); });
    button->ConnectMouseLeave([tip](SceneNode*) { tip(false); });
    // A button that leaves the screen by any way leaves the manager's list too.
    button->ConnectRemoved([tip, key](SceneNode*) {
        if (auto* manager = FindBarObjectNamed<PowerUpManager>(PowerUpManagerName))
            manager->RemoveButton(key);
        tip(false);
    });
    return key;
}

void PowerUpBar::RemoveButton(Tavrin::ObjectKey key)
{
    // Removing the button runs the handler connected in AddButton, which drops it from the
    // manager's list and hides the tooltip.
    if (auto* button = FindBarObject<ButtonNode>(key))
        button->RemoveSelf();
}

bool PowerUpBar::FindButtonPlace(int index, Tavrin::Rect<float>& place) const
{
    SceneNode* container = Tavrin::FindNode(ButtonContainerPath);
    const std::vector<Vector2<float>> points = BarAttachPoints();
    // The index must fall within both the attach points and the container's children; on false,
    // place is left unchanged.
    if (!container || index < 0 || static_cast<size_t>(index) >= points.size() || index >= container->GetChildCount())
        return false;
    const SceneNode* button = *std::next(container->GetChildren().begin(), index);
    // Container at (10, 400) with point (0, 60) gives corner (10, 460), sized like the button now
    // at that index.
    const Vector2<float> corner = container->GetWorldBounds().GetPosition() + points[static_cast<size_t>(index)];
    place = Tavrin::Rect<float>(corner.x, corner.y, button->GetWidth(), button->GetHeight());
    return true;
}

void PowerUpBar::SetToolTipVisible(bool visible, int type, Tavrin::ObjectKey button)
{
    if (!toolTip)
        return;
    // When hiding, the position and text are still set from the button and type given.
    toolTip->SetVisible(visible);
    if (auto* node = FindBarObject<ButtonNode>(button))
        toolTip->SetPosition(node->GetWorldBounds().GetPosition());
    if (auto* text = Tavrin::FindNode<StyledTextSpriteNode>(toolTip, ToolTipTextPath))
        text->SetMarkup(LocalizedTextManager::Instance().GetPowerUpText(type));
}

void PowerUpBar::HookMaskLayers()
{
    // The flag is set before the lookups, so masks missing at the first call are never hooked
    // later.
    if (maskLayersHooked)
        return;
    maskLayersHooked = true;
    if (SceneNode* pick = Tavrin::FindNode(PickRoomMaskPath))
    {
        pick->SetHitTest(true);
        // A press on the booth-pick mask drops any drag in progress: idle mode, no dragged
        // controller.
        maskConnections.emplace_back(pick->ConnectMouseDown([](SceneNode*, Tavrin::MouseButton, int, int) {
            DragInputManager* drag = GetDragInputManager();
            drag->SetDragMode(DragModeIdle);
            drag->SetDraggedController(nullptr);
        }));
    }
    if (SceneNode* mask = Tavrin::FindNode(ButtonMaskPath))
    {
        mask->SetHitTest(true);
        // These handlers do nothing; the mask is made hit-testable and given listeners.
        maskConnections.emplace_back(mask->ConnectMouseDown([](SceneNode*, Tavrin::MouseButton, int, int) {}));
        maskConnections.emplace_back(mask->ConnectMouseEnter([](SceneNode*) {}));
    }
}

namespace {

// The arrows stand over the first, the middle and the last booth of however many the level
// has (the layout places them for three).
void AimArrowsAtRooms(SceneNode* popup, int rooms)
{
    // Three rooms aim at 0, 1 and 2, and five at 0, 2 and 4. Two rooms give the middle arrow room
    // 0, and one room gives all three room 0; the popup hides the unused arrows.
    const std::pair<const char*, int> aims[] = {{PowerUpBarNames::ArrowLeft, 0},
                                                {PowerUpBarNames::ArrowMid, (rooms - 1) / 2},
                                                {PowerUpBarNames::ArrowRight, rooms - 1}};
    for (const auto& [name, room] : aims)
    {
        SceneNode* arrow = popup->GetChild(ObjectID(name));
        SceneNode* place = FindDressingRoomPlace(rooms, room);
        // A missing arrow, a missing place or an empty place leaves that arrow as the layout put
        // it.
        if (!arrow || !place || place->GetChildCount() == 0)
            continue;
        const Tavrin::Rect<float> booth = place->GetTreeBounds();
        const Tavrin::Rect<float>& at = arrow->GetWorldBounds();
        // Moves only horizontally, by the gap between centres: a booth at 200, 100 wide, centres
        // at 250; an arrow at 220, 40 wide, centres at 240 and moves right by 10.
        arrow->SetPosition(arrow->GetX() + (booth.x + booth.width / 2) - (at.x + at.width / 2), arrow->GetY());
    }
}

}

void PowerUpBar::ShowChooseModelPopup(int type, int rooms)
{
    HookMaskLayers();
    // The tip of the button just used would stay under the prompt, cut by it.
    if (toolTip)
        toolTip->SetVisible(false);
    // A second open replaces the first rather than leaving it on screen.
    if (auto* old = FindBarObject<SceneNode>(chooseModelPopup))
        old->RemoveSelf();
    SceneNode* popup = InstantiateBarLayout(ChooseModelLayoutName, Tavrin::FindNode(GameFXLayerPath));
    // Stores NoObjectKey when the layout could not be made. The pick mask is shown either way.
    chooseModelPopup = popup ? popup->GetKey() : Tavrin::NoObjectKey;
    SetBarNodeVisible(PickRoomMaskPath, true);
    if (!popup)
        return;
    auto hide = [popup](const char* name) {
        if (SceneNode* arrow = popup->GetChild(ObjectID(name)))
            arrow->SetVisible(false);
    };
    if (rooms == 1)
    {
        hide(PowerUpBarNames::ArrowRight);
        hide(PowerUpBarNames::ArrowLeft);
    }
    else if (rooms == 2)
        hide(PowerUpBarNames::ArrowMid);
    AimArrowsAtRooms(popup, rooms);
    if (auto* text = dynamic_cast<StyledTextSpriteNode*>(popup->GetChild(ObjectID(PowerUpBarNames::ChooseText))))
    {
        // Other types keep whatever text the layout holds.
        if (type == PowerUpGetMatching || type == PowerUpSuperModel)
            text->SetMarkup(LocalizedTextManager::Instance().GetTextById(TextChooseModel));
        else if (type == PowerUpSwapStyle)
            text->SetMarkup(LocalizedTextManager::Instance().GetTextById(TextChooseStyle));
    }
}

void PowerUpBar::HideChooseModelPopup()
{
    HookMaskLayers();
    if (auto* popup = FindBarObject<SceneNode>(chooseModelPopup))
        popup->RemoveSelf();
    // The key is cleared even when no popup was found, so a later Show starts fresh.
    chooseModelPopup = Tavrin::NoObjectKey;
    SetBarNodeVisible(PickRoomMaskPath, false);
}

void PowerUpBar::ShowButtonMask(bool show)
{
    SetBarNodeVisible(ButtonMaskPath, show);
}

PowerUpBar* GetPowerUpBar()
{
    // Without a database there is no bar, and every forwarding call below returns its empty value.
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    if (!database)
        return nullptr;
    if (auto* found = FindBarObjectNamed<PowerUpBar>(PowerUpBarName))
        return found;
    // Added to the database so that later lookups by name find it and no second bar is made.
    auto* created = new PowerUpBar;
    database->Add(created);
    return created;
}

void GamePowerUpViews::CreateBar()
{
    GetPowerUpBar();
}

int GamePowerUpViews::CountButtons()
{
    PowerUpBar* bar = GetPowerUpBar();
    return bar ? bar->CountButtons() : -1;
}

Tavrin::ObjectKey GamePowerUpViews::AddButton(int type)
{
    PowerUpBar* bar = GetPowerUpBar();
    return bar ? bar->AddButton(type) : Tavrin::NoObjectKey;
}

void GamePowerUpViews::RemoveButton(Tavrin::ObjectKey button)
{
    if (PowerUpBar* bar = GetPowerUpBar())
        bar->RemoveButton(button);
}

bool GamePowerUpViews::FindButtonPlace(int index, Tavrin::Rect<float>& place)
{
    PowerUpBar* bar = GetPowerUpBar();
    return bar && bar->FindButtonPlace(index, place);
}

void GamePowerUpViews::ShowChooseModelPopup(int type, int rooms)
{
    if (PowerUpBar* bar = GetPowerUpBar())
        bar->ShowChooseModelPopup(type, rooms);
}

void GamePowerUpViews::HideChooseModelPopup()
{
    if (PowerUpBar* bar = GetPowerUpBar())
        bar->HideChooseModelPopup();
}

void GamePowerUpViews::ShowButtonMask(bool show)
{
    if (PowerUpBar* bar = GetPowerUpBar())
        bar->ShowButtonMask(show);
}

Tavrin::Object* GamePowerUpViews::CreateCarriedPicture(int type)
{
    // A new object each call, not added to the database here, unlike the bar.
    return new DraggedPowerUpItem(type);
}
