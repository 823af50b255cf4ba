#!/usr/bin/env python3
"""A monkey session: the real program (built with the sanitizers) under its own Xvfb, driven by
random keys, clicks held 40 ms or more, drags and file names typed into the file selectors
(the malformed inputs, the golden files, a directory, a FIFO, a missing file). The random start
is printed first; `--start N` replays a session.

It fails on a crash, any sanitizer report, a hang (no pass of a dialog or waiting loop for
5 s, seen through tests/monkey/heartbeat.cpp preloaded into the program) and resident memory
that grows over the last half of the session. When the program ends itself (Exit on the main
menu) with status 0, it is started again.

    monkey.py --program build-sanitize/quadrimesh --rundir build-sanitize --minutes 5
"""
import argparse
import os
import pathlib
import random
import shutil
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "e2e"))
import harness  # noqa: E402

HANG_SECONDS = 5.0
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer",
                   "ERROR: UndefinedBehaviorSanitizer")
KEYS = (["Escape"] * 6 + ["Return"] * 3 + ["Tab", "BackSpace", "Delete", "space", "Up", "Down",
        "Left", "Right", "Page_Up", "Page_Down", "Home", "End", "plus", "minus", "F5"] +
        ["F%d" % n for n in range(1, 11)] + list("abcdefghijklmnopqrstuvwxyz0123456789") +
        ["shift+a", "ctrl+a", "alt+x"])


def build_heartbeat(workdir):
    library = workdir / "heartbeat.so"
    subprocess.run(["g++", "-std=c++17", "-O2", "-shared", "-fPIC", "-o", str(library),
                    str(HERE / "heartbeat.cpp"), "-ldl"], check=True)
    return library


def lay_out_files(home, source):
    """The files typed into the file selectors, under the program's "C:\\"."""
    corpus = home / "corpus"
    corpus.mkdir()
    for folder in ("golden", "malformed"):
        for path in sorted((source / "tests" / "data" / folder).iterdir()):
            shutil.copy2(path, corpus / path.name)
    (corpus / "folder.POB").mkdir()
    os.mkfifo(corpus / "pipe.POB")
    names = sorted(str(p) for p in corpus.iterdir())
    names += [str(corpus / "missing.POB"), str(home / "saved.POB"), str(home / "saved.PRO"),
              str(home / "saved.txs"), str(home / "saved.bmp"), "C:\\corpus\\cube.POB"]
    return names


def resident_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def flat(samples):
    """Resident memory over the last half: the last quarter's peak may pass the third quarter's
    by at most 10 % plus 8 MiB (allocator and sanitizer noise)."""
    if len(samples) < 8:
        return True
    half = samples[len(samples) // 2:]
    third, fourth = half[:len(half) // 2], half[len(half) // 2:]
    return max(fourth) <= max(third) * 1.10 + 8192


class Monkey:
    def __init__(self, app, rng, names, heartbeat_file):
        self.app, self.rng, self.names, self.heartbeat_file = app, rng, names, heartbeat_file
        self.actions = 0

    def point(self):
        if self.rng.random() < 0.35:  # the tool panels and menus on the right
            return self.rng.randrange(768, 1024), self.rng.randrange(0, 768)
        return self.rng.randrange(0, 1024), self.rng.randrange(0, 768)

    def act(self):
        choice = self.rng.random()
        app = self.app
        if choice < 0.45:
            x, y = self.point()
            app.click(x, y, button=1 if self.rng.random() < 0.9 else 3,
                      hold=self.rng.uniform(0.04, 0.12))
        elif choice < 0.55:
            (x1, y1), (x2, y2) = self.point(), self.point()
            app.drag(x1, y1, x2, y2, steps=self.rng.randrange(2, 8))
        elif choice < 0.90:
            app.press(self.rng.choice(KEYS))
        else:
            # A file selector may be open: a name, then Return.
            app.press("ctrl+a", "BackSpace")
            app.type(self.rng.choice(self.names))
            app.press("Return")
        self.actions += 1

    def last_beat(self):
        try:
            with open(self.heartbeat_file, "rb") as f:
                data = f.read(8)
            return int.from_bytes(data, "little") / 1000.0 if len(data) == 8 else None
        except OSError:
            return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--rundir", required=True)
    parser.add_argument("--minutes", type=float, default=5)
    parser.add_argument("--start", type=int, default=None, help="replay this random start")
    args = parser.parse_args()

    start = args.start if args.start is not None else random.SystemRandom().randrange(1 << 31)
    print("monkey: random start %d (replay with --start %d)" % (start, start), flush=True)
    rng = random.Random(start)

    app = harness.App(os.path.abspath(args.program), os.path.abspath(args.rundir))
    heartbeat_file = app.workdir / "heartbeat"
    problems = []
    monkey = None
    starts = 0
    samples = []
    try:
        library = build_heartbeat(app.workdir)
        names = lay_out_files(app.home, HERE.parent.parent)
        app.extra_env = {
            "LD_PRELOAD": str(library),
            "QM_HEARTBEAT": str(heartbeat_file),
            # The heartbeat goes first; a short quarantine keeps resident memory meaningful.
            "ASAN_OPTIONS": "verify_asan_link_order=0:detect_leaks=0:quarantine_size_mb=16"
                            ":halt_on_error=1",
            "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
        }
        app.start_xvfb()
        monkey = Monkey(app, rng, names, heartbeat_file)
        deadline = time.monotonic() + args.minutes * 60
        next_sample = 0
        while time.monotonic() < deadline and not problems:
            if not app.running():
                if app.process is not None:
                    status = app.process.returncode
                    if status != 0:
                        problems.append("the program ended with status %d" % status)
                        break
                starts += 1
                samples = []  # a new process: memory is followed from its start
                if heartbeat_file.exists():
                    heartbeat_file.unlink()
                app.start_program()
                time.sleep(2.0)
                continue
            try:
                monkey.act()
            except (subprocess.CalledProcessError, subprocess.TimeoutExpired) as error:
                problems.append("input could not be sent: %s" % error)
                break
            beat = monkey.last_beat()
            if app.running() and beat is not None and time.monotonic() - beat > HANG_SECONDS:
                problems.append("no dialog or waiting loop ran for %.1f s (hang) after %d actions"
                                % (time.monotonic() - beat, monkey.actions))
                wchan = pathlib.Path("/proc/%d/wchan" % app.process.pid)
                if wchan.exists():
                    problems.append("waiting in: " + wchan.read_text())
                break
            if time.monotonic() >= next_sample and app.running():
                rss = resident_kib(app.process.pid)
                if rss:
                    samples.append(rss)
                next_sample = time.monotonic() + 2
        if not problems and not flat(samples):
            problems.append("resident memory grew over the last half: %s KiB" % samples)
    finally:
        app.stop()
        if app.process is not None:
            _, errors = app.output()
            for mark in SANITIZER_MARKS:
                if mark in errors:
                    problems.append("sanitizer report:\n" + errors[-6000:])
                    break
    minutes = args.minutes
    print("monkey: %d actions in %.1f minutes, %d program starts, resident memory %s KiB"
          % (monkey.actions if monkey else 0, minutes, starts,
             "%d to %d" % (min(samples), max(samples)) if samples else "not sampled"))
    for problem in problems:
        print("monkey: " + problem)
    print("monkey: random start %d, %d failures" % (start, len(problems)))
    if problems:
        print("monkey: files kept in %s" % app.workdir)
    else:
        app.remove_files()
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
