#include "core/base/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <random>

namespace qv {

namespace {

WriteLimitHook g_limit = nullptr;

bool WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

void SetWriteLimitHook(WriteLimitHook hook) {
    g_limit = hook;
}

int WriteNewFileSynced(const std::string& path, const std::string& bytes, unsigned mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    const size_t n = g_limit ? std::min(bytes.size(), g_limit(bytes.size())) : bytes.size();
    int err = 0;
    if (!WriteAll(fd, bytes.data(), n)) err = errno;
    if (!err && n < bytes.size()) err = ENOSPC;
    if (!err && ::fchmod(fd, mode) != 0) err = errno;
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (err) ::unlink(path.c_str());
    return err;
}

bool SyncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot flush a folder; that is no failure of the write.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return ok;
}

std::string TempNameBeside(const std::string& dir, const std::string& name) {
    static std::random_device rd;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(rd()));
    return dir + "/." + name + suffix + ".tmp";
}

bool IsTempNameOf(const std::string& entry, const std::string& name) {
    const std::string head = "." + name + ".";
    if (entry.size() != head.size() + 12 || entry.compare(0, head.size(), head) != 0 ||
        !entry.ends_with(".tmp"))
        return false;
    return std::all_of(entry.begin() + static_cast<long>(head.size()), entry.end() - 4,
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

void RemoveStaleTemps(const std::string& dir, const std::string& name) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        if (!IsTempNameOf(e->d_name, name)) continue;
        const std::string path = dir + "/" + e->d_name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
    ::closedir(d);
}

unsigned NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

int ReplaceFileAtomically(const std::string& path, const std::string& bytes, unsigned mode) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    RemoveStaleTemps(dir, name);
    const std::string temp = TempNameBeside(dir, name);
    if (const int err = WriteNewFileSynced(temp, bytes, mode)) return err;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return err;
    }
    SyncFolder(dir);
    return 0;
}

std::optional<std::string> ReadRegularFile(const std::string& path, size_t limit, bool* tooLarge,
                                           bool refuseLarger) {
    if (tooLarge) *tooLarge = false;
    // Non-blocking, so that a pipe put in the file's place cannot stop the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    if (refuseLarger && static_cast<size_t>(st.st_size) > limit) {
        ::close(fd);
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
    }
    std::string bytes;
    bytes.resize(std::min(limit, static_cast<size_t>(st.st_size)));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t r = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    bytes.resize(got);
    // The size may have grown since fstat: one byte more tells.
    char extra;
    const bool more = static_cast<size_t>(st.st_size) > limit || (got == limit && ::read(fd, &extra, 1) == 1);
    ::close(fd);
    if (tooLarge) *tooLarge = more;
    if (more && refuseLarger) return std::nullopt;
    return bytes;
}

}  // namespace qv
