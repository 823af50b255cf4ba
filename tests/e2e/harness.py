"""Drives the real program in a real window under Xvfb, as a user would.

A test script builds on `ProgramTestCase` and is run by CTest as
    python3 test_x.py --program BUILD/quadrimesh --rundir BUILD
Each test gets a fresh Xvfb at exactly 1024x768x24 on a free display, and the program runs
in a temporary copy of the run directory (the program, its data/ and helpdoc/) with HOME
pointing beside that copy, so "C:\\" paths land there and nothing outside it is touched.

    app = self.app                      # started in setUp
    app.wait_for_screen(lambda s: s.pixel(512, 400) == (255, 255, 255))
    app.click(100, 200)                 # held 60 ms: Allegro polls the mouse buttons
    app.drag(10, 10, 200, 200, button=3)
    app.press("Escape"); app.type("cube.POB")
    shot = app.screenshot(); shot.pixel(x, y) -> (r, g, b)
    shot.text(x, y, 10, color) -> the characters drawn in Allegro's 8x8 font at (x, y)
    app.wait_for_file(app.home / "cube.POB"); app.wait_exit()
    harness.write_bmp(app.home / "brick.bmp", 16, 16, lambda x, y: (200, 60, 30))

Every wait is bounded. On a failed test the last screenshot is kept under
$E2E_ARTIFACTS (default: /tmp/quadrimesh-e2e).
"""

import argparse
import os
import pathlib
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

SCREEN_W, SCREEN_H = 1024, 768


