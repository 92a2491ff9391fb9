#pragma once
#include <functional>
#include <vector>

namespace engine {

/// Class-level game state lives for the process. Each holder registers a reset here so
/// tests can start every case as if in a new process.
class StaticState {
public:
    static void Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }
    static void ResetAll() {
        for (auto& r : Resets()) r();
    }

private:
    static std::vector<std::function<void()>>& Resets() {
        static std::vector<std::function<void()>> resets;
        return resets;
    }
};

}  // namespace engine
