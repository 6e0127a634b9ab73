/*
 * Feeds property list text, and one file, through the reader and checks the value tree that comes
 * back, then checks the value type on its own. Text cases go straight to readText, and malformed
 * ones must give a None value instead of a partial tree. The file case goes through the
 * process-wide ResourceFiles, so that test saves the root and folders, points them at a temporary
 * directory and puts the old ones back at its end. The last tests build PlistValue objects by hand
 * to pin down conversions between kinds and lookups that miss.
 */
#include "engine/services/PropertyList.h"

#include "engine/services/ResourceFiles.h"

#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace gc {
namespace {

// The innermost text sits inside depth arrays, so passing "<array/>" adds one more level: depth 2
// then gives three arrays, one in another.
std::string nestedArrays(int depth, const std::string& innermost = "<string>deep</string>") {
    std::string xml = "<plist>";
    for (int i = 0; i < depth; ++i) {
        xml += "<array>";
    }
    xml += innermost;
    for (int i = 0; i < depth; ++i) {
        xml += "</array>";
    }
    return xml + "</plist>";
}

TEST(PropertyListTest, ReadsEveryKindOfValue) {
    // The raw string begins right at the XML declaration, because XML allows nothing before it,
    // not even a line break.
    const PlistValue root = PropertyList::readText(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>name</key><string>Gear &amp; Colors</string>
    <key>raw</key><string><![CDATA[<not markup>]]></string>
    <key>steps</key><integer> 4 </integer>
    <key>offset</key><integer>-12</integer>
    <key>scale</key><real>0.75</real>
    <key>large</key><real>1e3</real>
    <key>open</key><true/>
    <key>done</key><false/>
    <key>empty</key><string></string>
    <key>colors</key>
    <array>
        <dict><key>r</key><integer>255</integer><key>g</key><integer>0</integer></dict>
        <string>second</string>
        <array/>
    </array>
</dict>
</plist>)");
    ASSERT_EQ(root.type(), PlistValue::Type::Dict);
    EXPECT_EQ(root.size(), 10u);
    EXPECT_EQ(root.get("name"), PlistValue("Gear & Colors"));
    EXPECT_EQ(root.get("raw"), PlistValue("<not markup>"));
    // The braces make the argument an int64_t, so the expected value is built as an integer and
    // not as a real or a flag. The blanks around 4 in the document must not matter.
    EXPECT_EQ(root.get("steps"), PlistValue(int64_t{4}));
    EXPECT_EQ(root.get("offset"), PlistValue(int64_t{-12}));
    EXPECT_EQ(root.get("scale"), PlistValue(0.75));
    EXPECT_EQ(root.get("large"), PlistValue(1000.0));
    EXPECT_EQ(root.get("open"), PlistValue(true));
    EXPECT_EQ(root.get("done"), PlistValue(false));
    EXPECT_EQ(root.get("empty"), PlistValue(""));

    const PlistValue& colors = root.get("colors");
    ASSERT_EQ(colors.type(), PlistValue::Type::Array);
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors.at(0).get("r").asInt(), 255);
    EXPECT_EQ(colors.at(0).get("g").asInt(), 0);
    EXPECT_EQ(colors.at(1).asString(), "second");
    EXPECT_EQ(colors.at(2).type(), PlistValue::Type::Array);
    EXPECT_EQ(colors.at(2).size(), 0u);
}

TEST(PropertyListTest, MalformedDocumentsReadAsNone) {
    // One unknown element spoils the whole document: the array case has a good string before its
    // unknown element, yet the root must be None and not an array of one. An empty plist element
    // is well-formed XML but holds no value, so it reads as None too.
    const std::string cases[] = {
        "",
        "plain text",
        "<plist><dict><key>open</key><true/>",
        "<plist></plist>",
        "<plist><date-like/></plist>",
        "<plist><array><string>a</string><unknown/></array></plist>",
        "<plist><dict><key>a</key><widget/></dict></plist>",
        "<html><body/></html>",
    };
    for (const std::string& xml : cases) {
        EXPECT_TRUE(PropertyList::readText(xml).isNone()) << xml;
    }
}

TEST(PropertyListTest, NestingIsAllowedUpToTheLimitAndNoDeeper) {
    // The root array is at depth 0, so kMaxDepth + 1 nested arrays just reach the limit.
    const PlistValue deepest = PropertyList::readText(nestedArrays(PropertyList::kMaxDepth, "<array/>"));
    ASSERT_EQ(deepest.type(), PlistValue::Type::Array);
    EXPECT_TRUE(PropertyList::readText(nestedArrays(PropertyList::kMaxDepth + 1, "<array/>")).isNone());
    // Far past the limit on purpose: a reader that went down one call per level without checking
    // the depth could run out of stack here.
    EXPECT_TRUE(PropertyList::readText(nestedArrays(200000)).isNone());
}

