// Help pages: reading them, rendering them into the panel and the modal paging loop.
#include "help/HelpViewer.h"

#include <allegro.h>

#include <memory>

#include "platform/FileSystem.h"

const char* const HelpViewer::HELPFILE_MAINSCREEN = "helpdoc/mainscr.txt";
const char* const HelpViewer::HELPFILE_EDITWINDOW = "helpdoc/editwin.txt";
const char* const HelpViewer::HELPFILE_PERSPECTWINDOW = "helpdoc/perspwin.txt";
const char* const HelpViewer::HELPFILE_FACEPROPERTIES = "helpdoc/faceprop.txt";
const char* const HelpViewer::HELPFILE_TEXTUREMANAGER = "helpdoc/texman.txt";
const char* const HelpViewer::HELPFILE_KEYBOARD = "helpdoc/keyboard.txt";

const Color HelpViewer::PCOL_BACKGROUND(64, 64, 64);
const Color HelpViewer::PCOL_TEXT(170, 170, 200);
const Color HelpViewer::PCOL_BORDERS(200, 200, 0);
const Color HelpViewer::PCOL_TITLE(200, 200, 200);

namespace {

// The longest the slide waits for one retrace tick, in milliseconds, should the counter stall.
const int MAX_TICK_WAIT = 100;

void waitForRetraceTick() {
  // Without a timer the counter never moves; the slide then simply runs at once.
  if (!timer_driver) return;
  int start = retrace_count;
  for (int waited = 0; retrace_count == start && waited < MAX_TICK_WAIT; ++waited) rest(1);
}

struct KeyStates {
  bool escape, left, right;
};

// The three keys' states, plus the presses waiting in the keyboard buffer: a press shorter than
// one poll still counts, and other keys are used up.
KeyStates readKeys() {
  if (keyboard_needs_poll()) poll_keyboard();
  KeyStates states{key[KEY_ESC] != 0, key[KEY_LEFT] != 0, key[KEY_RIGHT] != 0};
  while (keypressed()) {
    int scancode = readkey() >> 8;
    states.escape = states.escape || scancode == KEY_ESC;
    states.left = states.left || scancode == KEY_LEFT;
    states.right = states.right || scancode == KEY_RIGHT;
  }
  return states;
}

// Copies the page to the screen with the mouse pointer out of the way, so the pointer leaves
// no trace in the panel.
void showAt(BITMAP* page, int x, int y) {
  scare_mouse();
  blit(page, screen, 0, 0, x, y, page->w, page->h);
  unscare_mouse();
}

}  // namespace

HelpViewer::~HelpViewer() { cleanup(); }

int HelpViewer::init() {
  cleanup();
  page = create_bitmap(PAGE_WIDTH, PAGE_HEIGHT);
  // Fixed once here: a project later makes its own directory the working directory.
  std::string start = platform::currentDirectory();
  if (!start.empty() && start.back() != '/') start += '/';
  files.clear();
  for (const char* file : {HELPFILE_MAINSCREEN, HELPFILE_EDITWINDOW, HELPFILE_PERSPECTWINDOW,
                           HELPFILE_FACEPROPERTIES, HELPFILE_TEXTUREMANAGER, HELPFILE_KEYBOARD}) {
    files.push_back(start + file);
  }
  return page ? 0 : -1;
}

void HelpViewer::cleanup() {
  if (page) destroy_bitmap(page);
  page = nullptr;
  lines.clear();
}

const std::string& HelpViewer::getFile(int pageNumber) const {
  static const std::string none;
  if (pageNumber < 0 || pageNumber >= static_cast<int>(files.size())) return none;
  return files[pageNumber];
}

int HelpViewer::readContents(const std::string& path) {
  lines.clear();
  std::unique_ptr<std::ifstream> in = platform::openForReading(path);
  if (!in) return -1;
  std::string line;
  auto finishLine = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    line.clear();
  };
  char c;
  while (static_cast<int>(lines.size()) < MAX_LINES && in->get(c)) {
    if (c == '\n') {
      finishLine();
    } else if (static_cast<int>(line.size()) < MAX_LINE_LENGTH) {
      line += c;
    }
  }
  if (static_cast<int>(lines.size()) < MAX_LINES) finishLine();
  return 0;
}

void HelpViewer::drawHelpPage() {
  if (!page) return;
  clear_to_color(page, PCOL_BACKGROUND.allC());
  rect(page, 10, 10, 790, 502, PCOL_BORDERS.allC());
  if (!lines.empty())
    textout_centre_ex(page, font, lines[0].c_str(), 400, 20, PCOL_TITLE.allC(), -1);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    textout_ex(page, font, lines[i].c_str(), 30, 40 + 10 * static_cast<int>(i), PCOL_TEXT.allC(),
               -1);
  }
  int red = Color(Color::RED).allC();
  textout_ex(page, font, "LEFT ARROW - Previous page", 30, 490, red, -1);
  textout_centre_ex(page, font, "ESC - Return to editor", 400, 490, red, -1);
  textout_right_ex(page, font, "RIGHT ARROW - Next page", 770, 490, red, -1);
}

void HelpViewer::slideIn() {
  if (!page || !screen) return;
  for (int y = 768; y > PAGE_Y; y -= 20) {
    showAt(page, PAGE_X, y);
    waitForRetraceTick();
  }
  showAt(page, PAGE_X, PAGE_Y);
}

int HelpViewer::turnPage(int current, int direction) {
  return ((current + direction) % PAGE_COUNT + PAGE_COUNT) % PAGE_COUNT;
}

HelpViewer::PageKeys::outcome HelpViewer::PageKeys::poll(bool escape, bool left, bool right) {
  // While an arrow is held nothing else counts, as if the loop sat waiting for its release.
  if (leftHeld || rightHeld) {
    if (leftHeld && !left) leftHeld = false;
    if (rightHeld && !right) rightHeld = false;
    return KEEP;
  }
  if (escape) return LEAVE;
  if (left) {
    current = turnPage(current, -1);
    leftHeld = true;
    return TURNED;
  }
  if (right) {
    current = turnPage(current, +1);
    rightHeld = true;
    return TURNED;
  }
  return KEEP;
}

void HelpViewer::showStill(int pageNumber) {
  readContents(files[pageNumber]);
  drawHelpPage();
  if (screen) showAt(page, PAGE_X, PAGE_Y);
}

void HelpViewer::showPage(int start) {
  if (!page || start < 0 || start >= static_cast<int>(files.size())) return;
  // Presses from before the viewer opened are not meant for it.
  clear_keybuf();
  readContents(files[start]);
  drawHelpPage();
  slideIn();
  PageKeys keys(start);
  for (;;) {
    KeyStates states = readKeys();
    PageKeys::outcome outcome = keys.poll(states.escape, states.left, states.right);
    if (outcome == PageKeys::LEAVE) break;
    if (outcome == PageKeys::TURNED) showStill(keys.page());
    rest(1);
  }
  // The keys were the viewer's; they must not reach the caller's dialog as well.
  clear_keybuf();
  slideOut();
}
