/*
 * Checks the global service slots: what they return when empty, and how a scope fills them and
 * later restores them. ScopedServices takes ownership of the services it is given, and nested
 * scopes must unwind in reverse order. The slots are process-wide, so the tests reset them at both
 * ends.
 */
#include <gtest/gtest.h>

#include "platform/services/MemoryStorage.h"
#include "platform/services/Services.h"

using namespace Platform;

TEST(Services, StandInsServeWhenNothingIsInstalled) {
    Services::Reset();
    EXPECT_NE(dynamic_cast<MemoryStorage*>(&Services::GetStorage()), nullptr);
    EXPECT_EQ(Services::GetRemoteConfig().GetValue("Parameters", "local"), "local");
    Services::GetAnalytics().LevelStarted(1);  // dropped, harmlessly
    EXPECT_FALSE(Services::GetApplication().IsQuitting());
    Services::Reset();
}

TEST(Services, ScopedServicesPutBackExactlyWhatTheyReplaced) {
    Services::Reset();
    auto outerStorage = std::make_unique<MemoryStorage>("/outer");
    // Ownership moves into the scope below, so the raw pointer is kept to recognise the object by
    // address.
    Storage* outer = outerStorage.get();
    {
        ScopedServices first({.storage = std::move(outerStorage)});
        EXPECT_EQ(&Services::GetStorage(), outer);
        {
            auto recorder = std::make_unique<RecordingAnalytics>();
            // Valid only while the inner scope lives, because that scope owns the recorder.
            RecordingAnalytics* recording = recorder.get();
            ScopedServices second(
                {.storage = std::make_unique<MemoryStorage>("/inner"), .analytics = std::move(recorder)});
            EXPECT_EQ(Services::GetStorage().PersistentDataPath(), "/inner");
            Services::GetAnalytics().LevelFailed(2);
            EXPECT_EQ(recording->events.size(), 1u);
        }
        EXPECT_EQ(&Services::GetStorage(), outer);
        // The analytics slot was empty before the inner scope: it is empty again, not the recorder.
        EXPECT_NE(dynamic_cast<NullAnalytics*>(&Services::GetAnalytics()), nullptr);
    }
    // With both scopes gone, the fallback storage answers again with its own path.
    EXPECT_EQ(Services::GetStorage().PersistentDataPath(), "/memory/gangrun");
    Services::Reset();
}
