#!/usr/bin/env python3
"""The headless throttle test as a bench line runs it, in figures.

  bench/throttleline.py [BUILD] [--cables N] [--modules M]

1. One virtual cable alone, then N (default 4) at once: each module's test
   duration (from the JSON results) and the program's CPU time per cable.
2. --repeat on one cable with M (default 3) modules swapped through the
   cable's control socket: the time from one module's test start to the
   next, and what that makes in modules per hour.

The cables run at the real line rate. The CPU is the program's own (user and
system, from the kernel's accounting of the finished child), not the cables'.
Figures only: nothing here fails because a machine is slow.
"""

import argparse
import datetime
import json
import os
import resource
import socket
import statistics
import subprocess
import tempfile
import time


def parse_time(text):
    return datetime.datetime.strptime(text, "%Y-%m-%dT%H:%M:%S.%fZ")


class Cable:
    def __init__(self, build, folder, index):
        self.link = os.path.join(folder, "cable%d" % index)
        serial = "%012d" % (100000000000 + index)
        self.process = subprocess.Popen(
            [os.path.join(build, "sim", "valvora-cable"), "--link", self.link,
             "--etm-serial", serial, "--serial", "%016x" % (0x1000 + index)],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()
        if "ready on" not in line:
            raise SystemExit("cable %d did not start: %r" % (index, line))
        self.control = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.control.connect(self.link + ".ctl")
        self.reader = self.control.makefile("r")

    def command(self, line):
        self.control.sendall((line + "\n").encode())
        first = self.reader.readline().strip()
        if first.startswith("ok") or first.startswith("error"):
            return [first]
        lines = [first]
        while lines[-1] != "end":
            lines.append(self.reader.readline().strip())
        return lines[:-1]

    def status_requests(self):
        return sum(1 for line in self.command("log") if line.split()[1:2] == ["10"])

    def stop(self):
        self.control.close()
        self.process.terminate()
        self.process.wait()


def cpu_of(process):
    """Waits for `process`; its user and system seconds."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    process.wait()
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def program(build, folder, ports, extra=()):
    env = dict(os.environ)
    for name in ("DISPLAY", "QT_QPA_PLATFORM", "VALVORA_PORTS"):
        env.pop(name, None)
    args = [os.path.join(build, "valvora"), "--throttle-test",
            "--report", os.path.join(folder, "m.pdf"),
            "--json", os.path.join(folder, "results.json")]
    for port in ports:
        args += ["--port", port]
    return subprocess.Popen(args + list(extra), stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, env=env)


def results(folder):
    with open(os.path.join(folder, "results.json")) as f:
        return json.load(f)


def durations(doc):
    return [(parse_time(m["ended"]) - parse_time(m["started"])).total_seconds()
            for m in doc["modules"]]


def side_by_side(build, count):
    folder = tempfile.mkdtemp(prefix="valvora-line-")
    cables = [Cable(build, folder, i) for i in range(count)]
    try:
        start = time.monotonic()
        run = program(build, folder, [c.link for c in cables])
        cpu = cpu_of(run)
        wall = time.monotonic() - start
        doc = results(folder)
    finally:
        for c in cables:
            c.stop()
    verdicts = [m["verdict"] for m in doc["modules"]]
    return durations(doc), cpu, wall, verdicts


def repeated(build, modules):
    folder = tempfile.mkdtemp(prefix="valvora-line-")
    cable = Cable(build, folder, 0)
    try:
        run = program(build, folder, [cable.link], ["--repeat"])
        seen = 0
        while seen < modules:
            line = run.stdout.readline()
            if not line:
                raise SystemExit("the program ended early")
            if ": verdict: " not in line:
                continue
            seen += 1
            if seen == modules:
                break
            # The next module: out until the program has seen it go, then in.
            cable.command("etm unplug")
            cable.command("log clear")
            while cable.status_requests() < 2:
                time.sleep(0.05)
            cable.command("etm serial %012d" % (200000000000 + seen))
            cable.command("etm plug")
        run.send_signal(2)
        cpu = cpu_of(run)
        doc = results(folder)
    finally:
        cable.stop()
    starts = sorted(parse_time(m["started"]) for m in doc["modules"])
    gaps = [(b - a).total_seconds() for a, b in zip(starts, starts[1:])]
    return durations(doc), gaps, cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--cables", type=int, default=4)
    parser.add_argument("--modules", type=int, default=3)
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    alone, cpu1, wall1, v1 = side_by_side(build, 1)
    many, cpun, walln, vn = side_by_side(build, args.cables)
    print("| Figure | Measured |")
    print("| --- | --- |")
    print("| One cable alone: test duration | %.2f s (%s) |" % (alone[0], v1[0]))
    print("| One cable alone: program CPU | %.2f s over %.1f s |" % (cpu1, wall1))
    print("| %d cables at once: test durations | %s (%s) |" % (
        args.cables, ", ".join("%.2f s" % d for d in many), ", ".join(vn)))
    worst = max(abs(d - alone[0]) / alone[0] for d in many)
    print("| %d cables at once: farthest from the one alone | %.1f %% |" % (args.cables, worst * 100))
    print("| %d cables at once: program CPU per cable | %.2f s (%.2f s over %.1f s in all) |" % (
        args.cables, cpun / args.cables, cpun, walln))

    tests, gaps, cpur = repeated(build, args.modules)
    per = statistics.mean(gaps)
    print("| --repeat, %d modules: test durations | %s |" % (
        args.modules, ", ".join("%.2f s" % d for d in tests)))
    print("| --repeat: start to next start (swap scripted, no hands) | %s, mean %.2f s |" % (
        ", ".join("%.2f s" % g for g in gaps), per))
    print("| --repeat: modules per hour at that pace | %.0f |" % (3600 / per))
    print("| --repeat: program CPU per module | %.2f s |" % (cpur / args.modules))


if __name__ == "__main__":
    main()
