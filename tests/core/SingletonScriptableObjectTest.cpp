/*
 * Checks how a settings type finds its one asset: Instance looks in the current world for the
 * first asset of its type and gives null if there is none. A test writes JSON files into a scratch
 * content folder, starts a world on it and only then asks for the instance. The folder outlives
 * the worlds, so one test can start several on the same files and see that nothing carries over.
 */
#include "core/SingletonScriptableObject.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/HapticSettings.h"
#include "core/UISettings.h"
#include "platform/AssetDatabase.h"
#include "platform/AudioClip.h"
#include "support/LogCapture.h"

namespace {

using Corvane::Core::Settings::HapticSettings;
using Corvane::Core::Settings::UISettings;
using Platform::LogKind;
using TestSupport::LogCapture;

// Compared with whole log lines, so it has to match the message exactly.
const std::string kMissingHaptics = "[SingletonScriptableObject] No asset of type " +
                                    Platform::TypeNameOf<HapticSettings>() + " in Programming/Assets";

class SingletonScriptableObjectTest : public testing::Test {
protected:
    // Call it after the files are written. It also replaces an earlier world: the new one is
    // constructed first and the old one destroyed on assignment, so for a moment both exist.
    void StartWorld() {
        world = std::make_unique<Platform::World>();
        world->SetContentRoot(content.Root());
    }

    // Declared before the world and therefore destroyed after it, so the folder is still there
    // while the world shuts down.
    CoreTest::ScratchContent content;
    std::unique_ptr<Platform::World> world;
};

TEST_F(SingletonScriptableObjectTest, FindsTheAssetInTheResourcesFolderAndReadsItsFields) {
    content.WriteAsset("Audio/Thud.json", R"({"type": "AudioClip"})");
    // The sound is referenced by its asset name alone, without the Audio folder. The null must
    // read as an empty reference.
    content.WriteAsset("Settings/Haptics.json", R"({"type": "HapticSettings", "m_EditorSoundActive": true,
        "m_HeavySound": "Thud", "m_LightSound": null})");
    StartWorld();

    HapticSettings* settings = HapticSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Name(), "Haptics");
    EXPECT_TRUE(settings->m_EditorSoundActive);
    ASSERT_TRUE(settings->m_HeavySound);
    EXPECT_EQ(settings->m_HeavySound->Name(), "Thud");
    EXPECT_FALSE(settings->m_LightSound);
    EXPECT_EQ(HapticSettings::Instance(), settings);
}

TEST_F(SingletonScriptableObjectTest, TheFirstAssetOfTheTypeWins) {
    // First sorts ahead of Second by folder and by name alike.
    content.WriteAsset("a/First.json", R"({"type": "HapticSettings", "m_EditorSoundActive": true})");
    content.WriteAsset("b/Second.json", R"({"type": "HapticSettings"})");
    StartWorld();
    ASSERT_NE(HapticSettings::Instance(), nullptr);
    EXPECT_EQ(HapticSettings::Instance()->Name(), "First");
}

TEST_F(SingletonScriptableObjectTest, MissingAssetIsEmptyReportedOnceAndFoundOnceItExists) {
    content.WriteAsset("Thud.json", R"({"type": "AudioClip"})");
    StartWorld();
    LogCapture log;
    EXPECT_EQ(HapticSettings::Instance(), nullptr);
    EXPECT_EQ(HapticSettings::Instance(), nullptr);
    EXPECT_EQ(HapticSettings::Instance(), nullptr);
    size_t reports = 0;
    // Counts only exact matches, as other lines may be logged too. Three failed lookups must add
    // up to one report.
    for (const auto& line : log.lines)
        reports += line.text == kMissingHaptics && line.kind == LogKind::Warning;
    EXPECT_EQ(reports, 1u);

    // Each call looks again, so an asset made later is found.
    auto* late = world->Assets().Create<HapticSettings>("Late");
    EXPECT_EQ(HapticSettings::Instance(), late);
}

TEST_F(SingletonScriptableObjectTest, NoContentFolderMeansEmpty) {
    // Does not go through StartWorld, so this world has no content root.
    world = std::make_unique<Platform::World>();
    EXPECT_EQ(HapticSettings::Instance(), nullptr);
    EXPECT_EQ(UISettings::Instance(), nullptr);
}

TEST_F(SingletonScriptableObjectTest, BrokenFilesAreSkippedWithoutHidingTheAsset) {
    // Both unusable files sort ahead of the good one, so the search has to get past them, logging
    // an error for each.
    content.WriteAsset("a/Broken.json", "{ this is not json");
    content.WriteAsset("b/Unknown.json", R"({"type": "NoSuchType"})");
    // The string "yes" is not a bool. The asset still counts as found, the field keeps its default
    // false, and a warning names the field.
    content.WriteAsset("c/Haptics.json", R"({"type": "HapticSettings", "m_EditorSoundActive": "yes"})");
    StartWorld();
    LogCapture log;
    HapticSettings* settings = HapticSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->m_EditorSoundActive) << "a value of the wrong type keeps the default";
    EXPECT_TRUE(log.Contains("Broken.json", LogKind::Error));
    EXPECT_TRUE(log.Contains("NoSuchType", LogKind::Error));
    EXPECT_TRUE(log.Contains("m_EditorSoundActive", LogKind::Warning));
}

TEST_F(SingletonScriptableObjectTest, EachWorldFindsItsOwnAsset) {
    content.WriteAsset("Haptics.json", R"({"type": "HapticSettings"})");
    StartWorld();
    HapticSettings* first = HapticSettings::Instance();
    ASSERT_NE(first, nullptr);
    // Changes the asset in memory only; the file does not hold this field. If the second world
    // were handed the old object, the true would show up there.
    first->m_EditorSoundActive = true;

    StartWorld();  // the earlier world and its assets are gone
    HapticSettings* second = HapticSettings::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->m_EditorSoundActive) << "a fresh asset, not the earlier world's";

    world = std::make_unique<Platform::World>();  // no content at all
    EXPECT_EQ(HapticSettings::Instance(), nullptr);
}

TEST_F(SingletonScriptableObjectTest, UISettingsNamesTemplates) {
    content.Write("Templates/UI/Button Box.json", R"({"name": "Button Box"})");
    // One name has a template behind it and one has not. The unknown name gives a warning and an
    // empty reference; m_ButtonCircle is absent from the file and is empty too.
    content.WriteAsset("UISettings.json", R"({"type": "UISettings", "m_ButtonBox": "Button Box",
        "m_Tutorial": "No Such Template"})");
    StartWorld();
    LogCapture log;
    UISettings* settings = UISettings::Instance();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->m_ButtonBox.Get(), nullptr);
    EXPECT_EQ(settings->m_ButtonBox.Get()->Name(), "Button Box");
    EXPECT_FALSE(settings->m_ButtonCircle);
    EXPECT_FALSE(settings->m_Tutorial);
    EXPECT_TRUE(log.Contains("No Such Template", LogKind::Warning));
}

}  // namespace
