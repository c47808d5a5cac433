#pragma once
// Runs a program as a child process and collects what it wrote and how it ended.

#include <sys/resource.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct ResourceLimit {
  int resource;  // RLIMIT_*
  rlim_t value;
};

struct ChildRun {
  std::vector<std::string> arguments;  // arguments[0] is the program's path
  // Variables to set, or to remove when the value is nothing; the rest of
  // the environment is inherited.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  std::vector<ResourceLimit> limits;
  std::chrono::seconds timeout{60};
};

struct ChildResult {
  bool exited = false;  // ended with exit(); otherwise by a signal
  int status = -1;      // exit status, or the signal number
  bool timed_out = false;
  std::string standard_output;
  std::string standard_error;
};

// Starts the child, waits for it (killing it after the timeout) and returns
// what it wrote to standard output and standard error.
ChildResult run_child(const ChildRun& run);

}  // namespace test_support
