/*
 * Builds and runs the scoring display shown after a runway walk. The constructor instantiates the
 * layout under the photo window, picks a score board by whether the customer carries a style
 * power-up, wraps that board in a masked frame at a third of full size, and makes one figure per
 * photograph. ShowPhotos chains the three photographs through shared cue points. The other public
 * steps mostly queue tasks on scene nodes or on the display itself, each read at run time from
 * named timing values. Running totals come from the runway view by stage, and star counts come
 * from the game level's rating of those totals. Once EnableClickToDismiss is armed, a background
 * click clears the display's queue and jumps to an immediate final score; the dismissed flag then
 * stops further sparkle flights.
 */
#include "Views/PhotoDisplay.h"

#include "App/LayerNames.h"
#include "App/SharedNames.h"
#include "Views/FigureNames.h"
#include "Views/PhotoDisplayNames.h"

#include "App/AttributeCombo.h"
#include "App/ClothingItemData.h"
#include "App/GameAudioManager.h"
#include "App/GameConstants.h"
#include "App/LevelData.h"
#include "App/LocalizedTextManager.h"
#include "App/OutfitAttributeDataList.h"
#include "App/StyleManager.h"
#include "Audio/Audio.h"
#include "Base/ColorF.h"
#include "Framework/CuePoint.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ParallelTask.h"
#include "Framework/ResourceHandle.h"
#include "Framework/SelfDestructTask.h"
#include "Framework/TimedTask.h"
#include "Framework/ValueHandle.h"
#include "Graphics/IImage.h"
#include "Graphics/ImageList.h"
#include "Play/ClothingItem.h"
#include "Play/Customer.h"
#include "Play/DragInputManager.h"
#include "Play/GameLevel.h"
#include "Play/PowerUpManager.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tasks/FunctionTask.h"
#include "Scene/Tasks/MaskedSpriteNodeScaleTask.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Scene/Tasks/TextNodeCountTask.h"
#include "Scene/Tree/SceneLookup.h"
#include "Views/PhotoCustomerView.h"
#include "Views/RunwayEffects.h"
#include "Views/RunwayView.h"
#include "Views/ChildAtPath.h"

#include <boost/bind/bind.hpp>

#include <algorithm>
#include <memory>
#include <string>

using namespace Tavrin;

namespace {

// Node paths from the game root down, each closed by a default-constructed ObjectID.
const ObjectID PhotoWindowPath[] = {LayerNames::GameRoot, LayerNames::PhotoWindow, ObjectID()};
const ObjectID PowerUpMaskPath[] = {LayerNames::GameRoot, LayerNames::PowerUpAttach, LayerNames::PowerUpMask,
                                    ObjectID()};
const ObjectID PowerUpButtonsPath[] = {LayerNames::GameRoot, LayerNames::PowerUpAttach, LayerNames::PowerUpButtons,
                                       ObjectID()};
// Where the power-up star starts its flight to the power-up buttons in FlashStars.
const Vector2<float> PowerUpStarStart(390.0f, 186.0f);

// Reads a named float value at each call, so every delay and duration here comes from data rather
// than code.
float Value(const char* name)
{
    return ValueHandle<float>(name).GetValue();
}

Vector2<float> Point(const char* name)
{
    return ValueHandle<Vector2<float>>(name).GetValue();
}

// Every instantiation and database Add in this file goes through this check, so a missing current
// mode throws instead of passing null on.
ObjectDatabase& ScoringDatabase()
{
    ObjectDatabase* database = GetObjectDatabase();
    if (!database)
        throw std::runtime_error("The scoring display needs a current mode");
    return *database;
}

// Throws when the layout yields no node, so callers use the result without a null check.
SceneNode* Instantiate(const char* layout, SceneNode* parent)
{
    SceneNode* node = InstantiateInMode(ResourceHandle<SceneLayout>(layout).Get(), &ScoringDatabase(), parent);
    if (!node)
        throw std::runtime_error(std::string("The scoring display's layout \"") + layout + "\" is missing");
    return node;
}

// Widens byte by byte: each char becomes one wchar_t of the same value, so "Chic" becomes L"Chic".
std::wstring Widen(const Label& label)
{
    const std::string text = label.GetText();
    return std::wstring(text.begin(), text.end());
}

// A missing node gives the origin, so sparkle flights still get a start point.
Vector2<float> TopLeft(SceneNode* node)
{
    return node ? node->GetWorldBounds().GetPosition() : Vector2<float>();
}

// The point a photograph slides to; a no-match photograph rests lower.
class RestPoint : public Vector2Generator<float>
{
public:
    // The point is shared with QueuePhoto's restPoints entry, so ShowNoMatch can move it after the
    // slide task has been queued.
    explicit RestPoint(std::shared_ptr<Vector2<float>> point) : point(std::move(point)) {}
    // Read when the location task asks, not when it is made; a rest point lowered by 10 before the
    // slide runs gives the lowered target.
    Vector2<float> Generate() override { return *point; }
    // Clones share the same point rather than a copy, so every clone also sees later changes.
    std::shared_ptr<Vector2Generator<float>> Clone() const override { return std::make_shared<RestPoint>(point); }

private:
    std::shared_ptr<Vector2<float>> point;
};

// The photograph that shows an accessory type, -1 for a garment.
int AccessoryPhoto(int type)
{
    switch (type)
    {
    case ClothingGlasses:
    case ClothingNecklace:
    case ClothingBracelet:
    case ClothingHeadpiece: return PhotoLeft;
    case ClothingHandbag: return PhotoMiddle;
    case ClothingStockings: return PhotoRight;
    // Callers treat the negative value as "no photograph" and skip the item.
    default: return -1;
    }
}

// The hanger picture list of a type when it holds the frame, else the figure's.
Label ImageListFor(int type, int index)
{
    // The hanger list is used only when it exists and holds more than index pictures; index 3 with
    // a three-picture hanger list falls back to the model list.
    const std::string& name = ClothingTypeNames[type];
    ResourceHandle<ImageList> hanger(FigureNames::HangerListPrefix + name);
    if (hanger && hanger->GetCount() > index)
        return Label(FigureNames::HangerListPrefix + name);
    return Label(FigureNames::ModelListPrefix + name);
}

// Empty handlers the constructor gives to the background's mouse signals along with hit testing.
void NoOp(SceneNode*)
{
}
void NoOpButton(SceneNode*, MouseButton, int, int)
{
}

}

