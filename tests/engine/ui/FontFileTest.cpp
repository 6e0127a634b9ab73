#include "engine/services/ResourceFiles.h"
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

namespace {

// A font file cut short anywhere is no font, and reading it stays inside the file (the sanitizer build
// sees to that).
TEST(FontFileTest, AFileCutShortAnywhereIsNoFont) {
    const auto whole = gc::ResourceFiles::readFile(std::string(GC_SOURCE_DIR) + "/assets/res/Coalition.ttf");
    ASSERT_TRUE(whole);
    ASSERT_NE(gc::Font::fromBytes(*whole), nullptr);
    for (const double part : {0.0, 0.001, 0.01, 0.1, 0.5, 0.9, 0.999}) {
        std::vector<uint8_t> cut(whole->begin(),
                                 whole->begin() + std::ptrdiff_t(double(whole->size()) * part));
        EXPECT_EQ(gc::Font::fromBytes(std::move(cut)), nullptr) << part;
    }
}

} // namespace
