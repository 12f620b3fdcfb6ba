#pragma once
// A headless level for the gang's own behaviours: the content's data assets (remote values, player
// record), an event bus, a game manager that only holds the game state (its start-up never runs), an
// upgrade manager, scripted fingers, and a small member template made in code whose skins, thresholds
// and bullets each test chooses. Physics steps and frames are both 0.02 s, so one frame is one step.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/local/PlayerData.h"
#include "data/remote/RemoteVariables.h"
#include "economy/IncrementalManager.h"
#include "flow/EventManager.h"
#include "flow/EventParams.h"
#include "flow/GameManager.h"
#include "gang/GangMemberController.h"
#include "gang/GangSettings.h"
#include "gang/MemberController.h"
#include "gang/MemberSettings.h"
#include "platform/GameObject.h"
#include "platform/HeadlessHost.h"
#include "platform/Json.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/TemplateLibrary.h"
#include "platform/World.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/input/InputSystem.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ApplicationService.h"
#include "platform/services/MemoryStorage.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/Services.h"

namespace GangCoreTest {

using GameState = Corvane::Managers::GameManager::State;

// How the code-made member template is built.
struct MemberSpec {
    int skins = 3;
    // Per skin: the gun's normal and spread bullet template names ("" = none).
    std::vector<std::string> baseBullets;
    std::vector<std::string> spreadBullets;
    std::string defaultBullet = "TestBullet";
    std::string defaultSpread = "TestSpread";
    float fireRateMultiplier = 0.01f;
    // Per skin: the start camera's field of view of its MemberCameraFovController (none when empty).
    std::vector<float> skinFov;
};

class GangCoreWorld : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    GangCoreWorld() : m_Services(MakeServices()) {
        Platform::Random::Seed(77);
        world = std::make_unique<Platform::World>();
        world->SetContentRoot(GR_CONTENT_DIR);
        world->Scenes().CreateScene("Level");
        host = std::make_unique<Platform::HeadlessHost>(*world, kStep);
        Platform::GameObject* managers = world->CreateObject("Managers");
        managers->AddComponent<Corvane::Managers::EventManager>();
        upgrades = managers->AddComponent<Corvane::IncrementalIdle::IncrementalManager>();
        // The game manager only holds the state here: disabled, its start-up task never runs.
        game = managers->AddComponent<Corvane::Managers::GameManager>();
        game->SetEnabled(false);
        game->m_State = GameState::Playing;
        input = &world->GetSystem<Platform::InputSystem>()->Feed();
        // Known upgrade values and thresholds; tests change them as they need.
        SetUpgrade("Power", 0.0f);
        SetUpgrade("Fire Rate", 0.0f);
        Thresholds() = {0, 100, 300};
        RegisterBullet("TestBullet");
        RegisterBullet("TestSpread");
    }
    ~GangCoreWorld() override {
        host.reset();
        world.reset();
    }

    Corvane::Data::Remote::RemoteVariables& Remote() {
        return *Corvane::Data::Remote::RemoteVariables::Instance();
    }
    Corvane::Data::Remote::Parameters& Parameters() { return Remote().m_Parameters; }
    std::vector<int32_t>& Thresholds() { return Parameters().PowerRequarementsForLevelUp; }
    Corvane::Data::Local::PlayerData& Player() { return *Corvane::Data::Local::PlayerData::Instance(); }

    // The upgrade's current value becomes `value` (a one-step table).
    void SetUpgrade(const std::string& id, float value) {
        for (auto& property : Remote().m_IncrementalData.m_List)
            if (property.m_Id == id) {
                property.m_Values = {Corvane::IncrementalIdle::IncrementalValue{0, value}};
                property.m_CurrentValueIndex = 0;
                return;
            }
        Corvane::IncrementalIdle::IncrementalProperty property;
        property.m_Id = id;
        property.m_Values = {Corvane::IncrementalIdle::IncrementalValue{0, value}};
        Remote().m_IncrementalData.m_List.push_back(property);
    }
    // What the upgrade manager tells the gameplay after a purchase.
    void AnnouncePurchase(const std::string& id) {
        upgrades->onPropertyUpgraded.Invoke(id, Corvane::IncrementalIdle::IncrementalValue{});
    }

