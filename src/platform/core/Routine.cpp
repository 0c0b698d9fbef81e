#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace bt {

// Frame times are floats: a wait that is short by rounding alone counts as ended.
constexpr double kWaitTolerance = 1e-6;

namespace {
double Now(const Time& time, DueTime::Clock clock) {
  return clock == DueTime::Clock::Real ? time.RealSinceStart() : time.SinceStart();
}
}  // namespace

// ---- routine frames ----------------------------------------------------------------------

#if defined(__SANITIZE_ADDRESS__)
#define BT_KEEP_ROUTINE_FRAMES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BT_KEEP_ROUTINE_FRAMES 0
#endif
#endif
#ifndef BT_KEEP_ROUTINE_FRAMES
#define BT_KEEP_ROUTINE_FRAMES 1
#endif

namespace {
// Freed frames by size class (multiples of kFrameGrain): a list per thread, linked through
// the frames themselves. They stay for the next routine of their size until the process ends.
constexpr size_t kFrameGrain = 64;
constexpr size_t kFrameClasses = 65;  // frames up to 4 KiB; larger ones use the heap
// The link overwrites the start of a freed frame, so the lists need no memory of their own.
struct FreeFrame {
  FreeFrame* next;
};
thread_local FreeFrame* t_freeFrames[kFrameClasses] = {};

// Rounds up to whole grains: 64 bytes give class 1, 65 give class 2, and 4096 give class 64, the
// last one kept.
size_t FrameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  size_t cls = FrameClass(size);
  if (!BT_KEEP_ROUTINE_FRAMES || cls >= kFrameClasses) return ::operator new(size);
  if (FreeFrame* frame = t_freeFrames[cls]) {
    t_freeFrames[cls] = frame->next;
    return frame;
  }
  // Allocates the whole class size, so that a later frame of the same class fits: a request for
  // 100 bytes takes 128.
  return ::operator new(cls * kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  size_t cls = FrameClass(size);
  // This test must match the one in operator new; otherwise a block of the wrong size could enter
  // a list.
  if (!BT_KEEP_ROUTINE_FRAMES || cls >= kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  auto* kept = static_cast<FreeFrame*>(frame);
  kept->next = t_freeFrames[cls];
  t_freeFrames[cls] = kept;
}

// ---- scheduler -----------------------------------------------------------------------------

DueTime DueTime::After(const Time& time, double seconds, Clock clock) {
  // A negative delay counts as 0, which still ends no earlier than the next frame because the
  // current frame number is stored too.
  return DueTime{Now(time, clock) + std::max(0.0, seconds), time.FrameCount(), clock};
}

bool DueTime::Reached(const Time& time) const {
  return time.FrameCount() > setInFrame && Now(time, clock) + kWaitTolerance >= at;
}

RoutineScheduler::~RoutineScheduler() {
  // Through Reap, so that a routine local or a call's capture that stops or cancels more on
  // its way out finds the lists whole. What those destructors start is ended in the next round.
  while (!m_slots.empty() || !m_calls.empty()) {
    for (auto& slot : m_slots) slot.cancelled = true;
    for (auto& call : m_calls) call->cancelled = true;
    Reap();
  }
}

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return kNoRoutine;
  RoutineId id = m_nextId++;
  m_slots.push_back(Slot{id, owner, handle});
  // The routine may already have ended when this returns; the caller then gets an id that is no
  // longer running.
  Resume(m_slots.size() - 1);
  Reap();
  return id;
}

void RoutineScheduler::Resume(size_t index) {
  Routine::Handle handle = m_slots[index].handle;
  auto& promise = handle.promise();
  // Clears the previous wait, so that only the next co_await decides what the routine waits for.
  promise.wait = RoutineWait::None;
  ++m_depth;
  handle.resume();  // may start or stop routines: m_slots can grow, indices stay valid
  --m_depth;
  if (handle.done()) {
    // The finished coroutine stays suspended at its final point until Reap destroys its frame.
    m_slots[index].cancelled = true;
    return;
  }
  // The wait it stopped at starts counting now, so it ends in a later frame.
  DueTime::Clock clock = promise.wait == RoutineWait::RealSeconds ? DueTime::Clock::Real : DueTime::Clock::Scaled;
  // Set for untimed waits as well, since Ready reads setInFrame to hold them back until a later
  // frame.
  promise.due = DueTime::After(*m_time, promise.seconds, clock);
}

void RoutineScheduler::Reap() {
  if (m_depth > 0 || m_reaping) return;
  // Ended entries leave the lists first and are destroyed after: a routine local or a call's
  // capture whose destructor stops, cancels or starts more finds the lists whole, and what it
  // ends is reaped in the next round of this loop, not by a nested walk.
  m_reaping = true;
  for (;;) {
    auto keptSlot = m_slots.begin();
    for (auto& slot : m_slots) {
      if (slot.cancelled) m_dyingSlots.push_back(slot.handle);
      else *keptSlot++ = slot;
    }
    m_slots.erase(keptSlot, m_slots.end());
    auto keptCall = m_calls.begin();
    for (auto& call : m_calls) {
      if (call->cancelled) m_dyingCalls.push_back(std::move(call));
      else *keptCall++ = std::move(call);
    }
    m_calls.erase(keptCall, m_calls.end());
    if (m_dyingSlots.empty() && m_dyingCalls.empty()) break;
    // Index loops: nothing is added to these lists while they are walked (Reap does not nest),
    // but the walk must not hold an iterator across a destructor either.
    for (size_t i = 0; i < m_dyingSlots.size(); ++i) m_dyingSlots[i].destroy();
    m_dyingSlots.clear();
    // Ended calls keep their storage for the next ones; their function (and what it holds) goes now.
    for (size_t i = 0; i < m_dyingCalls.size(); ++i) {
      m_dyingCalls[i]->fn = nullptr;
      m_spareCalls.push_back(std::move(m_dyingCalls[i]));
    }
    m_dyingCalls.clear();
  }
  m_reaping = false;
}

// An unknown id is ignored. A routine that stops itself still runs on to its next wait before it
// is removed.
void RoutineScheduler::Stop(RoutineId id) {
  for (auto& slot : m_slots)
    if (slot.id == id) slot.cancelled = true;
  Reap();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  for (auto& slot : m_slots)
    if (slot.owner == owner) slot.cancelled = true;
  Reap();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(m_slots.begin(), m_slots.end(), [id](const Slot& s) { return s.id == id && !s.cancelled; });
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return !s.cancelled; }));
}

