// Content files (scenes, templates, assets) and copies made by Instantiate.

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/AssetDatabase.h"
#include "platform/EngineTestSupport.h"
#include "platform/Json.h"
#include "platform/TemplateLibrary.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace EngineTest;

namespace {

// Builds object trees from JSON text, copies them, and checks the names, placement, values,
// references and hook order that result. The Content tests register this template in memory, while
// the ContentFolder tests write files to a temporary folder and point a world of their own at it.
// The template's two probes refer to each other, the root to the Gun and the Gun back to the root,
// so a copy that kept the template's references would be noticed. The Shield is inactive, so its
// probe must stay silent. Probes write their hooks to a journal, which a test clears before the
// step it measures.
const char* kEnemy = R"({
    "name": "Enemy", "tag": "Enemy", "layer": 3,
    "components": [{"type": "TestMarker", "value": 1}, {"type": "TestProbe", "id": "enemy", "other": "Enemy/Gun"}],
    "children": [
        {"name": "Gun", "position": {"x": 1, "y": 0, "z": 0},
         "components": [{"type": "TestMarker", "value": 2}, {"type": "TestProbe", "id": "gun", "peer": "Enemy"}]},
        {"name": "Shield", "active": false, "components": [{"type": "TestProbe", "id": "shield"}]}
    ]
})";

class Content : public EngineFixture {
protected:
    // Runs before each test body, so scene text can already name Enemy as a template. The pointer
    // is the template itself and not a copy, so a change made through it shows in copies taken
    // later.
    Content() { enemy = world.Templates().Register("Enemy", Json::parse(kEnemy)); }
    GameObject* enemy = nullptr;
};

TEST_F(Content, ASceneFileBuildsObjectsChildrenComponentsAndPlacement) {
    // Vectors are written in both accepted forms here, as an object with x, y and z and as a plain
    // list. The rotation is in Euler degrees.
    world.Scenes().RegisterScene("Level", Json::parse(R"({"objects": [
        {"name": "Root", "tag": "Player", "layer": 8,
         "position": {"x": 1, "y": 2, "z": 3}, "rotation": [0, 90, 0], "scale": {"x": 2, "y": 2, "z": 2},
         "components": [{"type": "TestMarker", "value": 5}, {"type": "TestProbe", "id": "root", "enabled": false}],
         "children": [{"name": "Child", "position": [0, 0, -1],
                       "children": [{"name": "Grandchild", "active": false}]}]},
        {"components": [{"type": "TestProbe", "id": "anonymous", "other": "Root/Child/Grandchild"}]}
    ]})"));
    Scene* scene = world.Scenes().LoadScene("Level");
    ASSERT_NE(scene, nullptr);
    GameObject* root = world.FindObjectByName("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Tag(), "Player");
    EXPECT_EQ(root->Layer(), 8);
    EXPECT_EQ(root->GetScene(), scene);
    EXPECT_EQ(root->GetComponent<Marker>()->value, 5);
    EXPECT_FALSE(root->GetComponent<Probe>()->Enabled());
    EXPECT_EQ(Only("root:"), (Journal{"root:create"})) << "a disabled behaviour is created, not enabled";
    Transform* child = root->GetTransform()->Find("Child");
    ASSERT_NE(child, nullptr);
    const glm::vec3 childWorld = child->Position();
    // Scaled by 2 and turned 90 degrees about Y: local -Z becomes world -X.
    EXPECT_NEAR(childWorld.x, 1.0f - 2.0f, 1e-5f);
    // The child's offset of -1 along z has turned into x, so the root's y of 2 and z of 3 come
    // through unchanged. The tolerance covers the rounding of the 90 degree turn.
    EXPECT_NEAR(childWorld.y, 2.0f, 1e-5f);
    EXPECT_NEAR(childWorld.z, 3.0f, 1e-5f);
    Transform* grandchild = root->GetTransform()->Find("Child/Grandchild");
    ASSERT_NE(grandchild, nullptr);
    EXPECT_FALSE(grandchild->GetGameObject()->ActiveSelf());
    // Only objects without a parent count, in the order of the file: Root first, then the unnamed
    // one. Child and Grandchild are not in the list.
    auto roots = world.Scenes().RootObjects(*scene);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->Name(), "GameObject") << "an unnamed object keeps the default name";
    // The path leads to an inactive object, so references must be resolved without skipping those.
    EXPECT_EQ(roots[1]->GetComponent<Probe>()->other.Get(), grandchild->GetGameObject());
}

