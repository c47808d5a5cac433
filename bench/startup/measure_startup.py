#!/usr/bin/python3
"""Start-up cost of the program beside its floor, in one run.

For the real program and for the floor (a bare GTK 4 + WebKitGTK window
loading the same address, quorvane-startup-floor), alternately and several
times each, inside the end-to-end sandbox (tests/e2e/harness: private
namespaces, local HTTPS site, Xvfb, private bus, the same harness
settings for both):

- time to first script: from just before exec to the moment the site
  page's first script runs (the page's own clock, Date.now(), reported to
  the test server; the same wall clock as the exec time);
- peak memory: the highest sum over the whole process tree (the program
  and every process it started: the engine's network and web processes,
  their sandbox helpers) of the proportional set size (PSS: each shared page
  divided among all its mappers on the machine, so it varies with what
  else runs), of the unique set size (USS: private pages only, independent of
  other processes) and of the resident set size (RSS),
  sampled every 25 ms from exec until 1.5 s after the first script ran.

Each run starts with a fresh HOME (a first launch, profile created), unless
--warm is given (then every run reuses one profile per subject, after a
discarded first run). Run as root:

  bench/startup/measure_startup.py --program build/desktop/quorvane \\
      --floor build/bench/startup/quorvane-startup-floor --xtool build/tests/e2e/qv-xtool
"""

import argparse
import json
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
import harness  # noqa: E402
from harness import program as program_module  # noqa: E402
from harness import sandbox  # noqa: E402

SAMPLE_SECONDS = 0.025
HOLD_AFTER_FIRST_SCRIPT = 1.5
TARGET_RATIO = 1.10


def tree_memory(root_pid):
    pids = [root_pid] + program_module.descendants(root_pid)
    pss = sum(program_module.proportional_set_size(p) for p in pids)
    uss = sum(program_module.unique_set_size(p) for p in pids)
    rss = sum(program_module.resident_set_size(p) for p in pids)
    return pss, uss, rss, len(pids)


def one_run(world, argv, home, log_dir):
    world.site.reset()
    env = world.environment(home)
    started = program_module.Program(argv, env, log_dir)
    peak_pss = peak_uss = peak_rss = peak_processes = 0
    first_script = None
    pss_at_first_script = 0
    hold_until = None
    deadline = time.monotonic() + 60
    try:
        while time.monotonic() < deadline:
            pss, uss, rss, processes = tree_memory(started.pid)
            if pss > peak_pss:
                peak_pss, peak_processes = pss, processes
            peak_uss = max(peak_uss, uss)
            peak_rss = max(peak_rss, rss)
            if first_script is None:
                found = world.site.reports(kind="script", host=harness.SITE_HOST,
                                           where=lambda r: r["top"] and r["location"] == harness.SITE_URL)
                if found:
                    first_script = found[0]["first_script"] / 1000.0 - started.exec_time
                    pss_at_first_script = peak_pss
                    hold_until = time.monotonic() + HOLD_AFTER_FIRST_SCRIPT
            elif time.monotonic() >= hold_until:
                break
            if not started.running():
                break
            time.sleep(SAMPLE_SECONDS)
    finally:
        started.kill_tree()
    if first_script is None:
        raise RuntimeError(f"{argv[0]}: the site page's first script did not run; see {started.stderr_path}")
    return {"first_script_s": first_script, "peak_pss_mib": peak_pss / 2**20, "peak_uss_mib": peak_uss / 2**20,
            "peak_pss_to_first_script_mib": pss_at_first_script / 2**20,
            "peak_rss_mib": peak_rss / 2**20, "processes": peak_processes}


def summary(runs, key):
    values = [r[key] for r in runs]
    return {"median": statistics.median(values), "mean": statistics.fmean(values), "min": min(values),
            "max": max(values)}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--xtool", required=True)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--warm", action="store_true", help="reuse one profile per subject (second launches)")
    parser.add_argument("--json", help="also write the results to this file")
    parser.add_argument("--artifacts", default=os.path.join(HERE, "..", "..", "tests", "artifacts", "startup"))
    options = parser.parse_args()
    for name in ("program", "floor", "xtool", "artifacts"):
        setattr(options, name, os.path.abspath(getattr(options, name)))
    if options.json:
        options.json = os.path.abspath(options.json)

    sandbox.enter(deadline_seconds=1800)
    sandbox.reap_as_init()
    world = harness.World(options)
    subjects = {"floor": [options.floor, harness.SITE_URL], "program": [options.program]}
    results = {name: [] for name in subjects}
    try:
        homes = {name: program_module.make_home(f"warm-{name}") for name in subjects}
        # One discarded run of each first: the disk cache, and the warm profile.
        for name, argv in subjects.items():
            one_run(world, argv, homes[name], os.path.join(options.artifacts, f"{name}-warmup"))
        for number in range(options.runs):
            for name, argv in subjects.items():
                home = homes[name] if options.warm else program_module.make_home(f"{name}-{number}")
                run = one_run(world, argv, home, os.path.join(options.artifacts, f"{name}-{number}"))
                results[name].append(run)
                print(f"{name:8} run {number + 1}: first script {run['first_script_s'] * 1000:7.1f} ms, "
                      f"peak PSS {run['peak_pss_mib']:6.1f} MiB (to first script {run['peak_pss_to_first_script_mib']:6.1f}), USS {run['peak_uss_mib']:6.1f} MiB, RSS {run['peak_rss_mib']:6.1f} MiB, "
                      f"{run['processes']} processes", flush=True)
    finally:
        world.stop()

    report = {"runs": options.runs, "warm": options.warm, "settings": program_module.MACHINE_SETTINGS,
              "results": results, "summary": {}}
    print(f"\n{'first launch' if not options.warm else 'warm profile'}, {options.runs} runs each, medians:")
    for key, unit, scale in (("first_script_s", "ms", 1000), ("peak_pss_mib", "MiB", 1),
                              ("peak_pss_to_first_script_mib", "MiB", 1), ("peak_uss_mib", "MiB", 1),
                              ("peak_rss_mib", "MiB", 1)):
        floor = summary(results["floor"], key)
        program = summary(results["program"], key)
        ratio = program["median"] / floor["median"]
        report["summary"][key] = {"floor": floor, "program": program, "ratio": ratio}
        verdict = "within" if ratio <= TARGET_RATIO else "OVER"
        print(f"  {key:29} floor {floor['median'] * scale:8.1f} {unit}   program {program['median'] * scale:8.1f} "
              f"{unit}   ratio {ratio:5.3f} ({verdict} {TARGET_RATIO:.2f}x)")
    if options.json:
        with open(options.json, "w") as f:
            json.dump(report, f, indent=2)
    sys.stdout.flush()
    os._exit(0)


if __name__ == "__main__":
    main()