PhotoDisplay::PhotoDisplay(Customer* customer) : customer(customer)
{
    root = Instantiate(PhotoDisplayNames::Layout, FindNode(PhotoWindowPath));
    if (SceneNode* bg = root->GetChild(PhotoDisplayNames::Background))
    {
        bg->ConnectMouseEnter(&NoOp);
        bg->ConnectMouseLeave(&NoOp);
        bg->ConnectMouseUp(&NoOpButton);
        bg->ConnectMouseDown(&NoOpButton);
        bg->SetHitTest(true);
    }
    // -1 with no customer or no power-up; any index of 0 or more selects the power-up board and
    // picks the picture in the empty-stars list.
    const int carried = customer ? customer->GetStylePowerUp() : -1;
    scoreDisplay =
        root->GetChild(carried >= 0 ? PhotoDisplayNames::PowerUpScoreBoard : PhotoDisplayNames::NormalScoreBoard);
    if (!scoreDisplay)
        throw std::runtime_error("The scoring display has no score board");
    if (carried >= 0)
        if (auto* star = dynamic_cast<StaticSpriteNode*>(Child(PhotoDisplayNames::StarBackground)))
            star->SetImageFromListResource(Label(PhotoDisplayNames::EmptyStars), carried);
    // Must follow the board choice: the wrap detaches scoreDisplay and puts it inside scoreFrame.
    WrapScoreDisplay();
    scoreDisplay->SetVisible(true);

    // Collected in PhotoModelID order, so an index into photos equals the photograph's id; any
    // missing photograph throws.
    for (int photo = 0; photo < PhotoCount; ++photo)
    {
        SceneNode* node =
            FindNode(root, {ObjectID(PhotoDisplayNames::Photos), ObjectID(PhotoDisplayNames::PhotoNames[photo])});
        if (!node)
            throw std::runtime_error(std::string("The scoring display has no photograph \"") +
                                     PhotoDisplayNames::PhotoNames[photo] + "\"");
        photos.push_back(node);
    }
    // Figures are made only after every photograph is found. Their keys are kept so OnDetach can
    // remove them from the database by key.
    for (int photo = 0; photo < PhotoCount; ++photo)
    {
        auto* figure = new PhotoCustomerView(customer, photos[size_t(photo)]->GetChild(PhotoDisplayNames::Model),
                                             PhotoModelID(photo));
        figure->Attach(nullptr);
        photoFigures.push_back(figure);
        photoFigureKeys.push_back(figure->GetKey());
    }
    // The whole display stays hidden until ShowPhotos. The power-up mask shows while the display
    // lives, and OnDetach hides it again.
    root->SetVisible(false);
    Show(FindNode(PowerUpMaskPath), true);
}

Label PhotoDisplay::GetName() const
{
    return Label(PhotoDisplayViewName);
}

// Paths resolve inside the chosen score board, so star and score text names find the power-up
// board's nodes or the normal board's nodes.
SceneNode* PhotoDisplay::Child(const char* path) const
{
    return ChildAtPath(scoreDisplay, path);
}

SceneNode* PhotoDisplay::GetPhoto(PhotoModelID photo) const
{
    // Out-of-range or negative ids give null rather than indexing past the vector.
    return photo >= 0 && size_t(photo) < photos.size() ? photos[size_t(photo)] : nullptr;
}

