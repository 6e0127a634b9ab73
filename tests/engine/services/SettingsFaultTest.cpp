// The settings file holds a child's progress. Whatever state the file or its folder is in, the store
// starts, says once what is wrong, keeps the run's values, and never reports a write that did not reach
// the file; a damaged file is kept aside rather than written over.

#include "engine/services/SettingsStore.h"

#include "tests/InChild.h"
#include "tests/SmallDisk.h"
#include "tests/TempDir.h"
#include "tests/engine/services/StderrCapture.h"
#include "tests/engine/services/TraceRecorder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gc {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, not an error.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void overwrite(const std::string& path, std::size_t offset, const std::string& bytes) {
    // Opening for both reading and writing keeps the existing content; an output-only stream would
    // empty the file first.
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string randomBytes(std::size_t size, unsigned seed) {
    // The seed is fixed, so a test damages the file in the same way on each run.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

// Counts line ends, so a message without a final newline would count as none.
int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A store with the progress of a child who has built two machines, all of it in the main file, and
// enough other rows to fill several pages.
void writeProgress(const std::string& path) {
    SettingsStore settings(path);
    settings.setInt("assemble_completed_index", 2);
    settings.setBool("is_assemble_completed", true);
    // 40 notes of 300 bytes make 12000 bytes, which takes the file past two pages of 4096 and
    // gives the page damage below something to hit. The letter starts over at 'a' when i reaches
    // 26.
    for (int i = 0; i < 40; ++i) {
        settings.setString("note_" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
    }
    // Moves the rows out of the write-ahead log, so that damage done to the main file hits the
    // progress itself.
    settings.flush();
}

// Both stored values differ from the getters' defaults, 0 and false, so a true result means they
// were really read.
bool hasProgress(SettingsStore& settings) {
    return settings.getInt("assemble_completed_index") == 2 && settings.getBool("is_assemble_completed");
}

// The lambdas in the table capture nothing, which is what lets them convert to this plain function
// pointer.
struct Damage {
    const char* name;
    void (*apply)(const std::string& path);
};

// The cases range from content that is no database at all to files that still begin like one.
// Cutting at 100 bytes leaves exactly the SQLite file header. Overwriting from 8192 to 12288
// replaces the third page of 4096 bytes and leaves the first two whole, so a look at the header
// alone would not notice it.
const Damage kDamages[] = {
    {"random bytes",
     [](const std::string& path) { std::ofstream(path, std::ios::binary) << randomBytes(8192, 3); }},
    {"text", [](const std::string& path) { std::ofstream(path) << std::string(4096, 'G'); }},
    {"cut to half", [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }},
    {"cut to the header", [](const std::string& path) { fs::resize_file(path, 100); }},
    {"a data page overwritten",
     [](const std::string& path) { overwrite(path, 4096 * 2, randomBytes(4096, 5)); }},
};

// GoogleTest calls this to show the parameter in its output, by name instead of as raw bytes.
void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}

class DamagedSettingsTest : public ::testing::TestWithParam<Damage> {
protected:
    std::string path() const { return m_dir.file(SettingsStore::kFileName); }
    test::TempDir m_dir;
};

TEST_P(DamagedSettingsTest, TheFileIsKeptAsideAndAFreshStoreTakesWrites) {
    writeProgress(path());
    GetParam().apply(path());
    // Taken after the damage and before any store opens the file, as the reference for the copy
    // kept aside.
    const std::string damaged = contentOf(path());
    const std::string aside = path() + ".damaged-1";

    std::string said;
    {
        // Declared before the store, so that what the constructor prints is captured as well.
        test::StderrCapture errors;
        SettingsStore settings(path());
        EXPECT_TRUE(settings.isPersistent());
        // The stored value was 2, so 0 shows that the store began afresh and took nothing over
        // from the damaged file.
        EXPECT_EQ(settings.getInt("assemble_completed_index"), 0);
        settings.setInt("assemble_completed_index", 1);
        said = errors.text();
    }
    // The damage and the name of the kept copy have to share a single line.
    EXPECT_EQ(lineCount(said), 1) << said;
    EXPECT_NE(said.find("SettingsStore: " + path() + " is damaged"), std::string::npos) << said;
    EXPECT_NE(said.find("kept it as " + aside), std::string::npos) << said;
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(contentOf(aside), damaged) << "the damaged file is kept as it was";

    // The next start finds the fresh file whole: no word, and the new progress is there.
    test::StderrCapture again;
    {
        SettingsStore settings(path());
        // The value 1 was written to the fresh file in the first run; the damaged one would have
        // held 2.
        EXPECT_EQ(settings.getInt("assemble_completed_index"), 1);
    }
    EXPECT_EQ(again.text(), "");
}

// GoogleTest allows letters, digits and underscores in these names, so "cut to half" becomes
// cut_to_half.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedSettingsTest, ::testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST(DamagedSettingsFilesTest, EachDamagedFileGetsItsOwnNameAside) {
    test::TempDir dir;
    const std::string path = dir.file(SettingsStore::kFileName);
    for (int round = 1; round <= 3; ++round) {
        // Opening the stream empties the fresh database that the round before left here. That
        // store was closed at the end of its round, so nothing still holds the file.
        std::ofstream(path) << "damage " << round << std::string(200, '!');
        test::StderrCapture errors;
        SettingsStore settings(path);
        EXPECT_TRUE(settings.isPersistent());
    }
    for (int round = 1; round <= 3; ++round) {
        // "damage 1" is eight characters long, so this compares the text and its round number
        // without the filler. Round 1 must be in ".damaged-1" still, not replaced by a later one.
        EXPECT_EQ(contentOf(path + ".damaged-" + std::to_string(round)).substr(0, 8),
                  "damage " + std::to_string(round));
    }
}

