/*
 * Stores settings as key and value rows in an SQLite file and keeps working from memory when the
 * file fails. A setter puts its change in m_unsaved, then commitUnsaved writes everything waiting
 * in one transaction and empties the map only on success. Getters go through lookUp, which asks
 * m_unsaved first, then the file, then the copy in m_readAtStart. The constructor opens the file,
 * moves a damaged one aside, or falls back to a read-only copy.
 */
#include "engine/services/SettingsStore.h"

#include "engine/base/Installed.h"
#include "engine/base/Log.h"
#include "engine/base/StorageSync.h"
#include "engine/base/Trace.h"
#include "engine/services/ResourceFiles.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace gc {

namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps integers as integers and texts as texts;
// lookUp relies on this to tell them apart.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)";
// Damaged files kept aside are numbered; a device would never gather this many.
constexpr int kMostDamagedCopies = 1000;

int bindKey(sqlite3_stmt* statement, std::string_view key) {
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

bool isDamage(int result) {
    return result == SQLITE_CORRUPT || result == SQLITE_NOTADB;
}

// A path as an SQLite file URI: every byte that could end or change the path is percent-encoded.
std::string fileUri(const std::string& path, const char* query) {
    // For example "/a b?.db" with mode=ro becomes "file:/a%20b%3F.db?mode=ro".
    std::string uri = "file:";
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", u);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

// SQLite's integrity report, one problem a line under a heading, as a part of one log line.
std::string oneLine(const std::string& report) {
    std::string line;
    std::istringstream lines(report);
    for (std::string part; std::getline(lines, part);) {
        // The heading starts with ***; "A" and "B" on the lines below it become "A; B".
        if (!part.empty() && part.rfind("***", 0) != 0) {
            line += (line.empty() ? "" : "; ") + part;
        }
    }
    return line;
}

int64_t asNumber(const std::variant<std::monostate, int64_t, std::string>& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) {
        return *number;
    }
    const auto* text = std::get_if<std::string>(&value);
    // A text is read by its leading digits, so "12" gives 12 and "abc" gives 0; a removal mark
    // also gives 0.
    return text ? std::strtoll(text->c_str(), nullptr, 10) : 0;
}

} // namespace

// openFile reads this at each open, so it must be set before the store is first used to take
// effect on that open.
bool SettingsStore::s_rollbackJournal = false;

namespace {
constinit Installed<SettingsStore> s_store;
} // namespace

SettingsStore& SettingsStore::instance() {
    return s_store.get([] {
        ResourceFiles& files = ResourceFiles::instance();
        // Makes the directory when it is still the unmade default.
        files.setWritableDir(files.writableDir());
        // The path is fixed here, so the writable directory must be chosen before the first call;
        // changing it later does not move this store.
        return new SettingsStore(files.writableDir() + kFileName);
    });
}

SettingsStore* SettingsStore::install(SettingsStore* store) {
    return s_store.install(store);
}

SettingsStore::SettingsStore(const std::string& databasePath, int busyTimeoutMs)
    : m_path(databasePath), m_busyTimeoutMs(busyTimeoutMs) {
    int result = openFile();
    if (isDamage(result)) {
        // Copied first, because the next openFile replaces or clears m_lastError.
        const std::string reason = m_lastError;
        closeFile();
        std::string aside;
        if (!moveDamagedFileAside(aside)) {
            Log::error("SettingsStore", m_path + " is damaged (" + reason +
                                            ") and cannot be moved aside; settings start from defaults and "
                                            "are kept in memory for this run");
            m_reportedWriteError = true;
            return;
        }
        result = openFile();
        if (result == SQLITE_OK) {
            Log::warning("SettingsStore", m_path + " is damaged (" + reason + "); kept it as " + aside +
                                              " and started with fresh settings");
            return;
        }
    }
    if (result != SQLITE_OK) {
        const std::string reason = m_lastError;
        closeFile();
        const int copied = readOnlyCopy();
        const std::string kept = copied >= 0 ? "read " + std::to_string(copied) + " settings from it"
                                             : "settings start from defaults";
        Log::error("SettingsStore", "cannot open " + m_path + " for writing (" + reason + "); " + kept +
                                        ", and changes are kept in memory until it takes writes");
        // Said once: the writes that follow fail for the same reason.
        m_reportedWriteError = true;
        // Each write tries to open the file again, and openFile passes this on to SQLite, so 0
        // keeps those tries from waiting on a lock.
        m_busyTimeoutMs = 0;
    }
}

