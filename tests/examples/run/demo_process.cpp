/*
 * Runs the built demo as a separate process and collects what it printed and how it ended. RunDemo
 * makes a fresh relative temp folder, builds an argv that points the demo's cache inside it, then
 * forks. StartDemo, in the child, ties the demo's life to the test program, sends stdin to
 * /dev/null and stdout/stderr to files, and execs. The parent waits, retrying on EINTR, reads both
 * files, and removes the folder whatever happened. LinesStartingWith then counts output lines by
 * prefix.
 */
#include "demo_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef NORVANE_DEMO_PROGRAM
#error "the build passes the demo's path as NORVANE_DEMO_PROGRAM"
#endif

namespace {

// A file that cannot be opened reads as an empty string, because streaming a failed buffer inserts
// nothing.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void StartDemo(pid_t parent, char* const* argv, const char* out, const char* err) {
    // A test program that CTest ends for taking too long must not leave a
    // demo behind that would hang on.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) {
        // The getppid check covers a parent that died before prctl took effect; exit code 127
        // marks a child that never reached the demo.
        _exit(127);
    }
    // With /dev/null as input, a demo that reads stdin gets end of file at once instead of
    // waiting.
    int input = open("/dev/null", O_RDONLY);
    int output = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int errors = open(err, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (input < 0 || output < 0 || errors < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0 ||
        dup2(errors, 2) < 0) {
        _exit(127);
    }
    // execv returns only on failure.
    execv(argv[0], argv);
    _exit(127);
}

}  // namespace

DemoRun RunDemo(const std::vector<std::string>& arguments) {
    // Relative, so the cache folder stays short whatever the build folder's
    // path: the vendor library takes at most 75 characters.
    char folderTemplate[] = "demo-XXXXXX";
    // exitCode stays -1 whenever the demo never ran or could not be waited for.
    DemoRun run;
    if (mkdtemp(folderTemplate) == nullptr) {
        run.err = "could not make a folder for the run";
        return run;
    }
    const std::string folder = folderTemplate;
    const std::string out = folder + "/out.txt";
    const std::string err = folder + "/err.txt";

    std::vector<std::string> words = {NORVANE_DEMO_PROGRAM, "--folder", folder + "/cache"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        // The pointers stay valid while words is neither resized nor destroyed, and it lives until
        // the function returns.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    const pid_t parent = getpid();
    const pid_t child = fork();
    // A fork failure returns -1, which skips the wait and leaves ended at -1, reported below.
    if (child == 0) {
        StartDemo(parent, argv.data(), out.c_str(), err.c_str());
    }
    int status = 0;
    pid_t ended = -1;
    if (child > 0) {
        do {
            ended = waitpid(child, &status, 0);
        } while (ended < 0 && errno == EINTR);
    }
    if (ended == child) {
        // A demo killed by SIGKILL (9) reports 128 + 9 = 137.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = ReadFile(out);
        run.err = ReadFile(err);
    } else {
        run.err = "could not start the demo or wait for it";
    }
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the test.
    std::filesystem::remove_all(folder, ignored);
    return run;
}

size_t LinesStartingWith(const std::string& text, const std::string& prefix) {
    size_t count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // A line shorter than the prefix compares unequal, and an empty prefix counts every line.
        if (line.compare(0, prefix.size(), prefix) == 0) {
            ++count;
        }
    }
    return count;
}
