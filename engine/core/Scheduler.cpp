#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Slack for comparing accumulated frame times with a wait's length: far below one frame,
// far above the rounding of a float wait against a sum of 1/60 s steps.
constexpr double kTimeSlack = 1e-5;
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::SuspendForChild(promise_type& parent, Routine child) {
    return Engine::Get().routines.StartChild(parent, std::move(child));
}

void Wait::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = WaitKind::Seconds;
    p.due = Engine::Get().clock.time() + seconds;
    p.frame = Engine::Get().clock.frame() + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = WaitKind::NextFrame;
    p.frame = Engine::Get().clock.frame() + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = WaitKind::Until;
    p.until = &check;  // the awaiter lives in the routine's frame while it waits
    p.frame = Engine::Get().clock.frame() + 1;
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    const Engine& e = Engine::Get();
    p.kind = WaitKind::EndOfFrame;
    p.frame = e.clock.frame() + (e.routines.phase() == Scheduler::Phase::EndOfFrame ? 1 : 0);
}

Scheduler::~Scheduler() {
    for (auto& [id, e] : entries_) e.h.destroy();
}

RoutineId Scheduler::Start(Component* owner, Routine r) {
    return Launch(owner, std::move(r), 0);
}

RoutineId Scheduler::Launch(Component* owner, Routine r, RoutineId parent) {
    Routine::Handle h = r.Release();
    if (!h) return 0;
    RoutineId id = nextId_++;
    h.promise().id = id;
    h.promise().owner = owner;
    entries_.emplace(id, Entry{h, parent, 0, false, false});
    byOwner_[owner].push_back(id);
    order_.push_back(id);
    Resume(id);
    return id;
}

bool Scheduler::StartChild(Routine::promise_type& parent, Routine child) {
    RoutineId id = Launch(parent.owner, std::move(child), parent.id);
    if (id == 0 || !entries_.count(id)) return false;  // the child ended at once
    parent.kind = WaitKind::Child;
    entries_.at(parent.id).child = id;
    return true;
}

void Scheduler::Resume(RoutineId id) {
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.cancelled) return;
    it->second.running = true;
    it->second.h.promise().kind = WaitKind::None;
    Routine::Handle h = it->second.h;
    h.resume();
    // The map may have grown while the routine ran: look the entry up again.
    it = entries_.find(id);
    it->second.running = false;
    if (std::exception_ptr error = h.promise().error) {
        Finish(id);
        std::rethrow_exception(error);
    }
    if (h.done() || it->second.cancelled) Finish(id);
}

void Scheduler::Finish(RoutineId id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Entry e = it->second;
    const Component* owner = e.h.promise().owner;
    Forget(id, owner);
    e.h.destroy();
    if (e.child) Stop(e.child);
    if (e.parent) {
        auto p = entries_.find(e.parent);
        if (p != entries_.end() && p->second.child == id && !p->second.cancelled) {
            p->second.child = 0;
            Resume(e.parent);
        }
    }
}

void Scheduler::Forget(RoutineId id, const Component* owner) {
    entries_.erase(id);
    auto o = byOwner_.find(owner);
    if (o != byOwner_.end()) {
        std::erase(o->second, id);
        if (o->second.empty()) byOwner_.erase(o);
    }
}

void Scheduler::Stop(RoutineId id) {
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.cancelled) return;
    it->second.cancelled = true;
    // Its parent is stopped with it only when the parent is stopped itself; a stopped
    // child simply ends, so detach it first.
    RoutineId parent = it->second.parent;
    if (parent) {
        auto p = entries_.find(parent);
        if (p != entries_.end() && p->second.child == id) p->second.child = 0;
        it->second.parent = 0;
    }
    if (!it->second.running) Finish(id);
}

void Scheduler::StopAll(const Component* owner) {
    auto o = byOwner_.find(owner);
    if (o == byOwner_.end()) return;
    std::vector<RoutineId> ids = o->second;
    for (RoutineId id : ids) {
        auto it = entries_.find(id);
        if (it != entries_.end()) it->second.parent = 0;  // siblings stop together
    }
    for (RoutineId id : ids) Stop(id);
}

void Scheduler::RunRoutines(uint64_t frame, double time) {
    RunPhase(Phase::Routines, [frame, time](const Routine::promise_type& p) {
        return (p.kind == WaitKind::NextFrame && frame >= p.frame) ||
               (p.kind == WaitKind::Seconds && frame >= p.frame && time >= p.due - kTimeSlack) ||
               (p.kind == WaitKind::Until && frame >= p.frame && (*p.until)());
    });
}

void Scheduler::RunEndOfFrame(uint64_t frame) {
    RunPhase(Phase::EndOfFrame, [frame](const Routine::promise_type& p) {
        return p.kind == WaitKind::EndOfFrame && frame >= p.frame;
    });
}

template <class IsDue>
void Scheduler::RunPhase(Phase phase, IsDue isDue) {
    if (order_.empty()) return;
    phase_ = phase;
    // Routines started meanwhile ran to their first wait already: they wait for the next.
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        auto it = entries_.find(order_[i]);
        if (it == entries_.end() || it->second.running) continue;
        const auto& p = it->second.h.promise();
        // Whether it may be called comes first: an Until check runs game code.
        if (Engine::Get().CanCall(*p.owner) && isDue(p)) Resume(order_[i]);
    }
    Compact();
    phase_ = Phase::Other;
}

void Scheduler::Compact() {
    if (order_.size() < 64 || order_.size() < 2 * entries_.size()) return;
    std::erase_if(order_, [this](RoutineId id) { return !entries_.count(id); });
}

}  // namespace engine
