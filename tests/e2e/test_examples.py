"""The sample project of examples/ as a visitor first meets it: "Load project" opens it, its
three objects are listed, and the hut opens in the editor with its PNG textures in the
perspective view.

With the environment variable QM_README_SCREENSHOT set to a .png path, the editor's screen is
also kept there: that is the README's picture (scripts/readme-images)."""

import os
import pathlib
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from test_editor import counters  # noqa: E402
from test_projects import editor, listed, main_menu, project_screen, welcome_page  # noqa: E402

WHITE = (255, 255, 255)

LOAD_PROJECT, EXIT = (512, 250), (512, 330)
EDIT, CLOSE = (872, 238), (872, 608)
EDITOR_EXIT = (970, 748)
PERSPECTIVE = (385, 385, 767, 767)

SAMPLE = pathlib.Path(__file__).resolve().parents[2] / "examples" / "village"


def roof_pixels(shot):
    """Pixels of the roof's tiles (red-brown, from roof.png) in the perspective view."""
    x1, y1, x2, y2 = PERSPECTIVE
    count = 0
    for y in range(y1, y2, 2):
        for x in range(x1, x2, 2):
            r, g, b = shot.pixel(x, y)
            count += r > 100 and g < 90 and b < 70
    return count


class Examples(harness.ProgramTestCase):

    def setUp(self):
        super().setUp()
        shutil.copytree(SAMPLE, self.app.home / "village")
        self.app.wait_until_ready(welcome_page)
        self.app.click(512, 650)  # OK
        self.app.wait_for_screen(main_menu, what="the main menu")

    def test_load_project_opens_the_sample_and_its_textured_hut(self):
        app = self.app
        app.click(*LOAD_PROJECT)
        app.wait_for_screen(lambda s: s.pixel(230, 480) == WHITE, what="the file selector")
        time.sleep(0.3)
        app.type("../home/village/village.PRO")
        app.press("Return")
        rows = [("crate", False), ("barrel", False), ("hut", False)]
        shot = app.wait_for_screen(lambda s: project_screen(s) and listed(s) == rows,
                                   what="the sample project")
        self.assertEqual("Project: village", shot.text(100, 190, 16, WHITE))

        app.click(200, 205 + 8 * 2)  # the hut
        app.move(700, 700)
        app.click(*EDIT)
        app.wait_for_screen(lambda s: editor(s) and counters(s) == ("Vertices: 18/18",
                                                                    "Faces: 9/9"),
                            what="the hut in the editor")
        # The 3D cursor to the hut's middle (a right click in the front view), the front
        # and side views centred on it (their "C" buttons), the perspective camera turned
        # to it (numpad 0).
        app.click(576, 72, button=3)
        for button in ((479, 378), (95, 762)):
            app.click(*button)
        app.move(576, 576)
        app.press("KP_0")
        app.move(1000, 760)
        shot = app.wait_for_screen(lambda s: roof_pixels(s) > 500, what="the textured roof")

        keep = os.environ.get("QM_README_SCREENSHOT")
        if keep:
            ppm = app.workdir / "editor.ppm"
            shot.save(ppm)
            subprocess.run(["convert", str(ppm), keep], check=True, timeout=30)

        app.click(*EDITOR_EXIT)
        app.wait_for_screen(lambda s: s.pixel(400, 384) == WHITE, what="the exit question")
        app.press("Return")
        app.wait_for_screen(lambda s: project_screen(s) and len(listed(s)) == 3,
                            what="the project screen again")
        app.click(*CLOSE)
        app.wait_for_screen(lambda s: s.pixel(400, 384) == WHITE, what="the close question")
        app.press("Return")
        app.wait_for_screen(main_menu, what="the main menu")
        app.click(*EXIT)
        self.assertEqual(0, app.wait_exit())


if __name__ == "__main__":
    harness.main()
