#include "../game/GameRun.h"

#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The portal's tap, from the home scene after the third machine, with a stand-in for the desktop's
// opener (xdg-open, which SDL_OpenURL starts) first on the PATH: it writes the address it was given to
// a file named by the run, so a test sees what would have reached the browser.
class LinkOutJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path bin = m_work.file("bin");
        fs::create_directories(bin);
        const fs::path opener = bin / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$GC_TEST_OPENED.part\"\n"
                                 "mv \"$GC_TEST_OPENED.part\" \"$GC_TEST_OPENED\"\n";
        fs::permissions(opener, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        m_oldPath = path ? path : "";
        setenv("PATH", (bin.string() + ":" + m_oldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", m_oldPath.c_str(), 1);
        unsetenv("GC_TEST_OPENED");
    }

    // Taps the portal with the maker's page set to 'url' (none when empty); returns the record file.
    fs::path tapThePortal(const std::string& name, const std::string& url) {
        const fs::path record = m_work.file("opened-" + name);
        setenv("GC_TEST_OPENED", record.c_str(), 1);
        // Without the parents' check in front of it, the tap goes straight out.
        std::vector<std::string> args = {"--setting", "int:assemble_completed_index=3", "--setting",
                                         "bool:PARENT_GATE=false"};
        if (!url.empty()) {
            args.insert(args.end(), {"--setting", "string:DESKTOP_DEVELOPER_URL=" + url});
        }
        const GameRun run =
            GameRun::play(m_work.file("data-" + name), "wait 0.5\ntap 100 100\nwait 1.2\n", args);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        int pages = 0;
        for (const auto& e : run.eventsNamed("bridge")) {
            pages += e["method"] == "gotoDevelopmentWeb";
        }
        EXPECT_EQ(pages, 1) << name;
        return record;
    }
    // The opener runs beside the game, so its record may come a moment after the run has ended.
    static std::string awaitRecord(const fs::path& record) {
        for (int i = 0; i < 200 && !fs::exists(record); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        std::stringstream text;
        text << std::ifstream(record).rdbuf();
        return text.str();
    }

    gc::test::TempDir m_work{"gc-link-out"};
    std::string m_oldPath;
};

TEST_F(LinkOutJourneyTest, TheMakersPageOpensOnlyWhenSetAndOnlyForWebAddresses) {
    const fs::path unset = tapThePortal("unset", "");
    const fs::path refused = tapThePortal("refused", "file:///etc/passwd");
    const fs::path opened = tapThePortal("set", "https://example.org/maker?from=gearcolors");

    EXPECT_EQ(awaitRecord(opened), "https://example.org/maker?from=gearcolors\n");
    // The opener of the last run has written its record, so those of the earlier ones would be there too.
    EXPECT_FALSE(fs::exists(unset)) << "nothing opens while the setting is unset";
    EXPECT_FALSE(fs::exists(refused)) << "only http and https addresses are opened";
}

} // namespace
