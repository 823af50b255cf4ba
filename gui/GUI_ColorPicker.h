// The colour picker: a modal dialog with three horizontal sliders (red, green, blue) over
// black-to-full gradient strips, a live preview swatch and the buttons "OK" and "CANCEL".
// Callers make one on the stack, preset it with setColor and apply the result only when
// doPicker returns true.
//
// The sliders are areas whose callbacks write straight into the picker's colour while they
// are dragged; every area's record holds that colour as `object` and the area as `element`.
// The panel is a box and the strips are bitmaps, drawn by the toolkit.
#pragma once

#include "gui/GUI_Area.h"
#include "gui/GUI_Bitmap.h"
#include "gui/GUI_Box.h"
#include "gui/GUI_Dialog.h"
#include "model/Color.h"

struct BITMAP;
class GUI_Button;

class GUI_ColorPicker {
 public:
  // Only the RGB slider picker has a dialog; other types build and run nothing.
  enum type { TYPE_RGBSLIDERS = 0 };

  // Strip size in pixels: one column per component value.
  static constexpr int STRIP_WIDTH = 256;
  static constexpr int STRIP_HEIGHT = 20;
  static constexpr int PANEL_WIDTH = 370;
  static constexpr int PANEL_HEIGHT = 200;
  static constexpr int KNOB_RADIUS = 5;

  // Starts at (125,125,125) and builds the dialog, centred on Allegro's screen as it is now.
  explicit GUI_ColorPicker(int pickerType);
  ~GUI_ColorPicker();
  // The areas point into this object.
  GUI_ColorPicker(const GUI_ColorPicker&) = delete;
  GUI_ColorPicker& operator=(const GUI_ColorPicker&) = delete;

  void setColor(Color value) { color = value; }
  Color getColor() const { return color; }
  int getType() const { return pickerType; }

  // Runs the dialog (no initial focus). True, with the colour in *out, when "OK" ended it;
  // false otherwise (CANCEL or Esc), *out untouched. Without a dialog: false at once.
  bool doPicker(Color* out);
  // The end of a run that started with colour `before` and was closed by entry closingIndex:
  // on "OK" copies the colour to *out (when out is not null) and answers true; otherwise puts
  // `before` back, so the next run starts from it, and answers false.
  bool finish(int closingIndex, Color before, Color* out);

  const GUI_Dialog& getDialog() const { return dialog; }

  // Top-left corner of the panel on a screen of the given size.
  static int panelX(int screenWidth) { return screenWidth / 2 - 200; }
  static int panelY(int screenHeight) { return screenHeight / 2 - 150; }
  // The component a slider whose strip starts at stripX gives for the pointer at mouseX: the
  // pointer's column on the strip, 0 left of it and 255 right of it.
  static int sliderValue(int mouseX, int stripX);

  // Area callbacks; record: object the picker's Color, element the area.
  static int redSlider_proc(GUI_Area::procdata* data, GUI_Area::action what, int key);
  static int greenSlider_proc(GUI_Area::procdata* data, GUI_Area::action what, int key);
  static int blueSlider_proc(GUI_Area::procdata* data, GUI_Area::action what, int key);
  static int preview_proc(GUI_Area::procdata* data, GUI_Area::action what, int key);

 private:
  enum channel { CHANNEL_RED, CHANNEL_GREEN, CHANNEL_BLUE };

  void initDialogs();
  void destroyDialogs();
  // A 256 x 20 strip from black to the full channel; null when it cannot be made.
  static BITMAP* makeStrip(Color full);
  static int slider(GUI_Area::procdata* data, GUI_Area::action what, channel which);
  static void drawKnob(const GUI_Area* area, int value);

  int pickerType;
  Color color;
  GUI_Dialog dialog;
  GUI_Box* panel = nullptr;
  GUI_Button* okButton = nullptr;
  GUI_Button* cancelButton = nullptr;
  GUI_Bitmap* redStrip = nullptr;
  GUI_Bitmap* greenStrip = nullptr;
  GUI_Bitmap* blueStrip = nullptr;
  GUI_Area* redSlider = nullptr;
  GUI_Area* greenSlider = nullptr;
  GUI_Area* blueSlider = nullptr;
  GUI_Area* preview = nullptr;
  BITMAP* redBitmap = nullptr;
  BITMAP* greenBitmap = nullptr;
  BITMAP* blueBitmap = nullptr;
};