// The last chance for changes that earlier writes could not save; if it fails too, they are lost.
SettingsStore::~SettingsStore() {
    if (!m_unsaved.empty()) {
        commitUnsaved();
    }
    closeFile();
}

// Opens the file, sets it up, checks it and prepares the three statements, returning SQLITE_OK or
// the failing result. On failure the handle and some statements may remain, so the caller must run
// closeFile before trying again.
int SettingsStore::openFile() {
    const auto fail = [this](int result) {
        // The handle's message is used only when it belongs to this result; the SQLITE_READONLY
        // case below is decided here, so it gets the general text.
        m_lastError = m_db && sqlite3_errcode(m_db) == result ? sqlite3_errmsg(m_db) : sqlite3_errstr(result);
        return result;
    };
    int result = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        return fail(result);
    }
    sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
    // WAL with full sync: a committed write is on disk when the setter returns, and a write cut short by
    // a crash is rolled back on the next open. Reading the schema here also detects a file that is not
    // a database at all.
    // File systems without shared memory (the web's) keep a rollback journal instead of the log.
    const char* journal = s_rollbackJournal ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL";
    for (const char* setup : {journal, "PRAGMA synchronous=FULL", kSchema}) {
        if ((result = sqlite3_exec(m_db, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) {
            // Keeps the primary code in the low byte: SQLITE_CORRUPT_INDEX, 779, becomes 11,
            // SQLITE_CORRUPT, which isDamage knows.
            return fail(result & 0xff);
        }
    }
    // SQLite may fall back to opening a protected file read-only, and the setup can pass when the
    // table already exists, so this has to be asked.
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        return fail(SQLITE_READONLY);
    }
    // Pages damaged inside a file whose header is whole show only when they are read: check them all
    // now (a few pages), rather than lose a child's progress at the first read of a damaged one.
    sqlite3_stmt* check = nullptr;
    result = sqlite3_prepare_v2(m_db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_step(check);
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        const std::string text = result == SQLITE_ROW && verdict ? verdict : "";
        if (result == SQLITE_ROW && text != "ok") {
            sqlite3_finalize(check);
            m_lastError = "integrity check: " + oneLine(text);
            return SQLITE_CORRUPT;
        }
        result = result == SQLITE_ROW || result == SQLITE_DONE ? SQLITE_OK : result;
    }
    sqlite3_finalize(check);
    if (result != SQLITE_OK) {
        return fail(result & 0xff);
    }
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    };
    // Preparing needs the settings table, so this comes after the schema. The insert turns into an
    // update when the key exists, which keeps one row per key.
    for (const auto& [sql, statement] : {std::pair{"SELECT value FROM settings WHERE key = ?1", &m_select},
                                         std::pair{"INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                                   &m_upsert},
                                         std::pair{"DELETE FROM settings WHERE key = ?1", &m_delete}}) {
        if ((result = prepare(sql, statement)) != SQLITE_OK) {
            return fail(result & 0xff);
        }
    }
    m_lastError.clear();
    return SQLITE_OK;
}

