#pragma once
// The start of the endgame run-out. It measures how far the gang got (from where the run-out begins,
// in three dimensions), keeps the best distance in the player's record and marks it: a marker of the
// previous best when the level starts, and a new one at the gang's side whenever a run beats it.
//
// The row layout fields describe how the run-out's rows were laid out when the level was authored;
// the laid-out objects come with the level, and the game does not read these fields.

#include <cstdint>

#include <glm/vec3.hpp>

#include "flow/EventParams.h"
#include "platform/Color.h"
#include "platform/Curve.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ObjectBehaviour.h"

class EndgameObstacleGenerator final : public Platform::ObjectBehaviour {
public:
    Platform::TemplateRef<Platform::GameObject> HighScoreObject;
    // Row layout data (authoring only).
    Platform::TemplateRef<Platform::GameObject> Obstacle;
    Platform::TemplateRef<Platform::GameObject> FakePlatform;
    Platform::TemplateRef<Platform::GameObject> Locker;
    float ObstaclePerRow = 0.0f;
    float ObstacleRowCount = 0.0f;
    float DistanceBetweenObstacles = 0.0f;
    float DistanceBetweenPerRow = 0.0f;
    float DistanceBetweenLockers = 0.0f;
    glm::vec3 ObstacleStartingPoint{0.0f};
    int32_t FinalHealthAmount = 0;
    Platform::AnimationCurve HealthIncreaseAnimationCurve;
    Platform::Gradient ColorGradient;

    EndgameObstacleGenerator() = default;

    // A copy of HighScoreObject under this object, xPos to the side and the saved best distance
    // forward (local (xPos, 0, -best), forward being -z), of that local scale. Returns it (null
    // without a template).
    Platform::GameObject* CreateHighScoreObject(float xPos, const glm::vec3& scale);
    // "PlayEnd": records a new best distance and marks it, when the gang got further than before.
    void OnPlayEnd(const Corvane::Managers::EventParams& params);

    // The measuring origin: this object's world position when it first started.
    const glm::vec3& StartPos() const { return startPos; }

    template <class V>
    void Fields(V& v) {
        v("HighScoreObject", HighScoreObject);
        v("Obstacle", Obstacle);
        v("FakePlatform", FakePlatform);
        v("Locker", Locker);
        v("ObstaclePerRow", ObstaclePerRow);
        v("ObstacleRowCount", ObstacleRowCount);
        v("DistanceBetweenObstacles", DistanceBetweenObstacles);
        v("DistanceBetweenPerRow", DistanceBetweenPerRow);
        v("DistanceBetweenLockers", DistanceBetweenLockers);
        v("ObstacleStartingPoint", ObstacleStartingPoint);
        v("FinalHealthAmount", FinalHealthAmount);
        v("HealthIncreaseAnimationCurve", HealthIncreaseAnimationCurve);
        v("ColorGradient", ColorGradient);
    }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    glm::vec3 startPos{0.0f};
};
