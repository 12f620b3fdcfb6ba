/*
 * Checks where saved data goes and how the file-backed and in-memory storages behave when
 * operations succeed or fail. The file tests work in a fresh temporary folder and provoke failures
 * by putting folders where files are expected. A failed operation must leave the previous content,
 * and the caller's output text, as they were. The in-memory storage gets its failures from
 * switches instead.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/services/MemoryStorage.h"
#include "platform/services/Storage.h"
#include "platform/services/TempFolder.h"

using namespace Platform;

namespace {

// A null pointer stands for a variable that is not set, as getenv reports it, and an empty string
// for one set to nothing. Both must be treated alike.
struct FolderCase {
    const char* xdg;
    const char* home;
    const char* expected;
};

// Reads past the storage under test, so the checks see what is really on disk.
std::string ReadFile(const std::string& path) {
    std::string text;
    EXPECT_TRUE(FileSystem::ReadText(path, text)) << path;
    return text;
}

}  // namespace

TEST(StorageFolder, FollowsXdgThenHome) {
    const FolderCase cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/gangrun"},
        {"/xdg/data/", "/home/p", "/xdg/data/gangrun"},
        {"relative/data", "/home/p", "/home/p/.local/share/gangrun"},  // relative XDG paths are ignored
        {"", "/home/p", "/home/p/.local/share/gangrun"},
        {nullptr, "/home/p", "/home/p/.local/share/gangrun"},
        {nullptr, "", "gangrun-data"},
        {nullptr, nullptr, "gangrun-data"},
    };
    for (const FolderCase& c : cases)
        EXPECT_EQ(ResolveDataFolder(c.xdg, c.home), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
}

TEST(FileStorage, CreatesItsFolderOnFirstWriteAndReadsBack) {
    TestSupport::TempFolder temp;
    // The trailing slash is dropped from the reported path, so appending "/data.json" below gives
    // a single separator.
    FileStorage storage(temp / "deep/data/");
    EXPECT_EQ(storage.PersistentDataPath(), temp / "deep/data");
    const std::string path = storage.PersistentDataPath() + "/data.json";

    EXPECT_FALSE(storage.Exists(path));
    // The marker text shows that a failed read leaves the output argument alone.
    std::string text = "untouched";
    EXPECT_FALSE(storage.ReadText(path, text));
    EXPECT_EQ(text, "untouched");

    ASSERT_TRUE(storage.WriteText(path, "{\"a\":1}"));
    EXPECT_TRUE(storage.Exists(path));
    ASSERT_TRUE(storage.ReadText(path, text));
    EXPECT_EQ(text, "{\"a\":1}");

    // The second write goes over an existing file, the case in which the temporary file has to
    // replace it.
    ASSERT_TRUE(storage.WriteText(path, "{\"a\":2}"));
    EXPECT_EQ(ReadFile(path), "{\"a\":2}");
    // The temporary file of the atomic write does not linger.
    EXPECT_EQ(FileSystem::ListFiles(storage.PersistentDataPath(), ".tmp", false).size(), 0u);
}

TEST(FileStorage, FailedWriteKeepsThePreviousFile) {
    TestSupport::TempFolder temp;
    FileStorage storage(temp.Path());
    const std::string path = temp / "data.json";
    ASSERT_TRUE(storage.WriteText(path, "previous"));
    // A folder where the temporary file must go makes the write fail before anything is replaced.
    std::filesystem::create_directory(path + ".tmp");
    EXPECT_FALSE(storage.WriteText(path, "next"));
    EXPECT_EQ(ReadFile(path), "previous");
}

TEST(FileStorage, AfterChangeHookRunsOnlyAfterSuccessfulChanges) {
    TestSupport::TempFolder temp;
    FileStorage storage(temp.Path());
    int changes = 0;
    // The hook captures a local by reference, so that counter is declared after the storage but
    // must not be used by it once the test body ends.
    storage.SetAfterChange([&] { ++changes; });

    ASSERT_TRUE(storage.WriteText(temp / "a.json", "a"));
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(storage.Rename(temp / "a.json", temp / "b.json"));
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(storage.Exists(temp / "a.json"));
    EXPECT_EQ(ReadFile(temp / "b.json"), "a");

    // Two different failures, a missing source and a blocked temporary file, must both leave the
    // count at 2.
    EXPECT_FALSE(storage.Rename(temp / "missing.json", temp / "c.json"));
    std::filesystem::create_directory(temp / "d.json.tmp");
    EXPECT_FALSE(storage.WriteText(temp / "d.json", "d"));
    EXPECT_EQ(changes, 2);
}

TEST(FileStorage, ReadingAFolderFails) {
    TestSupport::TempFolder temp;
    FileStorage storage(temp.Path());
    // On Linux a folder can be opened for reading and only the read itself fails, so a successful
    // open is not enough to report success.
    std::filesystem::create_directory(temp / "data.json");
    std::string text;
    EXPECT_FALSE(storage.ReadText(temp / "data.json", text));
}

TEST(MemoryStorage, RenameReplacesAndFailuresAreInjectable) {
    MemoryStorage storage;
    const std::string a = storage.PathOf("a"), b = storage.PathOf("b");
    ASSERT_TRUE(storage.WriteText(a, "1"));
    ASSERT_TRUE(storage.WriteText(b, "2"));
    // The target already exists. The rename overwrites it, so b then holds "1" and a is gone.
    ASSERT_TRUE(storage.Rename(a, b));
    EXPECT_FALSE(storage.Exists(a));
    EXPECT_EQ(storage.files.at(b), "1");

    storage.failWrites = true;
    EXPECT_FALSE(storage.WriteText(b, "3"));
    EXPECT_EQ(storage.files.at(b), "1");
    EXPECT_EQ(storage.writeCount, 3);

    storage.failRenames = true;
    // A refused rename must leave the source entry in place.
    EXPECT_FALSE(storage.Rename(b, a));
    EXPECT_TRUE(storage.Exists(b));
}
