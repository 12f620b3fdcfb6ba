#pragma once
// The caption of a high-score marker: the saved best endgame distance, in tenths of a world unit
// with one decimal and "ft" after it (12.34 world units read "123.4ft").

#include <string>

#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/TextLabel.h"

class HighScoreController final : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Platform::TextLabel> HighScoreText;

    HighScoreController() = default;

    // HighScoreText := GetPrettyValue() + "ft".
    void SetHighScore();
    // The saved best distance times 10, with one decimal (0 without a player record).
    std::string GetPrettyValue() const;

    template <class V>
    void Fields(V& v) {
        v("HighScoreText", HighScoreText);
    }

protected:
    void OnEnable() override { SetHighScore(); }
};
