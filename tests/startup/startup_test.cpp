// The start-up sequence, seen from outside: the real program as a process.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

using test_support::ChildResult;
using test_support::ChildRun;
using test_support::run_child;

// No windowing system: the program gets as far as run_application.
const std::vector<std::pair<std::string, std::optional<std::string>>> no_display = {
    {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"GDK_BACKEND", std::nullopt}};

// The child starts from no_display and the extra variables are appended after it. run_child
// applies the list in order, so a later entry overrides an earlier one for the same name.
ChildResult run_program(const char* program, std::vector<std::string> arguments = {},
                        std::vector<test_support::ResourceLimit> limits = {},
                        std::vector<std::pair<std::string, std::optional<std::string>>> extra_environment = {}) {
  ChildRun run;
  run.arguments.push_back(program);
  for (auto& argument : arguments) run.arguments.push_back(std::move(argument));
  run.environment = no_display;
  for (auto& variable : extra_environment) run.environment.push_back(std::move(variable));
  run.limits = std::move(limits);
  return run_child(run);
}

// regex_match must cover the whole standard error, so any extra output fails. Line and column are
// wildcards, so edits to the source file do not break the match.
const std::regex no_display_report(
    "thread 'main' failed at desktop/src/run_shell\\.cpp:[0-9]+:[0-9]+:\n"
    "error occurred while running this app: Window\\(\"failed to initialize GTK: cannot open display "
    "\\(DISPLAY=unset, WAYLAND_DISPLAY=unset\\)\"\\)\n");

TEST(Startup, WithoutADisplayTheProgramReportsThePlatformErrorAndExits101) {
  ChildResult result = run_program(QUORVANE_PROGRAM);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.status, 101);
  EXPECT_TRUE(std::regex_match(result.standard_error, no_display_report)) << result.standard_error;
  EXPECT_EQ(result.standard_output, "");
}

// Every list, including empty, blank and non-UTF-8 arguments, must give the same status and output
// as the plain run. arguments.front() labels a failing list; for {"", " ", "\t"} the label is
// empty.
TEST(Startup, CommandLineArgumentsChangeNothing) {
  ChildResult plain = run_program(QUORVANE_PROGRAM);
  const std::vector<std::vector<std::string>> argument_lists = {
      {"--help"},
      {"--version"},
      {"-h", "--display=:0"},
      {"--gtk-debug=all", "--g-fatal-warnings"},
      {"https://elsewhere.test/"},
      {"", " ", "\t"},
      {"\xff\xfe\x80 not utf-8"},
      {"--", "-x", "--gapplication-service"},
  };
  for (const auto& arguments : argument_lists) {
    ChildResult result = run_program(QUORVANE_PROGRAM, arguments);
    EXPECT_EQ(result.status, plain.status) << arguments.front();
    EXPECT_EQ(result.standard_error, plain.standard_error) << arguments.front();
    EXPECT_EQ(result.standard_output, plain.standard_output) << arguments.front();
  }
}

TEST(Startup, AFailingContextBuilderReportsOnItsThreadThenOneLineAndExits101) {
  ChildResult result = run_program(QUORVANE_BAD_VERSION_PROGRAM);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.status, 101);
  // Three lines in order: the context thread's report, its message, and then the main thread's
  // single line.
  const std::regex expected(
      "thread 'builds the generated app context' failed at desktop/context/[a-z_]+\\.cpp:[0-9]+:[0-9]+:\n"
      "invalid package version: Version\\(\"[^\n]*\"\\)\n"
      "generated application context panicked during creation\n");
  EXPECT_TRUE(std::regex_match(result.standard_error, expected)) << result.standard_error;
  // Nothing else ran: in particular the platform never tried the display.
  EXPECT_EQ(result.standard_error.find("GTK"), std::string::npos);
}

// The two lengths are asserted so that a reworded message or thread name is caught. The line must
// also appear whole, ending in a newline.
TEST(Startup, TheMainThreadsLineIs54CharactersAndTheThreadName32) {
  ChildResult result = run_program(QUORVANE_BAD_VERSION_PROGRAM);
  const std::string last_line = "generated application context panicked during creation";
  EXPECT_EQ(last_line.size(), 54u);
  EXPECT_NE(result.standard_error.find(last_line + "\n"), std::string::npos);
  EXPECT_EQ(std::string("builds the generated app context").size(), 32u);
}

