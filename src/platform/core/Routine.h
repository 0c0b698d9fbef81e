// Routines: C++20 coroutines owned by a behaviour and advanced by the frame loop.
//
//   bt::Routine Blink() {
//     co_await bt::WaitSeconds{0.5f};      // scaled time: stands still at time scale 0
//     co_await bt::WaitFrame{};            // the next frame tick
//     co_await bt::WaitEndOfFrame{};
//     co_await bt::WaitSecondsRealtime{1}; // real time: runs at time scale 0
//     co_await bt::WaitUntil{[&] { return ready; }};
//   }
//   StartRoutine(Blink());
//
// A routine runs synchronously up to its first wait when started. Stopping it, stopping all
// routines of its behaviour, or deactivating / destroying its entity ends it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bt {

class Behaviour;
class Time;

using RoutineId = uint64_t;
constexpr RoutineId kNoRoutine = 0;

enum class RoutineWait { None, Frame, EndOfFrame, ScaledSeconds, RealSeconds, Until, Routine };

class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double seconds = 0.0;
    std::function<bool()> until;
    RoutineId waitFor = kNoRoutine;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (m_handle) m_handle.destroy();
      m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (m_handle) m_handle.destroy();
  }
  /// Gives up ownership of the coroutine (to the scheduler).
  Handle Release() { return std::exchange(m_handle, {}); }

 private:
  Handle m_handle;
};

namespace detail {
struct RoutineAwait {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitFrame : detail::RoutineAwait {
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::Frame; }
};
struct WaitEndOfFrame : detail::RoutineAwait {
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::EndOfFrame; }
};
/// Waits seconds of scaled time [s].
struct WaitSeconds : detail::RoutineAwait {
  float seconds = 0.0f;
  explicit WaitSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait::ScaledSeconds;
    h.promise().seconds = seconds;
  }
};
/// Waits seconds of real time [s], not affected by the time scale.
struct WaitSecondsRealtime : detail::RoutineAwait {
  float seconds = 0.0f;
  explicit WaitSecondsRealtime(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait::RealSeconds;
    h.promise().seconds = seconds;
  }
};
/// Waits until the condition holds, checked once per frame after the frame tick.
struct WaitUntil : detail::RoutineAwait {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = RoutineWait::Until;
    h.promise().until = condition;
  }
};
/// Waits until another started routine has ended.
struct WaitRoutine : detail::RoutineAwait {
  RoutineId id = kNoRoutine;
  explicit WaitRoutine(RoutineId r) : id(r) {}
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait::Routine;
    h.promise().waitFor = id;
  }
};

/// Owns every running routine and every pending delayed call; the frame loop advances them.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineId Start(Behaviour* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Behaviour* owner);
  bool IsRunning(RoutineId id) const;
  size_t RunningCount() const;

  /// Calls `fn` after `delay` seconds of scaled time, then every `repeat` seconds if > 0.
  /// `scheduledFrame` is the frame count when it was asked for: that frame's own time step has
  /// already passed and does not count towards the delay (-1: counts from the next advance).
  uint64_t Invoke(Behaviour* owner, std::string name, float delay, std::function<void()> fn, float repeat = 0.0f,
                  int64_t scheduledFrame = -1);
  void CancelInvoke(const Behaviour* owner, const std::string& name);
  void CancelInvokes(const Behaviour* owner);
  bool IsInvoking(const Behaviour* owner, const std::string& name) const;

  /// After the frame tick: frame waits, timed waits, conditions, routine waits, delayed calls.
  void AdvanceFrame(const Time& time);
  void AdvanceEndOfFrame();

 private:
  struct Slot {
    RoutineId id;
    Behaviour* owner;
    Routine::Handle handle;
    bool cancelled = false;
  };
  struct DelayedCall {
    uint64_t id;
    Behaviour* owner;
    std::string name;
    double remaining;
    double repeat;
    std::function<void()> fn;
    int64_t scheduledFrame = -1;
    bool cancelled = false;
  };
  void Resume(size_t index);
  void Reap();
  bool Ready(Slot& slot, const Time& time);

  std::vector<Slot> m_slots;
  std::vector<DelayedCall> m_calls;
  RoutineId m_nextId = 1;
  int m_depth = 0;  // > 0 while resuming: removal is deferred
};

}  // namespace bt
