#include "Autopilot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "PointerDelivery.h"
#include "RunRecorder.h"
#include "flow/GameManager.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "platform/backend/HostEvents.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvents.h"
#include "ui/PropertyBtn.h"

namespace Gangrun {

using Corvane::Managers::GameManager;
using GameState = GameManager::State;

namespace {

constexpr int64_t kFingerId = 0;

// What the least skilled stand-in player adds: about a third of a second more between looks, aims
// off by up to this many world units, and this much more chance of the worse gate.
constexpr float kSlowestExtraLookFrames = 18.0f;
constexpr float kWorstSteeringError = 1.6f;
constexpr float kWorstExtraMistakeChance = 0.25f;

// The stand-in player's finger, polled by the input system with the host's touches.
class AutopilotFinger final : public Platform::InputSource {
public:
    AutopilotFinger(Autopilot& autopilot, Platform::World& world) : m_Autopilot(autopilot), m_World(world) {}
    void Poll(Platform::InputFeed& feed, int64_t frame) override {
        m_Autopilot.MoveFinger(m_World, feed, frame);
    }

private:
    Autopilot& m_Autopilot;
    Platform::World& m_World;
};

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// What the button says: the texts of the labels on it, upper-cased and joined.
std::string Caption(const Platform::GameObject& button) {
    std::string caption;
    for (const Platform::TextLabel* label : button.GetComponentsInChildren<Platform::TextLabel>())
        caption += Upper(label->text) + " ";
    return caption;
}

struct Candidate {
    const Platform::Selectable* button;
    glm::vec2 point;
    std::string caption;
};

// The buttons that can be pressed now, in no particular order.
std::vector<Candidate> PressableButtons(Platform::World& world) {
    std::vector<Candidate> out;
    for (const Platform::Selectable* button : world.FindObjectsOfType<Platform::Selectable>())
        if (std::optional<glm::vec2> point = PressPoint(*button))
            out.push_back({button, *point, Caption(*button->GetGameObject())});
    return out;
}

const Candidate* FirstSaying(const std::vector<Candidate>& buttons, const std::vector<const char*>& words) {
    for (const char* word : words)
        for (const Candidate& c : buttons)
            if (c.caption.find(word) != std::string::npos) return &c;
    return nullptr;
}

}  // namespace

// The middle of the button as drawn, when the button is what a touch there reaches (nothing drawn over
// it) and it takes touches now.
std::optional<glm::vec2> PressPoint(const Platform::Selectable& button) {
    if (!button.IsInteractable()) return std::nullopt;
    Platform::UiRect rect;
    if (!Platform::UiEvents::ScreenRectOf(*button.GetGameObject(), rect)) return std::nullopt;
    const glm::vec2 center = rect.Center();
    const Platform::GameObject* hit = Platform::UiEvents::Raycast(center);
    if (hit && hit->GetTransform()->IsChildOf(*button.GetTransform())) return center;
    return std::nullopt;
}

Autopilot::Autopilot(AutopilotSettings settings, RunRecorder* recorder)
    : m_Settings(settings),
      m_Recorder(recorder),
      m_Random(settings.seed),
      m_Pilot(settings.seed ^ 0x5bd1e995u) {
    const float clumsiness = 1.0f - std::clamp(m_Settings.skill, 0.0f, 1.0f);
    m_Settings.lookEveryFrames += static_cast<int32_t>(std::lround(clumsiness * kSlowestExtraLookFrames));
    m_Pilot.steeringError = clumsiness * kWorstSteeringError;
    m_Pilot.mistakeChance += clumsiness * kWorstExtraMistakeChance;
    // A bonus run's colour gates are all or nothing, so a skilled player never slips there.
    m_Pilot.Runner().steeringError = m_Pilot.steeringError;
    m_Pilot.Runner().wrongGateChance = clumsiness * kWorstExtraMistakeChance;
}

Autopilot& Autopilot::AddTo(Platform::World& world, AutopilotSettings settings, RunRecorder* recorder,
                            bool addInterfaceLayout) {
    auto& autopilot =
        static_cast<Autopilot&>(world.AddSystem(std::make_unique<Autopilot>(settings, recorder)));
    if (auto* input = world.GetSystem<Platform::InputSystem>())
        input->AddSource(std::make_unique<AutopilotFinger>(autopilot, world));
    // Buttons catch touches where the interface pass last laid them out; a run that draws nothing
    // still needs that layout to be pressed.
    if (addInterfaceLayout && !world.GetSystem<Platform::RenderSystem>()) Platform::AddInterfaceLayout(world);
    return autopilot;
}

void Autopilot::Touch(Platform::InputFeed& feed, int64_t frame, Platform::PointerPhase phase,
                      glm::vec2 position) {
    Platform::PointerEvent event;
    event.pointerId = kFingerId;
    event.phase = phase;
    event.position = position;
    DeliverPointer(feed, event);
    if (m_Recorder) m_Recorder->Pointer(frame, event);
}

void Autopilot::Lift(Platform::InputFeed& feed, int64_t frame) {
    if (m_FingerHeld) Touch(feed, frame, Platform::PointerPhase::Ended, m_FingerPosition);
    m_FingerHeld = false;
    m_Steering = false;
    m_LiftFrame = -1;
}

std::optional<glm::vec2> Autopilot::ChooseTap(Platform::World& world) {
    const GameManager* game = GameManager::Instance();
    if (!game) return std::nullopt;
    // Only these screens are ever tapped (the completed one once per level): the others cost no look.
    const GameState state = game->m_State;
    const bool taps = state == GameState::WaitingTapToPlay || state == GameState::Failed ||
                      (state == GameState::Completed && !m_RewardTaken);
    if (!taps) return std::nullopt;
    const std::vector<Candidate> buttons = PressableButtons(world);
    switch (state) {
        case GameState::WaitingTapToPlay: {
            if (AutopilotShop::ShopOpen()) return m_Shop.ShopTap(world, m_Random);
            // Upgrades first, the cheapest the coins reach (an unaffordable one does not take touches).
            if (m_UpgradesThisVisit < m_Settings.upgradesPerVisit) {
                const Candidate* cheapest = nullptr;
                int64_t cheapestPrice = 0;
                for (const Candidate& c : buttons) {
                    const auto* upgrade = c.button->GetGameObject()->GetComponent<Corvane::UI::PropertyBtn>();
                    if (!upgrade) continue;
                    int64_t price = 0;
                    for (const auto& text : upgrade->m_CostTexts)
                        if (const Platform::TextLabel* label = text.Get())
                            if (std::optional<double> shown = ParseShownNumber(label->text))
                                price = static_cast<int64_t>(*shown);
                    if (!cheapest || price < cheapestPrice) cheapest = &c, cheapestPrice = price;
                }
                if (cheapest) {
                    ++m_UpgradesThisVisit;
                    ++m_UpgradesBought;
                    return cheapest->point;
                }
            }
            if (std::optional<glm::vec2> shop = m_Shop.OpenTap(world, m_Random)) return shop;
            if (const Candidate* play = FirstSaying(buttons, {"PLAY"})) return play->point;
            return std::nullopt;
        }
        case GameState::Completed: {
            // One reward per level (see above): once it is taken the screen plays its coins and moves on.
            if (!m_ClaimThisTime) m_ClaimThisTime = UnitFraction(m_Random) < m_Settings.claimChance;
            const Candidate* choice = *m_ClaimThisTime ? FirstSaying(buttons, {"CLAIM"})
                                                       : FirstSaying(buttons, {"NO, THANKS", "COLLECT"});
            // The collect button comes a few seconds after the claim button: wait for it rather than
            // take the other. A build without the meter has a plain next button.
            if (!choice) choice = FirstSaying(buttons, {"NEXT"});
            if (!choice) return std::nullopt;
            m_RewardTaken = true;
            return choice->point;
        }
        case GameState::Failed:
            if (const Candidate* retry = FirstSaying(buttons, {"TRY AGAIN", "RETRY", "RESTART"}))
                return retry->point;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void Autopilot::Steer(Platform::World& world, Platform::InputFeed& feed, int64_t frame) {
    const Platform::HostScreen& screen = Platform::HostEvents::Screen();
    const auto width = static_cast<float>(screen.width);
    if (!m_FingerHeld) {
        // The thumb's place on a phone held upright: the middle of the lower quarter.
        m_FingerPosition = {width * 0.5f, static_cast<float>(screen.height) * 0.25f};
        m_FingerHeld = true;
        m_Steering = true;
        Touch(feed, frame, Platform::PointerPhase::Began, m_FingerPosition);
        return;
    }
    // A person takes in the track a few times a second, not at every frame; between two looks the
    // thumb keeps working towards the last aim, watching only where its own gang is.
    if (!m_Aim || frame >= m_NextLookFrame) {
        m_Aim = m_Pilot.Look(world);
        m_NextLookFrame = frame + m_Settings.lookEveryFrames;
    } else if (!m_Pilot.Follow(*m_Aim)) {
        m_Aim.reset();
    }
    const std::optional<SteeringPilot::Aim>& aim = m_Aim;
    float dx = 0.0f;
    if (aim && aim->unitsPerPixel > 0.0f) {
        // Most of the way in one movement; the formation's own easing does the rest.
        dx = (aim->targetX - aim->formationX) / aim->unitsPerPixel * 0.5f;
        const float limit = m_Settings.maxDragPixelsPerFrame * width / 1080.0f;
        dx = std::clamp(dx, -limit, limit);
    }
    const float next = m_FingerPosition.x + dx;
    if (next < width * 0.06f || next > width * 0.94f) {
        // The thumb is at the edge: lift it and put it down in the middle again next frame.
        Lift(feed, frame);
        return;
    }
    m_FingerPosition.x = next;
    Touch(feed, frame, Platform::PointerPhase::Moved, m_FingerPosition);
}

void Autopilot::MoveFinger(Platform::World& world, Platform::InputFeed& feed, int64_t frame) {
    const GameManager* game = GameManager::Instance();
    if (!game) return;
    const auto state = static_cast<int32_t>(game->m_State);
    if (state != m_LastState) {
        // A new screen: look at it a moment before touching it.
        if (game->m_State == GameState::ClearingLevel || game->m_State == GameState::LevelSetingUp) {
            m_UpgradesThisVisit = 0;
            m_Shop.NewVisit();
            m_ClaimThisTime.reset();
            m_RewardTaken = false;
            m_Pilot.Reset();
            m_Aim.reset();
        }
        m_LastState = state;
        m_NextTapFrame = std::max(m_NextTapFrame, frame + m_Settings.tapGapFrames);
    }

    if (game->m_State == GameState::Playing) {
        if (m_FingerHeld && !m_Steering) Lift(feed, frame);  // a tap still down from the last screen
        Steer(world, feed, frame);
        return;
    }
    if (game->m_State == GameState::WaitingPlayerAct && frame >= m_NextTapFrame) {
        // "Hold and drag": the thumb goes down where it steers from and stays down into play.
        if (!m_Steering) {
            if (m_FingerHeld) Lift(feed, frame);
            Steer(world, feed, frame);
        }
        return;
    }
    if (m_Steering) {
        Lift(feed, frame);
        return;
    }
    if (m_FingerHeld) {
        if (frame >= m_LiftFrame) {
            Lift(feed, frame);
            m_NextTapFrame = frame + m_Settings.tapGapFrames;
        }
        return;
    }
    if (frame < m_NextTapFrame) return;
    if (std::optional<glm::vec2> point = ChooseTap(world)) {
        m_FingerPosition = *point;
        m_FingerHeld = true;
        m_LiftFrame = frame + 1;
        ++m_Taps;
        Touch(feed, frame, Platform::PointerPhase::Began, m_FingerPosition);
    }
}

}  // namespace Gangrun
