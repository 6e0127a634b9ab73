/*
 * Checks how the palette and the text table are read from property lists, first with the shipped
 * files and then with small files written for one case each. The shipped files are read through
 * the shared instances and compared with the raw list, while the small ones go into local
 * PencilConfig and TextConfig objects, so the shared tables stay out of it. Damaged or missing
 * files must give an empty table, in which a color id reads as black and a text key as an empty
 * string. The last tests cover the hex conversion on its own.
 */
#include "coloring/PencilConfig.h"
#include "coloring/TextConfig.h"
#include "engine/services/PropertyList.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/palette/ShippedAssets.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace gc::game;

namespace {

using gc::Color3B;

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// Entries go in without XML escaping, so they must not contain markup characters such as & or <.
std::string stringArray(const std::vector<std::string>& entries) {
    std::string body = "<array>";
    for (const std::string& e : entries) {
        body += "<string>" + e + "</string>";
    }
    return body + "</array>";
}

bool isSixHexDigits(const std::string& text) {
    if (text.size() != 6) {
        return false;
    }
    for (char c : text) {
        // The cast matters: isxdigit is undefined for negative values, which a plain char can hold
        // for bytes above 127.
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// The palette and the text table as the game reads them: the shipped files along the search list.
class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override { palette_test::useShippedAssets(); }
    void TearDown() override {
        // ResourceFiles is one object for the whole process, so search paths or a root left set
        // here would carry over into later tests.
        gc::ResourceFiles::instance().clearSearchPaths();
        gc::ResourceFiles::instance().setRoot("");
    }
};

TEST_F(ShippedTables, PaletteOffersFivePagesOfSixHexDigitColors) {
    // The raw list is read here a second time, apart from PencilConfig, so that the count and the
    // colors are compared with the file and not with the loader's own result.
    const gc::PlistValue file = gc::PropertyList::readFile(PencilConfig::kFileName);
    ASSERT_EQ(file.type(), gc::PlistValue::Type::Array);
    const PencilConfig* palette = PencilConfig::getInstance();
    // Five pages of 24 buttons use the ids 0 to 119. A longer palette would pass as well, a
    // shorter one would leave buttons without an entry.
    ASSERT_GE(palette->count(), 5 * 24);
    ASSERT_EQ(palette->count(), static_cast<int32_t>(file.size()));

    std::set<std::string> distinct;
    for (int32_t id = 0; id < palette->count(); ++id) {
        const std::string entry = file.at(static_cast<std::size_t>(id)).asString();
        EXPECT_TRUE(isSixHexDigits(entry)) << "color " << id << " is \"" << entry << "\"";
        // Two digits for each channel in the order red, green, blue: F8A433 gives 248, 164 and 51.
        const Color3B expected{static_cast<uint8_t>(std::stoi(entry.substr(0, 2), nullptr, 16)),
                               static_cast<uint8_t>(std::stoi(entry.substr(2, 2), nullptr, 16)),
                               static_cast<uint8_t>(std::stoi(entry.substr(4, 2), nullptr, 16))};
        EXPECT_EQ(palette->getRGB(id), expected) << "color " << id;
        distinct.insert(entry);
    }
    // Every button of the color pages offers a color of its own.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(palette->count()));
}

TEST_F(ShippedTables, PaletteIsOneInstanceThatEndsInBlack) {
    PencilConfig* palette = PencilConfig::getInstance();
    EXPECT_EQ(PencilConfig::getInstance(), palette);
    const int32_t count = palette->count();
    ASSERT_GT(count, 0);
    // The count itself is the first id past the end, since ids start at 0. Together with INT32_MAX
    // and -1 this covers both sides of the valid range.
    EXPECT_EQ(palette->getRGB(count), Color3B::black());
    EXPECT_EQ(palette->getRGB(INT32_MAX), Color3B::black());
    EXPECT_EQ(palette->getRGB(-1), Color3B::black());
    // The last entry is a real color, read like any other.
    const std::string last = gc::PropertyList::readFile(PencilConfig::kFileName)
                                 .at(static_cast<std::size_t>(count - 1))
                                 .asString();
    EXPECT_EQ(palette->getRGB(count - 1).r, std::stoi(last.substr(0, 2), nullptr, 16));
}

TEST_F(ShippedTables, TextTableNamesEachColorPage) {
    const TextConfig* texts = TextConfig::getInstance();
    EXPECT_EQ(TextConfig::getInstance(), texts);
    std::set<std::string> titles;
    for (int page = 0; page < 5; ++page) {
        const std::string key = "color_type_" + std::to_string(page);
        const std::string title = texts->getTextByKey(key);
        EXPECT_FALSE(title.empty()) << key;
        // Asking twice shows that a lookup leaves the table as it was.
        EXPECT_EQ(texts->getTextByKey(key), title) << "a second lookup of " << key;
        titles.insert(title);
    }
    // The set drops repeated titles, so a size of 5 means that no two pages share one.
    EXPECT_EQ(titles.size(), 5u);
    // Keys are exact: another case or a page that does not exist has no text.
    EXPECT_EQ(texts->getTextByKey("COLOR_TYPE_0"), "");
    EXPECT_EQ(texts->getTextByKey("color_type_5"), "");
}

struct EntryCase {
    const char* entry;
    Color3B expected;
};
// GoogleTest finds this overload by the argument's type and uses it to show the parameter. Without
// it a failure would print the raw bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << '"' << c.entry << '"';
}

// Each entry in a palette file of its own, read along the search list.
class PaletteEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(PaletteEntry, ReadsAsRedGreenBlue) {
    gc::test::ResourceDir files;
    // The entry under test comes second, behind a white one. With a count of 2, even an empty or
    // unreadable entry is seen to keep its place, so the ids after it would not shift.
    files.write("palette.xml", plist(stringArray({"FFFFFF", GetParam().entry})));
    PencilConfig palette;
    palette.loadFile("palette.xml");
    ASSERT_EQ(palette.count(), 2);
    EXPECT_EQ(palette.getRGB(1), GetParam().expected);
}

// The cut is made by position: 1234567 splits into 12, 34 and 567, and 0x567 keeps its low byte
// 0x67. 1G2H3Z splits into 1G, 2H and 3Z, which read as 1, 2 and 3. 123 leaves a single digit for
// green and nothing for blue.
INSTANTIATE_TEST_SUITE_P(
    Entries, PaletteEntry,
    ::testing::Values(EntryCase{"000000", {0, 0, 0}}, EntryCase{"ffffff", {255, 255, 255}},
                      EntryCase{"FFFFFF", {255, 255, 255}}, EntryCase{"ff8000", {255, 128, 0}},
                      EntryCase{"F8A433", {248, 164, 51}}, EntryCase{"aBcDeF", {0xAB, 0xCD, 0xEF}},
                      // Blue is the rest of the entry, cut to 8 bits.
                      EntryCase{"1234567", {0x12, 0x34, 0x67}},
                      // A pair that is no number reads as 0; a pair stops at its first non-digit.
                      EntryCase{"GG8000", {0, 128, 0}}, EntryCase{"1G2H3Z", {1, 2, 3}},
                      // Short entries lose the channels they lack.
                      EntryCase{"12", {0x12, 0, 0}}, EntryCase{"123", {0x12, 0x3, 0}},
                      EntryCase{"", {0, 0, 0}}));

struct BrokenFile {
    const char* name;
    const char* content; // null: no file at all
};
void PrintTo(const BrokenFile& c, std::ostream* os) {
    *os << c.name;
}

class BrokenPalette : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenPalette, IsEmptyAndEveryColorIsBlack) {
    gc::test::ResourceDir files;
    // A null content writes no file, whereas an empty string writes a file of zero length. The two
    // cases reach the loader in different ways and must end alike.
    if (GetParam().content) {
        files.write("palette.xml", GetParam().content);
    }
    PencilConfig palette;
    palette.loadFile("palette.xml");
    EXPECT_EQ(palette.count(), 0);
    // The first two ids, the last one of the first page and the last one of the fifth page.
    for (int32_t id : {0, 1, 23, 119}) {
        EXPECT_EQ(palette.getRGB(id), Color3B::black()) << id;
    }