PhotoCustomerView* PhotoDisplay::GetPhotoFigure(PhotoModelID photo) const
{
    return photo >= 0 && size_t(photo) < photoFigures.size() ? photoFigures[size_t(photo)] : nullptr;
}

// Stage is 0 to 2 for the photographs' running totals, or PreCalcComplete / PreCalcSuperModel for
// the final ones; without a runway view every stage reads 0.
int PhotoDisplay::PartialScore(int stage) const
{
    RunwayView* runway = GetRunwayView();
    return runway ? runway->GetPartialScore(stage) : 0;
}

void PhotoDisplay::WrapScoreDisplay()
{
    SceneNode* parent = scoreDisplay->GetParent();
    // The board's layout position is kept for the frame, and the board goes to the origin so it
    // sits at the frame's own origin.
    const Vector2<float> position = scoreDisplay->GetPosition();
    scoreDisplay->SetPosition(0.0f, 0.0f);
    scoreDisplay->RemoveFromParent();
    scoreFrame = new MaskedSpriteNode(scoreDisplay, nullptr);
    // Starts at 0.35 of full size; ShowFinalScore grows it back to 1.0 as it moves to the final
    // place.
    scoreFrame->SetScale(0.35f, 0.35f);
    ScoringDatabase().Add(scoreFrame);
    scoreFrame->SetPosition(position);
    if (parent)
        parent->AddChildAligned(scoreFrame, NodeAlignment::CenterOnParent);
}

// Figures are removed only when a database is current, but the key and figure lists are cleared
// either way.
void PhotoDisplay::OnDetach()
{
    if (ObjectDatabase* database = GetObjectDatabase())
        for (ObjectKey key : photoFigureKeys)
            database->Remove(key);
    photoFigureKeys.clear();
    photoFigures.clear();
    Show(FindNode(PowerUpMaskPath), false);
}

// ---- Photographs.

void PhotoDisplay::ShowPhotos(CuePoint* done)
{
    // The dragged item is hidden so it does not cover the photographs.
    root->SetVisible(true);
    if (DragInputManager* drag = GetDragInputManager())
        drag->SetDraggedVisible(false);
    // Each cue point is shared by two queues: the style text and left photograph at first, left
    // and middle at second, middle and right at third. The right's last task waits at done.
    CuePoint* first = CuePoint::Create();
    CuePoint* second = CuePoint::Create();
    CuePoint* third = CuePoint::Create();

    if (SceneNode* text = root->GetChild(PhotoDisplayNames::StyleText))
    {
        SetText(text, Widen(customer->GetOutfitStyle()));
        text->AddTask(new NodeVisibleTask(true));
        text->AddTask(new TimedTask(Value(PhotoDisplayNames::BeforeFirstPhotoDelay)));
        text->AddTask(new CuePointTask(first));
    }
    // A suit fills both the left and middle photographs with the suit slot; otherwise the left
    // shows the top and the middle the bottom.
    const bool suit = customer->GetSuit() != nullptr;
    photos[PhotoLeft]->AddTask(new CuePointTask(first));
    QueuePhoto(PhotoLeft, suit ? ClothingSuit : ClothingTop);
    photos[PhotoLeft]->AddTask(new CuePointTask(second));
    photos[PhotoMiddle]->AddTask(new CuePointTask(second));
    QueuePhoto(PhotoMiddle, suit ? ClothingSuit : ClothingBottom);
    photos[PhotoMiddle]->AddTask(new CuePointTask(third));
    photos[PhotoRight]->AddTask(new CuePointTask(third));
    QueuePhoto(PhotoRight, ClothingShoes);
    photos[PhotoRight]->AddTask(new CuePointTask(done));
}

void PhotoDisplay::QueuePhoto(PhotoModelID photo, int type)
{
    SceneNode* node = photos[size_t(photo)];
    // Queued first, so the attributes appear when this photograph's queue reaches its turn after
    // the preceding cue point, not now.
    node->AddTask(Do<SceneNode>([this, photo, type] { ShowPhotoAttributes(photo, type); }));
    // The layout position becomes the rest point. A photograph at (100, 200) starts at (100, 250)
    // and slides back up, or to (100, 210) when ShowNoMatch lowers both the node and the rest
    // point by 10.
    auto rest = std::make_shared<Vector2<float>>(node->GetPosition());
    restPoints[size_t(photo)] = rest;
    node->SetPosition(rest->x, rest->y + 50.0f);
    node->SetVisible(false);
    // Hidden and faint until its turn; the slide then fades alpha from 0.2 to 1 over the same time
    // as the move.
    node->SetAlpha(0.2f);
    const float slide = Value(PhotoDisplayNames::PhotoSlideUpTime);
    node->AddTask(new NodeVisibleTask(true));
    node->AddTask(new ParallelTask(
        false,
        new NodeLocationTask(std::make_shared<RestPoint>(rest), std::make_shared<ConstNumberGenerator<float>>(slide)),
        new NodeAlphaTask(1.0f, slide)));
    node->AddTask(new TimedTask(Value(PhotoDisplayNames::AfterEachPhotoDelay)));
}

