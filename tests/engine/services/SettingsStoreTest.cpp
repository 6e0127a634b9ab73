/*
 * Checks the store's everyday contract: typed writes and reads, defaults, reopening, flushing,
 * tracing, the process-wide instance and paths that cannot be opened. A table of sample entries
 * holds each value in a variant, and two helpers choose the setter or getter by the kind found
 * there, so a single loop covers all three kinds. Tests on the fixture get a fresh directory each.
 * The process-wide store is used in a forked child, which reports through its exit code, and the
 * parent then reads the file it left.
 */
#include "engine/services/SettingsStore.h"

#include "engine/services/ResourceFiles.h"

#include "tests/engine/services/StderrCapture.h"
#include "tests/TempDir.h"
#include "tests/engine/services/TraceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace gc {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<bool, int32_t, std::string>;

struct Entry {
    std::string key;
    Value value;
};

// One of each kind, with the values at the edges of what a kind holds.
const std::vector<Entry>& sampleEntries() {
    // Built once on the first call and kept for the whole run, so the returned reference stays
    // good. The text with a zero byte is given its length, 3, because a plain literal would end at
    // the zero and store just "a".
    static const std::vector<Entry> entries = {
        {"IS_MUSIC_ENABLE", false},
        {"IS_COMMENT", true},
        {"assemble_completed_index", int32_t{3}},
        {"lowest", std::numeric_limits<int32_t>::min()},
        {"highest", std::numeric_limits<int32_t>::max()},
        {"negative", int32_t{-1}},
        {"SERVER_CONFIG_KEY", std::string("{\"promotion\": [1, 2]}")},
        {"empty text", std::string()},
        {"unicode", std::string("Gr\xC3\xBCn \xF0\x9F\x8E\xA8")},
        {"embedded zero", std::string("a\0b", 3)},
        {"long text", std::string(20000, 'x')},
    };
    return entries;
}

// The last branch takes anything that is neither a flag nor a number as text, and std::get throws
// if it is not. A new kind in Value needs its own branch here and in read.
void store(SettingsStore& settings, const Entry& entry) {
    if (const auto* flag = std::get_if<bool>(&entry.value)) {
        settings.setBool(entry.key, *flag);
    } else if (const auto* number = std::get_if<int32_t>(&entry.value)) {
        settings.setInt(entry.key, *number);
    } else {
        settings.setString(entry.key, std::get<std::string>(entry.value));
    }
}

// Reads the entry back as its own kind, with a default that differs from the stored value.
Value read(SettingsStore& settings, const Entry& entry) {
    if (const auto* flag = std::get_if<bool>(&entry.value)) {
        return settings.getBool(entry.key, !*flag);
    }
    if (const auto* number = std::get_if<int32_t>(&entry.value)) {
        // The default is 7, or 8 when 7 is the stored number, so a getter that misses the key can
        // never look right by chance. The flag above uses its opposite in the same way.
        return settings.getInt(entry.key, *number == 7 ? 8 : 7);
    }
    return settings.getString(entry.key, "default that was not stored");
}

class SettingsStoreTest : public ::testing::Test {
protected:
    std::string path() const { return m_dir.file(SettingsStore::kFileName); }
    test::TempDir m_dir;
};

TEST_F(SettingsStoreTest, AbsentKeysReadAsTheGivenDefaults) {
    SettingsStore settings(path());
    EXPECT_TRUE(settings.isPersistent());
    EXPECT_FALSE(settings.getBool("IS_MUSIC_ENABLE"));
    EXPECT_TRUE(settings.getBool("IS_MUSIC_ENABLE", true));
    EXPECT_EQ(settings.getInt("COMMENT_COUNT"), 0);
    EXPECT_EQ(settings.getInt("pavo_image_1_bg_color_r", 255), 255);
    EXPECT_EQ(settings.getString("SERVER_CONFIG_KEY"), "");
    EXPECT_EQ(settings.getString("SERVER_CONFIG_KEY", "fallback"), "fallback");
    // Asking for a key with a default must not store that default.
    EXPECT_FALSE(settings.contains("COMMENT_COUNT"));
}

