// Typed text from the keyboard through the host's event translation, the queue and the
// stand-alone platform, read on each key-down as the text edits read it.
#include "Framework/InputEvent.h"
#include "Platform/IFileSystem.h"
#include "Application/Looper.h"
#include "Platform/Host/HostKeyboard.h"
#include "Platform/Host/HostTestHooks.h"
#include "Shell/Win32ApplicationPlatform.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Tavrin;
using namespace Host;

namespace {

// USB usage ids of key places.
constexpr int PlaceA = 4, Place2 = 31, PlaceMinus = 45, PlaceLeftBracket = 47, PlaceCapsLock = 57, PlaceKeypad1 = 89;

// Records the window messages and, on each key-down event, the character the text edits
// would insert (GetKeyboardState and ToAscii while the message is handled).
class RecordingPlatform : public Win32ApplicationPlatform, public IInputEventSink
{
public:
    LRESULT HandleMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN || message == WM_CHAR)
            messages.push_back({message, wParam});
        return Win32ApplicationPlatform::HandleMessage(window, message, wParam, lParam);
    }
    void OnInputEvent(const InputEvent& event) override
    {
        if (event.kind != InputEvent::KeyDown)
            return;
        std::uint8_t state[256] = {};
        ReadKeyboardState(state);
        std::uint16_t character = 0;
        typed.push_back(ToAscii(event.code, 0, state, &character, 0) == 1 ? character : 0);
    }

    struct Message
    {
        unsigned message;
        WPARAM wParam;
    };
    std::vector<Message> messages;
    std::vector<std::uint16_t> typed;  // one entry per key-down: the character or 0
};

class HostTextInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform = std::make_unique<RecordingPlatform>();
        platform->Initialize();
        platform->CreateWindow(WindowMode{0, 2, 800, 600});
        ASSERT_NE(platform->GetWindow(), nullptr);
        Drain();
        platform->messages.clear();
        platform->typed.clear();
    }
    void TearDown() override
    {
        // The keyboard's lock keys off again for the tests that follow.
        Press(SimulatedKey{0, PlaceCapsLock, true});
        Drain();
        GetLooper().Reset();
        platform->Shutdown();
        // The platform's file system belongs to the singleton registry, which only the loop's
        // shut-down empties: delete it here, or the next one made orphans it.
        if (HasFileSystem())
            delete &GetFileSystem();
        platform.reset();
    }
    void Drain()
    {
        while (platform->HasMessage())
            platform->ProcessMessage(platform.get());
    }
    void Press(const SimulatedKey& key, const char* text = nullptr)
    {
        ASSERT_TRUE(SimulateKeyboardKey(platform->GetWindow(), key));
        if (text)
        {
            ASSERT_TRUE(SimulateTextInput(platform->GetWindow(), text));
        }
        SimulatedKey up = key;
        up.down = false;
        ASSERT_TRUE(SimulateKeyboardKey(platform->GetWindow(), up));
    }

    TestSupport::ScopedRuntimeFolder runtimeFolder;
    std::unique_ptr<RecordingPlatform> platform;
};

TEST_F(HostTextInputTest, CapsLockFromTheKeyboardTypesCapitals)
{
    Press(SimulatedKey{0, PlaceCapsLock, true, false, true});
    Press(SimulatedKey{'a', PlaceA, true, false, true}, "A");
    Drain();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1) << "the lock follows the keyboard";
    ASSERT_EQ(platform->typed.size(), 2u);
    EXPECT_EQ(platform->typed[0], 0) << "Caps Lock itself types nothing";
    EXPECT_EQ(platform->typed[1], 'A');

    // A key posted without its character reads the same lock state.
    platform->typed.clear();
    ASSERT_TRUE(PostMessage(platform->GetWindow(), WM_KEYDOWN, 'B', 0));
    Drain();
    ASSERT_EQ(platform->typed.size(), 1u);
    EXPECT_EQ(platform->typed[0], 'B');

    // Caps Lock released on the keyboard: lower case again.
    Press(SimulatedKey{0, PlaceCapsLock, true, false, false});
    Drain();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    platform->typed.clear();
    ASSERT_TRUE(PostMessage(platform->GetWindow(), WM_KEYDOWN, 'B', 0));
    Drain();
    EXPECT_EQ(platform->typed.at(0), 'b');
}

struct LayoutCase
{
    const char* name;
    SimulatedKey key;
    const char* text;  // what the desktop typed with it, or null
    int virtualKey;  // of the WM_KEYDOWN
    std::uint16_t character;  // ToAscii while it is handled (0: none); also the WM_CHAR
};

class HostLayoutTest : public HostTextInputTest, public ::testing::WithParamInterface<LayoutCase>
{};

TEST_P(HostLayoutTest, KeyDownCarriesTheDesktopsCharacter)
{
    const LayoutCase& c = GetParam();
    Press(c.key, c.text);
    Drain();
    ASSERT_FALSE(platform->messages.empty());
    EXPECT_EQ(platform->messages[0].message, WM_KEYDOWN);
    EXPECT_EQ(platform->messages[0].wParam, static_cast<WPARAM>(c.virtualKey));
    if (c.character)
    {
        ASSERT_EQ(platform->messages.size(), 2u);
        EXPECT_EQ(platform->messages[1].message, WM_CHAR);
        EXPECT_EQ(platform->messages[1].wParam, c.character);
    }
    else
        EXPECT_EQ(platform->messages.size(), 1u) << "no WM_CHAR";
    ASSERT_EQ(platform->typed.size(), 1u);
    EXPECT_EQ(platform->typed[0], c.character);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, HostLayoutTest,
    ::testing::Values(
        //         name          key {code, place, down, shift, caps, num}           text      virtual key   character
        LayoutCase{"FrenchE", SimulatedKey{0xE9, Place2, true}, "\xC3\xA9", '2', 0xE9},
        LayoutCase{"GermanSz", SimulatedKey{0xDF, PlaceMinus, true}, "\xC3\x9F", VK_OEM_MINUS, 0xDF},
        LayoutCase{"ShiftedUS", SimulatedKey{'2', Place2, true, true}, "@", '2', '@'},
        LayoutCase{"DeadKey", SimulatedKey{'^', PlaceLeftBracket, true}, nullptr, VK_OEM_4, 0},
        LayoutCase{"EuroSign", SimulatedKey{'e', 8, true}, "\xE2\x82\xAC", 'E', 0},
        LayoutCase{"KeypadNum", SimulatedKey{0, PlaceKeypad1, true, false, false, true}, "1", VK_NUMPAD0 + 1, '1'},
        LayoutCase{"KeypadMove", SimulatedKey{0, PlaceKeypad1, true}, nullptr, VK_NUMPAD0 + 1, 0}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

}
