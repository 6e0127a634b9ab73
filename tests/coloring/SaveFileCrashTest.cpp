// A coloring file is the child's whole picture: whatever happens during a save, the file on disk must
// be the old picture or the new one, never a broken file.

#include "engine/image/Image.h"
#include "engine/image/PngFile.h"
#include "engine/image/PngFileWriter.h"
#include "tests/InChild.h"
#include "tests/SmallDisk.h"
#include "tests/engine/render/GlFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gc {
namespace {

// A picture of noise compresses badly, so its file is large and a write takes long enough to be cut.
Image noisePicture(unsigned seed) {
    Image image(491, 640);
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < image.byteSize(); ++i) {
        image.pixels()[i] = static_cast<uint8_t>(random());
    }
    return image;
}

enum class OnDisk { Missing, Old, New, Other };

OnDisk whatIsOnDisk(const std::string& path, const Image& oldPicture, const Image& newPicture) {
    if (!std::filesystem::exists(path)) {
        return OnDisk::Missing;
    }
    const std::optional<Image> read = PngFile::read(path);
    if (!read) {
        return OnDisk::Other;
    }
    return *read == oldPicture ? OnDisk::Old : *read == newPicture ? OnDisk::New : OnDisk::Other;
}

// Entries of the folder besides the file itself.
int leftovers(const std::filesystem::path& folder, const std::string& fileName) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count += entry.path().filename() != fileName ? 1 : 0;
    }
    return count;
}

class SaveFileCrashTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PngFileWriter::write(m_path, m_old)); }

    test::TempDir m_dir;
    const std::string m_path = m_dir.file("pavo_image_0.png");
    const Image m_old = noisePicture(1);
    const Image m_new = noisePicture(2);
};

// A saver that writes the two pictures in turn, forever, is killed at many points of its loop.
TEST_F(SaveFileCrashTest, SaverKilledAtManyPointsLeavesTheOldOrTheNewPicture) {
    const std::vector<uint8_t> oldBytes = *PngFile::encode(m_old);
    const std::vector<uint8_t> newBytes = *PngFile::encode(m_new);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMicroseconds(0, 6000);
    int seenOld = 0;
    int seenNew = 0;
    for (int kill = 0; kill < 60; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            close(ready[0]);
            const char go = 1;
            (void)!::write(ready[1], &go, 1);
            for (int i = 0;; ++i) {
                const std::vector<uint8_t>& bytes = i % 2 == 0 ? newBytes : oldBytes;
                PngFileWriter::writeBytes(m_path, bytes.data(), bytes.size());
            }
        }
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ASSERT_EQ(::kill(saver, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFSIGNALED(status));

        const OnDisk found = whatIsOnDisk(m_path, m_old, m_new);
        ASSERT_TRUE(found == OnDisk::Old || found == OnDisk::New) << "after kill " << kill;
        seenOld += found == OnDisk::Old ? 1 : 0;
        seenNew += found == OnDisk::New ? 1 : 0;
        EXPECT_LE(leftovers(std::filesystem::path(m_path).parent_path(), "pavo_image_0.png"), 1)
            << "at most one unfinished temporary file";
    }
    EXPECT_GT(seenOld + seenNew, 0);
}

// A writer stopped by the kernel exactly when the file reaches a given size: deterministic points in the
// middle of the write, from the first byte to the last.
TEST_F(SaveFileCrashTest, WriteCutShortAtAnyByteKeepsTheOldPicture) {
    const std::vector<uint8_t> newBytes = *PngFile::encode(m_new);
    for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{8}, std::size_t{4096},
                                    newBytes.size() / 2, newBytes.size() - 1}) {
        SCOPED_TRACE("cut at byte " + std::to_string(limit));
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            const rlimit size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
            setrlimit(RLIMIT_FSIZE, &size);
            PngFileWriter::writeBytes(m_path, newBytes.data(), newBytes.size());
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the write must have been cut";
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        EXPECT_EQ(whatIsOnDisk(m_path, m_old, m_new), OnDisk::Old);
    }
    // The next save completes and takes the unfinished file's place.
    ASSERT_TRUE(PngFileWriter::write(m_path, m_new));
    EXPECT_EQ(whatIsOnDisk(m_path, m_old, m_new), OnDisk::New);
    EXPECT_EQ(leftovers(std::filesystem::path(m_path).parent_path(), "pavo_image_0.png"), 0);
}

// With SIGXFSZ ignored, as the game runs, a write past the file-size limit fails like one to a full
// disk: reported with the reason, the old picture kept, no temporary file left.
TEST_F(SaveFileCrashTest, WritePastTheFileSizeLimitFailsWithTheReasonAndKeepsTheOldPicture) {
    const int status = test::InChild{}.run([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &size);
        std::string error;
        EXPECT_FALSE(PngFileWriter::write(m_path, m_new, &error));
        EXPECT_NE(error.find("cannot write " + m_path + ".tmp: File too large"), std::string::npos) << error;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(whatIsOnDisk(m_path, m_old, m_new), OnDisk::Old);
    EXPECT_EQ(leftovers(std::filesystem::path(m_path).parent_path(), "pavo_image_0.png"), 0);
}

// A data folder on a full disk: the new picture does not fit, the old one stays whole.
TEST_F(SaveFileCrashTest, WriteToAFullDiskFailsWithTheReasonAndKeepsTheOldPicture) {
    const test::SmallDisk disk(m_dir.file("small"), "4m");
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.skipReason();
    }
    const std::string path = disk.file("pavo_image_0.png");
    ASSERT_TRUE(PngFileWriter::write(path, m_old));
    disk.fill();
    std::string error;
    EXPECT_FALSE(PngFileWriter::write(path, m_new, &error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(whatIsOnDisk(path, m_old, m_new), OnDisk::Old);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(SaveFileCrashTest, FailedWriteKeepsTheOldPictureAndNoTemporaryFile) {
    // A directory where the temporary file should go: it cannot be created.
    std::filesystem::create_directory(m_path + ".tmp");
    std::string error;
    EXPECT_FALSE(PngFileWriter::write(m_path, m_new, &error));
    EXPECT_EQ(error, "cannot create " + m_path + ".tmp: Is a directory");
    EXPECT_EQ(whatIsOnDisk(m_path, m_old, m_new), OnDisk::Old);
    std::filesystem::remove(m_path + ".tmp");
    EXPECT_FALSE(PngFileWriter::write(m_dir.file("missing/pavo_image_0.png"), m_new));
    EXPECT_FALSE(PngFileWriter::write(m_path, Image()));
    EXPECT_EQ(whatIsOnDisk(m_path, m_old, m_new), OnDisk::Old);
    EXPECT_EQ(leftovers(std::filesystem::path(m_path).parent_path(), "pavo_image_0.png"), 0);
}

} // namespace
} // namespace gc
