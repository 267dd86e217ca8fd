/*
 * Keeps one SQLite mirror per Jet file in a cache folder and builds it when it is missing.
 * JetMirrorOf names the mirror after a hash of the file's path, its size, its modification time
 * and the layout tag, and reuses that file when it exists. Otherwise BuildMirror forks a child
 * that reads the Jet file into a part file named with the process id. Meanwhile the parent drains
 * a pipe and reports progress to the watcher. After the child ends, the file's stamp is checked
 * again, the part file is renamed to the mirror's name, and older mirrors of the same path are
 * deleted.
 */
#include "platform/jet/JetMirrorCache.h"

#include "platform/Database.h"
#include "platform/DbErrorNumbers.h"
#include "platform/jet/JetFile.h"
#include "platform/jet/JetMirror.h"

#include <QCryptographicHash>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace tv {

namespace fs = std::filesystem;

namespace {

// Bumped whenever the mirror's layout changes, so that older mirrors are
// read again.
constexpr const char* MirrorLayout = "m1";

// Size and modification time of the Jet file; a change in either gives the mirror a new name.
struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.size = fs::file_size(path, error);
    // The time is read only when the size was read, so error holds the first failure.
    if (!error)
        stamp.modified = fs::last_write_time(path, error).time_since_epoch().count();
    if (error)
        throw DbError(error == std::errc::no_such_file_or_directory ? dberr::FileNotFound
                                                                    : dberr::CannotOpenFile,
                      "The Jet file cannot be read (" + error.message() + "): " + path);
    return stamp;
}

// The first half of the SHA-256 of the file's full path names its mirrors.
std::string MirrorPrefix(const std::string& jetPath) {
    std::error_code error;
    // weakly_canonical resolves links and dots, so different spellings of one path share a prefix;
    // when it fails, the plain absolute path is hashed instead.
    fs::path full = fs::weakly_canonical(fs::absolute(jetPath), error);
    if (error)
        full = fs::absolute(jetPath);
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(full.string()),
                                                     QCryptographicHash::Sha256);
    // 16 bytes of the 32-byte digest become 32 hex characters.
    return hash.left(16).toHex().toStdString();
}

// The child's side: reads the Jet file into the mirror, and on failure writes
// the error's number and text into the pipe.
[[noreturn]] void BuildInChild(const std::string& jetPath, const std::string& target, int pipe) {
    // The child's stdout and stderr go to /dev/null, so nothing the reader prints reaches the
    // streams it shares with the parent.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    std::string failure;
    try {
        const JetFile jet(jetPath);
        WriteJetMirror(jet, target);
        ::_exit(0);
    } catch (const DbError& error) {
        // The message is the number, a newline, then the text; ChildFailure splits it at the first
        // newline.
        failure = std::to_string(error.number()) + "\n" + error.what();
    } catch (const std::exception& error) {
        failure = std::to_string(dberr::General) + "\n" + error.what();
    }
    const ssize_t written = ::write(pipe, failure.data(), failure.size());
    ::_exit(written < 0 ? 2 : 1);
}

// One watcher per process, created on first use; WatchJetReading replaces it.
JetReadingWatcher& Watcher() {
    static JetReadingWatcher watcher;
    return watcher;
}

// What the child writes into the pipe until it ends; the watcher hears of
// the reading meanwhile.
std::string ReadAll(int pipe, const std::string& jetPath) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::string text;
    char buffer[4096];
    for (;;) {
        pollfd ready{pipe, POLLIN, 0};
        // poll waits up to 100 ms. On a timeout the watcher is told the seconds so far with done
        // false, and a poll error falls through to read.
        if (::poll(&ready, 1, 100) == 0) {
            if (Watcher())
                Watcher()(jetPath, seconds(), false);
            continue;
        }
        // Zero means end of file. That comes once the child has exited, because the parent closed
        // its own write end. A read interrupted by a signal is tried again; any other error ends
        // the loop.
        const ssize_t got = ::read(pipe, buffer, sizeof buffer);
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    if (Watcher())
        Watcher()(jetPath, seconds(), true);
    return text;
}

DbError ChildFailure(const std::string& message, int status, const std::string& jetPath) {
    const std::size_t line = message.find('\n');
    // A normal exit with a number line returns the child's error: "7\nbad page" becomes DbError(7,
    // "bad page"). A child killed by a signal, or one that sent no such line, is reported as a
    // damaged file.
    if (WIFEXITED(status) && line != std::string::npos)
        return DbError(std::atoi(message.substr(0, line).c_str()), message.substr(line + 1));
    return DbError(dberr::CorruptDatabase,
                   "The Jet file cannot be read (damaged, or of a kind this reader does not "
                   "know): " +
                       jetPath);
}

