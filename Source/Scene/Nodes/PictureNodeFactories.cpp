/*
 * RegisterPictureNodeFactories creates one factory of each kind here and hands it to
 * RegisterNodeFactory under its lowercase tag.
 */
#include "Scene/Nodes/PictureNodeFactories.h"

#include "Scene/Nodes/MaskedSpriteNode.h"
#include "Scene/Nodes/TiledSpriteNode.h"

void RegisterPictureNodeFactories()
{
    RegisterNodeFactory(L"tiledspritenode", new TiledSpriteNodeFactory);
    RegisterNodeFactory(L"maskedspritenode", new MaskedSpriteNodeFactory);
}