TEST_F(Content, TemplateInstancesTakeOverridesAndKeepTheirOwnReferences) {
    ASSERT_NE(enemy, nullptr);
    // An override's path picks the child it applies to, and without one it applies to the copy's
    // root. Fields that the entry leaves out keep the template's values: the Shield entry changes
    // just the id.
    world.Scenes().RegisterScene("Level", Json::parse(R"({"objects": [
        {"template": "Enemy", "name": "Boss", "position": {"x": 0, "y": 0, "z": -10},
         "components": [{"type": "TestMarker", "value": 9},
                        {"type": "TestMarker", "path": "Gun", "value": 5},
                        {"type": "TestProbe", "path": "Shield", "id": "boss shield"}]},
        {"template": "Enemy"},
        {"name": "Aimer", "components": [{"type": "TestProbe", "id": "aimer", "other": "Boss/Gun"}]}
    ]})"));
    ASSERT_NE(world.Scenes().LoadScene("Level"), nullptr);
    GameObject* boss = world.FindObjectByName("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->Tag(), "Enemy");
    EXPECT_EQ(boss->Layer(), 3);
    EXPECT_EQ(boss->GetComponents<Marker>().size(), 1u) << "an entry of a type the copy has overrides it";
    EXPECT_EQ(boss->GetComponent<Marker>()->value, 9);
    GameObject* gun = boss->GetTransform()->Find("Gun")->GetGameObject();
    EXPECT_EQ(gun->GetComponent<Marker>()->value, 5);
    EXPECT_EQ(boss->GetTransform()->Position(), glm::vec3(0, 0, -10));
    // The Gun keeps its local (1, 0, 0) under a root moved to (0, 0, -10), without turn or scale,
    // so the sum is exact.
    EXPECT_EQ(gun->GetTransform()->Position(), glm::vec3(1, 0, -10));
    EXPECT_EQ(boss->GetTransform()->Find("Shield")->GetGameObject()->GetComponent<Probe>()->id,
              "boss shield");
    // References inside the copy point into the copy.
    EXPECT_EQ(boss->GetComponent<Probe>()->other.Get(), gun);
    // The Gun's text names Enemy, but this root is now called Boss and the scene has another
    // object called Enemy. A lookup by name after the copy was made would link the wrong object.
    EXPECT_EQ(gun->GetComponent<Probe>()->peer.Get(), boss->GetComponent<Probe>());
    // The path begins with the name given by the override, so a scene reference can reach inside a
    // template's copy.
    EXPECT_EQ(world.FindObjectByName("Aimer")->GetComponent<Probe>()->other.Get(), gun);
    // The template itself is untouched and never runs.
    EXPECT_EQ(enemy->GetComponent<Marker>()->value, 1);
    EXPECT_EQ(enemy->GetTransform()->Find("Gun")->GetGameObject()->GetComponent<Marker>()->value, 2);
    EXPECT_FALSE(enemy->ActiveInHierarchy());
    EXPECT_EQ(Only("enemy:").size(), 4u) << "two copies: create and enable each";
    EXPECT_TRUE(Only("shield:").empty() && Only("boss shield:").empty()) << "the inactive child waits";
    EXPECT_EQ(world.FindObjectByName("Enemy")->GetComponent<Marker>()->value, 1);
}

