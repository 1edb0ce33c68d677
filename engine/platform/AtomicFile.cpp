/*
 * Replaces a file by way of a temporary sibling, and reads a file back whole. A write runs in a
 * fixed order: fill the temporary, flush it, close it, rename it over the target, then flush the
 * folder; renaming before the flush could leave the name pointing at data not yet on disk. The
 * temporary's name is the target's plus a fixed suffix, so two writers of one path must take
 * turns.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace engine {

namespace {
std::mutex g_hookMutex;
std::function<bool(std::size_t)> g_hook;

// Reads errno, so a caller that cleans up first has to put the original value back before calling.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}
}  // namespace

void SetAtomicWriteFaultHook(std::function<bool(std::size_t)> hook) {
    std::lock_guard lock(g_hookMutex);
    g_hook = std::move(hook);
}

bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error) {
    std::function<bool(std::size_t)> hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_hook;
    }
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + tmp);
    std::size_t off = 0;
    constexpr std::size_t kChunk = 64 * 1024;
    while (off < data.size()) {
        std::size_t n = std::min(kChunk, data.size() - off);
        if (hook && !hook(off)) {
            ::close(fd);
            ::unlink(tmp.c_str());
            errno = ENOSPC;
            return Fail(error, "write of " + tmp + " failed");
        }
        ssize_t w = ::write(fd, data.data() + off, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            errno = saved;
            return Fail(error, "write of " + tmp + " failed");
        }
        off += static_cast<std::size_t>(w);
    }
    // This call comes after the last byte: 100000 bytes give offsets 0, 65536 and 100000 when each
    // write is complete, and empty data gives just the 0 here.
    if (hook && !hook(off)) {
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = EIO;
        return Fail(error, "flush of " + tmp + " failed");
    }
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        return Fail(error, "flush of " + tmp + " failed");
    }
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return Fail(error, "close of " + tmp + " failed");
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return Fail(error, "rename to " + path + " failed");
    }
    // Make the rename itself durable.
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new contents are already in place, so a folder that cannot be opened or flushed does not
    // turn success into failure.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// When opening fails, out keeps its old contents; when reading fails midway, it holds what was
// read so far.
bool ReadWholeFile(const std::string& path, std::string& out, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return Fail(error, "cannot open " + path);
    out.clear();
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool bad = std::ferror(f);
    std::fclose(f);
    if (bad) return Fail(error, "cannot read " + path);
    return true;
}

}  // namespace engine
