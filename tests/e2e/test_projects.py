"""A project from start to end, as a new user works through it: the wizard (with a missing
parent directory and the overwrite question), objects added, edited, renamed, deleted and
viewed, a texture added in the texture manager, the project closed and loaded again with the
same objects and textures. The project file's exact bytes are checked after every step that
writes it."""

import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
YELLOW = (255, 255, 0)
LIST_BORDER = (200, 200, 0)
ALERT_TEXT = (200, 200, 0)
EDITOR_TEXT = (230, 230, 230)
VIEW_LABEL = (200, 200, 200)

# Main menu
NEW_PROJECT, LOAD_PROJECT, EXIT = (512, 210), (512, 250), (512, 330)
# Wizard pages
NAME_FIELD, NEXT, FINISH = (480, 347), (650, 460), (650, 460)
PATH_FIELD = (500, 347)
# Project screen
ADD, EDIT, VIEW, DELETE, RENAME, TEXTURES, CLOSE = (
    (872, 208), (872, 238), (872, 268), (872, 318), (872, 348), (872, 438), (872, 608))
# Naming pages
OBJECT_NAME_FIELD, ADD_OBJECT = (445, 297), (650, 380)
NEW_NAME_FIELD, RENAME_OK = (445, 357), (374, 480)
# Editor
SAVE, EDITOR_EXIT = (970, 608), (970, 748)
ALERT_OK = (512, 411)
# Texture manager
MANAGER_ADD, MANAGER_OK, FIRST_THUMBNAIL = (110, 473), (910, 473), (70, 90)
BRICK = (200, 60, 30)

EMPTY_OBJECT = (b"OBJECT3D_v1.0.1\r\nVertices: 0 Faces: 0\r\n\r\n--VERTEX_SECTION--\r\n\r\n"
                b"\r\n--FACE_SECTION--\r\n\r\n")


def project_file(name, objects):
    lines = [b"Quadrimesh_Editor_1.0", b"Project_name: " + name,
             b"Filecount: %d" % len(objects), b"------3D_OBJECTS------"]
    lines += [b"%s %s.POB" % (entry, entry) for entry in objects]
    lines += [b"------TEXTURESET------", b"textures.txs"]
    return b"\r\n".join(lines)


def welcome_page(shot):
    return shot.text(468, 400, 11, WHITE) == "version 1.0"


def main_menu(shot):
    return not welcome_page(shot) and shot.pixel(512, 210) != BLACK and \
        shot.pixel(512, 400) == BLACK and shot.pixel(50, 400) == BLACK


def project_screen(shot):
    return shot.pixel(50, 400) == LIST_BORDER and shot.text(100, 190, 9, WHITE) == "Project: "


def page(text, x, y):
    return lambda shot: shot.text(x, y, len(text), WHITE) == text


def alert_box(message):
    return lambda shot: shot.text(512 - len(message) * 4, 364, len(message), ALERT_TEXT) == message


def question(line):
    """Allegro's question box: its first line in black, centred on the screen."""
    x = 512 - len(line) * 4
    return lambda shot: any(shot.text(x + dx, y, len(line), BLACK) == line
                            for y in range(340, 380) for dx in (-4, 0, 4))


def texture_manager(shot):
    return shot.text(512 - len("Texture manager") * 4, 60, 15, WHITE) == "Texture manager"


def bitmap_selector(shot):
    # Allegro's file selector, 512 x 320 in the middle of the screen: a white panel.
    return shot.pixel(270, 530) == WHITE and shot.pixel(750, 240) == WHITE


def editor(shot):
    return shot.pixel(384, 100) == YELLOW and shot.pixel(100, 384) == YELLOW


def listed(shot):
    """The list's rows as (name, selected): white text, or yellow on the highlight."""
    rows = []
    for row in range(10):
        y = 201 + 8 * row
        for color, selected in ((WHITE, False), (YELLOW, True)):
            text = shot.find_text((54, y, 190, y + 8), color, 16)
            if text:
                rows.append((text, selected))
                break
    return rows


