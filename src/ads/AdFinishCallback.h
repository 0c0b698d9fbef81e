// The finish callback of an advertisement request: (isWatched, isClicked, isFailed). It holds a
// checked reference to its owner, so a result that arrives after the requester was destroyed
// (a panel gone with a scene reload) is dropped instead of reaching freed memory.
//
//   ads->ShowVideoForReward({*this, [this](bool watched, bool, bool) { if (watched) Grant(); }},
//                           AdPlacementTypes::revive);
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Object.h"

namespace Ravelin {

class AdFinishCallback {
 public:
  using Fn = std::function<void(bool isWatched, bool isClicked, bool isFailed)>;

  AdFinishCallback() = default;
  AdFinishCallback(std::nullptr_t) {}
  /// Called only while `owner` lives.
  AdFinishCallback(const bt::Object& owner, Fn fn) : m_owner(owner.Life()), m_fn(std::move(fn)), m_owned(true) {}
  /// A callback of something that is not a scene object (a tool, a test); always called.
  static AdFinishCallback Unowned(Fn fn) {
    AdFinishCallback callback;
    callback.m_fn = std::move(fn);
    return callback;
  }

  /// Holds a function (its owner may be gone since).
  explicit operator bool() const { return static_cast<bool>(m_fn); }
  /// Has a function whose owner, if it has one, still lives.
  bool CanCall() const { return m_fn && (!m_owned || (m_owner && m_owner->alive)); }
  /// Calls the function when CanCall(); returns whether it did.
  bool operator()(bool isWatched, bool isClicked, bool isFailed) const {
    if (!CanCall()) return false;
    m_fn(isWatched, isClicked, isFailed);
    return true;
  }

 private:
  std::shared_ptr<bt::ObjectLife> m_owner;
  Fn m_fn;
  bool m_owned = false;
};

}  // namespace Ravelin