void PhotoDisplay::ShowPhotoAttributes(PhotoModelID photo, int type)
{
    SceneNode* node = photos[size_t(photo)];
    // The sound is numbered from PhotoSounds.first upward by photograph id, so the right
    // photograph plays first + 2.
    Audio::PlaySoundNamed(
        Label(NumberedName(PhotoDisplayNames::PhotoSounds.name, PhotoDisplayNames::PhotoSounds.first + photo).c_str()));
    // Only the left photograph asks for its slot as a top, so a suit's middle photograph asks with
    // false.
    const bool asTop = photo == PhotoLeft;
    const ClothingType slot = ClothingType(type);
    const std::set<Label> matching = customer->GetItemMatchingAttributes(slot, asTop);
    const int itemPoints = customer->GetItemStylePoints(slot, asTop);
    const Label style = customer->GetOutfitStyle();
    RunwayView* runway = GetRunwayView();
    // An incomplete outfit hides the starburst and score at once, whatever the branch below.
    const bool incomplete = runway && runway->IsOutfitIncomplete();
    int points = 0;
    if (incomplete)
    {
        Show(node->GetChild(PhotoDisplayNames::Starburst), false);
        Show(node->GetChild(PhotoDisplayNames::Score), false);
    }

    SceneNode* attributes = node->GetChild(PhotoDisplayNames::Attribute);
    // Localized texts are markup; attribute and style names from the data are plain.
    auto entry = [attributes](const std::wstring& text, const char* icon, bool markup = false) {
        SceneNode* made = Instantiate(PhotoDisplayNames::AttributeEntryLayout, attributes);
        if (markup)
            SetMarkup(made->GetChild(PhotoDisplayNames::Attribute), text);
        else
            SetText(made->GetChild(PhotoDisplayNames::Attribute), text);
        if (icon)
            if (auto* sprite = dynamic_cast<StaticSpriteNode*>(made->GetChild(PhotoDisplayNames::EntryIcon)))
                sprite->SetImage(Label(icon));
        return made;
    };
    const char* const noMatchIcon = PhotoDisplayNames::NoMatchIcon;
    ClothingItem* item = customer->GetWornItem(slot);
    // No worn item: the localized "no clothing" text, the no-match look, and 0 points.
    if (!item)
    {
        entry(LocalizedTextManager::Instance().GetTextById(TextNoClothing), noMatchIcon, true);
        ShowNoMatch(photo);
    }
    else if (item->GetData().cancelledStyles.count(style))
    {
        // A style the item cancels shows the item's own text for that style as plain text, and
        // points stay 0.
        entry(item->GetData().cancelledStyles.at(style), noMatchIcon);
        ShowNoMatch(photo);
    }
    else if (matching.empty())
    {
        entry(LocalizedTextManager::Instance().GetTextById(TextNoMatch), noMatchIcon, true);
        ShowNoMatch(photo);
        // Points still come from the item here, though ShowNoMatch hides the score text.
        points = itemPoints;
    }
    else
    {
        StyleManager& styles = StyleManager::Instance();
        int k = 0;
        // Each matching attribute is counted for the outro and gets its own entry, the k-th placed
        // 20 units lower: the third sits 40 below the first.
        for (const auto& weighted : styles.GetWeightedAttributes(matching, style))
        {
            styles.CountOutroAttribute(weighted.first);
            // Weights of 2 or more mark the entry with the heavy icon.
            const bool heavy = styles.GetAttributeWeight(weighted.first, style) >= 2;
            SceneNode* made =
                entry(Widen(weighted.first), heavy ? PhotoDisplayNames::HeavyAttributeIcon.name : nullptr);
            made->SetPosition(made->GetX(), made->GetY() + 20.0f * float(k));
            ++k;
        }
        // Matched items score 0 when the outfit is incomplete.
        points = incomplete ? 0 : itemPoints;
    }
    SetText(node->GetChild(PhotoDisplayNames::Score), std::to_wstring(points));

    GameLevel* level = GetGameLevel();
    const LevelData* data = level ? level->GetLevelData() : nullptr;
    // Sparkles frame the photograph only when its points pass the level's first star threshold;
    // with a first threshold of 30, 35 points sparkle and 30 do not.
    if (data && !data->outfitStarPoints.empty() && points > data->outfitStarPoints.front())
        RunwayEffects::CreateSparkleFrame(node, Vector2<float>(237.0f, 160.0f), Vector2<float>(207.0f, 130.0f),
                                          Vector2<float>(15.0f, 15.0f));
}

