#include "core/base/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <thread>

namespace qv {

namespace {

WriteLimitHook g_limit = nullptr;
WriteFaultHook g_fault = nullptr;

int Fault(WriteStep step) {
    return g_fault ? g_fault(step) : 0;
}

// One of kWritePoints: where QUORVANE_KILL_AT names it, the n-th time kills the program.
void WritePoint(std::string_view point) {
    const char* at = std::getenv("QUORVANE_KILL_AT");
    if (!at || !*at) return;
    const std::string_view named(at);
    const size_t colon = named.find(':');
    if (named.substr(0, colon) != point) return;
    const long nth = colon == std::string_view::npos ? 1 : std::strtol(at + colon + 1, nullptr, 10);
    static std::atomic<long> reached{0};
    if (++reached == nth) ::kill(::getpid(), SIGKILL);
}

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

// Writes the bytes into an open file, unbuffered, and flushes it: 0 or the errno.
int WriteAndSync(int fd, std::string_view bytes) {
    const size_t n = g_limit ? std::min(bytes.size(), g_limit(bytes.size())) : bytes.size();
    if (!WriteAll(fd, bytes.data(), n)) return errno;
    if (n < bytes.size()) return ENOSPC;
    WritePoint("temp-written");
    if (const int err = Fault(WriteStep::Data)) return err;
    if (::fsync(fd) != 0) return errno;
    return Fault(WriteStep::FileSync);
}

// Entry names longer than this cannot be made on the usual file systems.
constexpr size_t kMaxEntry = 255;
// ".<stem>.<8 hex>.tmp"
constexpr size_t kTempExtra = 14;

// The part of the name a temporary name holds: the name, or where it is too long, its head
// and a hash of the whole.
std::string TempStem(const std::string& name) {
    if (name.size() + kTempExtra <= kMaxEntry) return name;
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    char hash[16];
    std::snprintf(hash, sizeof hash, "~%08x", h);
    return name.substr(0, kMaxEntry - kTempExtra - 9) + hash;
}

void SplitPath(const std::string& path, std::string& dir, std::string& name) {
    const size_t slash = path.rfind('/');
    dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link is written through to the file it names, so that the link itself stays. ELOOP when
// the links go round.
int FollowLinks(std::string& path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        std::string to(static_cast<size_t>(st.st_size) + 256, '\0');
        const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n < 0) return errno;
        to.resize(static_cast<size_t>(n));
        if (to.empty() || to[0] != '/') {
            std::string dir, name;
            SplitPath(path, dir, name);
            to = dir + "/" + to;
        }
        path = to;
    }
    return ELOOP;
}

// A temporary file created and locked for writing; the lock tells other saves it is no stale
// leftover. -1 and errno on failure.
int CreateLockedTemp(const std::string& dir, const std::string& name, std::string& temp) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        temp = TempNameBeside(dir, name);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        ::flock(fd, LOCK_EX);
        // Another save may have taken it for stale between the open and the lock.
        struct stat mine {
        }, named{};
        if (::fstat(fd, &mine) == 0 && ::lstat(temp.c_str(), &named) == 0 && mine.st_ino == named.st_ino &&
            mine.st_dev == named.st_dev)
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Saves of one folder take turns for the few steps that move names (backups, the rename).
class FolderTurn {
public:
    explicit FolderTurn(const std::string& dir) {
        fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;  // a folder that cannot be opened cannot be shared either
        using namespace std::chrono;
        const auto until = steady_clock::now() + seconds(5);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (steady_clock::now() > until) {
                busy_ = true;
                return;
            }
            std::this_thread::sleep_for(milliseconds(20));
        }
    }
    ~FolderTurn() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool Busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

std::string Backup(const std::string& target, int n) {
    return target + ".bak" + (n > 1 ? std::to_string(n) : "");
}

// Gives the file `from` also the name `to`, replacing what `to` was in one step: a hard link
// renamed into place. Where links cannot be made, the bytes are copied (flushed) instead.
// ENOENT when there is no `from`.
int LinkOver(const std::string& from, const std::string& to, const std::string& dir,
             const std::string& name) {
    const std::string temp = TempNameBeside(dir, name);
    if (::link(from.c_str(), temp.c_str()) != 0) {
        if (errno == ENOENT) return ENOENT;
        const std::optional<std::string> old = ReadRegularFile(from, SIZE_MAX);
        if (!old) return EIO;
        struct stat st {};
        const unsigned mode = ::stat(from.c_str(), &st) == 0 ? st.st_mode & 0777 : 0600;
        if (const int err = WriteNewFileSynced(temp, *old, mode)) return err;
    }
    WritePoint("backup-linked");
    if (::rename(temp.c_str(), to.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return err;
    }
    WritePoint("backup-moved");
    // Where `to` already was `from` (a save stopped after this step), the rename does nothing
    // and the link goes now.
    ::unlink(temp.c_str());
    return 0;
}

// The file as it is becomes <name>.bak, the older ones move one place on (.bak2, .bak3), the
// oldest goes. Every name always holds one complete version, whenever a save stops.
int KeepBackups(const std::string& target, const std::string& dir, const std::string& name, int count,
                std::string& failed) {
    std::string targetDir, targetName;
    SplitPath(target, targetDir, targetName);
    // A backup name the file system cannot hold is not made.
    while (count > 0 && targetName.size() + 4 + (count > 1 ? 1 : 0) > kMaxEntry) --count;
    for (int n = count - 1; n >= 1; --n) {
        const int err = LinkOver(Backup(target, n), Backup(target, n + 1), dir, name);
        if (err && err != ENOENT) {
            failed = Backup(target, n + 1);
            return err;
        }
    }
    if (count <= 0) return 0;
    if (const int err = LinkOver(target, Backup(target, 1), dir, name)) {
        failed = Backup(target, 1);
        return err;
    }
    return 0;
}

WriteResult Failure(int err, std::string message) {
    WriteResult r;
    r.error = err;
    r.message = std::move(message);
    return r;
}

}  // namespace

void SetWriteLimitHook(WriteLimitHook hook) {
    g_limit = hook;
}

void SetWriteFaultHook(WriteFaultHook hook) {
    g_fault = hook;
}

std::string WriteFailureReason(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "the disk is full";
        case EACCES:
        case EPERM:
            return "no permission to write there";
        case EROFS:
            return "the disk is read-only";
        default:
            return std::strerror(err);
    }
}

