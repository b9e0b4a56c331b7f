#include "Scene/Tree/SceneFactories.h"

#include "Framework/ResourceManager.h"
#include "Scene/Nodes/AnimationNodeFactories.h"
#include "Scene/Nodes/BackgroundNode.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Controls/ControlNodeFactories.h"
#include "Scene/Nodes/EllipseNode.h"
#include "Scene/Nodes/PictureNodeFactories.h"
#include "Scene/Particles/RandomRange.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Tree/SceneNodeFactory.h"
#include "Scene/Sprites/SpriteType.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/TextSpriteNode.h"

void RegisterSceneFactories()
{
    RegisterNodeFactory(L"scenenode", new BasicSceneNodeFactory);
    RegisterNodeFactory(L"sceneref", new SceneRefFactory);
    RegisterNodeFactory(L"backgroundnode", new BackgroundNodeFactory);
    RegisterNodeFactory(L"buttonnode", new ButtonNodeFactory);
    RegisterNodeFactory(L"staticspritenode", new StaticSpriteNodeFactory);
    RegisterNodeFactory(L"textspritenode", new TextSpriteNodeFactory);
    RegisterNodeFactory(L"rectnode", new RectNodeFactory);
    RegisterNodeFactory(L"ellipsenode", new EllipseNodeFactory);
    RegisterAnimationNodeFactories();
    RegisterControlNodeFactories();
    RegisterPictureNodeFactories();

    Tavrin::ResourceManager& manager = Tavrin::ResourceManager::Instance();
    manager.RegisterFactory(L"scenelayout", new SceneLayoutResourceFactory);
    manager.RegisterFactory(L"randomrange", new RandomRangeResourceFactory);
    RegisterSpriteResourceFactories();
}
