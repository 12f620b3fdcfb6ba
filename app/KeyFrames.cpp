#include "KeyFrames.h"

#include <cstdio>

#include "flow/GameManager.h"
#include "gang/GangSettings.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/backend/PlatformBackend.h"
#include "platform/render/Framebuffer.h"
#include "track/Gate.h"
#include "track/ObstacleController.h"

namespace Gangrun {

namespace {

using Corvane::Managers::GameManager;
using State = GameManager::State;

// Frames a screen is left to settle (pop-ins, fades; the first level's splash) before it is kept.
constexpr int32_t kScreenSettleFrames = 110;
// Frames into the run-out: the gang is among the blocks.
constexpr int32_t kRunoutFrames = 100;
// How far ahead of the gang (world units along the run) a gate pair or an obstacle is framed.
constexpr float kAheadDistance = 9.0f;

// True when some active object of type T stands between 0 and kAheadDistance ahead of the gang (the
// run goes towards -z).
template <class T>
bool OneAhead(Platform::World& world, float gangZ) {
    for (T* item : world.FindObjectsOfType<T>()) {
        if (!item->GetGameObject()->ActiveInHierarchy()) continue;
        const float ahead = gangZ - item->GetTransform()->Position().z;
        if (ahead > 0.0f && ahead < kAheadDistance) return true;
    }
    return false;
}

}  // namespace

void KeyFrames::AfterFrame(Platform::World& world, const Platform::Framebuffer& frame) {
    const GameManager* game = GameManager::Instance();
    if (!game) return;
    const int64_t level = GameManager::CurrentLevelNumber();
    if (level != m_Level) {
        m_Level = level;
        for (bool& kept : m_Kept)
            kept = false;
    }
    const auto state = static_cast<int32_t>(game->m_State);
    m_StateFrames = state == m_State ? m_StateFrames + 1 : 0;
    m_State = state;

    const GangSettings* gang = GangSettings::FindActive();
    m_EndGameFrames = gang && gang->IsEndGame ? m_EndGameFrames + 1 : 0;
    if (m_EndGameFrames == kRunoutFrames) Keep(world, frame, Runout, "run-out");

    // The stand-in player may tap to play before the screen has settled: the last frame before the
    // tap, or the settled one, is kept.
    if (game->m_State == State::WaitingTapToPlay && !m_Kept[TapToPlay]) {
        if (m_StateFrames >= kScreenSettleFrames) {
            Keep(world, frame, TapToPlay, "tap-to-play");
        } else {
            m_Pending = frame.Read();
            m_PendingFrame = world.FrameNumber();
        }
    } else if (m_PendingFrame >= 0) {
        if (!m_Kept[TapToPlay]) Write(m_Pending, TapToPlay, "tap-to-play", m_PendingFrame);
        m_PendingFrame = -1;
    }

    switch (game->m_State) {
        case State::Playing:
            if (gang && !gang->IsEndGame) {
                const float z = gang->GetTransform()->Position().z;
                if (!m_Kept[Gates] && OneAhead<Corvane::RunnerGenerator::Gate>(world, z))
                    Keep(world, frame, Gates, "gates");
                if (!m_Kept[Obstacle] && OneAhead<ObstacleController>(world, z))
                    Keep(world, frame, Obstacle, "obstacle");
            }
            break;
        case State::Completed:
            if (m_StateFrames == kScreenSettleFrames) Keep(world, frame, Ending, "completed");
            break;
        case State::Failed:
            if (m_StateFrames == kScreenSettleFrames) Keep(world, frame, Ending, "failed");
            break;
        default:
            break;
    }
}

void KeyFrames::Keep(Platform::World& world, const Platform::Framebuffer& frame, Moment moment,
                     const char* name) {
    if (!m_Kept[moment]) Write(frame.Read(), moment, name, world.FrameNumber());
}

void KeyFrames::Write(const Platform::PixelImage& image, Moment moment, const char* name,
                      int64_t frameNumber) {
    m_Kept[moment] = true;
    char file[64];
    std::snprintf(file, sizeof file, "/level%02lld-%d-%s-f%lld.png", static_cast<long long>(m_Level),
                  static_cast<int>(moment), name, static_cast<long long>(frameNumber));
    if (Platform::WritePng(image, m_Folder + file))
        ++m_Written;
    else
        Platform::Log::Warning(std::string("Could not keep the key frame ") + file);
}

}  // namespace Gangrun
