/*
 * Checks how script text is turned into a list of commands, without playing any of them. One
 * script uses the commands in turn and the test compares the kinds and values parsed from it; a
 * table of bad scripts then checks that parsing fails and that the message names the right line.
 * Line numbers matter because they are what the author of a script sees when something goes wrong.
 */
#include "engine/runner/Script.h"

#include <gtest/gtest.h>

namespace gc {
namespace {

using K = ScriptCommand::Kind;

TEST(ScriptTest, ReadsEveryCommandWithItsValues) {
    std::string error;
    const auto script = Script::parse("# a journey\n"
                                      "wait 0.5\n"
                                      "\n"
                                      "tap 512 384.5\n"
                                      "tap menu_start\n"
                                      "drag 1 2 3 4 0.25\n"
                                      "drag part_a part_a_dest 1\n"
                                      "pinch 500 400 100 300 0.5\n"
                                      "key back\n"
                                      "background\n"
                                      "shot /tmp/a.png\n"
                                      "dump /tmp/a.json\n"
                                      "quit\n",
                                      error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands();
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].kind, K::Wait);
    EXPECT_FLOAT_EQ(c[0].seconds, 0.5f);
    EXPECT_EQ(c[0].line, 2);
    // The same word gives different kinds depending on what follows: two numbers make a TapAt with
    // a point, a single name makes a TapNode. Drags are told apart in the same way.
    EXPECT_EQ(c[1].kind, K::TapAt);
    EXPECT_FLOAT_EQ(c[1].from.y, 384.5f);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].kind, K::TapNode);
    EXPECT_EQ(c[2].name, "menu_start");
    EXPECT_EQ(c[3].kind, K::DragAt);
    EXPECT_FLOAT_EQ(c[3].to.x, 3.0f);
    EXPECT_FLOAT_EQ(c[3].seconds, 0.25f);
    EXPECT_EQ(c[4].kind, K::DragNodes);
    EXPECT_EQ(c[4].name2, "part_a_dest");
    EXPECT_EQ(c[5].kind, K::Pinch);
    EXPECT_FLOAT_EQ(c[5].distanceFrom, 100.0f);
    EXPECT_FLOAT_EQ(c[5].distanceTo, 300.0f);
    EXPECT_EQ(c[6].kind, K::KeyBack);
    EXPECT_EQ(c[7].kind, K::Background);
    EXPECT_EQ(c[8].file, "/tmp/a.png");
    EXPECT_EQ(c[9].kind, K::Dump);
    EXPECT_EQ(c[10].kind, K::Quit);
}

TEST(ScriptTest, MalformedLinesAreNamedInTheError) {
    const struct {
        const char* text;
        const char* expectedLine;
    } cases[] = {
        {"wait\n", "line 1"},     {"wait -1\n", "line 1"},      {"wait 1\ntap 1 2 3\n", "line 2"},
        {"drag a b\n", "line 1"}, {"pinch 1 2 3\n", "line 1"},  {"key home\n", "line 1"},
        {"quit now\n", "line 1"}, {"background 2\n", "line 1"}, {"wait 1\n\nfly 2\n", "line 3"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Script::parse(c.text, error)) << c.text;
        // Only the line number is looked for, so the rest of the message can be reworded without
        // breaking this test.
        EXPECT_NE(error.find(c.expectedLine), std::string::npos) << c.text << " -> " << error;
    }
}

} // namespace
} // namespace gc
