/*
 * Checks the order in which the content folder is chosen, on a small tree built afresh for each
 * test. An explicit folder is tried alone; otherwise the content folder beside the executable
 * comes before the source tree. The folders that count as usable here hold nothing but an empty
 * Scenes folder, and an empty string is the answer when no candidate fits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "ContentLocation.h"

namespace {

namespace fs = std::filesystem;

class ContentLocation : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's tree.
        root = fs::temp_directory_path() / ("gangrun-content-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "exe" / "content" / "Scenes");
        fs::create_directories(root / "source" / "Scenes");
        fs::create_directories(root / "empty");
    }
    void TearDown() override { fs::remove_all(root); }
    std::string P(const char* relative) const { return (root / relative).string(); }
    fs::path root;
};

TEST_F(ContentLocation, PrefersTheFolderBesideTheExecutable) {
    EXPECT_EQ(Gangrun::FindContentRoot("", P("exe"), P("source")), P("exe/content"));
}

TEST_F(ContentLocation, FallsBackToTheSourceTree) {
    EXPECT_EQ(Gangrun::FindContentRoot("", P("empty"), P("source")), P("source"));
}

TEST_F(ContentLocation, AnExplicitFolderIsTheOnlyCandidate) {
    EXPECT_EQ(Gangrun::FindContentRoot(P("source"), P("exe"), ""), P("source"));
    // A mistyped --content must not quietly play the content found elsewhere.
    EXPECT_EQ(Gangrun::FindContentRoot(P("empty"), P("exe"), P("source")), "");
}

TEST_F(ContentLocation, NothingUsableGivesEmpty) {
    EXPECT_EQ(Gangrun::FindContentRoot("", P("empty"), P("nowhere")), "");
    EXPECT_EQ(Gangrun::FindContentRoot("", "", ""), "");
}

}  // namespace
