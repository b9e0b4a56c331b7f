/*
 * Registers a new factory for animated sprite nodes and one for node grids, each under its name.
 */
#include "Scene/Nodes/AnimationNodeFactories.h"

#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/NodeGridNode.h"

void RegisterAnimationNodeFactories()
{
    RegisterNodeFactory(L"animatedspritenode", new AnimatedSpriteNodeFactory);
    RegisterNodeFactory(L"nodegridnode", new NodeGridNodeFactory);
}