class Screenshot:
    """A picture of the whole screen, read from ImageMagick's binary PPM."""

    def __init__(self, data):
        parts = data.split(maxsplit=4)
        if parts[0] != b"P6":
            raise ValueError("not a PPM image")
        self.width, self.height = int(parts[1]), int(parts[2])
        self.pixels = parts[4]
        self.raw = data

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.pixels[at:at + 3])

    def count(self, color, box=None):
        """How many pixels of `color` lie in box (x1, y1, x2, y2 exclusive), default all."""
        x1, y1, x2, y2 = box or (0, 0, self.width, self.height)
        wanted = bytes(color)
        total = 0
        for y in range(y1, y2):
            row = self.pixels[(y * self.width + x1) * 3:(y * self.width + x2) * 3]
            total += sum(1 for i in range(0, len(row), 3) if row[i:i + 3] == wanted)
        return total

    def save(self, path):
        pathlib.Path(path).write_bytes(self.raw)

    def text(self, x, y, length, color):
        """Reads `length` characters of Allegro's 8x8 font drawn in `color` from (x, y).
        An unknown cell reads as '?'."""
        wanted = bytes(color)
        characters = []
        for cell in range(length):
            rows = []
            for row in range(8):
                bits = 0
                for column in range(8):
                    px = x + cell * 8 + column
                    at = ((y + row) * self.width + px) * 3
                    if self.pixels[at:at + 3] == wanted:
                        bits |= 0x80 >> column
                rows.append(bits)
            characters.append(GLYPHS.get(tuple(rows), "?"))
        return "".join(characters)


    def find_text(self, box, color, length=40):
        """The first text in `color` found inside box (x1, y1, x2, y2 exclusive), read where
        its cells line up, without trailing blanks; None when there is none."""
        x1, y1, x2, y2 = box
        for y in range(y1, y2 - 7):
            for x in range(x1, x2 - 7):
                first = self.text(x, y, 1, color)
                if first in (" ", "?"):
                    continue
                cells = max(1, min(length, (x2 - x) // 8))
                return self.text(x, y, cells, color).rstrip()
        return None


def write_bmp(path, width, height, colour_at):
    """An uncompressed 24-bit BMP, rows bottom-up, each padded to four bytes."""
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = colour_at(x, y)
            row += bytes((b, g, r))
        rows += row + bytes(stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    pathlib.Path(path).write_bytes(header + info + rows)


# Allegro's font by its pixel rows, filled by main() from the fontdump program.
GLYPHS = {}


def load_glyphs(fontdump):
    output = subprocess.run([fontdump], check=True, stdout=subprocess.PIPE, timeout=30).stdout
    for line in output.decode().splitlines():
        code, *rows = line.split()
        GLYPHS.setdefault(tuple(int(row, 16) for row in rows), chr(int(code)))


def _free_display():
    for number in range(90, 190):
        if not os.path.exists(f"/tmp/.X{number}-lock") and \
                not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            return number
    raise RuntimeError("no free X display number")


def wait_until(predicate, timeout, interval=0.1, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class App:
    """One Xvfb and one program under it."""

    def __init__(self, program, rundir):
        self.workdir = pathlib.Path(tempfile.mkdtemp(prefix="quadrimesh-e2e."))
        self.rundir = self.workdir / "run"
        self.rundir.mkdir()
        # The program lives in its run directory too: its file selectors start there.
        self.program = self.rundir / os.path.basename(program)
        shutil.copy2(program, self.program)
        for folder in ("data", "helpdoc"):
            source = pathlib.Path(rundir) / folder
            if source.is_dir():
                shutil.copytree(source, self.rundir / folder)
        self.home = self.workdir / "home"
        self.home.mkdir()
        self.extra_env = {}  # added to the program's environment only
        self.xvfb = None
        self.process = None
        self.display = None
        self.last_screenshot = None

    # Set-up and tear-down ------------------------------------------------------------

    def start_xvfb(self):
        for _ in range(5):
            number = _free_display()
            self.xvfb = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
                 "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.display = f":{number}"
            try:
                wait_until(lambda: os.path.exists(f"/tmp/.X11-unix/X{number}")
                           or self.xvfb.poll() is not None, 10, what="Xvfb")
            except TimeoutError:
                pass
            if self.xvfb.poll() is None and self._x_answers():
                return
            self._stop(self.xvfb)
        raise RuntimeError("Xvfb did not start")

    def _x_answers(self):
        return subprocess.run(["xdpyinfo"], env=self.env(), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env["HOME"] = str(self.home)
        # The program's recovery copies then go under HOME too, never into the user's own.
        env.pop("XDG_STATE_HOME", None)
        return env

    def start_program(self, *args):
        self.stdout_path = self.workdir / "stdout.txt"
        self.stderr_path = self.workdir / "stderr.txt"
        with open(self.stdout_path, "wb") as stdout, open(self.stderr_path, "wb") as stderr:
            self.process = subprocess.Popen(
                [self.program, *args], cwd=self.rundir, env={**self.env(), **self.extra_env},
                stdout=stdout, stderr=stderr, start_new_session=True)

    def stop(self):
        if self.process is not None:
            self._stop(self.process)
        if self.xvfb is not None:
            self._stop(self.xvfb)

    @staticmethod
    def _stop(process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(5)

    def remove_files(self):
        shutil.rmtree(self.workdir, ignore_errors=True)

    # Input ---------------------------------------------------------------------------

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env(), check=True, timeout=10)

    def move(self, x, y):
        self.xdotool("mousemove", x, y)
        time.sleep(0.05)

    def press_button(self, button=1):
        self.xdotool("mousedown", button)

    def release_button(self, button=1):
        self.xdotool("mouseup", button)

    def click(self, x, y, button=1, hold=0.06):
        """Holds the button long enough for Allegro's polling to see it."""
        self.move(x, y)
        self.press_button(button)
        time.sleep(hold)
        self.release_button(button)
        time.sleep(0.1)

    def drag(self, x1, y1, x2, y2, button=1, steps=10):
        self.move(x1, y1)
        self.press_button(button)
        time.sleep(0.06)
        for step in range(1, steps + 1):
            self.xdotool("mousemove", x1 + (x2 - x1) * step // steps,
                         y1 + (y2 - y1) * step // steps)
            time.sleep(0.03)
        time.sleep(0.06)
        self.release_button(button)
        time.sleep(0.1)

    def press(self, *keys):
        """Key names as xdotool knows them: "Escape", "F5", "Return", "a", "shift+a"."""
        for key in keys:
            self.xdotool("key", "--delay", 60, key)
            time.sleep(0.05)

    def type(self, text):
        self.xdotool("type", "--delay", 60, text)
        time.sleep(0.05)

    # Observation ---------------------------------------------------------------------

    def pointer(self):
        """Where the X pointer is: the program may move it itself."""
        output = subprocess.run(["xdotool", "getmouselocation"], env=self.env(), check=True,
                                stdout=subprocess.PIPE, timeout=10).stdout.decode()
        fields = dict(part.split(":") for part in output.split())
        return int(fields["x"]), int(fields["y"])

    def screenshot(self):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env(),
                              check=True, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=20).stdout
        self.last_screenshot = Screenshot(data)
        return self.last_screenshot

    def wait_for_screen(self, predicate, timeout=15, what="the screen"):
        """Waits until predicate(screenshot) holds; returns that screenshot."""
        return wait_until(lambda: (lambda shot: shot if predicate(shot) else None)(
            self.screenshot()), timeout, interval=0.2, what=what)

    def wait_until_ready(self, predicate, timeout=15, what="the first screen"):
        """Waits for the program's first screen, then a moment more: input sent while its
        window is still being set up can be lost."""
        shot = self.wait_for_screen(predicate, timeout, what)
        time.sleep(0.5)
        return shot

    def wait_for_file(self, path, timeout=10):
        path = pathlib.Path(path)
        wait_until(path.exists, timeout, what=str(path))
        return path

    def wait_exit(self, timeout=10):
        wait_until(lambda: self.process.poll() is not None, timeout, what="the program to end")
        return self.process.returncode

    def running(self):
        return self.process is not None and self.process.poll() is None

    def output(self):
        return self.stdout_path.read_text(errors="replace"), \
            self.stderr_path.read_text(errors="replace")


class ProgramTestCase(unittest.TestCase):
    """Starts Xvfb and the program before each test; stops both after it."""

    program = None
    rundir = None
    program_args = ()
    start_program = True

    def setUp(self):
        self.app = App(self.program, self.rundir)
        self.addCleanup(self._finish)
        self.app.start_xvfb()
        if self.start_program:
            self.app.start_program(*self.program_args)

    def _finish(self):
        result = getattr(getattr(self, "_outcome", None), "result", None)
        failed = result is not None and any(
            test is self for test, _ in result.errors + result.failures)
        if failed and self.app.display is not None:
            artifacts = pathlib.Path(os.environ.get("E2E_ARTIFACTS", "/tmp/quadrimesh-e2e"))
            artifacts.mkdir(parents=True, exist_ok=True)
            try:
                self.app.screenshot().save(artifacts / f"{self.id()}.ppm")
            except Exception:  # the failure itself matters more than its picture
                pass
        self.app.stop()
        if not failed:
            self.app.remove_files()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--rundir", required=True)
    parser.add_argument("--fontdump")
    arguments, rest = parser.parse_known_args()
    if arguments.fontdump:
        load_glyphs(arguments.fontdump)
    ProgramTestCase.program = arguments.program
    ProgramTestCase.rundir = arguments.rundir
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
