/*
 * Polls once per frame and plays a feedback when something changed. Upgrades arrive through a
 * signal that WatchUpgrades connects once a manager exists; gang changes are found by WatchGang
 * comparing the member count with the last frame's.
 */
#include "feedbacks/GameMomentFeedbacks.h"

#include "economy/IncrementalManager.h"
#include "flow/GameManager.h"
#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "platform/World.h"

namespace Corvane::Feedbacks {

namespace {
void Play(const Platform::Ref<Platform::FeedbackPlayer>& player) {
    if (Platform::FeedbackPlayer* p = player.Get()) p->PlayFeedbacks();
}
}  // namespace

void GameMomentFeedbacks::OnDisable() {
    // The manager reference has to go together with the connection: WatchUpgrades returns early
    // while it is set, so it would not connect again after a re-enable.
    m_Upgrades.Reset();
    m_UpgradeManager = {};
    m_Gang = {};
    m_Members = -1;
}

void GameMomentFeedbacks::OnUpdate() {
    WatchUpgrades();
    WatchGang();
}

void GameMomentFeedbacks::WatchUpgrades() {
    if (m_UpgradeManager.Get()) return;
    auto* manager = IncrementalIdle::IncrementalManager::Instance();
    if (!manager) return;
    m_UpgradeManager = Platform::Ref<IncrementalIdle::IncrementalManager>(manager);
    m_Upgrades =
        Platform::ScopedConnection(manager->onPropertyUpgraded,
                                   manager->onPropertyUpgraded.Connect(
                                       [this](const std::string&, const IncrementalIdle::IncrementalValue&) {
                                           Play(m_UpgradeBoughtFeedback);
                                       }));
}

void GameMomentFeedbacks::WatchGang() {
    const auto* game = Managers::GameManager::Instance();
    // Members come and go while a level is set up and cleared too; only play counts.
    const bool playing = game && (game->m_State == Managers::GameManager::State::Playing ||
                                  game->m_State == Managers::GameManager::State::Finishing);
    if (!playing) {
        m_Members = -1;
        return;
    }
    // A newly found gang starts uncounted, so its first count becomes the baseline and plays
    // nothing.
    if (!m_Gang.Get()) {
        m_Members = -1;
        const auto gangs = GetGameObject()->GetWorld()->FindObjectsOfType<GangSettings>();
        if (gangs.empty()) return;
        m_Gang = Platform::Ref<GangSettings>(gangs.front());
    }
    // Only members that still exist count, as the list can hold empty references.
    int32_t members = 0;
    for (const auto& member : m_Gang.Get()->Members)
        members += member.Get() != nullptr;
    // Going from -1 to 5 plays nothing, 5 to 7 plays the joined feedback once, 7 to 6 the lost
    // one. A join and a loss between two updates cancel out.
    if (m_Members >= 0 && members > m_Members) Play(m_MemberJoinedFeedback);
    if (m_Members >= 0 && members < m_Members) Play(m_MemberLostFeedback);
    m_Members = members;
}

}  // namespace Corvane::Feedbacks
