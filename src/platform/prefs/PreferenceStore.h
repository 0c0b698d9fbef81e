// The persistent string-keyed store of integers, floats and strings that the game keeps all its
// state in. A key holds one value of one kind; writing a key with another kind replaces it, and
// reading a key as a kind it does not hold gives the fallback.
//
// Access point: game code reaches the store only through `Preferences::Store()` (normally via
// the typed operations `Ravelin::CustomPrefs`). The boot installs the SQLite file store; tests
// install an in-memory store.
#pragma once

#include <memory>
#include <string>

namespace bt {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual int GetInt(const std::string& key, int fallback) const = 0;
  virtual float GetFloat(const std::string& key, float fallback) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;

  /// Writes are committed before they return (the file store); false when the write failed,
  /// in which case the value is still kept for this run and the fault is logged.
  virtual bool SetInt(const std::string& key, int value) = 0;
  virtual bool SetFloat(const std::string& key, float value) = 0;
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  virtual bool DeleteKey(const std::string& key) = 0;
  virtual bool DeleteAll() = 0;
  /// Writes again what an earlier write could not commit (a full disk, an I/O fault); nothing
  /// to do while every write is committed.
  virtual void Save() = 0;
  /// Why this run's changes are not all kept on disk now; empty while they are. A store that is
  /// meant to live in memory only (tests) answers empty.
  virtual const std::string& Unkept() const {
    static const std::string kept;
    return kept;
  }
};

/// The process-wide store, like the device's own preference store: one per running game.
class Preferences {
 public:
  /// The installed store; an in-memory store until one is installed.
  static PreferenceStore& Store();
  /// Installs `store` and returns the previous one.
  static std::unique_ptr<PreferenceStore> Install(std::unique_ptr<PreferenceStore> store);
};

}  // namespace bt
