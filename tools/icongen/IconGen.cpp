// beamtown_icongen: draws the game's skin icons and UI marks and writes them as PNG files below
// a folder, normally assets/ (assets/icons/skins/, assets/icons/ui/). The rank, reward and
// booster icons come with their data assets (tools/make_icons.py).
//
//   beamtown_icongen DIR           write every icon below DIR
//   beamtown_icongen --check DIR   exit 1 if an icon below DIR is missing or differs
//   beamtown_icongen --sheet FILE  one PNG with every icon on a grey ground, for a look
//   beamtown_icongen --app-icon DIR SIZE...  the game's own icon for menus and launchers:
//                                    DIR/<SIZE>.png for each size [16..4096 px] and DIR/scalable.svg
//
// Every icon is a few layered shapes with smoothed edges; the output is the same on every run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "IconPainter.h"
#include "VectorDrawing.h"

namespace {

using namespace icons;
using bt::Color;
using bt::Vector2;

// Pairs output names with draw functions, runs each function on its own fresh painter, and saves
// the result, compares it with the file on disk or blends it into a contact sheet. main() picks
// the route from the arguments and turns the outcome into an exit code. The launcher icon takes a
// separate path: it is built once as a VectorDrawing, painted again at each requested size, then
// written as SVG. Shapes are placed in the unit square with y up, and later layers cover earlier
// ones, so the order of the drawing calls matters throughout.
constexpr int kSize = 128;
const Color kWhite = Color::White();
const Color kGold = Color::Hex(0xffc83a);
const Color kGem = Color::Hex(0x35d4ff);

// One catalogue entry. `draw` runs after Catalogue() has returned, so it must own whatever it
// captures; a reference to a local there would dangle.
struct Icon {
  std::string name;  // path below the folder, without ".png"
  std::function<void(IconPainter&)> draw;
};

// ---- pieces --------------------------------------------------------------------------------

void Saucer(VectorDrawing& d, Color body, Color lights) {
  // The glass comes first so that the hull, which reaches up to y 0.6, hides its lower part. Drawn
  // later, it would lie over the hull.
  d.Ellipse({0.5f, 0.58f}, 0.2f, 0.19f, Color{0.75f, 0.93f, 1.0f, 0.85f});
  d.Ellipse({0.46f, 0.64f}, 0.07f, 0.05f, Color{1, 1, 1, 0.7f});
  // The blend runs from 0.32 to 0.6, exactly the hull's lowest and highest points (0.46 -/+ 0.14).
  // Move or resize the hull and these two have to follow.
  d.Ellipse({0.5f, 0.46f}, 0.44f, 0.14f, Shade(body, 0.6f), Shade(body, 1.25f), 0.32f, 0.6f);
  d.Ellipse({0.5f, 0.43f}, 0.3f, 0.05f, Shade(body, 0.5f));
  // Lamps at x 0.22, 0.36, 0.5, 0.64 and 0.78: a step of 0.14 with the third in the middle.
  // Another count needs a new start to stay centred.
  for (int i = 0; i < 5; ++i) d.Circle({0.22f + 0.14f * static_cast<float>(i), 0.45f}, 0.025f, lights);
}

// Goes through a temporary VectorDrawing so that the skins and the launcher icon share one set of
// saucer shapes.
void Saucer(IconPainter& p, Color body, Color lights) {
  VectorDrawing d;
  Saucer(d, body, lights);
  d.Paint(p);
}

// `c` is the origin of the offsets and `s` scales them. With c.y 0.52 and s 0.95, as the gem icon
// uses, the stone runs from y 0.159 at the point to 0.824 at the top. The first polygon is the
// whole outline; the facets lie on it and reuse its corners, so their edges meet.
void Gem(IconPainter& p, Vector2 c, float s, Color colour) {
  // A brilliant from the side: a flat crown over a pointed pavilion, with two facet shades.
  p.Fill(Polygon({{c.x - 0.4f * s, c.y + 0.12f * s}, {c.x - 0.22f * s, c.y + 0.32f * s}, {c.x + 0.22f * s, c.y + 0.32f * s},
                  {c.x + 0.4f * s, c.y + 0.12f * s}, {c.x, c.y - 0.38f * s}}),
         Shade(colour, 0.8f));
  p.Fill(Polygon({{c.x - 0.22f * s, c.y + 0.32f * s}, {c.x + 0.22f * s, c.y + 0.32f * s}, {c.x + 0.12f * s, c.y + 0.12f * s},
                  {c.x - 0.12f * s, c.y + 0.12f * s}}),
         Shade(colour, 1.3f));
  p.Fill(Polygon({{c.x - 0.12f * s, c.y + 0.12f * s}, {c.x + 0.12f * s, c.y + 0.12f * s}, {c.x, c.y - 0.38f * s}}), Shade(colour, 1.1f));
}

void Disc(IconPainter& p, Color colour) {
  // The blend keeps its default range of 0 to 1 while the disc spans 0.06 to 0.94, so the two end
  // shades are approached but not quite reached.
  p.Fill(Circle({0.5f, 0.5f}, 0.44f), Vertical(Shade(colour, 0.7f), Shade(colour, 1.2f)));
  p.Stroke(Circle({0.5f, 0.5f}, 0.44f), 0.04f, Shade(colour, 0.5f));
}

void Chest(IconPainter& p, Color wood) {
  p.Fill(Box({0.5f, 0.38f}, {0.36f, 0.2f}, 0.03f), Shade(wood, 0.9f));
  // The lid starts at y 0.54 and the body ends at 0.58; the overlap leaves no gap between them.
  // The band and then the lock plate go on top of that joint.
  p.Fill(Box({0.5f, 0.64f}, {0.36f, 0.1f}, 0.06f), Shade(wood, 1.15f));
  p.Fill(Box({0.5f, 0.52f}, {0.36f, 0.025f}), Shade(kGold, 0.8f));
  p.Fill(Box({0.5f, 0.5f}, {0.06f, 0.08f}, 0.02f), kGold);
}

// ---- the catalogue -------------------------------------------------------------------------

std::vector<Icon> Catalogue() {
  // The order of the entries is the order of the cells on the sheet; the ten skins fill its first
  // row. Names become file paths, so a repeated name would overwrite the earlier icon.
  std::vector<Icon> out;
  struct Skin { const char* name; unsigned body; unsigned lights; };
  // Each lambda copies `s`, since the loop variable is gone by the time the icon is drawn.
  for (Skin s : {Skin{"classic", 0x8a9bb0, 0x7dfcff}, Skin{"lime", 0x7ed957, 0xfff35c}, Skin{"coral", 0xff7a6b, 0xfff1d0},
                 Skin{"frost", 0xbfe9ff, 0x4fc3ff}, Skin{"amber", 0xffb23f, 0xfff6a0}, Skin{"violet", 0x9b6bff, 0xff8bf0},
                 Skin{"onyx", 0x3a3d46, 0xff4f4f}, Skin{"bronze", 0xcd7f32, 0xffe0a0}, Skin{"silver", 0xc8ccd4, 0x9ff0ff},
                 Skin{"gold", 0xffcc33, 0xffffff}})
    out.push_back({std::string("icons/skins/") + s.name, [s](IconPainter& p) { Saucer(p, Color::Hex(s.body), Color::Hex(s.lights)); }});

  out.push_back({"icons/ui/rounded", [](IconPainter& p) { p.Fill(Box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.16f), kWhite); }});
  out.push_back({"icons/ui/circle", [](IconPainter& p) { p.Fill(Circle({0.5f, 0.5f}, 0.5f), kWhite); }});
  out.push_back({"icons/ui/dot", [](IconPainter& p) { p.Fill(Circle({0.5f, 0.5f}, 0.3f), kWhite); }});
  // The ends are at 0.1 and 0.9 with radius 0.1, so the round caps just touch the canvas edges.
  out.push_back({"icons/ui/bar", [](IconPainter& p) { p.Fill(Capsule({0.1f, 0.5f}, {0.9f, 0.5f}, 0.1f), kWhite); }});
  out.push_back({"icons/ui/star", [](IconPainter& p) {
                   // The larger star stays visible as a rim around the smaller one, 0.08 wide when
                   // measured at the tips.
                   p.Fill(Star({0.5f, 0.48f}, 0.46f, 0.2f, 5), Shade(kGold, 0.7f));
                   p.Fill(Star({0.5f, 0.48f}, 0.38f, 0.16f, 5), Vertical(Shade(kGold, 0.85f), Shade(kGold, 1.2f)));
                 }});
  out.push_back({"icons/ui/star_empty", [](IconPainter& p) { p.Stroke(Star({0.5f, 0.48f}, 0.42f, 0.18f, 5), 0.05f, Color::Hex(0x9aa3ad)); }});
  out.push_back({"icons/ui/gem", [](IconPainter& p) { Gem(p, {0.5f, 0.52f}, 0.95f, kGem); }});
  out.push_back({"icons/ui/key", [](IconPainter& p) {
                   p.Stroke(Circle({0.3f, 0.62f}, 0.14f), 0.08f, kGold);
                   // The shaft starts about 0.144 from the bow's centre, on its ring of radius
                   // 0.14. Both teeth start on the shaft's line: at x 0.7 that line is at y 0.372.
                   p.Fill(Capsule({0.42f, 0.54f}, {0.82f, 0.3f}, 0.045f), kGold);
                   p.Fill(Capsule({0.7f, 0.37f}, {0.62f, 0.25f}, 0.04f), kGold);
                   p.Fill(Capsule({0.8f, 0.31f}, {0.74f, 0.2f}, 0.04f), kGold);
                 }});
  out.push_back({"icons/ui/chest", [](IconPainter& p) { Chest(p, Color::Hex(0x9a5b2c)); }});
  out.push_back({"icons/ui/lock", [](IconPainter& p) {
                   p.Stroke(Subtract(Ellipse({0.5f, 0.6f}, 0.2f, 0.22f), Box({0.5f, 0.4f}, {0.3f, 0.2f})), 0.07f, Color::Hex(0xb0b8c2));
                   p.Fill(Box({0.5f, 0.36f}, {0.27f, 0.2f}, 0.05f), Color::Hex(0xf0b429));
                   p.Fill(Circle({0.5f, 0.4f}, 0.05f), Color::Hex(0x6b4b10));
                   p.Fill(Box({0.5f, 0.31f}, {0.02f, 0.06f}), Color::Hex(0x6b4b10));
                 }});
  out.push_back({"icons/ui/check", [](IconPainter& p) {
                   Disc(p, Color::Hex(0x2fbf5a));
                   // Both strokes meet at (0.44, 0.34). Joined by Union they are filled once, so
                   // the smoothed edges around the joint are not blended twice.
                   p.Fill(Union(Capsule({0.28f, 0.52f}, {0.44f, 0.34f}, 0.05f), Capsule({0.44f, 0.34f}, {0.74f, 0.68f}, 0.05f)), kWhite);
                 }});
  out.push_back({"icons/ui/close", [](IconPainter& p) {
                   p.Fill(Union(Capsule({0.25f, 0.25f}, {0.75f, 0.75f}, 0.07f), Capsule({0.25f, 0.75f}, {0.75f, 0.25f}, 0.07f)), kWhite);
                 }});
  out.push_back({"icons/ui/back", [](IconPainter& p) {
                   p.Fill(Union(Capsule({0.62f, 0.8f}, {0.34f, 0.5f}, 0.07f), Capsule({0.34f, 0.5f}, {0.62f, 0.2f}, 0.07f)), kWhite);
                 }});
  out.push_back({"icons/ui/arrow", [](IconPainter& p) {  // points along +x, the way a zero rotation faces
                   p.Fill(Polygon({{0.9f, 0.5f}, {0.35f, 0.85f}, {0.45f, 0.5f}, {0.35f, 0.15f}}), kWhite);
                 }});
  out.push_back({"icons/ui/play", [](IconPainter& p) { p.Fill(Polygon({{0.3f, 0.18f}, {0.82f, 0.5f}, {0.3f, 0.82f}}), kWhite); }});
  out.push_back({"icons/ui/ad", [](IconPainter& p) {
                   p.Fill(Box({0.5f, 0.5f}, {0.42f, 0.3f}, 0.08f), Color::Hex(0xffb020));
                   p.Fill(Polygon({{0.42f, 0.35f}, {0.66f, 0.5f}, {0.42f, 0.65f}}), kWhite);
                 }});
  out.push_back({"icons/ui/spinner", [](IconPainter& p) {
                   Shape ring = Subtract(Circle({0.5f, 0.5f}, 0.41f), Circle({0.5f, 0.5f}, 0.29f));
                   // With y up, the box covers the upper right quarter of the ring. The gap it
                   // leaves is what makes a rotation visible.
                   p.Fill(Subtract(ring, Box({0.75f, 0.75f}, {0.25f, 0.25f})), kWhite);
                 }});
  out.push_back({"icons/ui/toggle_on", [](IconPainter& p) {
                   // Track radius 0.2 and knob radius 0.16 leave a 0.04 margin around the knob.
                   // The knob sits on the centre of the track's end cap; toggle_off mirrors it to
                   // x 0.3, so keep both in step.
                   p.Fill(Capsule({0.3f, 0.5f}, {0.7f, 0.5f}, 0.2f), Color::Hex(0x2fbf5a));
                   p.Fill(Circle({0.7f, 0.5f}, 0.16f), kWhite);
                 }});
  out.push_back({"icons/ui/toggle_off", [](IconPainter& p) {
                   p.Fill(Capsule({0.3f, 0.5f}, {0.7f, 0.5f}, 0.2f), Color::Hex(0x8a929c));
                   p.Fill(Circle({0.3f, 0.5f}, 0.16f), kWhite);
                 }});
  out.push_back({"icons/ui/settings", [](IconPainter& p) {
                   // The star's notches lie at 0.34, inside the circle of 0.36, so the circle
                   // fills them and eight teeth rise 0.08 above a round rim. The hub is cut out
                   // rather than painted, which leaves it transparent.
                   p.Fill(Subtract(Union(Star({0.5f, 0.5f}, 0.44f, 0.34f, 8), Circle({0.5f, 0.5f}, 0.36f)), Circle({0.5f, 0.5f}, 0.14f)), kWhite);
                 }});
  out.push_back({"icons/ui/shop", [](IconPainter& p) {
                   p.Stroke(Subtract(Ellipse({0.5f, 0.62f}, 0.16f, 0.2f), Box({0.5f, 0.42f}, {0.3f, 0.2f})), 0.06f, kWhite);
                   p.Fill(Polygon({{0.18f, 0.62f}, {0.82f, 0.62f}, {0.76f, 0.14f}, {0.24f, 0.14f}}), kWhite);
                 }});
  out.push_back({"icons/ui/missions", [](IconPainter& p) {
                   p.Fill(Box({0.5f, 0.5f}, {0.32f, 0.4f}, 0.06f), kWhite);
                   for (int i = 0; i < 3; ++i) {
                     // Rows at y 0.7, 0.5 and 0.3, from the top down.
                     float y = 0.7f - 0.2f * static_cast<float>(i);
                     p.Fill(Circle({0.32f, y}, 0.04f), Color::Hex(0x2fbf5a));
                     p.Fill(Capsule({0.42f, y}, {0.7f, y}, 0.025f), Color::Hex(0x5a6470));
                   }
                 }});
  out.push_back({"icons/ui/leaderboard", [](IconPainter& p) {
                   // The three bars share a foot at y 0.1 (centre minus half height). To change a
                   // bar's height, move its centre by the same amount as its half height.
                   p.Fill(Box({0.5f, 0.4f}, {0.12f, 0.3f}, 0.02f), kGold);
                   p.Fill(Box({0.25f, 0.3f}, {0.12f, 0.2f}, 0.02f), Color::Hex(0xc8ccd4));
                   p.Fill(Box({0.75f, 0.25f}, {0.12f, 0.15f}, 0.02f), Color::Hex(0xcd7f32));
                 }});
  out.push_back({"icons/ui/fire", [](IconPainter& p) {
                   // The blend begins at 0.12, the bottom of the circle (0.36 - 0.24), and ends
                   // just below the tip at 0.92.
                   p.Fill(Union(Circle({0.5f, 0.36f}, 0.24f), Polygon({{0.27f, 0.4f}, {0.5f, 0.92f}, {0.73f, 0.4f}})),
                          Vertical(Color::Hex(0xff3d1f), Color::Hex(0xffb21f), 0.12f, 0.9f));
                   p.Fill(Union(Circle({0.5f, 0.3f}, 0.12f), Polygon({{0.39f, 0.33f}, {0.5f, 0.6f}, {0.61f, 0.33f}})), Color::Hex(0xfff07a));
                 }});
  // A hand with its index finger up, as it shows the first round's drag.
  out.push_back({"icons/ui/hand", [](IconPainter& p) {
                   // One joined shape, so that the outline runs around the whole hand and not
                   // between palm, finger and thumb.
                   const auto hand = Union(Union(Box({0.52f, 0.3f}, {0.2f, 0.19f}, 0.09f),
                                                 Capsule({0.44f, 0.42f}, {0.44f, 0.86f}, 0.075f)),
                                           Capsule({0.33f, 0.34f}, {0.2f, 0.5f}, 0.065f));
                   // The outline goes first; the fill then covers whatever part of the line falls
                   // inside the hand.
                   p.Stroke(hand, 0.06f, Color::Hex(0x202430));
                   p.Fill(hand, kWhite);
                 }});
  return out;
}

