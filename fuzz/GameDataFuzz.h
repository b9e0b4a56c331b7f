#pragma once
// Shared by the game data targets: loads a small known data set (scoring tables, clothing and
// styles that levels may name), then the fuzzer's bytes as one more resource file through the
// game's readers. A reader may refuse the file with an exception; it must not crash.
#include "Main/GameResourceFactories.h"
#include "App/StyleManager.h"
#include "Base/MemoryStream.h"
#include "Base/Random.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"

#include <cstddef>
#include <cstdint>
#include <exception>

namespace GameDataFuzz {

inline const char KnownData[] =
    "<r><intarray name=\"attributeWeightScoreValue\"><v value=\"10\"/><v value=\"20\"/></intarray>"
    "<intarray name=\"accessoryAttributeWeightScoreValue\"><v value=\"5\"/></intarray>"
    "<float name=\"SuperModelScoreMultiplier\" value=\"2\"/>"
    "<shirt name=\"Top\"><attribute id=\"a\"/><cancel style=\"S2\" reason=\"no\"/></shirt>"
    "<suit name=\"Suit\"><topAtt id=\"b\"/><bottomAtt id=\"c\"/></suit>"
    "<shoes name=\"Shoes\"><attribute id=\"a\"/></shoes>"
    "<acc_necklace name=\"Acc\"><attribute id=\"c\"/></acc_necklace>"
    "<Style name=\"S1\"><attribute id=\"a\" weight=\"2\"/><attribute id=\"b\" weight=\"9\"/></Style>"
    "<Style name=\"S2\"><attribute id=\"c\" weight=\"1\"/></Style></r>";

// Loads the known set, then the input; walk(size) looks at what was read. Everything read is
// dropped before the next input.
template <typename Walk>
int Run(const std::uint8_t* data, std::size_t size, Walk walk)
{
    using namespace Tavrin;
    if (size > 1 << 18)
        return 0;
    CreateRandomStreams(1);
    RegisterValueResourceFactories();
    RegisterGameResourceFactories();
    ReadOnlyMemoryStream known(L"Known", KnownData, sizeof(KnownData) - 1);
    ResourceManager::Instance().Load(&known, L"Known");
    ReadOnlyMemoryStream input(L"Fuzz", data, static_cast<unsigned>(size));
    try
    {
        ResourceManager::Instance().Load(&input, L"Fuzz");
    }
    catch (const std::exception&)
    {
    }
    walk();
    delete &ResourceManager::Instance();
    delete &StyleManager::Instance();
    DestroyRandomStreams();
    return 0;
}

}
