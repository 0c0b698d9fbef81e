/*
 * Turns a flat ground rectangle with obstacles into a Detour navigation mesh through the Recast
 * steps, then answers path, nearest-point, ray and sliding queries on it. Build makes a cached or
 * fresh NavData current, and the queries read that one. A path takes three stages: Detour finds
 * the end polygons, an A* search over a graph copied from the mesh gives the corridor, and Detour
 * pulls the corners tight inside it. Points found on the mesh get the flat ground height in place
 * of the grid's. Path searches reuse shared scratch, so they have to run one after another.
 */
#include "platform/nav/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/Log.h"

namespace bt {

static_assert(sizeof(dtPolyRef) == sizeof(unsigned int), "paths keep 32-bit polygon references");

namespace {

// Bounds both the corridor and the number of corners, and so the size of the stack array in
// CalculatePath: 2048 * 3 floats, about 24 KB.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxQueryNodes = 8192;

// Every build step that fails is logged in one form and ends the build.
std::nullptr_t StepFailed(const char* step) {
  Log::Error("Navigation build: {} failed", step);
  return nullptr;
}
constexpr unsigned char kWalkableArea = 0;  // area index 0: "Walkable"

// The free function is a template argument, so the deleter holds no state and each early return of
// a build releases what was allocated up to then.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

void ToArray(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
Vector3 FromArray(const float* v) { return {v[0], v[1], v[2]}; }

// kAllAreas becomes 0xFFFF here, since Detour polygon flags are 16 bits wide; areas 16 and up
// cannot be selected.
dtQueryFilter MakeFilter(uint32_t areaMask) {
  dtQueryFilter filter;
  // Polygon flags carry 1 << area, so the include mask is the area mask.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFFu));
  filter.setExcludeFlags(0);
  return filter;
}

}  // namespace

float NavMeshPath::Length() const {
  // Fewer than two corners give 0; the corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7.
  float sum = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
  return sum;
}

struct NavigationWorld::NavData {
  NavBuildSettings settings;
  float groundY = 0.0f;  // Recast rounds heights up to its grid; the ground is flat at this
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  int polygons = 0;
  size_t bytes = 0;

  // The polygon graph for our own search: neighbours in one array (CSR), each with the middle
  // of the shared edge, plus the search's scratch, reused from one path to the next.
  dtPolyRef refBase = 0;
  // Has one entry more than there are polygons: if polygon 0 has two edges and polygon 1 has one,
  // it holds 0, 2, 3.
  std::vector<int> edgeStart;  // polygon i's edges: [edgeStart[i], edgeStart[i + 1])
  struct Edge {
    int to;
    Vector3 mid;
  };
  std::vector<Edge> edges;
  std::vector<unsigned short> flags;
  // One record per polygon. It is valid only while its generation equals that of the running
  // search; otherwise it holds leftovers of an earlier one.
  struct Node {
    float g = 0.0f;
    Vector3 at;
    int parent = -1;
    uint32_t generation = 0;
    bool closed = false;
  };
  std::vector<Node> nodes;
  // A heap of (negated estimated total cost, polygon); the same polygon may be in it several
  // times.
  std::vector<std::pair<float, int>> open;
  uint32_t generation = 0;

