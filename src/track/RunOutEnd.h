#pragma once
// Ends the endgame run-out once nothing more can happen in it, so that the completed screen follows
// within about a second instead of leaving the player before a wall: the gang has passed or broken
// every obstacle ahead of it, or it has stood still for StallSeconds while it should advance (pushed
// against something it cannot break, with the finger held in the hold mode). The level is then
// completed as when the last member is lost in the run-out, with the multiplier platform under the
// gang selected. Sits on the gang's root beside GangSettings; a lost last member still ends the
// run-out the usual way first.

#include "platform/ObjectBehaviour.h"

class RunOutEnd : public Platform::ObjectBehaviour {
public:
    float ClearSeconds = 0.6f;  // nothing left ahead this long: the money in flight lands first
    float StallSeconds = 1.0f;
    // Below this fraction of the gang's forward speed a frame counts as standing still.
    float StallSpeedFraction = 0.1f;

    RunOutEnd() = default;
    // Whether an unbroken obstacle stands ahead of the gang (further along the track), or released
    // money lies just ahead of it.
    bool ObstacleAhead() const;
    bool Ended() const { return m_Ended; }

    template <class V>
    void Fields(V& v) {
        v("ClearSeconds", ClearSeconds);
        v("StallSeconds", StallSeconds);
        v("StallSpeedFraction", StallSpeedFraction);
    }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void End();

    float m_ClearFor = 0.0f;
    float m_StalledFor = 0.0f;
    float m_LastZ = 0.0f;
    bool m_Tracking = false;
    bool m_Ended = false;
};