// Run from the photograph's first task, before its slide, so lowering the rest point here changes
// where the slide ends.
void PhotoDisplay::ShowNoMatch(PhotoModelID photo)
{
    SceneNode* node = photos[size_t(photo)];
    if (PhotoCustomerView* figure = GetPhotoFigure(photo))
        figure->SetGrayscale();
    if (SceneNode* picture = node->GetChild(PhotoDisplayNames::Photo))
        picture->SetColor(ColorF(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f));
    Show(node->GetChild(PhotoDisplayNames::NoMatch), true);
    Show(node->GetChild(PhotoDisplayNames::Starburst), false);
    Show(node->GetChild(PhotoDisplayNames::Score), false);
    node->SetPosition(node->GetX(), node->GetY() + 10.0f);
    // Null until QueuePhoto has run for this photograph; then the slide target moves down with the
    // node.
    if (restPoints[size_t(photo)])
        restPoints[size_t(photo)]->y += 10.0f;
}

void PhotoDisplay::ShowAccessoryPoints()
{
    RunwayView* runway = GetRunwayView();
    const bool incomplete = runway && runway->IsOutfitIncomplete();
    // Per-photograph entry counts, so several accessories on one photograph stack instead of
    // overlapping.
    int count[PhotoCount] = {0, 0, 0};
    for (int type = ClothingGlasses; type < ClothingTypeCount; ++type)
    {
        ClothingItem* item = customer->GetWornItem(ClothingType(type));
        const int photo = AccessoryPhoto(type);
        // Skips unworn types and any type with no photograph.
        if (!item || photo < 0)
            continue;
        SceneNode* holder = FindNode(photos[size_t(photo)], {ObjectID(PhotoDisplayNames::AccessoryDisplay)});
        if (!holder)
            continue;
        // Asked with asTop false, as every accessory is scored this way.
        const int points = customer->GetItemStylePoints(ClothingType(type), false);
        SceneNode* made = Instantiate(PhotoDisplayNames::AccessoryMatchLayout, holder);
        // Sent behind the holder's other children.
        made->SendToBack();
        if (auto* picture = dynamic_cast<StaticSpriteNode*>(made->GetChild(PhotoDisplayNames::Photo)))
        {
            picture->SetImageFromListResource(ImageListFor(type, item->GetIndex()), item->GetIndex());
            picture->SetColor(ColorF(0.85f, 0.85f, 0.85f, 1.0f));
            FitAccessoryPicture(picture);
        }
        // Entries on one photograph stack 60 apart: glasses then a necklace on the left sit at
        // offsets 0 and 60.
        made->SetPosition(made->GetX(), made->GetY() + 60.0f * float(count[photo]++));
        // Shows 0 for an incomplete outfit, matching the photographs.
        SetText(made->GetChild(PhotoDisplayNames::Score), std::to_wstring(incomplete ? 0 : points));
    }
}

void PhotoDisplay::FitAccessoryPicture(StaticSpriteNode* picture)
{
    const IImage* image = picture ? picture->GetImage() : nullptr;
    if (!image)
        return;
    // The box starts inverted so the first drawn pixel sets all four edges.
    int left = image->GetWidth(), top = image->GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image->GetHeight(); ++y)
        for (int x = 0; x < image->GetWidth(); ++x)
            if (image->GetPixel(x, y) >> 24)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // A fully clear image leaves the picture untouched.
    if (right < 0)
        return;
    const float width = float(right - left + 1), height = float(bottom - top + 1);
    // The scale never exceeds the picture's current x scale. A drawn box 40 wide from x 10 and 20
    // high from y 0, at scale 1, keeps scale min(1, 1.2, 2) = 1.
    const float scale = std::min({picture->GetScale().x, AccessoryWellWidth / width, AccessoryWellHeight / height});
    picture->SetScale(Vector2<float>(scale, scale));
    // Centres the drawn box in the well and cancels its offset inside the image: in the example x
    // moves by (48 - 40) / 2 - 10 = -6 and y by (40 - 20) / 2 = 10.
    picture->SetPosition(picture->GetX() + (AccessoryWellWidth - width * scale) / 2 - float(left) * scale,
                         picture->GetY() + (AccessoryWellHeight - height * scale) / 2 - float(top) * scale);
}

bool PhotoDisplay::PhotoShowsAccessory(PhotoModelID photo) const
{
    // True as soon as any worn item's type maps to this photograph.
    for (int type = ClothingGlasses; type < ClothingTypeCount; ++type)
        if (AccessoryPhoto(type) == photo && customer->GetWornItem(ClothingType(type)))
            return true;
    return false;
}

void PhotoDisplay::ShowAccessoryScore(Customer*, int)
{
}

// ---- The score board.

