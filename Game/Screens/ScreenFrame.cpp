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
