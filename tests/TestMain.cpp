#include <cstdlib>

#include <gtest/gtest.h>

#include "GameTypes.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Engine log lines are noise in a passing run; GR_TEST_LOG=1 shows them.
    const char* show = std::getenv("GR_TEST_LOG");
    Platform::Log::SetEchoToStderr(show && *show == '1');
    RegisterGameTypes();
    return RUN_ALL_TESTS();
}
