// Child processes: start a program with its output sent to files, wait for the ones started,
// and the facts a parent needs about itself (its executable, its id, whether stderr is a
// terminal). Used by the balancing simulator to spread rounds over worker processes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bt {

/// How a child process ended.
struct ProcessExit {
  int id = 0;
  /// The exit code; -1 when a signal ended it.
  int code = -1;
  /// The signal that ended it; 0 when it exited.
  int signal = 0;
  bool Succeeded() const { return signal == 0 && code == 0; }
};

namespace Process {
/// Starts `argv` (argv[0] is the program: a path, or a name looked up on PATH) with its
/// standard output written to `stdoutPath` and its standard error to `stderrPath` (both
/// created or truncated) and no standard input. Returns the child's id, or nothing with `error` filled.
std::optional<int> Start(const std::vector<std::string>& argv, const std::string& stdoutPath,
                         const std::string& stderrPath, std::string* error);
/// Waits until the child `id` ends; nothing when it is not a child of this process.
std::optional<ProcessExit> Wait(int id);
/// The child `id`'s end when it has ended, without waiting; nothing while it runs.
std::optional<ProcessExit> TryWait(int id);
/// Waits until any child ends; nothing when no child is left.
std::optional<ProcessExit> WaitAny();
/// The path of the running executable ("" when the system does not say).
std::string ExecutablePath();
/// This process's id.
int Id();
/// True when standard error is a terminal (progress may then redraw one line).
bool StderrIsTerminal();
}  // namespace Process

}  // namespace bt