TEST_F(SettingsStoreTest, EveryWriteIsVisibleToAnotherConnectionWhenTheSetterReturns) {
    SettingsStore writer(path());
    SettingsStore reader(path());
    for (const Entry& entry : sampleEntries()) {
        // No flush comes between the write and the reads, so the second connection sees what the
        // setter alone made visible.
        store(writer, entry);
        EXPECT_EQ(read(reader, entry), entry.value) << entry.key;
        EXPECT_EQ(read(writer, entry), entry.value) << entry.key;
    }
}

TEST_F(SettingsStoreTest, ValuesSurviveReopeningTheStore) {
    test::StderrCapture errors;
    {
        // The inner scope closes the store, so the values below come from the file and not from
        // memory.
        SettingsStore settings(path());
        for (const Entry& entry : sampleEntries()) {
            store(settings, entry);
        }
    }
    SettingsStore reopened(path());
    for (const Entry& entry : sampleEntries()) {
        EXPECT_TRUE(reopened.contains(entry.key)) << entry.key;
        EXPECT_EQ(read(reopened, entry), entry.value) << entry.key;
    }
    EXPECT_EQ(errors.text(), "");
}

TEST_F(SettingsStoreTest, LaterWritesReplaceEarlierOnesAndRemoveBringsTheDefaultBack) {
    {
        SettingsStore settings(path());
        settings.setInt("COMMENT_COUNT", 1);
        settings.setInt("COMMENT_COUNT", 2);
        settings.setString("SERVER_CONFIG_KEY", "first");
        // An empty text is a value of its own and does not remove the key: after reopening, the
        // key exists and the default "absent" is not used.
        settings.setString("SERVER_CONFIG_KEY", "");
        settings.setBool("is_assemble_completed", true);
        settings.remove("is_assemble_completed");
        settings.remove("never stored");
    }
    SettingsStore reopened(path());
    EXPECT_EQ(reopened.getInt("COMMENT_COUNT"), 2);
    EXPECT_TRUE(reopened.contains("SERVER_CONFIG_KEY"));
    EXPECT_EQ(reopened.getString("SERVER_CONFIG_KEY", "absent"), "");
    EXPECT_FALSE(reopened.contains("is_assemble_completed"));
    EXPECT_TRUE(reopened.getBool("is_assemble_completed", true));
}

TEST_F(SettingsStoreTest, FlushMovesEverythingIntoTheMainDatabaseFile) {
    SettingsStore settings(path());
    for (const Entry& entry : sampleEntries()) {
        store(settings, entry);
    }
    settings.flush();
    // The log is emptied and not just copied over. It is measured while the store is open, since
    // closing the last connection would make SQLite fold the log in anyway and hide a flush that
    // did nothing.
    EXPECT_EQ(fs::file_size(path() + "-wal"), 0u);

    // The main file alone, without the write-ahead log beside it, holds every value.
    test::TempDir copyDir;
    const std::string copy = copyDir.file(SettingsStore::kFileName);
    fs::copy_file(path(), copy);
    SettingsStore fromCopy(copy);
    for (const Entry& entry : sampleEntries()) {
        EXPECT_EQ(read(fromCopy, entry), entry.value) << entry.key;
    }
}

TEST_F(SettingsStoreTest, EachWriteIsTracedWithItsKeyAndTypedValue) {
    test::TraceRecorder trace;
    SettingsStore settings(path());
    settings.setBool("IS_SOUND_ENABLE", false);
    settings.setInt("pencil_2_colorid", 37);
    settings.setString("SERVER_CONFIG_KEY", "body \"quoted\"");
    // A read must leave no event, so the count below stays at the three writes.
    settings.getInt("pencil_2_colorid");

    const auto events = trace.of("setting");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["key"], "IS_SOUND_ENABLE");
    EXPECT_EQ(events[0]["value"], false);
    EXPECT_EQ(events[1]["key"], "pencil_2_colorid");
    EXPECT_EQ(events[1]["value"], 37);
    EXPECT_EQ(events[2]["key"], "SERVER_CONFIG_KEY");
    EXPECT_EQ(events[2]["value"], "body \"quoted\"");
}