void BuildMirror(const std::string& jetPath, const std::string& target) {
    int pipes[2];
    if (::pipe(pipes) != 0)
        throw DbError(dberr::General, "The Jet file cannot be read (no pipe): " + jetPath);
    // The child never returns from BuildInChild. It closes the read end, and the parent closes the
    // write end so that ReadAll sees end of file once the child is gone.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipes[0]);
        BuildInChild(jetPath, target, pipes[1]);
    }
    ::close(pipes[1]);
    if (child < 0) {
        ::close(pipes[0]);
        // A failing fork is reported as OutOfMemory.
        throw DbError(dberr::OutOfMemory, "The Jet file cannot be read (no process): " + jetPath);
    }
    const std::string message = ReadAll(pipes[0], jetPath);
    ::close(pipes[0]);
    int status = 0;
    // waitpid is called again when a signal interrupts it.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return;
    std::error_code ignored;
    // A failed build may have left part of the target behind, so it is removed before the error is
    // raised.
    fs::remove(target, ignored);
    throw ChildFailure(message, status, jetPath);
}

// Mirrors of earlier versions of the same file are of no further use. A
// connection that still reads one keeps it until it closes.
void RemoveOlderMirrors(const fs::path& folder, const std::string& prefix, const fs::path& keep) {
    std::error_code error;
    // Iteration stops at the first error of the directory walk.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // The '-' after the prefix keeps out names that merely start with the same characters.
        // Part files are left alone because another process may still be writing one.
        if (name.starts_with(prefix + "-") && entry->path() != keep &&
            name.find(".part-") == std::string::npos) {
            std::error_code ignored;
            fs::remove(entry->path(), ignored);
        }
    }
}

} // namespace

void WatchJetReading(JetReadingWatcher watcher) {
    Watcher() = std::move(watcher);
}

std::string JetMirrorFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset; without either variable, the system's temporary folder is
    // used.
    fs::path base = cache && *cache ? fs::path(cache)
                    : home && *home ? fs::path(home) / ".cache"
                                    : fs::temp_directory_path();
    return (base / "trendview" / "jet").string();
}

std::string JetMirrorOf(const std::string& jetPath) {
    // The stamp is taken before any reading, so a write during the build shows up as a difference
    // at the end.
    const FileStamp before = StampOf(jetPath);
    const fs::path folder = JetMirrorFolder();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw DbError(dberr::CannotOpenFile, "The cache folder " + folder.string() +
                                                 " cannot be created (" + error.message() + ")");
    const std::string prefix = MirrorPrefix(jetPath);
    // For a file of 20480 bytes the name is <prefix>-20480-<time count>-m1.sqlite, so a new size,
    // modification time or layout gives a new name.
    const fs::path mirror =
        folder / (prefix + "-" + std::to_string(before.size) + "-" +
                  std::to_string(before.modified) + "-" + MirrorLayout + ".sqlite");
    // When the check itself fails, exists returns false and the mirror is built anew.
    if (fs::exists(mirror, error))
        return mirror.string();
    // The part file carries the process id, so two processes building the same mirror write
    // different files; a leftover from an earlier run with the same id is removed first.
    const fs::path part = mirror.string() + ".part-" + std::to_string(::getpid());
    fs::remove(part, error);
    BuildMirror(jetPath, part.string());
    // A file that changed during the build may have been read half old and half new, so the part
    // is thrown away.
    if (StampOf(jetPath) != before) {
        fs::remove(part, error);
        throw DbError(dberr::Locked,
                      "The Jet file changed while it was read (another program is writing it): " +
                          jetPath);
    }
    // The mirror appears under its name only through this rename, once it is complete.
    fs::rename(part, mirror, error);
    if (error) {
        const std::string reason = error.message();
        fs::remove(part, error);
        throw DbError(dberr::CannotOpenFile, "The mirror of the Jet file cannot be kept in " +
                                                 folder.string() + " (" + reason + "): " + jetPath);
    }
    // Runs only after the new mirror is in place, which is passed as the one to keep.
    RemoveOlderMirrors(folder, prefix, mirror);
    return mirror.string();
}

} // namespace tv