    static void Raise(const std::string& event) {
        Corvane::Managers::EventManager::TriggerEvent(event, Corvane::Managers::EventParams{});
    }

    // A bullet template: an empty object with that name (copies keep the name).
    void RegisterBullet(const std::string& name) {
        world->Templates().Register(name, Platform::Json{{"name", name}});
    }

    // A member: skins "Skin<i>" with children Body, Head, Hat, Gun (the 4th, holding "bullet_point"
    // at (0, 0, -0.5) of the gun placed at (0.5, 1, -1)), the idle, jump, evolve and fire players,
    // and a muzzle child.
    std::string RegisterMember(const MemberSpec& spec, const std::string& name = "TestMember") {
        using Platform::Json;
        auto path = [&](const std::string& child) { return name + "/" + child; };
        Json skinRefs = Json::array();
        Json children = Json::array();
        for (int i = 0; i < spec.skins; ++i) {
            const std::string skin = "Skin" + std::to_string(i);
            skinRefs.push_back(path(skin));
            Json gun = {
                {"name", "Gun"},
                {"position", {{"x", 0.5}, {"y", 1.0}, {"z", -1.0}}},
                {"children", Json::array({Json{{"name", "bullet_point"},
                                               {"position", {{"x", 0.0}, {"y", 0.0}, {"z", -0.5}}}}})}};
            Json ammo = {{"type", "GunAmmoController"}, {"Hat", path(skin + "/Hat")}};
            if (i < static_cast<int>(spec.baseBullets.size())) ammo["Bullet_Base"] = spec.baseBullets[i];
            if (i < static_cast<int>(spec.spreadBullets.size()))
                ammo["Bullet_Spread"] = spec.spreadBullets[i];
            Json components = Json::array({ammo});
            if (i < static_cast<int>(spec.skinFov.size()))
                components.push_back({{"type", "MemberCameraFovController"}, {"MemberFOV", spec.skinFov[i]}});
            children.push_back({{"name", skin},
                                {"components", components},
                                {"children", Json::array({Json{{"name", "Body"}}, Json{{"name", "Head"}},
                                                          Json{{"name", "Hat"}, {"active", false}}, gun})}});
        }
        children.push_back({{"name", "Muzzle"}});
        children.push_back(
            {{"name", "Idle"},
             {"components", Json::array({Json{{"type", "FeedbackPlayer"},
                                              {"Feedbacks", Json::array({Json{{"type", "PositionEffect"},
                                                                              {"Label", "Position"}}})}}})}});
        children.push_back(
            {{"name", "Jump"}, {"components", Json::array({Json{{"type", "FeedbackPlayer"}}})}});
        children.push_back(
            {{"name", "Evolve"}, {"components", Json::array({Json{{"type", "FeedbackPlayer"}}})}});
        Json fire = {
            {"type", "FeedbackPlayer"},
            {"Feedbacks",
             Json::array({Json{{"type", "RotationEffect"}, {"Label", "Rotation"}},
                          Json{{"type", "EventsEffect"},
                               {"Label", "Events"},
                               {"RepeatForever", true},
                               {"PlayEvents",
                                {{"bindings", Json::array({Json{{"target", name},
                                                                {"component", "MemberController"},
                                                                {"method", "CreateBullet"}}})}}}}})}};
        children.push_back({{"name", "Fire"}, {"components", Json::array({fire})}});
        Json member = {{"name", name},
                       {"components", Json::array({Json{{"type", "MemberSettings"},
                                                        {"Skins", skinRefs},
                                                        {"DIGIDIKFeedbacks", path("Idle")},
                                                        {"JumpingFeedbacks", path("Jump")},
                                                        {"EvolveFeedbacks", path("Evolve")}},
                                                   Json{{"type", "MemberController"},
                                                        {"FireFeedbacks", path("Fire")},
                                                        {"FireRateMultiplier", spec.fireRateMultiplier},
                                                        {"BulletParticle", spec.defaultBullet},
                                                        {"BulletParticleSpread", spec.defaultSpread},
                                                        {"BulletHolder", path("Muzzle")}}})},
                       {"children", children}};
        world->Templates().Register(name, member);
        return name;
    }

