#include "run_shell.h"

// The program takes no command-line options: the arguments are not looked at.
int main() {
  quorvane::run_shell();
  return 0;
}
