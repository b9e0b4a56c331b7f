/*
 * Builds the dress-up catalogue: five paged racks, four for garments and one for accessories,
 * filled with one DressUpCatalogItem for each clothing item of the data. The constructor reads
 * each rack's layout nodes and name list, creates every item, drops names that have no item, hangs
 * and parks all items, then shows page 0 of each rack and wires its arrows. Paging parks the
 * current page's items at an off-screen point and lays out the next page's items at the rack's
 * spacing. Each hanging item is a click-to-carry drag source: one click picks it up as a
 * DressUpDraggedItem that follows the pointer, and a second click puts it down. Items read their
 * pictures from the catalogue's rack pictures, or straight from the image lists when they have no
 * catalogue.
 */
#include "Views/DressUpCatalog.h"

#include "Views/DressUpCatalogNames.h"
#include "Views/RackItemNames.h"

#include "Views/FigureNames.h"

#include "App/GameAudioNames.h"

#include "App/ClothingItemData.h"
#include "App/GameConstants.h"
#include "App/GameProgress.h"
#include "Application/Looper.h"
#include "Audio/Audio.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "App/GlobalValues.h"
#include "Framework/ValueHandle.h"
#include "Graphics/ImageList.h"
#include "Play/ClothingItem.h"
#include "Platform/System/Log.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Views/RackPictures.h"

#include <algorithm>
#include <iterator>
#include <boost/bind/bind.hpp>

using namespace Tavrin;

namespace {

// Racks needs one name for each garment rack plus one for the accessory rack, because the
// constructor indexes it up to GarmentRackCount.
static_assert(std::size(DressUpCatalogNames::Racks) == DressUpCatalog::GarmentRackCount + 1);
const int HitAlphaThreshold = 90;
const float CarriedPictureDrop = 30.0f;

// A missing value reads as 0, so a missing rack offset stacks every item of a page at x = 0.
float CatalogValue(const char* name)
{
    ValueHandle<float> value(name);
    return value ? value.GetValue() : 0.0f;
}

ImageList* FindImageList(const std::string& name)
{
    return ResourceHandle<ImageList>(name.c_str()).Get();
}

void ShowFrame(StaticSpriteNode* sprite, const std::string& list, int frame)
{
    if (sprite)
        sprite->SetImageFromList(FindImageList(list), frame);
}

}

// Returns an empty string for a type outside the clothing range. Otherwise the hanger list is used
// only if it has a frame at the item's index; with 3 frames, index 2 uses the hanger list and
// index 3 falls back to the model list.
std::string GetCatalogImageListName(const ClothingItem& item)
{
    const int type = item.GetClothingType();
    if (type < 0 || type >= ClothingTypeCount)
        return std::string();
    const std::string hanger = FigureNames::HangerListPrefix + ClothingTypeNames[type];
    ImageList* list = FindImageList(hanger);
    if (list && list->GetCount() > item.GetIndex())
        return hanger;
    return FigureNames::ModelListPrefix + ClothingTypeNames[type];
}

// ---------------------------------------------------------------------------------------------
// The catalogue

const int DressUpCatalog::ItemsPerPage[GarmentRackCount] = {5, 5, 3, 3};

// A function-local static builds the point on first use and returns the same object on every call.
const Vector2<float>& DressUpCatalog::ParkingPosition()
{
    static const Vector2<float> position(-999.0f, -999.0f);
    return position;
}

