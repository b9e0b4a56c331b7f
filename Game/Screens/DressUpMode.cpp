/*
 * Builds and runs the free dress-up screen. Enter loads the frame and the model's picture groups
 * and rebuilds the clothing lists. It then instantiates the playfield layout under the layers'
 * Playfield node and adds a drag manager made from the game's views. CreateViews wires up the
 * model, the catalogue and the drop layer. Most button clicks reach OnNodeEvent through the
 * frame's HandleEvent; the hair, face and skin buttons instead call the model through their own
 * click signals. model and catalog are set only in CreateViews, which every successful entry runs.
 */
#include "Screens/DressUpMode.h"

#include "App/LayerNames.h"
#include "App/SharedNames.h"
#include "Screens/DressUpNames.h"

#include "App/GameAudioManager.h"
#include "App/GameProgress.h"
#include "Application/Looper.h"
#include "Base/KeyCodes.h"
#include "Base/ObjectID.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ValueHandle.h"
#include "Graphics/Image.h"
#include "Play/DragInputManager.h"
#include "Play/DragSource.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Tree/SceneNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/SaveImagePromptMode.h"
#include "Screens/ScreenFrame.h"
#include "Screens/ScreenLinks.h"
#include "Views/DressUpCatalog.h"
#include "Views/GameLevelViews.h"
#include "Views/DressUpModeModel.h"

#include <boost/bind/bind.hpp>
#include <vector>

using namespace Tavrin;

namespace {

// The music state passed to the audio manager on each Resume.
const int DressUpMusicState = 3;

// Path from the root through both playfield levels: the layers' Playfield, then dressUpPlayfield
// from the instantiated layout. Callers test the result for null.
SceneNode* PlayfieldNode(SceneNode* root, const char* child)
{
    return FindNode(root, {ObjectID(LayerNames::DressUpRoot), ObjectID(LayerNames::Playfield),
                           ObjectID(DressUpNames::Playfield), ObjectID(child)});
}

// Same as PlayfieldNode, one level deeper, under the controls node.
ButtonNode* ControlButton(SceneNode* root, const char* name)
{
    return FindNode<ButtonNode>(root,
                                {ObjectID(LayerNames::DressUpRoot), ObjectID(LayerNames::Playfield),
                                 ObjectID(DressUpNames::Playfield), ObjectID(DressUpNames::Controls), ObjectID(name)});
}

bool CheatsOn()
{
    ValueHandle<bool> cheats(SharedNames::EnableCheats);
    // Off when the value is absent, not only when it is false.
    return cheats && cheats.GetValue();
}

}

DressUpMode::DressUpMode(bool fromOutro)
    : FrontEndScreen(Frame{L"DressUpMode", LayerNames::DressUpLayersLayout.name, "", false, false}),
      fromOutro(fromOutro)
{
}

void DressUpMode::Enter()
{
    if (!EnterFrame())
        return;
    // The model's own pictures, drawn at the size this screen shows her. A broken file has been
    // reported by then; the screen still opens, with an empty figure.
    for (const wchar_t* group : {L"DressUpModel_assets", L"DressUpModel_Clothing_assets"})
        LoadScreenGroup(group);
    // Rebuilt on every entry, before CreateViews makes the catalogue.
    GameProgress::Instance().RebuildClothingLists();
    SceneNode* playfield =
        FindNode(GetRootNode(), {ObjectID(LayerNames::DressUpRoot), ObjectID(LayerNames::Playfield)});
    InstantiateInMode(ResourceHandle<SceneLayout>(DressUpNames::PlayfieldLayout).Get(), this, playfield);
    // No level to make the drag: the screen makes it with the game's views.
    const LevelViewSet views = GameViews();
    auto* drag = new DragInputManager(views.dragTargets, views.carried);
    Add(drag);
    drag->UseDressUpLayer();
    CreateViews();
    // Only an outro visit shows the back button; otherwise it keeps the visibility the layout
    // gives it.
    if (fromOutro)
        if (ButtonNode* back = ControlButton(GetRootNode(), DressUpNames::BackButton))
            back->SetVisible(true);
}

