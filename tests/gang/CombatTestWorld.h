#pragma once
// A world for obstacles, bullets and the endgame: the economy doubles and data assets, 0.02 s frames
// with one physics step each, the upgrade list, an event bus, a gang with members made from a
// one-object template, obstacles built the way their templates are, and bullets as particle systems.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "data/remote/IncrementalProperty.h"
#include "economy/EconomyTestWorld.h"
#include "flow/EventManager.h"
#include "gang/GangMemberController.h"
#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "gang/ObstacleSettings.h"
#include "platform/TemplateLibrary.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/feedback/EventsEffect.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "track/BulletCollisionController.h"
#include "track/ObstacleController.h"

namespace CombatTest {

constexpr int32_t kMemberLayer = 8;

// What one obstacle is made of.
struct ObstacleParts {
    Platform::GameObject* object = nullptr;
    ObstacleSettings* settings = nullptr;
    ObstacleController* controller = nullptr;
    Platform::TextLabel* label = nullptr;
    Platform::GameObject* graphics = nullptr;
    Platform::BoxCollider* solid = nullptr;
    Platform::BoxCollider* trigger = nullptr;
};

// Timed record of the plays of effect players.
struct PlayLog {
    std::vector<std::string> names;
    std::vector<float> times;
};

class CombatWorld : public EconomyTest::EconomyWorld {
protected:
    static constexpr float kStep = 0.02f;

    explicit CombatWorld(float frameSeconds = kStep) {
        Platform::Time::SetFixedDeltaTime(kStep);
        host = std::make_unique<Platform::HeadlessHost>(*world, frameSeconds);
        world->CreateObject("Events")->AddComponent<Corvane::Managers::EventManager>();
        SetUpgrades(0.0f, 0, 0);
    }

    // The remote upgrade list: "Power" of the given value at level powerLevel, "Fire Rate" at level
    // fireRateLevel, "Income" 1.
    void SetUpgrades(float power, int32_t powerLevel, int32_t fireRateLevel) {
        using Corvane::IncrementalIdle::IncrementalProperty;
        IncrementalProperty powerUpgrade;
        powerUpgrade.m_Id = "Power";
        powerUpgrade.m_Values.assign(static_cast<size_t>(powerLevel) + 1, {0, 0.0f});
        powerUpgrade.m_Values.back().m_Value = power;
        powerUpgrade.m_CurrentValueIndex = powerLevel;
        IncrementalProperty fireRate;
        fireRate.m_Id = "Fire Rate";
        fireRate.m_Values.assign(static_cast<size_t>(fireRateLevel) + 1, {0, 0.0f});
        fireRate.m_CurrentValueIndex = fireRateLevel;
        IncrementalProperty income;
        income.m_Id = "Income";
        income.m_Values = {{0, 1.0f}};
        remote->m_IncrementalData.m_List = {powerUpgrade, fireRate, income};
    }

    // A gang root at `position` with GangSettings and a GangMemberController that starts it with one
    // member: MemberSettings and a sphere collider on the member layer, under the gang itself.
    GangSettings* MakeGang(const glm::vec3& position = {0, 0, 0}, int32_t startingPower = 0) {
        if (!world->Templates().Has("CombatTestMember"))
            world->Templates().Register(
                "CombatTestMember",
                Platform::Json::parse(R"({"name": "Member", "tag": "Player", "layer": 8, "components": [
                    {"type": "MemberSettings"}, {"type": "SphereCollider", "radius": 0.3},
                    {"type": "Rigidbody"}]})"));
        Platform::GameObject* root = world->CreateObject("Gang");
        root->GetTransform()->SetPosition(position);
        root->SetActive(false);
        auto* gang = root->AddComponent<GangSettings>();
        gang->StartingMemberPower = startingPower;
        auto* members = root->AddComponent<GangMemberController>();
        members->MemberTemplate.name = "CombatTestMember";
        members->MemberTemplate.root =
            Platform::Ref<Platform::GameObject>(world->Templates().Get("CombatTestMember"));
        root->SetActive(true);
        return gang;
    }

