/*
 * Turns layout text into a ChunkLayout one line at a time. LineReader::Split breaks a line into
 * its kind and a map of fields, and the branch for that kind in Parse pulls the fields out through
 * LineReader's typed readers. A fault does not stop the work: the reader records it, hands back a
 * fallback and clears its ok flag, so a single run can report faults on many lines. The layout is
 * returned only when no line failed. Order matters for walkers, whose path must stand on an
 * earlier line.
 */
#include "data/ChunkLayout.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "data/DataReader.h"
#include "platform/core/TextParse.h"

namespace {

using Fields = std::map<std::string, std::string>;

// One line of a layout: its kind and key=value fields, with quotes around values holding spaces.
struct LineReader {
  // Both references belong to the caller of Parse, so a reader is a short-lived helper: one is
  // made for each record line and dropped with it.
  const std::string& file;
  int number;
  DataFaults& faults;
  // Cleared by Fail and not set again. Parse folds it into its own result once the line's record
  // has been read.
  bool ok = true;

  void Fail(const std::string& what) {
    faults.Add(file + ": line " + std::to_string(number) + ": " + what);
    ok = false;
  }

  // The pointer leads into `fields` and is good while that map lives unchanged. Null means absent;
  // this counts as a fault only if the key is required.
  const std::string* Field(const Fields& fields, const char* key, bool required) {
    auto it = fields.find(key);
    if (it != fields.end()) return &it->second;
    if (required) Fail(std::string("missing ") + key + "=");
    return nullptr;
  }

  float Float(const Fields& fields, const char* key, float fallback, bool required = false) {
    const std::string* v = Field(fields, key, required);
    if (!v) return fallback;
    float out = 0.0f;
    if (!bt::ParseFinite(*v, out)) {
      Fail(std::string(key) + "=" + *v + ": expected a number");
      return fallback;
    }
    return out;
  }

  // Goes through Float, so a field such as mass=4.5 parses as a number first and is then refused
  // for its fraction. A missing or unreadable field yields the fallback, which passes the
  // whole-number check, so it is reported once and not twice.
  int Int(const Fields& fields, const char* key, int fallback, bool required = false) {
    float f = Float(fields, key, static_cast<float>(fallback), required);
    // Checked before the conversion: a float outside int's range has no int value.
    constexpr float kLimit = 2147483648.0f;  // 2^31, exact in float
    // The range is half open: -2^31 is an int but 2^31 is not. The negated form also refuses NaN,
    // for which both comparisons are false.
    if (!(f >= -kLimit && f < kLimit) || f != std::trunc(f)) {
      Fail(std::string(key) + ": expected a whole number");
      return fallback;
    }
    return static_cast<int>(f);
  }

  // Splits at the first comma: "10,50" gives x = 10 and y = 50, where y holds the chunk's z. When
  // the second number is bad, out.x may already be overwritten, so callers must go by the return
  // value.
  bool ParseVec2(const std::string& text, bt::Vector2& out) {
    size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    return bt::ParseFinite(text.substr(0, comma), out.x) && bt::ParseFinite(text.substr(comma + 1), out.y);
  }

  bt::Vector2 Vec2(const Fields& fields, const char* key, bool required = true) {
    bt::Vector2 out;
    const std::string* v = Field(fields, key, required);
    if (v && !ParseVec2(*v, out)) Fail(std::string(key) + "=" + *v + ": expected two numbers as x,z");
    return out;
  }

  // A position must lie on the chunk: 0..72 on both axes.
  bt::Vector2 Point(const Fields& fields, const char* key) {
    bt::Vector2 p = Vec2(fields, key);
    // Both borders count as inside, so a road may run from 0,36 to 72,36. Sizes are read with Vec2
    // instead, as they are extents and not positions.
    if (p.x < 0.0f || p.x > ChunkLayout::kSize || p.y < 0.0f || p.y > ChunkLayout::kSize)
      Fail(std::string(key) + ": outside the chunk (0..72)");
    return p;
  }

  // "10,50;20,50;20,60" gives three points in that order. A ';' at the very end adds no item, but
  // an empty item between two ';' is a fault.
  std::vector<bt::Vector2> Points(const Fields& fields, const char* key) {
    std::vector<bt::Vector2> out;
    const std::string* v = Field(fields, key, true);
    if (!v) return out;
    std::stringstream list(*v);
    std::string item;
    while (std::getline(list, item, ';')) {
      bt::Vector2 p;
      if (!ParseVec2(item, p)) {
        Fail(std::string(key) + ": '" + item + "' is not x,z");
        // Going on after a bad item lets the remaining ones be checked too; the fault already
        // keeps the layout from being returned.
        continue;
      }
      out.push_back(p);
    }
    if (out.empty()) Fail(std::string(key) + ": no points");
    return out;
  }