void SettingsStore::closeFile() {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    // Nulling the pointers allows a second call, since finalizing null does nothing.
    for (sqlite3_stmt** statement : {&m_select, &m_upsert, &m_delete}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

bool SettingsStore::moveDamagedFileAside(std::string& aside) {
    std::error_code ec;
    for (int n = 1; n <= kMostDamagedCopies; ++n) {
        const std::string candidate = m_path + ".damaged-" + std::to_string(n);
        // A leftover log beside a free name would be taken for the moved database's own, so it
        // rules out that number too. With .damaged-1 present, the next copy is .damaged-2.
        if (fs::exists(candidate, ec) || fs::exists(candidate + "-wal", ec)) {
            continue;
        }
        if (std::rename(m_path.c_str(), candidate.c_str()) != 0) {
            return false;
        }
        // The log goes with its database (SQLite finds it by name), the shared index is rebuilt.
        if (fs::exists(m_path + "-wal", ec)) {
            std::rename((m_path + "-wal").c_str(), (candidate + "-wal").c_str());
        }
        fs::remove(m_path + "-shm", ec);
        aside = candidate;
        return true;
    }
    return false;
}

int SettingsStore::readOnlyCopy() {
    // Read-only first (sees the latest commits in the log); a database in a folder that cannot be
    // written may only open as an unchanging file.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        sqlite3_stmt* rows = nullptr;
        // Collected apart and moved over only after the last row, so a try that breaks off midway
        // leaves nothing behind.
        Values read;
        int result = sqlite3_open_v2(fileUri(m_path, query).c_str(), &db,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (result == SQLITE_OK) {
            result = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &rows, nullptr);
        }
        // The body sets result back to SQLITE_OK to go on; the loop ends with SQLITE_DONE after
        // the last row or with an error code.
        while (result == SQLITE_OK && (result = sqlite3_step(rows)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            const int type = sqlite3_column_type(rows, 1);
            if (key && type == SQLITE_INTEGER) {
                read[key] = static_cast<int64_t>(sqlite3_column_int64(rows, 1));
            } else if (key && type != SQLITE_NULL) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
                read[key] =
                    std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(rows, 1)));
            }
            result = SQLITE_OK;
        }
        sqlite3_finalize(rows);
        sqlite3_close(db);
        if (result == SQLITE_DONE) {
            m_readAtStart = std::move(read);
            return static_cast<int>(m_readAtStart.size());
        }
    }
    return -1;
}

// Returns null when the key has no value. The pointer leads into m_unsaved, m_found or
// m_readAtStart, and the next lookup may overwrite m_found, so callers use it at once.
const SettingsStore::Value* SettingsStore::lookUp(std::string_view key) {
    if (const auto kept = m_unsaved.find(key); kept != m_unsaved.end()) {
        // monostate marks a removal not yet saved, which must hide the value still in the file.
        return std::holds_alternative<std::monostate>(kept->second) ? nullptr : &kept->second;
    }
    if (m_select) {
        sqlite3_reset(m_select);
        int result = bindKey(m_select, key);
        if (result == SQLITE_OK) {
            result = sqlite3_step(m_select);
        }
        const int type = result == SQLITE_ROW ? sqlite3_column_type(m_select, 0) : SQLITE_NULL;
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            m_found = static_cast<int64_t>(sqlite3_column_int64(m_select, 0));
        } else if (type != SQLITE_NULL) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_select, 0));
            m_found =
                std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(m_select, 0)));
        }
        // Ends the read, which would otherwise stay open and hold back checkpoints; type and value
        // are already copied.
        sqlite3_reset(m_select);
        // SQLITE_DONE is an answer too: the key is absent, so the older copy is not asked.
        if (result == SQLITE_ROW || result == SQLITE_DONE) {
            return type == SQLITE_NULL ? nullptr : &m_found;
        }
        // The file did not answer (locked, say): what was read at start is the best left.
    }
    const auto read = m_readAtStart.find(key);
    return read == m_readAtStart.end() ? nullptr : &read->second;
}

bool SettingsStore::getBool(std::string_view key, bool defaultValue) {
    const Value* value = lookUp(key);
    return value ? asNumber(*value) != 0 : defaultValue;
}

