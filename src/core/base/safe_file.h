// Files written so that a crash at any moment leaves the old file or the new one, never a part,
// and files read with a cap on their size, without blocking on a pipe or a device.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace qv {

// Creates `path` (new) with the bytes and the permission bits `mode`, flushed to the disk.
// 0, or the errno of the failure (the part written is removed then).
int WriteNewFileSynced(const std::string& path, const std::string& bytes, unsigned mode);
// Flushes a folder's entries (a rename) to the disk.
bool SyncFolder(const std::string& dir);
// A fresh temporary name beside `name` in `dir`: "<dir>/.<name>.<8 hex digits>.tmp".
std::string TempNameBeside(const std::string& dir, const std::string& name);
// Whether a folder entry is such a temporary name of `name`.
bool IsTempNameOf(const std::string& entry, const std::string& name);
// Removes the temporary files an interrupted write of `name` left in `dir`.
void RemoveStaleTemps(const std::string& dir, const std::string& name);
// Writes a temporary file beside `path` and renames it over `path`; 0 or the errno.
int ReplaceFileAtomically(const std::string& path, const std::string& bytes, unsigned mode);
// The permission bits a new file gets (0666 less the umask).
unsigned NewFileMode();

// A regular file's bytes, at most `limit` of them; nullopt for what is no regular file or
// cannot be read. `tooLarge` tells whether the file holds more than `limit` bytes; with
// `refuseLarger` such a file is not read at all (nullopt).
std::optional<std::string> ReadRegularFile(const std::string& path, size_t limit, bool* tooLarge = nullptr,
                                           bool refuseLarger = false);

// Tests: how many of n bytes a write may put on the disk before it fails as on a full disk;
// nullptr for no limit.
using WriteLimitHook = size_t (*)(size_t n);
void SetWriteLimitHook(WriteLimitHook hook);

}  // namespace qv
