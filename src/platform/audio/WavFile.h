#pragma once
// 16-bit mono PCM WAV files (the offline mix of a headless run).

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// The bytes of a WAV file holding these samples.
std::string WavBytes(const std::vector<int16_t>& samples, int32_t sampleRate);
// Writes it; false (logged) when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int32_t sampleRate);

}  // namespace Platform
