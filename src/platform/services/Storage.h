#pragma once
// The game's persistent data folder and whole-file text access inside it. The game builds its paths
// as PersistentDataPath() + "/" + file name and reads and writes whole files through the storage in
// use (see Services), so tests can run against memory and the web build can sync its folder.

#include <functional>
#include <string>

namespace Platform {

class Storage {
public:
    virtual ~Storage() = default;

    // The per-application writable folder, without a trailing separator.
    virtual const std::string& PersistentDataPath() const = 0;
    virtual bool Exists(const std::string& path) const = 0;
    // Whether the path is a file whose whole text can be read (not a folder, FIFO or device).
    virtual bool IsRegularFile(const std::string& path) const { return Exists(path); }
    // The whole file; false (out untouched) when it cannot be read.
    virtual bool ReadText(const std::string& path, std::string& out) const = 0;
    // Replaces the whole file. A failed or interrupted write leaves the previous file as it was.
    virtual bool WriteText(const std::string& path, const std::string& text) = 0;
    // Moves a file, replacing any file at `to`.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // Deletes a file; false when there was none or it could not be deleted.
    virtual bool Remove(const std::string& path) = 0;
};

// Files on the local file system under a data folder that is created on the first write.
class FileStorage final : public Storage {
public:
    explicit FileStorage(std::string dataFolder);

    const std::string& PersistentDataPath() const override { return m_DataFolder; }
    bool Exists(const std::string& path) const override;
    bool IsRegularFile(const std::string& path) const override;
    bool ReadText(const std::string& path, std::string& out) const override;
    bool WriteText(const std::string& path, const std::string& text) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;

    // Called after every successful write or rename. The web build mounts the data folder on an
    // IndexedDB-backed file system that reaches the browser's storage only when synced.
    void SetAfterChange(std::function<void()> callback) { m_AfterChange = std::move(callback); }

private:
    void Changed() const;

    std::string m_DataFolder;
    std::function<void()> m_AfterChange;
};

// The desktop data folder: $XDG_DATA_HOME/gangrun when that is an absolute path, else
// $HOME/.local/share/gangrun; "gangrun-data" in the working folder when neither is known. Both
// arguments may be null (unset).
std::string ResolveDataFolder(const char* xdgDataHome, const char* home);

}  // namespace Platform