// The game's icon for launchers: the saucer over a night town, its beam on the street. Plain
// shapes only, so it is drawn as pixels and written as SVG alike.
VectorDrawing AppIcon() {
  // The order of the layers is the depth of the scene: the beam tints the town behind it, the cow
  // stands in front of the beam, and the saucer comes last.
  VectorDrawing d;
  d.Box({0.5f, 0.5f}, {0.47f, 0.47f}, 0.2f, Color::Hex(0x23164a), Color::Hex(0x0b1a3a), 0.0f, 1.0f);
  for (Vector2 star : {Vector2{0.2f, 0.82f}, Vector2{0.34f, 0.9f}, Vector2{0.7f, 0.86f}, Vector2{0.84f, 0.76f}})
    d.Circle(star, 0.018f, Color{1, 1, 1, 0.8f});
  // The town: a row of roofs on the ground line.
  d.Box({0.5f, 0.1f}, {0.44f, 0.07f}, 0.04f, Color::Hex(0x16223f));
  d.Box({0.2f, 0.2f}, {0.09f, 0.1f}, 0.02f, Color::Hex(0x24345c));
  d.Box({0.8f, 0.22f}, {0.08f, 0.13f}, 0.02f, Color::Hex(0x24345c));
  // The beam's top edge at y 0.38 ends behind the hull, which reaches down to 0.32 in the middle.
  // It is strongest there, with alpha 0.55, and fades to 0.2 at the street.
  d.Polygon({{0.36f, 0.38f}, {0.64f, 0.38f}, {0.76f, 0.08f}, {0.24f, 0.08f}}, Color{0.49f, 0.99f, 1.0f, 0.2f},
            Color{0.49f, 0.99f, 1.0f, 0.55f}, 0.08f, 0.38f);
  // A cow on its way up.
  d.Box({0.5f, 0.22f}, {0.07f, 0.04f}, 0.02f, kWhite);
  d.Circle({0.45f, 0.2f}, 0.018f, Color::Hex(0x2a2a2a));
  d.Circle({0.56f, 0.24f}, 0.02f, Color::Hex(0x2a2a2a));
  // The same two colours as the classic skin in Catalogue(), written out again here.
  Saucer(d, Color::Hex(0x8a9bb0), Color::Hex(0x7dfcff));
  return d;
}

