// Routines: C++20 coroutines owned by a behaviour and advanced by the frame loop, and the one
// scheduler of every countdown: routine waits, delayed calls (Invoke) and timed destroys.
//
//   bt::Routine Blink() {
//     co_await bt::WaitSeconds{0.5f};      // scaled time: stands still at time scale 0
//     co_await bt::WaitFrame{};            // the next frame tick
//     co_await bt::WaitEndOfFrame{};
//     co_await bt::WaitSecondsRealtime{1}; // real time: runs at time scale 0
//     co_await bt::WaitUntil{[&] { return ready; }};
//   }
//   StartRoutine(Blink());
//   Invoke("Expire", 0.1f, [this] { ... });  // a delayed call
//   GetScene().Destroy(&GetEntity(), 0.1f);  // a timed destroy
//
// The time rule, the same for all three: a countdown has an absolute due time on its clock
// (scaled time, or real time for WaitSecondsRealtime), and counting starts with the next frame.
// Nothing set during frame N ends in frame N, not even a wait of 0 s or WaitFrame; a wait of
// s seconds ends in the first later frame whose clock has reached the due time. At 0.02 s
// frames WaitSeconds(0.1), Invoke(0.1) and Destroy(e, 0.1) asked for in the same frame all end
// five frames later; WaitFrame ends in the next frame. WaitUntil and WaitRoutine look first in
// the next frame too. WaitEndOfFrame ends at the end of the frame it was asked in.
//
// A routine runs synchronously up to its first wait when started. Stopping it, stopping all
// routines of its behaviour, or deactivating / destroying its entity ends it. Delayed calls
// survive stopping routines and deactivation, not the destroy of their behaviour.
//
// Re-entrance: a routine's body, a WaitUntil condition, a delayed call, and the destructor of a
// routine local or of what a call's function holds may all start, stop, cancel or destroy
// (routines, calls, entities). The scheduler only marks what ends while it walks its lists and
// destroys it after the walk, outside it; an ended routine's locals and an ended call's
// captures are destroyed once, and what their destructors end is ended too.
#pragma once

// libc++ 13 (the browser build's) has the coroutine types only under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace bt::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace bt::coro
#else
#include <experimental/coroutine>
namespace bt::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace bt::coro
#endif

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bt {

class Behaviour;
class Time;

using RoutineId = uint64_t;
constexpr RoutineId kNoRoutine = 0;

enum class RoutineWait { None, Frame, EndOfFrame, ScaledSeconds, RealSeconds, Until, Routine };

/// The end of a countdown: an absolute time on one clock, never in the frame it was set in.
struct DueTime {
  enum class Clock : uint8_t { Scaled, Real };
  double at = 0.0;     // [s] on the clock
  int64_t setInFrame = 0;
  Clock clock = Clock::Scaled;

  /// `seconds` from now on `clock`, counted from the next frame [s, limit: >= 0].
  static DueTime After(const Time& time, double seconds, Clock clock = Clock::Scaled);
  bool Reached(const Time& time) const;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double seconds = 0.0;     // as asked for; made a due time when the routine suspends
    DueTime due;
    std::function<bool()> until;
    RoutineId waitFor = kNoRoutine;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    /// Frames of ended routines are kept and handed out again, so starting a routine in a
    /// steady frame does not reach the heap (builds with AddressSanitizer use the heap).
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = coro::coroutine_handle<promise_type>;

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

/// Owns every running routine, every pending delayed call and timed destroy; the frame loop
/// advances them.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : m_time(&time) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineId Start(Behaviour* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Behaviour* owner);
  bool IsRunning(RoutineId id) const;
  size_t RunningCount() const;

  /// Calls `fn` after `delay` seconds of scaled time, then every `repeat` seconds if > 0.
  /// A null owner makes a call that only ends by running (timed destroys).
  uint64_t Invoke(Behaviour* owner, std::string name, float delay, std::function<void()> fn, float repeat = 0.0f);
  void CancelInvoke(const Behaviour* owner, const std::string& name);
  void CancelInvokes(const Behaviour* owner);
  bool IsInvoking(const Behaviour* owner, const std::string& name) const;

  /// After the frame tick: frame waits, timed waits, conditions, routine waits, delayed calls.
  void AdvanceFrame();
  void AdvanceEndOfFrame();

 private:
  struct Slot {
    RoutineId id;
    Behaviour* owner;
    Routine::Handle handle;
    bool cancelled = false;
  };
  struct DelayedCall {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::string name;
    DueTime due;
    double repeat = 0.0;
    std::function<void()> fn;
    bool cancelled = false;
  };
  void Resume(size_t index);
  void Reap();
  bool Ready(Slot& slot) const;

  const Time* m_time;
  std::vector<Slot> m_slots;
  // Owned one by one: a running call stays in place while it adds calls.
  std::vector<std::unique_ptr<DelayedCall>> m_calls;
  std::vector<std::unique_ptr<DelayedCall>> m_spareCalls;  // ended calls, reused by Invoke
  // Reap's entries on their way out, kept from call to call.
  std::vector<Routine::Handle> m_dyingSlots;
  std::vector<std::unique_ptr<DelayedCall>> m_dyingCalls;
  RoutineId m_nextId = 1;
  int m_depth = 0;  // > 0 while resuming or walking the lists: removal is deferred
  bool m_reaping = false;  // Reap is destroying entries: a nested Reap leaves it to this one
};

}  // namespace bt
