/*
 * Checks the static logging calls, which write to the engine log and, when a Logger component with
 * a label is present, also append to that label. Exceptions take a second path: the registered
 * logger listens to the engine log and appends those itself, whoever raised them. One logger is
 * registered at a time, so several tests deal with who that is, how a later one takes over and
 * what happens when a lookup comes before the logger's own creation hook. LogCapture shows the
 * engine side and the label text shows the other.
 */
#include "core/Logger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "CoreTestSupport.h"
#include "platform/TextLabel.h"
#include "support/LogCapture.h"

namespace {

using Corvane::Core::Logger;
using Platform::Color;
using Platform::LogKind;
using TestSupport::LogCapture;

// Has to follow the wording of the logger's own warning, because the tests search the captured
// lines for it.
const std::string kDuplicate = "[Logger] There is more than one Logger in the scene.";

class LoggerTest : public CoreTest::CoreFixture {
protected:
    // A console object: a label and the logger that writes to it.
    Logger* MakeLogger(const std::string& name, Platform::TextLabel** label = nullptr) {
        Platform::GameObject* object = world.CreateObject(name);
        auto* text = object->AddComponent<Platform::TextLabel>();
        auto* logger = object->AddComponent<Logger>();
        // The label is assigned only after AddComponent returns, so on an active object the
        // creation hook runs before there is a label.
        logger->logText = text;
        if (label) *label = text;
        return logger;
    }
};

TEST_F(LoggerTest, LinesGoToTheEngineLogWithTheirTagAndKind) {
    LogCapture log;
    Logger::Log("PlayerData", " loaded");
    Logger::LogWarning("Ads", "no fill");
    Logger::LogError("A", "b");
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0].text, "[PlayerData]  loaded") << "two spaces: the message's own and the format's";
    EXPECT_EQ(log.lines[0].kind, LogKind::Info);
    EXPECT_EQ(log.lines[1].text, "[Ads] no fill");
    EXPECT_EQ(log.lines[1].kind, LogKind::Warning);
    EXPECT_EQ(log.lines[2].text, "[A] b");
    EXPECT_EQ(log.lines[2].kind, LogKind::Error);
    // Logging works with no Logger in the world, and the calls do not create one.
    EXPECT_EQ(Logger::Instance(), nullptr);
}

TEST_F(LoggerTest, LinesAreAppendedToTheLabelPlainOrColouredBySeverity) {
    Platform::TextLabel* label = nullptr;
    Logger* logger = MakeLogger("Console", &label);
    ASSERT_EQ(Logger::Instance(), logger);

    Logger::Log("PlayerData", " loaded");
    Logger::LogWarning("W", "x");
    Logger::LogError("A", "b");
    EXPECT_EQ(label->text, "[PlayerData]  loaded\n[W] x\n[A] b\n");

    label->text.clear();
    logger->enableTextColor = true;
    logger->errorColor = Color(1, 0, 0, 1);
    logger->warningColor = Color(1, 1, 0, 0.5f);
    // Colouring applies to warnings and errors only; an info line stays plain even when it is
    // switched on.
    Logger::Log("I", "plain");
    Logger::LogWarning("W", "x");
    Logger::LogError("A", "b");
    EXPECT_EQ(label->text,
              "[I] plain\n"
              "<color=#FFFF0080>[W] x</color>\n"
              "<color=#FF0000FF>[A] b</color>\n");
}

TEST_F(LoggerTest, ColourTagsUseEightUpperCaseDigits) {
    struct Case {
        Color color;
        const char* hex;
    };
    // Channels are clamped to 0..1, scaled by 255 and rounded. So 0.2 gives 51, or 33 in hex, 0.5
    // gives 127.5 and then 128, or 80, while 2.0 ends at FF and -1.0 at 00.
    for (const Case& c :
         {Case{Color(1, 0, 0, 1), "FF0000FF"}, Case{Color(0, 0, 0, 0), "00000000"},
          Case{Color(0.2f, 0.4f, 0.6f, 0.8f), "336699CC"}, Case{Color(2.0f, -1.0f, 0.5f, 1), "FF0080FF"}}) {
        EXPECT_EQ(Logger::ColorTag(c.color, "line"), std::string("<color=#") + c.hex + ">line</color>");
    }
}

