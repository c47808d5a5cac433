"""The page command bridge in the real program: a site page, and a frame of
another origin inside it, reach the bridge's scripts, and every command they
send is refused; bad input and a flood leave the program running."""

import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OTHER_HOST = "elsewhere.test"
CHANNEL_FETCH = "plugin:__vitrine_channel__|fetch"
NOWHERE = ["greet", "plugin:window|no_such_command", "plugin:unknown|run", "plugin:window|TITLE",
           "plugin:__vitrine_channel__|push", "__vitrine_channel__|fetch"]


def group_commands():
    """Every command of the nine groups, as pages name them, read from the
    program's own tables."""
    with open(os.path.join(REPOSITORY, "desktop", "context", "access_tables.cpp"), encoding="utf-8") as tables:
        source = tables.read()
    names = []
    for group, body in re.findall(r"constexpr std::array<Names, \d+> (\w+)_commands = \{(.*?)\};", source, re.S):
        names += [f"plugin:{group}|{command}" for command in re.findall(r'"(\w+)"', body)]
    return names


# Calls every name with invoke() and gives back what each answer was.
INVOKE_ALL = """
(async (names) => {
  const out = [];
  for (const name of names) {
    try {
      const value = await window.__VITRINE_INTERNALS__.invoke(name, {value: "changed", label: "main"});
      out.push({name: name, ok: true, value: value});
    } catch (error) {
      out.push({name: name, ok: false, value: error});
    }
  }
  return out;
})(%s)
"""


class CommandBridge(harness.ProgramTestCase):
    def open_site_page(self, body=""):
        self.site.page("/", body=body)
        program = self.launch()
        page = self.wait_page(path="/")
        window = self.main_window(program)
        return program, page, window

    def assert_all_refused(self, page, names):
        answers = self.site.run_js(page, INVOKE_ALL % json.dumps(names), timeout=120)
        self.assertEqual([a["name"] for a in answers], names)
        for answer in answers:
            self.assertEqual((answer["ok"], answer["value"]),
                             (False, "Command " + answer["name"] + " not allowed by ACL"), answer)

    def assert_unchanged(self, program, page, window):
        self.assertTrue(program.running(), "the program ended")
        self.assertEqual(self.site.alive(page), self.site.url("/"))
        now = self.display.window(window.id)
        self.assertEqual(now["title"], "Quorvane")
        self.assertEqual((now["width"], now["height"]), (window["width"], window["height"]))
        self.assertTrue(now["viewable"])

    def test_site_page_sees_the_scripts_and_is_refused_every_command(self):
        program, page, window = self.open_site_page()
        names = group_commands()
        self.assertEqual(len(names), 163)
        seen = self.site.run_js(page, """({
            ipc: typeof window.__VITRINE_IPC__,
            internals: typeof window.__VITRINE_INTERNALS__,
            window: window.__VITRINE_INTERNALS__.metadata.currentWindow.label,
            webview: window.__VITRINE_INTERNALS__.metadata.currentWebview.label,
            sep: window.__VITRINE_INTERNALS__.path.sep,
            event: typeof window.__VITRINE_INTERNALS__.event.unregisterListener,
        })""")
        self.assertEqual(seen, {"ipc": "object", "internals": "object", "window": "main", "webview": "main",
                                "sep": "/", "event": "function"})
        self.assert_all_refused(page, names + NOWHERE)
        self.assert_unchanged(program, page, window)

    def test_channel_fetch_is_answered_without_refusal(self):
        program, page, window = self.open_site_page()
        answer = self.site.run_js(page, """window.__VITRINE_INTERNALS__.invoke(%r, {id: 1})
            .then((v) => ({ok: true, value: v}), (e) => ({ok: false, value: e}))""" % CHANNEL_FETCH)
        self.assertEqual(answer, {"ok": True, "value": None})
        self.assert_unchanged(program, page, window)

    def test_frame_of_another_origin_is_refused_the_same_way(self):
        frame_url = self.site.url("/frame", host=OTHER_HOST)
        self.site.page("/frame", host=OTHER_HOST)
        program, page, window = self.open_site_page(body=f'<iframe src="{frame_url}"></iframe>')
        frame = self.wait_page(path="/frame", host=OTHER_HOST)
        self.assertFalse(frame["top"])
        self.assert_all_refused(frame, group_commands() + NOWHERE)
        # The frame cannot lend itself another origin: what it says is ignored.
        spoof = self.site.run_js(frame, """new Promise((resolve) => {
            const message = JSON.stringify({key: "x", cmd: "greet", origin: "vitrine://localhost"});
            window.__VITRINE_IPC__.postMessage(message, (ok, json) => resolve({ok: ok, json: json}));
            setTimeout(() => resolve("no answer"), 3000);
        })""")
        self.assertEqual(spoof, "no answer")
        self.assert_unchanged(program, page, window)

    def test_a_frames_function_from_an_earlier_document_is_refused(self):
        # A same-origin parent keeps the child's native post function, then the
        # child moves to another origin: the kept function must not post on
        # behalf of the frame's new document. An oversized message tells the
        # two apart from the page: a live function refuses it with an answer,
        # a stale one answers nothing.
        self.site.page("/child")
        self.site.page("/frame", host=OTHER_HOST)
        program, page, window = self.open_site_page(body='<iframe id=child src="/child"></iframe>')
        self.wait_page(path="/child")
        probe = """new Promise((resolve) => {
            window.kept(window.big, (ok, json) => resolve({ok: ok, value: JSON.parse(json)}));
            setTimeout(() => resolve("no answer"), 3000);
        })"""
        self.site.run_js(page, """(window.big = "x".repeat(2 << 20),
            window.kept = document.getElementById("child").contentWindow.__vitrine_ipc_post, typeof window.kept)""")
        self.assertEqual(self.site.run_js(page, probe),
                         {"ok": False, "value": "invalid request: message too large"})
        since = self.site.mark()
        self.site.run_js(page, 'document.getElementById("child").src = %s; 0' % json.dumps(
            self.site.url("/frame", host=OTHER_HOST)))
        self.wait_page(path="/frame", host=OTHER_HOST, since=since)
        self.assertEqual(self.site.run_js(page, probe), "no answer")
        self.assert_unchanged(program, page, window)

    def test_bad_input_and_a_flood_leave_the_program_running(self):
        program, page, window = self.open_site_page()
        answers = self.site.run_js(page, BAD_INPUT, timeout=120)
        # Without the key nothing is answered; with it, every malformed request
        # is refused, and the native function ignores what is not (text, function).
        self.assertEqual(answers["unkeyed"], ["no answer"] * answers["unkeyed_count"])
        for answer in answers["keyed"]:
            self.assertFalse(answer["ok"], answer)
        self.assertTrue(answers["native_kept"])
        self.assertEqual(answers["after"], "Command plugin:window|title not allowed by ACL")
        flood = self.site.run_js(page, FLOOD, timeout=300)
        self.assertEqual(flood, {"calls": 5000, "refused": 5000})
        self.assert_unchanged(program, page, window)


