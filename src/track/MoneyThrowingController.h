#pragma once
// Throws money pieces out of a spawner onto a rectangle of the track, where the gang can take them once
// they have landed. The rectangle lies in the ground plane at the absolute height YOffset; MoneyArea's
// four numbers (x, y, z, w) place it relative to the thrower:
//   centre = (p.x + x + y/2, YOffset, p.z + z + w/2), size = (|x - y|, 0.1, |z - w|).

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Curve.h"
#include "platform/Json.h"
#include "platform/ObjectBehaviour.h"

class MoneyThrowingController final : public Platform::ObjectBehaviour {
public:
    static constexpr float kReleaseDelay = 0.5f;  // a thrown piece cannot be taken in the air
    static constexpr float kCreateHeight = 2.0f;  // above the thrower, where the copy is made
    static constexpr float kHideHeight = 16.0f;   // above the thrower, out of sight until the throw moves it

    glm::vec4 MoneyArea{0.0f};
    // The money piece; carries a Collectible whose RandomPositionFeedbacks has a PositionEffect labelled
    // "Position".
    Platform::TemplateRef<Platform::GameObject> CollectableMoney;
    Platform::AnimationCurve HeigthCurve;  // authoring data; the throw's own curve is the effect's
    float YOffset = 0.0f;                  // world height of the landing rectangle
    float YSpawnOffset = 0.0f;             // height above the thrower where the throw starts

    glm::vec3 GetCenter() const;
    glm::vec3 GetSize() const;
    // A uniform point of the rectangle, edges included (x drawn first, then z).
    glm::vec3 GetRandomPosition() const;
    // Throws one piece. Bound in content to an effect event.
    void CreateMoney();

    template <class V>
    void Fields(V& v) {
        v("MoneyArea", MoneyArea);
        v("CollectableMoney", CollectableMoney);
        v("HeigthCurve", HeigthCurve);
        v("YOffset", YOffset);
        v("YSpawnOffset", YSpawnOffset);
    }
};
