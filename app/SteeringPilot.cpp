#include "SteeringPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "gang/CountIncreaseObjectController.h"
#include "gang/GangMovementController.h"
#include "gang/GangSettings.h"
#include "gang/MemberSettings.h"
#include "gang/ObstacleSettings.h"
#include "gang/PowerIndicatorManager.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"
#include "platform/physics/Geometry.h"
#include "track/Gate.h"
#include "track/GuyGate.h"
#include "track/NumericGate.h"
#include "track/SpreadGate.h"

namespace Gangrun {

using Corvane::RunnerGenerator::Gate;
using Corvane::RunnerGenerator::NumericGate;

float UnitFraction(std::mt19937& random) {
    // mt19937 gives the same numbers everywhere and this mapping is ours, so native and web runs of
    // one seed decide alike (the standard library's distributions are not specified bit for bit).
    return static_cast<float>(random() >> 8) / 16777216.0f;
}

std::optional<GateLabel> ParseGateLabel(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i >= text.size()) return std::nullopt;
    GateLabel label;
    const char c = text[i];
    if (c == '+' || c == '-' || c == '/') {
        label.sign = c;
        ++i;
    } else if (c == 'x' || c == 'X' || c == '*') {
        label.sign = 'x';
        ++i;
    }
    const std::optional<double> number = ParseShownNumber(text.substr(i));
    if (!number) return std::nullopt;
    label.value = static_cast<float>(*number);
    return label;
}

std::optional<double> ParseShownNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(value)) return std::nullopt;
    double scale = 1.0;
    while (*end == ' ')
        ++end;
    switch (*end) {
        case 'K':
            scale = 1e3;
            break;
        case 'M':
            scale = 1e6;
            break;
        case 'B':
            scale = 1e9;
            break;
        case 'T':
            scale = 1e12;
            break;
        case 'Q':
            scale = 1e15;
            break;
        default:
            break;
    }
    return value * scale;
}

double NumericGateGain(const GangView& gang, const std::string& gateType, const GateLabel& label) {
    // Power counts as it is; fire rate through the shots per second it gives (one point is 1 %).
    const bool fireRate = gateType == "Fire Rate";
    if (!fireRate && gateType != "Power") return 1.0;
    const double before = fireRate ? 1.0 + 0.01 * gang.fireRatePoints : std::max(1.0, gang.power);
    double after = before;
    const double v = label.value;
    switch (label.sign) {
        case '+':
            after = before + (fireRate ? 0.01 * v : v);
            break;
        case '-':
            after = before - (fireRate ? 0.01 * v : v);
            break;
        case 'x':
            after = before * v;
            break;
        case '/':
            after = v > 0.0 ? before / v : 0.0;
            break;
        default:
            break;
    }
    return std::max(after, 0.01) / before;
}

namespace {

// The gang runs along the engine's forward axis, -z: "ahead" is a distance along it.
float Ahead(float z, float fromZ) {
    return fromZ - z;
}

struct Box {
    float minX, maxX, minZ, maxZ;
};

// The space the object's enabled colliders take, as a player sees its body.
std::optional<Box> SolidBox(const Platform::GameObject& object) {
    std::optional<Box> box;
    for (Platform::Collider* collider : object.GetComponentsInChildren<Platform::Collider>()) {
        if (!collider->enabled) continue;
        Platform::Geometry::WorldShape shape;
        if (!collider->ComputeWorldShape(collider->GetTransform()->LocalToWorld(), shape)) continue;
        const Platform::Geometry::Aabb b = Platform::Geometry::Bounds(shape);
        if (!box)
            box = Box{b.min.x, b.max.x, b.min.z, b.max.z};
        else
            box = Box{std::min(box->minX, b.min.x), std::max(box->maxX, b.max.x),
                      std::min(box->minZ, b.min.z), std::max(box->maxZ, b.max.z)};
    }
    return box;
}

// The object that carries the members sideways: what the player sees of where the gang is.
const Platform::Transform& FormationOf(const GangSettings& gang) {
    const auto* movement = gang.GetGameObject()->GetComponent<GangMovementController>();
    if (movement && movement->MemberPositions) return *movement->MemberPositions.Get();
    return *gang.GetTransform();
}

bool IsOpen(const Gate& gate) {
    if (!gate.IsActiveAndEnabled()) return false;
    if (const Platform::GameObject* container = gate.m_Container.Get())
        if (!container->ActiveInHierarchy()) return false;
    return true;
}

double GateGain(const Gate& gate, const GangView& gang) {
    if (const auto* numeric = dynamic_cast<const NumericGate*>(&gate)) {
        const Platform::TextLabel* value = numeric->m_NumericText.Get();
        const Platform::TextLabel* type = numeric->m_TypeText.Get();
        const std::optional<GateLabel> label = value ? ParseGateLabel(value->text) : std::nullopt;
        if (!label) return 1.0;
        return NumericGateGain(gang, type ? type->text : numeric->m_GateType, *label);
    }
    if (const auto* guy = dynamic_cast<const GuyGate*>(&gate)) {
        const double n = std::max(1, gang.members);
        return guy->GateType == GateType::Increase ? (n + 1.0) / n : (n > 1.0 ? (n - 1.0) / n : 0.01);
    }
    if (dynamic_cast<const SpreadGate*>(&gate)) return gang.spread ? 1.0 : 1.3;
    return 1.0;
}

}  // namespace

