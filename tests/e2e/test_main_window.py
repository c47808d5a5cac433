"""The main window on screen: its size as the page sees it (no window
manager, a decorating window manager, GTK's client-side title bar), its
title from the first map, its minimum size, and that it can grow."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

INNER = (1180, 820)
MINIMUM = (360, 560)


class MainWindow(harness.ProgramTestCase):
    def open_window(self, env=None):
        watch = self.watch_maps(90)
        started = self.launch(env=env)
        first_map = watch.wait(lambda e: e["event"] == "map" and e["pid"] == started.pid, 30)
        page = self.wait_page(path="/")
        window = self.main_window(started)
        return started, watch, first_map, page, window

    def assert_titled_from_first_map(self, watch, first_map, window):
        self.assertEqual(first_map["title"], "Quorvane", "the first window mapped must already carry the title")
        self.assertEqual(first_map["id"], window.id, "the first window mapped is the main window")
        later = [e for e in watch.events() if e["event"] == "title" and e["id"] == window.id
                 and watch.events().index(e) > watch.events().index(first_map) and e["title"] != "Quorvane"]
        self.assertEqual(later, [], "the title changed after the window was mapped")
        self.assertIn('"Quorvane"', self.display_property(window.id, "_NET_WM_NAME"))
        self.assertIn('"Quorvane"', self.display_property(window.id, "WM_NAME"))

    def display_property(self, window_id, name):
        return subprocess.run(["xprop", "-id", str(window_id), name], capture_output=True,
                                              text=True, timeout=10).stdout

    def assert_minimum_hint(self, window, extra=(0, 0)):
        self.assertTrue(window["has_min"], self.display.normal_hints(window.id))
        self.assertEqual((window["min_width"], window["min_height"]),
                         (MINIMUM[0] + extra[0], MINIMUM[1] + extra[1]), self.display.normal_hints(window.id))

    def grow(self, started, page, window, by=(220, 180)):
        since = self.site.mark()
        self.display.resize(window.id, window["width"] + by[0], window["height"] + by[1])
        grown = self.wait_page(kind="resize", page=page["page"], since=since, timeout=20,
                               where=lambda r: (r["width"], r["height"]) == (page["width"] + by[0],
                                                                               page["height"] + by[1]))
        return grown

    def test_without_window_manager(self):
        started, watch, first_map, page, window = self.open_window()
        self.assertEqual((page["width"], page["height"]), INNER)
        self.assertEqual((window["width"], window["height"]), INNER, "undecorated: the X window is the inner area")
        self.assert_titled_from_first_map(watch, first_map, window)
        self.assert_minimum_hint(window)
        self.grow(started, page, window)

    def test_with_decorating_window_manager(self):
        self.display.start_window_manager()
        started, watch, first_map, page, window = self.open_window()
        self.assertEqual((page["width"], page["height"]), INNER)
        self.assertTrue(self.display.window(window.id)["wm_state"], "the window manager manages the window")
        self.assert_titled_from_first_map(watch, first_map, window)
        self.assert_minimum_hint(window)
        self.grow(started, page, window)
        # The window manager holds the window to its minimum size hint: the
        # user cannot make the inner area smaller than 360 x 560.
        since = self.site.mark()
        self.display.resize(window.id, 120, 120)
        shrunk = self.wait_page(kind="resize", page=page["page"], since=since, timeout=20,
                                where=lambda r: r["width"] < page["width"] + 220)
        self.assertEqual((shrunk["width"], shrunk["height"]), MINIMUM)
        self.site.quiet_for(1.0)
        last = self.site.reports(page=page["page"], kind="resize")[-1]
        self.assertEqual((last["width"], last["height"]), MINIMUM)

    def test_with_client_side_header_bar(self):
        # GTK 4 honours GTK_CSD=1 on X11 when the screen is composited and
        # the window manager supports _GTK_FRAME_EXTENTS: it draws its own
        # title bar (a header bar) inside the window, around the content.
        self.display.start_compositing_window_manager()
        started, watch, first_map, page, window = self.open_window(env={"GTK_CSD": "1"})
        self.screenshot("client-side-header-bar.png")
        self.assertEqual((page["width"], page["height"]), INNER)
        self.assertGreater(window["height"], INNER[1], "the header bar adds to the X window")
        self.assert_titled_from_first_map(watch, first_map, window)
        self.grow(started, page, window)


if __name__ == "__main__":
    harness.main()
