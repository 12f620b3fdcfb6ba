// Destruction: at once for hooks, searches and handles; memory at the end of the frame; delayed
// destroys at the fixed point of the frame; safe in the middle of any stage.

#include "platform/EngineTestSupport.h"
#include "platform/TemplateLibrary.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace EngineTest;

namespace {

// Takes the world and the frame-running host from the engine fixture; the derived class gives
// these tests a suite name of their own.
class Destroying : public EngineFixture {};

TEST_F(Destroying, TakesTheObjectAndItsChildrenOutAtOnce) {
    GameObject* root = world.CreateObject("Root");
    Probe* rootProbe = AddProbe(*root, "root");
    root->AddComponent<Marker>();
    GameObject* child = world.CreateObject("Child", root->GetTransform());
    AddProbe(*child, "child");
    GameObject* bystander = world.CreateObject("Bystander");
    host.RunFrames(1);
    // Taken before the destroy, so the later difference of 2 stands for Root and Child, with
    // Bystander still counted.
    const size_t countBefore = world.ObjectCount();

    Ref<GameObject> rootRef(root);
    Ref<GameObject> childRef(child);
    Ref<Transform> transformRef(root->GetTransform());
    Ref<Probe> probeRef(rootProbe);
    // A handle to the base type made from the derived handle has to go empty along with it.
    Ref<Component> asComponent(probeRef);
    // Drops the creation and first-frame entries, so the journal below holds just what Destroy
    // itself sets off.
    Events().clear();
    world.Destroy(root);

    // The whole tree is disabled first, parent before child, and only then destroyed in the same
    // order. A disable hook can therefore still count on its relatives not having had their
    // destroy hooks.
    EXPECT_EQ(Events(), (Journal{"root:disable", "child:disable", "root:destroy", "child:destroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(transformRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(asComponent);
    EXPECT_TRUE(probeRef == nullptr);
    EXPECT_EQ(world.FindObjectByName("Root"), nullptr);
    EXPECT_EQ(world.FindObjectByName("Child"), nullptr);
    EXPECT_EQ(world.FindFirstObjectOfType<Marker>(), nullptr);
    EXPECT_TRUE(world.FindObjectsOfType<Probe>().empty());
    EXPECT_EQ(world.ObjectCount(), countBefore - 2);
    EXPECT_EQ(world.FindObjectByName("Bystander"), bystander);
    Events().clear();
    // The first frame ends by freeing the memory; the second runs with the object really gone.
    host.RunFrames(2);
    EXPECT_EQ(Only("root:").size(), 0u) << "a destroyed behaviour never runs again";
}

TEST_F(Destroying, AChildAloneLeavesItsParent) {
    GameObject* root = world.CreateObject("Root");
    GameObject* a = world.CreateObject("A", root->GetTransform());
    GameObject* b = world.CreateObject("B", root->GetTransform());
    world.Destroy(a);
    // The parent's list shrinks before any frame has run, and B moves up to index 0. The check
    // after the frame shows that freeing A does not remove a second entry.
    ASSERT_EQ(root->GetTransform()->ChildCount(), 1u);
    EXPECT_EQ(root->GetTransform()->GetChild(0), b->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("A"), nullptr);
    host.RunFrames(1);
    EXPECT_EQ(root->GetTransform()->ChildCount(), 1u);
}

TEST_F(Destroying, AComponentAloneLeavesItsObject) {
    GameObject* object = world.CreateObject("A");
    Probe* first = AddProbe(*object, "first");
    AddProbe(*object, "second");
    auto* marker = object->AddComponent<Marker>();
    Events().clear();
    world.Destroy(first);
    EXPECT_EQ(Events(), (Journal{"first:disable", "first:destroy"}));
    // The search already skips the first probe, although its slot stays in the component list
    // until the frame ends.
    EXPECT_EQ(object->GetComponent<Probe>()->id, "second");
    EXPECT_EQ(object->GetComponents<Probe>().size(), 1u);
    world.Destroy(marker);
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    host.RunFrames(2);
    // Two entries, the disable and the destroy from above: two more frames add no hook for it.
    EXPECT_EQ(Only("first:").size(), 2u);
    // What remains is the Transform and the second probe.
    EXPECT_EQ(object->Components().size(), 2u) << "the freed slots are gone after the frame";
}

TEST_F(Destroying, RefusesTransformsAndTemplates) {
    TestSupport::LogCapture log;
    GameObject* object = world.CreateObject("A");
    // A request for the Transform alone is refused with an error and does not fall back to
    // destroying the whole object.
    world.Destroy(object->GetTransform());
    EXPECT_TRUE(object->IsAlive());
    EXPECT_TRUE(log.Contains("Transform cannot be removed", LogKind::Error));

    GameObject* shape = world.Templates().Register("Shape", Json::parse(R"({"name": "Shape"})"));
    ASSERT_NE(shape, nullptr);
    world.Destroy(shape);
    world.Destroy(shape, 0.01f);  // a delayed request is refused the same way
    // The 0.01 s delay falls due within the first 0.02 s frame, so three frames leave room for a
    // wrongly accepted request to show.
    host.RunFrames(3);
    EXPECT_TRUE(shape->IsAlive());
    EXPECT_EQ(world.Templates().Get("Shape"), shape);
    // One error for each refused request: the Transform, the template at once and the template
    // with a delay.
    EXPECT_EQ(log.Count(LogKind::Error), 3u);
}

TEST_F(Destroying, NullAndAlreadyDestroyedAreIgnored) {
    GameObject* object = world.CreateObject("A");
    AddProbe(*object, "a");
    world.Destroy(static_cast<GameObject*>(nullptr));
    world.Destroy(static_cast<Component*>(nullptr));
    Ref<GameObject> ref(object);
    world.Destroy(object);
    // The handle is empty by now, so this passes null, while the next call passes the raw pointer
    // of an object already destroyed.
    world.Destroy(ref.Get());
    world.Destroy(object, 1.0f);  // the memory is still there until the frame ends
    // Sixty frames of 0.02 s make 1.2 s, which is past the 1 s delay, so a request wrongly kept
    // would have come due.
    host.RunFrames(60);
    EXPECT_EQ(Only("a:destroy").size(), 1u);
}

struct DelayCase {
    const char* name;
    // True destroys just the probe and leaves its object alive; false destroys the object with the
    // probe on it.
    bool component;
    float delay;
    int framesAlive;  // frames that end with the target still alive
};

TEST_F(Destroying, DelayedDestroyHappensAtTheEndOfTheFrameItFallsDueIn) {
    const DelayCase cases[] = {
        {"object, 0.1 s", false, 0.1f, 4},      // five frames of 0.02 s reach 0.1 s, float rounding aside
        {"component, 0.05 s", true, 0.05f, 2},  // time 0.06 in frame 3
        {"object, tiny delay", false, 0.001f, 0},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Events().clear();
        GameObject* object = world.CreateObject(c.name);
        Probe* probe = AddProbe(*object, "p");
        bool aliveInAfterUpdate = false;
        // The hook records that the probe was still there late in the frame. Cleared before each
        // frame, the flag ends up describing the frame in which the target died.
        probe->action = [&](Probe&, const std::string& hook) {
            if (hook == "afterupdate") aliveInAfterUpdate = true;
        };
        Ref<Probe> ref(probe);
        Ref<GameObject> objectRef(object);
        if (c.component)
            world.Destroy(probe, c.delay);
        else
            world.Destroy(object, c.delay);
        int endedAlive = 0;
        // Stops once the probe is gone; the limit of 10 frames, 0.2 s, ends the loop if a destroy
        // never comes. With a 0.05 s delay the frames end at 0.02, 0.04 and 0.06, so two end with
        // it alive.
        for (int frame = 0; frame < 10 && ref; ++frame) {
            aliveInAfterUpdate = false;
            host.RunFrames(1);
            if (ref) ++endedAlive;
        }
        // Frames end with it alive until due; then the destroy comes after that frame's updates.
        EXPECT_FALSE(ref);
        // The object outlives the probe exactly in the component case.
        EXPECT_EQ(static_cast<bool>(objectRef), c.component);
        EXPECT_TRUE(aliveInAfterUpdate);
        EXPECT_EQ(endedAlive, c.framesAlive);
        EXPECT_EQ(Events().back(), "p:destroy");
        // Removes the object left by the component case, so it does not carry over into the next
        // one.
        if (objectRef) world.Destroy(objectRef.Get());
    }
}

TEST_F(Destroying, DelayedDestroyOfSomethingAlreadyGoneIsDropped) {
    GameObject* object = world.CreateObject("A");
    AddProbe(*object, "a");
    world.Destroy(object, 0.03f);
    world.Destroy(object);
    // The 0.03 s request comes due in the second frame, after the first has freed the object. It
    // has to be dropped without touching that memory or running the hooks again.
    host.RunFrames(5);
    EXPECT_EQ(Only("a:destroy").size(), 1u);
}

TEST_F(Destroying, IsSafeFromInsideTheHooksOfTheFrame) {
    // a destroys itself and c during its update; b destroys a (already gone) and the behaviour after it.
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    GameObject* c = world.CreateObject("C");
    Probe* probeA = AddProbe(*a, "a");
    Probe* probeB = AddProbe(*b, "b");
    Probe* probeB2 = AddProbe(*b, "b2");
    AddProbe(*c, "c");
    // Lets the hooks of a first frame pass, so the journal below starts with an ordinary frame.
    host.RunFrames(1);
    Events().clear();
    Ref<GameObject> aRef(a);
    Ref<Probe> b2Ref(probeB2);
    probeA->action = [&](Probe& self, const std::string& hook) {
        if (hook != "update") return;
        // Destroying its own object runs the disable and destroy hooks inside this call, before
        // the next statement of the update.
        world.Destroy(self.GetGameObject());
        world.Destroy(c);
        // The behaviour's own memory lives until the frame ends: it can still finish its hook.
        Note(self.id + ":still here");
    };
    probeB->action = [&](Probe&, const std::string& hook) {
        if (hook != "update") return;
        // The handle is already empty because a's update ran first, so this is a destroy of null
        // in the middle of the stage.
        world.Destroy(aRef.Get());
        world.Destroy(b2Ref.Get());
    };
    host.RunFrames(2);
    // Frame one: all four get physics, then a's update removes A and C, so c gets no update. Then
    // b removes b2 before b2's turn. In frame two b is alone.
    EXPECT_EQ(Events(),
              (Journal{"a:physics", "b:physics", "b2:physics", "c:physics", "a:update", "a:disable",
                       "a:destroy", "c:disable", "c:destroy", "a:still here", "b:update", "b2:disable",
                       "b2:destroy", "b:afterupdate", "b:physics", "b:update", "b:afterupdate"}));
}

TEST_F(Destroying, IsSafeFromInsideAContactHook) {
    GameObject* target = world.CreateObject("Target");
    // The first behaviour destroys the object they share while the report is still going through
    // its behaviours; t2 is next in line.
    AddProbe(*target, "t1", [&](Probe& self, const std::string& hook) {
        if (hook == "triggerenter") world.Destroy(self.GetGameObject());
    });
    AddProbe(*target, "t2");
    GameObject* other = world.CreateObject("Other");
    auto* collider = other->AddComponent<TestCollider>();
    AddProbe(*other, "o", [&](Probe&, const std::string& hook) {
        // Here the object being destroyed also owns the collider that is passed along with the
        // report.
        if (hook == "triggerenter") world.Destroy(collider->GetGameObject());
    });
    Ref<GameObject> targetRef(target);
    Ref<GameObject> otherRef(other);
    auto& system = static_cast<StageRecorder&>(world.AddSystem(std::make_unique<StageRecorder>()));
    system.record = false;
    // The physics system reports the pair to both sides, as long as both are still there.
    system.simulate = [&](World& w) {
        // The handles are read again at each report. In later frames both are empty, so the raw
        // collider pointer, freed by then, is not dereferenced.
        if (GameObject* t = targetRef.Get()) w.SendTriggerEnter(*t, *collider);
        if (GameObject* o = otherRef.Get()) w.SendTriggerEnter(*o, *collider);
    };
    host.RunFrames(3);
    EXPECT_EQ(Only("t1:triggerenter").size(), 1u);
    EXPECT_EQ(Only("t2:triggerenter").size(), 0u) << "a destroyed object gets no further contact hooks";
    EXPECT_EQ(Only("o:triggerenter").size(), 1u);
    EXPECT_FALSE(targetRef);
    EXPECT_FALSE(otherRef);
}

TEST_F(Destroying, ContactHooksReachEveryBehaviourWhereverItSitsAfterOthersAreFreed) {
    // Behaviours before, among and after many other components (more than a word's bits), one added
    // by a hook while a report is delivered; then the first is destroyed and freed, which moves the
    // others up the list.
    GameObject* target = world.CreateObject("Target");
    AddProbe(*target, "first");
    TestCollider* collider = target->AddComponent<TestCollider>();
    AddProbe(*target, "second");
    // With these 70 in between, the later behaviours sit beyond position 64 of the component list.
    for (int i = 0; i < 70; ++i)
        target->AddComponent<TestCollider>();
    AddProbe(*target, "middle", [&](Probe& self, const std::string& hook) {
        // The Marker doubles as a flag: without it each later report would add another "late"
        // probe. Adding components here also grows the list while the report is walking it.
        if (hook == "triggerenter" && !self.GetGameObject()->GetComponent<Marker>()) {
            self.GetGameObject()->AddComponent<Marker>();
            AddProbe(*self.GetGameObject(), "late");
        }
    });
    for (int i = 0; i < 3; ++i)
        target->AddComponent<TestCollider>();
    AddProbe(*target, "last");
    auto& system = static_cast<StageRecorder&>(world.AddSystem(std::make_unique<StageRecorder>()));
    system.record = false;
    system.simulate = [&](World& w) { w.SendTriggerEnter(*target, *collider); };
    host.RunFrames(1);
    EXPECT_EQ(Only("first:triggerenter").size(), 1u);
    EXPECT_EQ(Only("second:triggerenter").size(), 1u);
    EXPECT_EQ(Only("middle:triggerenter").size(), 1u);
    EXPECT_EQ(Only("last:triggerenter").size(), 1u);
    EXPECT_EQ(Only("late:triggerenter").size(), 1u) << "added during the report, it hears the rest of it";

    // The search returns the earliest probe in the list, which is "first".
    world.Destroy(target->GetComponent<Probe>());
    Events().clear();
    // The first frame reports while the destroyed probe's slot is still in the list, the second
    // after it was freed and the others moved up. Each remaining behaviour must hear one report
    // per frame, so two.
    host.RunFrames(2);
    EXPECT_TRUE(Only("first:").empty());
    for (const char* id : {"second", "middle", "last", "late"})
        EXPECT_EQ(Only(std::string(id) + ":triggerenter").size(), 2u) << id;
}

TEST_F(Destroying, HooksThatCreateOrDestroyDuringDestructionAreSafe) {
    GameObject* root = world.CreateObject("Root");
    GameObject* child = world.CreateObject("Child", root->GetTransform());
    Ref<GameObject> spawned;
    AddProbe(*root, "root", [&](Probe& self, const std::string& hook) {
        // The child belongs to the tree being destroyed, so this nested request must not run its
        // hooks a second time; the count of one child:destroy below checks that.
        if (hook == "disable") world.Destroy(child);  // already on its way out
        if (hook == "destroy") {
            // A child attached during destruction goes with its parent.
            spawned = world.CreateObject("Late", self.GetTransform());
        }
    });
    AddProbe(*child, "child");
    world.Destroy(root);
    // The late child is gone as soon as the outer Destroy returns, before a frame has run.
    EXPECT_FALSE(spawned);
    EXPECT_EQ(Only("child:destroy").size(), 1u);
    host.RunFrames(1);
    EXPECT_EQ(world.FindObjectByName("Late"), nullptr);
}

TEST_F(Destroying, MemoryIsFreedAtTheEndOfTheFrame) {
    // Counts what is alive before the loop, so objects from elsewhere do not matter and the check
    // is on the difference.
    const size_t liveBefore = ObjectRegistry::LiveCount();
    for (int i = 0; i < 20; ++i) {
        GameObject* object = world.CreateObject("Temp");
        AddProbe(*object, "t");
        world.CreateObject("Child", object->GetTransform());
        // Even rounds use a 0.01 s delay, odd rounds a delay of zero. Both kinds are due by the
        // end of the first frame, and each takes its probe and child along.
        world.Destroy(object, i % 2 ? 0.0f : 0.01f);
    }
    host.RunFrames(2);
    EXPECT_EQ(ObjectRegistry::LiveCount(), liveBefore);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

}  // namespace

namespace {

// A second suite on the same fixture, for moves and destroys that come at awkward moments.
class DestroyingEdges : public EngineFixture {};

TEST_F(DestroyingEdges, AnObjectOnItsWayOutCannotBeMovedUnderALiveParent) {
    TestSupport::LogCapture log;
    GameObject* keeper = world.CreateObject("Keeper");
    GameObject* root = world.CreateObject("Root");
    GameObject* child = world.CreateObject("Child", root->GetTransform());
    // Tries the move from both hooks, since the child is on its way out from the first disable
    // onwards. If it succeeded, the keeper would hold a child whose memory goes at the end of the
    // frame.
    AddProbe(*root, "root", [&](Probe&, const std::string& hook) {
        // Rescuing a child from a destroy hook, as effects sometimes try to do.
        if (hook == "disable" || hook == "destroy") child->GetTransform()->SetParent(keeper->GetTransform());
    });
    world.Destroy(root);
    EXPECT_EQ(keeper->GetTransform()->ChildCount(), 0u);
    EXPECT_TRUE(log.Contains("being destroyed", LogKind::Error));
    host.RunFrames(1);  // the child's memory goes here; the keeper must not point at it
    EXPECT_EQ(keeper->GetTransform()->ChildCount(), 0u);
    EXPECT_EQ(keeper->GetTransform()->Find("Child"), nullptr);
}

TEST_F(DestroyingEdges, ComponentsOfTemplatesAreRefused) {
    TestSupport::LogCapture log;
    GameObject* shape = world.Templates().Register(
        "Shape", Json::parse(R"({"components": [{"type": "TestMarker", "value": 3}]})"));
    ASSERT_NE(shape, nullptr);
    world.Destroy(shape->GetComponent<Marker>());
    world.Destroy(shape->GetComponent<Marker>(), 0.01f);
    host.RunFrames(2);
    ASSERT_NE(shape->GetComponent<Marker>(), nullptr);
    // One error for the request at once and one for the delayed request, which would have been due
    // in the first frame.
    EXPECT_EQ(log.Count(LogKind::Error), 2u);
    // A copy made afterwards still carries the value 3, so the refused requests left the
    // template's component intact.
    EXPECT_EQ(world.Instantiate(*shape)->GetComponent<Marker>()->value, 3);
}

TEST_F(DestroyingEdges, DestroyedDuringItsOwnCreationHooks) {
    // Destroying from OnCreate or OnEnable stops the rest of the activation.
    for (const char* when : {"create", "enable"}) {
        SCOPED_TRACE(when);
        Events().clear();
        // Built inactive, so its hooks wait until SetActive(true); that leaves time to set the
        // action and add the second probe and the child.
        GameObject* object = MakeInactive("Self", "first");
        object->GetComponent<Probe>()->action = [&, when](Probe& self, const std::string& hook) {
            // The object is destroyed from inside SetActive, while its activation is still under
            // way.
            if (hook == when) world.Destroy(self.GetGameObject());
        };
        AddProbe(*object, "second");
        world.CreateObject("Kid", object->GetTransform())->AddComponent<Probe>("kid");
        Ref<GameObject> ref(object);
        object->SetActive(true);
        EXPECT_FALSE(ref);
        // The second probe may have had no hooks at all or some that end in its teardown; what it
        // must not do is end up enabled.
        EXPECT_TRUE(Only("second:").empty() || Only("second:").back() != "second:enable");
        // Activation must stop before it reaches the children, so the kid gets no hook, not even a
        // destroy.
        EXPECT_TRUE(Only("kid:").empty());
        host.RunFrames(1);
        // The frame must not run a start that the interrupted activation had left pending.
        EXPECT_TRUE(Only("first:start").empty());
    }
}

}  // namespace

namespace {

// A third suite, for parents that are already destroyed but whose memory is still there.
class DestroyingLate : public EngineFixture {};

TEST_F(DestroyingLate, ObjectsPlacedUnderAnObjectDestroyedThisFrameGoWithIt) {
    // A contact or update later in the same frame still holds the transform of something destroyed.
    GameObject* target = world.CreateObject("Target");
    // This raw pointer stays readable until the frame ends, which is why later code can still pass
    // it as a parent.
    Transform* stale = target->GetTransform();
    GameObject* effect = world.Templates().Register("Effect", Json::parse(R"({"name": "Effect",
        "components": [{"type": "TestProbe", "id": "fx"}]})"));
    world.Destroy(target);
    // New objects and copies under the stale parent are destroyed with it by the time the call
    // returns, so these handles start out empty.
    Ref<GameObject> created(world.CreateObject("Spark", stale));
    Ref<GameObject> copied(world.Instantiate(*effect, stale));
    // This object exists on its own first, so the refused move must leave it alive and without a
    // parent, where the two above are destroyed.
    Ref<GameObject> moved(world.CreateObject("Moved"));
    TestSupport::LogCapture log;
    moved->GetTransform()->SetParent(stale);
    EXPECT_FALSE(created);
    EXPECT_FALSE(copied);
    ASSERT_TRUE(moved) << "a live object is not moved under a destroyed one";
    EXPECT_EQ(moved->GetTransform()->Parent(), nullptr);
    EXPECT_TRUE(log.Contains("has been destroyed", LogKind::Error));
    EXPECT_EQ(Only("fx:"), (Journal{})) << "a copy destroyed before activation runs no hooks";
    host.RunFrames(2);  // the target's memory is freed; nothing may still point into it
    EXPECT_EQ(world.FindObjectByName("Spark"), nullptr);
    // Moved is the one left; the Effect template is not part of the count.
    EXPECT_EQ(world.ObjectCount(), 1u);
}

}  // namespace
