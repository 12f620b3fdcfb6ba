// A recording as --replay reads it.
#include <string>

#include "FuzzSupport.h"
#include "Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Setup();
    std::string error;
    if (const auto recording = Gangrun::ParseRecording(Fuzz::Text(data, size), error)) {
        // What is read is what the replay then runs: a bounded number of frames.
        if (recording->frames > (recording->events.empty() ? 0 : recording->events.back().frame) +
                                    Gangrun::kMaxFramesAfterLastEvent &&
            recording->frames > Gangrun::kMaxRecordedFrames)
            __builtin_trap();
    }
    return 0;
}
