#include <gtest/gtest.h>

#include "platform/HotKeys.h"
#include "platform/linux/VirtualKeyMap.h"

namespace tovix {
namespace {

TEST(VirtualKeyMap, KeysOfTheHotKeyListAndTheRest) {
    const std::pair<int, std::uint32_t> cases[] = {
        {65, 0x61},                    // A -> a (the grab is on the key, not the shifted letter)
        {77, 0x6d},                    // M -> m
        {90, 0x7a},                    // Z -> z
        {48, 0x30},                    // 0
        {57, 0x39},                    // 9
        {96, 0xffb0},                  // numeric keypad 0
        {101, 0xffb5}, {105, 0xffb9},  // numeric keypad 9
        {37, 0xff51},                  // left
        {38, 0xff52},                  // up
        {39, 0xff53},                  // right
        {40, 0xff54},                  // down
        {112, 0xffbe},                 // F1
        {123, 0xffc9},                 // F12
        {135, 0xffd5},                 // F24
        {32, 0x20},                    // space
        {36, 0xff50},                  // home
        {35, 0xff57},                  // end
        {33, 0xff55},                  // page up
        {34, 0xff56},                  // page down
        {45, 0xff63},                  // insert
        {46, 0xffff},                  // delete
        {107, 0xffab},                 // keypad +
    };
    for (const auto& [vk, keysym] : cases) {
        EXPECT_EQ(keysymForVirtualKey(vk), std::optional<std::uint32_t>(keysym)) << vk;
    }
}

TEST(VirtualKeyMap, CodesWithoutAKeyAreRefused) {
    for (int vk : {-1, 0, 1, 16, 17, 18, 47, 58, 64, 91, 95, 108, 136, 186, 255, 256, 1000}) {
        EXPECT_EQ(keysymForVirtualKey(vk), std::nullopt) << vk;
    }
}

TEST(VirtualKeyMap, ModifierMasks) {
    constexpr std::uint16_t shift = 0x1, control = 0x4, mod1 = 0x8;
    const std::pair<unsigned, std::optional<std::uint16_t>> cases[] = {
        {0, 0},
        {HotKeys::kModAlt, mod1},
        {HotKeys::kModControl, control},
        {HotKeys::kModShift, shift},
        {HotKeys::kModAlt | HotKeys::kModControl, control | mod1},
        {7, shift | control | mod1},
        {8, std::nullopt},  // the Windows key has no stand-in
        {0x4000, std::nullopt},
    };
    for (const auto& [modifiers, mask] : cases) {
        EXPECT_EQ(modifierMaskFor(modifiers), mask) << modifiers;
    }
}

}  // namespace
}  // namespace tovix