    // A gang root with GangSettings, GangMemberController and a "Layout" child with a layout group.
    // With a member template the gang starts with one member, as a level's gang does.
    GangSettings* MakeGang(const std::string& memberTemplate = "", int32_t startingPower = 0) {
        Platform::GameObject* root = world->CreateObject("Gang");
        root->SetActive(false);
        layout = world->CreateObject("Layout", root->GetTransform())->GetTransform();
        auto* group = layout->GetGameObject()->AddComponent<Platform::SpatialLayout>();
        gang = root->AddComponent<GangSettings>();
        gang->StartingMemberPower = startingPower;
        gang->FlexibleLayout = group;
        members = root->AddComponent<GangMemberController>();
        members->Layout = layout;
        if (!memberTemplate.empty()) {
            members->MemberTemplate.name = memberTemplate;
            members->MemberTemplate.root = world->Templates().Get(memberTemplate);
        }
        root->SetActive(true);
        return gang;
    }

    // The main camera with a brain and one live virtual camera of the given field of view.
    Platform::VirtualCamera* MakeCameras(float fov = 60.0f) {
        Platform::GameObject* main = world->CreateObject("Main Camera");
        main->SetTag("MainCamera");
        main->AddComponent<Platform::Camera>();
        main->AddComponent<Platform::CameraBrain>();
        auto* virtualCamera = world->CreateObject("Play Camera")->AddComponent<Platform::VirtualCamera>();
        virtualCamera->Lens.FieldOfView = fov;
        return virtualCamera;
    }

    MemberSettings* Member(size_t index) const {
        return index < gang->Members.size() ? gang->Members[index].Get() : nullptr;
    }
    size_t CountObjects(const std::string& name) const {
        size_t count = 0;
        world->ForEachObject([&](const Platform::GameObject& o) {
            if (o.Name() == name) ++count;
        });
        return count;
    }
    // The index of the active skin of a member, or -1.
    static int ActiveSkin(MemberSettings& member) {
        int active = -1;
        for (size_t i = 0; i < member.Skins.size(); ++i)
            if (member.Skins[i]->GetGameObject()->ActiveSelf()) {
                EXPECT_EQ(active, -1) << "more than one skin active";
                active = static_cast<int>(i);
            }
        return active;
    }

    void Run(int64_t frames) { host->RunFrames(frames); }
    // Runs frames until `seconds` of game time have passed.
    void RunSeconds(float seconds) { host->RunFrames(static_cast<int64_t>(seconds / kStep + 0.5f)); }

    std::unique_ptr<Platform::World> world;
    std::unique_ptr<Platform::HeadlessHost> host;
    Corvane::IncrementalIdle::IncrementalManager* upgrades = nullptr;
    Corvane::Managers::GameManager* game = nullptr;
    Platform::InputFeed* input = nullptr;
    GangSettings* gang = nullptr;
    GangMemberController* members = nullptr;
    Platform::Transform* layout = nullptr;

private:
    static Platform::ServiceSet MakeServices() {
        Platform::ServiceSet services;
        services.storage = std::make_unique<Platform::MemoryStorage>();
        services.remoteConfig = std::make_unique<Platform::StaticRemoteConfig>();
        services.analytics = std::make_unique<Platform::RecordingAnalytics>();
        services.application = std::make_unique<Platform::ApplicationService>();
        return services;
    }

    Platform::ScopedServices m_Services;
};

}  // namespace GangCoreTest
