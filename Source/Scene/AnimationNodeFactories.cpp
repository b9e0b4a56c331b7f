/*
 * Registers the factories for animated sprite and node grid scene nodes under lowercase type
 * names.
 */
#include "Scene/AnimationNodeFactories.h"

#include "Scene/AnimatedSpriteNode.h"
#include "Scene/NodeGridNode.h"

void RegisterAnimationNodeFactories()
{
    RegisterNodeFactory(L"animatedspritenode", new AnimatedSpriteNodeFactory);
    RegisterNodeFactory(L"nodegridnode", new NodeGridNodeFactory);
}
