/*
 * Registers the scene's resource factories with the ResourceManager singleton and its node
 * factories by type name through RegisterNodeFactory, each factory as a new heap object. The work
 * is split into two groups, and RegisterSceneFactories runs both in order.
 */
#include "Scene/Tree/SceneFactories.h"

#include "Framework/ResourceManager.h"
#include "Scene/Controls/ButtonNode.h"
#include "Scene/Controls/CheckBoxNode.h"
#include "Scene/Controls/DiscreteMeterBarNode.h"
#include "Scene/Controls/FixedListNode.h"
#include "Scene/Controls/FractionTextMeterNode.h"
#include "Scene/Controls/ListNode.h"
#include "Scene/Controls/MeterBarNode.h"
#include "Scene/Controls/RadioButtonNode.h"
#include "Scene/Controls/ScrollBarNode.h"
#include "Scene/Controls/SliderNode.h"
#include "Scene/Controls/TextEditNode.h"
#include "Scene/Layouts/SceneLayout.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/BackgroundNode.h"
#include "Scene/Nodes/EllipseNode.h"
#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Nodes/NodeGridNode.h"
#include "Scene/Nodes/RectNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Nodes/TextSpriteNode.h"
#include "Scene/Nodes/TiledSpriteNode.h"
#include "Scene/Particles/RandomRange.h"
#include "Scene/Tree/SceneNodeFactory.h"
#include "Scene/Sprites/SpriteType.h"

// Each call allocates every factory anew; nothing here checks whether a name is already
// registered.
void RegisterStandardSceneFactories()
{
    Tavrin::ResourceManager& manager = Tavrin::ResourceManager::Instance();
    // Sprite resource factories are registered before the layout and random range resource
    // factories.
    RegisterSpriteResourceFactories();
    manager.RegisterFactory(L"scenelayout", new SceneLayoutResourceFactory);
    manager.RegisterFactory(L"randomrange", new RandomRangeResourceFactory);

    // Twenty-one node type names follow, each paired with a fresh factory instance; these
    // wide-string names are the keys RegisterNodeFactory receives.
    RegisterNodeFactory(L"sceneref", new SceneRefFactory);
    RegisterNodeFactory(L"scenenode", new BasicSceneNodeFactory);
    RegisterNodeFactory(L"backgroundnode", new BackgroundNodeFactory);
    RegisterNodeFactory(L"buttonnode", new ButtonNodeFactory);
    RegisterNodeFactory(L"checkboxnode", new CheckBoxNodeFactory);
    RegisterNodeFactory(L"listnode", new ListNodeFactory);
    RegisterNodeFactory(L"radiobuttonnode", new RadioButtonNodeFactory);
    RegisterNodeFactory(L"scrollbarnode", new ScrollBarNodeFactory);
    RegisterNodeFactory(L"slidernode", new SliderNodeFactory);
    RegisterNodeFactory(L"staticspritenode", new StaticSpriteNodeFactory);
    RegisterNodeFactory(L"texteditnode", new TextEditNodeFactory);
    RegisterNodeFactory(L"textspritenode", new TextSpriteNodeFactory);
    RegisterNodeFactory(L"animatedspritenode", new AnimatedSpriteNodeFactory);
    RegisterNodeFactory(L"meterbarnode", new MeterBarNodeFactory);
    RegisterNodeFactory(L"discretemeterbarnode", new DiscreteMeterBarNodeFactory);
    RegisterNodeFactory(L"nodegridnode", new NodeGridNodeFactory);
    RegisterNodeFactory(L"rectnode", new RectNodeFactory);
    RegisterNodeFactory(L"ellipsenode", new EllipseNodeFactory);
    RegisterNodeFactory(L"styledtextspritenode", new StyledTextSpriteNodeFactory);
    RegisterNodeFactory(L"fractiontextmeternode", new FractionTextMeterNodeFactory);
    RegisterNodeFactory(L"tiledspritenode", new TiledSpriteNodeFactory);
}

// Kept apart from the standard set, so calling RegisterStandardSceneFactories alone leaves
// fixedlistnode and maskedspritenode unregistered.
void RegisterListAndMaskNodeFactories()
{
    RegisterNodeFactory(L"fixedlistnode", new FixedListNodeFactory);
    RegisterNodeFactory(L"maskedspritenode", new MaskedSpriteNodeFactory);
}

// Runs the standard group, then the list and mask group. Calling it again creates new factory
// objects for the same names once more.
void RegisterSceneFactories()
{
    RegisterStandardSceneFactories();
    RegisterListAndMaskNodeFactories();
}