  // Owns both Detour objects, and the mesh owns its tile bytes. The query goes first because it
  // refers to the mesh. Freeing a null pointer is fine here, so a build that stopped halfway can
  // be destroyed too.
  ~NavData() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  void BuildGraph();
  /// Polygons from start to the end polygon (or to the one nearest it); false if none.
  bool Search(int start, Vector3 startPos, int end, Vector3 endPos, uint16_t include, std::vector<dtPolyRef>& corridor);
};

// Copies the neighbour links out of the tile. Runs once per NavData, after the mesh is initialised
// and before the first Search; it appends to edges without clearing them.
void NavigationWorld::NavData::BuildGraph() {
  // The public getTile overload is the const one, hence the const pointer. A mesh initialised from
  // a single block of data has its one tile at index 0.
  const dtNavMesh* constMesh = mesh;
  const dtMeshTile* tile = constMesh->getTile(0);
  refBase = mesh->getPolyRefBase(tile);
  int count = tile->header->polyCount;
  edgeStart.assign(static_cast<size_t>(count) + 1, 0);
  flags.resize(static_cast<size_t>(count));
  nodes.assign(static_cast<size_t>(count), Node{});
  for (int i = 0; i < count; ++i) {
    const dtPoly& poly = tile->polys[i];
    flags[static_cast<size_t>(i)] = poly.flags;
    edgeStart[static_cast<size_t>(i)] = static_cast<int>(edges.size());
    for (int j = 0; j < poly.vertCount; ++j) {
      unsigned short nei = poly.neis[j];
      // Detour stores a neighbour as its index plus 1, with 0 for a border edge, which is why 1 is
      // taken off below. Links to other tiles carry the DT_EXT_LINK bit and are no index at all.
      if (nei == 0 || (nei & DT_EXT_LINK)) continue;
      const float* va = &tile->verts[poly.verts[j] * 3];
      // The modulo closes the polygon: in a triangle, edge 2 runs from vertex 2 back to vertex 0.
      const float* vb = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
      edges.push_back({nei - 1, Vector3{(va[0] + vb[0]) * 0.5f, (va[1] + vb[1]) * 0.5f, (va[2] + vb[2]) * 0.5f}});
    }
  }
  // Closing entry, so that the last polygon's range has an end as well.
  edgeStart[static_cast<size_t>(count)] = static_cast<int>(edges.size());
}

// A* with the distance to the end weighted a little above 1: over a town's street grid the
// straight-line estimate is far below the cost through edge middles, and the weight keeps the
// search near the best route instead of flooding the town. Paths stay within a few per cent
// of the shortest; the corners are then pulled tight along the corridor.
constexpr float kHeuristicWeight = 1.25f;

bool NavigationWorld::NavData::Search(int start, Vector3 startPos, int end, Vector3 endPos, uint16_t include,
                                      std::vector<dtPolyRef>& corridor) {
  corridor.clear();
  // Raising the generation makes all nodes stale at once, without touching them. When the counter
  // wraps to 0, old stamps could match again, so they are cleared and counting restarts at 1.
  if (++generation == 0) {
    for (Node& n : nodes) n.generation = 0;
    generation = 1;
  }
  // Resets a node the first time this search meets it. Reading a node without going through here
  // is right only for one already met, such as a polygon popped from the heap.
  auto touch = [&](int i) -> Node& {
    Node& n = nodes[static_cast<size_t>(i)];
    if (n.generation != generation) n = Node{0.0f, {}, -1, generation, false};
    return n;
  };
  open.clear();
  Node& first = touch(start);
  first.g = 0.0f;
  first.at = startPos;
  open.emplace_back(-Vector3::Distance(startPos, endPos) * kHeuristicWeight, start);
  // The fallback goal: the polygon whose entry point has come nearest to the end so far. If
  // nothing nearer is met, the corridor is the start polygon alone.
  int best = start;
  float bestH = Vector3::Distance(startPos, endPos);
  // The standard heap gives its largest element first; with negated costs that is the cheapest
  // estimate.
  auto greater = [](const std::pair<float, int>& a, const std::pair<float, int>& b) { return a.first < b.first; };
  bool reached = false;
  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), greater);
    int current = open.back().second;
    open.pop_back();
    Node& cn = nodes[static_cast<size_t>(current)];
    // A better route pushes a second entry and leaves the old one in the heap. The cheaper one is
    // popped first and closes the polygon; the rest are dropped here.
    if (cn.closed) continue;
    cn.closed = true;
    if (current == end) {
      reached = true;
      break;
    }
    for (int e = edgeStart[static_cast<size_t>(current)]; e < edgeStart[static_cast<size_t>(current) + 1]; ++e) {
      const Edge& edge = edges[static_cast<size_t>(e)];
      // With the flags at 1 << area, a mask without bit 0 refuses walkable polygons, whose flags
      // are 1.
      if (!(flags[static_cast<size_t>(edge.to)] & include)) continue;
      Node& nn = touch(edge.to);
      if (nn.closed) continue;
      Vector3 at = edge.to == end ? endPos : edge.mid;
      // The cost runs from the current entry point to the middle of the shared edge, and for the
      // end polygon on to the end itself. With g = 10, 4 to the edge and 3 beyond it, the end
      // costs 17; another polygon there costs 14.
      float g = nodes[static_cast<size_t>(current)].g + Vector3::Distance(nodes[static_cast<size_t>(current)].at, edge.mid) +
                (edge.to == end ? Vector3::Distance(edge.mid, endPos) : 0.0f);
      // A node just reset has g = 0, which no route could beat, so the parent test lets the first
      // route in.
      if (nn.parent >= 0 && g >= nn.g) continue;
      if (edge.to == start) continue;
      nn.g = g;
      nn.at = at;
      nn.parent = current;
      float h = Vector3::Distance(at, endPos);
      if (h < bestH) {
        bestH = h;
        best = edge.to;
      }
      // With g = 14 and 8 left to the end the key is -(14 + 8 * 1.25) = -24. The end polygon has h
      // = 0, so its key is its plain cost.
      open.emplace_back(-(g + h * kHeuristicWeight), edge.to);
      std::push_heap(open.begin(), open.end(), greater);
    }
  }
  // Walks the parents back from the goal, hence the reversal afterwards. The references are
  // rebuilt from the tile's base, as the low bits of a Detour reference hold the polygon index.
  for (int i = reached ? end : best; i >= 0; i = nodes[static_cast<size_t>(i)].parent) {
    corridor.push_back(refBase | static_cast<dtPolyRef>(i));
    if (i == start) break;
  }
  std::reverse(corridor.begin(), corridor.end());
  return !corridor.empty();
}

