"""The front end: welcome page, main menu, making an object, leaving."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

WHITE = (255, 255, 255)
YELLOW = (255, 255, 0)


def welcome_page(shot):
    return shot.text(468, 400, 11, WHITE) == "version 1.0"


def main_menu(shot):
    return not welcome_page(shot) and shot.pixel(512, 210) != (0, 0, 0) and \
        shot.pixel(50, 400) == (0, 0, 0)


def editor(shot):
    return shot.pixel(384, 100) == YELLOW and shot.pixel(100, 384) == YELLOW


class Shell(harness.ProgramTestCase):

    def test_welcome_menu_make_object_and_exit(self):
        app = self.app
        app.wait_until_ready(welcome_page, what="the welcome page")
        # Esc and F5 repaint and change nothing.
        app.move(512, 300)
        app.press("Escape", "F5")
        time.sleep(0.3)
        self.assertTrue(welcome_page(app.screenshot()))

        app.click(512, 650)  # OK
        app.wait_for_screen(main_menu, what="the main menu")
        app.press("Escape", "F5")
        time.sleep(0.3)
        self.assertTrue(main_menu(app.screenshot()))

        app.click(512, 290)  # Make object
        app.wait_for_screen(editor, what="the editor")
        app.click(970, 748)  # Exit, then "Yes" in the question
        # Allegro's question box is white where the views' yellow separator runs.
        app.wait_for_screen(lambda s: s.pixel(400, 384) == WHITE, what="the exit question")
        self.leave_editor_with_yes()
        app.wait_for_screen(main_menu, what="the main menu again")

        app.click(512, 330)  # Exit: at once, without a question
        self.assertEqual(0, app.wait_exit())

    def leave_editor_with_yes(self):
        # Allegro's question box: Enter picks the focused first button, "Yes".
        self.app.press("Return")


if __name__ == "__main__":
    harness.main()
