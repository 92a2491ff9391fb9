#pragma once
#include <string_view>

/// Writes the trace event of a menu operation: {"ev":"ui","what":WHAT} with the "url" it
/// opens, if any, and the time scale after it.
void WriteMenuEvent(std::string_view what, std::string_view url = {});
