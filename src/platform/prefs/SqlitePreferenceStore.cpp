/*
 * Keeps preferences in the inherited in-memory map and mirrors changes into one SQLite table.
 * Opening sorts a failure into locked, disk fault or damaged file, leading to a retry, a store
 * without a connection, or a renamed file and an empty store. A change goes to memory first, then
 * to WriteRow, which takes the value from there; what cannot be written stays noted in m_unsaved
 * and m_unsavedDeleteAll for a later Flush. A null m_db means no connection, and Flush reopens it
 * only when m_mayReconnect allows.
 */
#include "platform/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace bt {

namespace {

// These numbers are stored in the kind column, so changing one makes existing rows load as another
// kind or be ignored.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

/// A result that says the file is held by another connection, not that it is damaged.
bool IsLockCode(int rc) {
  // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xff gives 5, SQLITE_BUSY.
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

/// A result that blames the disk (full, read-only, an I/O fault, no permission), not the file.
bool IsDiskCode(int rc) {
  switch (rc & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL: return true;
    // Other results, such as SQLITE_CORRUPT or SQLITE_NOTADB, count against the file; unless it is
    // a lock code, Open then moves the file aside.
    default: return false;
  }
}

/// Runs a check pragma ("quick_check", "integrity_check"): its first row's text, or SQLite's
/// error; `rc` is what the step returned (SQLITE_ROW for a verdict).
std::string CheckVerdict(sqlite3* db, const char* sql, int* rc) {
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &check, nullptr) != SQLITE_OK) {
    *rc = sqlite3_errcode(db);
    return sqlite3_errmsg(db);
  }
  std::string verdict;
  *rc = sqlite3_step(check);
  if (*rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(check, 0);
    verdict = text ? reinterpret_cast<const char*>(text) : "";
  } else {
    verdict = sqlite3_errmsg(db);
  }
  sqlite3_finalize(check);
  return verdict;
}

std::string DatedSuffix() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

/// Moves the file (and its journal files) to a dated name that does not exist yet.
bool MoveAside(const std::string& path, std::string* movedTo, std::string* error) {
  namespace fs = std::filesystem;
  std::string base = path + ".damaged-" + DatedSuffix();
  std::string target = base;
  std::error_code ec;
  // A second file moved within the same second gets the suffix -2, then -3. On an error fs::exists
  // gives false, which ends the search.
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    *error = ec.message();
    return false;
  }
  // SQLite finds these journals by the main file's name, so they take the same new name; left
  // behind, they would sit beside the new store created at path.
  for (const char* journal : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(path + journal, ignored)) fs::rename(path + journal, target + journal, ignored);
  }
  *movedTo = target;
  return true;
}

}  // namespace

SqlitePreferenceStore::~SqlitePreferenceStore() {
  // The last chance for changes an earlier write could not commit.
  Flush();
  Close();
}

