/*
 * Per-platform bodies of the archive file calls: a one-byte exclusive lock at kLockOffset, the
 * size of the open file and a flush to disk. lock loops over tryLock until the lock is won, the
 * system refuses or the timeout passes. Every call first rejects a negative descriptor, giving
 * Failed, -1, false or no action.
 */
#include "PlatformFile.h"

#include <thread>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platformfile {

bool isBusyCode(unsigned long code)
{
    switch (code) {
    case 33:  // ERROR_LOCK_VIOLATION
    case 32:  // ERROR_SHARING_VIOLATION
    case 54:  // ERROR_NETWORK_BUSY
    case 170: // ERROR_BUSY
    case 997: // ERROR_IO_PENDING
        return true;
    default:
        return false;
    }
}

#ifdef _WIN32

namespace {
// Maps the C runtime descriptor to the Windows handle that LockFileEx and UnlockFileEx need.
HANDLE handleOf(int fd)
{
    return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// The 64-bit offset is split across two DWORDs: for kLockOffset, which is 2^62, Offset is 0 and
// OffsetHigh is 0x40000000.
OVERLAPPED lockPlace()
{
    OVERLAPPED ov{};
    ov.Offset = DWORD(kLockOffset & 0xFFFFFFFF);
    ov.OffsetHigh = DWORD(std::uint64_t(kLockOffset) >> 32);
    return ov;
}
} // namespace

Attempt tryLock(int fd)
{
    const HANDLE h = handleOf(fd);
    if (h == INVALID_HANDLE_VALUE)
        return Attempt::Failed;
    OVERLAPPED ov = lockPlace();
    // LOCKFILE_FAIL_IMMEDIATELY makes a held lock fail at once instead of waiting; the locked
    // range is one byte.
    if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov))
        return Attempt::Locked;
    // Busy lets lock keep waiting; any other error ends the wait at once.
    return isBusyCode(GetLastError()) ? Attempt::Busy : Attempt::Failed;
}

void unlock(int fd)
{
    const HANDLE h = handleOf(fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    OVERLAPPED ov = lockPlace();
    // A failed unlock is ignored; the caller has nothing to undo.
    UnlockFileEx(h, 0, 1, 0, &ov);
}

std::int64_t size(int fd)
{
    struct _stat64 st;
    return fd >= 0 && ::_fstat64(fd, &st) == 0 ? std::int64_t(st.st_size) : -1;
}

bool sync(int fd)
{
    return fd >= 0 && ::_commit(fd) == 0;
}

#else

namespace {
struct flock lockPlace(short type)
{
    struct flock fl{};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(kLockOffset);
    fl.l_len = 1;
    return fl;
}
} // namespace

Attempt tryLock(int fd)
{
    if (fd < 0)
        return Attempt::Failed;
    struct flock fl = lockPlace(F_WRLCK);
    int rc;
    do {
        // F_OFD_SETLK never blocks; a call cut short by a signal is simply retried.
        rc = ::fcntl(fd, F_OFD_SETLK, &fl);
    } while (rc == -1 && errno == EINTR);
    if (rc == 0)
        return Attempt::Locked;
    // EAGAIN and EACCES both mean another holder has a conflicting lock.
    return errno == EAGAIN || errno == EACCES ? Attempt::Busy : Attempt::Failed;
}

void unlock(int fd)
{
    if (fd < 0)
        return;
    struct flock fl = lockPlace(F_UNLCK);
    ::fcntl(fd, F_OFD_SETLK, &fl);
}

std::int64_t size(int fd)
{
    struct stat st;
    return fd >= 0 && ::fstat(fd, &st) == 0 ? std::int64_t(st.st_size) : -1;
}

bool sync(int fd)
{
    if (fd < 0)
        return false;
    int rc;
    do {
        // fsync is retried when a signal interrupts it.
        rc = ::fsync(fd);
    } while (rc == -1 && errno == EINTR);
    return rc == 0;
}

#endif

bool lock(int fd, std::chrono::milliseconds timeout, const std::function<void()> &idle)
{
    // The steady clock keeps a change of system time from shortening or stretching the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const Attempt a = tryLock(fd);
        if (a == Attempt::Locked)
            return true;
        // The deadline is checked only after a try, so even a zero timeout makes one attempt; with
        // 100 ms, tries come about every 20 ms plus whatever idle takes, roughly six in all.
        if (a == Attempt::Failed || std::chrono::steady_clock::now() >= deadline)
            return false;
        if (idle)
            idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace platformfile
