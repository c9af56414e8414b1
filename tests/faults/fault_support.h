#pragma once

// What the fault tests share: starting brindlewick-join in a child process,
// FIFOs the test feeds so a run is provably under way, small file systems of
// the test's own, and snapshots of folders to prove nothing changed.

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/file_bytes.h"
#include "support/test_folder.h"

namespace brindlewick::faults {

namespace fs = std::filesystem;

using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;

// Every entry below a folder (hidden ones too) with the bytes of each file,
// so a comparison proves that nothing was added, removed or changed.
inline std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        const std::string name = fs::relative(path, folder).string();
        if (it->is_fifo(error)) {
            entries[name] = "<fifo>";
        } else if (it->is_regular_file(error)) {
            entries[name] = ReadBytes(path);
        } else {
            entries[name] = "<folder>";
        }
    }
    return entries;
}

// The names alone, for messages when a snapshot differs.
inline QStringList Names(const std::map<std::string, std::string>& snapshot) {
    QStringList names;
    for (const auto& [name, bytes] : snapshot) {
        names << QString::fromStdString(name);
    }
    return names;
}

inline bool IsRoot() {
    return ::geteuid() == 0;
}

// brindlewick-join as built, named by CTest.
inline std::string JoinProgram() {
    const char* program = std::getenv("BRINDLEWICK_JOIN");
    return program != nullptr ? program : "";
}

// One start of brindlewick-join: its arguments, and what the child does to
// itself before it becomes the program (limits, signal dispositions).
struct Launch {
    std::vector<std::string> arguments;
    fs::path folder;      // working folder; standard output and error are kept beside it
    fs::path configHome;  // XDG_CONFIG_HOME and HOME of the child
    std::function<void()> inChild;
    // A program that runs brindlewick-join, such as strace, with its arguments
    // before the joiner's path; found through PATH.
    std::vector<std::string> wrapper;
};

struct Finished {
    int status = 0;
    std::string out;
    std::string err;

    bool exitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
    bool killedBy(int signalNumber) const {
        return WIFSIGNALED(status) && WTERMSIG(status) == signalNumber;
    }
    QString describe() const {
        return QStringLiteral("status %1, stdout \"%2\", stderr \"%3\"")
            .arg(status)
            .arg(QString::fromStdString(out.substr(0, 300)), QString::fromStdString(err));
    }
};

class Child {
public:
    explicit Child(const Launch& launch)
        : outPath_(launch.folder.parent_path() / "child.out"),
          errPath_(launch.folder.parent_path() / "child.err") {
        std::fflush(nullptr);
        int inPipe[2];
        if (::pipe(inPipe) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            // Standard input is a pipe with no writer: reads give end of file.
            ::close(inPipe[1]);
            ::dup2(inPipe[0], 0);
            const int out = ::open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0 || err < 0 || ::chdir(launch.folder.c_str()) != 0) {
                ::_exit(125);
            }
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::setenv("XDG_CONFIG_HOME", launch.configHome.c_str(), 1);
            ::setenv("HOME", launch.configHome.c_str(), 1);
            // What the test process may have set is not the program's business.
            for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) {
                std::signal(signalNumber, SIG_DFL);
            }
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            if (launch.inChild) {
                launch.inChild();
            }
            const std::string program = JoinProgram();
            std::vector<char*> argv;
            for (const std::string& argument : launch.wrapper) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(const_cast<char*>(program.c_str()));
            for (const std::string& argument : launch.arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(inPipe[0]);
        ::close(inPipe[1]);
    }

    pid_t pid() const { return pid_; }

    Finished wait() {
        Finished finished;
        while (::waitpid(pid_, &finished.status, 0) < 0 && errno == EINTR) {
        }
        finished.out = ReadBytes(outPath_);
        finished.err = ReadBytes(errPath_);
        return finished;
    }

private:
    fs::path outPath_;
    fs::path errPath_;
    pid_t pid_ = -1;
};

inline Finished Run(const Launch& launch) {
    return Child(launch).wait();
}

// The writing end of a FIFO that a child reads as an input. Opening it waits
// until the child has opened the other end, so once open() returns the run
// is provably under way: its output is open and it is reading this input.
class FifoWriter {
public:
    explicit FifoWriter(const fs::path& path) : path_(path) {}
    ~FifoWriter() { close(); }
    bool open() {
        file_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        return file_ >= 0;
    }
    bool write(const std::string& bytes) {
        return ::write(file_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    void close() {
        if (file_ >= 0) {
            ::close(file_);
            file_ = -1;
        }
    }

private:
    fs::path path_;
    int file_ = -1;
};

// A small tmpfs of the test's own on a folder it made, unmounted when done.
// Only root may mount; the tests that need one skip otherwise.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const fs::path& at, const char* size = "size=64k") : at_(at) {
        fs::create_directories(at_);
        mounted_ = ::mount("brindlewick-test", at_.c_str(), "tmpfs", 0, size) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) {
            ::umount2(at_.c_str(), MNT_DETACH);
        }
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly() {
        return ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    fs::path at_;
    bool mounted_ = false;
};

}  // namespace brindlewick::faults
