#pragma once

// The few calls on an open archive that differ between Windows and Linux: the write lock, the
// size asked of the handle itself and the sync to disk. No Qt here, so the Windows branch is
// built and tested on its own (MinGW-w64 under Wine).
//
// Descriptors are C runtime file descriptors (QFile::handle(), _open(), open()).

#include <chrono>
#include <cstdint>
#include <functional>

namespace platformfile {

// The lock covers one byte far beyond any record: Windows locks are mandatory, so locking the
// records themselves would make other workstations' reads fail while a card is being saved.
constexpr std::int64_t kLockOffset = std::int64_t(1) << 62;

enum class Attempt { Locked, Busy, Failed };

// One try at the exclusive lock of this handle (an open-file-description lock on Linux, which
// no other handle of the same file in this process can drop; LockFileEx on Windows).
Attempt tryLock(int fd);
void unlock(int fd);

// Waits for the lock at most timeout, calling idle between tries (the screen keeps painting);
// false when another handle kept it that long or the system refused.
bool lock(int fd, std::chrono::milliseconds timeout, const std::function<void()> &idle = {});

// The size of the open file as the system knows it now; -1 when it cannot be known.
std::int64_t size(int fd);

// Everything written through the descriptor is on the disk when this returns true.
bool sync(int fd);

// Windows: whether a GetLastError code from LockFileEx means "held elsewhere" (a local disk
// says ERROR_LOCK_VIOLATION; shares also answer with sharing, busy and pending codes).
bool isBusyCode(unsigned long code);

} // namespace platformfile