NavigationWorld::NavigationWorld(Engine& engine) : EngineService(engine) {}
NavigationWorld::~NavigationWorld() = default;

// Data in use stays alive, because m_current shares ownership of it.
void NavigationWorld::ClearCache() { m_cache.clear(); }

// Before the first build the defaults stand in, so the tolerance below has a value without any
// data.
const NavBuildSettings& NavigationWorld::Settings() const {
  static const NavBuildSettings kDefaults;
  return m_current ? m_current->settings : kDefaults;
}

int NavigationWorld::PolygonCount() const { return m_current ? m_current->polygons : 0; }
size_t NavigationWorld::DataBytes() const { return m_current ? m_current->bytes : 0; }

// How far beside the data a point still counts as on it: the margin erosion takes away plus two
// grid cells. The default settings give 1.2 + 2 * 0.75 = 2.7 units.
float NavigationWorld::OnMeshTolerance() const {
  const NavBuildSettings& s = Settings();
  return s.agentRadius + 2.0f * s.cellSize;
}

bool NavigationWorld::Build(const NavBuildInput& input) {
  // A hit needs the whole input to be equal: ground, settings and obstacles, these in the same
  // order too.
  for (auto& entry : m_cache)
    if (entry.first == input) {
      m_current = entry.second;
      // The version rises on a cache hit as well, since the current data may have changed and
      // polygon references kept from before belong to the old mesh.
      ++m_dataVersion;
      return true;
    }
  std::shared_ptr<NavData> data = BuildData(input);
  // A failed build leaves the previous data and its version in force, and nothing enters the
  // cache.
  if (!data) return false;
  m_cache.emplace_back(input, data);
  m_current = std::move(data);
  ++m_dataVersion;
  return true;
}