// Without the layout, an empty node stands in as the root and is added to the database and to
// parent. The racks' child lookups then find nothing, so every rack keeps null nodes and no
// arrows.
DressUpCatalog::DressUpCatalog(SceneNode* parent)
{
    ObjectDatabase* database = GetObjectDatabase();
    root = InstantiateInMode(ResourceHandle<SceneLayout>(DressUpCatalogNames::Layout).Get(), database, parent);
    if (!root)
    {
        // Required data: without it the catalogue stands empty.
        Log("The layout \"DressUpCatalogLayout\" is missing.\n");
        root = new SceneNode;
        database->Add(root);
        if (parent)
            parent->AddChild(root);
    }

    GameProgress& progress = GameProgress::Instance();
    // Uses <= because the loop fills the accessory rack at index GarmentRackCount as well as the
    // four garment racks.
    for (int r = 0; r <= GarmentRackCount; ++r)
    {
        Rack& rack = racks[r];
        rack.node = root->GetChild(ObjectID(DressUpCatalogNames::Racks[r]));
        if (rack.node)
        {
            rack.items = rack.node->GetChild(ObjectID(DressUpCatalogNames::Items));
            rack.left = dynamic_cast<ButtonNode*>(rack.node->GetChild(ObjectID(DressUpCatalogNames::LeftArrow)));
            rack.right = dynamic_cast<ButtonNode*>(rack.node->GetChild(ObjectID(DressUpCatalogNames::RightArrow)));
        }
        // The garment racks use ItemsPerPage and the accessory rack uses AccessoriesPerPage; the
        // garment racks share one spacing value and the accessory rack has its own.
        rack.perPage = r < GarmentRackCount ? ItemsPerPage[r] : AccessoriesPerPage;
        rack.spacing = CatalogValue(r < GarmentRackCount ? DressUpCatalogNames::ItemRackOffset
                                                         : DressUpCatalogNames::AccessoryRackOffset);
        // The names come from the current progress, so that progress must be up to date before the
        // catalogue is built.
        rack.names = r < GarmentRackCount ? progress.GetClothingItemsOfType(r) : progress.GetAccessoryItems();
    }

    // Every clothing item of the data gets an entry, including items that hang on no rack, so that
    // FindItem and UnlockAll reach them all; data that fails to load is skipped.
    for (const Label& name : GetClothingItemNames())
    {
        const ClothingItemData* data = ResourceHandle<ClothingItemData>(name).Get();
        if (!data)
            continue;
        auto* item = new ClothingItem(*data);
        database->Add(item);
        auto* entry = new DressUpCatalogItem(item, this);
        database->Add(entry);
        items[name] = entry;
    }
    // Only names with an item can hang.
    for (Rack& rack : racks)
        rack.names.erase(
            std::remove_if(rack.names.begin(), rack.names.end(), [this](const Label& name) { return !FindItem(name); }),
            rack.names.end());

    // The filtering must come first: from here on, every name on a rack is assumed to have a
    // non-null FindItem.
    AttachRackItems();
    // ShowRackPage leaves rack.page at its default 0, which matches the page shown here, so the
    // first HidePage parks the right items.
    for (int r = 0; r < GarmentRackCount; ++r)
    {
        ShowRackPage(r, 0);
        ConnectRackArrows(r);
    }
    ConnectAccessoryArrows();
    ShowAccessoryPage(0);
    ShowLockedHint();
}

Label DressUpCatalog::GetName() const
{
    return Label(DressUpModeCatalogName);
}

DressUpCatalogItem* DressUpCatalog::FindItem(const Label& name) const
{
    auto it = items.find(name);
    return it == items.end() ? nullptr : it->second;
}

// Unlocks every entry, including those on no rack, then updates the hint, which may now hide.
void DressUpCatalog::UnlockAll()
{
    for (auto& entry : items)
        entry.second->Unlock();
    ShowLockedHint();
}

void DressUpCatalog::ShowLockedHint()
{
    SceneNode* hint = root->GetChild(ObjectID(DressUpCatalogNames::LockedHint));
    if (!hint)
        return;
    // The hint shows if any hung name's item is still locked; items that hang on no rack are not
    // counted.
    bool locked = false;
    for (const Rack& rack : racks)
        for (const Label& name : rack.names)
            locked = locked || !FindItem(name)->IsUnlocked();
    hint->SetVisible(locked);
}

// ParkingPosition is in screen coordinates, so it is converted into the item's local frame to
// place the item off screen whatever its parent's transform.
void DressUpCatalog::Park(SceneNode* itemRoot)
{
    itemRoot->SetPosition(itemRoot->ScreenToLocal(ParkingPosition()));
}

// Every item starts parked under its rack's items node; only ShowPage brings a page's items back
// into view.
void DressUpCatalog::AttachRackItems()
{
    for (Rack& rack : racks)
    {
        if (!rack.items)
            continue;
        for (const Label& name : rack.names)
        {
            SceneNode* itemRoot = FindItem(name)->GetRootNode();
            rack.items->AddChild(itemRoot);
            Park(itemRoot);
        }
    }
}

