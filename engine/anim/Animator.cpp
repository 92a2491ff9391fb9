#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"

namespace engine {

GRUMBO_COMPONENT(Animator);

namespace {
// Frame times are floats summed in doubles: a clip of 0.1 s ends after 6 frames of 1/60 s.
constexpr double kEpsilon = 1e-6;
// Every transition consumes a trigger or at least one clip length, so a frame settles; the
// cap only guards against clips of vanishing length.
constexpr int kMaxTransitionsPerFrame = 64;
}  // namespace

void Animator::Fields(FieldVisitor& v) {
    v.Field("controller", controller);
}

void Animator::Actions(ActionVisitor& v) {
    if (!Bind()) return;
    for (const std::string& t : machine_->triggers)
        v.Action(t.c_str(), [this, t] { SetTrigger(t); });
}

void Animator::SetTrigger(const std::string& name) {
    if (machine_ && !machine_->triggers.contains(name)) {
        if (reported_.insert(name).second)
            Log::Write("animator \"" + controller + "\" on '" + gameObject().name +
                       "' has no trigger \"" + name + "\"");
        return;
    }
    triggers_.insert(name);
}

void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
}

const std::string& Animator::state() const {
    static const std::string none;
    return machine_ ? machine_->states[static_cast<size_t>(state_)].name : none;
}

void Animator::Awake() {
    Bind();
}

void Animator::Start() {
    if (Bind()) {
        Show();
    } else {
        Log::Write("Animator on '" + gameObject().name + "' has no controller");
    }
}

void Animator::Update() {
    if (!Bind()) return;
    if (const double dt = Time::deltaTime(); dt > 0) {
        time_ += dt;
        Settle();
        const anim::Clip& clip = machine_->states[static_cast<size_t>(state_)].clip;
        if (clip.loop) time_ = std::fmod(time_, clip.length);
    }
    Show();
}

bool Animator::Bind() {
    if (machine_) return true;
    if (controller.empty()) return false;
    machine_ = AnimationSystem::Of(Engine::Get()).Find(controller);
    if (!machine_)
        throw DataError("Animator on '" + gameObject().name + "': no state machine \"" +
                        controller + "\" (anim/" + controller + ".json)");
    Enter(machine_->initial, 0);
    return true;
}

void Animator::Enter(int state, double time) {
    state_ = state;
    time_ = time;
}

void Animator::Settle() {
    for (int i = 0; i < kMaxTransitionsPerFrame; ++i)
        if (!TakeOneTransition()) return;
}

bool Animator::TakeOneTransition() {
    const anim::State& current = machine_->states[static_cast<size_t>(state_)];
    const double length = current.clip.length;
    auto ready = [&](const anim::Transition& t) {
        return (t.trigger.empty() || triggers_.contains(t.trigger)) &&
               (!t.atEnd || time_ + kEpsilon >= length);
    };
    auto take = [&](const anim::Transition& t, bool fromAny) {
        if (!t.trigger.empty()) triggers_.erase(t.trigger);
        // An any-state transition into the state it is in just consumes its trigger, so
        // code may set a state's trigger every frame without freezing its clip.
        if (fromAny && t.to == state_ && !t.restart) return;
        Enter(t.to, t.atEnd ? std::max(0.0, time_ - length) : 0.0);
    };
    for (const anim::Transition& t : machine_->fromAny)
        if (ready(t)) {
            take(t, true);
            return true;
        }
    for (const anim::Transition& t : current.transitions)
        if (ready(t)) {
            take(t, false);
            return true;
        }
    return false;
}

void Animator::Show() {
    const std::string& sprite = machine_->states[static_cast<size_t>(state_)].clip.At(time_).sprite;
    // Looked up again only when the object's components change (one may be added).
    if (const size_t n = gameObject().components().size(); n != componentsSeen_) {
        componentsSeen_ = n;
        renderer_ = GetComponent<SpriteRenderer>();
        image_ = GetComponent<Image>();
    }
    if (renderer_) renderer_->sprite = sprite;
    if (image_) image_->sprite = sprite;
}

}  // namespace engine
