/*
 * Checks EventHook, which calls methods named in data and listeners added in code. The fixture
 * registers a small component and its methods under text names, and bindings then reach it by
 * object, component name and method name. HookTarget records what it received, so the tests see
 * which calls got through. Bindings count as content that is read and copied, while listeners
 * belong to one hook instance.
 */
#include <gtest/gtest.h>

#include "platform/SceneManager.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/events/EventHook.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

class HookTarget : public ObjectBehaviour {
public:
    int calls = 0;
    std::string lastText;
    void Fire() { ++calls; }
    void Say(const std::string& text) { lastText = text; }
    template <class V>
    void Fields(V&) {}
};

class HookFixture : public ::testing::Test {
protected:
    HookFixture() {
        // The fixture is built anew for each test, so the same names are registered repeatedly in
        // a registry that outlives it.
        TypeRegistry::Global().AddComponent<HookTarget>("HookTestTarget");
        HookMethods::Add<HookTarget>("HookTestTarget", "Fire", &HookTarget::Fire);
        HookMethods::Add<HookTarget>("HookTestTarget", "Say", &HookTarget::Say);
        world.Scenes().CreateScene("Main");
        object = world.CreateObject("Target");
        target = object->AddComponent<HookTarget>();
    }
    World world;
    GameObject* object = nullptr;
    HookTarget* target = nullptr;
};

}  // namespace

TEST_F(HookFixture, BindingsRunFirstThenListenersUntilRemoved) {
    EventHook<> hook;
    std::string order;
    hook.bindings.push_back({object, "HookTestTarget", "Fire", ""});
    // The listener sees a count of 1 only if the binding has already run. Were it still connected
    // at the second Invoke, it would append "before".
    const ConnectionId id = hook.AddListener([&] { order += target->calls == 1 ? "after" : "before"; });
    hook.Invoke();
    EXPECT_EQ(target->calls, 1);
    EXPECT_EQ(order, "after");
    hook.RemoveListener(id);
    hook.Invoke();
    EXPECT_EQ(order, "after");
    EXPECT_EQ(target->calls, 2);
}

TEST_F(HookFixture, TextHooksPassTheirTextUnlessTheBindingGivesOne) {
    EventHook<const std::string&> hook;
    hook.bindings.push_back({object, "HookTestTarget", "Say", ""});
    hook.Invoke("Running");
    EXPECT_EQ(target->lastText, "Running");
    // A non-empty argument in the binding replaces the text passed to Invoke.
    hook.bindings[0].argument = "Fixed";
    hook.Invoke("Jumping");
    EXPECT_EQ(target->lastText, "Fixed");
}

TEST_F(HookFixture, BrokenBindingsAreLoggedAndSkipped) {
    TestSupport::LogCapture log;
    EventHook<> hook;
    // Three ways to fail: no object, an unknown method, and an object without the component. Each
    // costs one warning, and the valid binding after them must still run.
    hook.bindings.push_back({nullptr, "HookTestTarget", "Fire", ""});
    hook.bindings.push_back({object, "HookTestTarget", "Missing", ""});
    hook.bindings.push_back({world.CreateObject("Bare"), "HookTestTarget", "Fire", ""});
    hook.bindings.push_back({object, "HookTestTarget", "Fire", ""});
    hook.Invoke();
    EXPECT_EQ(target->calls, 1);
    EXPECT_EQ(log.Count(LogKind::Warning), 3u);
}

TEST_F(HookFixture, BindingsReadFromContentAndCopiesStartWithoutListeners) {
    EventHook<> hook;
    ReadContext ctx;
    hook.AddListener([] {});
    const Json json = Json::parse(R"({"bindings": [{"component": "HookTestTarget", "method": "Fire"}]})");
    ASSERT_TRUE(FromJson(json, hook, ctx));
    ASSERT_EQ(hook.bindings.size(), 1u);
    EXPECT_EQ(hook.bindings[0].method, "Fire");
    EventHook<> bare;
    ASSERT_TRUE(FromJson(Json::parse(R"([{"component": "HookTestTarget", "method": "Fire"}])"), bare, ctx));
    EXPECT_EQ(bare.bindings.size(), 1u) << "a bare list of bindings reads too";
    {
        // The connection lives only as long as this block, and its end removes the listener.
        ScopedConnection scoped = bare.AddScopedListener([] {});
        EXPECT_EQ(bare.ListenerCount(), 1u);
    }
    EXPECT_EQ(bare.ListenerCount(), 0u);
    // The copy takes the binding but not the listener, which stays with the original even though
    // content was read into that hook after it was added.
    EventHook<> copy = hook;
    EXPECT_EQ(copy.bindings.size(), 1u);
    EXPECT_EQ(copy.ListenerCount(), 0u);
    EXPECT_EQ(hook.ListenerCount(), 1u);
}