// With 7 names and 5 per page, last = 6 and 6 / 5 = 1, so the pages are 0 and 1; an empty rack
// gives last = -1 and page 0.
int DressUpCatalog::LastPage(const Rack& rack) const
{
    const int last = int(rack.names.size()) - 1;
    return last < 0 ? 0 : last / rack.perPage;
}

// Shows a page without changing rack.page. HidePage parks the items of rack.page, so the Next and
// Previous methods store the new page before they show it.
void DressUpCatalog::ShowPage(int r, int page)
{
    Rack& rack = racks[r];
    // Both arrows are disabled at the ends, a single page (or an empty rack) included.
    if (rack.left)
        rack.left->SetEnabled(page > 0);
    if (rack.right)
        rack.right->SetEnabled(page < LastPage(rack));
    if (!rack.items)
        return;
    // Page 1 of a rack with 7 names and 5 per page shows indices 5 and 6, placed at shown = 0 and
    // 1.
    const int first = page * rack.perPage;
    int shown = 0;
    for (int i = first; i < first + rack.perPage && i < int(rack.names.size()); ++i, ++shown)
    {
        SceneNode* itemRoot = FindItem(rack.names[std::size_t(i)])->GetRootNode();
        if (r == GarmentRackCount)
            rack.items->AddChild(itemRoot);
        // The position is relative to the items node: the first item of a page sits at x = 0 and
        // each following one is one spacing further along.
        itemRoot->SetPosition(float(shown) * rack.spacing, 0.0f);
    }
}

// Parks only the items of the stored page, so it has to run before rack.page changes.
void DressUpCatalog::HidePage(int r)
{
    Rack& rack = racks[r];
    if (!rack.items)
        return;
    const int first = rack.page * rack.perPage;
    for (int i = first; i < first + rack.perPage && i < int(rack.names.size()); ++i)
        Park(FindItem(rack.names[std::size_t(i)])->GetRootNode());
}

void DressUpCatalog::ShowRackPage(int rack, int page)
{
    if (rack >= 0 && rack < GarmentRackCount)
        ShowPage(rack, page);
}

void DressUpCatalog::HideRackPage(int rack)
{
    if (rack >= 0 && rack < GarmentRackCount)
        HidePage(rack);
}

// The min against LastPage makes Next on the last page show that page again instead of leaving the
// rack empty.
void DressUpCatalog::NextRackPage(int rack)
{
    if (rack < 0 || rack >= GarmentRackCount)
        return;
    HidePage(rack);
    // With LastPage = 1 and page 1, page stays 1.
    racks[rack].page = std::min(racks[rack].page + 1, LastPage(racks[rack]));
    ShowPage(rack, racks[rack].page);
}

void DressUpCatalog::PreviousRackPage(int rack)
{
    if (rack < 0 || rack >= GarmentRackCount)
        return;
    HidePage(rack);
    racks[rack].page = std::max(racks[rack].page - 1, 0);
    ShowPage(rack, racks[rack].page);
}

void DressUpCatalog::ShowAccessoryPage(int page)
{
    ShowPage(GarmentRackCount, page);
}

void DressUpCatalog::HideAccessoryPage()
{
    HidePage(GarmentRackCount);
}

// Works like NextRackPage, but on the accessory rack at index GarmentRackCount.
void DressUpCatalog::NextAccessoryPage()
{
    Rack& rack = racks[GarmentRackCount];
    HidePage(GarmentRackCount);
    rack.page = std::min(rack.page + 1, LastPage(rack));
    ShowPage(GarmentRackCount, rack.page);
}

void DressUpCatalog::PreviousAccessoryPage()
{
    Rack& rack = racks[GarmentRackCount];
    HidePage(GarmentRackCount);
    rack.page = std::max(rack.page - 1, 0);
    ShowPage(GarmentRackCount, rack.page);
}

// The lambdas capture this and the rack index, so the catalogue must outlive its arrow buttons'
// click connections.
void DressUpCatalog::ConnectRackArrows(int rack)
{
    if (racks[rack].right)
        racks[rack].right->ConnectClicked([this, rack](ButtonNode*) { NextRackPage(rack); });
    if (racks[rack].left)
        racks[rack].left->ConnectClicked([this, rack](ButtonNode*) { PreviousRackPage(rack); });
}