// The icon as DIR/<size>.png for each size [pixels], and DIR/scalable.svg drawn at the largest.
int WriteAppIcons(const std::filesystem::path& dir, const std::vector<int>& sizes) {
  std::filesystem::create_directories(dir);
  const VectorDrawing icon = AppIcon();
  for (int size : sizes) {
    // Each size is drawn afresh rather than scaled: a star of radius 0.018 is about 0.3 px at size
    // 16 and 9.2 px at 512.
    IconPainter painter(size);
    icon.Paint(painter);
    const std::string file = (dir / (std::to_string(size) + ".png")).string();
    std::string error;
    if (!painter.ToBitmap().SavePng(file, &error)) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
      // Stops at the first failure; the sizes already written stay on disk and the SVG is not
      // reached.
      return 1;
    }
  }
  const std::filesystem::path svg = dir / "scalable.svg";
  // `sizes` must not be empty, or max_element returns an end iterator that may not be
  // dereferenced; main() passes at least one. The temporary stream closes at the end of this
  // statement, so the text is flushed before the file is opened again below.
  std::ofstream(svg, std::ios::binary) << icon.Svg(*std::max_element(sizes.begin(), sizes.end()));
  if (!std::ifstream(svg)) {
    std::fprintf(stderr, "%s: cannot be written\n", svg.string().c_str());
    return 1;
  }
  return 0;
}

