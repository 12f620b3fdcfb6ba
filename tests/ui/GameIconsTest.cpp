// The game's icons are real pictures, not the plain squares an Image without a sprite shows: each is
// registered under its name, clear in its corners and covering part, not all, of its square.

#include <gtest/gtest.h>

#include "platform/render/TextureLibrary.h"
#include "ui/GameIcons.h"

namespace {

TEST(GameIcons, EachIconIsAShapeOnAClearGround) {
    Corvane::UI::RegisterGameIcons();
    Platform::TextureLibrary& library = Platform::TextureLibrary::Global();
    for (std::string_view name : Corvane::UI::kIconNames) {
        SCOPED_TRACE(std::string(name));
        const Platform::TextureId id = library.Find(name);
        ASSERT_NE(id, Platform::kNoTexture);
        const Platform::TextureData& icon = library.Get(id);
        ASSERT_GT(icon.width, 32);
        ASSERT_EQ(icon.rgba.size(), static_cast<size_t>(icon.width) * icon.height * 4);
        const auto alpha = [&](int32_t x, int32_t y) {
            return icon.rgba[(static_cast<size_t>(y) * icon.width + x) * 4 + 3];
        };
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(icon.width - 1, icon.height - 1), 0);
        size_t covered = 0;
        for (int32_t y = 0; y < icon.height; ++y)
            for (int32_t x = 0; x < icon.width; ++x)
                covered += alpha(x, y) > 127 ? 1 : 0;
        const float share = static_cast<float>(covered) / static_cast<float>(icon.width * icon.height);
        EXPECT_GT(share, 0.1f);
        EXPECT_LT(share, 0.85f);
    }
}

TEST(GameIcons, TheCoinIsGoldAndTheOthersAreWhiteToBeTinted) {
    Corvane::UI::RegisterGameIcons();
    Platform::TextureLibrary& library = Platform::TextureLibrary::Global();
    const auto centreRow = [&](std::string_view name) {
        const Platform::TextureData& icon = library.Get(library.Find(name));
        // The brightest covered pixel of the row through the middle.
        const int32_t y = icon.height / 2;
        const uint8_t* best = nullptr;
        for (int32_t x = 0; x < icon.width; ++x) {
            const uint8_t* p = &icon.rgba[(static_cast<size_t>(y) * icon.width + x) * 4];
            if (p[3] > 200 && (!best || p[0] + p[1] + p[2] > best[0] + best[1] + best[2])) best = p;
        }
        return best;
    };
    const uint8_t* coin = centreRow("IconCoin");
    ASSERT_NE(coin, nullptr);
    EXPECT_GT(coin[0], 200);
    EXPECT_LT(coin[2], 100) << "gold, not white";
    const uint8_t* gear = centreRow("IconSettings");
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear[2], 255);
}

}  // namespace
