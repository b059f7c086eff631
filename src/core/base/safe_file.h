// Files written so that a crash at any moment leaves the old file or the new one, never a part,
// and files read with a cap on their size, without blocking on a pipe or a device.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Creates `path` (new) with the bytes and the permission bits `mode`, flushed to the disk.
// 0, or the errno of the failure (the part written is removed then).
int WriteNewFileSynced(const std::string& path, const std::string& bytes, unsigned mode);
// Flushes a folder's entries (a rename) to the disk; 0 or the errno.
int SyncFolder(const std::string& dir);
// A fresh temporary name beside `name` in `dir`: "<dir>/.<name>.<8 hex digits>.tmp", with a
// long name shortened (and marked by a hash of it) so that the entry fits in 255 bytes.
std::string TempNameBeside(const std::string& dir, const std::string& name);
// Whether a folder entry is such a temporary name of `name`.
bool IsTempNameOf(const std::string& entry, const std::string& name);
// Removes the temporary files an interrupted write of `name` left in `dir`: those no writer
// holds a lock on, and those older than a minute.
void RemoveStaleTemps(const std::string& dir, const std::string& name);
// The permission bits a new file gets (0666 less the umask).
unsigned NewFileMode();
// A write failure in words: "the disk is full", "no permission to write there", ...
std::string WriteFailureReason(int err);

inline constexpr int kMaxBackups = 9;

struct WriteOptions {
    int backups = 0;  // earlier versions kept beside the file: <name>.bak, .bak2 ... (at most 9)
};

struct WriteResult {
    int error = 0;            // 0 when the file holds the bytes, on the disk
    std::string message;      // the failure in words, for the user
    bool otherNames = false;  // the file had other hard links; they keep the old version
    bool replaced = false;    // a failure after the new bytes took the name (the folder not flushed)
    explicit operator bool() const { return error == 0; }
};

// What a save tells beside success when the file had other names.
inline constexpr const char* kOtherNamesNote = "this file had other names; they keep the old version";

// The one checked way every file of the program is written. The bytes go to a temporary file
// beside the target (written unbuffered, every write checked, flushed), which is renamed over
// the target; the folder is flushed before and after. On any failure the target is as it was.
// A symbolic link is written through (a loop of links is refused); a target that is no regular
// file (a pipe, a device, a folder) is refused. Mode, owner and group are kept; where the owner
// cannot be kept, set-uid and set-gid are dropped. Saves of one file take turns.
WriteResult WriteFileChecked(const std::string& path, std::string_view bytes,
                             const WriteOptions& options = {});

// A regular file's bytes, at most `limit` of them; nullopt for what is no regular file or
// cannot be read. `tooLarge` tells whether the file holds more than `limit` bytes; with
// `refuseLarger` such a file is not read at all (nullopt).
std::optional<std::string> ReadRegularFile(const std::string& path, size_t limit, bool* tooLarge = nullptr,
                                           bool refuseLarger = false);

// A file the user names, read with every check before and while reading: a regular file (no
// FIFO, device or directory, which could block or never end) of at most `limit` bytes; with
// `dashIsInput`, "-" is standard input, read up to the same limit. `error` says what is wrong, to follow the
// file's name: "is a directory, not <what>", "is larger than 16 MB; <what> is far smaller".
struct UserFileRead {
    std::optional<std::string> bytes;
    std::string error;
    explicit operator bool() const { return bytes.has_value(); }
};
UserFileRead ReadUserFile(const std::string& path, size_t limit, const std::string& what,
                          bool dashIsInput = false);
// Tests: the descriptor "-" reads (standard input unless set).
void SetStandardInputForTests(int fd);

// Tests: how many of n bytes a write may put on the disk before it fails as on a full disk;
// nullptr for no limit.
using WriteLimitHook = size_t (*)(size_t n);
void SetWriteLimitHook(WriteLimitHook hook);
// Tests: an errno to fail a step of WriteFileChecked with (0 lets it run); nullptr for none.
enum class WriteStep { Data, FileSync, Rename, FolderSync };
using WriteFaultHook = int (*)(WriteStep step);
void SetWriteFaultHook(WriteFaultHook hook);

// The named points of a checked write, in the order a save passes them; the backups' two are
// passed once for each backup moved (.bak2 to .bak3, .bak to .bak2, the file to .bak). With
// QUORVANE_KILL_AT=<point> or <point>:<n> in the environment, the program kills itself
// (SIGKILL) the n-th time (the first unless given) it reaches that point: tests and scripts
// show with it that a save stopped anywhere leaves every name with a complete version.
// Without the variable the points do nothing.
inline constexpr const char* kWritePoints[] = {
    "temp-written",   // the bytes are in the temporary file, not yet flushed
    "temp-synced",    // the temporary file is complete on the disk
    "backup-linked",  // a backup's next name is ready beside it
    "backup-moved",   // a backup took its next name
    "before-rename",  // the folder is flushed, the temporary file not yet renamed
    "renamed",        // the new bytes took the name, the folder not yet flushed
    "folder-synced",  // the save is done
};

}  // namespace qv
