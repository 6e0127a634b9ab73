// The trace and the tree dumps are read by tools line by line: whatever text a scene file, a path or a
// setting holds, each line must stay one valid JSON document, and valid text must come back unchanged.

#include "engine/base/FrameReleasePool.h"
#include "engine/base/Handle.h"
#include "engine/base/Trace.h"
#include "engine/runner/ScriptPlayer.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

namespace gc {
namespace {

using nlohmann::json;

// One text put through both the trace and the tree dump. The bytes are a std::string because a
// plain C string would end at the embedded NUL.
struct Text {
    const char* what;
    std::string bytes;
    // Valid UTF-8 comes back byte for byte; anything else comes back with U+FFFD in place of bad bytes.
    bool valid;
};

// The NUL case passes its length, 12, explicitly: 6 letters, the NUL and 5 more. Without it the
// string would stop after "before".
const std::vector<Text> kTexts = {
    {"quotes and backslashes", R"(a "quoted" \ back\slash)", true},
    {"every control character",
     [] {
         // Runs from 1 to 31 and then adds 127, the control character above the printable range.
         // Zero is left to the next case.
         std::string s;
         for (char c = 1; c < 0x20; ++c) {
             s += c;
         }
         return s + '\x7f';
     }(),
     true},
    {"an embedded NUL", std::string("before\0after", 12), true},
    {"letters of other scripts", "Grüße, ✓, 恐竜, 🦕", true},
    {"a lone continuation byte", "pavo\x80image", false},
    {"a byte that never occurs", "name\xff", false},
    {"a sequence cut short", "cut \xe2\x82", false},
    {"an overlong slash", "..\xc0\xaf..", false},
    {"an encoded surrogate", "\xed\xa0\x80", false},
};

// U+FFFD as its three UTF-8 bytes, so it can be searched for in the parsed strings.
const char* const kReplacement = "\xef\xbf\xbd";

// Nodes made here live until the frame's release pool lets go of them; no frame runs in these tests.
struct NodesReleased {
    ~NodesReleased() { FrameReleasePool::instance().drain(); }
};

class JsonOutputTest : public ::testing::TestWithParam<Text> {
protected:
    // A fixture member outlives the locals of the test body, so the pool is drained after the
    // handles there have let go.
    NodesReleased m_released;
};

TEST_P(JsonOutputTest, TraceLinesAreValidJsonWithTheTextKept) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it has to be reset before the vector goes
    // out of scope.
    Trace::setSink([&lines](const std::string& line) { lines.push_back(line); });
    const std::string& text = GetParam().bytes;
    // The same text serves as event name, key and value, so each of these places has to escape it.
    Trace::event(text).field(text, text).field("path", text).send();
    Trace::setSink({});

    ASSERT_EQ(lines.size(), 1u);
    ASSERT_TRUE(json::accept(lines[0])) << lines[0];
    const json event = json::parse(lines[0]);
    const std::string eventName = event["event"];
    const std::string path = event["path"];
    if (GetParam().valid) {
        EXPECT_EQ(eventName, text);
        EXPECT_EQ(path, text);
        EXPECT_EQ(event[text], text);
    } else {
        EXPECT_NE(path.find(kReplacement), std::string::npos) << path;
        // Bad bytes in the key are replaced too, so the entry cannot be looked up by the original
        // text. Counting the entries shows instead that it was neither dropped nor merged with
        // another.
        EXPECT_EQ(event.size(), 4u) << "t, event, the odd key and path";
    }
}

TEST_P(JsonOutputTest, TreeDumpsAreValidJsonWithTheNamesKept) {
    Handle<Node> root = makeShared<Node>();
    root->setName(GetParam().bytes);
    Node* child = makeShared<Node>();
    // The suffix puts the bad bytes in the middle of the string: the sequence cut short is now
    // followed by a letter instead of the end of the text, and must still be replaced.
    child->setName(GetParam().bytes + "child");
    root->addChild(child);

    const std::string dump = ScriptPlayer::dumpTree(root.get());
    ASSERT_TRUE(json::accept(dump)) << dump;
    const json tree = json::parse(dump);
    const std::string name = tree["name"];
    const std::string childName = tree["children"][0]["name"];
    if (GetParam().valid) {
        EXPECT_EQ(name, GetParam().bytes);
        EXPECT_EQ(childName, GetParam().bytes + "child");
    } else {
        EXPECT_NE(name.find(kReplacement), std::string::npos);
        EXPECT_NE(childName.find(kReplacement), std::string::npos);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names. Only spaces are
// converted here, so a new description must not contain other punctuation.
INSTANTIATE_TEST_SUITE_P(Texts, JsonOutputTest, ::testing::ValuesIn(kTexts), [](const auto& info) {
    std::string name = info.param.what;
    for (char& c : name) {
        c = c == ' ' ? '_' : c;
    }
    return name;
});

TEST(JsonNumbersTest, NumbersWithoutAJsonFormAreWrittenAsNull) {
    // Declared first so that it is destroyed last, after the node handle further down.
    NodesReleased released;
    std::vector<std::string> lines;
    Trace::setSink([&lines](const std::string& line) { lines.push_back(line); });
    // JSON has no notation for NaN or infinity, so these must become null without spoiling the
    // line. The value 1e-300 shows that tiny numbers are not flattened to zero by a fixed number
    // of decimals.
    Trace::event("numbers")
        .field("nan", std::numeric_limits<double>::quiet_NaN())
        .field("infinite", -std::numeric_limits<double>::infinity())
        .field("small", 1e-300)
        .field("plain", 0.25)
        .send();
    Trace::setSink({});
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_TRUE(json::accept(lines[0])) << lines[0];
    const json event = json::parse(lines[0]);
    EXPECT_TRUE(event["nan"].is_null());
    EXPECT_TRUE(event["infinite"].is_null());
    EXPECT_DOUBLE_EQ(event["small"].get<double>(), 1e-300);
    EXPECT_DOUBLE_EQ(event["plain"].get<double>(), 0.25);

    Handle<Node> lost = makeShared<Node>();
    // A node placed at NaN must not break the dump; the x entry of its box becomes null.
    lost->setPosition(std::numeric_limits<float>::quiet_NaN(), 3.0f);
    const std::string dump = ScriptPlayer::dumpTree(lost.get());
    ASSERT_TRUE(json::accept(dump)) << dump;
    EXPECT_TRUE(json::parse(dump)["box"][0].is_null()) << dump;
}

} // namespace
} // namespace gc
