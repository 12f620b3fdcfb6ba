#include "platform/audio/WavFile.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace Platform {

namespace {
void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}
}  // namespace

std::string WavBytes(const std::vector<int16_t>& samples, int32_t sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);                                      // format chunk size
    PutLittleEndian(out, 1, 2);                                       // PCM
    PutLittleEndian(out, 1, 2);                                       // mono
    PutLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);       // samples per second
    PutLittleEndian(out, static_cast<uint32_t>(sampleRate) * 2u, 4);  // bytes per second
    PutLittleEndian(out, 2, 2);                                       // bytes per sample frame
    PutLittleEndian(out, 16, 2);                                      // bits per sample
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (int16_t sample : samples)
        PutLittleEndian(out, static_cast<uint16_t>(sample), 2);
    return out;
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int32_t sampleRate) {
    // Through the file system's writer rather than a file stream: streams bring the locale machinery
    // into the web build, which has no use for it.
    if (!FileSystem::WriteTextAtomic(path, WavBytes(samples, sampleRate))) {
        Log::Error("The sound of the run could not be written to " + path);
        return false;
    }
    return true;
}

}  // namespace Platform
