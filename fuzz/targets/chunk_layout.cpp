// Chunk layout text: a layout that parses holds only finite numbers, positions on the chunk
// and positive sizes.
#include <cmath>

#include "FuzzInput.h"
#include "data/ChunkLayout.h"
#include "data/DataReader.h"

namespace {
// Guards the fields for which the range checks below would let an infinity through.
bool Finite(bt::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// Both borders count as on the chunk: 0 and kSize pass, -0.1 does not.
bool OnChunk(bt::Vector2 v) {
  return Finite(v) && v.x >= 0 && v.y >= 0 && v.x <= ChunkLayout::kSize && v.y <= ChunkLayout::kSize;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DataFaults faults;
  auto layout = ChunkLayout::Parse(fuzz::Text(data, size), "chunks/fuzz.chunk", faults);
  // Holds both ways: a null layout needs at least one fault, and a returned one must have left the
  // list empty.
  fuzz::Require((layout == nullptr) == !faults.Empty(), "a layout comes back exactly when there is no fault");
  if (!layout) return 0;
  // With both corners on the chunk, the whole rectangle between them is on it too.
  for (const auto& a : layout->Areas) fuzz::Require(OnChunk(a.From) && OnChunk(a.To), "areas lie on the chunk");
  for (const auto& r : layout->Roads)
    fuzz::Require(OnChunk(r.From) && OnChunk(r.To) && std::isfinite(r.Width) && r.Width > 0, "roads are sound");
  // A mass of 0 passes, while both sides and the height must be above 0.
  for (const auto& b : layout->Buildings)
    fuzz::Require(OnChunk(b.At) && Finite(b.Size) && b.Size.x > 0 && b.Size.y > 0 && std::isfinite(b.Height) &&
                      b.Height > 0 && b.Mass >= 0 && std::isfinite(b.Rot),
                  "buildings are sound");
  // Chance runs from 0 to 100 with both ends allowed; NaN fails either comparison.
  for (const auto& p : layout->Places)
    fuzz::Require(OnChunk(p.At) && std::isfinite(p.Rot) && p.Chance >= 0 && p.Chance <= 100, "places are sound");
  for (const auto& p : layout->Props) fuzz::Require(OnChunk(p.At) && std::isfinite(p.Rot), "props lie on the chunk");
  // Path points may lie off the chunk; they only have to be finite.
  for (const auto& p : layout->Paths)
    for (bt::Vector2 point : p.Points) fuzz::Require(Finite(point), "path points are finite");
  // An empty path name passes without a lookup; any other name must be found among this layout's
  // paths.
  for (const auto& w : layout->Walkers)
    fuzz::Require(OnChunk(w.At) && std::isfinite(w.Speed) && (w.Path.empty() || layout->FindPath(w.Path)),
                  "walkers stand on the chunk and follow a known path");
  for (bt::Vector2 p : layout->Respawns) fuzz::Require(OnChunk(p), "respawns lie on the chunk");
  for (bt::Vector2 p : layout->Boosters) fuzz::Require(OnChunk(p), "boosters lie on the chunk");
  for (const auto& e : layout->Edges) fuzz::Require(OnChunk(e.At) && Finite(e.Size), "edges are sound");
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}