bool SteeringPilot::Follow(Aim& aim) const {
    const GangSettings* gang = m_Gang.Get();
    if (!gang) {
        RunnerPilot::Aim runner{aim.formationX, aim.targetX, aim.unitsPerPixel};
        if (!m_RunnerPilot.Follow(runner)) return false;
        aim.formationX = runner.current;
        return true;
    }
    aim.formationX = FormationOf(*gang).Position().x;
    return true;
}

void SteeringPilot::Reset() {
    m_RunnerPilot.Reset();
    m_FireRatePoints = 0;
    m_ChosenGroup = {};
    m_ChosenPassed = false;
}

std::optional<SteeringPilot::Aim> SteeringPilot::Look(Platform::World& world) {
    GangSettings* gang = GangSettings::FindActive();
    if (!gang) {
        const std::optional<RunnerPilot::Aim> runner = m_RunnerPilot.Look(world);
        if (!runner) return std::nullopt;
        return Aim{runner->current, runner->target, runner->unitsPerPixel};
    }
    if (gang != m_Gang.Get()) {
        // Another level (or the same one again): nothing seen before counts.
        Reset();
        m_Gang = Platform::Ref<GangSettings>(gang);
    }
    Platform::Transform* root = gang->GetTransform();
    const glm::vec3 here = FormationOf(*gang).Position();

    GangView view;
    view.spread = gang->IsSpread;
    view.fireRatePoints = m_FireRatePoints;
    view.members = 0;
    float halfWidth = 0.4f;  // a lone member's body
    for (const auto& member : gang->Members)
        if (const MemberSettings* m = member.Get()) {
            ++view.members;
            halfWidth = std::max(halfWidth, std::abs(m->GetTransform()->Position().x - here.x) + 0.4f);
        }
    view.power = gang->GetTotalPower();
    if (const PowerIndicatorManager* indicator = PowerIndicatorManager::Instance())
        if (const Platform::TextLabel* shown = indicator->PowerText.Get())
            if (std::optional<double> number = ParseShownNumber(shown->text)) view.power = *number;

    Aim aim;
    aim.formationX = here.x;
    aim.targetX = here.x;
    aim.unitsPerPixel = GangMovementController::UnitsPerPixel(*gang);
    const float minX = root->Position().x + gang->m_HorizontalLimits.x;
    const float maxX = root->Position().x + gang->m_HorizontalLimits.y;
    // The run-out is pushed through the middle: there is nothing to choose there.
    if (gang->IsEndGame) {
        aim.targetX = std::clamp(root->Position().x, minX, maxX);
        return aim;
    }

    // The nearest gate group ahead.
    const Gate* nearest = nullptr;
    float nearestAhead = 0.0f;
    for (const Gate* gate : world.FindObjectsOfType<Gate>()) {
        if (!IsOpen(*gate)) continue;
        const float ahead = Ahead(gate->GetTransform()->Position().z, here.z);
        if (ahead < 0.5f || ahead > lookAhead) continue;
        if (!nearest || ahead < nearestAhead) {
            nearest = gate;
            nearestAhead = ahead;
        }
    }
    float limitAhead = lookAhead;  // obstacles beyond the gate group wait for the next look
    if (nearest) {
        // The group is the gate and its related gates, known by the same one of them at every look.
        std::vector<const Gate*> group{nearest};
        for (const auto& related : nearest->m_RelatedGates)
            if (const Gate* other = related.Get()) group.push_back(other);
        // Handles, not addresses: a level loaded later may reuse the memory of this one's gates.
        const Platform::GameObject* key = nearest->GetGameObject();
        for (const Gate* g : group)
            key = std::min(key, static_cast<const Platform::GameObject*>(g->GetGameObject()));
        if (key != m_ChosenGroup.Get()) {
            // First sight of this group: weigh its gates, sometimes wrongly.
            const Gate* best = nullptr;
            const Gate* worst = nullptr;
            double bestGain = 0.0, worstGain = 0.0;
            for (const Gate* g : group) {
                const double gain = GateGain(*g, view);
                if (!best || gain > bestGain) best = g, bestGain = gain;
                if (!worst || gain < worstGain) worst = g, worstGain = gain;
            }
            // A slip only where it does not throw the run away: nobody walks a lone member into a
            // gate that takes it.
            m_ChosenMistake = UnitFraction(m_Random) < mistakeChance && worstGain > 0.3;
            const Gate* chosen = m_ChosenMistake ? worst : best;
            m_ChosenGroup = Platform::Ref<Platform::GameObject>(const_cast<Platform::GameObject*>(key));
            m_ChosenPassed = false;
            m_ChosenX = chosen->GetTransform()->Position().x;
            if (steeringError > 0.0f) m_ChosenX += (2.0f * UnitFraction(m_Random) - 1.0f) * steeringError;
            // What the chosen gate will do to the fire rate, counted when it is taken.
            m_PendingFireRate = 0;
            if (const auto* numeric = dynamic_cast<const NumericGate*>(chosen))
                if (const Platform::TextLabel* value = numeric->m_NumericText.Get())
                    if (std::optional<GateLabel> label = ParseGateLabel(value->text);
                        label && numeric->m_GateType == "Fire Rate")
                        m_PendingFireRate = label->sign == '+'   ? static_cast<int32_t>(label->value)
                                            : label->sign == '-' ? -static_cast<int32_t>(label->value)
                                                                 : 0;
        }
        aim.targetX = m_ChosenX;
        limitAhead = nearestAhead;
    } else {
        if (m_ChosenGroup && !m_ChosenPassed) {
            m_FireRatePoints += m_PendingFireRate;
            m_ChosenPassed = true;
        }
        // No gate to take: a member pickup is worth a detour.
        float pickupAhead = limitAhead;
        for (const CountIncreaseObjectController* pickup :
             world.FindObjectsOfType<CountIncreaseObjectController>()) {
            const glm::vec3 p = pickup->GetTransform()->Position();
            const float ahead = Ahead(p.z, here.z);
            if (ahead < 0.5f || ahead > pickupAhead) continue;
            pickupAhead = ahead;
            aim.targetX = p.x;
        }
    }

    // Obstacles the gang cannot shoot down before it reaches them are steered around.
    const double shotsPerSecond = 1.0 + 0.01 * std::max(0, m_FireRatePoints);
    const double damagePerSecond = std::max(1, view.members) * std::max(1.0, view.power) * shotsPerSecond;
    const float speed = std::max(0.1f, gang->m_VerticalMoveSpeed);
    std::vector<std::pair<float, float>> blocked;
    for (const ObstacleSettings* obstacle : world.FindObjectsOfType<ObstacleSettings>()) {
        const Platform::TextLabel* shown = obstacle->HealthText.Get();
        const std::optional<double> health = shown ? ParseShownNumber(shown->text) : std::nullopt;
        if (!health || *health <= 0.0) continue;
        const std::optional<Box> box = SolidBox(*obstacle->GetGameObject());
        if (!box) continue;
        // Its near face is the one at the larger z; it is behind the gang once its far face is.
        const float nearAhead = Ahead(box->maxZ, here.z);
        if (Ahead(box->minZ, here.z) < -0.5f || nearAhead > limitAhead) continue;
        const double seconds = std::max(0.0f, nearAhead) / speed;
        // Half of the bullets are taken to miss or go to other targets.
        if (*health <= 0.5 * damagePerSecond * seconds) continue;
        blocked.emplace_back(box->minX - halfWidth - 0.2f, box->maxX + halfWidth + 0.2f);
    }
    auto isBlocked = [&](float x) {
        for (const auto& [from, to] : blocked)
            if (x > from && x < to) return true;
        return false;
    };
    aim.targetX = std::clamp(aim.targetX, minX, maxX);
    if (isBlocked(aim.targetX)) {
        // The free place nearest to the aim, if there is one; else the gang has to break through.
        std::vector<float> candidates{minX, maxX};
        for (const auto& [from, to] : blocked) {
            candidates.push_back(std::clamp(from, minX, maxX));
            candidates.push_back(std::clamp(to, minX, maxX));
        }
        std::optional<float> best;
        for (float x : candidates)
            if (!isBlocked(x) && (!best || std::abs(x - aim.targetX) < std::abs(*best - aim.targetX)))
                best = x;
        if (best) aim.targetX = *best;
    }
    return aim;
}

}  // namespace Gangrun
