/*
 * Registers the scene node factories by element name, including the animation, control and picture
 * groups. It then registers the scene layout, random range and sprite resource factories with the
 * resource manager singleton.
 */
#include "Scene/SceneFactories.h"

#include "Framework/ResourceManager.h"
#include "Scene/AnimationNodeFactories.h"
#include "Scene/BackgroundNode.h"
#include "Scene/ButtonNode.h"
#include "Scene/ControlNodeFactories.h"
#include "Scene/EllipseNode.h"
#include "Scene/PictureNodeFactories.h"
#include "Scene/RandomRange.h"
#include "Scene/RectNode.h"
#include "Scene/SceneLayout.h"
#include "Scene/SceneNodeFactory.h"
#include "Scene/SpriteType.h"
#include "Scene/StaticSpriteNode.h"
#include "Scene/TextSpriteNode.h"

void RegisterSceneFactories()
{
    // Each element name maps to one factory that builds nodes of that kind when a scene is loaded.
    RegisterNodeFactory(L"scenenode", new BasicSceneNodeFactory);
    RegisterNodeFactory(L"sceneref", new SceneRefFactory);
    RegisterNodeFactory(L"backgroundnode", new BackgroundNodeFactory);
    RegisterNodeFactory(L"buttonnode", new ButtonNodeFactory);
    RegisterNodeFactory(L"staticspritenode", new StaticSpriteNodeFactory);
    RegisterNodeFactory(L"textspritenode", new TextSpriteNodeFactory);
    RegisterNodeFactory(L"rectnode", new RectNodeFactory);
    RegisterNodeFactory(L"ellipsenode", new EllipseNodeFactory);
    // These group calls register further node factories kept in their own files.
    RegisterAnimationNodeFactories();
    RegisterControlNodeFactories();
    RegisterPictureNodeFactories();

    // Resource factories go to the manager rather than the node registry, because they build
    // resources, not scene nodes.
    Tavrin::ResourceManager& manager = Tavrin::ResourceManager::Instance();
    manager.RegisterFactory(L"scenelayout", new SceneLayoutResourceFactory);
    manager.RegisterFactory(L"randomrange", new RandomRangeResourceFactory);
    RegisterSpriteResourceFactories();
}
