// The dress-up screen on the built data set, dressed through posted mouse messages; its photo
// saved through the prompt into a private documents folder and read back with libpng.
#include "Main/Application.h"
#include "App/GameAudioManager.h"
#include "App/GameProgress.h"
#include "App/ModelLookManager.h"
#include "Application/Looper.h"
#include "Base/KeyCodes.h"
#include "Base/MemoryStream.h"
#include "Base/Utf8.h"
#include "Framework/ResourceManager.h"
#include "Graphics/Drawing.h"
#include "Graphics/Image.h"
#include "Graphics/ImageCanvas.h"
#include "Play/ClothingItem.h"
#include "Play/DragSource.h"
#include "Platform/System/System.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Controls/TextEditNode.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Tree/SceneLookup.h"
#include "Screens/DressUpMode.h"
#include "Screens/LevelSelectMode.h"
#include "Screens/SaveImagePromptMode.h"
#include "Screens/ScreenLinks.h"
#include "Views/DressUpCatalog.h"
#include "Views/DressUpModeModel.h"
#include "Views/NonGameOnBodyView.h"

#include "Game/ScreenTestSupport.h"
#include "Game/Screens/SavedPicture.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Tavrin;

namespace {

class DressUpModeTest : public GameTest::DrawingScreenTest
{
protected:
    void SetUp() override
    {
        setenv("XDG_DOCUMENTS_DIR", documentsHome.Path().c_str(), 1);
        DrawingScreenTest::SetUp();
        files->AddPartition(3, new Win32FileSystemPartition(GetDocumentsFolder()));
    }

    void TearDown() override
    {
        delete &ModelLookManager::Instance();
        DrawingScreenTest::TearDown();
        unsetenv("XDG_DOCUMENTS_DIR");
    }

    std::vector<const char*> ScreenGroups() override
    {
        return {"MainMenuMode",           "ProfileMode",
                "Hanger_Clothing_assets", "Hanger_Accessories_assets",
                "Model_Clothing_assets",  "Model_Accessories_assets",
                "model_assets",           "clothing_racks"};
    }

    // A profile that has won the first `won` levels.
    static void UseProgress(int won)
    {
        UseProfile(L"ada");
        GameProgress& progress = GameProgress::Instance();
        const std::vector<Label> order = progress.GetLevelOrder();
        for (int i = 0; i < won && i < int(order.size()); ++i)
        {
            progress.SetCurrentLevel(order[std::size_t(i)]);
            progress.CompleteLevel(1000000);
        }
    }