  std::string Text(const Fields& fields, const char* key, const std::string& fallback, bool required = false) {
    const std::string* v = Field(fields, key, required);
    return v ? *v : fallback;
  }

  // For example, chunk id=farm title="Farm with barns" gives the kind "chunk" and the fields id ->
  // farm and title -> Farm with barns. On false, the fault is recorded and `fields` may be half
  // filled, so the caller must drop the line.
  bool Split(const std::string& line, std::string& kind, Fields& fields) {
    size_t i = 0;
    auto skipSpace = [&] {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    skipSpace();
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    kind = line.substr(start, i - start);
    while (true) {
      skipSpace();
      if (i >= line.size()) return true;
      size_t keyStart = i;
      while (i < line.size() && line[i] != '=' && line[i] != ' ') ++i;
      // The key ends at '=' or a space, so "width = 8" is refused: the space after width comes
      // where '=' is needed.
      if (i >= line.size() || line[i] != '=') {
        Fail(std::string("'").append(line, keyStart, i - keyStart).append("' is not key=value"));
        return false;
      }
      std::string key = line.substr(keyStart, i - keyStart);
      ++i;
      std::string value;
      if (i < line.size() && line[i] == '"') {
        // There is no escape sign: the next quote ends the value, so a quoted value cannot itself
        // hold a quote.
        size_t close = line.find('"', i + 1);
        if (close == std::string::npos) {
          Fail("unclosed quote in " + key + "=");
          return false;
        }
        value = line.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        size_t valueStart = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        value = line.substr(valueStart, i - valueStart);
      }
      // A repeated key is refused so that neither value silently wins.
      if (fields.count(key)) {
        Fail(key + "= given twice");
        return false;
      }
      fields[key] = value;
    }
  }
};

// Leaves `out` alone on failure, so a bad ground field does not disturb the default colour.
bool ParseColor(const std::string& text, bt::Color& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  unsigned value = 0;
  auto [ptr, ec] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
  // from_chars stops at the first character that is no hex digit and still reports success, so the
  // end pointer must be checked too: "#12g456" would otherwise pass as 0x12.
  if (ec != std::errc() || ptr != text.data() + 7) return false;
  out = bt::Color::Hex(value);
  return true;
}

const std::set<std::string> kMovers = {"WaypointMovement", "Human", "Cow", "Car_Movement"};
// Every kind listed here needs an entry in kOwnMover: Parse tests a kind against this set and then
// calls kOwnMover.at, which throws for an unknown key.
const std::set<std::string> kWalkerKinds = {"human", "cow", "car"};
// The single-purpose mover of each kind of inhabitant.
const std::map<std::string, std::string> kOwnMover = {{"human", "Human"}, {"cow", "Cow"}, {"car", "Car_Movement"}};

}  // namespace

// The result points into Paths, so adding a path may invalidate it.
const ChunkLayout::Path* ChunkLayout::FindPath(const std::string& name) const {
  for (const Path& p : Paths)
    if (p.Name == name) return &p;
  return nullptr;
}

std::shared_ptr<const ChunkLayout> ChunkLayout::Parse(const std::string& text, const std::string& file,
                                                      DataFaults& faults) {
  auto layout = std::make_shared<ChunkLayout>();
  bool ok = true;
  bool sawHeader = false;
  std::stringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines are counted as well, so the number in a fault matches the line in
    // the file.
    ++number;
    // '#' at the start of a line or after a space starts a comment; colours are "ground=#rrggbb".
    std::string line = raw;
    // getline removes just the '\n', so files with Windows line ends would otherwise carry a '\r'
    // into the last value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    if (size_t hash = line.find(" #"); hash != std::string::npos) line.resize(hash);
    LineReader r{file, number, faults};
    std::string kind;
    Fields f;
    if (!r.Split(line, kind, f)) {
      ok = false;
      continue;
    }
    if (kind == "chunk") {
      sawHeader = true;
      layout->Id = r.Text(f, "id", "", true);
      layout->Title = r.Text(f, "title", layout->Id);
      if (auto* g = r.Field(f, "ground", false); g && !ParseColor(*g, layout->Ground))
        r.Fail("ground=" + *g + ": expected #rrggbb");
    } else if (kind == "area") {
      layout->Areas.push_back({r.Text(f, "kind", "", true), r.Point(f, "from"), r.Point(f, "to")});
    } else if (kind == "road" || kind == "footpath") {
      // A braced list is evaluated from left to right, so the faults of one record come in the
      // order its fields are written here.
      Road road{r.Point(f, "from"), r.Point(f, "to"), r.Float(f, "width", kind == "road" ? 8.0f : 3.0f),
                kind == "footpath"};
      if (road.Width <= 0.0f) r.Fail("width: must be above 0");
      layout->Roads.push_back(road);
    } else if (kind == "building") {
      Building b{r.Point(f, "at"), r.Vec2(f, "size"), r.Float(f, "height", 0.0f, true), r.Int(f, "mass", 0, true),
                 r.Float(f, "rot", 0.0f), r.Text(f, "look", "block")};
      if (b.Size.x <= 0.0f || b.Size.y <= 0.0f || b.Height <= 0.0f) r.Fail("size and height: must be above 0");
      if (b.Mass < 0) r.Fail("mass: must not be negative");
      layout->Buildings.push_back(b);
    } else if (kind == "place") {
      std::string typeName = r.Text(f, "type", "", true);
      auto type = EnvironmentTypeFromName(typeName);
      if (!type) r.Fail("type=" + typeName + ": expected House, Tree or FarmHouse");
      // House merely fills the slot after an unknown type, so that the other fields are still
      // checked; the fault above already rules the layout out.
      Place p{type.value_or(EnvironmentType::House), r.Point(f, "at"), r.Float(f, "rot", 0.0f),
              r.Float(f, "chance", 100.0f)};
      if (p.Chance < 0.0f || p.Chance > 100.0f) r.Fail("chance: expected a percentage 0..100");
      layout->Places.push_back(p);
    } else if (kind == "prop") {
      layout->Props.push_back({r.Text(f, "kind", "", true), r.Point(f, "at"), r.Float(f, "rot", 0.0f)});
    } else if (kind == "path") {
      Path p{r.Text(f, "name", "", true), r.Points(f, "points")};
      // Must come before the push_back, or the path would find itself and count as a duplicate.
      if (layout->FindPath(p.Name)) r.Fail("path " + p.Name + " given twice");
      layout->Paths.push_back(std::move(p));
    } else if (kind == "walker") {
      Walker w{r.Text(f, "kind", "", true), r.Text(f, "mover", "WaypointMovement"), r.Text(f, "path", ""),
               r.Point(f, "at"), r.Int(f, "cycle", 0) != 0, r.Float(f, "speed", 0.0f)};
      if (!kWalkerKinds.count(w.Kind)) r.Fail("kind=" + w.Kind + ": expected human, cow or car");
      // A cow may use WaypointMovement or Cow, but Human is a fault. The kind is tested again
      // before kOwnMover.at so that an unknown kind is reported without throwing.
      if (!kMovers.count(w.Mover)) r.Fail("mover=" + w.Mover + ": expected WaypointMovement, Human, Cow or Car_Movement");
      else if (kWalkerKinds.count(w.Kind) && w.Mover != "WaypointMovement" && w.Mover != kOwnMover.at(w.Kind))
        r.Fail("mover=" + w.Mover + ": a " + w.Kind + " moves by WaypointMovement or " + kOwnMover.at(w.Kind));
      // Sees just the paths read so far. An empty path is allowed and means the walker stands
      // still.
      if (!w.Path.empty() && !layout->FindPath(w.Path)) r.Fail("path=" + w.Path + ": no such path above this line");
      layout->Walkers.push_back(std::move(w));
    } else if (kind == "respawn") {
      layout->Respawns.push_back(r.Point(f, "at"));
    } else if (kind == "booster") {
      layout->Boosters.push_back(r.Point(f, "at"));
    } else if (kind == "edge") {
      layout->Edges.push_back({r.Point(f, "at"), r.Vec2(f, "size")});
    } else {
      r.Fail("unknown record '" + kind + "'");
    }
    // Once false, it stays false: later good lines cannot bring back a layout that had a fault.
    ok = ok && r.ok;
  }
  // Reports against the whole file, as there is no line to name. Text that is empty or holds
  // nothing but comments ends up here.
  if (!sawHeader) {
    faults.Add(file + ": no 'chunk id=...' line");
    ok = false;
  }
  return ok ? layout : nullptr;
}
