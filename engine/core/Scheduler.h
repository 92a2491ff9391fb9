#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

/// Runs the timed routines of every component. Routines resume in the order they were
/// started; a routine started during a phase first resumes in a later phase.
class Scheduler {
public:
    enum class Phase : uint8_t { Other, Routines, EndOfFrame };

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Runs `r` up to its first wait and keeps it if it did not end there. Returns its id.
    RoutineId Start(Component* owner, Routine r);
    /// Stops one routine (and the child it waits on). A routine that stops itself runs on
    /// to its next wait, then ends.
    void Stop(RoutineId id);
    /// Stops every routine of `owner`.
    void StopAll(const Component* owner);

    /// Resumes routines whose wait of seconds or of one frame is over.
    void RunRoutinePhase(uint64_t frame, double time) {
        if (!order_.empty()) RunRoutines(frame, time);  // most frames of a menu have none
    }
    /// Resumes routines waiting for the end of the frame.
    void RunEndOfFramePhase(uint64_t frame) {
        if (!order_.empty()) RunEndOfFrame(frame);
    }

    Phase phase() const { return phase_; }
    size_t Count() const { return entries_.size(); }

    /// Starts `child` for the routine that owns `parent`; true if the parent must wait.
    bool StartChild(Routine::promise_type& parent, Routine child);

private:
    struct Entry {
        Routine::Handle h;
        RoutineId parent = 0;
        RoutineId child = 0;
        bool running = false;
        bool cancelled = false;
    };
    RoutineId Launch(Component* owner, Routine r, RoutineId parent);
    void Resume(RoutineId id);
    void Finish(RoutineId id);
    void Forget(RoutineId id, const Component* owner);
    void Compact();
    /// Resumes, in start order, the routines for which `isDue(promise)` holds.
    template <class IsDue>
    void RunPhase(Phase phase, IsDue isDue);
    void RunRoutines(uint64_t frame, double time);
    void RunEndOfFrame(uint64_t frame);

    std::unordered_map<RoutineId, Entry> entries_;
    std::unordered_map<const Component*, std::vector<RoutineId>> byOwner_;
    std::vector<RoutineId> order_;
    RoutineId nextId_ = 1;
    Phase phase_ = Phase::Other;
};

}  // namespace engine
