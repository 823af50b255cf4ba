"""The toolkit's elements in a real window, on a test program holding one of each kind
(tests/e2e/gui_demo.cpp). The program prints a line each time its dialog closes."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

SAVE = (90, 70)
ALERT = (90, 110)
PICKER = (90, 150)
HELP = (90, 190)
QUIT = (90, 230)
CHECK_BOX = (208, 68)
LINE_EDITOR = (250, 108)
LIST_ROW_2 = (250, 161)
LIST_DOWN = (490, 230)
# The colour picker is centred: panel at (312, 234); the red strip at (342, 274), 256 wide.
RED_STRIP_Y = 284
RED_STRIP_X = 342
PICKER_OK = (382, 414)
PICKER_CANCEL = (558, 414)
HELP_TITLE = (112 + 400, 256 + 20)  # the centre of the help page's title line
HELP_TITLE_COLOR = (200, 200, 200)


class Toolkit(harness.ProgramTestCase):

    def setUp(self):
        super().setUp()
        self.app.wait_until_ready(lambda s: s.pixel(30, 300) != (0, 0, 0), what="the dialog")
        self.seen = 0

    def next_line(self, timeout=10):
        """The next line the program printed."""
        def line():
            lines = self.app.stdout_path.read_text().splitlines()
            return lines[self.seen] if len(lines) > self.seen else None
        text = harness.wait_until(line, timeout, what="the program's report")
        self.seen += 1
        return dict(part.split("=", 1) for part in text.split())

    def no_line_for(self, seconds):
        time.sleep(seconds)
        return len(self.app.stdout_path.read_text().splitlines()) == self.seen

    def test_button_closes_only_when_released_inside(self):
        self.app.click(*SAVE)
        self.assertEqual("savebutton", self.next_line()["closed"])
        self.app.drag(SAVE[0], SAVE[1], 400, 600)
        self.assertTrue(self.no_line_for(1.0))
        self.app.click(*SAVE)
        self.assertEqual("savebutton", self.next_line()["closed"])

    def test_only_a_left_press_made_in_the_dialog_presses_a_button(self):
        app = self.app
        for button in (3, 2):
            app.click(*SAVE, button=button, hold=0.3)
            app.click(*CHECK_BOX, button=button, hold=0.3)
        self.assertTrue(self.no_line_for(1.0), "right and middle clicks close nothing")
        # A press held while the dialog restarts (F3 closes it) is not a press of the button
        # it is then released over.
        app.move(300, 400)
        app.press_button()
        app.press("F3")
        self.assertEqual("key_f3", self.next_line()["closed"])
        app.move(*SAVE)
        app.move(SAVE[0] + 1, SAVE[1])
        app.release_button()
        self.assertTrue(self.no_line_for(1.0), "the held press closes nothing")
        app.click(*SAVE)
        state = self.next_line()
        self.assertEqual("savebutton", state["closed"])
        self.assertEqual("0", state["check"], "right and middle clicks toggle nothing")

    def test_check_box_line_editor_and_list_keep_their_state(self):
        app = self.app
        app.click(*CHECK_BOX)
        app.click(*LINE_EDITOR)
        app.type("12a-3.b4")
        app.press("Return")
        self.assertTrue(self.no_line_for(0.5), "Enter ends editing without closing")
        app.click(*LIST_ROW_2)
        app.click(*LIST_DOWN)
        app.click(*SAVE)
        state = self.next_line()
        self.assertEqual("1", state["check"])
        self.assertEqual("12-3.4", state["edit"])
        self.assertEqual("2,1", state["list"])
        app.click(*CHECK_BOX)
        app.click(*SAVE)
        self.assertEqual("0", self.next_line()["check"])

    def test_keyboard_shortcut_and_alert(self):
        self.app.move(300, 400)
        self.app.press("F3")
        self.assertEqual("key_f3", self.next_line()["closed"])
        self.app.click(*ALERT)
        self.assertEqual("alertbutton", self.next_line()["closed"])
        self.app.wait_for_screen(lambda s: s.pixel(512, 384) != (0, 0, 0), what="the alert")
        self.app.click(512, 411)  # its OK button
        self.assertEqual("done", self.next_line()["alert"])

    def pick(self, drag_to, button):
        """Opens the picker, drags the red knob from the middle of the strip to drag_to
        (relative to the strip's left end), ends with button; the program's report."""
        app = self.app
        app.click(*PICKER)
        self.next_line()
        app.wait_for_screen(lambda s: s.pixel(RED_STRIP_X + 200, RED_STRIP_Y) != (0, 0, 0),
                            what="the colour picker")
        app.drag(RED_STRIP_X + 50, RED_STRIP_Y, RED_STRIP_X + drag_to, RED_STRIP_Y)
        app.click(*button)
        return self.next_line()

    def test_colour_picker_clamps_the_knob_and_cancel_keeps_the_colour(self):
        self.assertEqual({"color": "0,20,30", "ok": "1"}, self.pick(-10, PICKER_OK))
        self.assertEqual({"color": "255,20,30", "ok": "1"}, self.pick(300, PICKER_OK))
        self.assertEqual({"color": "255,20,30", "ok": "0"}, self.pick(100, PICKER_CANCEL))

    def test_help_viewer_pages_round_and_leaves_on_escape(self):
        app = self.app
        app.click(*HELP)
        self.next_line()

        def title(expected):
            x = HELP_TITLE[0] - len(expected) * 4
            return lambda s: s.text(x, HELP_TITLE[1], len(expected), HELP_TITLE_COLOR) == expected

        app.wait_for_screen(title("TEXTURE MANAGER"), what="the texture manager page")
        app.press("Right")
        app.wait_for_screen(title("KEYBOARD SHORTCUTS"), what="the keyboard page")
        app.press("Right")
        app.wait_for_screen(title("MAIN SCREEN"), what="page 0 after page 5")
        app.press("Left")
        app.wait_for_screen(title("KEYBOARD SHORTCUTS"), what="page 5 again")
        app.press("Escape")
        self.assertEqual("done", self.next_line()["help"])

    def test_quit(self):
        self.app.click(*QUIT)
        self.assertEqual(0, self.app.wait_exit())


if __name__ == "__main__":
    harness.main()
