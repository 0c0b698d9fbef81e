// The preference store as an SQLite file in the user's data directory. Values are mirrored in
// memory for reads; every write is one committed statement (WAL journal) before the call
// returns, so a crash of the process loses nothing that was written.
//
// A file that cannot be opened or fails its check is moved aside under a dated name (never
// deleted), one log line names both paths, and the store starts empty. A file that is only
// locked by another process is sound: it is tried again and, while it stays locked, left alone.
#pragma once

#include <memory>
#include <string>

#include "platform/prefs/MemoryPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bt {

class SqlitePreferenceStore : public MemoryPreferenceStore {
  struct OpenToken {};

 public:
  /// Use Open(); the token keeps stores from being made without a file.
  explicit SqlitePreferenceStore(OpenToken) {}
  ~SqlitePreferenceStore() override;

  /// Tries made on a file locked by another process before giving up on it.
  static constexpr int kLockTries = 3;

  /// Opens (or creates) the store file at `path`, creating its folder. A damaged file is moved
  /// aside first. A locked file is waited for up to `lockWaitMs` over kLockTries tries [ms].
  /// Nothing when no file can be used at all, or the file stays locked (the reason is logged).
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, int lockWaitMs = 6000);

  /// The store file below `dataDir`, or below the user's data directory when empty:
  /// $XDG_DATA_HOME/beamtown, else ~/.local/share/beamtown.
  static std::string DefaultPath(const std::string& dataDir = "");

  /// Where the damaged file found at open was moved to, or empty.
  const std::string& MovedAsidePath() const { return m_movedAside; }
  const std::string& Path() const { return m_path; }
  /// SQLite's full integrity check of the open file: "ok", or the first thing found wrong.
  std::string IntegrityCheck() const;

  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  void Save() override;

 protected:
  bool Write(const std::string& key, PreferenceValue value) override;

 private:
  /// Opens the file and loads every row; on a fault fills `reason` and returns false.
  bool OpenFile(const std::string& path, std::string* reason);
  void Close();
  bool Exec(const char* sql, std::string* reason);
  bool Step(sqlite3_stmt* statement, const char* what, const std::string& key);

  std::string m_path;
  std::string m_movedAside;
  int m_busyTimeoutMs = 2000;
  bool m_locked = false;  // the last open failed because another connection holds the file
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_upsert = nullptr;
  sqlite3_stmt* m_delete = nullptr;
  sqlite3_stmt* m_deleteAll = nullptr;
};

}  // namespace bt
