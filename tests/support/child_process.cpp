/*
 * Runs a program as a child with its standard output and standard error on two pipes, and reads
 * both until they close or the deadline passes. It then reaps the child and records whether it
 * exited and with what status or signal. Environment changes and resource limits are applied
 * between fork and exec, so they affect only the child.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace test_support {

namespace {

void close_pipe(int (&pipe_ends)[2]) {
  for (int& end : pipe_ends) {
    if (end >= 0) close(end);
    end = -1;
  }
}

}  // namespace

ChildResult run_child(const ChildRun& run) {
  ChildResult result;
  int output[2] = {-1, -1};
  int error[2] = {-1, -1};
  // O_CLOEXEC keeps the pipe ends out of the executed program. The dup2 copies do not carry the
  // flag, so standard output and standard error survive exec.
  if (pipe2(output, O_CLOEXEC) != 0 || pipe2(error, O_CLOEXEC) != 0) {
    close_pipe(output);
    close_pipe(error);
    result.standard_error = "pipe failed";
    return result;
  }
  std::vector<char*> argv;
  for (const auto& argument : run.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t child = fork();
  if (child == 0) {
    dup2(output[1], STDOUT_FILENO);
    dup2(error[1], STDERR_FILENO);
    int null_input = open("/dev/null", O_RDONLY);
    if (null_input >= 0) dup2(null_input, STDIN_FILENO);
    for (const auto& [name, value] : run.environment) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    for (const auto& limit : run.limits) {
      rlimit value{limit.value, limit.value};
      // Failing to set a limit exits with 126 and failing exec exits with 127. The parent sees
      // both as ordinary exit statuses.
      if (setrlimit(limit.resource, &value) != 0) _exit(126);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The parent drops its write ends; otherwise reads would never see end of file.
  close(output[1]);
  close(error[1]);
  output[1] = error[1] = -1;

  const auto deadline = std::chrono::steady_clock::now() + run.timeout;
  pollfd fds[2] = {{output[0], POLLIN, 0}, {error[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.standard_output, &result.standard_error};
  int open_count = 2;
  while (open_count > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timed_out = true;
      kill(child, SIGKILL);
      break;
    }
    // When poll fails, the loop retries with the remaining time recomputed.
    if (poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
    for (int index = 0; index < 2; ++index) {
      if (fds[index].fd < 0 || (fds[index].revents & (POLLIN | POLLHUP)) == 0) continue;
      char buffer[4096];
      ssize_t got = read(fds[index].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[index]->append(buffer, static_cast<std::size_t>(got));
      } else {
        // A zero or failed read retires the pipe. Setting fd to -1 makes poll ignore that entry
        // from then on.
        fds[index].fd = -1;
        --open_count;
      }
    }
  }
  close_pipe(output);
  close_pipe(error);
  int status = 0;
  waitpid(child, &status, 0);
  // A killed child ends with exited false and the signal number as status, for example SIGKILL
  // after a timeout.
  if (WIFEXITED(status)) {
    result.exited = true;
    result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.status = WTERMSIG(status);
  }
  return result;
}

}  // namespace test_support