TEST_F(LoggerTest, WithoutALabelOnlyTheEngineLogGetsTheLines) {
    Logger* logger = MakeLogger("Console");
    // A null label must be tolerated: the line still reaches the engine log once and nothing is
    // appended.
    logger->logText = nullptr;
    LogCapture log;
    Logger::LogError("A", "b");
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(LoggerTest, ExceptionsAreAppendedWithTheirTraceAndOtherEngineLinesAreNot) {
    Platform::TextLabel* label = nullptr;
    Logger* logger = MakeLogger("Console", &label);
    Platform::Log::Info("engine info");
    Platform::Log::Warning("engine warning");
    Platform::Log::Error("engine error");
    // Lines written straight to the engine log do not reach the label, not even errors. Only the
    // exception kind is picked up, which also keeps lines from Logger's own calls from being
    // appended twice.
    EXPECT_EQ(label->text, "");

    Platform::Log::Exception("boom", "  at Gang on 'Player'\n  at Level\n");
    // The label gets the message, a line break, the trace without its final break, and one closing
    // break, so the text does not end in a blank line.
    EXPECT_EQ(label->text, "boom\n  at Gang on 'Player'\n  at Level\n");

    label->text.clear();
    logger->enableTextColor = true;
    logger->errorColor = Color(1, 0, 0, 1);
    Platform::Log::Exception("bang", "  at X\n");
    // The trace's last break is dropped before the closing tag, so the tag ends on the same line
    // as the text.
    EXPECT_EQ(label->text, "<color=#FF0000FF>bang\n  at X</color>\n");

    label->text.clear();
    logger->enableTextColor = false;
    Platform::Log::Exception("no trace", "");
    // An empty trace still gets its line, hence two breaks.
    EXPECT_EQ(label->text, "no trace\n\n");
}

TEST_F(LoggerTest, AnExceptionInABehaviourReachesTheLabel) {
    struct Faulty final : Platform::ObjectBehaviour {
        void OnUpdate() override { throw std::runtime_error("update failed"); }
    };
    Platform::TextLabel* label = nullptr;
    MakeLogger("Console", &label);
    world.CreateObject("Faulty")->AddComponent<Faulty>();
    host.RunFrames(1);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // and leaves the trace that follows open.
    EXPECT_EQ(label->text.rfind("update failed\n", 0), 0u) << label->text;
}

TEST_F(LoggerTest, ASecondLoggerWarnsAndStaysSilentUntilTheFirstIsGone) {
    Platform::TextLabel* firstLabel = nullptr;
    Platform::TextLabel* secondLabel = nullptr;
    Logger* first = MakeLogger("Console", &firstLabel);
    LogCapture log;
    // The duplicate is reported as it is created, and the first logger stays registered.
    Logger* second = MakeLogger("Console 2", &secondLabel);
    EXPECT_TRUE(log.Contains(kDuplicate, LogKind::Warning));
    EXPECT_EQ(Logger::Instance(), first);

    Logger::Log("T", "one");
    Platform::Log::Exception("oops", "");
    EXPECT_EQ(firstLabel->text, "[T] one\noops\n\n");
    EXPECT_EQ(secondLabel->text, "");

    // first and firstLabel belong to the object destroyed here, so neither is used again below.
    world.Destroy(first->GetGameObject());
    Platform::Log::Exception("unheard", "");  // the first no longer listens, the second not yet
    EXPECT_EQ(secondLabel->text, "");
    Logger::Log("T", "two");  // the lookup finds and registers the second
    EXPECT_EQ(Logger::Instance(), second);
    Platform::Log::Exception("heard", "");
    // "unheard" is missing because exceptions are heard only once a logger is registered; it is
    // not delivered later.
    EXPECT_EQ(secondLabel->text, "[T] two\nheard\n\n");
}

TEST_F(LoggerTest, LookupFromASiblingsCreationHookIsNotADuplicate) {
    struct EarlyUser final : Platform::ObjectBehaviour {
        void OnCreate() override { Logger::Log("Early", "hello"); }
    };
    TestSupport::LogCapture log;
    Platform::GameObject* object = world.CreateObject("Console");
    // Holds back the creation hooks until all three components exist and the label is set. On an
    // active object EarlyUser would log before there was a logger to find.
    object->SetActive(false);
    auto* label = object->AddComponent<Platform::TextLabel>();
    object->AddComponent<EarlyUser>();
    auto* logger = object->AddComponent<Logger>();
    logger->logText = label;
    object->SetActive(true);  // EarlyUser's creation hook runs before the logger's
    EXPECT_EQ(Logger::Instance(), logger);
    // The early lookup has already registered this logger, so when its own hook runs it must
    // recognise itself rather than warn about a second one.
    EXPECT_FALSE(log.Contains(kDuplicate));
    EXPECT_EQ(label->text, "[Early] hello\n");
    // Two subscriptions would append this text twice.
    Platform::Log::Exception("once", "");
    EXPECT_EQ(label->text, "[Early] hello\nonce\n\n") << "subscribed once";
}

TEST_F(LoggerTest, FieldsComeFromContent) {
    // logText names the object and resolves to the TextLabel on it. The error colour has six
    // digits, so its alpha becomes 1 and the tag ends in FF.
    world.Scenes().RegisterScene("Debug", Platform::ParseJson(R"({"objects": [{"name": "Console",
        "components": [{"type": "TextLabel"}, {"type": "Logger", "logText": "Console", "enableTextColor": true,
        "warningColor": {"r": 0, "g": 1, "b": 0, "a": 1}, "errorColor": "#0000FF"}]}]})"));
    ASSERT_NE(world.Scenes().LoadScene("Debug"), nullptr);
    Logger* logger = Logger::Instance();
    ASSERT_NE(logger, nullptr);
    Logger::LogWarning("W", "x");
    Logger::LogError("E", "y");
    EXPECT_EQ(logger->GetComponent<Platform::TextLabel>()->text,
              "<color=#00FF00FF>[W] x</color>\n<color=#0000FFFF>[E] y</color>\n");
}

}  // namespace