class Projects(harness.ProgramTestCase):

    def setUp(self):
        super().setUp()
        self.app.wait_until_ready(welcome_page)
        self.app.click(512, 650)  # OK
        self.app.wait_for_screen(main_menu, what="the main menu")

    def type_into(self, field, text, erase=0):
        """Clicks into a line editor, erases `erase` characters before its cursor, types."""
        self.app.click(*field)
        self.app.press(*["BackSpace"] * erase)
        self.app.type(text)

    def answer_alert(self, message):
        self.app.wait_for_screen(alert_box(message), what=f"the notice {message!r}")
        self.app.click(*ALERT_OK)

    def answer_question(self, line, key="Return"):
        """Return picks the first button of Allegro's question, Escape the second."""
        self.app.wait_for_screen(question(line), what=f"the question {line!r}")
        self.app.press(key)

    def wait_for_list(self, rows):
        return self.app.wait_for_screen(lambda s: project_screen(s) and listed(s) == rows,
                                        what=f"the project screen listing {rows}")

    def new_project(self, name, directory_erase=0, directory=""):
        app = self.app
        app.click(*NEW_PROJECT)
        shot = app.wait_for_screen(page("Project's name", 380, 320), what="the wizard")
        # The name is empty each time, whatever was typed before.
        self.assertIsNone(shot.find_text((380, 342, 580, 354), EDITOR_TEXT, 30))
        self.type_into(NAME_FIELD, name)
        app.click(*NEXT)
        shot = app.wait_for_screen(page("Project's working directory", 380, 320),
                                   what="the second wizard page")
        self.assertEqual(f"C:\\{name}\\", shot.find_text((380, 342, 630, 354), EDITOR_TEXT, 30))
        if directory:
            self.type_into(PATH_FIELD, directory, erase=directory_erase)
        app.click(*FINISH)

    def add_object(self, name):
        self.app.click(*ADD)
        self.app.wait_for_screen(page("Enter name for the object", 320, 270),
                                 what="the add-object page")
        self.type_into(OBJECT_NAME_FIELD, name)
        self.app.click(*ADD_OBJECT)

    def select(self, row):
        self.app.click(200, 205 + 8 * row)
        self.app.move(700, 700)  # the pointer would cover the list's text

    def test_a_project_from_start_to_end(self):
        app = self.app
        folder = app.home / "House"
        project = folder / "House.PRO"

        # Only the last level of a working directory is made.
        self.new_project("House", directory_erase=len("C:\\House\\"),
                         directory="C:\\nowhere\\House\\")
        self.answer_alert("Failed to create the working directory!")
        app.wait_for_screen(main_menu, what="the main menu after the failure")
        self.assertEqual([], os.listdir(app.home))

        self.new_project("House")
        self.wait_for_list([])
        self.assertEqual(project_file(b"House", []), project.read_bytes())
        self.add_object("old")
        self.wait_for_list([("old", False)])
        self.assertEqual(project_file(b"House", [b"old"]), project.read_bytes())
        app.click(*CLOSE)
        self.answer_question("Really want to close the project?")
        app.wait_for_screen(main_menu, what="the main menu after closing")

        # The same name again: the old project is overwritten with an empty one.
        self.new_project("House")
        self.answer_question("There already exists a project with same name.")
        self.wait_for_list([])
        self.assertEqual(project_file(b"House", []), project.read_bytes())

        # Blanks in an object's name become underscores; each object has its file at once.
        self.add_object("roof")
        self.wait_for_list([("roof", False)])
        self.add_object("front wall")
        self.wait_for_list([("roof", False), ("front_wall", False)])
        self.assertEqual(project_file(b"House", [b"roof", b"front_wall"]), project.read_bytes())
        self.assertEqual(EMPTY_OBJECT, (folder / "front_wall.POB").read_bytes())

        # Edit the roof: one face, saved to its own file without a file selector.
        self.select(0)
        self.wait_for_list([("roof", True), ("front_wall", False)])
        app.click(*EDIT)
        app.wait_for_screen(editor, what="the editor")
        for x, y in ((192, 192), (288, 192), (192, 288)):
            app.click(x, y, button=3)
            app.press("v")
        app.press("u")
        app.drag(150, 150, 330, 330)
        app.wait_for_screen(lambda s: s.text(772, 674, 16, WHITE).strip() == "Sel. vertices: 3",
                            what="three selected vertices")
        app.press("space")
        app.wait_for_screen(lambda s: s.text(772, 662, 16, WHITE).strip() == "Faces: 1/1",
                            what="the face")
        app.click(*SAVE)
        self.answer_alert("Object have been saved")
        self.assertIn(b"Vertices: 3 Faces: 1\r\n", (folder / "roof.POB").read_bytes())
        app.wait_for_screen(editor, what="the editor after saving")
        app.click(*EDITOR_EXIT)
        self.answer_question("Really want to exit?")
        self.wait_for_list([("roof", True), ("front_wall", False)])

        # Rename the wall: its file follows, and no row is selected afterwards.
        self.select(1)
        app.click(*RENAME)
        shot = app.wait_for_screen(page("Current name:", 320, 280), what="the rename page")
        self.assertEqual("front_wall", shot.text(450, 280, 10, WHITE))
        self.type_into(NEW_NAME_FIELD, "wall")
        app.click(*RENAME_OK)
        self.wait_for_list([("roof", False), ("wall", False)])
        self.assertEqual(project_file(b"House", [b"roof", b"wall"]), project.read_bytes())
        self.assertEqual(EMPTY_OBJECT, (folder / "wall.POB").read_bytes())
        self.assertFalse((folder / "front_wall.POB").exists())

        # Delete it: the entry and its file go.
        self.select(1)
        app.click(*DELETE)
        self.answer_question("Remove the 3D-object from project?")
        self.wait_for_list([("roof", False)])
        self.assertEqual(project_file(b"House", [b"roof"]), project.read_bytes())
        self.assertEqual(["House.PRO", "old.POB", "roof.POB"], sorted(os.listdir(folder)))

        # View the roof: the full-screen view, and F12 leads back with the row still chosen.
        self.select(0)
        app.click(*VIEW)
        app.wait_for_screen(lambda s: s.text(19, 14, 14, VIEW_LABEL) == "Back to normal",
                            what="the full-screen view")
        app.press("F12")
        self.wait_for_list([("roof", True)])

        # A texture from the user's own folder; closing copies it beside the project.
        harness.write_bmp(app.home / "brick.bmp", 16, 16, lambda x, y: BRICK)
        app.click(*TEXTURES)
        app.wait_for_screen(texture_manager, what="the texture manager")
        app.click(*MANAGER_ADD)
        app.wait_for_screen(bitmap_selector, what="the bitmap selector")
        time.sleep(0.3)
        app.type("brick.bmp")
        app.press("Return")
        app.wait_for_screen(lambda s: s.pixel(*FIRST_THUMBNAIL) == BRICK, what="the thumbnail")
        app.click(*MANAGER_OK)
        self.wait_for_list([("roof", True)])

        app.click(*CLOSE)
        self.answer_question("Really want to close the project?")
        app.wait_for_screen(main_menu, what="the main menu")
        self.assertEqual(project_file(b"House", [b"roof"]), project.read_bytes())
        self.assertEqual(
            b"OBJECT_EDITOR_TEXTURE_SET_v1.0\r\nTexturecount: 1\r\n\r\nbrick.bmp\r\n",
            (folder / "textures.txs").read_bytes())
        copy = (folder / "brick.bmp").read_bytes()
        self.assertEqual((b"BM", 16, 16), struct.unpack("<2s16xii", copy[:26]))
        (app.home / "brick.bmp").unlink()

        # Load it again; the file selector starts in the program's directory.
        app.click(*LOAD_PROJECT)
        app.wait_for_screen(lambda s: s.pixel(230, 480) == WHITE, what="the file selector")
        time.sleep(0.3)
        app.type("../home/House/House.PRO")
        app.press("Return")
        shot = self.wait_for_list([("roof", False)])
        self.assertEqual("Project: House", shot.text(100, 190, 14, WHITE))
        # The texture set came back with it, from the project's own copy.
        app.click(*TEXTURES)
        app.wait_for_screen(lambda s: texture_manager(s) and s.pixel(*FIRST_THUMBNAIL) == BRICK,
                            what="the texture set loaded with the project")
        app.click(*MANAGER_OK)
        self.wait_for_list([("roof", False)])

        app.click(*CLOSE)
        self.answer_question("Really want to close the project?")
        app.wait_for_screen(main_menu, what="the main menu at the end")
        app.click(*EXIT)
        self.assertEqual(0, app.wait_exit())


if __name__ == "__main__":
    harness.main()