// Runs the program with the thread probe preloaded and gives the probe's lines.
std::vector<std::string> probe_lines(std::vector<test_support::ResourceLimit> limits, ChildResult* result_out) {
  // The process id in the name keeps concurrent test processes apart. The file is removed first
  // because the probe opens it with O_APPEND and would add to earlier lines.
  std::filesystem::path output =
      std::filesystem::temp_directory_path() / ("thread-probe-" + std::to_string(getpid()) + ".txt");
  std::filesystem::remove(output);
  ChildResult result = run_program(QUORVANE_PROGRAM, {}, std::move(limits),
                                   {{"LD_PRELOAD", THREAD_PROBE_LIBRARY}, {"THREAD_PROBE_OUTPUT", output.string()}});
  if (result_out != nullptr) *result_out = result;
  std::vector<std::string> lines;
  std::ifstream in(output);
  // If the probe never wrote, the stream fails to open and the result is empty.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::filesystem::remove(output);
  return lines;
}

// rfind at position 0 is a prefix test, matching "key " at the start of a line. The first match
// wins and its remainder goes through stoull. If no line matches, the result is 0, which both
// callers' checks reject.
std::size_t first_value(const std::vector<std::string>& lines, const std::string& key) {
  for (const auto& line : lines) {
    if (line.rfind(key + " ", 0) == 0) return std::stoull(line.substr(key.size() + 1));
  }
  return 0;
}

TEST(StartupLimits, TheContextThreadHasAn8MiBStackWhateverUlimitSays) {
  // Stack limits of 1 MiB, unlimited and 64 MiB must all give an 8 MiB context thread. Status 101
  // is expected because no display is available.
  for (rlim_t stack_limit : {rlim_t{1024} * 1024, RLIM_INFINITY, rlim_t{64} * 1024 * 1024}) {
    ChildResult result;
    auto lines = probe_lines({{RLIMIT_STACK, stack_limit}}, &result);
    EXPECT_EQ(result.status, 101) << result.standard_error;
    // The first thread the program creates is the context thread.
    EXPECT_EQ(first_value(lines, "stack"), 8u * 1024 * 1024) << "ulimit -s " << stack_limit;
  }
}

TEST(StartupLimits, AThreadThatCannotBeCreatedIsReportedWithTheSystemError) {
  // The probe measures the address space at pthread_create, when the
  // context thread's 8 MiB stack is already mapped. A limit a few MiB above
  // what was mapped before the stack lets everything before it fit, and the
  // stack not. How much headroom the failure path itself needs depends on
  // the build, so a few are tried (bounded); one must give the report.
  auto lines = probe_lines({}, nullptr);
  const std::size_t with_stack_kib = first_value(lines, "vmsize-kib");
  ASSERT_GT(with_stack_kib, 8u * 1024);
  // Subtracts the 8 MiB stack and 4 KiB more from the measured size. For example, 20000 KiB
  // measured gives 20000 - 8192 - 4 = 11804 KiB.
  const std::size_t before_stack_kib = with_stack_kib - 8 * 1024 - 4;
  const std::regex expected(
      "thread 'main' failed at desktop/src/run_shell\\.cpp:[0-9]+:[0-9]+:\n"
      "unable to create thread with 8MiB stack: Os \\{ code: 12, kind: OutOfMemory, message: \"Cannot allocate "
      "memory\" \\}\n");
  std::string seen;
  bool reported = false;
  // Stops at the first headroom that produces the report, so there are at most five runs (2 to 6
  // MiB).
  for (std::size_t headroom_mib = 2; headroom_mib <= 6 && !reported; ++headroom_mib) {
    // Converts KiB to bytes. With 11804 KiB and 2 MiB of headroom: (11804 + 2048) * 1024 =
    // 14184448 bytes.
    const rlim_t limit = (before_stack_kib + headroom_mib * 1024) * rlim_t{1024};
    ChildResult result = run_program(QUORVANE_PROGRAM, {}, {{RLIMIT_AS, limit}});
    reported = result.exited && result.status == 101 && std::regex_match(result.standard_error, expected);
    // Collects each attempt's status and standard error for the failure message.
    seen += "headroom " + std::to_string(headroom_mib) + " MiB: status " + std::to_string(result.status) + "\n" +
            result.standard_error;
  }
  EXPECT_TRUE(reported) << seen;
}

}  // namespace
