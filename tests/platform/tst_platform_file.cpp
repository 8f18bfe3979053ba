// The platform file layer on a real file system, with no Qt: built natively and, with
// MinGW-w64, for Windows, where it runs under Wine. Two processes contend for the lock, the
// bounded wait gives up, the size comes from the handle, failures are reported.
#include "platform/PlatformFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
// posix_spawn takes the environment to pass on, and the child gets this process's environment.
extern char **environ;
#endif

using namespace std::chrono_literals;

namespace {

// Counts of whole test functions that passed and failed; main prints them and turns them into the
// exit code.
int g_passed = 0;
int g_failed = 0;

// On failure, prints the file, line and condition and returns false from the enclosing function,
// so it fits only functions returning bool. The do/while makes it one statement.
#define CHECK(condition)                                                                      \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            std::printf("FAIL: %s:%d: %s\n", __FILE__, __LINE__, #condition);                 \
            return false;                                                                     \
        }                                                                                     \
    } while (false)

// Opens the file for reading and writing, creating it if needed, and returns a negative value on
// failure. _O_BINARY stops Windows from translating bytes, and O_CLOEXEC keeps a spawned child
// from inheriting the descriptor.
int openFile(const std::string &path)
{
#ifdef _WIN32
    return ::_open(path.c_str(), _O_RDWR | _O_CREAT | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
#endif
}

void closeFile(int fd)
{
#ifdef _WIN32
    ::_close(fd);
#else
    ::close(fd);
#endif
}

// Writes the whole string at an absolute offset: on Windows by seeking first, elsewhere with
// pwrite, which leaves the file offset alone. Returns false on a failed seek or a short write.
bool writeAt(int fd, std::int64_t offset, const std::string &bytes)
{
#ifdef _WIN32
    if (::_lseeki64(fd, offset, SEEK_SET) != offset)
        return false;
    return ::_write(fd, bytes.data(), unsigned(bytes.size())) == int(bytes.size());
#else
    return ::pwrite(fd, bytes.data(), bytes.size(), off_t(offset)) == ssize_t(bytes.size());
#endif
}

// Reads through a fresh stdio stream, so it shows what reached the file rather than what one
// handle sees. A file that cannot be opened gives an empty string.
std::string readAll(const std::string &path)
{
    std::string out;
    if (FILE *f = std::fopen(path.c_str(), "rb")) {
        char buffer[256];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            out.append(buffer, n);
        std::fclose(f);
    }
    return out;
}

// The process id in the name keeps runs that overlap apart. A file left over from an earlier run
// is removed, so each test starts from an empty file.
std::string tempFile(const char *name)
{
#ifdef _WIN32
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    std::string path = std::string(folder) + "viaranda_" + std::to_string(GetCurrentProcessId()) + "_" + name;
#else
    std::string path = std::string("/tmp/viaranda_") + std::to_string(::getpid()) + "_" + name;
#endif
    std::remove(path.c_str());
    return path;
}

// readlink adds no terminator, so the string is built from the length it returns. A failure gives
// an empty path, and the spawn then fails.
std::string ownPath()
{
#ifdef _WIN32
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
#else
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return std::string(path, n > 0 ? std::size_t(n) : 0);
#endif
}

// Starts this program again with a role and a file; returns a handle to wait for.
std::intptr_t spawnSelf(const char *role, const std::string &path)
{
    const std::string self = ownPath();
#ifdef _WIN32
    // _spawnl joins its arguments into one command line, so a path with blanks is quoted to reach
    // the child as a single argument.
    const std::string quoted = '"' + path + '"';
    return ::_spawnl(_P_NOWAIT, self.c_str(), self.c_str(), role, quoted.c_str(), nullptr);
#else
    pid_t pid = -1;
    std::vector<char *> argv = {const_cast<char *>(self.c_str()), const_cast<char *>(role),
                                const_cast<char *>(path.c_str()), nullptr};
    // Returns the child's pid, or -1 when the spawn fails, the same failure value the Windows
    // branch gives.
    return ::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
#endif
}

// Returns the child's exit code, or -1 when the wait fails or, on POSIX, when the child did not
// exit normally.
int waitChild(std::intptr_t child)
{
#ifdef _WIN32
    int status = -1;
    return ::_cwait(&status, child, _WAIT_CHILD) == -1 ? -1 : status;
#else
    int status = 0;
    if (::waitpid(pid_t(child), &status, 0) != pid_t(child) || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
#endif
}

// The child: an append as the archive makes it, waiting for the lock up to 10 seconds.
int childAppend(const std::string &path)
{
    // Exit codes: 2 when opening or locking fails, 3 when the size or the write fails, 0 on
    // success.
    const int fd = openFile(path);
    if (fd < 0 || !platformfile::lock(fd, 10s))
        return 2;
    // The size is read only after the lock is taken, so the child writes after whatever the lock
    // holder appended.
    const std::int64_t at = platformfile::size(fd);
    const bool ok = at >= 0 && writeAt(fd, at, std::string(16, 'C')) && platformfile::sync(fd);
    // The lock is released whether or not the write succeeded.
    platformfile::unlock(fd);
    closeFile(fd);
    return ok ? 0 : 3;
}

bool busyCodesOfAShare()
{
    // Each row pairs a code with whether isBusyCode must report it as busy.
    const struct { unsigned long code; bool busy; } rows[] = {
        {33, true},  // ERROR_LOCK_VIOLATION
        {32, true},  // ERROR_SHARING_VIOLATION
        {54, true},  // ERROR_NETWORK_BUSY
        {170, true}, // ERROR_BUSY
        {997, true}, // ERROR_IO_PENDING
        {5, false},  // ERROR_ACCESS_DENIED
        {6, false},  // ERROR_INVALID_HANDLE
        {1, false},  // ERROR_INVALID_FUNCTION
        {0, false},
    };
    for (const auto &r : rows)
        CHECK(platformfile::isBusyCode(r.code) == r.busy);
    return true;
}

bool secondProcessWaitsThenAppendsAfterTheFirst()
{
    const std::string path = tempFile("contend.pro");
    const int fd = openFile(path);
    CHECK(fd >= 0);
    // The parent takes the lock before spawning, so the child's lock call has to wait.
    CHECK(platformfile::lock(fd, 1s));
    const std::intptr_t child = spawnSelf("child-append", path);
    CHECK(child != -1);
    // While the lock is held, the child waits and writes nothing.
    std::this_thread::sleep_for(1500ms);
    CHECK(platformfile::size(fd) == 0);
    // The parent appends 16 'P' bytes at the current end while it still holds the lock, then
    // releases the lock.
    CHECK(writeAt(fd, platformfile::size(fd), std::string(16, 'P')));
    CHECK(platformfile::sync(fd));
    platformfile::unlock(fd);
    CHECK(waitChild(child) == 0);
    // The child appended its 16 'C' bytes after the parent's, giving 32 bytes in P-then-C order.
    CHECK(platformfile::size(fd) == 32);
    closeFile(fd);
    CHECK(readAll(path) == std::string(16, 'P') + std::string(16, 'C'));
    std::remove(path.c_str());
    return true;
}

bool boundedWaitGivesUp()
{
    const std::string path = tempFile("bounded.pro");
    const int holder = openFile(path);
    const int other = openFile(path); // another handle of the same process counts as another desk
    CHECK(holder >= 0 && other >= 0);
    CHECK(platformfile::tryLock(holder) == platformfile::Attempt::Locked);
    CHECK(platformfile::tryLock(other) == platformfile::Attempt::Busy);
    int idles = 0;
    const auto start = std::chrono::steady_clock::now();
    // With the lock held by the other handle, a 300 ms wait fails, lasts at least 300 ms and calls
    // the idle callback at least 3 times.
    CHECK(!platformfile::lock(other, 300ms, [&] { ++idles; }));
    CHECK(std::chrono::steady_clock::now() - start >= 300ms);
    CHECK(idles >= 3);
    // Released, the other handle gets it at once.
    platformfile::unlock(holder);
    // Once the lock is free, even a zero timeout takes it.
    CHECK(platformfile::lock(other, 0ms));
    platformfile::unlock(other);
    closeFile(holder);
    closeFile(other);
    std::remove(path.c_str());
    return true;
}

bool sizeComesFromTheHandle()
{
    const std::string path = tempFile("size.pro");
    const int reader = openFile(path);
    const int writer = openFile(path);
    CHECK(reader >= 0 && writer >= 0);
    CHECK(platformfile::size(reader) == 0);
    CHECK(writeAt(writer, 0, std::string(2764, 'x')));
    CHECK(platformfile::sync(writer));
    // The reader's size follows the writer: 2764 after the first write and 5528 after the second,
    // even though the second write is not synced.
    CHECK(platformfile::size(reader) == 2764);
    CHECK(writeAt(writer, 2764, std::string(2764, 'y')));
    CHECK(platformfile::size(reader) == 5528);
    closeFile(reader);
    closeFile(writer);
    std::remove(path.c_str());
    return true;
}

bool failuresAreReported()
{
    // -1 is never a valid descriptor, so each call must report failure.
    CHECK(!platformfile::sync(-1));
    CHECK(platformfile::size(-1) == -1);
    CHECK(platformfile::tryLock(-1) == platformfile::Attempt::Failed);
    const auto start = std::chrono::steady_clock::now();
    // A Failed attempt is not Busy, so lock gives up at once rather than waiting the full 5 s.
    CHECK(!platformfile::lock(-1, 5s)); // a refusal ends the wait at once
    CHECK(std::chrono::steady_clock::now() - start < 1s);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Started by spawnSelf with the role and path, the program only does the append and exits with
    // its code.
    if (argc == 3 && std::strcmp(argv[1], "child-append") == 0)
        return childAppend(argv[2]);
    const struct { const char *name; bool (*run)(); } tests[] = {
        {"busyCodesOfAShare", busyCodesOfAShare},
        {"secondProcessWaitsThenAppendsAfterTheFirst", secondProcessWaitsThenAppendsAfterTheFirst},
        {"boundedWaitGivesUp", boundedWaitGivesUp},
        {"sizeComesFromTheHandle", sizeComesFromTheHandle},
        {"failuresAreReported", failuresAreReported},
    };
    // Every test runs even after an earlier one fails, and the exit code is 0 only if none failed.
    for (const auto &t : tests) {
        const bool ok = t.run();
        std::printf("%s: %s\n", ok ? "PASS" : "FAIL", t.name);
        ++(ok ? g_passed : g_failed);
    }
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    return g_failed == 0 ? 0 : 1;
}
