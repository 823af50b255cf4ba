// The colour picker's dialog, its slider drags and its drawing.
#include "gui/GUI_ColorPicker.h"

#include <allegro.h>

#include "gui/GUI_Bitmap.h"
#include "gui/GUI_Box.h"
#include "gui/GUI_Button.h"

namespace {

// Where the parts sit inside the panel.
const int STRIP_LEFT = 30;
// One strip and its slider per channel, 40 pixels apart from top to bottom in the order red,
// green, blue.
const int STRIP_TOPS[] = {40, 80, 120};
const int BUTTON_TOP = 170;
const int OK_LEFT = 30;
const int CANCEL_LEFT = 206;
const int BUTTON_WIDTH = 80;
const int BUTTON_HEIGHT = 20;
const int PREVIEW_LEFT = 300;
const int PREVIEW_TOP = 60;
// The swatch is larger than the 10 x 10 area that carries it.
const int PREVIEW_AREA_SIZE = 10;
const int SWATCH_WIDTH = 40;
// The swatch is drawn from the preview area's corner to 40 and 60 pixels beyond it, both ends
// included, so it covers 41 x 61 pixels and overhangs the area on the right and below.
const int SWATCH_HEIGHT = 60;

// Channel 0 reads red, 1 reads green, and any other value reads blue.
int componentOf(const Color& color, int channel) {
  return channel == 0 ? color.r() : (channel == 1 ? color.g() : color.b());
}

// Uses the same channel mapping as componentOf, so a channel read and written back always names
// the same component.
void setComponentOf(Color& color, int channel, int value) {
  if (channel == 0) {
    color.setR(value);
  } else if (channel == 1) {
    color.setG(value);
  } else {
    color.setB(value);
  }
}

// A null record gives a null area, which callers treat as nothing to do.
GUI_Area* areaOf(const GUI_Area::procdata* data) {
  return data ? static_cast<GUI_Area*>(data->element) : nullptr;
}

void destroyBitmap(BITMAP*& bitmap) {
  if (bitmap) destroy_bitmap(bitmap);
  bitmap = nullptr;
}

}  // namespace

// The colour starts at mid grey (125, 125, 125). Elements are built only for the slider type, so
// other types end up with no dialog entries.
GUI_ColorPicker::GUI_ColorPicker(int pickerType) : pickerType(pickerType), color(125, 125, 125) {
  initDialogs();
}

GUI_ColorPicker::~GUI_ColorPicker() { destroyDialogs(); }

// The pointer's offset from the strip's left edge, clamped to 0..STRIP_WIDTH-1. For example, with
// the strip at x = 130 and the pointer at 100, the offset is -30 and the result is 0.
int GUI_ColorPicker::sliderValue(int mouseX, int stripX) {
  int value = mouseX - stripX;
  return value < 0 ? 0 : (value > STRIP_WIDTH - 1 ? STRIP_WIDTH - 1 : value);
}

// Column c gets the ramp from black to `full` at c of STRIP_WIDTH, so column 0 is black. The vline
// runs one row past the bottom, and that row is clipped. The caller owns the strip and frees it in
// destroyDialogs.
BITMAP* GUI_ColorPicker::makeStrip(Color full) {
  BITMAP* strip = create_bitmap(STRIP_WIDTH, STRIP_HEIGHT);
  if (!strip) return nullptr;
  Gradient ramp(Color(0, 0, 0), full);
  for (int column = 0; column < STRIP_WIDTH; ++column) {
    vline(strip, column, 0, STRIP_HEIGHT, ramp.getColorAt(column, 0, STRIP_WIDTH).allC());
  }
  return strip;
}

void GUI_ColorPicker::initDialogs() {
  if (pickerType != TYPE_RGBSLIDERS) return;
  // A strip that cannot be made is left out; its slider still works, with knob and preview.
  redBitmap = makeStrip(Color(255, 0, 0));
  greenBitmap = makeStrip(Color(0, 255, 0));
  blueBitmap = makeStrip(Color(0, 0, 255));

  // With no screen, 0 is passed in place of the screen size.
  int x = panelX(screen ? screen->w : 0);
  int y = panelY(screen ? screen->h : 0);
  panel = GUI_Box::create(x, y, PANEL_WIDTH, PANEL_HEIGHT, "panel");
  okButton = GUI_Button::create(x + OK_LEFT, y + BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT, "OK",
                                "okbutton");
  cancelButton = GUI_Button::create(x + CANCEL_LEFT, y + BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT,
                                    "CANCEL", "cancelbutton");
  int stripX = x + STRIP_LEFT;
  redStrip = GUI_Bitmap::create(redBitmap, stripX, y + STRIP_TOPS[0], "redsliderbm");
  greenStrip = GUI_Bitmap::create(greenBitmap, stripX, y + STRIP_TOPS[1], "greensliderbm");
  blueStrip = GUI_Bitmap::create(blueBitmap, stripX, y + STRIP_TOPS[2], "bluesliderbm");
  redSlider = GUI_Area::create(stripX, y + STRIP_TOPS[0], STRIP_WIDTH, STRIP_HEIGHT, redSlider_proc,
                               "redslider");
  greenSlider = GUI_Area::create(stripX, y + STRIP_TOPS[1], STRIP_WIDTH, STRIP_HEIGHT,
                                 greenSlider_proc, "greenslider");
  blueSlider = GUI_Area::create(stripX, y + STRIP_TOPS[2], STRIP_WIDTH, STRIP_HEIGHT,
                                blueSlider_proc, "blueslider");
  preview = GUI_Area::create(x + PREVIEW_LEFT, y + PREVIEW_TOP, PREVIEW_AREA_SIZE,
                             PREVIEW_AREA_SIZE, preview_proc, "preview");

  // All four areas point at the picker's one colour, so a slider drag changes what the preview
  // draws on the same broadcast.
  GUI_Area::procdata record;
  for (GUI_Area* area : {redSlider, greenSlider, blueSlider, preview}) {
    record.object = &color;
    record.element = area;
    area->setData(record);
  }

  // Drawing order: later entries cover earlier ones and take the mouse first.
  dialog.add(panel);
  dialog.add(okButton);
  dialog.add(cancelButton);
  for (GUI_Bitmap* strip : {redStrip, greenStrip, blueStrip}) dialog.add(strip);
  // The slider areas come after their strips, so they lie above the pictures that lie at the same
  // place.
  for (GUI_Area* area : {redSlider, greenSlider, blueSlider, preview}) dialog.add(area);
}

