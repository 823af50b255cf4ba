"""The program starts in its window, shows its first screen and ends cleanly."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

WHITE = (255, 255, 255)


def shows_logo(shot):
    # The logo is drawn from (112, 0); its title band has bright letters, the margins are black.
    return shot.pixel(50, 300) == (0, 0, 0) and shot.count(WHITE, (400, 395, 624, 410)) > 20


class StartUp(harness.ProgramTestCase):

    def test_starts_shows_its_screen_and_leaves_on_escape(self):
        self.app.wait_for_screen(shows_logo, what="the first screen")
        self.assertTrue(self.app.running())
        self.app.press("Escape")
        self.assertEqual(0, self.app.wait_exit())

    def test_missing_data_bitmap_is_named_and_ends_with_failure(self):
        self.app.stop()
        (self.app.rundir / "data" / "newobj.bmp").unlink()
        self.app.start_xvfb()
        self.app.start_program()
        self.assertNotEqual(0, self.app.wait_exit(15))
        _, errors = self.app.output()
        self.assertIn("data/newobj.bmp", errors)


if __name__ == "__main__":
    harness.main()
