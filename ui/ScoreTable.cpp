/*
 * Keeps the best games as numbered preferences. Enter loads the table, inserts the game in score
 * order, trims the list to kRows and saves it all back; no copy is held between calls.
 */
#include "ui/ScoreTable.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "ui/CanvasController.h"

namespace ScoreTable {

namespace {

std::string Key(int row, const char* field) {
    return "table" + std::to_string(row) + field;
}

void Save(const std::vector<Entry>& rows) {
    for (int i = 0; i < kRows && i < static_cast<int>(rows.size()); ++i) {
        engine::SetPref(Key(i + 1, "Score"), rows[static_cast<size_t>(i)].score);
        engine::SetPref(Key(i + 1, "Level"), rows[static_cast<size_t>(i)].level);
        engine::SetPref(Key(i + 1, "Date"), rows[static_cast<size_t>(i)].date);
    }
}

}  // namespace

std::vector<Entry> Load() {
    std::vector<Entry> rows;
    for (int i = 1; i <= kRows; ++i) {
        const int score = engine::GetPref(Key(i, "Score"), 0);
        // The first row without a positive score ends the table, so rows must be stored without
        // gaps.
        if (score <= 0) break;
        rows.push_back(
            {score, engine::GetPref(Key(i, "Level"), 0), engine::GetPref(Key(i, "Date"), 0)});
    }
    return rows;
}

int Enter(const Entry& game) {
    if (engine::InDemo() || game.score <= 0) return 0;
    std::vector<Entry> rows = Load();
    size_t at = 0;
    while (at < rows.size() && rows[at].score >= game.score) ++at;  // an equal score stays above
    // A full table whose ten scores all equal or beat this one leaves no place.
    if (at >= static_cast<size_t>(kRows)) return 0;
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), game);
    if (rows.size() > static_cast<size_t>(kRows)) rows.pop_back();
    Save(rows);
    // Places count from 1: a 700 entering 900, 700, 500 goes in at index 2 and returns 3.
    return static_cast<int>(at) + 1;
}

std::string Ordinal(int place) {
    const char* suffix = place == 1 ? "ST" : place == 2 ? "ND" : place == 3 ? "RD" : "TH";
    return std::to_string(place) + suffix;
}

std::string Row(int place, const Entry& e) {
    char date[16] = "--------";
    // Splits YYYYMMDD by digits: 20270102 / 10000 % 100 is 27, / 100 % 100 is 1 and % 100 is 2,
    // giving "27-01-02". Without a date the dashes stay, equally wide, so the columns line up.
    if (e.date > 0)
        std::snprintf(date, sizeof date, "%02d-%02d-%02d", e.date / 10000 % 100, e.date / 100 % 100,
                      e.date % 100);
    char line[64];
    std::snprintf(line, sizeof line, "%2d %s L%02d %s", place,
                  CanvasController::SevenDigits(e.score).c_str(), e.level, date);
    return line;
}

}  // namespace ScoreTable
