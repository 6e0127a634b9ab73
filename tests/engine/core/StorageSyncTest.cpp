/*
 * Checks how report lines are held back until the writes made before them are saved. The tests
 * play both writer and copier: a write is counted, a line is reported, then a copy is started and
 * its outcome handed back with the number startCopy gave. Lines let through land in a Reported.
 * The last test covers the static listener instead, which is shared state and has to be cleared
 * again.
 */
#include "engine/base/StorageSync.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gc::test {
namespace {

struct Reported {
    std::vector<std::string> lines;
    // The function keeps this object's address, so the Reported must stay where it is while a held
    // line can still be released.
    std::function<void(const std::string&)> sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

TEST(StorageSyncTest, WithNothingUnsavedLinesPassAtOnce) {
    StorageSync sync;
    Reported out;
    sync.report("a", out.sink());
    EXPECT_EQ(out.lines, std::vector<std::string>{"a"});
    EXPECT_FALSE(sync.wantsCopy());
}

TEST(StorageSyncTest, AWriteIsSavedOnlyWhenACopyStartedAfterItSucceeds) {
    StorageSync sync;
    Reported out;
    sync.written();
    sync.report("file 1", out.sink());
    ASSERT_TRUE(sync.wantsCopy());
    const uint64_t first = sync.startCopy();
    EXPECT_FALSE(sync.wantsCopy()) << "one copy at a time";
    // A write while the copy runs is not in it.
    sync.written();
    sync.report("setting 2", out.sink());
    EXPECT_TRUE(out.lines.empty());
    // The first copy covers write 1 only. Write 2 came after its start, so savedWrites becomes 1
    // and "setting 2" waits for another copy.
    sync.copyFinished(first, true);
    EXPECT_EQ(out.lines, std::vector<std::string>{"file 1"});
    EXPECT_EQ(sync.savedWrites(), 1u);
    ASSERT_TRUE(sync.wantsCopy());
    sync.copyFinished(sync.startCopy(), true);
    EXPECT_EQ(out.lines, (std::vector<std::string>{"file 1", "setting 2"}));
    EXPECT_EQ(sync.savedWrites(), sync.writes());
}

TEST(StorageSyncTest, AFailedCopyKeepsTheLinesAndTheNextWriteRetries) {
    StorageSync sync;
    Reported out;
    sync.written();
    sync.report("file 1", out.sink());
    sync.copyFinished(sync.startCopy(), false);
    EXPECT_TRUE(out.lines.empty()) << "nothing reported as saved that is not";
    EXPECT_EQ(sync.savedWrites(), 0u);
    EXPECT_FALSE(sync.wantsCopy()) << "no retry loop without a new write";
    sync.written();
    ASSERT_TRUE(sync.wantsCopy());
    sync.copyFinished(sync.startCopy(), true);
    EXPECT_EQ(out.lines, std::vector<std::string>{"file 1"});
    // The second copy started after both writes, so its success takes the count from 0 straight to
    // 2.
    EXPECT_EQ(sync.savedWrites(), 2u);
}

TEST(StorageSyncTest, LinesKeepTheirOrderBehindAnUnsavedWrite) {
    StorageSync sync;
    Reported out;
    sync.written();
    sync.report("setting", out.sink());
    // An event with no write of its own still waits behind the one before it.
    sync.report("scene", out.sink());
    sync.copyFinished(sync.startCopy(), true);
    sync.report("after", out.sink());
    EXPECT_EQ(out.lines, (std::vector<std::string>{"setting", "scene", "after"}));
}

TEST(StorageSyncTest, WritersReachTheListener) {
    int heard = 0;
    StorageSync::setListener([&] { ++heard; });
    StorageSync::noteWrite();
    StorageSync::noteWrite();
    // The listener refers to a local variable, so it must be gone before the test returns.
    StorageSync::setListener({});
    StorageSync::noteWrite();
    EXPECT_EQ(heard, 2);
}

} // namespace
} // namespace gc::test