void PhotoDisplay::QueuePhotoScores()
{
    // The target and each photograph's partial score are read while queuing, so a photograph whose
    // score is 0 at that moment gets no score sparkles.
    const Vector2<float> target = Point(PhotoDisplayNames::SparkleTarget);
    RunwayView* runway = GetRunwayView();
    const bool incomplete = runway && runway->IsOutfitIncomplete();
    for (int p = 0; p < PhotoCount; ++p)
    {
        SceneNode* photo = photos[size_t(p)];
        // Per photograph, in order: the running score, sparkles from its score, sparkles from its
        // accessories on a complete outfit, then a delay.
        AddTask(
            new SimpleFunctionTask<PhotoDisplay>([p](PhotoDisplay* display, float) { display->ShowRunningScore(p); }));
        if (PartialScore(p) > 0)
            AddTask(new SimpleFunctionTask<PhotoDisplay>([photo, target](PhotoDisplay* display, float) {
                display->FlySparkles(2, TopLeft(photo->GetChild(PhotoDisplayNames::Score)), target);
            }));
        if (PhotoShowsAccessory(PhotoModelID(p)) && !incomplete)
            AddTask(new SimpleFunctionTask<PhotoDisplay>([photo, target](PhotoDisplay* display, float) {
                display->FlySparkles(2, TopLeft(FindNode(photo, {ObjectID(PhotoDisplayNames::AccessoryDisplay)})),
                                     target);
            }));
        AddTask(new TimedTask(Value(PhotoDisplayNames::AfterEachPhotoScoreDelay)));
    }
}

void PhotoDisplay::FlySparkles(int count, const Vector2<float>& from, const Vector2<float>& to)
{
    // Once the final score has begun or a click dismissed the display, queued flights play neither
    // sound nor sparkles.
    if (dismissed)
        return;
    GameAudioManager::Instance().PlayItemScore();
    const float seconds = Value(PhotoDisplayNames::SparklesFlyTime);
    for (int i = 0; i < count; ++i)
    {
        // Alternating control points bend paired sparkles to opposite sides: from (0, 0) to (100,
        // 50) the first curves through (0, 50), the second through (100, 0).
        const Vector2<float> control = i % 2 == 0 ? Vector2<float>(from.x, to.y) : Vector2<float>(to.x, from.y);
        RunwayEffects::FlySparkle(from, to, control, seconds);
    }
}

void PhotoDisplay::ShowRunningScore(int stage)
{
    auto* text = dynamic_cast<StyledTextSpriteNode*>(Child(PhotoDisplayNames::ScoreText));
    Show(text, true);
    const int to = PartialScore(stage);
    // Stage 0 counts up from 0; later stages count up from the previous stage's total.
    const int from = stage == 0 ? 0 : PartialScore(stage - 1);
    // A stage that adds nothing returns early: totals of 40 then 40 leave the text and stars
    // unchanged, except at PreCalcComplete.
    if (!(to > from || stage == PreCalcComplete))
        return;
    if (text)
    {
        // Instant mode drops pending counts and jumps straight to the new total; otherwise counts
        // queue one after another over ScoreCountUpTime.
        if (instantCount)
        {
            text->ClearTasks();
            text->AddTask(new TextNodeCountTask(from, to, 0.0f));
        }
        else
        {
            text->AddTask(new TextNodeCountTask(from, to, Value(PhotoDisplayNames::ScoreCountUpTime)));
        }
    }
    GameLevel* level = GetGameLevel();
    const int stars = level ? level->GetOutfitStarRating(to) : 0;
    const int carried = customer->GetStylePowerUp();
    // Stars are only turned on here. When a power-up is carried, the third star swaps the star
    // background to the full-stars picture for that power-up instead of showing star 3.
    for (int i = 0; i < stars; ++i)
    {
        if (i == 2 && carried >= 0)
        {
            if (auto* star = dynamic_cast<StaticSpriteNode*>(Child(PhotoDisplayNames::StarBackground)))
                star->SetImageFromListResource(Label(PhotoDisplayNames::FullStars), carried);
        }
        else
        {
            const std::string name = NumberedName(PhotoDisplayNames::Stars.pattern, i + 1);
            Show(Child(name.c_str()), true);
        }
    }
}

void PhotoDisplay::ShowCombos(CuePoint* done)
{
    // Held while the panel's tasks are queued: a point that no task waits at frees itself when
    // the hold goes, the panel missing or not.
    const CuePointTask hold(done);
    const ClothingOutfit::ComboSet combos = customer->GetMatchedCombos();
    SceneNode* panel = root->GetChild(PhotoDisplayNames::FashionDo);
    if (!panel)
        return;
    if (!combos.empty())
    {
        // A combo replaces the choice only with a strictly greater bonus, so among equal bonuses
        // the first in the set's order stays.
        AttributeCombo chosen;
        ResourceHandle<OutfitAttributeDataList> list(SharedNames::AllAttributeCombos);
        for (const auto& key : combos)
        {
            // Without the combo list resource, the default combo is shown.
            if (!list)
                break;
            auto found = list->combos.find(key);
            if (found != list->combos.end() && found->second.bonus > chosen.bonus)
                chosen = found->second;
        }
        SetText(panel->GetChild(PhotoDisplayNames::ComboID), L"#" + std::to_wstring(chosen.id));
        SetText(panel->GetChild(PhotoDisplayNames::Score), L"+" + std::to_wstring(chosen.bonus));
        // The tips carry colour runs of their own, and wrap with no word alone on a line.
        if (auto* tip = dynamic_cast<StyledTextSpriteNode*>(panel->GetChild(PhotoDisplayNames::ComboText)))
        {
            tip->SetBalanced(true);
            tip->SetMarkup(chosen.desc);
        }
        // Queued in order: sound, sparkles from the panel's corner, then the panel appears and the
        // delay runs before done.
        panel->AddTask(Do<SceneNode>([] { GameAudioManager::Instance().PlayPavoliDo(); }));
        panel->AddTask(
            Do<SceneNode>([this, panel] { FlySparkles(2, TopLeft(panel), Point(PhotoDisplayNames::SparkleTarget)); }));
        panel->AddTask(new NodeVisibleTask(true));
        panel->AddTask(new TimedTask(Value(PhotoDisplayNames::AfterEachComboDelay)));
    }
    // Reached with no combos too, so done is still met even though the panel stays hidden.
    panel->AddTask(new CuePointTask(done));
}

