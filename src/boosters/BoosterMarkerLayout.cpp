#include "boosters/BoosterMarkerLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The edge is walked as one loop round the inset rectangle, anticlockwise from its lower-left
// corner: a place on it is its length along that loop.
struct Loop {
  float x0, y0, w, h;
  float Length() const { return 2.0f * (w + h); }
  bt::Vector2 At(float t) const {
    float l = Length();
    t = std::fmod(std::fmod(t, l) + l, l);
    if (t < w) return {x0 + t, y0};
    t -= w;
    if (t < h) return {x0 + w, y0 + t};
    t -= h;
    if (t < w) return {x0 + w - t, y0 + h};
    return {x0, y0 + h - (t - w)};
  }
  /// The place on the loop nearest `p` (a point inside projects to its nearest side).
  float Project(bt::Vector2 p) const {
    float x = std::clamp(p.x, x0, x0 + w), y = std::clamp(p.y, y0, y0 + h);
    float toBottom = y - y0, toRight = x0 + w - x, toTop = y0 + h - y, toLeft = x - x0;
    float least = std::min({toBottom, toRight, toTop, toLeft});
    if (least == toBottom) return x - x0;
    if (least == toRight) return w + (y - y0);
    if (least == toTop) return w + h + (x0 + w - x);
    return 2.0f * w + h + (y0 + h - y);
  }
};

struct Group {
  int leader;
  int count;
  float nearest;
  float at;  // wanted place on the loop
  bt::Vector2 position;
};

}  // namespace

bool BoosterMarkerLayout::Overlap(bt::Vector2 a, bt::Vector2 b, float reach) {
  return std::fabs(a.x - b.x) < 2.0f * reach && std::fabs(a.y - b.y) < 2.0f * reach;
}

bool BoosterMarkerLayout::Overlaps(bt::Vector2 p, float reach, const bt::Rect& r) {
  return p.x + reach > r.x && p.x - reach < r.x + r.width && p.y + reach > r.y && p.y - reach < r.y + r.height;
}

std::vector<BoosterMarkerLayout::Slot> BoosterMarkerLayout::Arrange(const std::vector<Request>& requests,
                                                                      bt::Vector2 screen, float margin, float reach,
                                                                      const std::vector<bt::Rect>& keepClear) {
  std::vector<Slot> slots(requests.size());
  if (requests.empty()) return slots;
  const Loop loop{margin, margin, std::max(screen.x - 2.0f * margin, 0.0f), std::max(screen.y - 2.0f * margin, 0.0f)};
  std::vector<float> at(requests.size());
  for (std::size_t i = 0; i < requests.size(); ++i) at[i] = loop.Project(requests[i].edge);

  // Markers pointing the same way (their places overlap) form one group, walked in loop order;
  // the loop is cut at its widest gap so that a group never straddles the cut.
  std::vector<int> order(requests.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return at[static_cast<std::size_t>(a)] < at[static_cast<std::size_t>(b)]; });
  std::size_t cut = 0;
  float widest = -1.0f;
  for (std::size_t k = 0; k < order.size(); ++k) {
    float here = at[static_cast<std::size_t>(order[k])];
    float before = at[static_cast<std::size_t>(order[(k + order.size() - 1) % order.size()])];
    float gap = k == 0 ? here + loop.Length() - before : here - before;
    if (gap > widest) widest = gap, cut = k;
  }
  std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(cut), order.end());

  std::vector<Group> groups;
  std::vector<int> groupOf(requests.size());
  for (int i : order) {
    auto u = static_cast<std::size_t>(i);
    bt::Vector2 p = loop.At(at[u]);
    if (!groups.empty() && Overlap(loop.At(groups.back().at), p, reach)) {
      Group& g = groups.back();
      g.count += 1;
      if (requests[u].distance < g.nearest) g.leader = i, g.nearest = requests[u].distance, g.at = at[u];
    } else {
      groups.push_back({i, 1, requests[u].distance, at[u], p});
    }
    groupOf[u] = static_cast<int>(groups.size() - 1);
  }

  // Nearest boosters choose first: each group takes the free place nearest its wanted one; with
  // none left it joins the placed group nearest its wanted place.
  std::vector<int> byNearest(groups.size());
  std::iota(byNearest.begin(), byNearest.end(), 0);
  std::stable_sort(byNearest.begin(), byNearest.end(), [&](int a, int b) {
    return groups[static_cast<std::size_t>(a)].nearest < groups[static_cast<std::size_t>(b)].nearest;
  });
  std::vector<int> placed;
  std::vector<int> joined(groups.size(), -1);
  const float step = std::max(reach * 0.25f, 1.0f);
  const int steps = static_cast<int>(loop.Length() / (2.0f * step)) + 1;
  auto free = [&](bt::Vector2 p) {
    for (const bt::Rect& r : keepClear)
      if (Overlaps(p, reach, r)) return false;
    for (int other : placed)
      if (Overlap(groups[static_cast<std::size_t>(other)].position, p, reach)) return false;
    return true;
  };
  for (int gi : byNearest) {
    Group& g = groups[static_cast<std::size_t>(gi)];
    bool found = false;
    for (int k = 0; k <= steps && !found; ++k)
      for (float sign : {1.0f, -1.0f}) {
        bt::Vector2 p = loop.At(g.at + sign * static_cast<float>(k) * step);
        if (free(p)) {
          g.position = p;
          found = true;
          break;
        }
      }
    if (found || placed.empty()) {
      if (!found) g.position = loop.At(g.at);  // nowhere is free: keep its own place
      placed.push_back(gi);
      continue;
    }
    const bt::Vector2 wanted = loop.At(g.at);
    int host = *std::min_element(placed.begin(), placed.end(), [&](int a, int b) {
      return (groups[static_cast<std::size_t>(a)].position - wanted).SqrMagnitude() <
             (groups[static_cast<std::size_t>(b)].position - wanted).SqrMagnitude();
    });
    Group& h = groups[static_cast<std::size_t>(host)];
    h.count += g.count;
    h.nearest = std::min(h.nearest, g.nearest);
    joined[static_cast<std::size_t>(gi)] = host;
  }

  for (std::size_t i = 0; i < requests.size(); ++i) {
    int gi = groupOf[i];
    int host = joined[static_cast<std::size_t>(gi)] >= 0 ? joined[static_cast<std::size_t>(gi)] : gi;
    const Group& h = groups[static_cast<std::size_t>(host)];
    slots[i].shown = h.leader == static_cast<int>(i);
    slots[i].position = h.position;
    slots[i].count = h.count;
    slots[i].nearest = h.nearest;
  }
  return slots;
}
