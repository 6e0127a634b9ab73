#include "engine/services/SettingsStore.h"

#include "engine/base/StorageSync.h"
#include "engine/base/Trace.h"
#include "engine/services/ResourceFiles.h"

#include <sqlite3.h>

#include <cstdio>

namespace gc {

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)";

int bindKey(sqlite3_stmt* statement, std::string_view key) {
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

} // namespace

bool SettingsStore::s_rollbackJournal = false;

SettingsStore& SettingsStore::instance() {
    static SettingsStore* store = [] {
        ResourceFiles& files = ResourceFiles::instance();
        // Makes the directory when it is still the unmade default.
        files.setWritableDir(files.writableDir());
        return new SettingsStore(files.writableDir() + kFileName);
    }();
    return *store;
}

SettingsStore::SettingsStore(const std::string& databasePath) : m_path(databasePath) {
    m_persistent = open(databasePath);
    if (!m_persistent) {
        const char* reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        std::fprintf(stderr,
                     "SettingsStore: cannot open %s (%s); settings are kept in memory for this run only\n",
                     databasePath.c_str(), reason);
        close();
        if (!open(":memory:")) {
            std::fprintf(stderr, "SettingsStore: no in-memory database either; settings read as defaults\n");
            close();
        }
    }
}

SettingsStore::~SettingsStore() {
    close();
}

bool SettingsStore::open(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    sqlite3_busy_timeout(m_db, 2000);
    // WAL with full sync: a committed write is on disk when the setter returns, and a write cut short by
    // a crash is rolled back on the next open. Reading the schema here also detects a file that is not
    // a database at all. File systems without shared memory (the web's) keep a rollback journal.
    const std::string journal = std::string("PRAGMA journal_mode=") + (s_rollbackJournal ? "DELETE" : "WAL");
    if (path != ":memory:" && sqlite3_exec(m_db, journal.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    if (sqlite3_exec(m_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    };
    return prepare("SELECT value FROM settings WHERE key = ?1", &m_select) &&
           prepare("INSERT INTO settings (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                   &m_upsert) &&
           prepare("DELETE FROM settings WHERE key = ?1", &m_delete);
}

void SettingsStore::close() {
    for (sqlite3_stmt** statement : {&m_select, &m_upsert, &m_delete}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

bool SettingsStore::find(std::string_view key) {
    if (!m_select) {
        return false;
    }
    sqlite3_reset(m_select);
    if (bindKey(m_select, key) != SQLITE_OK) {
        return false;
    }
    return sqlite3_step(m_select) == SQLITE_ROW && sqlite3_column_type(m_select, 0) != SQLITE_NULL;
}

bool SettingsStore::getBool(std::string_view key, bool defaultValue) {
    const bool found = find(key);
    const bool value = found ? sqlite3_column_int64(m_select, 0) != 0 : defaultValue;
    if (m_select) {
        sqlite3_reset(m_select);
    }
    return value;
}

int32_t SettingsStore::getInt(std::string_view key, int32_t defaultValue) {
    const bool found = find(key);
    const int32_t value = found ? static_cast<int32_t>(sqlite3_column_int64(m_select, 0)) : defaultValue;
    if (m_select) {
        sqlite3_reset(m_select);
    }
    return value;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) {
    std::string value(defaultValue);
    if (find(key)) {
        const auto* text = sqlite3_column_text(m_select, 0);
        const int size = sqlite3_column_bytes(m_select, 0);
        value.assign(text ? reinterpret_cast<const char*>(text) : "", static_cast<std::size_t>(size));
    }
    if (m_select) {
        sqlite3_reset(m_select);
    }
    return value;
}

bool SettingsStore::contains(std::string_view key) {
    const bool found = find(key);
    if (m_select) {
        sqlite3_reset(m_select);
    }
    return found;
}

void SettingsStore::setBool(std::string_view key, bool value) {
    write(key, int64_t{value ? 1 : 0});
    Trace::event("setting").field("key", key).field("value", value).send();
}

void SettingsStore::setInt(std::string_view key, int32_t value) {
    write(key, int64_t{value});
    Trace::event("setting").field("key", key).field("value", value).send();
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    write(key, value);
    Trace::event("setting").field("key", key).field("value", value).send();
}

void SettingsStore::write(std::string_view key, int64_t number) {
    if (!m_upsert) {
        return;
    }
    sqlite3_reset(m_upsert);
    bindKey(m_upsert, key);
    sqlite3_bind_int64(m_upsert, 2, number);
    finishWrite(sqlite3_step(m_upsert));
}

void SettingsStore::write(std::string_view key, std::string_view text) {
    if (!m_upsert) {
        return;
    }
    sqlite3_reset(m_upsert);
    bindKey(m_upsert, key);
    sqlite3_bind_text(m_upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    finishWrite(sqlite3_step(m_upsert));
}

void SettingsStore::remove(std::string_view key) {
    if (!m_delete) {
        return;
    }
    sqlite3_reset(m_delete);
    bindKey(m_delete, key);
    finishWrite(sqlite3_step(m_delete));
}

void SettingsStore::finishWrite(int result) {
    if (result == SQLITE_DONE) {
        StorageSync::noteWrite();
    } else if (!m_reportedWriteError) {
        // Said once: a full disk would otherwise repeat it at every tap.
        std::fprintf(stderr, "SettingsStore: cannot write to %s (%s)\n", m_path.c_str(),
                     sqlite3_errmsg(m_db));
        m_reportedWriteError = true;
    }
    sqlite3_reset(m_upsert);
    sqlite3_reset(m_delete);
    sqlite3_clear_bindings(m_upsert);
}

void SettingsStore::flush() {
    if (m_db && m_persistent) {
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
}

} // namespace gc
