/*
 * Asks for the table again on each update and rebuilds the whole label text, so nothing has to
 * tell it of a new score.
 */
#include "ui/ScoreTableView.h"

#include <string>

#include "engine/core/Registry.h"
#include "engine/gfx/Text.h"
#include "ui/ScoreTable.h"

GRUMBO_COMPONENT(ScoreTableView);

void ScoreTableView::Update() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    const auto rows = ScoreTable::Load();
    std::string text = rows.empty() ? "NO GAMES YET" : "";
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) text += '\n';
        // Ranks count from 1: rows[0] gets 1.
        text += ScoreTable::Row(static_cast<int>(i) + 1, rows[i]);
    }
    label->SetText(text);
}