TEST(DamagedSettingsFilesTest, AZeroByteFileIsAFreshStoreWithoutAWord) {
    // What a crash leaves while the file is being made.
    test::TempDir dir;
    const std::string path = dir.file(SettingsStore::kFileName);
    std::ofstream(path).close();
    test::StderrCapture errors;
    {
        SettingsStore settings(path);
        EXPECT_TRUE(settings.isPersistent());
        EXPECT_EQ(settings.getInt("assemble_completed_index"), 0);
        settings.setInt("assemble_completed_index", 1);
    }
    EXPECT_EQ(errors.text(), "");
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.getInt("assemble_completed_index"), 1);
}

// What the run must show when the file refuses writes: the old progress, the new values for this run,
// writes traced with "ok": false, one line naming the file, and the file itself unchanged.
void expectKeptInMemory(const std::string& path, const std::string& expectedLine) {
    // The recorder is set up before the store makes its first write, so that no event is missed.
    test::TraceRecorder trace;
    std::string said;
    {
        test::StderrCapture errors;
        SettingsStore settings(path);
        EXPECT_FALSE(settings.isPersistent());
        EXPECT_TRUE(hasProgress(settings)) << "the progress on disk is read";
        settings.setInt("assemble_completed_index", 3);
        settings.setString("SERVER_CONFIG_KEY", "kept for this run");
        settings.remove("is_assemble_completed");
        // With no file to write to, flush must neither lose the values held in memory nor add a
        // second message.
        settings.flush();
        EXPECT_EQ(settings.getInt("assemble_completed_index"), 3);
        EXPECT_EQ(settings.getString("SERVER_CONFIG_KEY"), "kept for this run");
        // The key is still in the file, so the removal has to hide the value on disk for the rest
        // of the run.
        EXPECT_FALSE(settings.contains("is_assemble_completed"));
        said = errors.text();
    }
    EXPECT_EQ(lineCount(said), 1) << said;
    EXPECT_NE(said.find(expectedLine + path), std::string::npos) << said;
    const auto writes = trace.of("setting");
    // Three changes were made but two events are expected: the two setters leave one each, and
    // remove leaves none of this kind.
    ASSERT_EQ(writes.size(), 2u);
    for (const auto& write : writes) {
        EXPECT_EQ(write["ok"], false) << write.dump();
    }
}

TEST(ReadOnlySettingsTest, AReadOnlyFileKeepsItsProgressAndTheRunsWritesStayInMemory) {
    test::TempDir dir;
    const std::string path = dir.file(SettingsStore::kFileName);
    writeProgress(path);
    const std::string before = contentOf(path);
    const int status = test::InChild{true, {dir.path()}}.run([&] {
        // Comes after writeProgress, which needs write access to create the file.
        chmod(path.c_str(), 0444);
        expectKeptInMemory(path, "SettingsStore: cannot open ");
        EXPECT_EQ(contentOf(path), before);
    });
    EXPECT_EQ(status, 0);
}

