// The push button: a gradient-filled rectangle with a one-pixel frame and a centred caption,
// in three looks (idle, focused, pressed) rendered into buffers when a dialog starts and only
// blitted afterwards. Releasing the left button over a pressed button closes the dialog.
//
// Roles of the base fields: text caption; textColor caption colour; gradient1 fill; color3
// top and left frame, color4 bottom and right frame (swapped when pressed); color1/color2 the
// colours the default fill is made of; bitmap texture laid over the fill; font caption font.
#pragma once

#include <string>
#include <vector>

#include "gui/GUI_Element.h"

class GUI_Button : public GUI_Element {
 public:
  enum look { LOOK_IDLE = 0, LOOK_FOCUSED = 1, LOOK_PRESSED = 2 };

  // Class-wide settings that create() reads; screens replace the colours with their theme
  // before creating their buttons.
  static int default_flag;
  static BITMAP* buttonTexture;
  static int defaultTrans;
  static Font* defaultFont;
  static Color bgColor_1;
  static Color bgColor_2;
  static Color fgColor_1;
  static Color fgColor_2;
  static Color txtColor;
  static std::vector<GUI_Button*> elementStorage;

  static GUI_Button* create(int x, int y, int w, int h, const std::string& text,
                            const std::string& id);
  static void destroy(GUI_Button* button);
  static void destroyAll();

  GUI_Button(int x, int y, int w, int h, const std::string& id);
  ~GUI_Button() override;

  // Kept in 0..100.
  void setTextureTrans(int value);
  int getTextureTrans() const { return textureTrans; }

  // Creates the three width x height buffers cleared to 0; false when all three exist.
  bool allocateBuffers();
  void removeBuffers();

  // Fill colour of a look's row before the frame, texture and caption go over it: gradient1
  // at row of 0..height, lifted by 20 (focused) or 30 (pressed) per channel.
  Color fillColor(look which, int row) const;

  // Render one look into target, which has the button's size.
  static void drawbutton_noFocus(const GUI_Button* button, BITMAP* target);
  static void drawbutton_hasFocus(const GUI_Button* button, BITMAP* target);
  static void drawbutton_clicked(const GUI_Button* button, BITMAP* target);

  // What MSG_START does: back to STATE_NORMAL and all three looks rendered (the buffers are
  // made anew first when the button's size changed since they were made).
  void renderLooks();
  // The buffer MSG_DRAW shows for the present state; null when it could not be created.
  BITMAP* currentLook() const;
  // One step of press tracking: STATE_CLICKED while the pointer is inside, STATE_FOCUS
  // outside. True when the state changed.
  bool trackPointer(int mouseX, int mouseY);

  static int button_proc(int msg, DIALOG* d, int c);

 private:
  static void drawLook(const GUI_Button* button, BITMAP* target, look which);
  // What a click does. `buttons` is the button state Allegro saw the click with: only a
  // press of the left button counts, and not one that was held before the dialog started.
  int handleClick(DIALOG* d, int buttons);
  // Follows the held left button; D_CLOSE when it is released inside.
  int trackPress(DIALOG* d);
  // Waits, the dialog idling meanwhile, until the left button is released.
  static void waitForRelease();

  int textureTrans = 0;
  BITMAP* idleBuffer = nullptr;
  BITMAP* focusedBuffer = nullptr;
  BITMAP* pressedBuffer = nullptr;
  // The left button was down when the dialog started and has not been seen up since: that
  // press began before this dialog and is not a press of this button. Allegro offers it as a
  // click each time a dialog starts while it is held.
  bool pressFromBefore = false;
};