void PhotoDisplay::ShowSuperModelBonus()
{
    // Shows the bonus and the replacement icon, and hides the board's model icon.
    Show(FindNode(root, {ObjectID(PhotoDisplayNames::FinalScore), ObjectID(PhotoDisplayNames::SuperModelBonus)}), true);
    Show(Child(PhotoDisplayNames::ModelIcon), false);
    Show(FindNode(root, {ObjectID(PhotoDisplayNames::FinalScore), ObjectID(PhotoDisplayNames::ReplaceIcon)}), true);
}

void PhotoDisplay::ShowFinalScore(bool immediate, CuePoint* done)
{
    // Set first, so later sparkle flights and background clicks do nothing.
    dismissed = true;
    // Counts to the complete total; in the immediate path this count is queued before instantCount
    // is set, and the super model count below clears it.
    ShowRunningScore(PreCalcComplete);
    RunwayView* runway = GetRunwayView();
    if (runway)
    {
        runway->ShowModelChainBonus();
        runway->ShowStyleChainBonus();
    }
    GameAudioManager::Instance().PlayFinalScore();

    const int reaction = runway ? runway->PlayOutfitReaction() : -1;
    // Reaction 0 or 1 picks a portrait; any other value, or no runway, shows none.
    portrait = reaction == 0   ? root->GetChild(PhotoDisplayNames::OrvendoPortrait)
               : reaction == 1 ? root->GetChild(PhotoDisplayNames::QelPortrait)
                               : nullptr;
    if (portrait)
    {
        if (auto* anim = dynamic_cast<AnimatedSpriteNode*>(portrait->GetChild(PhotoDisplayNames::PortraitAnimation)))
            anim->PlayAnimation(Label("TalkOnce"), false);
        if (!immediate)
        {
            const Vector2<float> rest = portrait->GetPosition();
            // The first portrait slides in from 100 to the right, the second from 100 to the left,
            // over 0.3 seconds.
            const float shift = reaction == 0 ? 100.0f : -100.0f;
            portrait->SetPosition(rest.x + shift, rest.y);
            portrait->AddTask(new NodeLocationTask(rest, 0.3f));
        }
        portrait->SetVisible(true);
    }

    SceneNode* finalRef = root->GetChild(PhotoDisplayNames::FinalScore);
    SceneNode* finalDisplay = finalRef ? finalRef->GetChild(PhotoDisplayNames::FinalScoreDisplay) : nullptr;
    // The frame moves into the final score place at its origin, centred there.
    scoreFrame->SetPosition(0.0f, 0.0f);
    if (finalDisplay)
        finalDisplay->AddChildAligned(scoreFrame, NodeAlignment::CenterOnParent);
    Show(finalRef, true);
    const Vector2<float> end = Point(PhotoDisplayNames::FinalScoreEnd);
    const bool superModel = customer->IsSuperModel();
    // With both the super model bonus and a carried power-up, the replacement icon shifts by (3,
    // 20).
    if (superModel && customer->GetStylePowerUp() >= 0)
        if (SceneNode* icon = finalRef ? finalRef->GetChild(PhotoDisplayNames::ReplaceIcon) : nullptr)
            icon->SetPosition(icon->GetX() + 3.0f, icon->GetY() + 20.0f);

    // The immediate path queues no tasks and uses done nowhere; the frame jumps to its end at full
    // size, and the star flash is skipped.
    if (immediate)
    {
        instantCount = true;
        scoreFrame->SetPosition(end);
        scoreFrame->SetScale(1.0f, 1.0f);
        if (superModel)
        {
            ShowSuperModelBonus();
            ShowRunningScore(PreCalcSuperModel);
        }
        HandOverScore();
        return;
    }

    const float move = Value(PhotoDisplayNames::FinalScoreMoveTime);
    // The frame moves and grows to full size together, then waits before the super model step and
    // the star flash.
    scoreFrame->AddTask(new ParallelTask(false, new NodeLocationTask(end, move),
                                         new MaskedSpriteNodeScaleTask(Vector2<float>(1.0f, 1.0f), move)));
    scoreFrame->AddTask(new TimedTask(Value(PhotoDisplayNames::AfterTextGrowDelay)));
    if (superModel)
    {
        scoreFrame->AddTask(Do<SceneNode>([this] {
            ShowSuperModelBonus();
            ShowRunningScore(PreCalcSuperModel);
        }));
        scoreFrame->AddTask(new TimedTask(Value(PhotoDisplayNames::AfterSuperModelDelay)));
    }
    scoreFrame->AddTask(Do<SceneNode>([this] { FlashStars(scoreFrame); }));
    scoreFrame->AddTask(new TimedTask(Value(PhotoDisplayNames::StarsFlashTime)));
    scoreFrame->AddTask(new CuePointTask(done));
}