void DressUpCatalog::ConnectAccessoryArrows()
{
    Rack& rack = racks[GarmentRackCount];
    if (rack.right)
        rack.right->ConnectClicked([this](ButtonNode*) { NextAccessoryPage(); });
    if (rack.left)
        rack.left->ConnectClicked([this](ButtonNode*) { PreviousAccessoryPage(); });
}

// ---------------------------------------------------------------------------------------------
// A hanging item

DressUpCatalogItem::DressUpCatalogItem(ClothingItem* clothing, DressUpCatalog* owner)
    : catalog(owner),
      scale(owner ? RackPictures::Scale : 1.0f),
      item(clothing)
{
    // The drag source carries the item itself, so GetItem on the current drag source returns this
    // entry.
    SetItem(this);
    // Without game progress, every item starts locked.
    unlocked = HasGameProgress() && GameProgress::Instance().IsClothingItemUnlocked(item->GetItemName());
    // The layout is instantiated without a parent; the catalogue attaches the root to a rack's
    // items node later.
    rootNode = Instantiate(ResourceHandle<SceneLayout>(RackItemNames::SpotLayout).Get(), nullptr);
    if (!rootNode)
    {
        Log("The layout \"rack_spotLayout\" is missing.\n");
        rootNode = new SceneNode;
    }
    rootNode->RegisterTree(GetObjectDatabase());
    itemSprite = dynamic_cast<StaticSpriteNode*>(rootNode->GetChild(ObjectID(RackItemNames::Item)));
    garmentBag = dynamic_cast<StaticSpriteNode*>(rootNode->GetChild(ObjectID(RackItemNames::GarmentBag)));
    clickRect = rootNode->GetChild(ObjectID(RackItemNames::ClickRect));

    // The click rectangle's height is read per clothing type and shrinks with the scale, like
    // every other offset from the data.
    const int type = item->GetClothingType();
    if (clickRect)
        clickRect->SetHeight(ArrayEntry<float>(RackItemNames::ClickRectHeights, type) * scale);
    const std::string list = GetCatalogImageListName(*item);
    ShowPicture(itemSprite, list, item->GetIndex());
    if (itemSprite)
    {
        // Accessories get no hanger. Bottoms hang in front of their hanger and the other garments
        // behind it, and shoes keep the hanger node but get no hanger picture.
        if (!IsAccessoryType(type))
        {
            hangerSprite = dynamic_cast<StaticSpriteNode*>(rootNode->GetChild(
                ObjectID(type == ClothingBottom ? RackItemNames::HangerFront : RackItemNames::HangerBack)));
            if (type != ClothingShoes)
                ShowPicture(hangerSprite, RackItemNames::Hangers.name, type);
        }
        itemSprite->SetPosition(Scaled(ArrayEntry<Vector2<float>>(RackItemNames::ImageOffsets, type)));
    }
    // A locked item shows only its garment bag. EnableInput then returns at once, so a locked item
    // takes no clicks until Unlock.
    if (!unlocked)
        SetLocked(true);
    EnableInput();
}

// The choice between rack pictures and image lists is what makes a catalogue item half size while
// a lone item keeps the full frames.
void DressUpCatalogItem::ShowPicture(StaticSpriteNode* sprite, const std::string& list, int frame) const
{
    if (!sprite)
        return;
    if (catalog)
        sprite->SetImage(GetRackPictures()->Get(list, frame));
    else
        ShowFrame(sprite, list, frame);
}

Vector2<float> DressUpCatalogItem::Scaled(const Vector2<float>& offset) const
{
    return Vector2<float>(offset.x * scale, offset.y * scale);
}

// Types above 4 share bag entry 4 for both the offset and the picture; for example, type 6 uses
// entry 4.
void DressUpCatalogItem::SetLocked(bool locked)
{
    const int bag = std::min(item->GetClothingType(), 4);
    if (garmentBag)
    {
        garmentBag->SetPosition(Scaled(ArrayEntry<Vector2<float>>(DressUpCatalogNames::LockedOffsets, bag)));
        ShowPicture(garmentBag, DressUpCatalogNames::LockedPictures.name, bag);
        garmentBag->SetVisible(locked);
        // The bag of a wrapped level item, drawn under the sprite by the layout, is not ours.
        for (SceneNode* child : garmentBag->GetChildren())
            child->SetVisible(false);
    }
    if (hangerSprite)
        hangerSprite->SetVisible(!locked);
    if (itemSprite)
        itemSprite->SetVisible(!locked);
}

