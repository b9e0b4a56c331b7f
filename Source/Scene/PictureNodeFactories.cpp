/*
 * Registers the tiled and masked sprite node factories under their element names.
 */
#include "Scene/PictureNodeFactories.h"

#include "Scene/MaskedSpriteNode.h"
#include "Scene/TiledSpriteNode.h"

void RegisterPictureNodeFactories()
{
    RegisterNodeFactory(L"tiledspritenode", new TiledSpriteNodeFactory);
    RegisterNodeFactory(L"maskedspritenode", new MaskedSpriteNodeFactory);
}