bool RoutineScheduler::Ready(Slot& slot) const {
  auto& promise = slot.handle.promise();
  bool laterFrame = m_time->FrameCount() > promise.due.setInFrame;
  switch (promise.wait) {
    case RoutineWait::Frame: return laterFrame;
    case RoutineWait::ScaledSeconds:
    case RoutineWait::RealSeconds: return promise.due.Reached(*m_time);
    case RoutineWait::Until: return laterFrame && promise.until && promise.until();
    // An id that was never started, kNoRoutine included, counts as ended, so that wait is over in
    // the next frame.
    case RoutineWait::Routine: return laterFrame && !IsRunning(promise.waitFor);
    case RoutineWait::None:
    case RoutineWait::EndOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::AdvanceFrame() {
  // The whole pass is guarded, the WaitUntil conditions too: a condition or a call that stops,
  // starts or destroys routines only marks them, and the indices below stay valid until Reap.
  ++m_depth;
  size_t count = m_slots.size();  // routines started during this pass wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    if (m_slots[i].cancelled) continue;
    if (Ready(m_slots[i]) && !m_slots[i].cancelled) Resume(i);
  }
  size_t calls = m_calls.size();
  for (size_t i = 0; i < calls; ++i) {
    DelayedCall* call = m_calls[i].get();  // stays put while the call adds calls
    if (call->cancelled || !call->due.Reached(*m_time)) continue;
    if (call->repeat > 0.0) call->due.at += call->repeat;
    else call->cancelled = true;
    call->fn();
  }
  --m_depth;
  Reap();
}

void RoutineScheduler::AdvanceEndOfFrame() {
  ++m_depth;
  size_t count = m_slots.size();
  for (size_t i = 0; i < count; ++i) {
    if (m_slots[i].cancelled) continue;
    if (m_slots[i].handle.promise().wait == RoutineWait::EndOfFrame) Resume(i);
  }
  --m_depth;
  Reap();
}

uint64_t RoutineScheduler::Invoke(Behaviour* owner, std::string name, float delay, std::function<void()> fn,
                                  float repeat) {
  // Routines and delayed calls draw from the same counter, so their ids do not collide.
  uint64_t id = m_nextId++;
  std::unique_ptr<DelayedCall> call;
  if (m_spareCalls.empty()) {
    call = std::make_unique<DelayedCall>();
  } else {
    call = std::move(m_spareCalls.back());
    m_spareCalls.pop_back();
  }
  // A spare still holds values from its last use, so every field is written again.
  call->id = id;
  call->owner = owner;
  call->name = std::move(name);
  call->due = DueTime::After(*m_time, delay);
  call->repeat = repeat;
  call->fn = std::move(fn);
  call->cancelled = false;
  m_calls.push_back(std::move(call));
  return id;
}

void RoutineScheduler::CancelInvoke(const Behaviour* owner, const std::string& name) {
  for (auto& c : m_calls)
    if (c->owner == owner && c->name == name) c->cancelled = true;
  Reap();
}

void RoutineScheduler::CancelInvokes(const Behaviour* owner) {
  // Calls without an owner are timed destroys; without this check a null owner would cancel them
  // all.
  if (!owner) return;
  for (auto& c : m_calls)
    if (c->owner == owner) c->cancelled = true;
  Reap();
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner, const std::string& name) const {
  return std::any_of(m_calls.begin(), m_calls.end(), [&](const std::unique_ptr<DelayedCall>& c) {
    return !c->cancelled && c->owner == owner && c->name == name;
  });
}

}  // namespace bt
