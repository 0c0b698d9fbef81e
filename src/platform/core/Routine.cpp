#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace bt {

// Frame times are floats: a wait that is short by rounding alone counts as ended.
constexpr double kWaitTolerance = 1e-6;

RoutineScheduler::~RoutineScheduler() {
  for (auto& slot : m_slots)
    if (slot.handle) slot.handle.destroy();
}

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return kNoRoutine;
  RoutineId id = m_nextId++;
  m_slots.push_back(Slot{id, owner, handle});
  Resume(m_slots.size() - 1);
  Reap();
  return id;
}

void RoutineScheduler::Resume(size_t index) {
  Routine::Handle handle = m_slots[index].handle;
  handle.promise().wait = RoutineWait::None;
  ++m_depth;
  handle.resume();  // may start or stop routines: m_slots can grow, indices stay valid
  --m_depth;
  if (handle.done()) m_slots[index].cancelled = true;
}

void RoutineScheduler::Reap() {
  if (m_depth > 0) return;
  std::erase_if(m_slots, [](Slot& slot) {
    if (!slot.cancelled) return false;
    slot.handle.destroy();
    return true;
  });
  std::erase_if(m_calls, [](const DelayedCall& c) { return c.cancelled; });
}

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

bool RoutineScheduler::Ready(Slot& slot, const Time& time) {
  auto& promise = slot.handle.promise();
  switch (promise.wait) {
    case RoutineWait::Frame: return true;
    case RoutineWait::ScaledSeconds:
      promise.seconds -= time.DeltaTime();
      return promise.seconds <= kWaitTolerance;
    case RoutineWait::RealSeconds:
      promise.seconds -= time.UnscaledDeltaTime();
      return promise.seconds <= kWaitTolerance;
    case RoutineWait::Until: return promise.until && promise.until();
    case RoutineWait::Routine: return !IsRunning(promise.waitFor);
    case RoutineWait::None:
    case RoutineWait::EndOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::AdvanceFrame(const Time& time) {
  size_t count = m_slots.size();  // routines started during this pass wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    if (m_slots[i].cancelled) continue;
    if (Ready(m_slots[i], time)) Resume(i);
  }
  size_t calls = m_calls.size();
  for (size_t i = 0; i < calls; ++i) {
    if (m_calls[i].cancelled) continue;
    if (m_calls[i].scheduledFrame != time.FrameCount()) m_calls[i].remaining -= time.DeltaTime();
    if (m_calls[i].remaining > kWaitTolerance) continue;
    std::function<void()> fn = m_calls[i].fn;  // the call may add calls (reallocating m_calls)
    if (m_calls[i].repeat > 0.0) m_calls[i].remaining += m_calls[i].repeat;
    else m_calls[i].cancelled = true;
    ++m_depth;
    fn();
    --m_depth;
  }
  Reap();
}

void RoutineScheduler::AdvanceEndOfFrame() {
  size_t count = m_slots.size();
  for (size_t i = 0; i < count; ++i) {
    if (m_slots[i].cancelled) continue;
    if (m_slots[i].handle.promise().wait == RoutineWait::EndOfFrame) Resume(i);
  }
  Reap();
}

uint64_t RoutineScheduler::Invoke(Behaviour* owner, std::string name, float delay, std::function<void()> fn, float repeat,
                                  int64_t scheduledFrame) {
  uint64_t id = m_nextId++;
  m_calls.push_back(DelayedCall{id, owner, std::move(name), delay, repeat, std::move(fn), scheduledFrame});
  return id;
}

void RoutineScheduler::CancelInvoke(const Behaviour* owner, const std::string& name) {
  for (auto& c : m_calls)
    if (c.owner == owner && c.name == name) c.cancelled = true;
  Reap();
}

void RoutineScheduler::CancelInvokes(const Behaviour* owner) {
  for (auto& c : m_calls)
    if (c.owner == owner) c.cancelled = true;
  Reap();
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner, const std::string& name) const {
  return std::any_of(m_calls.begin(), m_calls.end(),
                     [&](const DelayedCall& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

}  // namespace bt