// Exact comparison of decoded pixels, with no tolerance. The way a PNG was compressed does not
// count, but one changed channel value does.
bool SameImage(const bt::Bitmap& a, const bt::Bitmap& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() && a.Pixels() == b.Pixels();
}

}  // namespace

int WriteSheet(const std::string& file) {
  std::vector<Icon> all = Catalogue();
  const int columns = 10;
  // Rounds up, so a part-filled last row still gets its space: 35 icons give (35 + 9) / 10 = 4
  // rows.
  int rows = (static_cast<int>(all.size()) + columns - 1) / columns;
  bt::Bitmap sheet(columns * kSize, rows * kSize, Color::Hex(0x404852));
  for (size_t i = 0; i < all.size(); ++i) {
    IconPainter painter(kSize);
    all[i].draw(painter);
    bt::Bitmap image = painter.ToBitmap();
    // Fills row by row: icon 23 goes to column 3, row 2, at pixel (384, 256).
    int ox = static_cast<int>(i % columns) * kSize, oy = static_cast<int>(i / columns) * kSize;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        Color c = image.GetPixel(x, y), under = sheet.GetPixel(ox + x, oy + y);
        // Blends the icon over the ground by its alpha and keeps the sheet opaque. The formula
        // takes `c` as straight colour; premultiplied values would have alpha applied twice.
        sheet.SetPixel(ox + x, oy + y, Color::Lerp(under, {c.r, c.g, c.b, 1.0f}, c.a));
      }
  }
  std::string error;
  if (sheet.SavePng(file, &error)) return 0;
  std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
  return 1;
}

