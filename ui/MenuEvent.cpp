/*
 * Writes one trace event per call and reads the time scale at that moment, so callers change the
 * scale first.
 */
#include "ui/MenuEvent.h"

#include "engine/core/Engine.h"

void WriteMenuEvent(std::string_view what, std::string_view url) {
    auto event = engine::TraceEvent("ui");
    event.Str("what", what);
    if (!url.empty()) event.Str("url", url);
    event.Num("timeScale", engine::Time::timeScale());
}