    // The screen as the main menu (or the outro) opens it.
    DressUpMode* Open(bool fromOutro = false)
    {
        if (fromOutro)
            ScreenLinks::OpenDressUpFromOutro();
        else
            ScreenLinks::OpenDressUp();
        Step();
        auto* screen = dynamic_cast<DressUpMode*>(Top());
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    static void Step()
    {
        GetLooper().ProcessModeOperations();
        GetLooper().Update(0.02f);
        GetLooper().ProcessModeOperations();
    }

    static ApplicationMode* Top() { return GetLooper().GetModes().empty() ? nullptr : GetLooper().GetModes().back(); }

    static Vector2<int> Centre(SceneNode* node)
    {
        EXPECT_NE(node, nullptr);
        if (!node)
            return {};
        const Rect<float>& bounds = node->GetWorldBounds();
        return {int(bounds.x + bounds.width / 2), int(bounds.y + bounds.height / 2)};
    }

    // The pointer moves there and a frame passes; then a click.
    void MoveTo(const Vector2<int>& at)
    {
        Post(Host::WM_MOUSEMOVE, 0, Host::MAKELPARAM(at.x, at.y));
        Drain();
        Step();
    }
    void ClickAt(const Vector2<int>& at)
    {
        MoveTo(at);
        PostClick(at.x, at.y);
        Step();
    }
    void ClickNode(SceneNode* node) { ClickAt(Centre(node)); }
    void ClickItem(DressUpCatalogItem* item) { ClickNode(item->GetRootNode()->GetChild(ObjectID("clickRect"))); }
    void ClickFigure(DressUpMode* screen)
    {
        ClickNode(screen->GetModel()->GetRootNode()->GetChild(ObjectID("modelImageBounds")));
    }
    void ClickButton(DressUpMode* screen, const char* name)
    {
        ClickNode(dynamic_cast<SceneNode*>(screen->FindByName(Label(name))));
    }

    static DressUpCatalogItem* Carried()
    {
        DragSource<DressUpCatalogItem*>* source = GetCurrentDragSource<DressUpCatalogItem*>();
        return source ? source->GetItem() : nullptr;
    }

    // The press rectangle over a worn item.
    static SceneNode* WornRect(DressUpModeModel* model, int slot);

    static bool Inside(const Rect<float>& outer, const Rect<float>& inner)
    {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    }

    // The first catalogue item of a clothing type.
    static DressUpCatalogItem* FirstOfType(DressUpCatalog* catalog, int type)
    {
        for (const Label& name : catalog->GetRackItems(IsAccessoryType(type) ? DressUpCatalog::GarmentRackCount : type))
            if (DressUpCatalogItem* item = catalog->FindItem(name); item->GetClothingItem()->GetClothingType() == type)
                return item;
        return nullptr;
    }

    // Every picture below root drawn at its own size: no scale on the way down, and bounds as
    // large as the picture. Returns how many pictures it saw.
    static int ExpectDrawnOneToOne(SceneNode* node)
    {
        int pictures = 0;
        const Vector2<float>& scale = node->GetWorldScale();
        EXPECT_TRUE(scale.x == 1.0f && scale.y == 1.0f) << node->GetNodeName().GetText();
        if (auto* sprite = dynamic_cast<StaticSpriteNode*>(node); sprite && sprite->GetImage())
        {
            ++pictures;
            EXPECT_EQ(sprite->GetScaledWidth(), float(sprite->GetImage()->GetWidth())) << node->GetNodeName().GetText();
            EXPECT_EQ(sprite->GetScaledHeight(), float(sprite->GetImage()->GetHeight()))
                << node->GetNodeName().GetText();
        }
        for (SceneNode* child : node->GetChildren())
            pictures += ExpectDrawnOneToOne(child);
        return pictures;
    }

    static Label Worn(DressUpMode* screen, int slot) { return screen->GetModel()->GetSlotView(slot)->GetItemName(); }

    // The first item shown on the rack whose lock state is `unlocked`; null when none is.
    static DressUpCatalogItem* ShownItem(DressUpCatalog* catalog, int rack, bool unlocked)
    {
        for (const Label& name : catalog->GetRackItems(rack))
        {
            DressUpCatalogItem* item = catalog->FindItem(name);
            if (item->IsUnlocked() == unlocked && item->GetRootNode()->GetWorldBounds().x >= 0.0f)
                return item;
        }
        return nullptr;
    }

    // The modes drawn as the window would show them.
    static std::unique_ptr<Image> Snapshot()
    {
        auto shot = std::make_unique<Image>(800, 600);
        Image& picture = *shot;
        Graphics::ICanvas* canvas = Graphics::CreateImageCanvas(&picture);
        Graphics::PushDrawContext(Graphics::DrawContext{canvas, Graphics::DrawSettings()});
        for (ApplicationMode* mode : GetLooper().GetModes())
        {
            if (!mode->IsOpaque())
                mode->DrawUnderlay();
            mode->Draw();
        }
        Graphics::PopDrawContext();
        Graphics::DestroyImageCanvas(canvas);
        return shot;
    }

    std::string Folder() const { return WideToUtf8(GetDocumentsFolder()); }

    Application application;  // the game's record: product name and legal notice
    TestSupport::TempFolder documentsHome;
};

SceneNode* DressUpModeTest::WornRect(DressUpModeModel* model, int slot)
{
    return model->GetSlotView(slot)->GetClickRect();
}

TEST_F(DressUpModeTest, DressingUndressingAndPagingThroughPostedClicks)
{
    UseProgress(1);
    DressUpMode* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsBuilt());
    EXPECT_TRUE(screen->IsOpaque());
    EXPECT_EQ(GameAudioManager::Instance().GetMusicState(), MusicDressUp);
    EXPECT_FALSE(screen->FindByName(Label("BackButton")) &&
                 dynamic_cast<SceneNode*>(screen->FindByName(Label("BackButton")))->IsWorldVisible());
    DressUpCatalog* catalog = screen->GetCatalog();
    DressUpModeModel* model = screen->GetModel();
    ASSERT_NE(catalog, nullptr);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(screen->FindByName(Label("DRESSUP_MODEL")), model);
    for (int slot = 0; slot < ClothingTypeCount; ++slot)
        EXPECT_FALSE(model->IsWorn(slot));