void DressUpMode::CreateViews()
{
    SceneNode* root = GetRootNode();
    model = new DressUpModeModel;
    model->Attach(PlayfieldNode(root, DressUpNames::RoomAttach));
    if (ButtonNode* hair = ControlButton(root, DressUpNames::HairButton))
        hair->ConnectClicked([this](ButtonNode*) { model->NextHair(); });
    if (ButtonNode* face = ControlButton(root, DressUpNames::FaceButton))
        face->ConnectClicked([this](ButtonNode*) { model->NextFace(); });
    if (ButtonNode* skin = ControlButton(root, DressUpNames::SkinButton))
        skin->ConnectClicked([this](ButtonNode*) { model->NextHead(); });

    catalog = new DressUpCatalog(FindNode(root, {ObjectID(LayerNames::DressUpRoot), ObjectID(LayerNames::Catalog)}));
    catalog->Attach(nullptr);

    if (SceneNode* dropLayer = PlayfieldNode(root, DressUpNames::DropLayer))
    {
        using namespace boost::placeholders;
        // Hit testing is turned on so that the layer can take the mouse-down connected below.
        dropLayer->SetHitTest(true);
        dropLayer->ConnectMouseDown(boost::bind(&DressUpMode::OnDropLayerMouseDown, this, _1, _2, _3, _4));
    }
}

void DressUpMode::Resume()
{
    GameAudioManager::Instance().SetMusic(DressUpMusicState, false);
}

void DressUpMode::Update(float dt)
{
    SceneApplicationMode::Update(dt);
    const Vector2<int> pointer = GetMousePosition();
    SceneApplicationMode::OnMouseMove(pointer.x, pointer.y);
}

MessageResult DressUpMode::OnMouseMove(int, int)
{
    return MessageHandled;
}

MessageResult DressUpMode::OnKeyDown(int key)
{
    const bool cheats = CheatsOn();
    // Escape and Start are swallowed here, so the base handler never sees them.
    if (key == KeyCodes::VK_ESCAPE || key == KeyCodes::PAD_START)
        return MessageHandled;
    if (key == KeyCodes::VK_F5 && cheats)
    {
        // The rebuilt screen is always made with fromOutro false, so after F5 the back button is
        // hidden even on an outro visit.
        ChangeMode(new DressUpMode(false));
        return MessageHandled;
    }
    if (key == 'U' && cheats)
    {
        if (catalog)
            catalog->UnlockAll();
        return MessageHandled;
    }
    return SceneApplicationMode::OnKeyDown(key);
}

void DressUpMode::OnNodeEvent(const Label& event, const Label& subject)
{
    if (event != ButtonClickEvent())
        return;
    if (subject == Label(DressUpNames::MainMenuButton))
        ScreenLinks::OpenMainMenu();
    else if (subject == Label(DressUpNames::BackButton))
        ScreenLinks::OpenLevelSelect();
    else if (subject == Label(DressUpNames::ClearButton))
        model->Clear();
    else if (subject == Label(DressUpNames::RandomButton))
        model->Randomize();
    else if (subject == Label(DressUpNames::TakePhotoButton))
        TakePhoto();
}

void DressUpMode::TakePhoto()
{
    Image* photo = model ? model->RenderPhoto() : nullptr;
    // No photo means no sound and no prompt.
    if (!photo)
        return;
    GameAudioManager::Instance().PlaySaveFile();
    PushMode(new SaveImagePromptMode(*photo));
}

void DressUpMode::OnDropLayerMouseDown(SceneNode*, MouseButton, int, int)
{
    // Only a drag carrying a non-null catalogue item is put down; any other click on the layer
    // does nothing.
    if (DragSource<DressUpCatalogItem*>* carried = GetCurrentDragSource<DressUpCatalogItem*>())
        if (DressUpCatalogItem* item = carried->GetItem())
            item->PutDown();
}
