#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class GameObject;

/// The autoplayer. Before each frame it looks at what the last frame showed (where the
/// objects named and tagged in data/bot.json are) and presses keys and on-screen buttons
/// through the frame's input step, as a person would: it climbs to the top floor, walks
/// under the ape and sprays, steps away from what is deadly, walks to a falling power-up
/// and presses the menus' buttons. It draws no random numbers, so a seed plays the same
/// game every time.
class Bot {
public:
    /// Reads data/bot.json of `e`'s data folder; throws DataError on a bad file.
    explicit Bot(Engine& e);
    /// Queues this frame's inputs; call before Engine::RunFrame.
    void Step();

private:
    struct ClimbStep {
        float belowY;
        float x;
    };
    /// One walk over what can be on screen (objects with components; bare objects never
    /// show): the named objects and the tagged ones of this step.
    void Look();
    const GameObject* Seen(const std::string& name) const;
    void PressButtons();
    /// Holds the keys that take the player at `p` where it should go.
    void Steer(Vec3 p, bool grounded);
    void Hold(Key key, bool down);

    Engine& engine_;
    std::string player_, ape_;
    std::vector<std::string> buttons_, deadly_, catch_;
    std::vector<ClimbStep> climb_;
    float topSpan_ = 0.5f;
    float dodgeRadius_ = 0.6f;

    std::map<Key, bool> held_;                        // keys the bot holds down
    std::map<std::string, uint64_t> seen_;            // a shown button: the step it was first seen
    std::vector<std::string> toRelease_;              // buttons pressed last step
    std::map<std::string, const GameObject*> named_;  // this step: the first of each name
    std::vector<const GameObject*> catchSeen_, deadlySeen_;  // this step: tagged, in order
    uint64_t steps_ = 0;
    float lastY_ = 0;
    int stillFrames_ = 0;
};

}  // namespace engine