// Repeated calls do nothing after the first, which keeps input from being connected twice.
void DressUpCatalogItem::Unlock()
{
    if (unlocked)
        return;
    unlocked = true;
    SetLocked(false);
    EnableInput();
}

// inputEnabled makes the connection happen at most once, so a click is never handled twice by
// duplicated handlers.
void DressUpCatalogItem::EnableInput()
{
    if (!unlocked || inputEnabled)
        return;
    inputEnabled = true;
    using namespace boost::placeholders;
    // The item sprite and the click rectangle both take the same four handlers, so pressing either
    // one acts on this entry; a null node is skipped.
    for (SceneNode* node : {static_cast<SceneNode*>(itemSprite), clickRect})
    {
        if (!node)
            continue;
        node->SetHitTest(true);
        node->ConnectMouseUp(boost::bind(&DressUpCatalogItem::OnMouseUp, this, _1, _2, _3, _4));
        node->ConnectMouseDown(boost::bind(&DressUpCatalogItem::OnMouseDown, this, _1, _2, _3, _4));
        node->ConnectMouseEnter(boost::bind(&DressUpCatalogItem::OnMouseEnter, this, _1));
        node->ConnectMouseLeave(boost::bind(&DressUpCatalogItem::OnMouseLeave, this, _1));
    }
    // Hits on the item sprite are then filtered by its pixels' alpha against HitAlphaThreshold.
    if (itemSprite)
        itemSprite->SetAlphaSensitivity(HitAlphaThreshold);
}

// Carrying works by clicks: with nothing carried the click picks this item up, and a click on the
// carried item puts it down. A click while another item is carried puts that one down and does not
// pick this one up in the same click.
void DressUpCatalogItem::OnMouseDown(SceneNode*, MouseButton, int, int)
{
    DragSource<DressUpCatalogItem*>* carried = GetCurrentDragSource<DressUpCatalogItem*>();
    if (!carried)
        PickUp();
    else if (carried == this)
        PutDown();
    else if (DressUpCatalogItem* other = carried->GetItem())
        other->PutDown();
}

// Mouse-up is connected but does nothing, since release ends no carry.
void DressUpCatalogItem::OnMouseUp(SceneNode*, MouseButton, int, int)
{
}

// Hovering halves the garment's opacity; OnMouseLeave restores it.
void DressUpCatalogItem::OnMouseEnter(SceneNode*)
{
    if (itemSprite)
        itemSprite->SetAlpha(0.5f);
}

void DressUpCatalogItem::OnMouseLeave(SceneNode*)
{
    if (itemSprite)
        itemSprite->SetAlpha(1.0f);
}

// BeginDrag leads to OnDragStart, which creates the picture that follows the pointer.
void DressUpCatalogItem::PickUp()
{
    BeginDrag();
    Audio::PlaySoundNamed(Label(GameAudioNames::PickupClothing));
}

void DressUpCatalogItem::PutDown()
{
    Drop();
}

// The drag input manager is handed a new picture for this clothing item at each drag start.
void DressUpCatalogItem::OnDragStart()
{
    GetDragInputManager()->SetDraggedController(new DressUpDraggedItem(item));
}

// ---------------------------------------------------------------------------------------------
// The carried picture

DressUpDraggedItem::DressUpDraggedItem(ClothingItem* item) : sprite(new StaticSpriteNode)
{
    if (item)
        ShowFrame(sprite, GetCatalogImageListName(*item), item->GetIndex());
}

// Puts the pointer on the picture's horizontal centre and CarriedPictureDrop below its top; with
// width 60 and the pointer at local (200, 100), the picture goes to (170, 70).
void DressUpDraggedItem::Follow(const Vector2<int>& point)
{
    const Vector2<float> local = sprite->ScreenToLocal(Vector2<float>(float(point.x), float(point.y)));
    sprite->SetPosition(local.x - sprite->GetTreeWidth() * 0.5f, local.y - CarriedPictureDrop);
}

// Runs on every update, so the picture follows the pointer frame by frame.
void DressUpDraggedItem::OnUpdate(float)
{
    Follow(GetMousePosition());
}
