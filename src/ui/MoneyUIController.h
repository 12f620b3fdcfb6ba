#pragma once
// The interface side of collecting money: each collected piece makes one money image appear and fly
// into the currency bar, after a short random wait so that a burst of pick-ups reads as a stream. It
// changes no balance; the piece credits its coins itself.
//
// Where the image flies: `CurrencyBar` when content sets it; otherwise the HUD's bar is looked up at
// the moment of the flight (the first active currency bar of the level's coins, else any active one),
// so the controller works wherever the interface scene places it. Without a bar the image plays and
// goes without a destination.

#include "core/SingletonComponent.h"
#include "platform/Json.h"
#include "platform/Signal.h"
#include "platform/TimedTask.h"
#include "platform/Transform.h"

class MoneyUIController final : public Corvane::Core::Utilities::SingletonComponent<MoneyUIController> {
public:
    static constexpr float kMaxWait = 0.1f;         // seconds before the image appears, at most
    static constexpr float kImageLifetime = 0.76f;  // seconds from the play to the image's removal
    static constexpr float kFlightSeconds = 0.6f;   // the money image's flight to the bar

    Platform::Ref<Platform::Transform> CurrencyBar;
    // The flying image; a FeedbackPlayer in it carries a PositionEffect labelled "Position".
    Platform::TemplateRef<Platform::GameObject> MoneyImageObject;

    MoneyUIController() = default;
    // Starts one flight on this controller. Bindable in content.
    void CreateMoney();
    // One flight: a random wait of up to 0.1 s, then an image under the controller's grandparent that
    // flies to the currency bar and is removed 0.76 s after it started.
    Platform::TimedTask WaitForRandomTime();

    // The flight's target: CurrencyBar, else the first active bar of the level's coins, else the first
    // active bar of any kind, else null.
    Platform::Transform* FindCurrencyBar() const;

    template <class V>
    void Fields(V& v) {
        v("CurrencyBar", CurrencyBar);
        v("MoneyImageObject", MoneyImageObject);
    }

protected:
    void OnCreate() override;

private:
    // A piece of money collected on the track: the registered controller flies its image in.
    void OnCollected(int32_t amount);

    Platform::ScopedConnection m_Collected;
};