// Runs the Recast steps in their fixed order, each reading the result of the one before, and
// returns null at the first that fails.
std::shared_ptr<NavigationWorld::NavData> NavigationWorld::BuildData(const NavBuildInput& input) {
  const NavBuildSettings& s = input.settings;
  float gy = input.groundMin.y;
  // The two ground corners may come in either order; the height is taken from groundMin alone.
  float minX = std::min(input.groundMin.x, input.groundMax.x), maxX = std::max(input.groundMin.x, input.groundMax.x);
  float minZ = std::min(input.groundMin.z, input.groundMax.z), maxZ = std::max(input.groundMin.z, input.groundMax.z);
  // At the default cell of 0.75 each side must be at least 3 units long. The cell sizes are tested
  // here because the lines below divide by them.
  if (maxX - minX < s.cellSize * 4 || maxZ - minZ < s.cellSize * 4 || s.cellSize <= 0.0f || s.cellHeight <= 0.0f) {
    Log::Error("Navigation build: ground {} x {} is too small for cell size {}", maxX - minX, maxZ - minZ, s.cellSize);
    return nullptr;
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = 45.0f;
  // Recast counts in cells, rounded to the careful side: height and radius up, climb down. The
  // defaults give a height of 8 cells, a climb of 2 and a radius of 2, so 1.5 units are kept clear
  // rather than 1.2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Counted in cells: at the default size, 64 cells are 36 square units. An isolated patch smaller
  // than that is dropped, and regions under 400 cells are merged with a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  // The grid reaches below and above the ground so that its surface lies well inside the bounds
  // and the agent's height fits over it.
  float bmin[3] = {minX, gy - 1.0f, minZ};
  float bmax[3] = {maxX, gy + s.agentHeight + 1.0f, maxZ};
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Log::Error("Navigation build: cannot create a {} x {} grid", cfg.width, cfg.height);
    return nullptr;
  }
  const float ground[12] = {minX, gy, minZ, minX, gy, maxZ, maxX, gy, maxZ, maxX, gy, minZ};
  const int tris[6] = {0, 1, 2, 0, 2, 3};
  // The triangles are marked walkable outright, with no slope test, as the ground is flat.
  const unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  if (!rcRasterizeTriangles(&ctx, ground, 4, tris, areas, 2, *solid, cfg.walkableClimb))
    return StepFailed("rasterising the ground");
  CompactPtr chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return StepFailed("compact grid");
  solid.reset();

  // Obstacles cut their footprint out; erosion then keeps the agent radius from every cut
  // and from the ground's edge.
  for (const NavObstacle& o : input.obstacles) {
    // Half the box along its own x and z axes, turned into the world; adding and subtracting the
    // two gives the footprint's corners.
    Vector3 ax = o.rotation * Vector3{o.halfExtents.x, 0, 0};
    Vector3 az = o.rotation * Vector3{0, 0, o.halfExtents.z};
    Vector3 corners[4] = {o.center - ax - az, o.center + ax - az, o.center + ax + az, o.center - ax + az};
    float verts[12];
    // Recast wants the polygon wound the same way for every box: order by the cross sign.
    Vector3 e1 = corners[1] - corners[0], e2 = corners[2] - corners[0];
    // For an unturned box with half extents 2 and 3, e1 is (4, 0) and e2 is (4, 6) in x and z: 0 *
    // 4 - 4 * 6 = -24, so the corners are taken in reverse.
    bool flip = (e1.z * e2.x - e1.x * e2.z) < 0.0f;
    for (int i = 0; i < 4; ++i) ToArray(corners[flip ? 3 - i : i], verts + 3 * i);
    // The cut starts below the ground whatever the height of the box's bottom, so an obstacle that
    // hangs a little still blocks. A box centred at 5 with half height 5 cuts up to 12 for an
    // agent 2 high.
    float top = o.center.y + std::fabs(o.halfExtents.y) + s.agentHeight;
    rcMarkConvexPolyArea(&ctx, verts, 4, gy - 1.0f, top, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return StepFailed("erosion");
  // Regions grow from the distance field, so it must be built after the last change to the
  // walkable areas.
  if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return StepFailed("regions");
  ContoursPtr contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return StepFailed("contours");
  PolyMeshPtr pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return StepFailed("polygon mesh");
  DetailPtr dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return StepFailed("detail mesh");
  if (pmesh->npolys == 0) {
    Log::Error("Navigation build: nothing walkable is left");
    return nullptr;
  }
  // Recast's own walkable value is replaced by area index 0, with flag 1 << 0 = 1. A polygon whose
  // flags stay 0 would be refused by every filter.
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->areas[i] = kWalkableArea;
    pmesh->flags[i] = static_cast<unsigned short>(1u << kWalkableArea);
  }

  dtNavMeshCreateParams params;
  // The fields not set below, such as those for off-mesh links, must read as zero.
  std::memset(&params, 0, sizeof(params));
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* navBytes = nullptr;
  int navBytesSize = 0;
  if (!dtCreateNavMeshData(&params, &navBytes, &navBytesSize)) {
    Log::Error("Navigation build: Detour data failed ({} vertices, {} polygons)", pmesh->nverts, pmesh->npolys);
    return nullptr;
  }
  auto data = std::make_shared<NavData>();
  data->settings = s;
  data->groundY = gy;
  data->polygons = pmesh->npolys;
  data->bytes = static_cast<size_t>(navBytesSize);
  data->mesh = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh takes over the bytes once init succeeds and frees them itself;
  // on failure they are still ours to free.
  if (!data->mesh || dtStatusFailed(data->mesh->init(navBytes, navBytesSize, DT_TILE_FREE_DATA))) {
    dtFree(navBytes);
    return StepFailed("Detour mesh init");
  }
  data->BuildGraph();
  data->query = dtAllocNavMeshQuery();
  if (!data->query || dtStatusFailed(data->query->init(data->mesh, kMaxQueryNodes)))
    return StepFailed("Detour query init");
  return data;
}

// Returns the polygon reference and writes the point on it to onMesh, or returns 0 when there is
// no data or nothing near enough. On 0 onMesh may have been written already, so use it only with a
// valid reference.
uint64_t NavigationWorld::FindPolygon(Vector3 p, Vector3& onMesh, uint32_t areaMask) {
  if (!m_current) return 0;
  float tol = OnMeshTolerance();
  float center[3], extents[3] = {tol, kQueryHeight, tol}, nearest[3];
  ToArray(p, center);
  dtQueryFilter filter = MakeFilter(areaMask);
  dtPolyRef ref = 0;
  if (dtStatusFailed(m_current->query->findNearestPoly(center, extents, &filter, &ref, nearest)) || ref == 0) return 0;
  onMesh = FromArray(nearest);
  onMesh.y = m_current->groundY;
  // The search area is a box, so its corners reach further than the tolerance: about 3.8 for 2.7.
  // This test makes the limit a circle.
  if ((onMesh - p).Flat().Magnitude() > tol) return 0;
  return ref;
}

// False means there is no path at all and leaves `path` empty and invalid; a partial path returns
// true, so callers must look at the status.
bool NavigationWorld::CalculatePath(Vector3 from, Vector3 to, uint32_t areaMask, NavMeshPath& path) {
  path.Clear();
  if (!m_current) return false;
  Vector3 startPos, endPos;
  auto startRef = static_cast<dtPolyRef>(FindPolygon(from, startPos, areaMask));
  if (!startRef) return false;
  dtQueryFilter filter = MakeFilter(areaMask);
  dtNavMeshQuery& q = *m_current->query;
  // The end may lie inside an obstacle: take the nearest point of the data within a wide
  // reach, and call the path partial when that is not where the caller asked to go.
  float center[3], extents[3] = {64.0f, kQueryHeight, 64.0f}, nearest[3];
  ToArray(to, center);
  dtPolyRef endRef = 0;
  if (dtStatusFailed(q.findNearestPoly(center, extents, &filter, &endRef, nearest)) || endRef == 0) return false;
  endPos = FromArray(nearest);
  endPos.y = m_current->groundY;
  bool endOnMesh = (endPos - to).Flat().Magnitude() <= OnMeshTolerance();

  float s[3], e[3];
  ToArray(startPos, s);
  ToArray(endPos, e);
  NavData& data = *m_current;
  std::vector<dtPolyRef>& corridor = m_corridor;
  // The reverse of what Search does when it rebuilds references: taking off the base leaves the
  // polygon's index in the tile.
  int startIndex = static_cast<int>(startRef - data.refBase), endIndex = static_cast<int>(endRef - data.refBase);
  if (!data.Search(startIndex, startPos, endIndex, endPos, static_cast<uint16_t>(areaMask & 0xFFFFu), corridor))
    return false;
  // The cut drops polygons at the far end, so the path still begins at the start; it then misses
  // endRef and counts as partial.
  if (corridor.size() > static_cast<size_t>(kMaxPathPolys)) corridor.resize(static_cast<size_t>(kMaxPathPolys));
  const dtPolyRef* polys = corridor.data();
  int count = static_cast<int>(corridor.size());
  bool reached = polys[count - 1] == endRef;
  if (!reached) {
    // Aim at the nearest point of the last polygon reached.
    float closest[3];
    q.closestPointOnPoly(polys[count - 1], e, closest, nullptr);
    dtVcopy(e, closest);
  }
  float straight[kMaxPathPolys * 3];
  int corners = 0;
  if (dtStatusFailed(q.findStraightPath(s, e, polys, count, straight, nullptr, nullptr, &corners, kMaxPathPolys)))
    return false;
  // Room grows by doubling from 64 corners: an exact fit would grow again with each longer path.
  const auto need = static_cast<size_t>(corners);
  // A need of 10 in an empty vector reserves 64, and a later need of 65 reserves 128.
  if (path.corners.capacity() < need) path.corners.reserve(std::max({need, 2 * path.corners.capacity(), size_t{64}}));
  for (int i = 0; i < corners; ++i) {
    Vector3 c = FromArray(straight + 3 * i);
    c.y = m_current->groundY;
    path.corners.push_back(c);
  }
  path.status = reached && endOnMesh ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return true;
}

// The nearest point within maxDistance, measured in three dimensions; the search box alone would
// let through a point 2.5 off in both x and z for a limit of 3, though it is 3.5 away.
std::optional<NavMeshHit> NavigationWorld::SamplePosition(Vector3 p, float maxDistance, uint32_t areaMask) {
  if (!m_current || maxDistance < 0.0f) return std::nullopt;
  float center[3], extents[3] = {maxDistance, maxDistance, maxDistance}, nearest[3];
  ToArray(p, center);
  dtQueryFilter filter = MakeFilter(areaMask);
  dtPolyRef ref = 0;
  if (dtStatusFailed(m_current->query->findNearestPoly(center, extents, &filter, &ref, nearest)) || ref == 0)
    return std::nullopt;
  Vector3 found = FromArray(nearest);
  found.y = m_current->groundY;
  float distance = Vector3::Distance(found, p);
  if (distance > maxDistance) return std::nullopt;
  return NavMeshHit{found, Vector3::Up(), distance, true};
}

// Returns true when the way is blocked. A start off the data, or a query that fails, also counts
// as blocked, at `from` with distance 0 and no normal.
bool NavigationWorld::Raycast(Vector3 from, Vector3 to, uint32_t areaMask, NavMeshHit& hit) {
  hit = NavMeshHit{};
  Vector3 startPos;
  auto startRef = m_current ? static_cast<dtPolyRef>(FindPolygon(from, startPos, areaMask)) : dtPolyRef{0};
  if (!startRef) {
    hit = NavMeshHit{from, Vector3::Zero(), 0.0f, true};
    return true;
  }
  dtQueryFilter filter = MakeFilter(areaMask);
  float s[3], e[3], t = 0.0f, normal[3] = {0, 0, 0};
  ToArray(startPos, s);
  // The target's height is dropped, so the ray runs level and the distances are horizontal.
  ToArray(Vector3{to.x, startPos.y, to.z}, e);
  dtPolyRef visited[256];
  int visitedCount = 0;
  if (dtStatusFailed(m_current->query->raycast(startRef, s, e, &filter, &t, normal, visited, &visitedCount, 256))) {
    hit = NavMeshHit{from, Vector3::Zero(), 0.0f, true};
    return true;
  }
  if (t >= 1.0f) {  // FLT_MAX when the end is reached
    Vector3 end = FromArray(e);
    hit = NavMeshHit{end, Vector3::Zero(), Vector3::Distance(startPos, end), false};
    return false;
  }
  // t is the fraction of the way covered: 0.25 on a ray of 8 units is a hit 2 units out. It is
  // measured from the point on the data, not from `from`.
  Vector3 at = startPos + (FromArray(e) - startPos) * t;
  hit = NavMeshHit{at, FromArray(normal), Vector3::Distance(startPos, at), true};
  return true;
}

// Slides from a point in polygon `ref` toward `to`, stopping or gliding at the borders, and
// updates ref to the polygon it ends in. Keep the returned point and ref together for the next
// call; a ref from other data does not belong to this mesh.
Vector3 NavigationWorld::MoveAlongSurface(uint64_t& ref, Vector3 from, Vector3 to, uint32_t areaMask) {
  if (!m_current || !ref) return from;
  dtQueryFilter filter = MakeFilter(areaMask);
  float s[3], e[3], result[3];
  ToArray(from, s);
  ToArray(to, e);
  dtPolyRef visited[16];
  int visitedCount = 0;
  dtPolyRef start = static_cast<dtPolyRef>(ref);
  if (dtStatusFailed(m_current->query->moveAlongSurface(start, s, e, &filter, result, visited, &visitedCount, 16)) ||
      visitedCount == 0)
    return from;
  // The last polygon visited is the one that holds the result.
  ref = visited[visitedCount - 1];
  return {result[0], m_current->groundY, result[2]};
}

}  // namespace bt