std::string SqlitePreferenceStore::DefaultPath(const std::string& dataDir) {
  std::string dir = dataDir;
  if (dir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A variable set to an empty string counts as unset. With neither variable usable, the path is
    // relative to the working directory: beamtown/preferences.sqlite.
    if (xdg && *xdg) dir = std::string(xdg) + "/beamtown";
    else if (home && *home) dir = std::string(home) + "/.local/share/beamtown";
    else dir = "beamtown";
  }
  return dir + "/preferences.sqlite";
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, int lockWaitMs) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);

  // The default 6000 ms over 3 tries gives 2000 ms each. The minimum of 1 matters for a tiny wait:
  // 2 / 3 is 0, which would turn SQLite's busy wait off.
  const int waitPerTry = std::max(lockWaitMs / kLockTries, 1);
  std::unique_ptr<SqlitePreferenceStore> store;
  std::string reason;
  for (int attempt = 1;; ++attempt) {
    // Each try gets a fresh store, so nothing read by a failed one carries over.
    store = std::make_unique<SqlitePreferenceStore>(OpenToken{});
    store->m_busyTimeoutMs = waitPerTry;
    if (store->OpenFile(path, &reason)) return store;
    store->Close();
    if (!store->m_locked) break;
    // Another process holds the file: it is sound, only busy. Never move it aside.
    if (attempt == kLockTries) {
      Log::Error("Preference store {} stays locked by another process ({}) after {} tries; this run keeps its "
                 "values in memory only and leaves the file as it is",
                 path, reason, attempt);
      return nullptr;
    }
    Log::Warning("Preference store {} is locked by another process ({}); trying again", path, reason);
  }

  if (store->m_diskFault) {
    // The disk failed, not the file: it stays where it is, and the next write tries again.
    auto detached = std::make_unique<SqlitePreferenceStore>(OpenToken{});
    detached->m_path = path;
    detached->SetUnkept(reason);
    std::string readError;
    if (!fs::exists(path, ec)) {
      detached->m_mayReconnect = true;
      Log::Error("Preference store {} cannot be created ({}); this run keeps its values in memory and writes them "
                 "once the disk takes them",
                 path, reason);
    } else if (detached->LoadWithoutIndex(&readError)) {
      detached->m_mayReconnect = true;
      Log::Error("Preference store {} takes no writes ({}); its values are read, and this run's changes are "
                 "written once the disk takes them",
                 path, reason);
    } else {
      // m_mayReconnect stays false here, so Flush returns false without touching the file while
      // changes gather in memory.
      detached->MutableValues().clear();
      Log::Error("Preference store {} cannot be read ({}; {}); it is left as it is, and this run keeps its values "
                 "in memory only",
                 path, reason, readError);
    }
    return detached;
  }

  if (!fs::exists(path, ec)) {
    Log::Error("Preference store {} cannot be created: {}", path, reason);
    return nullptr;
  }
  std::string movedTo, moveError;
  if (!MoveAside(path, &movedTo, &moveError)) {
    Log::Error("Preference store {} is unusable ({}) and could not be moved aside: {}", path, reason, moveError);
    return nullptr;
  }
  Log::Error("Preference store {} was unusable ({}); kept it as {} and started an empty store", path, reason,
             movedTo);
  store = std::make_unique<SqlitePreferenceStore>(OpenToken{});
  store->m_movedAside = movedTo;
  if (!store->OpenFile(path, &reason)) {
    Log::Error("Preference store {} cannot be created: {}", path, reason);
    return nullptr;
  }
  return store;
}

// Each failure overwrites both flags, so Open judges by the last one. SQLITE_CORRUPT leaves both
// false, which means the file itself is at fault.
bool SqlitePreferenceStore::Fail(int rc, std::string* reason, std::string text) {
  m_locked = IsLockCode(rc);
  m_diskFault = IsDiskCode(rc);
  *reason = std::move(text);
  return false;
}

