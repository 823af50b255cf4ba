"""Texturing a face as a new user would: load a texture set in the texture manager, pick a
texture for a quad on the face properties screen, tile it, drag one corner in the texture
coordinate adjuster, colour the face and one corner, save, and see the texture in the
perspective view. The bitmaps are written by the test."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

WHITE = (255, 255, 255)
YELLOW = (255, 255, 0)
PANEL = (64, 64, 64)
HELP_TITLE = (200, 200, 200)
CYAN, MAGENTA = (20, 200, 250), (250, 20, 200)

TEXTURE_MANAGER, SAVE = (842, 358), (970, 608)
MANAGER_LOAD, MANAGER_HELP, MANAGER_OK, FIRST_CELL = (710, 473), (610, 473), (910, 473), (95, 115)
FACE_TEXTURE, FACE_COLOR, FACE_CLOSE = (710, 168), (710, 138), (710, 458)
TILE_X, TILE_Y, TILE_BUTTON, TEXTURE_COORDS = (85, 308), (85, 333), (120, 353), (135, 208)
DOUBLE_SIDED, CORNER_II_MARKER = (78, 138), (290, 280)
ADJUSTER_OK = (698, 478)
# The colour picker's strips start at x 342; red, green and blue rows; its OK button.
STRIP_X, RED_Y, GREEN_Y, BLUE_Y, PICKER_OK = 342, 284, 324, 364, (381, 413)


def centred(text, x):
    return x - len(text) * 4


def main_screen(shot):
    return shot.pixel(384, 100) == YELLOW and shot.pixel(100, 384) == YELLOW


def showing(text, x, y, colour=WHITE):
    return lambda shot: shot.text(x, y, len(text), colour) == text


def manager(shot):
    return showing("Texture manager", centred("Texture manager", 512), 60)(shot)


def face_properties(shot):
    return showing("Face properties", centred("Face properties", 415), 80)(shot)


def caption(shot):
    return shot.find_text((280, 440, 560, 449), WHITE)


def selector(shot):
    # Allegro's file selector is a white panel; the texture set selector is 512 x 320.
    return shot.pixel(270, 530) == WHITE and shot.pixel(750, 240) == WHITE


def picker(shot):
    # The swatch's yellow outline.
    return shot.pixel(612, 294) == YELLOW and shot.pixel(652, 354) == YELLOW


class Textures(harness.ProgramTestCase):

    def setUp(self):
        super().setUp()
        home = self.app.home
        harness.write_bmp(home / "checker.bmp", 32, 32,
                          lambda x, y: MAGENTA if (x // 8 + y // 8) % 2 else CYAN)
        harness.write_bmp(home / "stripes.bmp", 16, 64,
                          lambda x, y: (240, 240, 0) if (y // 4) % 2 else (0, 120, 0))
        (home / "set.txs").write_bytes(b"OBJECT_EDITOR_TEXTURE_SET_v1.0\r\nTexturecount: 2\r\n\r\n"
                                       b"checker.bmp\r\nstripes.bmp\r\n")
        app = self.app
        app.wait_until_ready(showing("version 1.0", 468, 400))
        app.click(512, 650)  # OK
        app.wait_for_screen(lambda s: not showing("version 1.0", 468, 400)(s), what="the menu")
        app.click(512, 290)  # Make object
        app.wait_for_screen(main_screen, what="the editor")

    def pick_colour(self, red, green, blue):
        """Sets the three sliders by a click on each strip and confirms."""
        app = self.app
        app.wait_for_screen(picker, what="the colour picker")
        for value, y in ((red, RED_Y), (green, GREEN_Y), (blue, BLUE_Y)):
            app.click(STRIP_X + value, y)
        app.click(*PICKER_OK)

    def test_a_quad_gets_a_tiled_adjusted_coloured_texture(self):
        app = self.app

        # The texture set: thumbnails, the real-size view and the manager's own help page.
        app.click(*TEXTURE_MANAGER)
        app.wait_for_screen(manager, what="the texture manager")
        app.click(*MANAGER_LOAD)
        app.wait_for_screen(selector, what="the texture set selector")
        time.sleep(0.3)
        app.type("set.txs")
        app.press("Return")
        shot = app.wait_for_screen(lambda s: s.pixel(144, 84) == (0, 120, 0),
                                   what="the thumbnails")
        self.assertEqual(CYAN, shot.pixel(64, 84))
        self.assertEqual(MAGENTA, shot.pixel(64 + 16, 84))  # an 8-texel square, doubled
        app.click(*FIRST_CELL)
        shot = app.wait_for_screen(showing("Width: 32", 660, 370), what="the real-size view")
        self.assertEqual("Height: 32", shot.text(660, 385, 10, WHITE))
        self.assertEqual("Index: 0", shot.text(760, 370, 8, WHITE))
        self.assertEqual(MAGENTA, shot.pixel(670 + 8, 110))
        self.assertEqual(PANEL, shot.pixel(670 + 32, 110))
        app.click(*MANAGER_HELP)
        app.wait_for_screen(showing("TEXTURE MANAGER", centred("TEXTURE MANAGER", 512), 276,
                                    HELP_TITLE), what="the manager's help page")
        app.press("Escape")
        app.wait_for_screen(lambda s: manager(s) and s.pixel(512, 700) != PANEL,
                            what="the manager without the help page")
        app.click(*MANAGER_OK)
        app.wait_for_screen(main_screen, what="the editor")

        # A quad on four vertices in the top view, selected in corner order.
        for x, y in ((96, 96), (96, 288), (288, 288), (288, 96)):
            app.click(x, y, button=3)
            app.press("v")
        app.press("u")
        app.drag(60, 60, 330, 330)
        app.press("space")
        app.wait_for_screen(showing("Sel. faces: 1", 772, 686), what="the selected quad")

        app.press("f")
        shot = app.wait_for_screen(face_properties, what="the face properties")
        self.assertEqual("Face has solid color", caption(shot))
        app.click(*FACE_TEXTURE)
        shot = app.wait_for_screen(manager, what="the manager from the face properties")
        self.assertEqual("Index: -1", shot.text(760, 370, 9, WHITE))
        app.click(*FIRST_CELL)
        app.click(*MANAGER_OK)
        shot = app.wait_for_screen(lambda s: face_properties(s) and caption(s) == "Face has texture",
                                   what="the textured preview")
        self.assertIn(shot.pixel(410, 200), (CYAN, MAGENTA))

        for field, count in ((TILE_X, "2"), (TILE_Y, "3")):
            app.click(*field)
            app.press("End", "BackSpace", "BackSpace")
            app.type(count)
        app.click(*TILE_BUTTON)
        app.click(*DOUBLE_SIDED)

        # Tiled: the adjuster asks first, then the corners lie on one copy of the texture.
        app.click(*TEXTURE_COORDS)
        app.wait_for_screen(lambda s: s.pixel(400, 384) == WHITE, what="the tiling question")
        app.press("Return")  # OK
        title = "Adjust texture coordinates"
        app.wait_for_screen(showing(title, centred(title, 512), 115), what="the adjuster")
        app.drag(384 + 31, 160 + 31, 384 + 10, 160 + 12)  # corner III from (32, 32)
        app.click(*ADJUSTER_OK)
        app.wait_for_screen(face_properties, what="the face properties again")

        app.click(*FACE_COLOR)
        self.pick_colour(200, 10, 50)
        app.wait_for_screen(face_properties, what="the face properties after the colour")
        app.click(*CORNER_II_MARKER)
        self.pick_colour(0, 255, 0)
        app.wait_for_screen(face_properties, what="the face properties after the corner")
        app.click(*FACE_CLOSE)

        # The perspective view shows the texture.
        shot = app.wait_for_screen(main_screen, what="the editor")
        view = (385, 385, 768, 768)
        self.assertGreater(shot.count(CYAN, view) + shot.count(MAGENTA, view), 300)

        app.click(*SAVE)
        app.wait_for_screen(lambda s: s.pixel(230, 560) == WHITE, what="the object selector")
        time.sleep(0.3)
        field = app.screenshot().text(243, 230, 68, (0, 0, 0)).rstrip().rstrip("?")
        app.press(*["BackSpace"] * len(field.rsplit("/", 1)[-1]))
        app.type("tex.POB")
        app.press("Return")
        saved = app.wait_for_file(app.rundir / "tex.POB").read_bytes().decode()
        face = saved[saved.index("Face("):]
        self.assertIn("Vcount: 4 Tex: 0 R: 200 G: 10 B: 50\r\n      DSided: 1 GRD: 0", face)
        corners = [line.split() for line in face.splitlines() if "TX:" in line]
        self.assertEqual([("0", "0"), ("32", "0"), ("10", "12"), ("0", "32")],
                         [(c[3], c[5]) for c in corners])
        colours = [line.split() for line in face.splitlines() if line.strip().startswith("R:")]
        self.assertEqual(["0", "255", "0"], [colours[1][1], colours[1][3], colours[1][5]])
        self.assertEqual(["170", "170", "200"], [colours[0][1], colours[0][3], colours[0][5]])

        # From the full-screen view the face properties return to it.
        app.move(600, 600)
        app.press("F12")
        back = showing("Back to normal", 19, 14, (200, 200, 200))
        app.wait_for_screen(back, what="the full-screen view")
        app.press("f")
        app.wait_for_screen(face_properties, what="the face properties over the full-screen view")
        app.click(*FACE_CLOSE)
        shot = app.wait_for_screen(lambda s: back(s) and not face_properties(s),
                                   what="the full-screen view again")
        self.assertGreater(shot.count(CYAN) + shot.count(MAGENTA), 1000)
        app.press("F12")
        app.wait_for_screen(main_screen, what="the editor at last")


if __name__ == "__main__":
    harness.main()
