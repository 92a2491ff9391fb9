#pragma once
#include <string>
#include <vector>

/// The ten best games on the device, beside the single best score (which stays as it is):
/// each with its score, the level it reached and its date. Kept in the preferences, so it
/// has their durable writes: "table1Score", "table1Level", "table1Date" (YYYYMMDD, 0 when the
/// device gave none) down to "table10...".
namespace ScoreTable {

struct Entry {
    int score = 0;
    int level = 0;
    int date = 0;
};

inline constexpr int kRows = 10;

/// The table, best first; rows never played are left out.
std::vector<Entry> Load();
/// Enters a finished game: its place (1 to 10) when it made the table, else 0. A demo's
/// game enters nothing.
int Enter(const Entry& game);
/// "1ST", "2ND", "3RD", "4TH"...
std::string Ordinal(int place);
/// One row as shown, narrow enough for the field: " 1 0013500 L02 27-01-02".
std::string Row(int place, const Entry& e);

}  // namespace ScoreTable