    // The text table gets the same broken file, and a lookup in it must give an empty string.
    TextConfig texts;
    texts.loadFile("palette.xml");
    EXPECT_EQ(texts.getTextByKey("color_type_0"), "");
}

// In cut_short one color is complete before the text breaks off, and still none may be kept. In
// dictionary_root the XML is well formed but the root is no array. The case names become part of
// the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenPalette,
    ::testing::Values(BrokenFile{"missing", nullptr}, BrokenFile{"empty", ""},
                      BrokenFile{"not_xml", "FF0000 00FF00"},
                      BrokenFile{"cut_short", "<?xml version=\"1.0\"?><plist><array><string>FF0000</string>"},
                      BrokenFile{"dictionary_root",
                                 "<plist><dict><key>0</key><string>FF0000</string></dict></plist>"},
                      BrokenFile{"empty_array", "<plist><array/></plist>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PaletteTable, ReloadingReplacesTheColors) {
    gc::test::ResourceDir files;
    files.write("a.xml", plist(stringArray({"FF0000", "00FF00", "0000FF"})));
    files.write("b.xml", plist(stringArray({"101010"})));
    PencilConfig palette;
    palette.loadFile("a.xml");
    EXPECT_EQ(palette.count(), 3);
    EXPECT_EQ(palette.getRGB(2), Color3B(0, 0, 255));
    palette.loadFile("b.xml");
    EXPECT_EQ(palette.count(), 1);
    EXPECT_EQ(palette.getRGB(0), Color3B(16, 16, 16));
    // Id 2 was blue in the first file. It is now past the end of a table of one entry, so black
    // shows that nothing of the old table is left.
    EXPECT_EQ(palette.getRGB(2), Color3B::black());
}

struct TextCase {
    const char* name;
    std::string body;
    const char* key;
    const char* expected;
};
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class TextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTable, LooksTheKeyUpInTheFirstDictionary) {
    gc::test::ResourceDir files;
    files.write("texts.xml", plist(GetParam().body));
    TextConfig texts;
    texts.loadFile("texts.xml");
    EXPECT_EQ(texts.getTextByKey(GetParam().key), GetParam().expected);
}

