// The engine log: subscribers get the text, the stack trace and the kind; lines are echoed to stderr.

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

// Turns the stderr echo on for one test (the test runner silences it) and back off afterwards.
class EchoOn {
public:
    // The old setting is read before it is overwritten, so the destructor can put back whatever
    // was there, on or off.
    EchoOn() : m_Was(Log::EchoToStderr()) { Log::SetEchoToStderr(true); }
    ~EchoOn() { Log::SetEchoToStderr(m_Was); }

private:
    bool m_Was;
};

// Info, Warning and Error are called without a trace, and the plain line shows that it then
// arrives as an empty string. Exception and Write pass theirs on unchanged.
TEST(EngineLog, SubscribersGetTextTraceAndKind) {
    TestSupport::LogCapture log;
    Log::Info("plain");
    Log::Warning("careful");
    Log::Error("broken");
    Log::Exception("thrown", "  at Thing on 'Player'\n");
    Log::Write(LogKind::Warning, "written", "trace");
    // Stops the test here if a line is missing, since the checks below index into the list.
    ASSERT_EQ(log.lines.size(), 5u);
    EXPECT_EQ(log.lines[0].text, "plain");
    EXPECT_EQ(log.lines[0].kind, LogKind::Info);
    EXPECT_EQ(log.lines[0].stackTrace, "");
    EXPECT_EQ(log.lines[1].kind, LogKind::Warning);
    EXPECT_EQ(log.lines[2].kind, LogKind::Error);
    EXPECT_EQ(log.lines[3].kind, LogKind::Exception);
    EXPECT_EQ(log.lines[3].stackTrace, "  at Thing on 'Player'\n");
    EXPECT_EQ(log.lines[4].stackTrace, "trace");
}

// The callback disconnects itself while its own message is being delivered. The capture, connected
// after it, must still get that message as well as the next: one call here, two lines there.
TEST(EngineLog, ASubscriberThatLeavesDuringDeliveryIsSafe) {
    // Captured by reference, because Connect returns the id only after the lambda has been built.
    ConnectionId id = 0;
    int calls = 0;
    id = Log::MessageReceived().Connect([&](const std::string&, const std::string&, LogKind) {
        ++calls;
        Log::MessageReceived().Disconnect(id);
    });
    TestSupport::LogCapture log;
    Log::Info("one");
    Log::Info("two");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(EngineLog, LinesAreEchoedToStderrWithTheirKind) {
    EchoOn echo;
    ::testing::internal::CaptureStderr();
    Log::Info("hello");
    Log::Warning("watch out");
    Log::Error("failed");
    Log::Exception("thrown", "  at here");
    const std::string out = ::testing::internal::GetCapturedStderr();
    // Info has no prefix. The trace follows on its own line and gets a line end although the text
    // passed in had none.
    EXPECT_EQ(out, "hello\nwarning: watch out\nerror: failed\nexception: thrown\n  at here\n");
}

TEST(EngineLog, SilencedEchoStillTellsSubscribers) {
    const bool was = Log::EchoToStderr();
    Log::SetEchoToStderr(false);
    TestSupport::LogCapture log;
    ::testing::internal::CaptureStderr();
    Log::Error("quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(log.lines.size(), 1u);
    // Put back by hand; the checks above do not stop the test, so this line is reached even when
    // one fails.
    Log::SetEchoToStderr(was);
}

}  // namespace
