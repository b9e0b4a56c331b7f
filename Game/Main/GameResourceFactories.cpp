#include "App/GameResourceFactories.h"

#include "App/AttributeComboResourceFactory.h"
#include "App/CheckedValueResourceFactories.h"
#include "App/ClothingItemDataResourceFactory.h"
#include "App/LevelDataResourceFactory.h"
#include "App/StageDataResourceFactory.h"
#include "App/StyleResourceFactory.h"
#include "Framework/ResourceManager.h"

using namespace Tavrin;

void RegisterGameResourceFactories()
{
    ResourceManager& manager = ResourceManager::Instance();
    manager.RegisterFactory(ClothingElementNames[0], new ClothingItemDataResourceFactory<0>());
    manager.RegisterFactory(ClothingElementNames[1], new ClothingItemDataResourceFactory<1>());
    manager.RegisterFactory(ClothingElementNames[2], new ClothingItemDataResourceFactory<2>());
    manager.RegisterFactory(ClothingElementNames[3], new ClothingItemDataResourceFactory<3>());
    manager.RegisterFactory(ClothingElementNames[4], new ClothingItemDataResourceFactory<4>());
    manager.RegisterFactory(ClothingElementNames[5], new ClothingItemDataResourceFactory<5>());
    manager.RegisterFactory(ClothingElementNames[6], new ClothingItemDataResourceFactory<6>());
    manager.RegisterFactory(ClothingElementNames[7], new ClothingItemDataResourceFactory<7>());
    manager.RegisterFactory(ClothingElementNames[8], new ClothingItemDataResourceFactory<8>());
    manager.RegisterFactory(ClothingElementNames[9], new ClothingItemDataResourceFactory<9>());
    manager.RegisterFactory(L"stage", new StageDataResourceFactory());
    manager.RegisterFactory(L"level", new LevelDataResourceFactory());
    manager.RegisterFactory(L"Style", new StyleResourceFactory());
    manager.RegisterFactory(L"AttributeCombos", new AttributeComboResourceFactory());
    RegisterCheckedValueResourceFactories();
}