TEST_F(SettingsStoreTest, TheGamesStoreLivesInTheWritableDirectory) {
    // In a child process, so that the process-wide store of this one stays untouched.
    const std::string writable = m_dir.file("private/files");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The directory is set before the first call of instance(), so that the store's path can
        // be taken from it.
        const bool placed = ResourceFiles::instance().setWritableDir(writable);
        SettingsStore& settings = SettingsStore::instance();
        settings.setInt("assemble_completed_index", 2);
        // The child reports by exit code, as a failed check inside it would be lost to the parent.
        // It also leaves without running destructors, so the value read back below must have
        // reached the file during setInt.
        _exit(placed && &settings == &SettingsStore::instance() && settings.isPersistent() &&
                      settings.path() == writable + "/" + SettingsStore::kFileName
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code to read, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    SettingsStore written(writable + "/" + SettingsStore::kFileName);
    EXPECT_EQ(written.getInt("assemble_completed_index"), 2);
}

struct UnopenableCase {
    const char* name;
    // Makes the obstacle in the directory and returns the database path to open.
    std::string (*prepare)(const test::TempDir& dir);
};

// Each obstacle blocks the path in its own way: in the first a folder stands where the database
// file should be, in the second a regular file stands where its folder should be.
const UnopenableCase kUnopenable[] = {
    {"path is a directory",
     [](const test::TempDir& dir) {
         fs::create_directory(dir.file("settings.sqlite"));
         return dir.file("settings.sqlite");
     }},
    {"parent is a regular file",
     [](const test::TempDir& dir) {
         std::ofstream(dir.file("plain")) << "not a folder";
         return dir.file("plain/settings.sqlite");
     }},
};

// Lets GoogleTest print the case by name in its output.
void PrintTo(const UnopenableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnopenableSettingsTest : public ::testing::TestWithParam<UnopenableCase> {};

TEST_P(UnopenableSettingsTest, FallsBackToDefaultsWithOneMessage) {
    test::TempDir dir;
    const std::string path = GetParam().prepare(dir);
    std::string said;
    {
        test::StderrCapture errors;
        SettingsStore settings(path);
        // Opening fails without an exception, and the getters after it still answer with their
        // defaults.
        EXPECT_FALSE(settings.isPersistent());
        EXPECT_TRUE(settings.getBool("IS_MUSIC_ENABLE", true));
        EXPECT_EQ(settings.getInt("COMMENT_COUNT"), 0);
        EXPECT_EQ(settings.getString("SERVER_CONFIG_KEY"), "");
        // The run goes on with its values in memory.
        settings.setInt("COMMENT_COUNT", 4);
        settings.setString("SERVER_CONFIG_KEY", "kept for this run");
        // Must stay quiet as well: the count of lines below allows for the opening message and
        // nothing more.
        settings.flush();
        EXPECT_EQ(settings.getInt("COMMENT_COUNT"), 4);
        EXPECT_EQ(settings.getString("SERVER_CONFIG_KEY"), "kept for this run");
        said = errors.text();
    }
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("SettingsStore: cannot open " + path), std::string::npos) << said;

    // Nothing of that run reached the disk.
    test::StderrCapture again;
    SettingsStore next(path);
    // A new store at the same path gives the default 0, not the 4 that the first one held in
    // memory.
    EXPECT_EQ(next.getInt("COMMENT_COUNT"), 0);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, UnopenableSettingsTest, ::testing::ValuesIn(kUnopenable),
                         [](const auto& param) {
                             // Spaces are not allowed in test names, so "path is a directory"
                             // becomes path_is_a_directory.
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
} // namespace gc
