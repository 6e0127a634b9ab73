#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace gc {

// The persistent key-value store of the game's preferences and progress: booleans, 32-bit integers and
// texts, each read with a default for an absent key.
//
// Backed by an SQLite database; every write is committed (and synced) before the setter returns, so a
// value survives the process being killed right after. What the disk does not take never stops the game
// and is never lost for the rest of the run:
// - a file that is not a database or fails its integrity check is moved aside as "<name>.damaged-<n>"
//   (with its write-ahead log), and the store starts afresh beside it; a zero-byte file, what a crash
//   while creating it leaves, is simply a fresh store;
// - a file that cannot be opened for writing (read-only, locked by another program, a full disk, a file
//   size limit) is read as far as it can be, and the values written meanwhile are kept in memory;
// - a write the file refuses (full, locked past the busy time-out, read-only) is kept in memory too,
//   and every later write tries again to commit all that is kept, so a lock that goes away or space
//   that comes back saves them after all.
// Each kind of trouble is said once on stderr, naming the file and what was done. Every write is
// reported to the automation trace as a "setting" event whose "ok" tells whether it reached the file.
class SettingsStore {
public:
    // The installed store, else the game's own in ResourceFiles' writable directory, opened on first use.
    static SettingsStore& instance();
    // Not owned; null brings back the game's own. Returns what was installed before.
    static SettingsStore* install(SettingsStore* store);
    static constexpr const char* kFileName = "settings.sqlite";
    // How long a write waits for another program's lock before the value is kept in memory instead.
    static constexpr int kBusyTimeoutMs = 2000;

    // Before the store opens: a rollback journal instead of write-ahead logging, for file systems
    // that have no shared memory for the log's index (emscripten's).
    static void useRollbackJournal(bool rollback) { s_rollbackJournal = rollback; }

    explicit SettingsStore(const std::string& databasePath, int busyTimeoutMs = kBusyTimeoutMs);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool getBool(std::string_view key, bool defaultValue = false);
    void setBool(std::string_view key, bool value);
    int32_t getInt(std::string_view key, int32_t defaultValue = 0);
    void setInt(std::string_view key, int32_t value);
    std::string getString(std::string_view key, std::string_view defaultValue = {});
    void setString(std::string_view key, std::string_view value);

    bool contains(std::string_view key);
    void remove(std::string_view key);
    // Moves everything committed so far into the main database file.
    void flush();

    // True while the file has taken every write: false when it could not be opened for writing or
    // holds back writes that are kept in memory.
    bool isPersistent() const { return m_db && m_unsaved.empty(); }
    const std::string& path() const { return m_path; }

private:
    // A value as the store holds it outside the database; monostate marks a removed key.
    using Value = std::variant<std::monostate, int64_t, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // The SQLite result of the first step that failed, SQLITE_OK when the file is ready for use.
    int openFile();
    void closeFile();
    bool moveDamagedFileAside(std::string& aside);
    // Reads what it can of a file that cannot be opened for writing.
    int readOnlyCopy();
    // The value for the key: written this run and not yet committed, in the file, or read at start.
    const Value* lookUp(std::string_view key);
    bool write(std::string_view key, Value value);
    // Commits every kept value in one transaction; false (and nothing changed) when the file refuses.
    bool commitUnsaved();
    bool commitOne(const std::string& key, const Value& value);
    void reportWriteFailure();

    static bool s_rollbackJournal;
    std::string m_path;
    int m_busyTimeoutMs;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    Value m_found;
    Values m_unsaved;
    Values m_readAtStart;
    // Why the file last refused, for the message.
    std::string m_lastError;
    bool m_reportedWriteError = false;
};

} // namespace gc
