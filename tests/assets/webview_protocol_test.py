"""Runs the built-in asset protocol's web-view probe under the end-to-end
harness: Xvfb, a private session bus and private namespaces. The probe is a
GoogleTest program; its own report says what failed."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402


class WebViewProtocol(harness.ProgramTestCase):
    def test_probe_passes(self):
        probe = self.launch()
        status = probe.wait(240)
        with open(probe.stdout_path, "rb") as f:
            report = f.read().decode("utf-8", "replace")
        self.assertEqual(status, 0, f"probe failed:\n{report}\n{probe.stderr()[-4000:]}")
        self.assertIn("[  PASSED  ]", report)


if __name__ == "__main__":
    harness.main()
