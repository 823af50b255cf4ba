// Draws the program's interface bitmaps (logo, page backgrounds, tool panel) into a directory,
// so that they are reproducible from source. Runs headless: makedata OUTPUT_DIRECTORY.
#include <allegro.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

int mix(int from, int to, int step, int steps) { return from + (to - from) * step / steps; }

void verticalGradient(BITMAP* bitmap, int x1, int y1, int x2, int y2, int r1, int g1, int b1,
                      int r2, int g2, int b2) {
  int steps = y2 - y1 > 0 ? y2 - y1 : 1;
  for (int y = y1; y <= y2; ++y) {
    int step = y - y1;
    hline(bitmap, x1, y, x2,
          makecol(mix(r1, r2, step, steps), mix(g1, g2, step, steps), mix(b1, b2, step, steps)));
  }
}

// A raised bevel: light on the top and left, dark on the bottom and right.
void bevel(BITMAP* bitmap, int x1, int y1, int x2, int y2, int light, int dark) {
  hline(bitmap, x1, y1, x2, light);
  vline(bitmap, x1, y1, y2, light);
  hline(bitmap, x1, y2, x2, dark);
  vline(bitmap, x2, y1, y2, dark);
}

// Allegro's 8 x 8 font, enlarged by a whole factor and centred on x.
void bigText(BITMAP* bitmap, const char* text, int centreX, int y, int scale, int color) {
  int width = text_length(font, text);
  BITMAP* small = create_bitmap(width, 8);
  clear_to_color(small, bitmap_mask_color(small));
  textout_ex(small, font, text, 0, 0, color, -1);
  masked_stretch_blit(small, bitmap, 0, 0, width, 8, centreX - width * scale / 2, y,
                      width * scale, 8 * scale);
  destroy_bitmap(small);
}

// A ring of low-poly quads seen at an angle, the program's emblem.
void emblem(BITMAP* bitmap, int cx, int cy, int radius) {
  const int segments = 12;
  int edge = makecol(120, 170, 255);
  for (int i = 0; i < segments; ++i) {
    double a1 = 2 * M_PI * i / segments, a2 = 2 * M_PI * (i + 1) / segments;
    int points[8] = {
        cx + int(radius * std::cos(a1)),       cy + int(radius * 0.35 * std::sin(a1)),
        cx + int(radius * std::cos(a2)),       cy + int(radius * 0.35 * std::sin(a2)),
        cx + int(radius * 0.6 * std::cos(a2)), cy - 40 + int(radius * 0.2 * std::sin(a2)),
        cx + int(radius * 0.6 * std::cos(a1)), cy - 40 + int(radius * 0.2 * std::sin(a1))};
    int shade = 60 + 90 * (i % 2) + int(60 * std::sin(a1));
    polygon(bitmap, 4, points, makecol(shade / 3, shade / 2, shade));
    for (int corner = 0; corner < 4; ++corner) {
      int next = (corner + 1) % 4;
      line(bitmap, points[corner * 2], points[corner * 2 + 1], points[next * 2],
           points[next * 2 + 1], edge);
    }
  }
}

BITMAP* drawLogo() {
  BITMAP* logo = create_bitmap(800, 600);
  verticalGradient(logo, 0, 0, 799, 599, 10, 14, 40, 0, 0, 0);
  emblem(logo, 400, 120, 180);
  // The band from y = 180 to 330 is the main menu's title strip, so the name sits inside it.
  verticalGradient(logo, 0, 180, 799, 329, 20, 30, 70, 5, 8, 25);
  hline(logo, 0, 180, 799, makecol(120, 170, 255));
  hline(logo, 0, 329, 799, makecol(120, 170, 255));
  bigText(logo, "QUADRIMESH", 403, 213, 7, makecol(0, 0, 0));
  bigText(logo, "QUADRIMESH", 400, 210, 7, makecol(230, 230, 180));
  bigText(logo, "low-poly object editor", 400, 285, 2, makecol(160, 190, 255));
  return logo;
}

BITMAP* drawPage(int r, int g, int b) {
  BITMAP* page = create_bitmap(600, 300);
  verticalGradient(page, 0, 0, 599, 299, r, g, b, r / 4, g / 4, b / 4);
  verticalGradient(page, 2, 2, 597, 50, r / 2, g / 2, b / 2, r / 3, g / 3, b / 3);
  bevel(page, 0, 0, 599, 299, makecol(200, 200, 220), makecol(20, 20, 30));
  bevel(page, 1, 1, 598, 298, makecol(140, 140, 160), makecol(40, 40, 50));
  hline(page, 10, 52, 589, makecol(180, 180, 180));
  return page;
}

BITMAP* drawToolPanel() {
  BITMAP* panel = create_bitmap(256, 768);
  verticalGradient(panel, 0, 0, 255, 767, 58, 58, 66, 40, 40, 46);
  vline(panel, 0, 0, 767, makecol(20, 20, 24));
  vline(panel, 1, 0, 767, makecol(110, 110, 120));
  // One recessed panel under each section heading (the headings are drawn by the editor).
  const int sections[][2] = {{24, 74}, {94, 194}, {214, 324}, {344, 424}, {447, 760}};
  for (const auto& section : sections) {
    rectfill(panel, 8, section[0], 247, section[1], makecol(50, 50, 58));
    bevel(panel, 8, section[0], 247, section[1], makecol(30, 30, 36), makecol(95, 95, 105));
  }
  return panel;
}

bool save(BITMAP* bitmap, const std::string& directory, const char* name) {
  std::string path = directory + "/" + name;
  bool ok = bitmap && save_bitmap(path.c_str(), bitmap, nullptr) == 0;
  if (!ok) std::fprintf(stderr, "makedata: cannot write %s\n", path.c_str());
  if (bitmap) destroy_bitmap(bitmap);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: makedata OUTPUT_DIRECTORY\n");
    return 2;
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(24);
  std::string directory = argv[1];
  bool ok = save(drawLogo(), directory, "logo.bmp");
  ok = save(drawPage(60, 70, 130), directory, "newproj.bmp") && ok;
  ok = save(drawPage(60, 110, 110), directory, "newproj2.bmp") && ok;
  ok = save(drawPage(110, 80, 60), directory, "newobj.bmp") && ok;
  ok = save(drawToolPanel(), directory, "toolbar.bmp") && ok;
  return ok ? 0 : 1;
}
END_OF_MAIN()