int WriteNewFileSynced(const std::string& path, const std::string& bytes, unsigned mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int err = WriteAndSync(fd, bytes);
    if (!err && ::fchmod(fd, mode) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (err) ::unlink(path.c_str());
    return err;
}

int SyncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fsync(fd) == 0 ? 0 : errno;
    // Some file systems cannot flush a folder; that is no failure of the write.
    if (err == EINVAL || err == EROFS) err = 0;
    ::close(fd);
    return err;
}

std::string TempNameBeside(const std::string& dir, const std::string& name) {
    static std::random_device rd;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(rd()));
    return dir + "/." + TempStem(name) + suffix + ".tmp";
}

bool IsTempNameOf(const std::string& entry, const std::string& name) {
    const std::string head = "." + TempStem(name) + ".";
    if (entry.size() != head.size() + 12 || entry.compare(0, head.size(), head) != 0 ||
        !entry.ends_with(".tmp"))
        return false;
    return std::all_of(entry.begin() + static_cast<long>(head.size()), entry.end() - 4,
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

void RemoveStaleTemps(const std::string& dir, const std::string& name) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const time_t minuteAgo = ::time(nullptr) - 60;
    while (const dirent* e = ::readdir(d)) {
        if (!IsTempNameOf(e->d_name, name)) continue;
        const std::string path = dir + "/" + e->d_name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A save that is writing it holds its lock; one that has hung for a minute is gone.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            (st.st_mtime < minuteAgo || ::flock(fd, LOCK_EX | LOCK_NB) == 0))
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(d);
}

unsigned NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

WriteResult WriteFileChecked(const std::string& path, std::string_view bytes, const WriteOptions& options) {
    std::string target = path;
    if (const int err = FollowLinks(target))
        return Failure(err,
                       err == ELOOP ? path + " is a loop of symbolic links" : "Cannot read the link " + path);
    std::string dir, name;
    SplitPath(target, dir, name);
    if (name.empty()) return Failure(EISDIR, "No file name in " + path);

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return Failure(EINVAL, target + " is not a regular file");
    RemoveStaleTemps(dir, name);

    WriteResult result;
    result.otherNames = exists && st.st_nlink > 1;
    unsigned mode = exists ? st.st_mode & 07777 : NewFileMode();
    std::string temp;
    const int fd = CreateLockedTemp(dir, name, temp);
    if (fd < 0) {
        const int err = errno;
        return Failure(err, "Cannot write in " + dir + " (" + WriteFailureReason(err) + ")");
    }
    int err = WriteAndSync(fd, bytes);
    if (!err && exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
        ::fchown(fd, st.st_uid, st.st_gid) != 0)
        mode &= ~static_cast<unsigned>(S_ISUID | S_ISGID);  // never a set-uid file of another owner
    if (!err && ::fchmod(fd, mode) != 0) err = errno;
    if (!err && ::fsync(fd) != 0) err = errno;
    auto fail = [&](int e, const std::string& message) {
        ::unlink(temp.c_str());
        ::close(fd);
        return Failure(e, message + " (" + WriteFailureReason(e) + ")");
    };
    if (err) return fail(err, "Cannot write in " + dir);
    WritePoint("temp-synced");

    const FolderTurn turn(dir);
    if (turn.Busy()) {
        ::unlink(temp.c_str());
        ::close(fd);
        return Failure(EBUSY, "another save of this file is running");
    }
    if (exists && options.backups > 0) {
        std::string failed;
        if (const int e = KeepBackups(target, dir, name, std::min(options.backups, kMaxBackups), failed))
            return fail(e, "Cannot keep the previous version as " + failed);
    }
    if (const int e = SyncFolder(dir)) return fail(e, "Cannot replace " + target);
    WritePoint("before-rename");
    if (const int e = Fault(WriteStep::Rename)) return fail(e, "Cannot replace " + target);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno, "Cannot replace " + target);
    WritePoint("renamed");
    ::close(fd);
    int synced = SyncFolder(dir);
    if (!synced) WritePoint("folder-synced");
    if (!synced) synced = Fault(WriteStep::FolderSync);
    if (synced) {
        result.error = synced;
        result.replaced = true;
        result.message = target + " was replaced, but its folder could not be flushed to the disk (" +
                         WriteFailureReason(synced) + ")";
    }
    return result;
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

namespace {

int g_standardInput = STDIN_FILENO;

std::string SizeText(size_t bytes) {
    return bytes >= (size_t{1} << 20) ? std::to_string(bytes >> 20) + " MB"
                                      : std::to_string(bytes >> 10) + " KB";
}

}  // namespace

void SetStandardInputForTests(int fd) {
    g_standardInput = fd < 0 ? STDIN_FILENO : fd;
}

UserFileRead ReadUserFile(const std::string& path, size_t limit, const std::string& what, bool dashIsInput) {
    UserFileRead r;
    const std::string tooLargeText = "is larger than " + SizeText(limit) + "; " + what + " is far smaller";
    if (dashIsInput && path == "-") {
        // A pipe or a terminal has no size to check first: the cap holds while reading.
        std::string bytes;
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(g_standardInput, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                r.error = std::string("cannot be read: ") + std::strerror(errno);
                return r;
            }
            if (n == 0) break;
            if (bytes.size() + static_cast<size_t>(n) > limit) {
                r.error = tooLargeText;
                return r;
            }
            bytes.append(buf, static_cast<size_t>(n));
        }
        r.bytes = std::move(bytes);
        return r;
    }
    // stat first: opening a FIFO that has no writer would wait for one.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        r.error = std::strerror(errno);
        return r;
    }
    if (S_ISDIR(st.st_mode))
        r.error = "is a directory, not " + what;
    else if (S_ISFIFO(st.st_mode))
        r.error = "is a pipe (FIFO), not " + what;
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        r.error = "is a device, not " + what;
    else if (!S_ISREG(st.st_mode))
        r.error = "is not a regular file";
    else if (static_cast<unsigned long long>(st.st_size) > limit)
        r.error = tooLargeText;
    if (!r.error.empty()) return r;
    bool tooLarge = false;
    errno = 0;
    // Opened without blocking and checked again: a pipe put in the file's place is refused too.
    r.bytes = ReadRegularFile(path, limit, &tooLarge, true);
    if (tooLarge)
        r.error = tooLargeText;
    else if (!r.bytes)
        r.error = errno ? std::string("cannot be read: ") + std::strerror(errno) : "cannot be read";
    return r;
}

}  // namespace qv
