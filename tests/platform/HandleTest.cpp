// Checked handles: a Ref reads empty from the moment its object is destroyed, and a slot reused by a
// new object never brings an old handle back.

#include <memory>

#include "platform/EngineTestSupport.h"

using namespace Platform;
using namespace EngineTest;

namespace {

// Each test makes an object, component or scene through the fixture's world, keeps a Ref to it,
// then ends or clones the target and reads the Ref again. A Ref is compared as a value, as a raw
// pointer and through RefCast, so the ways of asking must agree. Apart from the slot reuse test,
// the checks run no frame: a Ref must change its answer as soon as the call that ended its target
// returns.
class Handles : public EngineFixture {};

TEST_F(Handles, AReusedSlotDoesNotReviveAnOldRef) {
    GameObject* first = world.CreateObject("First");
    const ObjectId oldId = first->Id();
    Ref<GameObject> oldRef(first);
    world.Destroy(first);
    host.RunFrames(1);

    // The registry hands freed slots out again; keep creating until this one comes back.
    GameObject* reuser = nullptr;
    std::vector<GameObject*> made;
    for (int i = 0; i < 64 && !reuser; ++i) {
        GameObject* object = world.CreateObject("New");
        made.push_back(object);
        if (object->Id().index == oldId.index) reuser = object;
        // The slot may go to a component instead of the object itself, so the indexes of both are
        // compared.
        for (const auto& c : object->Components())
            if (c->Id().index == oldId.index) reuser = object;
    }
    ASSERT_NE(reuser, nullptr) << "the freed slot was never reused";
    // The index matches again by now, yet the old Ref must stay empty and unequal to the newcomer.
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(oldRef.Get(), nullptr);
    EXPECT_FALSE(oldRef == reuser);
    Ref<GameObject> newRef(reuser);
    EXPECT_TRUE(newRef);
    EXPECT_FALSE(newRef == oldRef);
}

TEST_F(Handles, DefaultAndNullRefsAreEmpty) {
    Ref<GameObject> none;
    Ref<Probe> fromNull(nullptr);
    EXPECT_FALSE(none);
    EXPECT_FALSE(fromNull);
    EXPECT_TRUE(none == nullptr);
    EXPECT_FALSE(static_cast<bool>(none.Id()));
}

TEST_F(Handles, ConvertAndCastWithTypeChecks) {
    GameObject* object = world.CreateObject("A");
    Probe* probe = AddProbe(*object, "a");
    Ref<Probe> probeRef(probe);
    Ref<ObjectBehaviour> base = probeRef;  // widening
    Ref<Object> any = probeRef;
    EXPECT_EQ(base.Get(), probe);
    EXPECT_EQ(RefCast<Probe>(any).Get(), probe);
    EXPECT_FALSE(RefCast<Marker>(any)) << "a cast to the wrong type is empty";
    EXPECT_FALSE(RefCast<Transform>(any));
    // Destroys only the component. Both any and base point at it, so both must empty while the
    // object lives on.
    world.Destroy(probe);
    EXPECT_FALSE(RefCast<Probe>(any)) << "a cast of a destroyed object is empty";
    EXPECT_FALSE(base);
}

TEST_F(Handles, ACopiedObjectGetsItsOwnIdentity) {
    GameObject* object = world.CreateObject("A");
    Probe* probe = AddProbe(*object, "a");
    // The lookup needs the registration done in the fixture's constructor. The clone belongs to
    // the unique_ptr and is attached to no object.
    std::unique_ptr<Component> cloned = TypeRegistry::Global().Find(typeid(Probe))->clone(*probe);
    Probe& copy = static_cast<Probe&>(*cloned);
    EXPECT_NE(copy.Id(), probe->Id());
    EXPECT_TRUE(copy.IsAlive());
    Ref<Probe> copyRef(&copy);
    EXPECT_EQ(copyRef.Get(), &copy);
}

TEST_F(Handles, RefsToScenesReadEmptyOnceUnloaded) {
    Scene* level = world.Scenes().CreateScene("Level");
    Ref<Scene> ref(level);
    EXPECT_TRUE(ref);
    world.Scenes().UnloadSceneNow(*level);
    EXPECT_FALSE(ref);
}

}  // namespace
