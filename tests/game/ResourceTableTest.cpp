// Every shipped resource missing, empty or cut short, one at a time, under a journey through every
// scene: the game either plays on without what the file held (exit 0) or stops at start with a message
// that names the file (a non-zero exit). A signal, a hang or a sanitizer report is a failure.
//
// The normal suite runs one case of each kind of file; the whole table (every file, three ways) is
//   GC_RESOURCE_TABLE=full build/tests/game_tests --gtest_filter='Resources/*'
// (with GTEST_TOTAL_SHARDS / GTEST_SHARD_INDEX to spread it over several processes).

#include "GameRun.h"

#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Fault { Missing, Empty, CutShort };

struct ResourceCase {
    std::string file; // relative to the resource folder
    Fault fault;
};

const char* faultName(Fault fault) {
    switch (fault) {
    case Fault::Missing:
        return "missing";
    case Fault::Empty:
        return "empty";
    case Fault::CutShort:
        return "cut";
    }
    return "";
}

void PrintTo(const ResourceCase& c, std::ostream* out) {
    *out << c.file << " " << faultName(c.fault);
}

fs::path shippedAssets() {
    return fs::path(GC_SOURCE_DIR) / "assets";
}

// One of each kind the game reads: scene files, pictures (PNG and JPEG), property lists (a build, the
// palette, the texts), the font, sounds and the line art, in turn missing, empty and cut short.
std::vector<ResourceCase> representativeCases() {
    return {
        {"game/scene_home.csb", Fault::Missing},
        {"game/home_build_btn.png", Fault::CutShort},
        {"game/background.jpg", Fault::Empty},
        {"equipments/sjl.xml", Fault::CutShort},
        {"equipments/five2one.xml", Fault::Missing},
        {"pavo_pencil/pencil_config.xml", Fault::CutShort},
        {"pavo_pencil/text_config.xml", Fault::Missing},
        {"res/Coalition.ttf", Fault::CutShort},
        {"sound/pressed.mp3", Fault::CutShort},
        {"sound/game_music.mp3", Fault::Empty},
        {"pavo_image/pavo_image_1.png", Fault::CutShort},
    };
}

// Every file the game ships (the licence notes beside some are not read by it), three ways each.
std::vector<ResourceCase> fullTable() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(shippedAssets())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.find(".LICENSE") == std::string::npos) {
            files.push_back(fs::relative(entry.path(), shippedAssets()).string());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<ResourceCase> cases;
    for (const std::string& file : files) {
        for (const Fault fault : {Fault::Missing, Fault::Empty, Fault::CutShort}) {
            cases.push_back({file, fault});
        }
    }
    return cases;
}

std::vector<ResourceCase> casesToRun() {
    const char* table = std::getenv("GC_RESOURCE_TABLE");
    return table && std::string(table) == "full" ? fullTable() : representativeCases();
}

// Through every scene by position only (a name the missing file held would stop the script): home,
// the build selection and the dinosaur's preview, back home, the picture selection, coloring picture
// 2 and saving it, the combined build, home again and the rating prompt.
constexpr const char* kJourney = "wait 0.6\ntap 683 534\nwait 1.5\ntap 200 372\nwait 2.5\ntap 80 688\n"
                                 "wait 0.8\ntap 683 309\nwait 0.8\ntap 512 384\nwait 0.8\ntap 400 400\n"
                                 "wait 0.2\nkey back\nwait 0.8\ntap 944 688\nwait 1.5\ntap 80 688\n"
                                 "wait 0.8\ntap 615 122\nwait 0.6\n";
constexpr int kMostSeconds = 120;

class ResourceTableTest : public ::testing::TestWithParam<ResourceCase> {
protected:
    // The shipped folder as links, but for the one file under test, which is a real file (or none).
    fs::path prepareAssets() const {
        const fs::path assets = m_work.file("assets");
        for (const auto& entry : fs::recursive_directory_iterator(shippedAssets())) {
            const fs::path relative = fs::relative(entry.path(), shippedAssets());
            if (entry.is_directory()) {
                fs::create_directories(assets / relative);
            } else if (relative != GetParam().file) {
                fs::create_symlink(entry.path(), assets / relative);
            }
        }
        const fs::path original = shippedAssets() / GetParam().file;
        std::ifstream in(original, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        if (GetParam().fault == Fault::Empty) {
            std::ofstream(assets / GetParam().file, std::ios::binary);
        } else if (GetParam().fault == Fault::CutShort) {
            // A third: past the headers of every format, short of the data they announce.
            std::ofstream(assets / GetParam().file, std::ios::binary) << bytes.substr(0, bytes.size() / 3);
        }
        return assets;
    }

    gc::test::TempDir m_work{"gc-resources"};
};

TEST_P(ResourceTableTest, TheGameGoesOnWithoutItOrNamesItAtStart) {
    const fs::path assets = prepareAssets();
    bool hung = false;
    const GameRun run =
        GameRun::play(m_work.file("data"), kJourney,
                      // A small frame of the same shape: the same layout, a sixteenth of the drawing.
                      {"--assets", assets.string(), "--frame-size", "128x96", "--setting",
                       "int:assemble_completed_index=3", "--setting", "bool:is_assemble_completed=true"},
                      [&hung](pid_t child) {
                          // The run is awaited by the caller; here only a bound on how long it may take.
                          for (int i = 0; i < kMostSeconds * 100; ++i) {
                              std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
                              std::string pid, name, state;
                              stat >> pid >> name >> state;
                              if (!stat || state == "Z") {
                                  return;
                              }
                              std::this_thread::sleep_for(std::chrono::milliseconds(10));
                          }
                          hung = true;
                          kill(child, SIGKILL);
                      });
    ASSERT_FALSE(hung) << "no end after " << kMostSeconds << " s";
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehavior"}) {
        EXPECT_EQ(run.errors.find(report), std::string::npos) << run.errors;
    }
    ASSERT_LT(run.exitCode, 128) << "ended by signal " << run.exitCode - 128 << "\n" << run.errors;
    if (run.exitCode != 0) {
        const std::string name = fs::path(GetParam().file).filename().string();
        EXPECT_NE(run.errors.find(name), std::string::npos)
            << "exit " << run.exitCode << " without naming " << name << ":\n"
            << run.errors;
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, ResourceTableTest, ::testing::ValuesIn(casesToRun()),
                         [](const auto& info) {
                             std::string name = info.param.file + "_" + faultName(info.param.fault);
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace
