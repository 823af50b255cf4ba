"""The program starts in its window, shows its first screen and ends cleanly; without its
data it says what is missing."""

import os
import pathlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

WHITE = (255, 255, 255)


def welcome_page(shot):
    # The logo is drawn from (112, 0); the margins stay black; the version below the logo.
    return shot.pixel(50, 300) == (0, 0, 0) and shot.text(468, 400, 11, WHITE) == "version 1.0"


class StartUp(harness.ProgramTestCase):

    def test_starts_on_the_welcome_page_and_ends_from_the_menu(self):
        self.app.wait_until_ready(welcome_page)
        self.assertTrue(self.app.running())
        self.app.click(512, 650)  # OK
        self.app.wait_for_screen(lambda s: not welcome_page(s), what="the main menu")
        self.app.click(512, 330)  # Exit
        self.assertEqual(0, self.app.wait_exit())

    def test_missing_data_bitmap_is_named_and_ends_with_failure(self):
        self.app.stop()
        (self.app.rundir / "data" / "newobj.bmp").unlink()
        self.app.start_xvfb()
        self.app.start_program()
        self.assertNotEqual(0, self.app.wait_exit(15))
        _, errors = self.app.output()
        self.assertIn("data/newobj.bmp", errors)

    def test_no_graphics_mode_is_reported_and_ends_with_failure(self):
        self.app.stop()
        # A stand-in for Allegro's set_gfx_mode that always fails, loaded before Allegro.
        shim = (pathlib.Path(self.rundir) / "tests" / "libno_graphics_mode.so").resolve()
        self.assertTrue(shim.exists(), f"{shim} is built with the tests")
        self.app.extra_env["LD_PRELOAD"] = str(shim)
        self.app.start_xvfb()
        self.app.start_program()
        self.assertNotEqual(0, self.app.wait_exit(15))
        _, errors = self.app.output()
        self.assertIn("cannot set a 1024 x 768 graphics mode", errors)
        self.assertIn("no graphics mode here", errors)


if __name__ == "__main__":
    harness.main()
