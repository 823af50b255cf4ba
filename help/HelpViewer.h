// The help viewer: six plain-text help pages shown one at a time in an 800 x 512 panel that
// slides up from the bottom of the screen; the arrow keys leaf through them, Esc leaves.
//
// A help file is one page: its first line is the title, every further line one body line in
// Allegro's default font, 10 pixels apart from page row 50 on. Lines are cut at 255
// characters.
#pragma once

#include <string>
#include <vector>

#include "model/Color.h"

struct BITMAP;

class HelpViewer {
 public:
  enum hpage {
    PAGE_MAINSCREEN = 0,
    PAGE_EDITWINDOW = 1,
    PAGE_PERSPECTWINDOW = 2,
    PAGE_FACEPROPERTIES = 3,
    PAGE_TEXTUREMANAGER = 4,
    PAGE_KEYBOARD = 5
  };
  static constexpr int PAGE_COUNT = 6;

  // The help files, relative to the directory the program starts in.
  static const char* const HELPFILE_MAINSCREEN;
  static const char* const HELPFILE_EDITWINDOW;
  static const char* const HELPFILE_PERSPECTWINDOW;
  static const char* const HELPFILE_FACEPROPERTIES;
  static const char* const HELPFILE_TEXTUREMANAGER;
  static const char* const HELPFILE_KEYBOARD;

  static const Color PCOL_BACKGROUND;
  static const Color PCOL_TEXT;
  static const Color PCOL_BORDERS;
  static const Color PCOL_TITLE;

  // Panel size, and where it rests on the screen once slid in.
  static constexpr int PAGE_WIDTH = 800;
  static constexpr int PAGE_HEIGHT = 512;
  static constexpr int PAGE_X = 112;
  static constexpr int PAGE_Y = 256;
  // Longest line kept from a file, and the most lines kept: the title and the body lines that
  // still reach the page.
  static constexpr int MAX_LINE_LENGTH = 255;
  static constexpr int MAX_LINES = 48;

  HelpViewer() = default;
  ~HelpViewer();
  // Owns the page bitmap.
  HelpViewer(const HelpViewer&) = delete;
  HelpViewer& operator=(const HelpViewer&) = delete;

  // Creates the page bitmap and fixes the six file paths against the present working
  // directory, so the pages are still found after a project changes it. 0, or -1 when the
  // page bitmap cannot be created (showPage then does nothing).
  int init();
  void cleanup();

  // The modal viewer, starting at page start (an hpage); returns on Esc. The caller redraws
  // its screen afterwards. A page number outside 0..5 shows nothing.
  void showPage(int start);

  // Replaces lines by the file's lines (split at line ends, so a final line end gives one
  // last empty line; a CR before a line end is dropped). 0 when read, -1 when the file cannot
  // be opened, lines then empty.
  int readContents(const std::string& path);
  // Renders lines into the page bitmap: frame, title, body and footer.
  void drawHelpPage();
  // Raises the page from the bottom of the screen to its resting place, 20 pixels a retrace.
  void slideIn();
  // Nothing to do: the caller's next redraw covers the panel.
  void slideOut() {}

  // The page the arrow keys lead to: direction -1 back, +1 forward, wrapping around.
  static int turnPage(int current, int direction);

  // The key loop's logic, kept apart from Allegro's key array. A held arrow turns the page
  // once and then nothing happens until it is released.
  class PageKeys {
   public:
    enum outcome { KEEP = 0, TURNED = 1, LEAVE = 2 };
    explicit PageKeys(int start) : current(start) {}
    // One poll with the present key states.
    outcome poll(bool escape, bool left, bool right);
    int page() const { return current; }

   private:
    int current;
    bool leftHeld = false;
    bool rightHeld = false;
  };

  const std::vector<std::string>& getLines() const { return lines; }
  const std::string& getFile(int pageNumber) const;
  BITMAP* getPage() const { return page; }

 private:
  // Reads and draws one page and puts it straight at its resting place.
  void showStill(int pageNumber);

  BITMAP* page = nullptr;
  std::vector<std::string> lines;
  std::vector<std::string> files;
};