    // Carry an unlocked top onto the model.
    DressUpCatalogItem* top = ShownItem(catalog, ClothingTop, true);
    ASSERT_NE(top, nullptr) << "the first won level unlocks tops on the first page";
    ClickItem(top);
    ASSERT_EQ(Carried(), top);
    ClickFigure(screen);
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_TRUE(model->IsWorn(ClothingTop));
    EXPECT_EQ(Worn(screen, ClothingTop), top->GetClothingItem()->GetItemName());
    EXPECT_EQ(model->GetPhotoSlotView(ClothingTop)->GetItemName(), top->GetClothingItem()->GetItemName());

    // The model fills the mirror, with the worn top's press rectangle on its picture.
    const Rect<float> area = model->GetRootNode()->GetChild(ObjectID("modelImageBounds"))->GetWorldBounds();
    EXPECT_GT(area.height, 400.0f);
    StaticSpriteNode* worn = model->GetSlotView(ClothingTop)->GetItemSprite();
    ASSERT_TRUE(worn && worn->GetImage());
    const Rect<float> at = worn->GetWorldBounds();
    const Rect<float> press = WornRect(model, ClothingTop)->GetWorldBounds();
    EXPECT_TRUE(Inside(at, press));
    EXPECT_GT(press.width * press.height, at.width * at.height / 4);

    // A click on the worn top takes it off into the pointer; a click on the figure without
    // moving puts it on again (the pointer pass finds the figure under the resting pointer).
    ASSERT_NE(model->GetSlotView(ClothingTop)->GetClickRect(), nullptr);
    ClickNode(WornRect(model, ClothingTop));
    EXPECT_FALSE(model->IsWorn(ClothingTop));
    EXPECT_EQ(Carried(), top);
    PostClick(GetMousePosition().x, GetMousePosition().y);
    Step();
    EXPECT_TRUE(model->IsWorn(ClothingTop));
    EXPECT_EQ(Carried(), nullptr);

    // The same after the pointer left her and came back with nothing carried.
    MoveTo({150, 20});
    MoveTo(Centre(WornRect(model, ClothingTop)));
    ClickNode(WornRect(model, ClothingTop));
    ASSERT_EQ(Carried(), top);
    PostClick(GetMousePosition().x, GetMousePosition().y);
    Step();
    EXPECT_TRUE(model->IsWorn(ClothingTop));
    EXPECT_EQ(Carried(), nullptr);

    // Taken off again and put down beside the figure: nothing is worn.
    ClickNode(WornRect(model, ClothingTop));
    ASSERT_EQ(Carried(), top);
    ClickAt({150, 20});
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_FALSE(model->IsWorn(ClothingTop));

    // A locked item cannot be taken.
    DressUpCatalogItem* locked = ShownItem(catalog, ClothingTop, false);
    if (!locked)
    {
        ClickNode(catalog->GetRightArrow(ClothingTop));
        locked = ShownItem(catalog, ClothingTop, false);
    }
    ASSERT_NE(locked, nullptr);
    ClickItem(locked);
    EXPECT_EQ(Carried(), nullptr);

    // The racks page with their arrows.
    const int before = catalog->GetRackPage(ClothingBottom);
    ClickNode(catalog->GetRightArrow(ClothingBottom));
    EXPECT_EQ(catalog->GetRackPage(ClothingBottom), before + 1);
    ClickNode(catalog->GetRightArrow(DressUpCatalog::GarmentRackCount));
    EXPECT_EQ(catalog->GetAccessoryPage(), 1);

