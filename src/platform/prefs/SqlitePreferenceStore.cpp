/*
 * Keeps preferences in an SQLite file and mirrors them in the inherited map. Open drives the
 * start: it repeats OpenFile while the file is reported locked, moves a file aside when it fails
 * otherwise, and then tries once more on the freed path. OpenFile checks the file, loads its rows
 * and prepares the three statements that later changes reuse. Write, DeleteKey and DeleteAll run
 * their statement through Step first and then change the map whatever the outcome, while reads are
 * answered from the map alone. m_locked carries the cause of a failure back to Open.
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

// These numbers are stored in the kind column, so changing one would make existing rows load as
// another kind.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

/// A result that says the file is held by another connection, not that it is damaged.
bool IsLockCode(int rc) {
  // Extended result codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517,
  // and 517 & 0xff is 5, which is SQLITE_BUSY.
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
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
  // The text has to be copied into verdict before this call, because finalizing frees the memory
  // behind the column text.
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
  // The suffix is exact only to the second, so a taken name gets -2, then -3 and so on. Without
  // this the rename could replace an earlier kept file.
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    *error = ec.message();
    return false;
  }
  // The journals follow the file under its new name. Left behind, they would sit beside the new
  // database created at the old path, and the kept file would lack writes still held in its WAL.
  for (const char* journal : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(path + journal, ignored)) fs::rename(path + journal, target + journal, ignored);
  }
  *movedTo = target;
  return true;
}

}  // namespace

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

std::string SqlitePreferenceStore::DefaultPath(const std::string& dataDir) {
  std::string dir = dataDir;
  if (dir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset. With neither usable, the folder is
    // relative to the working directory.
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

  // The default 6000 ms over 3 tries gives 2000 ms each. The minimum of 1 matters because SQLite
  // takes a timeout of zero or less as no waiting at all.
  const int waitPerTry = std::max(lockWaitMs / kLockTries, 1);
  std::unique_ptr<SqlitePreferenceStore> store;
  std::string reason;
  for (int attempt = 1;; ++attempt) {
    // Each try gets a new object, so no rows or handles carry over from a failed one.
    store = std::make_unique<SqlitePreferenceStore>(OpenToken{});
    store->m_busyTimeoutMs = waitPerTry;
    if (store->OpenFile(path, &reason)) return store;
    // Releases the file before it is retried or renamed. m_locked survives the call and is read
    // next.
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

  // With nothing at the path there is nothing to move aside, so a second attempt would fail in the
  // same way.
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
  // Set on the new object, since the one that met the damaged file is gone.
  store->m_movedAside = movedTo;
  if (!store->OpenFile(path, &reason)) {
    Log::Error("Preference store {} cannot be created: {}", path, reason);
    return nullptr;
  }
  return store;
}

bool SqlitePreferenceStore::OpenFile(const std::string& path, std::string* reason) {
  m_path = path;
  m_locked = false;
  // SQLite normally returns a handle even when opening fails. The error text comes from that
  // handle, and it still has to be closed, which Open does.
  if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    *reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    return false;
  }
  sqlite3_busy_timeout(m_db, m_busyTimeoutMs);

  int rc = SQLITE_OK;
  // SQLite opens files lazily, so this check is the first real read, and the point where a file
  // that is not a database, or one that is locked, shows itself.
  std::string verdict = CheckVerdict(m_db, "PRAGMA quick_check", &rc);
  m_locked = rc != SQLITE_ROW && IsLockCode(rc);
  if (m_locked) {
    *reason = verdict;
    return false;
  }
  if (verdict != "ok") {
    *reason = "integrity check: " + verdict;
    return false;
  }

  // An existing table is left as it is. The value column has no declared type, so SQLite stores
  // integers, reals and text without converting them.
  if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
            " WITHOUT ROWID",
            reason))
    return false;

  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) {
    *reason = sqlite3_errmsg(m_db);
    return false;
  }
  // Rows go straight into the map, because Write would send each one back to the file.
  auto& values = MutableValues();
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(all, 0);
    std::string key = keyText ? reinterpret_cast<const char*>(keyText) : "";
    switch (sqlite3_column_int(all, 1)) {
      case kKindInt: values[key] = sqlite3_column_int(all, 2); break;
      case kKindFloat: values[key] = static_cast<float>(sqlite3_column_double(all, 2)); break;
      case kKindString: {
        const unsigned char* text = sqlite3_column_text(all, 2);
        // The byte count keeps text with embedded zero bytes whole. It is asked for after
        // sqlite3_column_text, so it measures the UTF-8 form.
        values[key] = std::string(text ? reinterpret_cast<const char*>(text) : "",
                                  static_cast<size_t>(sqlite3_column_bytes(all, 2)));
        break;
      }
      default: Log::Warning("Preference store {}: key {} has an unknown kind; ignored", path, key);
    }
  }
  sqlite3_finalize(all);
  // Any other code means the walk broke off early. The partly filled map is cleared so that half a
  // set of values is not taken for the whole.
  if (rc != SQLITE_DONE) {
    m_locked = IsLockCode(rc);
    *reason = sqlite3_errmsg(m_db);
    values.clear();
    return false;
  }

  // Only now is the file changed: a file that failed the checks above is moved aside as it was.
  // WAL with synchronous NORMAL: a committed write survives a crash of the process; only a
  // power cut right after it could lose the last writes.
  if (!Exec("PRAGMA journal_mode=WAL", reason) || !Exec("PRAGMA synchronous=NORMAL", reason)) return false;

  // Kind and value are replaced together, so a key that changes from int to string still has one
  // row.
  const char* upsert =
      "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
      " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
  // If a later prepare fails, the statements already made are released by Close.
  if (sqlite3_prepare_v2(m_db, upsert, -1, &m_upsert, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?1", -1, &m_delete, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(m_db, "DELETE FROM prefs", -1, &m_deleteAll, nullptr) != SQLITE_OK) {
    *reason = sqlite3_errmsg(m_db);
    return false;
  }
  return true;
}

std::string SqlitePreferenceStore::IntegrityCheck() const {
  if (!m_db) return "not open";
  int rc = SQLITE_OK;
  return CheckVerdict(m_db, "PRAGMA integrity_check", &rc);
}

void SqlitePreferenceStore::Close() {
  // Statements go first: sqlite3_close refuses with SQLITE_BUSY while any remain. Finalizing null
  // does nothing, and the pointers are nulled, so the destructor can run this again after Open
  // has.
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
  m_locked = IsLockCode(rc);
  *reason = message ? message : sqlite3_errmsg(m_db);
  // The message was allocated by SQLite and must be freed by it; null is accepted.
  sqlite3_free(message);
  return false;
}

bool SqlitePreferenceStore::Step(sqlite3_stmt* statement, const char* what, const std::string& key) {
  int rc = sqlite3_step(statement);
  // Resets after success and failure alike, because binding to a stepped statement that was not
  // reset fails with SQLITE_MISUSE. Clearing the bindings drops the copies of the key and value.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) return true;
  Log::Error("Preference store {}: {} of key {} failed: {}", m_path, what, key, sqlite3_errmsg(m_db));
  return false;
}

bool SqlitePreferenceStore::Write(const std::string& key, PreferenceValue value) {
  sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(m_upsert, 2, kKindInt);
    sqlite3_bind_int(m_upsert, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(m_upsert, 2, kKindFloat);
    // Widening to double is exact for finite floats, so the cast back on loading gives the same
    // value.
    sqlite3_bind_double(m_upsert, 3, *f);
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_int(m_upsert, 2, kKindString);
    sqlite3_bind_text(m_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  bool ok = Step(m_upsert, "write", key);
  // The qualified name selects the map version; an unqualified call would recurse.
  MemoryPreferenceStore::Write(key, std::move(value));  // kept for this run even if the file failed
  return ok;
}

bool SqlitePreferenceStore::DeleteKey(const std::string& key) {
  sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  // A DELETE that matches no row still ends in SQLITE_DONE, so a missing key counts as success.
  bool ok = Step(m_delete, "delete", key);
  MemoryPreferenceStore::DeleteKey(key);
  return ok;
}

bool SqlitePreferenceStore::DeleteAll() {
  bool ok = Step(m_deleteAll, "delete", "(all)");
  MemoryPreferenceStore::DeleteAll();
  return ok;
}

// Every write is its own committed transaction already; the journal is folded into the file by
// SQLite's automatic checkpoints and at close, so there is nothing left to do here.
void SqlitePreferenceStore::Save() {}

}  // namespace bt
