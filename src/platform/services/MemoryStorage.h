#pragma once
// Storage held in memory, for tests: files are a map from path to text. Writes and renames can be
// made to fail, to exercise the callers' handling of a full or read-only disk.

#include <map>
#include <string>

#include "platform/services/Storage.h"

namespace Platform {

class MemoryStorage final : public Storage {
public:
    explicit MemoryStorage(std::string dataFolder = "/memory/gangrun")
        : m_DataFolder(std::move(dataFolder)) {}

    const std::string& PersistentDataPath() const override { return m_DataFolder; }
    bool Exists(const std::string& path) const override { return files.count(path) != 0; }
    bool ReadText(const std::string& path, std::string& out) const override {
        auto it = files.find(path);
        if (it == files.end()) return false;
        out = it->second;
        return true;
    }
    bool WriteText(const std::string& path, const std::string& text) override {
        ++writeCount;
        if (failWrites) return false;
        files[path] = text;
        return true;
    }
    bool Rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (failRenames || it == files.end()) return false;
        std::string text = std::move(it->second);
        files.erase(it);
        files[to] = std::move(text);
        return true;
    }

    bool Remove(const std::string& path) override { return files.erase(path) != 0; }

    // The file a name inside the data folder maps to.
    std::string PathOf(const std::string& name) const { return m_DataFolder + "/" + name; }

    std::map<std::string, std::string> files;
    bool failWrites = false;
    bool failRenames = false;
    int writeCount = 0;  // attempted writes, failed ones included

private:
    std::string m_DataFolder;
};

}  // namespace Platform
