"""Without the web engine's library: the empty main window, then the
"Error" dialog above it; Escape dismisses it and the program ends with 101
and the setup failure message."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

ENGINE_LIBRARY = "libwebkitgtk-6.0.so.4"
MESSAGE = ("Failed to setup app: error encountered during setup hook: runtime error: "
           "Could not find the webview runtime, make sure it is installed")


def engine_library_path():
    listing = subprocess.run(["ldconfig", "-p"], capture_output=True, text=True, timeout=30).stdout
    for line in listing.splitlines():
        if line.strip().startswith(ENGINE_LIBRARY + " ") and "x86-64" in line:
            return os.path.realpath(line.split("=>")[1].strip())
    raise FileNotFoundError(ENGINE_LIBRARY)


class MissingEngine(harness.ProgramTestCase):
    def setUp(self):
        super().setUp()
        # Inside the namespace only: an empty file over the real library.
        self.library = engine_library_path()
        harness.sandbox.hide_file(self.library)
        self.addCleanup(harness.sandbox.unhide_file, self.library)

    def show_dialog(self):
        watch = self.watch_maps(90)
        started = self.launch()
        main = watch.wait(lambda e: e["event"] == "map" and e["pid"] == started.pid and e["title"] == "Quorvane", 30)
        dialog = self.display.wait_window(title="Error", pid=started.pid, timeout=30)
        return started, main, dialog

    def test_error_dialog_over_empty_window_then_101(self):
        started, main, dialog = self.show_dialog()
        windows = {w.id: w for w in self.display.windows(pid=started.pid, viewable=True)}
        self.assertIn(main.id, windows, "the empty main window stays on screen behind the dialog")
        self.assertIn(dialog.id, windows)
        self.assertGreater(windows[dialog.id]["stack"], windows[main.id]["stack"], "the dialog is above")
        self.assertEqual(dialog["transient_for"], 0, "the dialog has no parent window")
        self.screenshot("runtime-missing-dialog.png")
        self.assertEqual(self.site.requests(), [], "no page is loaded without an engine")

        self.display.key(dialog.id, "Escape")
        self.assertEqual(started.wait(30), 101)
        stderr = started.stderr()
        self.assertIn(MESSAGE, stderr)
        self.assertNotIn("transient parent", stderr, "GTK's warning about a parentless dialog stays off stderr")

    def test_ok_button_dismisses(self):
        started, main, dialog = self.show_dialog()
        self.display.key(dialog.id, "Return")
        self.assertEqual(started.wait(30), 101)
        self.assertIn(MESSAGE, started.stderr())

    def test_close_box_dismisses(self):
        started, main, dialog = self.show_dialog()
        self.display.close(dialog.id)
        self.assertEqual(started.wait(30), 101)
        self.assertIn(MESSAGE, started.stderr())


if __name__ == "__main__":
    harness.main()