TEST(PropertyListTest, DictionariesKeepTheFirstOfTwoEqualKeysAndDropValuesWithoutAKey) {
    // Traced: "orphan" has no key before it and is dropped, "a" keeps 1 and ignores 2, "b" is
    // followed by another key and so gets no value, and "c" gets true. That leaves two entries,
    // "a" and "c".
    const PlistValue root = PropertyList::readText(
        "<plist><dict><string>orphan</string><key>a</key><integer>1</integer><key>a</key>"
        "<integer>2</integer><key>b</key><key>c</key><true/></dict></plist>");
    ASSERT_EQ(root.type(), PlistValue::Type::Dict);
    EXPECT_EQ(root.get("a").asInt(), 1);
    EXPECT_FALSE(root.contains("b"));
    EXPECT_TRUE(root.get("c").asBool());
    EXPECT_EQ(root.size(), 2u);
}

TEST(PropertyListTest, ReadsFilesThroughTheSearchList) {
    test::TempDir root;
    std::filesystem::create_directories(root.file("equipments"));
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // reader looks for it.
    std::ofstream(root.file("equipments/sjl.xml"))
        << "<plist><dict><key>preview</key><string>sjl_preview.csb</string></dict></plist>";
    ResourceFiles& files = ResourceFiles::instance();
    // Both are copied, since the calls below replace what the shared object holds.
    const std::string oldRoot = files.root();
    const std::vector<std::string> oldFolders = files.searchPaths();
    files.setRoot(root.path());
    files.clearSearchPaths();
    files.addSearchPath("equipments");

    // The bare name is found through the added folder, the longer one directly under the root.
    EXPECT_EQ(PropertyList::readFile("sjl.xml").get("preview").asString(), "sjl_preview.csb");
    EXPECT_EQ(PropertyList::readFile("equipments/sjl.xml").get("preview").asString(), "sjl_preview.csb");
    EXPECT_TRUE(PropertyList::readFile("five2one.xml").isNone());

    // The checks above are EXPECTs, which carry on after a failure, so a failed check still gets
    // here. An ASSERT would return early and leave later tests with this test's folders.
    files.setRoot(oldRoot);
    files.clearSearchPaths();
    for (const std::string& folder : oldFolders) {
        files.addSearchPath(folder);
    }
}

TEST(PlistValueTest, AccessorsConvertBetweenKindsAndNeverFail) {
    struct Case {
        PlistValue value;
        std::string text;
        int64_t integer;
        double real;
        bool flag;
    };
    // Text converts by its leading number: "12abc" gives 12, and "2.9" gives 2 as an integer. Too
    // many digits clamp to the largest int64_t, while a real out of range, 1e300, gives 0. A flag
    // does not follow the integer: 0.5 is true though it reads as 0, and "YES" is true with no
    // number in it.
    const Case cases[] = {
        {PlistValue("12abc"), "12abc", 12, 12.0, true},
        {PlistValue(" +7 "), " +7 ", 7, 7.0, true},
        {PlistValue("2.9"), "2.9", 2, 2.9, true},
        {PlistValue("YES"), "YES", 0, 0.0, true},
        {PlistValue("no"), "no", 0, 0.0, false},
        {PlistValue("99999999999999999999"), "99999999999999999999", std::numeric_limits<int64_t>::max(),
         1e20, true},
        {PlistValue(int64_t{-3}), "-3", -3, -3.0, true},
        {PlistValue(0.5), "0.5", 0, 0.5, true},
        {PlistValue(1e300), "1.0000000000000001e+300", 0, 1e300, true},
        {PlistValue(true), "true", 1, 1.0, true},
        {PlistValue(), "", 0, 0.0, false},
        {PlistValue(PlistValue::Array{PlistValue("x")}), "", 0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.asString(), c.text);
        EXPECT_EQ(c.value.asInt(), c.integer);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.real);
        EXPECT_EQ(c.value.asBool(), c.flag);
    }
}

TEST(PlistValueTest, LookupsOutsideTheValueGiveNone) {
    // The array holds one element, so index 1 is the first one past its end.
    const PlistValue array(PlistValue::Array{PlistValue(int64_t{1})});
    const PlistValue dict(PlistValue::Dict{{"k", PlistValue("v")}});
    EXPECT_TRUE(array.at(1).isNone());
    EXPECT_TRUE(array.get("k").isNone());
    EXPECT_TRUE(dict.at(0).isNone());
    EXPECT_TRUE(dict.get("other").isNone());
    EXPECT_TRUE(dict.asArray().empty());
    EXPECT_TRUE(array.asDict().empty());
    // None can itself be looked into, so a chain of lookups needs no check between its steps.
    EXPECT_TRUE(PlistValue("text").at(0).get("k").isNone());
}

} // namespace
} // namespace gc