TEST(ReadOnlySettingsTest, AReadOnlyFolderKeepsTheProgressAndTheRunsWritesStayInMemory) {
    test::TempDir dir;
    const std::string folder = dir.file("files");
    fs::create_directory(folder);
    const std::string path = folder + "/" + SettingsStore::kFileName;
    writeProgress(path);
    const int status = test::InChild{true, {dir.path()}}.run([&] {
        // With mode 0555 the folder can be listed and entered, but no file can be created in it,
        // so neither a log or journal nor a copy put aside can appear beside the database.
        chmod(folder.c_str(), 0555);
        expectKeptInMemory(path, "SettingsStore: cannot open ");
        // A file that cannot be written is not a damaged one, so it must not be set aside.
        EXPECT_FALSE(fs::exists(path + ".damaged-1"));
    });
    EXPECT_EQ(status, 0);
}

// Another program holding the settings file in an exclusive transaction until told to let go.
class LockHolder {
public:
    // Forks a child that takes the lock, and returns once the child has reported whether it holds
    // it. One pipe carries that report to the parent, the other carries the word to let go to the
    // child.
    LockHolder(const std::string& path, bool walJournal) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(m_release) != 0) {
            ADD_FAILURE() << "no pipes";
            // The process id is still -1 here, so held() stays false and release() does nothing.
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            // The journal mode is chosen before the transaction, since SQLite cannot move into or
            // out of write-ahead logging inside one.
            sqlite3_exec(db, walJournal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE", nullptr,
                         nullptr, nullptr);
            // In an exclusive transaction a rollback journal shuts out readers and writers, a
            // write-ahead log just the writers. The inserted row never gets committed.
            const bool held = sqlite3_exec(db,
                                           "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO settings VALUES "
                                           "('held', 1)",
                                           nullptr, nullptr, nullptr) == SQLITE_OK;
            const char word = held ? 'y' : 'n';
            (void)!::write(ready[1], &word, 1);
            // Blocks with the transaction open until the parent writes its byte.
            char release = 0;
            (void)!::read(m_release[0], &release, 1);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            // Leaves at once, without running the destructors and test code inherited from the
            // parent.
            _exit(0);
        }
        char word = 0;
        m_held = ::read(ready[0], &word, 1) == 1 && word == 'y';
        close(ready[0]);
        close(ready[1]);
    }
    ~LockHolder() { release(); }
    bool held() const { return m_held; }
    // Waits for the child to end, so the lock is gone when this returns. Resetting the process id
    // makes a second call do nothing, which the destructor relies on after an explicit release.
    void release() {
        if (m_pid > 0) {
            const char go = 1;
            (void)!::write(m_release[1], &go, 1);
            waitpid(m_pid, nullptr, 0);
            close(m_release[0]);
            close(m_release[1]);
            m_pid = -1;
        }
    }

private:
    int m_release[2] = {-1, -1};
    pid_t m_pid = -1;
    bool m_held = false;
};