    static GangMemberController* MembersOf(GangSettings& gang) {
        return gang.GetComponent<GangMemberController>();
    }

    // An effect player whose one effect writes its name and the game time of each play into *log.
    Platform::FeedbackPlayer* MakeFeedback(const std::string& name, PlayLog* log,
                                           Platform::Transform* parent = nullptr) {
        auto* player = world->CreateObject(name, parent)->AddComponent<Platform::FeedbackPlayer>();
        AddPlayRecorder(*player, name, log);
        return player;
    }
    static void AddPlayRecorder(Platform::FeedbackPlayer& player, const std::string& name, PlayLog* log) {
        player.AddEffect<Platform::EventsEffect>("Record").PlayEvents.AddListener([log, name] {
            log->names.push_back(name);
            log->times.push_back(Platform::Time::TimeSinceStart());
        });
    }

    // An obstacle as its templates build it: a solid box and a trigger box on the root, hit points
    // with a label, a graphics child, a destroy effect, and the bullet relay. Built inactive and then
    // activated, so its hit points are scaled once with the given fields.
    ObstacleParts MakeObstacle(const std::string& name, const glm::vec3& position, int32_t health,
                               float multiplier = 0.0f, PlayLog* log = nullptr) {
        ObstacleParts parts;
        parts.object = world->CreateObject(name);
        parts.object->GetTransform()->SetPosition(position);
        parts.object->SetActive(false);
        Platform::Transform* root = parts.object->GetTransform();
        parts.solid = parts.object->AddComponent<Platform::BoxCollider>();
        parts.solid->size = {2, 2, 1};
        parts.trigger = parts.object->AddComponent<Platform::BoxCollider>();
        parts.trigger->isTrigger = true;
        parts.trigger->size = {2.2f, 2, 1.2f};
        parts.label = world->CreateObject(name + " Health", root)->AddComponent<Platform::TextLabel>();
        parts.graphics = world->CreateObject(name + " Graphics", root);
        parts.settings = parts.object->AddComponent<ObstacleSettings>();
        parts.settings->m_ObstacleHealth = health;
        parts.settings->m_ObstacleHealthModifyMultiplier = multiplier;
        parts.settings->HealthText = parts.label;
        parts.controller = parts.object->AddComponent<ObstacleController>();
        parts.controller->ObstacleGraphics = parts.graphics->GetTransform();
        parts.controller->Collider = Platform::Ref<Platform::Collider>(parts.solid);
        parts.controller->ColliderTrigger = Platform::Ref<Platform::Collider>(parts.trigger);
        PlayLog* into = log ? log : &m_UnusedPlays;
        parts.controller->DestroyFeedbacks = MakeFeedback(name + " Destroy", into, root);
        parts.object->AddComponent<BulletCollisionController>();
        parts.object->SetActive(true);
        return parts;
    }

    // A bullet at `position` firing `count` particles along -z at 30 units per second, colliding with
    // every solid collider (bounce kept, so a particle that is not made to vanish flies on).
    Platform::ParticleSystem* FireBullet(const glm::vec3& position, int32_t count = 1) {
        auto settings = std::make_unique<Platform::ParticleSystem>();
        settings->playOnAwake = false;
        settings->startSpeed = 30.0f;
        settings->startLifetime = 2.0f;
        settings->collisionEnabled = true;
        settings->bursts = {{0.0f, count}};
        Platform::ParticleSystem* system = settings.get();
        Platform::GameObject* object = world->CreateObject("Bullet");
        object->GetTransform()->SetPosition(position);
        object->Attach(std::move(settings));
        system->Play();
        return system;
    }

    void Frames(int64_t count) { host->RunFrames(count); }

private:
    PlayLog m_UnusedPlays;
};

}  // namespace CombatTest
