#include "engine/image/PngFileWriter.h"

#include "engine/base/FileOpenFlags.h"
#include "engine/base/StorageSync.h"
#include "engine/image/Image.h"
#include "engine/image/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace gc {

namespace {

// Puts the new file in the old one's place in one step. Windows' rename refuses an existing target.
bool replaceFile(const std::string& from, const std::string& to) {
#if defined(_WIN32)
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

int syncFile(int fd) {
#if defined(_WIN32)
    return ::_commit(fd);
#else
    return ::fsync(fd);
#endif
}

bool writeAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself survive a power cut; a directory that cannot be synced still holds the file.
// Only POSIX systems open a folder to sync it; Windows makes the rename durable by itself.
void syncDirectory([[maybe_unused]] const std::string& directory) {
#if defined(O_DIRECTORY)
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | kOpenCloseOnExec);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

} // namespace

bool PngFileWriter::write(const std::string& path, const Image& image, std::string* error) {
    const auto bytes = PngFile::encode(image);
    if (!bytes) {
        if (error) {
            *error = "the picture cannot be encoded";
        }
        return false;
    }
    return writeBytes(path, bytes->data(), bytes->size(), error);
}

bool PngFileWriter::writeBytes(const std::string& path, const void* data, std::size_t size,
                               std::string* error) {
    const auto fail = [error](const std::string& what, int code) {
        if (error) {
            *error = what + ": " + std::strerror(code);
        }
        return false;
    };
    if (path.empty() || path.back() == '/') {
        return fail("no file name in '" + path + "'", EINVAL);
    }
    // In the same directory, so that the rename stays on one file system and is atomic. One fixed name
    // per file: the game writes a file from one place at a time, and a crash leaves no more than one.
    const std::string temporary = path + ".tmp";
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | kOpenCloseOnExec | kOpenBinary, 0644);
    if (fd < 0) {
        return fail("cannot create " + temporary, errno);
    }
    // The first step that fails is the one to report; the later ones fail because of it.
    std::string failed;
    int code = 0;
    const auto check = [&](bool done, const std::string& what) {
        if (!done && failed.empty()) {
            code = errno;
            failed = what;
        }
    };
    check(writeAll(fd, static_cast<const uint8_t*>(data), size), "cannot write " + temporary);
    // The content must be on disk before the name points at it.
    check(syncFile(fd) == 0, "cannot sync " + temporary);
    check(::close(fd) == 0, "cannot close " + temporary);
    if (failed.empty()) {
        check(replaceFile(temporary, path), "cannot rename " + temporary + " to " + path);
    }
    if (!failed.empty()) {
        ::unlink(temporary.c_str());
        return fail(failed, code);
    }
    syncDirectory(directoryOf(path));
    StorageSync::noteWrite();
    return true;
}

} // namespace gc