TEST(LockedSettingsTest, WritesWaitingForALockAreKeptAndSavedOnceItIsGone) {
    for (const bool wal : {true, false}) {
        SCOPED_TRACE(wal ? "write-ahead log" : "rollback journal");
        test::TempDir dir;
        const std::string path = dir.file(SettingsStore::kFileName);
        writeProgress(path);
        // A database remembers that it uses a write-ahead log, so the file has to be switched back
        // before the lock is taken.
        if (!wal) {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        LockHolder holder(path, wal);
        ASSERT_TRUE(holder.held());

        test::TraceRecorder trace;
        test::StderrCapture errors;
        SettingsStore settings(path, 50);
        if (wal) {
            // Readers are not locked out of a write-ahead log.
            EXPECT_TRUE(hasProgress(settings));
        }
        settings.setInt("assemble_completed_index", 3);
        settings.setInt("COMMENT_COUNT", 1);
        EXPECT_EQ(settings.getInt("assemble_completed_index"), 3);
        EXPECT_FALSE(settings.isPersistent());

        holder.release();
        // This write also brings the waiting ones along: the index reaches the file as 3, and the
        // count as 2, the later of its two values.
        settings.setInt("COMMENT_COUNT", 2);
        EXPECT_TRUE(settings.isPersistent());
        const std::string said = errors.text();
        // Two writes failed, yet the trouble is told once.
        EXPECT_EQ(lineCount(said), 1) << said;
        EXPECT_NE(said.find(path), std::string::npos) << said;

        const auto writes = trace.of("setting");
        ASSERT_EQ(writes.size(), 3u);
        EXPECT_EQ(writes[0]["ok"], false);
        EXPECT_EQ(writes[1]["ok"], false);
        EXPECT_EQ(writes[2]["ok"], true);
        // A second connection reads what is really in the file, not what the first store holds in
        // memory.
        SettingsStore reopened(path);
        EXPECT_EQ(reopened.getInt("assemble_completed_index"), 3);
        EXPECT_EQ(reopened.getInt("COMMENT_COUNT"), 2);
        // The lock holder rolled its row back, so its key must be absent.
        EXPECT_FALSE(reopened.contains("held"));
    }
}

// A file-size limit below the store's shared-memory file (32 KB): writes past it fail with EFBIG once
// SIGXFSZ is ignored, as the game does at start.
TEST(FullDiskSettingsTest, UnderAFileSizeLimitTheStoreStartsAndKeepsTheRunsValues) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "progress on disk" : "first start");
        test::TempDir dir;
        const std::string path = dir.file(SettingsStore::kFileName);
        if (existing) {
            writeProgress(path);
            // The store then has to create the shared-memory file under the limit. Removing a file
            // that is not there is no error.
            fs::remove(path + "-shm");
        }
        // The limit and the signal setting apply to a whole process, so they are confined to a
        // child.
        const int status = test::InChild{}.run([&] {
            // Set before the limit, because the signal's default action ends the process at the
            // first write that goes too far.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{8 * 1024, 8 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            test::StderrCapture errors;
            SettingsStore settings(path);
            if (existing) {
                EXPECT_TRUE(hasProgress(settings));
            }
            settings.setInt("assemble_completed_index", 3);
            EXPECT_EQ(settings.getInt("assemble_completed_index"), 3);
            const std::string said = errors.text();
            EXPECT_EQ(lineCount(said), 1) << said;
            EXPECT_NE(said.find(path), std::string::npos) << said;
        });
        EXPECT_EQ(status, 0) << "128 + " << SIGXFSZ << " is death by SIGXFSZ";
    }
}

// A data folder on a small file system that fills up during the run and is given space again.
TEST(FullDiskSettingsTest, WritesToAFullDiskAreKeptAndSavedWhenSpaceComesBack) {
    test::TempDir dir;
    const test::SmallDisk disk(dir.file("small"), "8m");
    // Without the small file system there is nothing to fill, so the test is skipped and not
    // failed.
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.skipReason();
    }
    const std::string path = disk.file(SettingsStore::kFileName);
    // Done while there is still room, so that the run starts from a good file.
    writeProgress(path);
    test::TraceRecorder trace;
    test::StderrCapture errors;
    SettingsStore settings(path);
    disk.fill();
    settings.setString("SERVER_CONFIG_KEY", std::string(64 * 1024, 'p'));
    settings.setInt("assemble_completed_index", 3);
    EXPECT_EQ(settings.getInt("assemble_completed_index"), 3);
    EXPECT_FALSE(settings.isPersistent());

    disk.makeRoom();
    // Making room does not save anything by itself; the next write is what carries the waiting
    // values to the disk.
    settings.setInt("COMMENT_COUNT", 1);
    EXPECT_TRUE(settings.isPersistent());
    const std::string said = errors.text();
    EXPECT_EQ(lineCount(said), 1) << said;
    EXPECT_NE(said.find("SettingsStore: cannot write to " + path), std::string::npos) << said;
    const auto writes = trace.of("setting");
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0]["ok"], false);
    EXPECT_EQ(writes[2]["ok"], true);

    SettingsStore reopened(path);
    EXPECT_EQ(reopened.getInt("assemble_completed_index"), 3);
    // The whole text of 65536 bytes must arrive, though its own write was the first to fail.
    EXPECT_EQ(reopened.getString("SERVER_CONFIG_KEY").size(), 64u * 1024u);
}

} // namespace
} // namespace gc
