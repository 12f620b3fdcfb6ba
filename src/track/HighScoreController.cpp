/*
 * Formats the saved best distance and writes it into the marker's caption.
 */
#include "track/HighScoreController.h"

#include <cstdio>

#include "data/local/PlayerData.h"

std::string HighScoreController::GetPrettyValue() const {
    const auto* player = Corvane::Data::Local::PlayerData::Instance();
    const float tenths = (player ? player->m_Data.HighScore : 0.0f) * 10.0f;
    char text[64];
    // Rounds to one decimal: a best of 12.346 gives 123.46 and reads "123.5".
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(tenths));
    return text;
}

void HighScoreController::SetHighScore() {
    if (Platform::TextLabel* label = HighScoreText.Get()) label->text = GetPrettyValue() + "ft";
}
