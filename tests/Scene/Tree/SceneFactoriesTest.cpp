// Start-up registration: every node element and scene resource element has its factory.
#include "Framework/ResourceManager.h"
#include "Scene/Tree/SceneFactories.h"
#include "Scene/Tree/SceneNodeFactory.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

// Every listed element name must find a factory after a single registration pass.
TEST(SceneFactoriesTest, EveryNodeElementHasAFactory)
{
    // Clearing first means only what RegisterSceneFactories adds can be found, not factories left
    // by other tests.
    ClearNodeFactories();
    RegisterSceneFactories();
    // Names are wide strings. The failure message narrows each character to char so gtest can
    // print it.
    for (const wchar_t* name : {L"scenenode",
                                L"sceneref",
                                L"backgroundnode",
                                L"buttonnode",
                                L"staticspritenode",
                                L"textspritenode",
                                L"rectnode",
                                L"ellipsenode",
                                L"animatedspritenode",
                                L"nodegridnode",
                                L"checkboxnode",
                                L"listnode",
                                L"radiobuttonnode",
                                L"scrollbarnode",
                                L"slidernode",
                                L"texteditnode",
                                L"meterbarnode",
                                L"discretemeterbarnode",
                                L"styledtextspritenode",
                                L"fractiontextmeternode",
                                L"fixedlistnode",
                                L"tiledspritenode",
                                L"maskedspritenode"})
        EXPECT_NE(nullptr, FindNodeFactory(name)) << std::string(name, name + wcslen(name));
    // Cleared again so later tests start without these registrations.
    ClearNodeFactories();
}
