#include "track/EndgameObstacleGenerator.h"

#include <glm/geometric.hpp>

#include "data/local/PlayerData.h"
#include "flow/EventListener.h"
#include "flow/EventManager.h"
#include "gang/GangSettings.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/World.h"

using Corvane::Data::Local::PlayerData;
using Corvane::Managers::EventListener;
using Corvane::Managers::EventManager;

namespace {

// The engine's forward, the way an unrotated object faces and the track runs: distances along the
// run-out grow along it, in the world and in the generator's own space alike.
constexpr glm::vec3 kForward{0.0f, 0.0f, -1.0f};
constexpr float kPreviousBestX = -10.0f;
const glm::vec3 kPreviousBestScale{2.0f};
const glm::vec3 kNewBestScale{1.0f};

}  // namespace

Platform::GameObject* EndgameObstacleGenerator::CreateHighScoreObject(float xPos, const glm::vec3& scale) {
    Platform::GameObject* source = HighScoreObject.Get();
    if (!source) {
        Platform::Log::Warning("[EndgameObstacleGenerator] '" + Name() +
                               "' has no HighScoreObject; no marker placed");
        return nullptr;
    }
    const PlayerData* player = PlayerData::Instance();
    const float best = player ? player->m_Data.HighScore : 0.0f;
    Platform::GameObject* marker = Platform::World::Current()->Instantiate(*source, GetTransform());
    if (!marker) return nullptr;
    Platform::Transform* t = marker->GetTransform();
    t->SetLocalPosition(glm::vec3(xPos, 0.0f, 0.0f) + best * kForward);
    t->SetLocalScale(scale);
    return marker;
}

void EndgameObstacleGenerator::OnEnable() {
    // Enabling comes before the first start: this marks the best saved before this level.
    CreateHighScoreObject(kPreviousBestX, kPreviousBestScale);
    EventManager::StartListening("PlayEnd", EventListener::Bind<&EndgameObstacleGenerator::OnPlayEnd>(this));
}

void EndgameObstacleGenerator::OnDisable() {
    EventManager::StopListening("PlayEnd", EventListener::Bind<&EndgameObstacleGenerator::OnPlayEnd>(this));
}

void EndgameObstacleGenerator::OnStart() {
    startPos = GetTransform()->Position();
}

void EndgameObstacleGenerator::OnPlayEnd(const Corvane::Managers::EventParams&) {
    GangSettings* gang = GangSettings::FindActive();
    if (!gang) return;
    const glm::vec3 gangPos = gang->GetTransform()->Position();
    // A gang that stopped before the run-out has no endgame distance.
    if (!(glm::dot(gangPos - startPos, kForward) > 0.0f)) return;
    // Lateral and vertical offsets count too.
    const float distance = glm::distance(gangPos, startPos);
    PlayerData* player = PlayerData::Instance();
    if (!player) {
        Platform::Log::Warning("[EndgameObstacleGenerator] no player record; the distance is not kept");
        return;
    }
    // Equal distances are not a new best.
    if (!(player->m_Data.HighScore < distance)) return;
    player->m_Data.HighScore = distance;
    CreateHighScoreObject(gangPos.x, kNewBestScale);
}