// The table must exist before rows are loaded or statements prepared. After a false return the
// connection may still be open, even when sqlite3_open_v2 itself failed, so the caller has to
// Close it.
bool SqlitePreferenceStore::OpenFile(const std::string& path, std::string* reason, bool load) {
  m_path = path;
  m_locked = m_diskFault = false;
  int rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, reason, m_db ? sqlite3_errmsg(m_db) : "out of memory");
  sqlite3_busy_timeout(m_db, m_busyTimeoutMs);

  std::string verdict = CheckVerdict(m_db, "PRAGMA quick_check", &rc);
  if (rc != SQLITE_ROW) return Fail(rc, reason, "integrity check: " + verdict);
  if (verdict != "ok") return Fail(SQLITE_CORRUPT, reason, "integrity check: " + verdict);

  // The value column has no declared type, so SQLite keeps an integer, real or text as it was
  // bound, and kind says how to read it.
  if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
            " WITHOUT ROWID",
            reason))
    return false;
  if (load && !LoadRows(reason)) return false;

  // Only now is the file changed: a file that failed the checks above is moved aside as it was.
  // WAL with synchronous NORMAL: a committed write survives a crash of the process; only a
  // power cut right after it could lose the last writes.
  if (!Exec("PRAGMA journal_mode=WAL", reason) || !Exec("PRAGMA synchronous=NORMAL", reason)) return false;

  const char* upsert =
      "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
      " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
  if (sqlite3_prepare_v2(m_db, upsert, -1, &m_upsert, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?1", -1, &m_delete, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(m_db, "DELETE FROM prefs", -1, &m_deleteAll, nullptr) != SQLITE_OK)
    return Fail(sqlite3_errcode(m_db), reason, sqlite3_errmsg(m_db));
  return true;
}

bool SqlitePreferenceStore::LoadRows(std::string* reason) {
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM prefs", -1, &all, nullptr) != SQLITE_OK)
    return Fail(sqlite3_errcode(m_db), reason, sqlite3_errmsg(m_db));
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    // The text is fetched before its byte count, because the fetch may convert the value and
    // change its size. A null text comes with a count of 0.
    const unsigned char* keyText = sqlite3_column_text(all, 0);
    std::string key(keyText ? reinterpret_cast<const char*>(keyText) : "",
                    static_cast<size_t>(sqlite3_column_bytes(all, 0)));
    switch (sqlite3_column_int(all, 1)) {
      case kKindInt: Load(key, sqlite3_column_int(all, 2), m_path); break;
      case kKindFloat: Load(key, static_cast<float>(sqlite3_column_double(all, 2)), m_path); break;
      case kKindString: {
        const unsigned char* text = sqlite3_column_text(all, 2);
        Load(key,
             std::string(text ? reinterpret_cast<const char*>(text) : "",
                         static_cast<size_t>(sqlite3_column_bytes(all, 2))),
             m_path);
        break;
      }
      default: Log::Warning("Preference store {}: a key has an unknown kind; ignored", m_path);
    }
  }
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) {
    MutableValues().clear();
    return Fail(rc, reason, sqlite3_errmsg(m_db));
  }
  return true;
}

bool SqlitePreferenceStore::LoadWithoutIndex(std::string* reason) {
  int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
  // Exclusive locking keeps the journal's index in memory instead of a shared file.
  bool loaded = rc == SQLITE_OK && Exec("PRAGMA locking_mode=EXCLUSIVE", reason);
  if (rc != SQLITE_OK) *reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
  if (loaded) {
    int tables = 0;
    sqlite3_stmt* find = nullptr;
    rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'", -1, &find, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(find)) == SQLITE_ROW) tables = sqlite3_column_int(find, 0);
    sqlite3_finalize(find);
    if (rc != SQLITE_ROW) loaded = Fail(rc, reason, sqlite3_errmsg(m_db));
    // A file the disk left without the table (created, then full) holds no values yet.
    else if (tables > 0) loaded = LoadRows(reason);
  }
  // Letting go leaves m_db null, which is what makes a later Flush consider reconnecting.
  Close();
  return loaded;
}

std::string SqlitePreferenceStore::IntegrityCheck() const {
  if (!m_db) return "not open";
  int rc = SQLITE_OK;
  return CheckVerdict(m_db, "PRAGMA integrity_check", &rc);
}

