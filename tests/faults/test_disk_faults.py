#!/usr/bin/env python3
"""Disk faults against every writer of the program, from outside the process.

`strace` mode fails each write of a real save with ENOSPC, the fsyncs and the close with EIO
and the rename with EROFS, and kills the process at every write, fsync and rename. `mounts`
mode saves onto a full tmpfs and onto a read-only bind mount (as root; skipped with a message
where the machine cannot mount). For every case the target must afterwards hold exactly the
old or the new file, a failure must be reported by the writer, and no temporary file may stay
(after a kill, the next save of the target removes it).

    test_disk_faults.py strace|mounts --probe build/tests/write_probe
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77

# kind, the files a save writes (the target first), size of the old file, size of the new one
# (see write_probe.cpp)
KINDS = [
    ("object", ["cube.POB"], 4, 3000),
    ("obj", ["cube.obj", "cube.mtl"], 4, 3000),
    ("ply", ["cube.ply"], 4, 3000),
    ("stl", ["cube.stl"], 4, 3000),
    ("project", ["village.PRO"], 1, 3000),
    ("textureset", ["textures.txs"], 1, 1500),
    ("gradient", ["shade.grd"], 1, 2),
    ("bitmap", ["tile.bmp"], 8, 128),
    ("bitmap", ["tile.png"], 8, 128),
    ("bitmap", ["tile.tga"], 8, 128),
]

# The system calls of a save that are failed, and the error each gets.
ERRORS = {"write": "ENOSPC", "fsync": "EIO", "close": "EIO", "rename": "EROFS"}


class Failures:
    def __init__(self):
        self.messages = []
        self.cases = 0

    def check(self, condition, message):
        if not condition:
            self.messages.append(message)
            print("FAIL: " + message, flush=True)


def run(command, **kwargs):
    return subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          timeout=120, **kwargs)


def probe_run(probe, kind, target, size, strace=None):
    command = [probe, kind, target, str(size)]
    if strace:
        command = ["strace", "-f", "-qq", "-o", "/dev/null"] + strace + command
    return run(command).returncode


def read(path):
    with open(path, "rb") as f:
        return f.read()


def restore(directory, old):
    """Puts the old files back and removes anything else, as before each case."""
    for entry in os.listdir(directory):
        os.unlink(os.path.join(directory, entry))
    for name, content in old.items():
        with open(os.path.join(directory, name), "wb") as f:
            f.write(content)


def contents(directory, names):
    return {name: read(os.path.join(directory, name)) for name in names}


def each_old_or_new(now, old, new):
    return all(now[name] in (old[name], new[name]) for name in now)


def versions(probe, kind, names, old_size, new_size):
    scratch = tempfile.mkdtemp(prefix="qmfault.")
    try:
        result = []
        for size in (old_size, new_size):
            if probe_run(probe, kind, os.path.join(scratch, names[0]), size) != 0:
                raise SystemExit("write_probe could not save a %s" % kind)
            result.append(contents(scratch, names))
        return result
    finally:
        shutil.rmtree(scratch)


def save_syscalls(probe, kind, target, size, names):
    """The 1-based position, among the calls of its name, of every call the save makes on the
    temporary files of `names`, the target's directory and the renames:
    [(name, position, what, file)], `file` the name whose temporary file the call was on."""
    log = target + ".strace"
    run(["strace", "-f", "-qq", "-y", "-o", log, "-e", "trace=write,fsync,close,rename",
         probe, kind, target, str(size)])
    counts = {}
    calls = []
    directory = os.path.dirname(target)
    with open(log) as f:
        for line in f:
            parts = line.split(None, 1)
            if len(parts) < 2 or "(" not in parts[1]:
                continue
            name = parts[1].split("(", 1)[0]
            if name not in ERRORS:
                continue
            counts[name] = counts.get(name, 0) + 1
            on = [n for n in names if "/%s.qmsave-" % n in line]
            if on:
                calls.append((name, counts[name], "temporary", on[0]))
            elif name == "fsync" and "<%s>" % directory in line:
                calls.append((name, counts[name], "directory", None))
    os.unlink(log)
    return calls


def strace_mode(probe, failures):
    if not shutil.which("strace"):
        print("skipped: strace is not installed")
        return SKIP
    for kind, names, old_size, new_size in KINDS:
        old, new = versions(probe, kind, names, old_size, new_size)
        directory = tempfile.mkdtemp(prefix="qmfault.")
        target = os.path.join(directory, names[0])
        try:
            restore(directory, old)
            calls = save_syscalls(probe, kind, target, new_size, names)
            failures.check(any(c[0] == "rename" for c in calls), "%s: no rename seen" % kind)
            for call, position, what, failed_file in calls:
                label = "%s: %s #%d (%s)" % (names[0], call, position, what)
                # The error: reported, every file old or new, and the file whose temporary
                # file failed still the old one.
                restore(directory, old)
                fault = "inject=%s:error=%s:when=%d" % (call, ERRORS[call], position)
                status = probe_run(probe, kind, target, new_size, ["-e", fault])
                failures.cases += 1
                failures.check(status == 1, "%s %s: status %d, not 1" % (label, fault, status))
                now = contents(directory, names)
                failures.check(each_old_or_new(now, old, new), "%s %s: a file torn" % (label, fault))
                if failed_file:
                    failures.check(now[failed_file] == old[failed_file],
                                   "%s %s: %s changed" % (label, fault, failed_file))
                failures.check(sorted(os.listdir(directory)) == sorted(names),
                               "%s %s: left %s" % (label, fault, os.listdir(directory)))
                # The kill: old or new, and the next save cleans up after it.
                if call == "close":
                    continue
                restore(directory, old)
                fault = "inject=%s:signal=KILL:when=%d" % (call, position)
                status = probe_run(probe, kind, target, new_size, ["-e", fault])
                failures.cases += 1
                failures.check(status == -9, "%s %s: status %d, not killed" % (label, fault, status))
                failures.check(each_old_or_new(contents(directory, names), old, new),
                               "%s %s: a file torn" % (label, fault))
                status = probe_run(probe, kind, target, new_size)
                failures.check(status == 0 and contents(directory, names) == new,
                               "%s %s: the next save failed" % (label, fault))
                failures.check(sorted(os.listdir(directory)) == sorted(names),
                               "%s %s: next save left %s" % (label, fault, os.listdir(directory)))
            print("%s: %d system calls of the save failed or killed" % (names[0], len(calls)),
                  flush=True)
        finally:
            shutil.rmtree(directory)
    return 0


def mount(arguments):
    return run(["mount"] + arguments)


def fill(directory, leave):
    """Fills the file system of `directory` up to `leave` free bytes."""
    path = os.path.join(directory, "filler")
    with open(path, "wb") as f:
        while True:
            free = os.statvfs(directory)
            room = free.f_bavail * free.f_frsize - leave
            if room <= 0:
                break
            try:
                f.write(b"\0" * min(room, 1 << 20))
                f.flush()
            except OSError:
                break
    return "filler"


def mounts_mode(probe, failures):
    if os.geteuid() != 0:
        print("skipped: mounting needs root")
        return SKIP
    base = tempfile.mkdtemp(prefix="qmfault.")
    try:
        full = os.path.join(base, "full")
        readonly = os.path.join(base, "readonly")
        os.mkdir(full)
        os.mkdir(readonly)
        attempt = mount(["-t", "tmpfs", "-o", "size=1m", "tmpfs", full])
        if attempt.returncode != 0:
            print("skipped: this machine cannot mount a tmpfs: " + attempt.stderr.decode().strip())
            return SKIP
        try:
            for kind, names, old_size, new_size in KINDS:
                old, new = versions(probe, kind, names, old_size, new_size)
                for leave in (0, 16384):
                    restore(full, old)
                    filler = fill(full, leave)
                    if sum(len(c) for c in new.values()) <= leave:
                        continue
                    status = probe_run(probe, kind, os.path.join(full, names[0]), new_size)
                    failures.cases += 1
                    label = "%s on a full tmpfs with %d bytes free" % (names[0], leave)
                    failures.check(status == 1, "%s: status %d" % (label, status))
                    failures.check(each_old_or_new(contents(full, names), old, new),
                                   label + ": a file torn")
                    failures.check(contents(full, names)[names[0]] == old[names[0]],
                                   label + ": target changed")
                    failures.check(sorted(os.listdir(full)) == sorted(names + [filler]),
                                   "%s: left %s" % (label, os.listdir(full)))
            print("full tmpfs: every writer failed cleanly", flush=True)
        finally:
            mount_ok = run(["umount", full]).returncode == 0
            failures.check(mount_ok, "could not unmount " + full)

        for kind, names, old_size, new_size in KINDS:
            old, new = versions(probe, kind, names, old_size, new_size)
            restore(readonly, old)
            if mount(["--bind", readonly, readonly]).returncode != 0:
                print("skipped: this machine cannot make a bind mount")
                return SKIP
            try:
                if mount(["-o", "remount,bind,ro", readonly]).returncode != 0:
                    print("skipped: this machine cannot remount read-only")
                    return SKIP
                status = probe_run(probe, kind, os.path.join(readonly, names[0]), new_size)
                failures.cases += 1
                label = "%s on a read-only bind mount" % names[0]
                failures.check(status == 1, "%s: status %d" % (label, status))
                failures.check(contents(readonly, names) == old, label + ": changed")
                failures.check(sorted(os.listdir(readonly)) == sorted(names), label + ": left a file")
            finally:
                run(["umount", readonly])
        print("read-only bind mount: every writer failed cleanly", flush=True)
    finally:
        shutil.rmtree(base, ignore_errors=True)
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["strace", "mounts"])
    parser.add_argument("--probe", required=True)
    args = parser.parse_args()
    failures = Failures()
    mode = strace_mode if args.mode == "strace" else mounts_mode
    status = mode(os.path.abspath(args.probe), failures)
    if status == SKIP:
        return SKIP
    print("%d faults injected, %d failures" % (failures.cases, len(failures.messages)))
    return 1 if failures.messages else 0


if __name__ == "__main__":
    sys.exit(main())
