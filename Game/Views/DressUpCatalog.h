#pragma once
#include "Base/Label.h"
#include "Play/DragSource.h"
#include "Scene/Layouts/SceneLayoutController.h"
#include "Scene/Nodes/StaticSpriteNode.h"

#include <map>
#include <string>
#include <vector>

class ButtonNode;
class ClothingItem;
class DressUpCatalogItem;

// The dress-up catalogue ("DRESSUPMODE_CATALOG"): one hanging item for every clothing item of
// the data, the items the levels' racks name hung on five paged racks: tops, bottoms, shoes and
// suits, and one rack for every accessory. Each rack shows one page and parks the rest off
// screen; its arrows page it. Items hang at the half size of a level's racks, from the mode's
// half-size copies of the hanger pictures (RackPictures).
class DressUpCatalog : public SceneLayoutController
{
public:
    static constexpr int GarmentRackCount = 4;
    // Items per page of the garment racks 0-3, and of the accessory rack.
    static const int ItemsPerPage[GarmentRackCount];
    static constexpr int AccessoriesPerPage = 6;

    // Builds the layout "DressUpCatalogLayout" under parent, the items and the racks' first
    // pages. Reads the clothing lists of the current progress: rebuild them first.
    explicit DressUpCatalog(SceneNode* parent);
    ~DressUpCatalog() override = default;

    Tavrin::Label GetName() const override;
    SceneNode* GetRootNode() override { return root; }

    // Null for a name without a clothing item.
    DressUpCatalogItem* FindItem(const Tavrin::Label& name) const;
    // Every item may be taken, for the rest of this visit.
    void UnlockAll();
    // The layout's optional line under the racks ("lockedHint") shows while a hung item is locked.
    void ShowLockedHint();

    // Paging of garment rack r (0-3).
    void ShowRackPage(int rack, int page);
    void HideRackPage(int rack);
    void NextRackPage(int rack);
    void PreviousRackPage(int rack);
    int GetRackPage(int rack) const { return racks[rack].page; }
    // The same for the accessory rack.
    void ShowAccessoryPage(int page);
    void HideAccessoryPage();
    void NextAccessoryPage();
    void PreviousAccessoryPage();
    int GetAccessoryPage() const { return racks[GarmentRackCount].page; }

    // Rack 0-3 are the garment racks, GarmentRackCount the accessory rack.
    SceneNode* GetRackNode(int rack) const { return racks[rack].node; }
    ButtonNode* GetLeftArrow(int rack) const { return racks[rack].left; }
    ButtonNode* GetRightArrow(int rack) const { return racks[rack].right; }
    // The names hung on the rack, in order.
    const std::vector<Tavrin::Label>& GetRackItems(int rack) const { return racks[rack].names; }
    // The position where items off their page wait, outside the screen.
    static const Tavrin::Vector2<float>& ParkingPosition();

private:
    struct Rack
    {
        SceneNode* node = nullptr;
        SceneNode* items = nullptr;
        ButtonNode* left = nullptr;
        ButtonNode* right = nullptr;
        std::vector<Tavrin::Label> names;
        int perPage = 1;
        int page = 0;
        float spacing = 0.0f;
    };

    void AttachRackItems();
    void ConnectRackArrows(int rack);
    void ConnectAccessoryArrows();
    void ShowPage(int rack, int page);
    void HidePage(int rack);
    void Park(SceneNode* itemRoot);
    // The last page of a rack; 0 for an empty one.
    int LastPage(const Rack& rack) const;

    SceneNode* root = nullptr;
    std::map<Tavrin::Label, DressUpCatalogItem*> items;  // owned by the database
    Rack racks[GarmentRackCount + 1];
};

// One hanging item of the catalogue, built from "rack_spotLayout": the garment on its hanger,
// or a closed garment bag while it is locked. Taken with a click, it follows the pointer (as a
// DressUpDraggedItem) until a second click puts it down, on the figure or anywhere else.
class DressUpCatalogItem : public DragSource<DressUpCatalogItem*>
{
public:
    // The item stays owned by the database. Hung in a catalogue, its pictures are the mode's
    // half-size copies and the data's offsets shrink with them; alone they keep their size.
    explicit DressUpCatalogItem(ClothingItem* item, DressUpCatalog* catalog = nullptr);
    ~DressUpCatalogItem() override = default;

    void OnDragStart() override;
    SceneNode* GetRootNode() const { return rootNode; }
    ClothingItem* GetClothingItem() const { return item; }
    bool IsUnlocked() const { return unlocked; }

    void SetLocked(bool locked);
    void Unlock();
    void EnableInput();

    void OnMouseDown(SceneNode* node, Tavrin::MouseButton button, int x, int y);
    void OnMouseUp(SceneNode* node, Tavrin::MouseButton button, int x, int y);
    void OnMouseEnter(SceneNode* node);
    void OnMouseLeave(SceneNode* node);

    void PickUp();
    void PutDown();

    StaticSpriteNode* GetItemSprite() const { return itemSprite; }
    StaticSpriteNode* GetHangerSprite() const { return hangerSprite; }
    SceneNode* GetGarmentBag() const { return garmentBag; }

private:
    // A frame of a list, through the catalogue when there is one.
    void ShowPicture(StaticSpriteNode* sprite, const std::string& list, int frame) const;
    Tavrin::Vector2<float> Scaled(const Tavrin::Vector2<float>& offset) const;

    DressUpCatalog* catalog = nullptr;
    float scale = 1.0f;
    bool unlocked = false;
    bool inputEnabled = false;
    SceneNode* rootNode = nullptr;
    StaticSpriteNode* hangerSprite = nullptr;
    StaticSpriteNode* itemSprite = nullptr;
    StaticSpriteNode* garmentBag = nullptr;
    SceneNode* clickRect = nullptr;
    ClothingItem* item = nullptr;
};

// The carried item's picture: the garment without hanger, the pointer on its horizontal centre,
// 30 units below its top.
class DressUpDraggedItem : public SceneLayoutController
{
public:
    explicit DressUpDraggedItem(ClothingItem* item);
    ~DressUpDraggedItem() override = default;

    SceneNode* GetRootNode() override { return sprite; }
    void OnUpdate(float seconds) override;
    // Places the picture for the pointer at point (screen units).
    void Follow(const Tavrin::Vector2<int>& point);

private:
    StaticSpriteNode* sprite = nullptr;
};

// The list an item's picture comes from: "Hanger_" + its category when that list holds its
// frame, else "Model_" + its category.
std::string GetCatalogImageListName(const ClothingItem& item);