    // Escape opens nothing here.
    Post(Host::WM_KEYDOWN, KeyCodes::VK_ESCAPE, 0);
    Drain();
    Step();
    EXPECT_EQ(Top(), screen);
}

// The model is drawn from pictures made at the size she is shown at, never enlarged: every
// picture of both figures at scale 1 and as large as drawn, her body as tall as the mirror.
// Each kind of item, worn alone, comes off again with a click on its press rectangle.
TEST_F(DressUpModeTest, TheModelIsDrawnOneToOneAndEveryWornItemTakesAClick)
{
    UseProgress(0);
    DressUpMode* screen = Open();
    ASSERT_NE(screen, nullptr);
    DressUpModeModel* model = screen->GetModel();
    DressUpCatalog* catalog = screen->GetCatalog();
    catalog->UnlockAll();
    SceneNode* body = FindNode(model->GetRootNode(), ModelBodyPath);
    ASSERT_NE(body, nullptr);
    EXPECT_GE(body->GetWorldBounds().height, 440.0f) << "the body picture is the mirror's size";
    EXPECT_EQ(body->GetWorldScale().y, 1.0f);

    for (int type = 0; type < ClothingTypeCount; ++type)
    {
        SCOPED_TRACE(ClothingTypeNames[type]);
        DressUpCatalogItem* item = FirstOfType(catalog, type);
        ASSERT_NE(item, nullptr);
        model->Clear();
        model->PutOn(item->GetClothingItem());
        ASSERT_TRUE(model->IsWorn(type));
        EXPECT_GE(ExpectDrawnOneToOne(model->GetRootNode()), 6);  // body parts, look and the item
        EXPECT_GE(ExpectDrawnOneToOne(model->GetPhotoFigure()->GetContent()), 5);

        StaticSpriteNode* worn = model->GetSlotView(type)->GetItemSprite();
        SceneNode* press = WornRect(model, type);
        ASSERT_TRUE(worn && worn->GetImage() && press);
        EXPECT_TRUE(Inside(worn->GetWorldBounds(), press->GetWorldBounds()));
        ClickNode(press);
        EXPECT_FALSE(model->IsWorn(type));
        EXPECT_EQ(Carried(), item);
        ClickAt({150, 20});  // put down beside her
        ASSERT_EQ(Carried(), nullptr);
    }
}

// The model in the mirror in a full outfit, against its golden picture (TAVRIN_WRITE_GOLDEN=1
// rewrites it): the first item of every kind but the suit, the first look.
TEST_F(DressUpModeTest, TheDressedModelMatchesItsGoldenPicture)
{
    UseProgress(0);
    DressUpMode* screen = Open();
    ASSERT_NE(screen, nullptr);
    DressUpModeModel* model = screen->GetModel();
    DressUpCatalog* catalog = screen->GetCatalog();
    for (int type = 0; type < ClothingTypeCount; ++type)
        if (type != ClothingSuit)
            model->PutOn(FirstOfType(catalog, type)->GetClothingItem());
    for (int turn = 0; turn < 64 && model->GetHairIndex() != 0; ++turn)
        model->NextHair();
    for (int turn = 0; turn < 64 && model->GetFaceIndex() != 0; ++turn)
        model->NextFace();
    for (int turn = 0; turn < 64 && model->GetHeadIndex() != 0; ++turn)
        model->NextHead();
    MoveTo({700, 590});
    const std::unique_ptr<Image> shot = Snapshot();
    const int width = 292, height = 540;  // the mirror, left of the catalogue
    std::vector<std::uint32_t> mirror;
    for (int y = 0; y < height; ++y)
        mirror.insert(mirror.end(), shot->GetPixels() + y * 800, shot->GetPixels() + y * 800 + width);
    EXPECT_TRUE(TestSupport::MatchesGoldenPicture(mirror.data(), width, height, "Game/DressUp/model_dressed.png"));
}

// A new profile finds every garment bagged, with a line under the racks on how bags open; the
// line goes once nothing hung is locked. TAVRIN_DRESSUP_SNAPSHOT=<path> writes the screen.
TEST_F(DressUpModeTest, BaggedClothesComeWithAHintUntilNothingIsLocked)
{
    UseProgress(0);
    DressUpMode* screen = Open();
    ASSERT_NE(screen, nullptr);
    DressUpCatalog* catalog = screen->GetCatalog();
    ASSERT_NE(catalog, nullptr);
    for (int rack = 0; rack <= DressUpCatalog::GarmentRackCount; ++rack)
    {
        EXPECT_EQ(ShownItem(catalog, rack, true), nullptr) << rack;
        EXPECT_NE(ShownItem(catalog, rack, false), nullptr) << rack;
    }
    SceneNode* hint = catalog->GetRootNode()->GetChild(ObjectID("lockedHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->IsWorldVisible());
    const Rect<float>& line = hint->GetWorldBounds();
    EXPECT_TRUE(line.x >= 292.0f && line.x + line.width <= 794.0f && line.y + line.height <= 540.0f);
    if (const char* path = std::getenv("TAVRIN_DRESSUP_SNAPSHOT"))
    {
        MoveTo({700, 590});
        const std::unique_ptr<Image> shot = Snapshot();
        TestSupport::WritePng(std::string(path) + "-new-profile.png", shot->GetPixels(), 800, 600);
    }
    catalog->UnlockAll();
    EXPECT_FALSE(hint->IsWorldVisible());
}

TEST_F(DressUpModeTest, OutfitRulesUnderwearAndTheHairHidingHat)
{
    UseProgress(0);
    DressUpMode* screen = Open();
    ASSERT_NE(screen, nullptr);
    DressUpModeModel* model = screen->GetModel();
    DressUpCatalog* catalog = screen->GetCatalog();
    auto first = [&](int type) {
        return catalog->FindItem(catalog->GetRackItems(IsAccessoryType(type) ? 4 : type).front())->GetClothingItem();
    };
    SceneNode* figure = model->GetRootNode();
    SceneNode* underTop = FindNode(figure, ModelUnderwearTopPath);
    SceneNode* underBottom = FindNode(figure, ModelUnderwearBottomPath);

    model->PutOn(first(ClothingTop));
    model->PutOn(first(ClothingBottom));
    EXPECT_FALSE(underTop->IsVisible());
    EXPECT_FALSE(underBottom->IsVisible());
    model->PutOn(first(ClothingSuit));  // the suit takes both off
    EXPECT_FALSE(model->IsWorn(ClothingTop));
    EXPECT_FALSE(model->IsWorn(ClothingBottom));
    EXPECT_TRUE(model->IsWorn(ClothingSuit));
    EXPECT_FALSE(underTop->IsVisible());
    model->PutOn(first(ClothingTop));  // a top takes the suit off and leaves the legs bare
    EXPECT_FALSE(model->IsWorn(ClothingSuit));
    EXPECT_FALSE(underTop->IsVisible());
    EXPECT_TRUE(underBottom->IsVisible());
    model->RemoveSlot(ClothingTop);
    EXPECT_TRUE(underTop->IsVisible());

    // The mohawk hat hides the hair and its back part on both figures; another headpiece brings
    // them back.
    DressUpCatalogItem* mohawk = catalog->FindItem(Label("Model_headpiece_MohawkHat"));
    ASSERT_NE(mohawk, nullptr);
    SceneNode* photo = model->GetPhotoFigure()->GetContent();
    const std::vector<SceneNode*> hairs = {FindNode(figure, ModelHairPath), FindNode(photo, ModelHairPath),
                                           FindNode(figure, ModelHairBehindPath), FindNode(photo, ModelHairBehindPath)};
    model->PutOn(mohawk->GetClothingItem());
    for (SceneNode* hair : hairs)
        EXPECT_FALSE(hair->IsVisible()) << hair->GetNodeName().GetText();
    for (const Label& name : catalog->GetRackItems(4))
    {
        ClothingItem* other = catalog->FindItem(name)->GetClothingItem();
        if (other->GetClothingType() == ClothingHeadpiece && name != Label("Model_headpiece_MohawkHat"))
        {
            model->PutOn(other);
            break;
        }
    }
    for (SceneNode* hair : hairs)
        EXPECT_TRUE(hair->IsVisible()) << hair->GetNodeName().GetText();

    // Clear and the random outfit: with nothing won, nothing can be drawn.
    ClickButton(screen, "ClearButton");
    ClickButton(screen, "RandomButton");
    for (int slot = 0; slot < ClothingTypeCount; ++slot)
        EXPECT_FALSE(model->IsWorn(slot)) << slot;
}

TEST_F(DressUpModeTest, RandomOutfitsWearOnlyUnlockedItems)
{
    UseProgress(6);
    DressUpMode* screen = Open();
    ASSERT_NE(screen, nullptr);
    DressUpModeModel* model = screen->GetModel();
    bool sawSuit = false, sawTopAndBottom = false;
    for (int round = 0; round < 12; ++round)
    {
        ClickButton(screen, "RandomButton");
        EXPECT_TRUE(model->IsWorn(ClothingShoes));
        EXPECT_NE(model->IsWorn(ClothingSuit), model->IsWorn(ClothingTop));
        EXPECT_EQ(model->IsWorn(ClothingTop), model->IsWorn(ClothingBottom));
        sawSuit |= model->IsWorn(ClothingSuit);
        sawTopAndBottom |= model->IsWorn(ClothingTop);
        for (int slot = 0; slot < ClothingTypeCount; ++slot)
        {
            const bool allowed =
                !model->IsWorn(slot) || GameProgress::Instance().IsClothingItemUnlocked(Worn(screen, slot));
            EXPECT_TRUE(allowed) << slot;
        }
    }
    EXPECT_TRUE(sawSuit && sawTopAndBottom) << "one chance in two each round";
}

TEST_F(DressUpModeTest, ThePhotoIsSavedAsTheRenderedPicture)
{
    UseProgress(1);
    DressUpMode* screen = Open();
    ASSERT_NE(screen, nullptr);
    DressUpModeModel* model = screen->GetModel();
    DressUpCatalog* catalog = screen->GetCatalog();
    DressUpCatalogItem* top = ShownItem(catalog, ClothingTop, true);
    ASSERT_NE(top, nullptr);
    ClickItem(top);
    ClickFigure(screen);
    ASSERT_TRUE(model->IsWorn(ClothingTop));
    model->NextHair();  // the photo shows the new hair although the photo figure had the old

    // A carried item stays carried under the prompt and out of the photo.
    DressUpCatalogItem* shoes = ShownItem(catalog, ClothingShoes, true);
    if (shoes)
        ClickItem(shoes);
    ClickButton(screen, "TakePhotoButton");
    auto* prompt = dynamic_cast<SaveImagePromptMode*>(Top());
    ASSERT_NE(prompt, nullptr);
    const Image& picture = prompt->GetPicture();
    ASSERT_GT(picture.GetWidth(), 0);
    EXPECT_EQ(picture.GetPixel(0, 0) >> 24, 0u) << "the photo's corners are clear";
    EXPECT_EQ(picture.GetPixel(picture.GetWidth() / 2, picture.GetHeight() / 2) >> 24, 255u);
    const std::vector<std::uint32_t> rendered(picture.GetPixels(),
                                              picture.GetPixels() + picture.GetWidth() * picture.GetHeight());
    const int width = picture.GetWidth(), height = picture.GetHeight();

    if (const char* path = std::getenv("TAVRIN_DRESSUP_SNAPSHOT"))
    {
        const std::unique_ptr<Image> shot = Snapshot();
        TestSupport::WritePng(std::string(path) + "-prompt.png", shot->GetPixels(), 800, 600);
        TestSupport::WritePng(std::string(path) + "-photo.png", picture.GetPixels(), picture.GetWidth(),
                              picture.GetHeight());
    }

    dynamic_cast<TextEditNode*>(prompt->FindByName(Label("AccountName")))->SetText(L"my look");
    ClickNode(FindNode(prompt->GetRootNode(), {ObjectID("SaveFile"), ObjectID("OKButton")}));
    EXPECT_EQ(Top(), screen);
    EXPECT_EQ(Carried(), shoes);
    EXPECT_EQ(GameAudioManager::Instance().GetMusicState(), MusicDressUp);

    const GameTest::ReadBack saved = GameTest::ReadWithLibpng(Folder() + "/my look.png");
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.width, width);
    EXPECT_EQ(saved.height, height);
    EXPECT_EQ(saved.textsBeforePixels.count("Copyright"), 1u);
    EXPECT_EQ(saved.textsBeforePixels.count("Software"), 1u);
    EXPECT_TRUE(saved.pixels == rendered) << "the file holds the rendered photo, pixel for pixel";

    // The same outfit and look photograph the same again.
    Image* again = model->RenderPhoto();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(std::equal(rendered.begin(), rendered.end(), again->GetPixels()));
}

// Every shown item hangs inside the catalogue's alcove, clear of its rack's arrows and of the
// buttons; TAVRIN_DRESSUP_SNAPSHOT=<path> also writes the screen as drawn.
TEST_F(DressUpModeTest, TheCatalogueFitsItsAlcove)
{
    UseProgress(3);
    DressUpMode* screen = Open();
    ASSERT_NE(screen, nullptr);
    ClickButton(screen, "RandomButton");
    DressUpCatalog* catalog = screen->GetCatalog();
    catalog->UnlockAll();
    MoveTo({700, 590});
    if (const char* path = std::getenv("TAVRIN_DRESSUP_SNAPSHOT"))
    {
        const std::unique_ptr<Image> shot = Snapshot();
        TestSupport::WritePng(std::string(path) + "-screen.png", shot->GetPixels(), 800, 600);
    }
    const Rect<float> alcove(292.0f, 6.0f, 502.0f, 534.0f);
    const auto inside = &Inside;
    auto overlaps = [](const Rect<float>& a, const Rect<float>& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (int rack = 0; rack <= DressUpCatalog::GarmentRackCount; ++rack)
    {
        const Rect<float> left = catalog->GetLeftArrow(rack)->GetWorldBounds();
        const Rect<float> right = catalog->GetRightArrow(rack)->GetWorldBounds();
        EXPECT_TRUE(inside(alcove, left) && inside(alcove, right)) << rack;
        for (const Label& name : catalog->GetRackItems(rack))
        {
            DressUpCatalogItem* item = catalog->FindItem(name);
            if (item->GetRootNode()->GetWorldBounds().x < 0.0f)
                continue;  // parked
            for (SceneNode* part : {static_cast<SceneNode*>(item->GetItemSprite()), item->GetGarmentBag()})
            {
                auto* sprite = dynamic_cast<StaticSpriteNode*>(part);
                if (!sprite || !sprite->GetImage())
                    continue;
                const Rect<float>& at = sprite->GetWorldBounds();
                const Rect<float> drawn(at.x, at.y, float(sprite->GetImage()->GetWidth()),
                                        float(sprite->GetImage()->GetHeight()));
                EXPECT_TRUE(inside(alcove, drawn)) << name.GetText();
                EXPECT_FALSE(overlaps(drawn, left) || overlaps(drawn, right)) << name.GetText();
            }
        }
    }
}

TEST_F(DressUpModeTest, FromTheOutroTheBackButtonLeadsToTheLevelSelect)
{
    UseProgress(1);
    DressUpMode* screen = Open(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsFromOutro());
    auto* back = dynamic_cast<SceneNode*>(screen->FindByName(Label("BackButton")));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsWorldVisible());
    ClickNode(back);
    Step();
    EXPECT_NE(dynamic_cast<LevelSelectMode*>(Top()), nullptr);
}

TEST_F(DressUpModeTest, DeveloperKeysOnlyWithCheats)
{
    UseProgress(0);
    DressUpMode* screen = Open(true);
    ASSERT_NE(screen, nullptr);
    // Without cheats F5 and "U" change nothing.
    for (int key : {KeyCodes::VK_F5, int('U')})
    {
        Post(Host::WM_KEYDOWN, Host::WPARAM(key), 0);
        Drain();
        Step();
    }
    EXPECT_EQ(Top(), screen);
    DressUpCatalog* catalog = screen->GetCatalog();
    const Label firstTop = catalog->GetRackItems(ClothingTop).front();
    EXPECT_FALSE(catalog->FindItem(firstTop)->IsUnlocked());

    // With cheats: "U" unlocks the catalogue, F5 builds the screen anew without its back button.
    ResourceManager::Instance().UnloadFile(L"Globals");
    MemoryStream cheats(L"Cheats");
    const std::string xml = "<resources><bool name=\"EnableCheats\" value=\"true\"/></resources>";
    cheats.Write(xml.data(), unsigned(xml.size()));
    cheats.Seek(SeekBegin, 0);
    ResourceManager::Instance().Load(&cheats, L"Cheats.xml");
    Post(Host::WM_KEYDOWN, Host::WPARAM('U'), 0);
    Drain();
    Step();
    EXPECT_TRUE(catalog->FindItem(firstTop)->IsUnlocked());
    Post(Host::WM_KEYDOWN, Host::WPARAM(KeyCodes::VK_F5), 0);
    Drain();
    Step();
    auto* rebuilt = dynamic_cast<DressUpMode*>(Top());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, screen);
    EXPECT_FALSE(rebuilt->IsFromOutro());
    EXPECT_FALSE(rebuilt->GetCatalog()->FindItem(firstTop)->IsUnlocked()) << "unlocks last for one visit";
}

}
