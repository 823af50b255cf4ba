"""Never losing work, as a user meets it: Ctrl+Z and Ctrl+Y on a new face, Esc during a move,
the recovery copy after the program is killed, and the lit perspective preview."""

import glob
import os
import pathlib
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import test_editor  # noqa: E402

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
SELECTED = (255, 255, 0)
SAVE = test_editor.SAVE
EXIT = (970, 748)
# The front view's corners of the face the tests build, and a box well inside it in the
# perspective view, which draws the face between (576, 576), (576, 639) and (654, 590).
FACE_CORNERS = ((576, 192), (576, 376), (760, 192))
FACE_BOX = (588, 594, 606, 610)


def status(shot, text):
    """Whether the main screen's one-line message, centred on x 576, reads `text`."""
    return shot.text(576 - len(text) * 4, 387, len(text), WHITE) == text


def question(shot):
    # Allegro's question box: black text on white over the welcome page.
    return shot.find_text((320, 352, 704, 372), BLACK, 45) == \
        "Unsaved work of an earlier session was kept."


class Undo(harness.ProgramTestCase):

    choose_file = test_editor.Editor.choose_file
    selector_field = test_editor.Editor.selector_field
    wait_for_counters = test_editor.Editor.wait_for_counters

    def setUp(self):
        super().setUp()
        self.open_editor()

    def open_editor(self):
        app = self.app
        app.wait_until_ready(test_editor.welcome_page)
        app.click(512, 650)  # OK
        app.wait_for_screen(lambda s: not test_editor.welcome_page(s), what="the main menu")
        app.click(512, 290)  # Make object
        app.wait_for_screen(test_editor.main_screen, what="the editor")

    def make_face(self):
        """A triangle in the front view's plane, which the perspective view shows filled."""
        app = self.app
        for x, y in FACE_CORNERS:
            app.click(x, y, button=3)
            app.press("v")
        self.wait_for_counters("3/3", "0/0")
        app.press("u")
        app.drag(400, 100, 766, 380)  # all three, in the order they were made
        app.press("space")
        return self.wait_for_counters("3/3", "1/1")

    def face_pixels(self, shot):
        x1, y1, x2, y2 = FACE_BOX
        return [shot.pixel(x, y) for y in range(y1, y2) for x in range(x1, x2)]

    def test_undo_and_redo_a_face_and_light_it(self):
        app = self.app
        self.make_face()
        self.choose_file(SAVE, "made.POB")
        made = app.wait_for_file(app.rundir / "made.POB").read_bytes()
        self.assertIn(b"Faces: 1", made)

        app.move(200, 200)
        app.press("ctrl+z")
        shot = self.wait_for_counters("3/3", "0/0")
        self.assertTrue(status(shot, "Undo: make face"))
        self.choose_file(SAVE, "undone.POB")
        undone = app.wait_for_file(app.rundir / "undone.POB").read_bytes()
        self.assertIn(b"Vertices: 3 Faces: 0", undone)

        app.press("z")  # without Ctrl: nothing
        app.press("ctrl+y")
        shot = self.wait_for_counters("3/3", "1/1")
        self.assertTrue(status(shot, "Redo: make face"))
        self.choose_file(SAVE, "redone.POB")
        self.assertEqual(made, app.wait_for_file(app.rundir / "redone.POB").read_bytes())
        app.press("ctrl+z")
        self.wait_for_counters("3/3", "0/0")
        app.press("ctrl+shift+z")
        self.wait_for_counters("3/3", "1/1")

        # L over the perspective view lights the face; L again gives the flat colours back.
        app.move(576, 500)
        plain = self.face_pixels(app.screenshot())
        self.assertEqual(1, len(set(plain)), "one flat colour")
        app.press("l")
        lit = self.face_pixels(app.wait_for_screen(
            lambda s: self.face_pixels(s) != plain, what="the lit face"))
        self.assertTrue(all(sum(a) < sum(b) for a, b in zip(lit, plain)), "darker")
        app.press("l")
        app.wait_for_screen(lambda s: self.face_pixels(s) == plain, what="the flat face")

    def test_escape_cancels_a_move_and_leaves_no_step(self):
        app = self.app
        app.move(200, 200)
        app.press("v")  # a vertex at the origin, selected
        shot = self.wait_for_counters("1/1", "0/0")
        self.assertEqual(SELECTED, shot.pixel(577, 192))
        self.choose_file(SAVE, "before.POB")
        before = app.wait_for_file(app.rundir / "before.POB").read_bytes()

        app.move(200, 200)
        app.press("m")
        time.sleep(0.3)
        for _ in range(4):
            app.xdotool("mousemove_relative", "--", 30, 10)
            time.sleep(0.1)
        # The front view follows: the selected vertex leaves the origin (its plus's right arm).
        app.wait_for_screen(lambda s: s.pixel(577, 192) != SELECTED, what="the move")
        app.press("Escape")
        harness.wait_until(lambda: app.pointer() == (191, 191), 10, what="the move's end")
        shot = app.wait_for_screen(lambda s: status(s, "Cancelled: move"), what="the message")
        self.assertEqual(SELECTED, shot.pixel(577, 192), "the selected vertex is back")
        self.choose_file(SAVE, "after.POB")
        self.assertEqual(before, app.wait_for_file(app.rundir / "after.POB").read_bytes())

        app.press("ctrl+z")  # the move left nothing: the vertex itself goes
        shot = self.wait_for_counters("0/0", "0/0")
        self.assertTrue(status(shot, "Undo: add vertex"))

    def test_recovery_copy_after_the_program_is_killed(self):
        app = self.app
        copies = str(app.home / ".local" / "state" / "quadrimesh" / "recovery-*.POB")
        self.make_face()
        app.move(600, 200)  # then hands off: the copy is written while the user rests
        found = harness.wait_until(lambda: glob.glob(copies), 60, interval=0.5,
                                   what="the recovery copy")
        self.assertIn("Faces: 1", pathlib.Path(found[0]).read_text(encoding="ascii"))
        app.process.kill()
        app.process.wait(10)

        app.start_program()
        app.wait_until_ready(question, what="the question")
        app.press("Return")  # "Yes"
        self.wait_for_counters("3/3", "1/1")
        self.assertEqual(found, glob.glob(copies), "kept until the editor is left")

        app.click(*EXIT)
        app.wait_for_screen(lambda s: s.pixel(400, 384) == WHITE, what="the exit question")
        app.press("Return")
        app.wait_for_screen(lambda s: not test_editor.main_screen(s), what="the main menu")
        harness.wait_until(lambda: not glob.glob(copies), 10, what="the copy removed")


if __name__ == "__main__":
    harness.main()