void SqlitePreferenceStore::Close() {
  // sqlite3_close refuses a connection with unfinalized statements, so they go first. Finalizing
  // null does nothing, so Close also works on a half-opened store or when called twice.
  for (sqlite3_stmt** s : {&m_upsert, &m_delete, &m_deleteAll}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (m_db) sqlite3_close(m_db);
  m_db = nullptr;
}

bool SqlitePreferenceStore::Exec(const char* sql, std::string* reason) {
  char* message = nullptr;
  int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  std::string text = message ? message : sqlite3_errmsg(m_db);
  sqlite3_free(message);
  return Fail(rc, reason, std::move(text));
}

bool SqlitePreferenceStore::Step(sqlite3_stmt* statement, std::string* reason) {
  int rc = sqlite3_step(statement);
  // The reset follows success and failure alike, since a statement still in mid-run refuses new
  // bindings; rc already holds the outcome.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) return true;
  *reason = sqlite3_errmsg(m_db);
  return false;
}

bool SqlitePreferenceStore::WriteRow(const std::string& key, std::string* reason) {
  auto it = Values().find(key);
  // No value in memory means the key was deleted. Deleting a row that is not there also ends in
  // SQLITE_DONE, so it counts as success.
  if (it == Values().end()) {
    sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return Step(m_delete, reason);
  }
  const PreferenceValue& value = it->second;
  sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(m_upsert, 2, kKindInt);
    sqlite3_bind_int(m_upsert, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(m_upsert, 2, kKindFloat);
    sqlite3_bind_double(m_upsert, 3, *f);
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_int(m_upsert, 2, kKindString);
    sqlite3_bind_text(m_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  return Step(m_upsert, reason);
}

bool SqlitePreferenceStore::WriteUnsaved(std::string* reason) {
  // Several changes go in together, so the file never holds half of what this run kept.
  const bool together = UnsavedCount() > 1;
  // A lone statement commits by itself and needs no transaction. IMMEDIATE asks for the write lock
  // at once, so a lock held elsewhere shows before any row is written.
  bool ok = !together || Exec("BEGIN IMMEDIATE", reason);
  // The clear comes before the rows because the keys in m_unsaved were changed after it. If
  // DeleteAll could not be written and SetInt("a", 1) follows, UnsavedCount is 2: the transaction
  // empties the table, then inserts a.
  if (ok && m_unsavedDeleteAll) ok = Step(m_deleteAll, reason);
  for (auto it = m_unsaved.begin(); ok && it != m_unsaved.end(); ++it) ok = WriteRow(*it, reason);
  if (ok && together) ok = Exec("COMMIT", reason);
  // The record of unsaved changes is untouched, so the same work can be tried again. The result is
  // ignored, as a failed BEGIN leaves nothing to roll back.
  if (!ok && together) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

bool SqlitePreferenceStore::Flush() {
  if (UnsavedCount() == 0) return true;
  std::string reason;
  if (!m_db) {
    if (!m_mayReconnect) return false;
    // Rows are not loaded on a reconnect: memory holds this run's newer values, and the file's old
    // ones would replace them.
    if (!OpenFile(m_path, &reason, /*load=*/false)) {
      // Closing the leftover handle makes m_db null again, so the next Flush reopens the file
      // instead of using statements that were not prepared.
      Close();
      return false;
    }
  }
  bool ok = WriteUnsaved(&reason);
  if (!ok) {
    // The journal may be what filled the disk: folded into the file and cut to nothing, it
    // gives its room back for one more try.
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    ok = WriteUnsaved(&reason);
  }
  if (!ok) {
    // Unkept stays set until a Flush succeeds, so a run of failing writes logs one error, not one
    // each.
    if (Unkept().empty()) {
      Log::Error("Preference store {}: changes cannot be written ({}); this run keeps them and writes them once "
                 "the disk takes them",
                 m_path, reason);
      SetUnkept(reason);
    }
    return false;
  }
  m_unsaved.clear();
  m_unsavedDeleteAll = false;
  if (!Unkept().empty()) {
    Log::Info("Preference store {}: every change of this run is written now", m_path);
    SetUnkept("");
  }
  return true;
}

bool SqlitePreferenceStore::Keep(const std::string& key) {
  std::string reason;
  // The usual case writes the one row at once, with nothing else to remember.
  if (m_db && UnsavedCount() == 0 && WriteRow(key, &reason)) return true;
  // Only the key is noted, and WriteRow looks up its value when it writes: three failed writes of
  // one key leave one entry and later one row with the latest value.
  m_unsaved.insert(key);
  return Flush();
}

// Memory has to change first, because WriteRow takes the value from there. The qualified call runs
// the base version instead of dispatching back to this override.
bool SqlitePreferenceStore::Write(const std::string& key, PreferenceValue value) {
  MemoryPreferenceStore::Write(key, std::move(value));  // kept for this run even if the file fails
  return Keep(key);
}

bool SqlitePreferenceStore::DeleteKey(const std::string& key) {
  MemoryPreferenceStore::DeleteKey(key);
  return Keep(key);
}

bool SqlitePreferenceStore::DeleteAll() {
  MemoryPreferenceStore::DeleteAll();
  // The clear overtakes changes still waiting, so only the flag remains and UnsavedCount is 1.
  m_unsaved.clear();
  m_unsavedDeleteAll = true;
  return Flush();
}

void SqlitePreferenceStore::Save() { Flush(); }

}  // namespace bt
