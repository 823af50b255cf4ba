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

# kind, target name, size of the old file, size of the new one (see write_probe.cpp)
KINDS = [
    ("object", "cube.POB", 4, 3000),
    ("project", "village.PRO", 1, 3000),
    ("textureset", "textures.txs", 1, 1500),
    ("gradient", "shade.grd", 1, 2),
    ("bitmap", "tile.bmp", 8, 128),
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


def restore(directory, name, old):
    """Puts the old file back and removes anything else, as before each case."""
    for entry in os.listdir(directory):
        os.unlink(os.path.join(directory, entry))
    with open(os.path.join(directory, name), "wb") as f:
        f.write(old)


def versions(probe, kind, name, old_size, new_size):
    scratch = tempfile.mkdtemp(prefix="qmfault.")
    try:
        result = []
        for size in (old_size, new_size):
            target = os.path.join(scratch, name)
            if probe_run(probe, kind, target, size) != 0:
                raise SystemExit("write_probe could not save a %s" % kind)
            result.append(read(target))
        return result
    finally:
        shutil.rmtree(scratch)


def save_syscalls(probe, kind, target, size):
    """The 1-based position, among the calls of its name, of every call the save makes on its
    temporary file, the target's directory and the rename: [(name, position, what)]."""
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
            if "/%s.qmsave-" % os.path.basename(target) in line:
                calls.append((name, counts[name], "temporary"))
            elif name == "fsync" and "<%s>" % directory in line:
                calls.append((name, counts[name], "directory"))
    os.unlink(log)
    return calls


def strace_mode(probe, failures):
    if not shutil.which("strace"):
        print("skipped: strace is not installed")
        return SKIP
    for kind, name, old_size, new_size in KINDS:
        old, new = versions(probe, kind, name, old_size, new_size)
        directory = tempfile.mkdtemp(prefix="qmfault.")
        target = os.path.join(directory, name)
        try:
            restore(directory, name, old)
            calls = save_syscalls(probe, kind, target, new_size)
            failures.check(any(c[0] == "rename" for c in calls), "%s: no rename seen" % kind)
            for call, position, what in calls:
                label = "%s: %s #%d (%s)" % (kind, call, position, what)
                # The error: reported, and the old file stays unless only the directory sync
                # after the rename failed.
                restore(directory, name, old)
                spec = "inject=%s:error=%s:when=%d" % (call, ERRORS[call], position)
                status = probe_run(probe, kind, target, new_size, ["-e", spec])
                failures.cases += 1
                failures.check(status == 1, "%s %s: status %d, not 1" % (label, spec, status))
                content = read(target)
                allowed = (old, new) if what == "directory" else (old,)
                failures.check(content in allowed, "%s %s: target changed" % (label, spec))
                failures.check(os.listdir(directory) == [name],
                               "%s %s: left %s" % (label, spec, os.listdir(directory)))
                # The kill: old or new, and the next save cleans up after it.
                if call == "close":
                    continue
                restore(directory, name, old)
                spec = "inject=%s:signal=KILL:when=%d" % (call, position)
                status = probe_run(probe, kind, target, new_size, ["-e", spec])
                failures.cases += 1
                failures.check(status == -9, "%s %s: status %d, not killed" % (label, spec, status))
                failures.check(read(target) in (old, new), "%s %s: target torn" % (label, spec))
                status = probe_run(probe, kind, target, new_size)
                failures.check(status == 0 and read(target) == new,
                               "%s %s: the next save failed" % (label, spec))
                failures.check(os.listdir(directory) == [name],
                               "%s %s: next save left %s" % (label, spec, os.listdir(directory)))
            print("%s: %d system calls of the save failed or killed" % (kind, len(calls)),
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
            for kind, name, old_size, new_size in KINDS:
                old, new = versions(probe, kind, name, old_size, new_size)
                for leave in (0, 16384):
                    restore(full, name, old)
                    filler = fill(full, leave)
                    if len(new) <= leave:
                        continue
                    status = probe_run(probe, kind, os.path.join(full, name), new_size)
                    failures.cases += 1
                    label = "%s on a full tmpfs with %d bytes free" % (kind, leave)
                    failures.check(status == 1, "%s: status %d" % (label, status))
                    failures.check(read(os.path.join(full, name)) == old, label + ": target changed")
                    failures.check(sorted(os.listdir(full)) == sorted([name, filler]),
                                   "%s: left %s" % (label, os.listdir(full)))
            print("full tmpfs: every writer failed cleanly", flush=True)
        finally:
            mount_ok = run(["umount", full]).returncode == 0
            failures.check(mount_ok, "could not unmount " + full)

        for kind, name, old_size, new_size in KINDS:
            old, new = versions(probe, kind, name, old_size, new_size)
            restore(readonly, name, old)
            if mount(["--bind", readonly, readonly]).returncode != 0:
                print("skipped: this machine cannot make a bind mount")
                return SKIP
            try:
                if mount(["-o", "remount,bind,ro", readonly]).returncode != 0:
                    print("skipped: this machine cannot remount read-only")
                    return SKIP
                status = probe_run(probe, kind, os.path.join(readonly, name), new_size)
                failures.cases += 1
                label = "%s on a read-only bind mount" % kind
                failures.check(status == 1, "%s: status %d" % (label, status))
                failures.check(read(os.path.join(readonly, name)) == old, label + ": changed")
                failures.check(os.listdir(readonly) == [name], label + ": left a file")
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
