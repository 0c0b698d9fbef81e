/*
 * Starts child processes with their output sent to files, and collects how they ended. Start
 * returns a process id, which Wait or TryWait takes; WaitAny takes whichever child ends first.
 * Collecting a child uses up its id, so an ending is reported once and a later wait on that id
 * gives nothing.
 */
#include "platform/process/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace bt::Process {

namespace {
// Only the field that applies is set: an exit with status 3 gives code 3, a kill by SIGKILL gives
// signal 9, and the other field keeps its default.
ProcessExit FromStatus(int id, int status) {
  ProcessExit exit;
  exit.id = id;
  if (WIFEXITED(status)) exit.code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) exit.signal = WTERMSIG(status);
  return exit;
}

std::optional<ProcessExit> WaitFor(pid_t which) {
  int status = 0;
  while (true) {
    pid_t id = waitpid(which, &status, 0);
    if (id > 0) return FromStatus(static_cast<int>(id), status);
    // A signal handler can interrupt the wait while the child still runs, so it starts over; other
    // errors, such as having no child to wait for, give nothing.
    if (id < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}
}  // namespace

std::optional<int> Start(const std::vector<std::string>& argv, const std::string& stdoutPath,
                         const std::string& stderrPath, std::string* error) {
  if (argv.empty()) {
    *error = "no program to start";
    return std::nullopt;
  }
#ifdef __EMSCRIPTEN__
  // A page has no processes; the balancing simulator is a desktop tool.
  (void)stdoutPath;
  (void)stderrPath;
  *error = "a browser page cannot start processes (run the simulator on a desktop build)";
  return std::nullopt;
#endif
  // The pointers borrow argv's strings, and the closing null marks the end of the list for
  // posix_spawnp.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t id = 0;
  int result = posix_spawnp(&id, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (result != 0) {
    *error = "cannot start " + argv[0] + ": " + std::strerror(result);
    return std::nullopt;
  }
  return static_cast<int>(id);
}

std::optional<ProcessExit> Wait(int id) { return WaitFor(static_cast<pid_t>(id)); }

std::optional<ProcessExit> TryWait(int id) {
  int status = 0;
  pid_t ended = 0;
  do ended = waitpid(static_cast<pid_t>(id), &status, WNOHANG);
  while (ended < 0 && errno == EINTR);
  // 0 means the child is still running and -1 that it cannot be waited for; both give nothing.
  if (ended <= 0) return std::nullopt;
  return FromStatus(static_cast<int>(ended), status);
}

std::optional<ProcessExit> WaitAny() { return WaitFor(-1); }

std::string ExecutablePath() {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
}

int Id() { return static_cast<int>(getpid()); }

bool StderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace bt::Process