int32_t SettingsStore::getInt(std::string_view key, int32_t defaultValue) {
    const Value* value = lookUp(key);
    return value ? static_cast<int32_t>(asNumber(*value)) : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) {
    const Value* value = lookUp(key);
    if (!value) {
        return std::string(defaultValue);
    }
    const auto* text = std::get_if<std::string>(value);
    return text ? *text : std::to_string(asNumber(*value));
}

bool SettingsStore::contains(std::string_view key) {
    return lookUp(key) != nullptr;
}

void SettingsStore::setBool(std::string_view key, bool value) {
    const bool ok = write(key, int64_t{value ? 1 : 0});
    Trace::event("setting").field("key", key).field("value", value).field("ok", ok).send();
}

void SettingsStore::setInt(std::string_view key, int32_t value) {
    const bool ok = write(key, int64_t{value});
    Trace::event("setting").field("key", key).field("value", value).field("ok", ok).send();
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    const bool ok = write(key, std::string(value));
    Trace::event("setting").field("key", key).field("value", value).field("ok", ok).send();
}

void SettingsStore::remove(std::string_view key) {
    // Goes through the same queue as a value, so a removal that cannot be saved is also tried
    // again.
    write(key, std::monostate{});
}

bool SettingsStore::write(std::string_view key, Value value) {
    // Noted before the commit, so a failed write stays queued. A key set to 3 and then 5 while the
    // file is locked leaves one entry, 5.
    m_unsaved.insert_or_assign(std::string(key), std::move(value));
    if (commitUnsaved()) {
        return true;
    }
    reportWriteFailure();
    return false;
}

bool SettingsStore::commitUnsaved() {
    if (!m_db && openFile() != SQLITE_OK) {
        // Still unopenable; tried again at the next write.
        closeFile();
        return false;
    }
    const auto failed = [this] {
        // Read before the rollback, which sets the connection's message anew. m_unsaved stays
        // untouched for the next try.
        m_lastError = sqlite3_errmsg(m_db);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // Takes the write lock at the start, so waiting for another connection happens here and not
    // halfway through the changes.
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed();
    }
    for (const auto& [key, value] : m_unsaved) {
        if (!commitOne(key, value)) {
            return failed();
        }
    }
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed();
    }
    // Only after COMMIT are the changes on file; clearing earlier would lose them if it failed.
    m_unsaved.clear();
    StorageSync::noteWrite();
    return true;
}

bool SettingsStore::commitOne(const std::string& key, const Value& value) {
    sqlite3_stmt* statement = std::holds_alternative<std::monostate>(value) ? m_delete : m_upsert;
    sqlite3_reset(statement);
    // Prepared statements keep their bindings after a reset, so the last call's value is cleared.
    sqlite3_clear_bindings(statement);
    bindKey(statement, key);
    if (const auto* number = std::get_if<int64_t>(&value)) {
        sqlite3_bind_int64(statement, 2, *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(statement, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    }
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

void SettingsStore::reportWriteFailure() {
    if (m_reportedWriteError) {
        return;
    }
    // Said once: a full disk would otherwise repeat it at every tap.
    Log::error("SettingsStore", "cannot write to " + m_path + " (" + m_lastError +
                                    "); changes are kept in memory and saved when it takes writes again");
    m_reportedWriteError = true;
    // Later attempts must not hold up the game for the whole busy time-out at every write.
    m_busyTimeoutMs = 0;
    // openFile applies the field to later connections; one already open has to be told.
    if (m_db) {
        sqlite3_busy_timeout(m_db, 0);
    }
}

void SettingsStore::flush() {
    if (!m_unsaved.empty()) {
        commitUnsaved();
    }
    if (m_db) {
        // Moves the log's content into the database file and cuts the log to zero length. m_db is
        // tested after the commit, which may have opened or closed it.
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
}

} // namespace gc
