/*
 * Checks how a build's configuration file is read and how the cursor over its steps moves. Small
 * string helpers nest into one another to form a plist, which load() writes to a file and hands to
 * AssembleConfig::initConfig(). Tables of cases then set out which files load, with which preview
 * and steps, and which ones give null. The last two tests leave the file format aside and follow
 * the cursor through getNextStep() and setStep().
 */
#include "AssemblyCoreFixture.h"

#include "assembly/AssembleConfig.h"

#include <memory>
#include <optional>

using namespace gc::game;

namespace assembly_test {
namespace {

// Builds a configuration file from the inside of its root element.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}
std::string dict(const std::string& entries) {
    return "<dict>" + entries + "</dict>";
}
// Passing an empty name keeps the key but leaves its string empty, which one of the failing cases
// needs.
std::string preview(const std::string& name = "preview_x.csb") {
    return "<key>preview_layer</key><string>" + name + "</string>";
}
// The items must already be wrapped as array entries, usually by named().
std::string steps(const std::string& items) {
    return "<key>assemble_layer</key><array>" + items + "</array>";
}
std::string named(const std::string& name) {
    return dict("<key>name</key><string>" + name + "</string>");
}

class AssembleConfigTest : public AssemblyCoreFixture {
protected:
    // The caller owns the result, which is null when the text is refused, so tests check it before
    // use.
    std::unique_ptr<AssembleConfig> load(const std::string& text) {
        return std::unique_ptr<AssembleConfig>(
            AssembleConfig::initConfig(writeFile("build.xml", text).c_str()));
    }
};

TEST_F(AssembleConfigTest, ShippedBuildsNameTheirPreviewAndStepsInFileOrder) {
    const struct {
        const char* file;
        const char* preview;
        std::vector<std::string> steps;
    } cases[] = {
        {"equipments/sjl.xml", "preview_sjl.csb", {"step_sjl_1.csb", "step_sjl_2.csb", "step_sjl_3.csb"}},
        {"equipments/sjlr.xml",
         "preview_sjlr.csb",
         {"step_sjlr_1.csb", "step_sjlr_2.csb", "step_sjlr_3.csb"}},
        {"equipments/sjlp.xml",
         "preview_sjlp.csb",
         {"step_sjlp_1.csb", "step_sjlp_2.csb", "step_sjlp_3.csb"}},
        {"equipments/five2one.xml", "preview_five2one.csb", {"step_five2one_1.csb", "step_five2one_2.csb"}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<AssembleConfig> config(AssembleConfig::initConfig(c.file));
        // Asserted rather than expected, because the next lines dereference the pointer.
        ASSERT_NE(config, nullptr) << c.file;
        EXPECT_EQ(config->getPreview(), c.preview) << c.file;
        EXPECT_EQ(config->getStep(), c.steps) << c.file;
        EXPECT_EQ(config->getCurStepIndex(), 0) << c.file;
    }
}

// An empty dictionary among the steps is passed over, but one that has entries and no name fails
// the whole file, as the next test shows.
TEST_F(AssembleConfigTest, EmptyStepEntriesAreSkippedAndOtherKeysIgnored) {
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> steps;
    } cases[] = {
        {"an empty entry before a named one",
         plist(dict(preview() + steps("<dict/>" + named("only.csb")))),
         {"only.csb"}},
        {"empty entries between and after",
         plist(dict(preview() + steps(named("a.csb") + "<dict></dict>" + named("b.csb") + "<dict/>"))),
         {"a.csb", "b.csb"}},
        {"extra keys in the root and in a step",
         plist(dict("<key>music</key><string>x.mp3</string>" + preview() +
                    steps(dict("<key>hint</key><integer>3</integer><key>name</key><string>s.csb</string>")))),
         {"s.csb"}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<AssembleConfig> config = load(c.text);
        ASSERT_NE(config, nullptr) << c.what;
        EXPECT_EQ(config->getPreview(), "preview_x.csb") << c.what;
        EXPECT_EQ(config->getStep(), c.steps) << c.what;
    }
}

// A refused file gives null, not a config with gaps. Most cases keep one half of the file valid,
// so the other half must be the cause. The cut at 120 characters falls right after the preview
// entry: 60 characters of header and plist tag, 6 for the dictionary tag, 24 for the key and 30
// for its string. The preview is therefore complete there, and the steps are missing.
TEST_F(AssembleConfigTest, FilesThatCannotOpenAWholeBuildFailToLoad) {
    const struct {
        const char* what;
        std::optional<std::string> text; // none: no file at all
    } cases[] = {
        {"a missing file", std::nullopt},
        {"an empty file", ""},
        {"text that is no XML", "preview_layer = preview.csb"},
        {"a plist cut off in the middle", plist(dict(preview() + steps(named("a.csb")))).substr(0, 120)},
        {"an empty root dictionary", plist("<dict/>")},
        {"a root that is an array", plist("<array>" + named("a.csb") + "</array>")},
        {"only empty step entries", plist(dict(preview() + steps("<dict/><dict></dict>")))},
        {"an empty step array", plist(dict(preview() + steps("")))},
        {"no step array", plist(dict(preview()))},
        {"no preview", plist(dict(steps(named("a.csb"))))},
        {"an empty preview name", plist(dict(preview("") + steps(named("a.csb"))))},
        {"a preview that is a number",
         plist(dict("<key>preview_layer</key><integer>4</integer>" + steps(named("a.csb"))))},
        {"steps that are a dictionary",
         plist(dict(preview() + "<key>assemble_layer</key>" + named("a.csb")))},
        {"a step that is a string",
         plist(dict(preview() + steps(named("a.csb") + "<string>b.csb</string>")))},
        {"a step without a name",
         plist(dict(preview() + steps(named("a.csb") + dict("<key>file</key><string>b.csb</string>"))))},
        {"a step named by a number",
         plist(dict(preview() + steps(dict("<key>name</key><integer>2</integer>"))))},
        {"a step with an empty name", plist(dict(preview() + steps(named(""))))},
    };
    for (const auto& c : cases) {
        // A case without text gets a path that this test never writes to.
        const std::string path = c.text ? writeFile("bad.xml", *c.text) : m_work.file("absent.xml");
        EXPECT_EQ(AssembleConfig::initConfig(path.c_str()), nullptr) << c.what;
    }
    EXPECT_EQ(AssembleConfig::initConfig(nullptr), nullptr);
}

// The index equals the number of steps handed out: 0, then 1 after one.csb, then 2 after two.csb.
TEST_F(AssembleConfigTest, CursorHandsOutEachStepOnceThenStays) {
    std::unique_ptr<AssembleConfig> config =
        load(plist(dict(preview() + steps(named("one.csb") + named("two.csb")))));
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->getCurStepIndex(), 0);

    const std::string expected[] = {"one.csb", "two.csb"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(config->hasMoreStep()) << i;
        EXPECT_EQ(config->getNextStep(), expected[i]);
        EXPECT_EQ(config->getCurStepIndex(), i + 1);
    }
    // Asking twice past the end shows that the index stays at 2 and does not go on counting.
    for (int extra = 0; extra < 2; ++extra) {
        EXPECT_FALSE(config->hasMoreStep());
        EXPECT_EQ(config->getNextStep(), "");
        EXPECT_EQ(config->getCurStepIndex(), 2);
    }
}

// setStep() does not rewind. With the cursor at 2, a list of four goes on with its third entry, z;
// a list of one pulls the cursor back to 1, its end, so there is nothing left to hand out.
TEST_F(AssembleConfigTest, ReplacingTheStepsKeepsTheCursorInsideTheList) {
    AssembleConfig config;
    config.setStep({"a", "b", "c"});
    EXPECT_EQ(config.getNextStep(), "a");
    EXPECT_EQ(config.getNextStep(), "b");

    config.setStep({"x", "y", "z", "w"});
    EXPECT_EQ(config.getCurStepIndex(), 2) << "a longer list goes on from the same place";
    EXPECT_EQ(config.getNextStep(), "z");

    config.setStep({"only"});
    EXPECT_EQ(config.getCurStepIndex(), 1);
    EXPECT_FALSE(config.hasMoreStep());
    EXPECT_EQ(config.getNextStep(), "");

    config.setPreview("p.csb");
    EXPECT_EQ(config.getPreview(), "p.csb");
}

} // namespace
} // namespace assembly_test
