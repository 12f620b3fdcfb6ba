// What differs between this build's hosts before any of them is open: where the saves go, where the
// executable is, whether the content folder can be watched and whether PNG files can be written. The desktop
// and headless hosts share a build; the web build has only the browser's.

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/backend/PlatformBackend.h"
#include "platform/backend/WebBackend.h"
#include "platform/render/Framebuffer.h"
#include "platform/services/Storage.h"

#if !defined(__EMSCRIPTEN__)
#include <stb_image_write.h>

#include "platform/ContentWatcher.h"
#endif

namespace Platform {

#if defined(__EMSCRIPTEN__)

std::string BuildDataFolder() {
    return kWebDataFolder;
}

std::string ExecutableFolder(const char*) {
    return {};
}

void ChooseAudioDriver(const std::string&) {}

std::unique_ptr<FrameSystem> WatchContentFolder(std::function<void()>) {
    Log::Warning("The web host cannot watch its content folder: the content is a package in memory");
    return nullptr;
}

// The web build leaves the image writer out: the page has no disk to write screenshots to.
bool WritePng(const PixelImage&, const std::string& path) {
    Log::Error("Screenshots cannot be written on the web ('" + path + "')");
    return false;
}

#else

std::string BuildDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string folder = ResolveDataFolder(xdg, home);
    if (!(xdg && xdg[0] == '/') && !(home && home[0] != '\0'))
        Log::Warning("Storage: neither XDG_DATA_HOME nor HOME is set; keeping data in ./" + folder);
    return folder;
}

std::string ExecutableFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error && argv0 != nullptr) self = std::filesystem::absolute(argv0, error);
    if (error) return {};
    return self.parent_path().string();
}

void ChooseAudioDriver(const std::string& deviceName) {
    // OpenAL Soft picks its backend when the first device opens; machines without sound use "null".
    if (deviceName == "null") setenv("ALSOFT_DRIVERS", "null", 1);
}

std::unique_ptr<FrameSystem> WatchContentFolder(std::function<void()> onReloaded) {
    return std::make_unique<ContentWatcher>(std::move(onReloaded));
}

bool WritePng(const PixelImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) {
        Log::Error("No image to write to '" + path + "'");
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("Could not write the screenshot '" + path + "'");
        return false;
    }
    return true;
}

#endif

}  // namespace Platform
