/*
 * Runs the content checker twice: on the shipped content, where a single reported problem fails
 * the test, and on a damaged copy in a temporary folder. The copy gets one removed scene and four
 * files written with different faults, so each expectation can be tied to the file that caused it.
 * An untouched level must stay unreported, and the command-line form of the check must turn the
 * same damage into an error exit code.
 */
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "ContentCheck.h"
#include "GameRun.h"
#include "GameTypes.h"
#include "RunFolder.h"
#include "platform/services/TempFolder.h"

namespace {

using Gangrun::CheckContent;
using Gangrun::ContentProblem;

// The file must match exactly, while the message only has to contain the fragment. An empty
// fragment is found in every message, so it asks whether the file has any problem at all.
bool Reports(const std::vector<ContentProblem>& problems, const std::string& file,
             const std::string& fragment) {
    return std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
        return p.file == file && p.message.find(fragment) != std::string::npos;
    });
}

TEST(ContentCheck, TheShippedContentHasNoProblem) {
    RegisterGameTypes();
    const std::vector<ContentProblem> problems = CheckContent(GR_CONTENT_DIR);
    for (const ContentProblem& p : problems)
        ADD_FAILURE() << p.file << ": " << p.message;
}

TEST(ContentCheck, EachBrokenFileIsReportedWithThePlaceInsideIt) {
    RegisterGameTypes();
    TestSupport::TempFolder folder;
    const std::filesystem::path root = folder.Path();
    std::filesystem::copy(GR_CONTENT_DIR, root, std::filesystem::copy_options::recursive);
    std::filesystem::remove(root / "Scenes/UIScene.json");
    RunFolder::WriteAll(root / "Scenes/Level3.json", R"({"objects": [{"name": "Gate", "components": [)");
    RunFolder::WriteAll(root / "Templates/Broken.json",
                        R"({"name": "Broken", "children": [{"name": "Label", "components": [)"
                        R"({"type": "TextLabel", "fontSize": "big"}]}]})");
    // The brackets balance, so nesting is the only fault here: 3000 levels against a limit of 256.
    RunFolder::WriteAll(root / "Templates/Deep.json", std::string(3000, '[') + std::string(3000, ']'));
    RunFolder::WriteAll(root / "Programming/Assets/LevelLoop/States/Finish.json",
                        R"({"type": "State", "name": "Finish", "m_Action": "ActionLevelFinish", )"
                        R"("m_NextState": "", "m_StartDelay": 0, "m_EndDelay": 1e9})");

    const std::vector<ContentProblem> problems = CheckContent(root.string());
    EXPECT_TRUE(Reports(problems, "Scenes/UIScene.json", "missing"));
    EXPECT_TRUE(Reports(problems, "Scenes/Level3.json", "could not be read as JSON"));
    EXPECT_TRUE(Reports(problems, "Templates/Broken.json", "'fontSize'"));
    EXPECT_TRUE(Reports(problems, "Templates/Broken.json", "Label"));
    EXPECT_TRUE(Reports(problems, "Templates/Deep.json", "nests deeper than 256 levels"));
    // This problem is filed under the assets folder, not under Finish.json.
    EXPECT_TRUE(Reports(problems, "Programming/Assets", "m_EndDelay"));
    EXPECT_FALSE(Reports(problems, "Scenes/Level2.json", ""));
    EXPECT_EQ(Gangrun::RunContentCheck(root.string()), Gangrun::kExitNoContent);
}

}  // namespace
