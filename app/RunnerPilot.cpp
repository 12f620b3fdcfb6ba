#include "RunnerPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "SteeringPilot.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/Geometry.h"
#include "platform/spline/SplinePath.h"
#include "runner/ColorGate.h"
#include "runner/Effectors.h"
#include "runner/HorizontalMovementSystem.h"
#include "runner/Runner.h"
#include "runner/RunnerBarrier.h"
#include "track/Collectible.h"

namespace Gangrun {

using Corvane::RunnerGenerator::Runner;

namespace {

// Where a thing stands as seen from the runner's track: how far ahead of the runner, and how far to
// the right of the track's middle, with its half width across the track.
struct Seen {
    float ahead = 0.0f;
    float side = 0.0f;
    float halfWidth = 0.0f;
};

struct TrackView {
    Platform::SplinePath* path = nullptr;
    float length = 0.0f;
    float here = 0.0f;  // the runner's distance along the track

    Seen Of(const Platform::GameObject& object) const {
        Seen seen;
        const glm::vec3 p = object.GetTransform()->Position();
        const float percent = path->Project(p);
        const Platform::SplineSample sample = path->Evaluate(percent);
        const glm::vec3 right = glm::normalize(glm::cross(sample.forward, sample.up));
        seen.ahead = percent * length - here;
        seen.side = glm::dot(p - sample.position, right);
        // Its body across the track: the extent of its enabled colliders along the track's right.
        for (const Platform::Collider* collider : object.GetComponentsInChildren<Platform::Collider>()) {
            if (!collider->enabled) continue;
            Platform::Geometry::WorldShape shape;
            if (!collider->ComputeWorldShape(collider->GetTransform()->LocalToWorld(), shape)) continue;
            const Platform::Geometry::Aabb b = Platform::Geometry::Bounds(shape);
            const glm::vec3 half = (b.max - b.min) * 0.5f;
            seen.halfWidth =
                std::max(seen.halfWidth, std::abs(right.x) * half.x + std::abs(right.z) * half.z);
        }
        return seen;
    }
};

bool IsOpen(const Corvane::RunnerGenerator::Interactable& thing) {
    if (!thing.IsActiveAndEnabled()) return false;
    if (const Platform::GameObject* container = thing.m_Container.Get())
        if (!container->ActiveInHierarchy()) return false;
    for (const auto& collider : thing.m_Colliders)
        if (const Platform::Collider* c = collider.Get(); c && !c->enabled) return false;
    return true;
}

}  // namespace

void RunnerPilot::Reset() {
    m_AimedAt = {};
    m_AimError = 0.0f;
    m_GateSlips.clear();
}

float RunnerPilot::AimError(const Platform::GameObject& thing) {
    if (steeringError <= 0.0f) return 0.0f;
    if (m_AimedAt.Get() != &thing) {
        m_AimedAt = Platform::Ref<Platform::GameObject>(const_cast<Platform::GameObject*>(&thing));
        m_AimError = (2.0f * UnitFraction(m_Random) - 1.0f) * steeringError;
    }
    return m_AimError;
}

bool RunnerPilot::WrongGate(const Corvane::RunnerGenerator::ColorGate& gate) {
    if (wrongGateChance <= 0.0f) return false;
    // The pair is known by the first of its gates' objects, whichever gate of it is looked at.
    const Platform::GameObject* key = gate.GetGameObject();
    for (const auto& related : gate.m_RelatedGates)
        if (const Corvane::RunnerGenerator::Gate* other = related.Get())
            key = std::min(key, static_cast<const Platform::GameObject*>(other->GetGameObject()));
    for (const GateSlip& slip : m_GateSlips)
        if (slip.pair.Get() == key) return slip.wrong;
    const bool wrong = UnitFraction(m_Random) < wrongGateChance;
    m_GateSlips.push_back(
        {Platform::Ref<Platform::GameObject>(const_cast<Platform::GameObject*>(key)), wrong});
    return wrong;
}

bool RunnerPilot::Follow(Aim& aim) const {
    const Runner* runner = m_Runner.Get();
    const Platform::GameObject* movement = runner ? runner->m_MovementContainer.Get() : nullptr;
    if (!movement) return false;
    aim.current = movement->GetTransform()->LocalPosition().x;
    return true;
}

std::optional<RunnerPilot::Aim> RunnerPilot::Look(Platform::World& world) {
    Runner* runner = nullptr;
    for (Runner* candidate : world.FindObjectsOfType<Runner>())
        if (candidate->IsActiveAndEnabled() && candidate->m_MovementContainer) {
            runner = candidate;
            break;
        }
    if (!runner) return std::nullopt;
    m_Runner = Platform::Ref<Runner>(runner);
    const auto* steering = dynamic_cast<const Corvane::RunnerGenerator::HorizontalMovementSystem*>(
        runner->m_MovementSystem.Get());
    Platform::SplineFollower* follower = runner->m_SplineController.Get();
    Platform::SplinePath* path = follower ? follower->Spline.Get() : nullptr;
    if (!steering || !path) return std::nullopt;

    TrackView view{path, path->Length(), 0.0f};
    view.here = follower->RelativePosition * view.length;
    const Platform::Transform& movement = *runner->m_MovementContainer->GetTransform();
    const float height = movement.LocalPosition().y;
    Aim aim;
    aim.current = movement.LocalPosition().x;
    aim.target = aim.current;
    aim.unitsPerPixel =
        steering->m_HorizontalMoveSpeed * Corvane::RunnerGenerator::HorizontalMovementSystem::kPixelScale;
    const float low = steering->m_HorizontalLimits.x;
    const float high = steering->m_HorizontalLimits.y;
    constexpr float kBody = 0.45f;  // the runner's half width
    // Room kept from a wall's end: the thumb and the steering's easing lag behind the aim, more so
    // at a low frame rate.
    constexpr float kMargin = 0.5f;
    constexpr float kPassed = 1.5f;  // a wall this far behind the runner's middle is clear of its body

    // The walls ahead, nearest first: a colour wall is passed by the colour, a plain one by jumping.
    struct Wall {
        Seen seen;
        const Corvane::RunnerGenerator::RunnerBarrier* barrier;
    };
    std::vector<Wall> walls;
    for (const auto* barrier : world.FindObjectsOfType<Corvane::RunnerGenerator::RunnerBarrier>()) {
        if (!IsOpen(*barrier)) continue;
        const Seen seen = view.Of(*barrier->GetGameObject());
        // Colour walls are told from afar, so the gates before them are chosen at first sight.
        if (seen.ahead < -kPassed || seen.ahead > 2.0f * lookAhead) continue;
        walls.push_back({seen, barrier});
    }
    std::sort(walls.begin(), walls.end(),
              [](const Wall& a, const Wall& b) { return a.seen.ahead < b.seen.ahead; });

    // A colour gate pair ahead: take the gate that paints the runner in the colour of the wall behind it.
    const Platform::GameObject* aimedAt = nullptr;  // what the aim is at, if anything
    const Corvane::RunnerGenerator::ColorGate* gate = nullptr;
    bool gateRight = false;
    float gateAhead = std::numeric_limits<float>::max();
    for (const auto* candidate : world.FindObjectsOfType<Corvane::RunnerGenerator::ColorGate>()) {
        if (!IsOpen(*candidate)) continue;
        const Seen seen = view.Of(*candidate->GetGameObject());
        if (seen.ahead < 0.5f || seen.ahead > lookAhead) continue;
        const Platform::Material* wanted = nullptr;
        for (const Wall& wall : walls)
            if (wall.seen.ahead > seen.ahead && wall.barrier->m_PassMaterial) {
                wanted = wall.barrier->m_PassMaterial.Get();
                break;
            }
        // The matching gate wins over any other (the other one, when this pair is to be taken
        // wrongly); among equals the nearer.
        const bool right = wanted && (candidate->m_RunnerColor.Get() == wanted) != WrongGate(*candidate);
        const bool better = !gate || (right && !gateRight) || (right == gateRight && seen.ahead < gateAhead);
        if (better) {
            gate = candidate;
            gateRight = right;
            gateAhead = seen.ahead;
            aim.target = seen.side;
            aimedAt = candidate->GetGameObject();
        }
    }

    // The plain walls ahead, as stretches across the track the body cannot be in.
    struct Blocked {
        float ahead, from, to;
    };
    std::vector<Blocked> blocked;
    for (const Wall& wall : walls)
        if (!wall.barrier->m_PassMaterial && wall.seen.ahead <= lookAhead)
            blocked.push_back({wall.seen.ahead, wall.seen.side - wall.seen.halfWidth - kBody - kMargin,
                               wall.seen.side + wall.seen.halfWidth + kBody + kMargin});
    bool decided = gate != nullptr;

    // A wall across the whole track is jumped: the jump pad nearest before it.
    if (!decided)
        for (const Blocked& wall : blocked) {
            if (wall.from > low || wall.to < high) continue;
            float padAhead = -1.0f;
            for (const auto* pad : world.FindObjectsOfType<Corvane::RunnerGenerator::JumpEffector>()) {
                const Seen seen = view.Of(*pad->GetGameObject());
                if (seen.ahead < -1.0f || seen.ahead > wall.ahead || seen.ahead < padAhead) continue;
                padAhead = seen.ahead;
                aim.target = seen.side;
                aimedAt = pad->GetGameObject();
            }
            decided = padAhead >= -1.0f;
            break;
        }

    // Nothing to decide: pads that lift or speed up, then the nearest money.
    if (!decided) {
        float best = lookAhead;
        auto consider = [&](const Platform::GameObject& object, float reach) {
            const Seen seen = view.Of(object);
            if (seen.ahead < 1.0f || seen.ahead > std::min(best, reach)) return;
            best = seen.ahead;
            aim.target = seen.side;
            aimedAt = &object;
        };
        for (const auto* pad : world.FindObjectsOfType<Corvane::RunnerGenerator::FlyEffector>())
            consider(*pad->GetGameObject(), lookAhead);
        for (const auto* pad : world.FindObjectsOfType<Corvane::RunnerGenerator::SpeedEffector>())
            if (pad->m_Operator != Corvane::RunnerGenerator::SpeedEffector::Operator::Equality)
                consider(*pad->GetGameObject(), lookAhead);
        if (best >= lookAhead)
            for (const auto* money : world.FindObjectsOfType<Corvane::RunnerGenerator::Collectible>())
                if (money->CanCollect && IsOpen(*money)) consider(*money->GetGameObject(), 12.0f);
    }

    if (aimedAt) aim.target += AimError(*aimedAt);

    // Walls that can be walked round (a reflex the steering error does not spoil): out of their way to the
    // nearer free side, unless in the air.
    if (height < 0.5f)
        for (const Blocked& wall : blocked) {
            const bool roundLeft = wall.from > low, roundRight = wall.to < high;
            if (!roundLeft && !roundRight) continue;
            if (aim.target <= wall.from || aim.target >= wall.to) continue;
            const float left = roundLeft ? wall.from : -1e9f, right = roundRight ? wall.to : 1e9f;
            aim.target = std::abs(aim.target - left) < std::abs(right - aim.target) ? left : right;
            break;
        }
    aim.target = std::clamp(aim.target, low, high);
    return aim;
}

}  // namespace Gangrun