BAD_INPUT = """
(async () => {
  const ipc = window.__VITRINE_IPC__;
  const post = (text) => new Promise((resolve) => {
    try { ipc.postMessage(text, (ok, json) => resolve({ok: ok, value: JSON.parse(json)})); }
    catch (e) { resolve({thrown: String(e)}); }
    setTimeout(() => resolve("no answer"), 4000);
  });
  const huge = "a".repeat(8 << 20);
  const unkeyed = ["", "not json", "{", "[]", "null", "42", JSON.stringify({cmd: "plugin:window|title"}),
    JSON.stringify({key: "0".repeat(32), cmd: "plugin:window|title"}), JSON.stringify({key: 1, cmd: "greet"}),
    "\\u0000\\u0001\\u0002", JSON.stringify({key: null, cmd: huge.slice(0, 1000)})];
  const results = {unkeyed: await Promise.all(unkeyed.map(post)), unkeyed_count: unkeyed.length};
  const invoke = window.__VITRINE_INTERNALS__.invoke;
  const settle = (p) => p.then((v) => ({ok: true, value: v}), (e) => ({ok: false, value: e}));
  results.keyed = await Promise.all([
    settle(invoke("")), settle(invoke(huge)), settle(invoke("plugin:window|title\\u0000")),
    settle(invoke("\\u001b[2J\\r\\n")), settle(invoke(42)), settle(invoke(null)), settle(invoke({})),
    settle(invoke(["plugin:window|title"])), settle(invoke("plugin:window|title", [1, 2])),
    settle(invoke("plugin:window|title", "payload")), settle(invoke("x".repeat(300))),
    settle(invoke("plugin:window|title", {big: huge})),
  ]);
  // The native function: wrong arguments are ignored, and it cannot be replaced.
  const native = window.__vitrine_ipc_post;
  try { native(); native(1, 2); native("{}", "not a function"); native({}, () => {}); } catch (e) {}
  try { window.__vitrine_ipc_post = () => {}; } catch (e) {}
  try { delete window.__vitrine_ipc_post; } catch (e) {}
  results.native_kept = window.__vitrine_ipc_post === native;
  results.after = await invoke("plugin:window|title").catch((e) => e);
  return results;
})()
"""

FLOOD = """
(async () => {
  const invoke = window.__VITRINE_INTERNALS__.invoke;
  const calls = [];
  for (let i = 0; i < 5000; i++) calls.push(invoke("plugin:window|set_title", {value: "flood " + i}).then(() => 0, () => 1));
  const refused = (await Promise.all(calls)).reduce((a, b) => a + b, 0);
  return {calls: calls.length, refused: refused};
})()
"""


if __name__ == "__main__":
    harness.main()