// Holds what the lookup must tell apart: two keys that differ only in the case of one letter, a
// value that is an integer, and a key found only in the second dictionary.
const std::string kTwoDicts = "<array><dict><key>color_type_0</key><string>Reds</string>"
                              "<key>Color_type_0</key><string>Other</string>"
                              "<key>count</key><integer>7</integer></dict>"
                              "<dict><key>color_type_1</key><string>Blues</string></dict></array>";

// In first_not_a_dict a dictionary does follow, but the array starts with a string and the lookup
// finds nothing: the table is taken by its place in the array, not by searching for the first
// dictionary. In utf8 the entity must come out as a plain & and the umlaut unchanged.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextTable,
    ::testing::Values(TextCase{"found", kTwoDicts, "color_type_0", "Reds"},
                      TextCase{"case_matters", kTwoDicts, "Color_type_0", "Other"},
                      TextCase{"number_as_text", kTwoDicts, "count", "7"},
                      TextCase{"only_first_dict", kTwoDicts, "color_type_1", ""},
                      TextCase{"absent", kTwoDicts, "color_type_9", ""},
                      TextCase{"first_not_a_dict",
                               "<array><string>x</string><dict><key>k</key><string>v</string></dict></array>",
                               "k", ""},
                      TextCase{"empty_array", "<array/>", "color_type_0", ""},
                      TextCase{"utf8",
                               "<array><dict><key>t</key><string>Grün &amp; Blau</string></dict></array>",
                               "t", "Grün & Blau"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HexCase {
    const char* text;
    long expected;
};
void PrintTo(const HexCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class HexToDec : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexToDec, ConvertsLikeStrtolInBase16) {
    // Starts at a value that no case expects, so a conversion that fails without writing its
    // result is noticed: for "zz" and "" a 0 must be stored.
    long out = 12345;
    PencilConfig::hexToDec(GetParam().text, out);
    EXPECT_EQ(out, GetParam().expected);
}

// Leading blanks, a sign and a 0x prefix are accepted, and reading stops at the first character
// that is no hex digit: 12zz gives 0x12 = 18. The result is not cut to a byte here, so 567 stays
// 0x567 = 1383.
INSTANTIATE_TEST_SUITE_P(Texts, HexToDec,
                         ::testing::Values(HexCase{"F8", 248}, HexCase{"a4", 164}, HexCase{"  1f", 31},
                                           HexCase{"0x1A", 26}, HexCase{"-ff", -255}, HexCase{"+10", 16},
                                           HexCase{"12zz", 18}, HexCase{"zz", 0}, HexCase{"", 0},
                                           HexCase{"567", 0x567}));

} // namespace
