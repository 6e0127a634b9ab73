/*
 * Follows each button that leads out of the game and checks that the parent check stands between
 * the tap and the page. For each route one run reaches the check and reads its question from a
 * dump; further runs repeat the route and answer it right, answer it wrong or dismiss it. This
 * works because every run starts from cleared data with the same seed, so the answer buttons found
 * in the first run keep their meaning. A last run switches the check off.
 */
#include "AssemblyJourney.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A way out of the game, from a fresh start to the moment its button has been pressed.
struct Route {
    const char* name;
    std::vector<std::string> settings;
    // A plain function pointer: the lambdas in the table capture nothing, so they convert to it,
    // and the script is put together only when the test calls it.
    std::string (*reach)();
    const char* page; // the activity method that opens it
    bool rates;       // the rating button's own mark, "IS_COMMENT"
    bool slow;        // a whole build first: the check's own close button is left to the quick routes
};

std::string homeButton(const char* menuButton, const char* promptButton) {
    return std::string("wait 1\ntap ") + menuButton + "\nwait 0.5\ntap " + promptButton + "\nwait 0.5\n";
}

// The dinosaur built from the build selection; the prompt its completion earns has sprung in.
struct Build : AssemblyJourney {
    // Public, so that the table's lambdas, which belong to no fixture, can reach the inherited
    // script helpers through it.
    static std::string thenPress(const char* promptButton) {
        return enterBuildSelection() + "tap button_dino\nwait 0.6\n" + buildMachine("equipments/sjl.xml") +
               "wait 0.5\ntap " + promptButton + "\nwait 0.5\n";
    }
};

// For the two routes after a build, the setting leaves the counter one short: COMMENT_COUNT goes
// from 1 to 2 as the build ends and brings the rating prompt, MOREGAME_COUNT from 2 to 3 and
// brings the more-games one.
const Route kRoutes[] = {
    {"home_rating", {}, [] { return homeButton("button_rate", "comment_btn"); }, "gotoComment", true, false},
    {"home_more_games",
     {},
     [] { return homeButton("button_more_game", "moregame_btn"); },
     "gotoDevelopmentWeb",
     false,
     false},
    {"portal",
     {"--setting", "int:assemble_completed_index=3"},
     [] { return std::string("wait 1\ntap 100 100\nwait 1.0\n"); },
     "gotoDevelopmentWeb",
     false,
     false},
    {"rating_after_a_build",
     {"--setting", "int:COMMENT_COUNT=1"},
     [] { return Build::thenPress("comment_btn"); },
     "gotoComment",
     true,
     true},
    {"more_games_after_a_build",
     {"--setting", "int:MOREGAME_COUNT=2"},
     [] { return Build::thenPress("moregame_btn"); },
     "gotoDevelopmentWeb",
     false,
     true},
};

class ParentCheckJourneyTest : public AssemblyJourney, public ::testing::WithParamInterface<Route> {
protected:
    // Works on a copy of the route's settings, so what is added for one run does not reach the
    // next.
    GameRun run(const std::string& script, const std::vector<std::string>& more = {}) {
        std::filesystem::remove_all(data());
        std::vector<std::string> args = GetParam().settings;
        args.insert(args.end(), {"--seed", "11"});
        args.insert(args.end(), more.begin(), more.end());
        return play(script, args);
    }
    // Keeps order and repeats, so a page opened twice fails the comparison with a single entry.
    static std::vector<std::string> pages(const GameRun& run) {
        std::vector<std::string> opened;
        for (const auto& e : run.eventsNamed("bridge")) {
            const std::string method = e["method"].get<std::string>();
            if (method == "gotoComment" || method == "gotoDevelopmentWeb") {
                opened.push_back(method);
            }
        }
        return opened;
    }
    static bool rated(const GameRun& run) {
        for (const auto& e : run.eventsNamed("setting")) {
            if (e["key"] == "IS_COMMENT" && e["value"] == true) {
                return true;
            }
        }
        return false;
    }
    // The answer buttons of the check in a dump: the right one and a wrong one.
    static void answersIn(const SceneDump& dump, std::string& right, std::string& wrong) {
        // The assertions here return from this function alone and need it to be void, hence the
        // results by reference.
        const auto* question = dump.find("question");
        ASSERT_NE(question, nullptr);
        int left = 0, times = 0;
        // Both numbers must be read: a question of 3 times 4 gives 3 and 4, so the button showing
        // 12 is the right one.
        ASSERT_EQ(std::sscanf((*question)["text"].get<std::string>().c_str(), "%d \u00d7 %d", &left, &times),
                  2)
            << (*question)["text"];
        // Each wrong button overwrites the one before, so the last wrong one is kept: with
        // answer_1 right it is answer_3, with answer_3 right it is answer_2.
        for (int i = 0; i < 4; ++i) {
            const std::string name = "answer_" + std::to_string(i);
            const auto* button = dump.find(name);
            ASSERT_NE(button, nullptr) << name;
            const int shown = std::stoi((*button)["children"].back()["text"].get<std::string>());
            (shown == left * times ? right : wrong) = name;
        }
        ASSERT_FALSE(right.empty()) << "no answer is right";
    }
};

TEST_P(ParentCheckJourneyTest, OpensItsPageOnlyPastTheCheck) {
    const Route& route = GetParam();
    const std::string reach = route.reach();

    const GameRun asked = run(reach + "dump " + file("check.json") + "\n");
    ASSERT_EQ(asked.exitCode, 0) << asked.errors;
    const SceneDump check = SceneDump::read(file("check.json"));
    ASSERT_NE(check.findClass("ParentCheckLayer"), nullptr) << "the button asks first";
    EXPECT_TRUE(pages(asked).empty());
    EXPECT_FALSE(rated(asked));
    std::string right, wrong;
    answersIn(check, right, wrong);

    const struct {
        const char* name;
        std::string act;
        bool opens;
    } outcomes[] = {
        {"right answer", "tap " + right, true},
        {"wrong answer", "tap " + wrong, false},
        {"back key", "key back", false},
        {"close button", "tap back_btn", false},
    };
    for (const auto& o : outcomes) {
        if (route.slow && o.act == "tap back_btn") {
            continue;
        }
        const GameRun answered = run(reach + o.act + "\nwait 0.3\ndump " + file("after.json") + "\n");
        ASSERT_EQ(answered.exitCode, 0) << answered.errors;
        EXPECT_EQ(pages(answered),
                  o.opens ? std::vector<std::string>{route.page} : std::vector<std::string>{})
            << o.name;
        // Both must hold: a right answer on a more-games route opens a page yet leaves the rating
        // mark unset.
        EXPECT_EQ(rated(answered), o.opens && route.rates) << o.name;
        EXPECT_EQ(SceneDump::read(file("after.json")).findClass("ParentCheckLayer"), nullptr)
            << o.name << ": the check closes";
    }

    // Switched off, the button opens its page at once, as it did before there was a check.
    const GameRun oneTap =
        run(reach + "dump " + file("off.json") + "\n", {"--setting", "bool:PARENT_GATE=false"});
    ASSERT_EQ(oneTap.exitCode, 0) << oneTap.errors;
    EXPECT_EQ(pages(oneTap), std::vector<std::string>{route.page});
    EXPECT_EQ(rated(oneTap), route.rates);
    EXPECT_EQ(SceneDump::read(file("off.json")).findClass("ParentCheckLayer"), nullptr);
}

// The route's name becomes the suffix of the test's name, so it has to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Routes, ParentCheckJourneyTest, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
