// What the settings' share button and the rating dialog's rate button ask of the device's
// sharing service: share a text with the store link, open the store link. The service
// (services/SetupShare) implements it, so the screens need not know the services above them.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

class ShareSheet : public bt::Behaviour {
 public:
  /// The sharing service of the run, or nullptr before it is made.
  static ShareSheet* Instance() { return s_instance; }

  /// Shares `text` with the store link (and `subject`, when not empty); returns what was shared.
  virtual std::string ShareText(const std::string& text, const std::string& subject) = 0;
  /// Opens the store link; false when the device could not.
  virtual bool OpenStoreLink() const = 0;

 protected:
  /// The first one made takes the slot; it leaves it when destroyed.
  void ClaimSlot() {
    if (!s_instance) s_instance = this;
  }
  void LeaveSlot() {
    if (s_instance == this) s_instance = nullptr;
  }

 private:
  static inline ShareSheet* s_instance = nullptr;
};
