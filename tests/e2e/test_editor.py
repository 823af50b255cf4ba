"""The object editor as a user meets it: the views, the cursor, the view keys, saving and
loading through the file selector, clearing, the preferences, the help pages, and building a
face from scratch."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

WHITE = (255, 255, 255)
YELLOW = (255, 255, 0)
CURSOR = (255, 64, 32)
HEADING = (230, 230, 180)
HELP_TITLE = (200, 200, 200)
EDITOR_TEXT = (230, 230, 230)

SAVE, LOAD, CLEAR, PREFS = (970, 608), (812, 608), (970, 728), (812, 728)
PREFS_GRID_VALUE, PREFS_CLOSE = (80, 163), (710, 458)
ALERT_OK = (512, 411)
ALERT_TEXT = (200, 200, 0)


def welcome_page(shot):
    return shot.text(468, 400, 11, WHITE) == "version 1.0"


def main_screen(shot):
    return shot.pixel(384, 100) == YELLOW and shot.pixel(100, 384) == YELLOW


def file_selector(shot):
    # Allegro's selector is a white panel in the middle of the screen.
    return shot.pixel(230, 560) == WHITE and shot.pixel(790, 200) == WHITE


def counters(shot):
    return shot.text(772, 650, 16, WHITE).strip(), shot.text(772, 662, 16, WHITE).strip()


class Editor(harness.ProgramTestCase):

    def setUp(self):
        super().setUp()
        self.app.wait_until_ready(welcome_page)
        self.app.click(512, 650)  # OK
        self.app.wait_for_screen(lambda s: not welcome_page(s), what="the main menu")
        self.app.click(512, 290)  # Make object
        self.app.wait_for_screen(main_screen, what="the editor")

    def wait_for_counters(self, vertices, faces):
        wanted = (f"Vertices: {vertices}", f"Faces: {faces}")
        return self.app.wait_for_screen(lambda s: counters(s) == wanted,
                                        what=f"counters {wanted}")

    def choose_file(self, button, name):
        """Opens a file selector with `button` and enters `name` in place of the file name
        its path field ends with (the program's own, or the last file chosen)."""
        app = self.app
        app.click(*button)
        app.wait_for_screen(file_selector, what="the file selector")
        time.sleep(0.3)
        for _ in range(5):  # a key sent while the selector starts up can be lost
            field = self.selector_field()
            old_name = field.rsplit("/", 1)[-1]
            if not old_name:
                break
            app.press(*["BackSpace"] * len(old_name))
        self.assertTrue(self.selector_field().endswith("/"))
        app.type(name)
        app.press("Return")
        app.wait_for_screen(lambda s: not file_selector(s), what="the selector closed")

    def make_triangle(self):
        """Three vertices at the cursor, (0, 0, 0), (125, 0, 0) and (0, 0, 125), and the face
        on them, its corners in that order."""
        app = self.app
        for x, y in ((192, 192), (288, 192), (192, 288)):
            app.click(x, y, button=3)
            app.press("v")
        self.wait_for_counters("3/3", "0/0")
        app.press("u")
        app.drag(150, 150, 330, 330)  # box around all three, selected in index order
        app.wait_for_screen(lambda s: s.text(772, 674, 16, WHITE).strip() == "Sel. vertices: 3",
                            what="three selected vertices")
        app.press("space")
        self.wait_for_counters("3/3", "1/1")

    def selector_field(self):
        # The path field of Allegro's 600 x 400 selector, centred on the screen; its text
        # cursor, a black block, reads as "?".
        return self.app.screenshot().text(243, 230, 68, (0, 0, 0)).rstrip().rstrip("?")

    def test_views_tool_panel_cursor_and_view_keys(self):
        app = self.app
        shot = app.screenshot()
        self.assertEqual("Vertex operations", shot.text(824, 12, 17, HEADING))
        self.assertEqual("Predefined shapes", shot.text(824, 433, 17, HEADING))

        app.click(96, 96, button=3)  # world x -125, z -125 in the top view
        shot = app.wait_for_screen(lambda s: s.pixel(106, 96) == CURSOR, what="the cursor")
        self.assertEqual("C: x=-125.000000, z=-125.000000", shot.text(5, 5, 31, WHITE))
        self.assertEqual("C: x=-125.000000, y=0.000000", shot.text(389, 5, 28, WHITE))

        app.move(200, 200)
        app.press("KP_Add")  # zoom 250: the cursor moves out to the window's corner
        app.wait_for_screen(lambda s: s.pixel(10, 0) == CURSOR, what="the zoomed view")
        app.press("KP_4")
        app.wait_for_screen(lambda s: s.text(5, 372, 14, WHITE) == "ROTATED VIEW !",
                            what="the rotation notice")
        app.press("KP_5")
        app.wait_for_screen(lambda s: s.text(5, 372, 14, WHITE) != "ROTATED VIEW !",
                            what="the notice gone")

        # A transform started by a view's key puts the pointer back at that view's centre
        # (573, 573 for the perspective view); one started by the button row, two pixels
        # further right or down. Nothing is selected, so each ends at once.
        for place, key, centre in (((500, 100), "m", (573, 191)),
                                   ((100, 500), "s", (191, 573)),
                                   ((600, 600), "s", (573, 573)),
                                   ((519, 378), None, (575, 191))):
            app.move(*place)
            if key:
                app.press(key)
            else:
                app.click(*place)  # the front view's "M" button
            harness.wait_until(lambda: app.pointer() == centre, 10,
                               what=f"the pointer back at {centre}")

        app.move(200, 200)
        app.press("F1")
        title = "TOP, FRONT AND SIDE VIEWS"
        app.wait_for_screen(
            lambda s: s.text(512 - len(title) * 4, 276, len(title), HELP_TITLE) == title,
            what="the help page of the views")
        app.press("Escape")
        app.wait_for_screen(main_screen, what="the editor after help")

    def test_full_screen_perspective_view_turns_and_returns(self):
        app = self.app
        label = (200, 200, 200)

        def full_screen(s):
            return s.text(19, 14, 14, label) == "Back to normal"

        axis = (140, 140, 140)
        # The world axes in the upper left part of the view, away from the pointer's path.
        region = (40, 40, 560, 360)

        app.move(600, 400)
        app.press("F12")
        before = app.wait_for_screen(full_screen, what="the full-screen view")
        axes_before = before.count(axis, region)
        self.assertGreater(axes_before, 0)
        app.drag(600, 400, 700, 450, button=3)
        app.wait_for_screen(lambda s: full_screen(s) and s.count(axis, region) != axes_before,
                            what="the turned view")
        app.press("F12")
        app.wait_for_screen(main_screen, what="the main screen")

    def test_keys_act_on_the_view_under_the_pointer_right_after_a_screen_change(self):
        app = self.app
        # A selected vertex at (125, 125, 125), then the cursor back at the origin.
        app.click(288, 288, button=3)  # top view: x 125, z 125
        app.click(672, 288, button=3)  # front view: x 125, y 125
        app.press("v")
        app.click(192, 192, button=3)
        app.click(576, 192, button=3)
        self.wait_for_counters("1/1", "0/0")

        # F12 and F1 with the pointer where it was: the full-screen view's help.
        app.move(600, 600)
        app.press("F12")
        app.wait_for_screen(lambda s: s.text(19, 14, 14, (200, 200, 200)) == "Back to normal",
                            what="the full-screen view")
        app.press("F1")
        title = "PERSPECTIVE VIEW"
        app.wait_for_screen(
            lambda s: s.text(512 - len(title) * 4, 276, len(title), HELP_TITLE) == title,
            what="the help page of the perspective view")
        app.press("Escape")

        # "Back to normal" leaves the pointer over the top view: S scales there, in x and z.
        app.click(60, 18)
        app.wait_for_screen(main_screen, what="the main screen")
        app.press("s")
        time.sleep(0.3)
        app.xdotool("mousemove_relative", "--", 0, 40)
        time.sleep(0.3)
        app.press_button()
        time.sleep(0.06)
        app.release_button()
        harness.wait_until(lambda: app.pointer() == (191, 191), 10,
                           what="the pointer back at the top view's centre")
        self.choose_file(SAVE, "scaled.POB")
        text = app.wait_for_file(app.rundir / "scaled.POB").read_bytes().decode()
        fields = text[text.index("VTX("):].split()
        x, y, z = float(fields[2]), float(fields[4]), float(fields[6])
        self.assertEqual(125, y)
        self.assertGreater(x, 125)
        self.assertEqual(x, z)

    def test_save_clear_and_load_back(self):
        app = self.app
        app.move(200, 200)
        app.press("v")
        self.wait_for_counters("1/1", "0/0")
        self.choose_file(SAVE, "cube.POB")
        saved = app.wait_for_file(app.rundir / "cube.POB")
        self.assertEqual(
            b"OBJECT3D_v1.0.1\r\nVertices: 1 Faces: 0\r\n\r\n--VERTEX_SECTION--\r\n\r\n"
            b"VTX( x: 0 y: 0 z: 0 )\r\n\r\n--FACE_SECTION--\r\n\r\n", saved.read_bytes())

        app.click(*CLEAR)
        # Allegro's question box is white where the views' yellow separator runs.
        app.wait_for_screen(lambda s: s.pixel(400, 384) == WHITE, what="the question")
        app.press("Return")  # "Do you want to clear the textures as well?": Yes
        self.wait_for_counters("0/0", "0/0")

        app.click(*LOAD)
        app.wait_for_screen(file_selector, what="the file selector")
        app.press("Return")  # the field holds the file saved last
        self.wait_for_counters("1/1", "0/0")

        # A file that is no object: the alert, and the object stays as it was.
        (app.rundir / "bad.POB").write_bytes(b"OBJECT3D_v1.0.1\r\nVertices: 9 Faces: 0\r\n")
        self.choose_file(LOAD, "bad.POB")
        app.wait_for_screen(lambda s: s.text(448, 364, 16, ALERT_TEXT) == "Loading failed !",
                            what="the alert")
        app.click(*ALERT_OK)
        app.wait_for_screen(main_screen, what="the editor after the alert")
        self.wait_for_counters("1/1", "0/0")

    def test_saves_as_obj_and_loads_it_back(self):
        app = self.app
        self.make_triangle()
        self.choose_file(SAVE, "before.POB")
        before = app.wait_for_file(app.rundir / "before.POB").read_bytes()

        # Any case of ".obj" writes OBJ and its MTL; y points up there.
        self.choose_file(SAVE, "Shape.OBJ")
        obj = app.wait_for_file(app.rundir / "Shape.OBJ").read_bytes()
        self.assertIn(b"mtllib Shape.mtl\r\nv 0 0 0\r\nv 125 0 0\r\nv 0 0 125\r\n"
                      b"usemtl color_170_170_200\r\nf 1 2 3\r\n", obj)
        self.assertIn(b"Kd 0.666667 0.666667 0.784314",
                      app.wait_for_file(app.rundir / "Shape.mtl").read_bytes())

        app.click(*CLEAR)
        app.wait_for_screen(lambda s: s.pixel(400, 384) == WHITE, what="the question")
        app.press("Return")
        self.wait_for_counters("0/0", "0/0")
        self.choose_file(LOAD, "Shape.OBJ")
        self.wait_for_counters("3/3", "1/1")
        self.choose_file(SAVE, "after.POB")
        self.assertEqual(before, app.wait_for_file(app.rundir / "after.POB").read_bytes())

    def test_preferences_clamp_the_grid_step(self):
        app = self.app
        app.click(*PREFS)
        app.wait_for_screen(lambda s: s.pixel(35, 35) == (64, 64, 64), what="the preferences")
        app.click(*PREFS_GRID_VALUE)
        app.press(*["BackSpace"] * 4)
        app.type("0")
        app.press("Return")
        app.click(*PREFS_CLOSE)
        app.wait_for_screen(main_screen, what="the main screen")
        app.click(*PREFS)
        shot = app.wait_for_screen(lambda s: s.pixel(35, 35) == (64, 64, 64),
                                   what="the preferences again")
        self.assertEqual("1", shot.find_text((60, 155, 100, 171), EDITOR_TEXT, 4))

    def test_builds_a_face_saves_it_and_extrudes_an_edge(self):
        app = self.app
        self.make_triangle()
        self.choose_file(SAVE, "tri.POB")
        face = (
            b"Face(\r\n"
            b"      Vcount: 3 Tex: -1 R: 170 G: 170 B: 200\r\n"
            b"      DSided: 0 GRD: 0\r\n"
            b"       unused: 0 unused: 0\r\n"
            b"      unused: 0 unused: 0 unused: 0\r\n"
            b"      VTX(\r\n            Ind: 0 TX: -1 TY: -1\r\n            R: 170 G: 170 B: 200  )\r\n"
            b"      VTX(\r\n            Ind: 1 TX: -1 TY: -1\r\n            R: 170 G: 170 B: 200  )\r\n"
            b"      VTX(\r\n            Ind: 2 TX: -1 TY: -1\r\n            R: 170 G: 170 B: 200  )\r\n"
            b")\r\n")
        self.assertEqual(
            b"OBJECT3D_v1.0.1\r\nVertices: 3 Faces: 1\r\n\r\n--VERTEX_SECTION--\r\n\r\n"
            b"VTX( x: 0 y: 0 z: 0 )\r\nVTX( x: 125 y: 0 z: 0 )\r\nVTX( x: 0 y: 0 z: 125 )\r\n"
            b"\r\n--FACE_SECTION--\r\n\r\n" + face,
            app.wait_for_file(app.rundir / "tri.POB").read_bytes())

        # The edge from vertex 1 to vertex 2: two one-pixel boxes, then E over the top view
        # and a click without moving, so the copies stay where they were made.
        app.press("u")
        app.click(288, 192)
        app.click(192, 288)
        app.press("e")
        time.sleep(0.5)
        app.click(192, 288)
        # The move has ended when the program puts the pointer back to the view's centre.
        harness.wait_until(lambda: app.pointer() == (191, 191), 10, what="the recentred pointer")
        self.wait_for_counters("5/5", "2/2")
        self.choose_file(SAVE, "extruded.POB")
        text = app.wait_for_file(app.rundir / "extruded.POB").read_bytes().decode()
        self.assertIn("VTX( x: 125 y: 0 z: 0 )\r\nVTX( x: 0 y: 0 z: 125 )\r\n"
                      "VTX( x: 125 y: 0 z: 0 )\r\nVTX( x: 0 y: 0 z: 125 )\r\n", text)
        quad = text[text.rindex("Face("):]
        self.assertIn("Vcount: 4", quad)
        self.assertEqual(["1", "3", "4", "2"],
                         [line.split()[1] for line in quad.splitlines() if "Ind:" in line])


if __name__ == "__main__":
    harness.main()
