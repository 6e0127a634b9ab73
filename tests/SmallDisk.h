#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/mount.h>
#include <unistd.h>

namespace gc::test {

// A small file system (a tmpfs) mounted on a folder while it lives, to see what a full disk does.
// Mounting needs root and a system that allows it: 'skipReason' says why there is none.
class SmallDisk {
public:
    SmallDisk(const std::string& folder, const std::string& size) : m_folder(folder) {
        std::filesystem::create_directories(folder);
        if (geteuid() != 0) {
            m_skipReason = "mounting a small file system needs root";
        } else if (mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) {
            m_skipReason = "mounting a tmpfs is not allowed here";
        } else {
            m_mounted = true;
        }
    }
    ~SmallDisk() {
        if (m_mounted) {
            umount2(m_folder.c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    const std::string& skipReason() const { return m_skipReason; }
    std::string file(const std::string& name) const { return m_folder + "/" + name; }

    // Takes what is left of the disk with a file of another program's.
    void fill() const {
        std::ofstream filler(file("filler"), std::ios::binary);
        const std::string block(1024, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    void makeRoom() const { std::filesystem::remove(file("filler")); }

private:
    std::string m_folder;
    std::string m_skipReason;
    bool m_mounted = false;
};

} // namespace gc::test
