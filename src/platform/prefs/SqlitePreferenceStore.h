// The preference store as an SQLite file in the user's data directory. Values are mirrored in
// memory for reads; every write is one committed statement (WAL journal) before the call
// returns, so a crash of the process loses nothing that was written.
//
// A file that SQLite reports damaged is moved aside under a dated name (never deleted), one log
// line names both paths, and the store starts empty. A file that is only locked by another
// process is sound: it is tried again and, while it stays locked, left alone. A fault of the
// disk rather than of the file (full, read-only, an I/O error) leaves the file in place: its
// values are read if they can be, and this run's changes are kept in memory and written to the
// file once it takes writes again (at the next write or Save, and at close).
#pragma once

#include <memory>
#include <set>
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
  /// Nothing when the file stays locked, or a damaged file cannot be replaced (the reason is
  /// logged). On a disk fault the store is open but `Unkept()` says why nothing is written yet.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, int lockWaitMs = 6000);

  /// The store file below `dataDir`, or below the user's data directory when empty:
  /// $XDG_DATA_HOME/beamtown, else ~/.local/share/beamtown.
  static std::string DefaultPath(const std::string& dataDir = "");

  /// Where the damaged file found at open was moved to, or empty.
  const std::string& MovedAsidePath() const { return m_movedAside; }
  const std::string& Path() const { return m_path; }
  /// SQLite's full integrity check of the open file: "ok", or the first thing found wrong.
  std::string IntegrityCheck() const;

  /// Keys changed in this run whose latest value is not in the file yet.
  size_t UnsavedCount() const { return m_unsaved.size() + (m_unsavedDeleteAll ? 1 : 0); }

  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  /// Writes what earlier writes could not; reconnects to the file first when it had to let go.
  void Save() override;

 protected:
  bool Write(const std::string& key, PreferenceValue value) override;

 private:
  /// Opens the file and, with `load`, reads every row; on a fault fills `reason` and returns
  /// false. `m_locked` and `m_diskFault` then say whether the file itself is to blame.
  bool OpenFile(const std::string& path, std::string* reason, bool load = true);
  /// Reads every row without the shared-memory index (which a full disk cannot give), then lets
  /// the file go; false when even that fails.
  bool LoadWithoutIndex(std::string* reason);
  /// Reads every row into memory.
  bool LoadRows(std::string* reason);
  /// Notes SQLite's result `rc` (whether the file is locked or the disk failed) and `text` as
  /// the reason; always false.
  bool Fail(int rc, std::string* reason, std::string text);
  void Close();
  bool Exec(const char* sql, std::string* reason);
  /// Runs one prepared statement; false (with `reason`) unless it completed.
  bool Step(sqlite3_stmt* statement, std::string* reason);
  /// The key's in-memory value written to the file, or its row deleted when it has none.
  bool WriteRow(const std::string& key, std::string* reason);
  /// Writes every unsaved change in one transaction; true when nothing is left unsaved.
  bool Flush();
  bool WriteUnsaved(std::string* reason);
  /// Writes the key's change now, or remembers it with what is still unsaved.
  bool Keep(const std::string& key);

  std::string m_path;
  std::string m_movedAside;
  int m_busyTimeoutMs = 2000;
  bool m_locked = false;     // the last open failed because another connection holds the file
  bool m_diskFault = false;  // the last open failed for the disk (full, read-only, I/O), not the file
  // Only a file whose contents this run has read (or that did not exist) may take its changes
  // later: writing a run that started empty over a file it could not read would lose the file.
  bool m_mayReconnect = false;
  std::set<std::string> m_unsaved;
  bool m_unsavedDeleteAll = false;
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_upsert = nullptr;
  sqlite3_stmt* m_delete = nullptr;
  sqlite3_stmt* m_deleteAll = nullptr;
};

}  // namespace bt