int main(int argc, char** argv) {
  bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc == 3 && std::string(argv[1]) == "--sheet") return WriteSheet(argv[2]);
  if (argc >= 4 && std::string(argv[1]) == "--app-icon") {
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    // atoi yields 0 for text that is no number, so such a size fails the range test too. One bad
    // size writes nothing and falls through to the usage message.
    if (std::all_of(sizes.begin(), sizes.end(), [](int size) { return size >= 16 && size <= 4096; }))
      return WriteAppIcons(argv[2], sizes);
  }
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: beamtown_icongen [--check | --sheet FILE] DIR | --app-icon DIR SIZE...\n");
    return 2;
  }
  // The folder is the last argument in both remaining forms, with or without --check.
  std::filesystem::path root = argv[argc - 1];
  // Counted instead of returning at once, so one run reports each icon that fails.
  int faults = 0;
  for (const Icon& icon : Catalogue()) {
    IconPainter painter(kSize);
    icon.draw(painter);
    bt::Bitmap image = painter.ToBitmap();
    std::filesystem::path file = root / (icon.name + ".png");
    if (check) {
      std::string error;
      auto existing = bt::Bitmap::LoadPng(file.string(), &error);
      // A file that did not load is tested first, so the comparison never dereferences an empty
      // result.
      if (!existing || !SameImage(*existing, image)) {
        std::fprintf(stderr, "%s: %s\n", file.string().c_str(), existing ? "differs from what icongen draws" : error.c_str());
        ++faults;
      }
      continue;
    }
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    if (!image.SavePng(file.string(), &error)) {
      std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
      ++faults;
    }
  }
  // The count itself is not returned: on POSIX the exit status keeps 8 bits, and 256 faults would
  // read as success.
  return faults == 0 ? 0 : 1;
}
