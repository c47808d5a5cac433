"""Memory of the real program before, during and after a flood of command
requests from a site page. Reports numbers; asserts nothing.

Run as root (it makes its own namespaces, like the end-to-end tests):

    python3 bench/acl/bridge_flood_memory.py --program build/desktop/quorvane \
        --xtool build/tests/e2e/qv-xtool [--artifacts DIR]
"""

import os
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
import harness  # noqa: E402

FLOODS = {
    "refused invokes": """(async () => {
        const invoke = window.__VITRINE_INTERNALS__.invoke;
        const calls = [];
        for (let i = 0; i < 20000; i++) calls.push(invoke("plugin:window|set_title", {value: "t" + i}).catch(() => 0));
        await Promise.all(calls);
        return calls.length;
    })()""",
    "unkeyed posts (dropped)": """(async () => {
        for (let i = 0; i < 20000; i++) window.__VITRINE_IPC__.postMessage('{"cmd":"x"}', () => {});
        await new Promise((resolve) => setTimeout(resolve, 2000));
        return 20000;
    })()""",
    "900 KiB requests": """(async () => {
        const invoke = window.__VITRINE_INTERNALS__.invoke;
        const big = "x".repeat(900 << 10);
        const calls = [];
        for (let i = 0; i < 300; i++) calls.push(invoke("plugin:window|set_title", {value: big}).catch(() => 0));
        await Promise.all(calls);
        return calls.length;
    })()""",
}


def mib(value):
    return f"{value / (1 << 20):8.1f}"


class FloodMemory(harness.ProgramTestCase):
    def measure(self, program):
        pids = program.tree()
        return harness.proportional_set_size(program.pid), sum(harness.proportional_set_size(p) for p in pids)

    def test_report(self):
        self.site.page("/")
        program = self.launch()
        page = self.wait_page(path="/")
        time.sleep(3)  # let the start settle
        rows = []
        for name, code in FLOODS.items():
            before = self.measure(program)
            peak = list(before)
            done = threading.Event()

            def sample():
                while not done.is_set():
                    now = self.measure(program)
                    peak[0], peak[1] = max(peak[0], now[0]), max(peak[1], now[1])
                    time.sleep(0.05)

            sampler = threading.Thread(target=sample)
            sampler.start()
            started = time.monotonic()
            try:
                self.site.run_js(page, code, timeout=300)
            finally:
                done.set()
                sampler.join()
            seconds = time.monotonic() - started
            time.sleep(5)
            after = self.measure(program)
            self.assertTrue(program.running(), f"the program ended during: {name}")
            rows.append((name, before, peak, after, seconds))
        print("\nPSS in MiB: program process / program with its engine processes")
        print(f"{'flood':26} {'before':>19} {'peak during':>19} {'5 s after':>19} {'seconds':>8}")
        for name, before, peak, after, seconds in rows:
            print(f"{name:26} {mib(before[0])} /{mib(before[1])} {mib(peak[0])} /{mib(peak[1])} "
                  f"{mib(after[0])} /{mib(after[1])} {seconds:8.1f}")


if __name__ == "__main__":
    harness.main()
