#include "GameplayProbe.h"

#include <set>

#include <glm/geometric.hpp>

#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "gang/ObstacleSettings.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "track/EndgameObstacleGenerator.h"
#include "track/Gate.h"

namespace Gangrun {

namespace {

// The run-out's forward direction (the engine's forward is -z).
constexpr glm::vec3 kForward{0.0f, 0.0f, -1.0f};

}  // namespace

void GameplayProbe::Begin() {
    m_Gang = {};
    m_Standing.clear();
    m_Gates.clear();
    const Platform::World* world = Platform::World::Current();
    if (!world) return;
    // Inactive ones too: parts of a level (the run-out, say) may be switched on during play.
    world->ForEachObject([this](const Platform::GameObject& object) {
        for (ObstacleSettings* obstacle : object.GetComponents<ObstacleSettings>())
            if (obstacle->m_ObstacleHealth > 0) m_Standing.emplace_back(obstacle);
        for (Corvane::RunnerGenerator::Gate* gate : object.GetComponents<Corvane::RunnerGenerator::Gate>())
            m_Gates.emplace_back(gate);
    });
}

int32_t GameplayProbe::GangMembers() {
    if (!m_Gang || !m_Gang->IsActiveAndEnabled())
        m_Gang = Platform::Ref<GangSettings>(GangSettings::FindActive());
    const GangSettings* gang = m_Gang.Get();
    if (!gang) return 0;
    int32_t alive = 0;
    for (const auto& member : gang->Members)
        alive += member ? 1 : 0;
    return alive;
}

int32_t GameplayProbe::GatesPassed() const {
    using Corvane::RunnerGenerator::Gate;
    // A gate that lets a member through hands it to the rest of its group as well: the group is
    // counted at its first gate with a passer, and its other gates are skipped.
    std::set<const Gate*> counted;
    int32_t passed = 0;
    for (const Platform::Ref<Gate>& ref : m_Gates) {
        const Gate* gate = ref.Get();
        if (!gate || gate->m_InteractedObjects.empty() || counted.count(gate)) continue;
        ++passed;
        counted.insert(gate);
        for (const Platform::Ref<Gate>& related : gate->m_RelatedGates)
            counted.insert(related.Get());
    }
    return passed;
}

int32_t GameplayProbe::ObstaclesBroken() const {
    int32_t broken = 0;
    for (const Platform::Ref<ObstacleSettings>& obstacle : m_Standing)
        broken += obstacle && obstacle->m_ObstacleHealth <= 0 ? 1 : 0;
    return broken;
}

float GameplayProbe::EndgameDistance() {
    const Platform::World* world = Platform::World::Current();
    const auto* runOut = world ? world->FindFirstObjectOfType<EndgameObstacleGenerator>() : nullptr;
    GangMembers();  // finds the gang when it was not looked up yet
    const GangSettings* gang = m_Gang.Get();
    if (!runOut || !gang) return 0.0f;
    const glm::vec3 gangPos = gang->GetTransform()->Position();
    if (!(glm::dot(gangPos - runOut->StartPos(), kForward) > 0.0f)) return 0.0f;
    return glm::distance(gangPos, runOut->StartPos());
}

}  // namespace Gangrun