TEST_F(Content, InstantiateRunsHooksBeforeReturningAndRemapsInternalReferences) {
    GameObject* outside = world.CreateObject("Outside");
    GameObject* parent = world.CreateObject("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    // An outside reference, put on the template, stays as it is in the copy.
    enemy->GetTransform()->Find("Gun")->GetGameObject()->GetComponent<Probe>()->other =
        Ref<GameObject>(outside);
    // Leaves the journal to the hooks of the copy alone.
    Events().clear();
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Position and rotation are world values even with a parent. The parent stands at x = 10, so
    // for the copy to end at x = 0 its local x becomes -10.
    GameObject* copy = world.Instantiate(*enemy, {0, 0, -5}, turn, parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    // The parent's hooks come before the child's, and each object is created and enabled before
    // the next one is begun. The exact match also proves that the inactive Shield ran nothing.
    EXPECT_EQ(Events(), (Journal{"enemy:create", "enemy:enable", "gun:create", "gun:enable"}));
    EXPECT_EQ(copy->Name(), "Enemy") << "a template's copy keeps its name";
    EXPECT_EQ(copy->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(copy->GetScene(), mainScene);
    const glm::vec3 at = copy->GetTransform()->Position();
    EXPECT_NEAR(at.x, 0.0f, 1e-5f);
    EXPECT_NEAR(at.z, -5.0f, 1e-5f);
    // For unit quaternions a dot product of 1 means the same rotation. The opposite sign, which is
    // the same turn, would give -1 and fail here.
    EXPECT_NEAR(glm::dot(copy->GetTransform()->Rotation(), turn), 1.0f, 1e-5f);
    GameObject* gun = copy->GetTransform()->Find("Gun")->GetGameObject();
    EXPECT_EQ(copy->GetComponent<Probe>()->other.Get(), gun);
    EXPECT_EQ(gun->GetComponent<Probe>()->peer.Get(), copy->GetComponent<Probe>());
    EXPECT_EQ(gun->GetComponent<Probe>()->other.Get(), outside);

    // A copy of a live object is named as a clone, and its own references follow it too.
    Events().clear();
    // No parent is given, so this copy becomes a root although its source has one. It takes over
    // the local x of -10 and therefore stands at world x = -10, not at the source's 0.
    GameObject* second = world.Instantiate(*copy);
    EXPECT_EQ(second->Name(), "Enemy(Clone)");
    EXPECT_EQ(second->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(second->GetTransform()->LocalPosition(), copy->GetTransform()->LocalPosition())
        << "without a position the copy keeps the source's local placement";
    // The source's reference already pointed into the first copy, so it has to be remapped again
    // for the second.
    EXPECT_EQ(second->GetComponent<Probe>()->other.Get(),
              second->GetTransform()->Find("Gun")->GetGameObject());
    EXPECT_FALSE(second->GetTransform()->Find("Shield")->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Events(), (Journal{"enemy:create", "enemy:enable", "gun:create", "gun:enable"}));
}

TEST_F(Content, InstantiateKeepsDisabledBehavioursDisabledAndCopiesInactiveSourcesInactive) {
    GameObject* source = world.CreateObject("Source");
    Probe* probe = AddProbe(*source, "src");
    probe->SetEnabled(false);
    Events().clear();
    GameObject* copy = world.Instantiate(*source);
    EXPECT_FALSE(copy->GetComponent<Probe>()->Enabled());
    // A disabled behaviour on an active object is still created; just the enable hook is held
    // back.
    EXPECT_EQ(Events(), (Journal{"src:create"}));
    source->SetActive(false);
    Events().clear();
    GameObject* inactive = world.Instantiate(*source);
    EXPECT_FALSE(inactive->ActiveSelf());
    // On an inactive object not even the create hook runs.
    EXPECT_TRUE(Events().empty());
}

TEST_F(Content, InstantiatingSomethingDestroyedOrUnregisteredIsLoggedNotFatal) {
    TestSupport::LogCapture log;
    // Never registered as a type, so the copy has no way to make one. The component is dropped
    // with an error, and the Marker added after it must still be copied with its value.
    struct Unlisted : ObjectBehaviour {};
    GameObject* source = world.CreateObject("Source");
    source->AddComponent<Unlisted>();
    source->AddComponent<Marker>()->value = 3;
    GameObject* copy = world.Instantiate(*source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Marker>()->value, 3);
    EXPECT_TRUE(log.Contains("not registered", LogKind::Error));
    world.Destroy(source);
    EXPECT_EQ(world.Instantiate(*source), nullptr);
    EXPECT_TRUE(log.Contains("destroyed", LogKind::Error));
}

// One broken scene text with a piece of the message it must log and the number of root objects
// that must remain.
struct BadCase {
    const char* name;
    const char* json;
    const char* logged;
    size_t roots;
};

TEST_F(Content, BadContentIsLoggedAndSkippedNeverACrash) {
    // What is lost depends on where the mistake is. A bad component, child list, layer or field
    // costs that part and the object stays, so one root remains. An entry that is no object, or
    // whose template is unknown or not text, is dropped whole: with Missing and Fine in the list
    // just Fine is left. A scene without a usable object list loads empty.
    const BadCase cases[] = {
        {"objects not a list", R"({"objects": 5})", "objects", 0},
        {"not an object", R"([1, 2])", "objects", 0},
        {"entry not an object", R"({"objects": [3, {"name": "Fine"}]})", "must be a JSON object", 1},
        {"component without type", R"({"objects": [{"components": [{"value": 1}]}]})", "type", 1},
        {"unknown component", R"({"objects": [{"components": [{"type": "Nope"}]}]})", "Nope", 1},
        {"asset as component", R"({"objects": [{"components": [{"type": "AudioClip"}]}]})", "AudioClip", 1},
        {"unknown template", R"({"objects": [{"template": "Missing"}, {"name": "Fine"}]})", "Missing", 1},
        {"template name not text", R"({"objects": [{"template": 4}]})", "template", 0},
        {"children not a list", R"({"objects": [{"children": {"name": "x"}}]})", "children", 1},
        {"components not a list", R"({"objects": [{"components": {"type": "TestMarker"}}]})", "components",
         1},
        {"override path missing",
         R"({"objects": [{"template": "Enemy", "components": [{"type": "TestMarker", "path": "No"}]}]})",
         "No", 1},
        {"bad layer", R"({"objects": [{"layer": 40}]})", "40", 1},
        {"bad field", R"({"objects": [{"name": 7}]})", "'name'", 1},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a message from an earlier case cannot satisfy this one.
        TestSupport::LogCapture log;
        // The texts are all valid JSON, so parsing succeeds and the mistakes are met while the
        // scene is built.
        world.Scenes().RegisterScene(c.name, Json::parse(c.json));
        Scene* scene = world.Scenes().LoadScene(c.name);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(world.Scenes().RootObjects(*scene).size(), c.roots);
        EXPECT_TRUE(log.Contains(c.logged)) << (log.lines.empty() ? "(nothing logged)" : log.lines[0].text);
        // Removes this case's objects before the next scene loads.
        world.Scenes().UnloadSceneNow(*scene);
    }
}

// --- Files on disk -------------------------------------------------------------------------------

class ContentFolder : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder, and the
    // removal clears what an earlier process with the same id may have left. The test types are
    // registered here because this fixture does not build on EngineFixture.
    ContentFolder() {
        RegisterTestTypes();
        root = std::filesystem::temp_directory_path() / ("gr_content_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
    }
    // Each test's World is local to its body, so it is gone before its content folder is deleted.
    ~ContentFolder() override { std::filesystem::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        const auto path = root / relative;
        // An output stream does not create missing folders, and without them the write would fail
        // silently.
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // world reads it.
        std::ofstream(path) << text;
    }
    std::filesystem::path root;
};

TEST_F(ContentFolder, TemplatesAreFoundByFileNameInAnyFolder) {
    Write("Templates/Enemies/Enemy.json", kEnemy);
    Write("Templates/Unnamed.json", R"({"components": [{"type": "TestMarker", "value": 6}]})");
    Write("Templates/Broken.json", "{ nope");
    World world;
    world.SetContentRoot(root.string());
    world.Scenes().CreateScene("Main");
    TestSupport::LogCapture log;
    EXPECT_TRUE(world.Templates().Has("Enemy"));
    GameObject* enemy = world.Templates().Get("Enemy");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(world.Templates().Get("Enemy"), enemy) << "built once";
    EXPECT_TRUE(enemy->IsTemplate());
    EXPECT_EQ(world.Templates().Get("Unnamed")->Name(), "Unnamed") << "named after its file by default";
    // A template that cannot be parsed gives null and an error naming its file, and the templates
    // beside it still load.
    EXPECT_EQ(world.Templates().Get("Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.json", LogKind::Error));
    EXPECT_EQ(world.Templates().Get("Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Nothing", LogKind::Error));
    GameObject* copy = world.Instantiate(*enemy);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_FALSE(copy->IsTemplate());
}

TEST_F(ContentFolder, ATemplateThatContainsItselfIsRefused) {
    // The child asks for the template that is still being built. Without the refusal, building it
    // would never end.
    Write("Templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    World world;
    world.SetContentRoot(root.string());
    TestSupport::LogCapture log;
    GameObject* loop = world.Templates().Get("Loop");
    EXPECT_TRUE(log.Contains("contains itself", LogKind::Error));
    ASSERT_NE(loop, nullptr) << "built without the looping child";
    EXPECT_EQ(loop->GetTransform()->ChildCount(), 0u);
}

// A settings type with a number and a reference to another asset of its own type, to show how bad
// values and links between files are handled.
class TestSettings : public SettingsAsset {
public:
    // The default matters: it is what remains when the file's value cannot be read.
    int32_t power = 1;
    Ref<TestSettings> fallback;
    // Pairs each JSON key with its member, for whichever visitor is passed in. A member left out
    // here would not be read from content.
    template <class V>
    void Fields(V& v) {
        v("power", power);
        v("fallback", fallback);
    }
};
// A second type, so that two assets can share the name Alpha and be told apart by type.
class OtherSettings : public SettingsAsset {};

TEST_F(ContentFolder, AssetsLoadFromTheResourcesFolderAndAreFoundByTypeAndName) {
    // Both types must be registered before the files load, or their type names would be refused
    // like NoSuchAsset.
    TypeRegistry::Global().AddAsset<TestSettings>("TestSettings");
    TypeRegistry::Global().AddAsset<OtherSettings>("OtherSettings");
    // Files load in path order; "a" names "b", which comes later.
    Write("Programming/Assets/a.json",
          R"({"type": "TestSettings", "name": "Alpha", "power": 3, "fallback": "b"})");
    Write("Programming/Assets/later/b.json", R"({"type": "TestSettings", "power": "strong"})");
    Write("Programming/Assets/c.json", R"({"type": "OtherSettings", "name": "Alpha"})");
    Write("Programming/Assets/broken.json", "[1, 2");
    Write("Programming/Assets/list.json", "[1, 2]");
    Write("Programming/Assets/unknown.json", R"({"type": "NoSuchAsset"})");
    Write("Programming/Assets/component.json", R"({"type": "TestMarker"})");
    Write("Programming/Assets/notes.txt", "not an asset");
    Write("Elsewhere/d.json", R"({"type": "TestSettings", "name": "Far"})");
    World world;
    world.SetContentRoot(root.string());
    TestSupport::LogCapture log;
    // The first query loads the folder, so the capture has to exist before it for the messages
    // checked below to be caught.
    TestSettings* first = world.Assets().FindFirstOfType<TestSettings>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Alpha");
    EXPECT_EQ(first->power, 3);
    TestSettings* b = world.Assets().Find<TestSettings>("b");
    ASSERT_NE(b, nullptr) << "an asset without a name is named after its file";
    // b.json is read after a.json, so the name cannot be settled while a.json itself is being
    // read.
    EXPECT_EQ(first->fallback.Get(), b);
    // The text "strong" does not fit a number: it costs a warning and leaves the default of 1, but
    // the asset is kept.
    EXPECT_EQ(b->power, 1);
    EXPECT_TRUE(log.Contains("'power'", LogKind::Warning));
    EXPECT_NE(world.Assets().Find<OtherSettings>("Alpha"), nullptr)
        << "the wanted type decides between names";
    EXPECT_EQ(world.Assets().Find<TestSettings>("Alpha"), first);
    // The two called Alpha, of different types, and b. Files that failed leave no entry behind.
    EXPECT_EQ(world.Assets().Count(), 3u);
    // One error each for the broken text, the list, the unknown type and the component used as an
    // asset. The text file is passed over silently, and the bad power is a warning.
    EXPECT_EQ(log.Count(LogKind::Error), 4u);
    EXPECT_TRUE(log.Contains("broken.json", LogKind::Error));
    EXPECT_TRUE(log.Contains("NoSuchAsset", LogKind::Error));
    EXPECT_EQ(world.Assets().Find<TestSettings>("Far"), nullptr)
        << "only the resources folder loads by itself";
    // The result holds just what this call loaded, one asset, and not the three already there.
    EXPECT_EQ(world.Assets().LoadAll("Elsewhere").size(), 1u);
    EXPECT_NE(world.Assets().Find<TestSettings>("Far"), nullptr);
}

TEST_F(ContentFolder, NoContentFolderMeansNothingToLoad) {
    World world;
    // The constructor deleted the folder and this test writes nothing, so even the parent of this
    // path is absent. Each query must then answer with empty, null or false.
    world.SetContentRoot((root / "missing").string());
    EXPECT_TRUE(world.Assets().LoadAll().empty());
    EXPECT_EQ(world.Assets().FindFirstOfType<TestSettings>(), nullptr);
    EXPECT_FALSE(world.Scenes().HasScene("Main"));
    EXPECT_FALSE(world.Templates().Has("Enemy"));
}

}  // namespace
