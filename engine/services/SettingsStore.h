#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace gc {

// The persistent key-value store of the game's preferences and progress: booleans, 32-bit integers and
// texts, each read with a default for an absent key.
//
// Backed by an SQLite database; every write is committed (and synced) before the setter returns, so a
// value survives the process being killed right after. When the database cannot be opened the store
// says so once on stderr and keeps the values in memory for this run only. Every write is reported to
// the automation trace as a "setting" event.
class SettingsStore {
public:
    // The store of the game, in ResourceFiles' writable directory, opened on first use.
    static SettingsStore& instance();
    static constexpr const char* kFileName = "settings.sqlite";

    // Before the store opens: a rollback journal instead of write-ahead logging, for file systems
    // that have no shared memory for the log's index (emscripten's).
    static void useRollbackJournal(bool rollback) { s_rollbackJournal = rollback; }

    explicit SettingsStore(const std::string& databasePath);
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

    // False when the database could not be opened and values live in memory only.
    bool isPersistent() const { return m_persistent; }
    const std::string& path() const { return m_path; }

private:
    bool open(const std::string& path);
    void close();
    // Positions m_select on the key's row; false when the key is absent.
    bool find(std::string_view key);
    void write(std::string_view key, int64_t number);
    void write(std::string_view key, std::string_view text);
    void finishWrite(int result);

    static bool s_rollbackJournal;
    std::string m_path;
    bool m_persistent = false;
    bool m_reportedWriteError = false;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
};

} // namespace gc
