#pragma once

namespace quorvane {

// The start-up sequence: builds the application context on a thread of its
// own and runs the application. It does not return in practice: the platform
// ends the process, with status 0 once the window has closed, or 101 on a
// fatal start-up failure.
void run_shell();

}  // namespace quorvane
