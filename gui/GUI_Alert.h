// The modal message box: one line of text and an "OK" button in a red box with a yellow frame,
// centred on the screen. Made on the stack with the message, shown, and let go; it draws
// straight onto the screen and keeps nothing of what it covers, so the caller repaints its own
// screen afterwards. Questions are not asked with it (they use Allegro's alert).
#pragma once

#include <string>

class GUI_Button;

class GUI_Alert {
 public:
  // Where the box and its button go, in screen pixels. The box is drawn width + 1 pixels wide.
  struct Geometry {
    int x, y, width, height;
    int buttonX, buttonY;
  };
  static const int BUTTON_WIDTH = 80;
  static const int BUTTON_HEIGHT = 24;

  // The box for a text textWidth pixels wide on a screenWidth x screenHeight screen: 256 x 100,
  // widened to the text plus 20 once the text is wider than 276 pixels, centred; the button's
  // left edge is taken from the screen centre, not from the box.
  static Geometry layout(int textWidth, int screenWidth, int screenHeight);

  // Measures the text in Allegro's global font and centres the box on Allegro's screen.
  // Throws xGUI_Alert ("Creation of alert window failed") when the button cannot be made; it
  // throws nothing else.
  explicit GUI_Alert(const std::string& message);
  ~GUI_Alert();
  // The button is owned: copies would destroy it twice.
  GUI_Alert(const GUI_Alert&) = delete;
  GUI_Alert& operator=(const GUI_Alert&) = delete;

  // Draws the box and runs it until the button is pressed or Esc is hit; the mouse pointer
  // is left hidden afterwards. Does nothing without a button.
  void show();
  // Draws background, frame and text on Allegro's screen (the button is the dialog's part).
  void drawBox() const;

  // The width is not measured again.
  void setText(const std::string& message) { text = message; }
  // Moves the box; the button keeps its place.
  void setPos(int newX, int newY);

  std::string getText() const { return text; }
  int getX() const { return x; }
  int getY() const { return y; }
  int getWidth() const { return width; }
  int getHeight() const { return height; }
  const GUI_Button* getButton() const { return button; }

 private:
  GUI_Button* button = nullptr;
  std::string text;
  int x = 0;
  int y = 0;
  int width = 256;
  int height = 100;
};