void PhotoDisplay::FlashStars(SceneNode* frame)
{
    GameLevel* level = GetGameLevel();
    // Rated on the final total with the super model bonus.
    const int stars = level ? level->GetOutfitStarRating(PartialScore(PreCalcSuperModel)) : 0;
    const float t = Value(PhotoDisplayNames::StarsFlashTime);
    const int carried = customer->GetStylePowerUp();
    for (int i = 0; i < stars; ++i)
    {
        // Only a valid carried power-up turns the third star into a flying power-up button; with
        // no effects layer that star is skipped.
        if (i == 2 && carried >= 0 && carried < PowerUpTypeCount)
        {
            SceneNode* layer = FindNode(GameFXLayerPath);
            if (!layer)
                continue;
            auto* star = new StaticSpriteNode(Label(PowerUpButtonNames[carried]));
            ScoringDatabase().Add(star);
            layer->AddChild(star);
            RunwayEffects::AddSparkleTrail(star, 20.0f);
            star->SetPosition(PowerUpStarStart);
            GameAudioManager::Instance().PlayPowerUpReceived();
            // The star flies along a curve to the power-up buttons' corner, grants the queued
            // awards on arrival, then removes itself.
            star->AddTask(new NodeBezierLocationTask(
                TopLeft(FindNode(PowerUpButtonsPath)), Point(PhotoDisplayNames::PowerUpStarBezier1),
                Point(PhotoDisplayNames::PowerUpStarBezier2), Value(PhotoDisplayNames::PowerUpFlyTime)));
            star->AddTask(Do<SceneNode>([] {
                if (PowerUpManager* powerUps = GetPowerUpManager())
                    powerUps->GrantQueuedAwards();
            }));
            star->AddTask(new SelfDestructTask);
            continue;
        }
        const std::string name = NumberedName(PhotoDisplayNames::Stars.pattern, i + 1);
        if (SceneNode* pulse = Child(name.c_str()))
        {
            pulse->SetScaleAlign(1, 1);
            // Other stars pulse up to 1.5 and back, each half taking half of StarsFlashTime.
            pulse->AddTask(new NodeScaleTask(1.5f, 1.5f, t * 0.5f));
            pulse->AddTask(new NodeScaleTask(1.0f, 1.0f, t * 0.5f));
        }
    }
    (void)frame;
    HandOverScore();
}

void PhotoDisplay::HandOverScore()
{
    RunwayView* runway = GetRunwayView();
    if (!runway)
        return;
    // A sparkle source is queued only for a positive final total, from the centre of the frame's
    // tree bounds; the runway's sparkles are released either way.
    if (PartialScore(PreCalcSuperModel) > 0)
        runway->QueueSparkleSource(Centre(scoreFrame->GetTreeBounds()));
    runway->ReleaseSparkles();
}

// ---- Click to dismiss.

void PhotoDisplay::EnableClickToDismiss()
{
    if (SceneNode* bg = root->GetChild(PhotoDisplayNames::Background))
    {
        // Clicks reach OnBackgroundClick only after this call.
        bg->SetHitTest(true);
        bg->ConnectMouseDown(boost::bind(&PhotoDisplay::OnBackgroundClick, this));
    }
}

void PhotoDisplay::OnBackgroundClick()
{
    // Ignored after the final score has started or a previous click.
    if (dismissed)
        return;
    // Clears only the display's own queue, such as the photograph score steps; tasks already on
    // the photographs and panels keep running.
    ClearTasks();
    // The fresh cue point has no other queue waiting at it.
    ShowCombos(CuePoint::Create());
    // Awards are granted here because the immediate final score skips the star flash that would
    // grant them.
    if (PowerUpManager* powerUps = GetPowerUpManager())
        powerUps->GrantQueuedAwards();
    AddTask(new SimpleFunctionTask<PhotoDisplay>(
        [](PhotoDisplay* display, float) { display->ShowFinalScore(true, nullptr); }));
    AddTask(new TimedTask(Value(PhotoDisplayNames::AllScoringFinishedDelay)));
    // The display removes itself after AllScoringFinishedDelay.
    AddTask(new SelfDestructTask);
    dismissed = true;
}
