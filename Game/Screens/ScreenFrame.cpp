#include "Screens/ScreenFrame.h"

#include "App/SharedNames.h"

#include "Application/Looper.h"
#include "Base/Angle.h"
#include "Base/ColorF.h"
#include "Framework/ObjectDatabase.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Graphics/Image.h"
#include "Platform/System/Log.h"
#include "Platform/System/System.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Particles/ConformingParticleSystemNode.h"
#include "Scene/Tree/SceneNode.h"

#include <algorithm>
#include <stdexcept>

using namespace Tavrin;

namespace {

ScreenErrorBox errorBox = nullptr;

// The trail's look: particles born in a 20 x 20 square under the pointer that fall and shrink.
constexpr float SparkleAreaSize = 20.0f;
constexpr float SparkleStartSize = 0.3f;
constexpr float SparkleEndSize = 0.2f;
constexpr float SparkleRate = 30.0f;
constexpr float SparkleFall = 100.0f;  // units per second per second, straight down
constexpr float SparkleLifetime = 0.75f;  // seconds

// What ends a text cut short to fit its line.
const wchar_t* const Ellipsis = L"...";
// The width of a line without a wrap width of its own: the screen's.
constexpr float ScreenWidth = 800.0f;

// The most characters the node's line can hold: one for each unit of its width.
std::size_t LineCharacterLimit(StyledTextSpriteNode* node)
{
    const float width = node->GetWidth();
    return std::size_t(width > 0.0f ? width : ScreenWidth);
}

bool FitsOnOneLine(StyledTextSpriteNode* node, const std::wstring& text)
{
    SetScreenPlainText(node, text);
    return node->GetLayout().lines.size() <= 1;
}

}

std::wstring ScreenLoadErrorCaption(const std::wstring& group)
{
    return L"There was an error loading " + group + L".xml. Fix the problem and press F5 to reload";
}

void SetScreenErrorBox(ScreenErrorBox box)
{
    errorBox = box;
}

bool LoadScreenGroup(const std::wstring& group)
{
    try
    {
        ResourceManager::Instance().LoadFile(group, nullptr, true);
        return true;
    }
    catch (const std::runtime_error& error)
    {
        const std::wstring text = ToWide(error.what());
        const std::wstring caption = ScreenLoadErrorCaption(group);
        if (errorBox)
            errorBox(text, caption);
        else
            ShowErrorMessage(text, caption);
        return false;
    }
}

SceneNode* AddCursorSparkle()
{
    ObjectDatabase* database = GetObjectDatabase();
    ResourceHandle<Image> image(SharedNames::ParticleImage);

    auto* root = new SceneNode(Label());
    database->Add(root);

    auto* area = new RectNode(SparkleAreaSize, SparkleAreaSize, false);
    area->SetColor(ColorF(0.0f, 0.0f, 0.0f, 0.0f));
    root->AddChild(area);
    database->Add(area);

    auto* emitter = new ConformingParticleSystemNode(area, image.Get(), ColorF(1.0f, 1.0f, 1.0f, 1.0f),
                                                     ColorF(1.0f, 1.0f, 1.0f, 1.0f), SparkleStartSize, SparkleEndSize,
                                                     100.0f, Angle(0.0f));
    emitter->SetEmissionRate(SparkleRate);
    emitter->SetSpeedRange(0.0f, 0.0f);
    emitter->SetAcceleration(Angle::FromDegrees(90.0f), SparkleFall);
    emitter->SetLifetime(SparkleLifetime);
    emitter->SetAlignment(1, 1, 1, 1);
    root->AddChild(emitter);
    database->Add(emitter);
    return root;
}

void MoveCursorSparkle(SceneNode* sparkleRoot)
{
    if (!sparkleRoot)
        return;
    const Vector2<int> mouse = GetMousePosition();
    sparkleRoot->SetPosition(sparkleRoot->ScreenToLocal(Vector2<float>(float(mouse.x), float(mouse.y))));
}

void SetScreenMarkup(StyledTextSpriteNode* node, const std::wstring& markup)
{
    if (!node)
        return;
    node->SetBalanced(true);
    node->SetMarkup(markup);
}

void SetScreenPlainText(StyledTextSpriteNode* node, const std::wstring& text)
{
    if (!node)
        return;
    node->SetBalanced(true);
    node->SetText(text);
}

std::wstring FitTextToLine(const std::wstring& text, std::size_t limit,
                           const std::function<bool(const std::wstring&)>& fits)
{
    if (text.size() <= 1 || (text.size() <= limit && fits(text)))
        return text;
    const auto cut = [&text](std::size_t length) { return text.substr(0, length) + Ellipsis; };
    // The longest cut that fits lies in [low, high]; the shortest shows even when it does not.
    std::size_t low = 1, high = std::max<std::size_t>(1, std::min(text.size() - 1, limit));
    while (low < high)
    {
        const std::size_t middle = low + (high - low + 1) / 2;
        if (fits(cut(middle)))
            low = middle;
        else
            high = middle - 1;
    }
    return cut(low);
}

std::wstring SetScreenLineText(StyledTextSpriteNode* node, const std::wstring& text)
{
    if (!node)
        return text;
    bool tried = false;
    std::wstring last;
    const std::wstring shown =
        FitTextToLine(text, LineCharacterLimit(node), [node, &tried, &last](const std::wstring& trial) {
            tried = true;
            last = trial;
            return FitsOnOneLine(node, trial);
        });
    // Unless the last trial was the text shown, the node shows another one (or none was made).
    if (!tried || last != shown)
        SetScreenPlainText(node, shown);
    return shown;
}

bool SetScreenWholeLineText(StyledTextSpriteNode* node, const std::wstring& text)
{
    return node && text.size() <= LineCharacterLimit(node) && FitsOnOneLine(node, text);
}