void GUI_ColorPicker::destroyDialogs() {
  GUI_Box::destroy(panel);
  panel = nullptr;
  for (GUI_Bitmap** strip : {&redStrip, &greenStrip, &blueStrip}) {
    GUI_Bitmap::destroy(*strip);
    *strip = nullptr;
  }
  for (GUI_Area** area : {&redSlider, &greenSlider, &blueSlider, &preview}) {
    GUI_Area::destroy(*area);
    *area = nullptr;
  }
  GUI_Button::destroy(okButton);
  GUI_Button::destroy(cancelButton);
  okButton = cancelButton = nullptr;
  // The strips' pictures are freed only after the GUI_Bitmap elements that show them, since those
  // elements do not own them.
  destroyBitmap(redBitmap);
  destroyBitmap(greenBitmap);
  destroyBitmap(blueBitmap);
}

bool GUI_ColorPicker::doPicker(Color* out) {
  // Without elements the dialog could only be left with Esc.
  if (pickerType != TYPE_RGBSLIDERS) return false;
  // The colour is saved before the dialog so that leaving without OK can undo the slider edits.
  Color before = color;
  return finish(dialog.doDialog(-1), before, out);
}

// Any close other than by the OK entry, Cancel and Esc included, restores `before` and leaves *out
// unchanged. A null `out` still keeps the new colour in the picker.
bool GUI_ColorPicker::finish(int closingIndex, Color before, Color* out) {
  if (dialog.getElementID(closingIndex) == "okbutton") {
    if (out) *out = color;
    return true;
  }
  color = before;
  return false;
}

// The knob sits `value` pixels right of the strip's left edge, centred on the strip vertically.
void GUI_ColorPicker::drawKnob(const GUI_Area* area, int value) {
  if (!screen) return;
  circlefill(screen, area->getX() + value, area->getY() + STRIP_HEIGHT / 2, KNOB_RADIUS,
             makecol(255, 255, 255));
}

int GUI_ColorPicker::slider(GUI_Area::procdata* data, GUI_Area::action what, channel which) {
  GUI_Area* area = areaOf(data);
  // Without an area or a colour record, a slider does nothing.
  if (!area || !data->object) return GUI_Area::RESPONSE_OK;
  Color& edited = *static_cast<Color*>(data->object);
  switch (what) {
    case GUI_Area::ACTION_CLICK: {
      // Follow the pointer while the button is held. The pointer is read once even when the
      // button is already up again, so a quick click still sets the value. Strips, knobs and
      // preview are redrawn whenever the value moves.
      bool firstPass = true;
      do {
        int value = sliderValue(gui_mouse_x(), area->getX());
        // The value is compared before it is written, so a drag that stays on one column triggers
        // no redraw.
        bool changed = value != componentOf(edited, which);
        setComponentOf(edited, which, value);
        if (firstPass || changed) {
          // The mouse pointer is hidden during the full redraw so that it is not drawn over or
          // left behind on the screen.
          scare_mouse();
          broadcast_dialog_message(MSG_DRAW, 0);
          unscare_mouse();
        }
        firstPass = false;
        broadcast_dialog_message(MSG_IDLE, 0);
        rest(1);
      } while (gui_mouse_b() & 1);
      // The knob is drawn once more at the final value after the button is released.
      drawKnob(area, componentOf(edited, which));
      return GUI_Area::RESPONSE_REDRAW;
    }
    case GUI_Area::ACTION_REDRAW:
      drawKnob(area, componentOf(edited, which));
      return GUI_Area::RESPONSE_OK;
    default:
      return GUI_Area::RESPONSE_OK;
  }
}

int GUI_ColorPicker::redSlider_proc(GUI_Area::procdata* data, GUI_Area::action what, int) {
  return slider(data, what, CHANNEL_RED);
}

int GUI_ColorPicker::greenSlider_proc(GUI_Area::procdata* data, GUI_Area::action what, int) {
  return slider(data, what, CHANNEL_GREEN);
}

int GUI_ColorPicker::blueSlider_proc(GUI_Area::procdata* data, GUI_Area::action what, int) {
  return slider(data, what, CHANNEL_BLUE);
}

// The swatch is drawn only on redraw; clicks on the preview do nothing.
int GUI_ColorPicker::preview_proc(GUI_Area::procdata* data, GUI_Area::action what, int) {
  GUI_Area* area = areaOf(data);
  if (what != GUI_Area::ACTION_REDRAW || !area || !data->object || !screen) {
    return GUI_Area::RESPONSE_OK;
  }
  const Color& shown = *static_cast<const Color*>(data->object);
  int x = area->getX();
  int y = area->getY();
  rectfill(screen, x, y, x + SWATCH_WIDTH, y + SWATCH_HEIGHT, shown.allC());
  // A yellow frame goes over the edge of the same rectangle as the fill.
  rect(screen, x, y, x + SWATCH_WIDTH, y + SWATCH_HEIGHT, Color(Color::YELLOW).allC());
  return GUI_Area::RESPONSE_OK;
}


