// beamtown_render_bench [--map-level N [--at S] [--seed N]] [--size WxH] [--screenshot FILE]
// [--showcase FILE] [--help]: the window's renderer (1280 x 720 unless --size) for 600 frames,
// either under a synthetic town-sized load (5,000 static boxes, 300 moving ones, 100 line
// renderers and 50 world-space text labels) or, with --map-level N, in real play: the
// autoplay round of the seed in the generated town a player of level N gets (20: the
// largest), every saucer flown by the autopilot, with the round's HUD, measured from S seconds
// into it (default 30). Prints one line:
//   frames=600 median_ms=X p95_ms=Y draw_calls=Z static_pieces=S static_upload_bytes_per_frame=U
//   stream_upload_bytes_per_frame=V text_rasters_per_frame=R atlas_uploads_per_frame=A
//   frames_with_rasters=F main_cpu_ms_per_frame=M all_cpu_ms_per_frame=C
// (the town's still geometry is sent to the GPU once, when it is merged: U stays 0 while the
// measured frames run unless something left its cell and a cell was merged anew; glyphs are
// rasterised and uploaded once each, so R and A are 0 in a frame that shows no new glyph).
// Needs a display: run it under xvfb-run -s "-screen 0 1280x720x24".
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Bitmap.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextCache.h"
#include "platform/render/Textures.h"
#include "platform/render/WorldText.h"
#include "platform/window/Window.h"
#include "Showcase.h"
#include "ufo/UFO_Autopilot.h"
#include "game/TownGame.h"

namespace {

constexpr int kFrames = 600;
constexpr int kStatic = 5000;
constexpr int kMoving = 300;
constexpr int kLines = 100;
constexpr int kLabels = 50;

// Circles around its start point; a label or a beam may follow it.
class Mover : public bt::Behaviour {
 public:
  Mover(float radius, float speed, float phase) : m_radius(radius), m_speed(speed), m_phase(phase) {
    RequestTicks(bt::kTickUpdate);
  }
  void OnStart() override { m_center = GetEntity().Position(); }
  void Update() override {
    m_phase += m_speed * GetTime().DeltaTime();
    GetEntity().SetPosition(m_center + bt::Vector3{std::cos(m_phase), 0, std::sin(m_phase)} * m_radius);
    GetEntity().SetEulerAngles({0, m_phase * 57.3f, 0});
  }

 private:
  float m_radius, m_speed, m_phase;
  bt::Vector3 m_center;
};

// A beam from a moving box down to the ground, like the laser booster's.
class Beam : public bt::Behaviour {
 public:
  explicit Beam(bt::Entity* from) : m_from(from) { RequestTicks(bt::kTickLateUpdate); }
  void LateUpdate() override {
    bt::Vector3 p = m_from->Position();
    auto* lr = GetEntity().GetBehaviour<bt::LineRenderer>();
    lr->SetPositions({p + bt::Vector3{0, 1.5f, 0}, {p.x + 3, 0, p.z + 2}});
  }

 private:
  bt::Entity* m_from;
};

class Follow : public bt::Behaviour {
 public:
  explicit Follow(bt::Entity* target) : m_target(target) { RequestTicks(bt::kTickLateUpdate); }
  void LateUpdate() override { GetEntity().SetPosition(m_target->Position() + bt::Vector3{0, 3.0f, 0}); }

 private:
  bt::Entity* m_target;
};

bt::Bitmap WindowsTexture() {
  bt::Bitmap img(32, 32, bt::Color::Hex(0xd8cfc0));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (x % 8 > 1 && x % 8 < 6 && y % 8 > 1 && y % 8 < 6) img.SetPixel(x, y, bt::Color::Hex(0x4a6d8c));
  return img;
}

void BuildTown(bt::Engine& engine) {
  bt::Scene& scene = engine.GetScene();
  bt::Random& rnd = engine.GetRandom();
  engine.Service<bt::Textures>().Register("windows", WindowsTexture());
  std::vector<std::shared_ptr<bt::Material>> materials;
  const unsigned colors[] = {0xe0c090, 0xc06050, 0x8090a0, 0x6fa060, 0xd0d0d0, 0xa07050};
  for (int i = 0; i < 6; ++i) {
    auto m = std::make_shared<bt::Material>();
    m->color = bt::Color::Hex(colors[i]);
    if (i % 3 == 0) m->SetTexture("_Albedo", "windows");
    materials.push_back(m);
  }
  // 100 x 50 blocks of 2.4 units: the whole town is in view, nothing is culled away.
  for (int i = 0; i < kStatic; ++i) {
    bt::Entity* e = scene.CreateEntity("prop");
    float h = rnd.Range(0.5f, 4.0f);
    e->SetPosition({(i % 100) * 2.4f - 120.0f, h * 0.5f, (i / 100) * 2.4f - 40.0f});
    e->SetLocalScale({rnd.Range(1.0f, 2.0f), h, rnd.Range(1.0f, 2.0f)});
    auto* r = e->AddBehaviour<bt::MeshRenderer>();
    r->SetPrimitive(bt::PrimitiveType::Box);
    r->SetMaterial(materials[static_cast<size_t>(rnd.Range(0, 6))]);
  }
  auto glowing = std::make_shared<bt::Material>();
  glowing->color = bt::Color::Hex(0x50e0ff);
  glowing->SetFloat("_EmissionCoef", 0.6f);
  std::vector<bt::Entity*> movers;
  for (int i = 0; i < kMoving; ++i) {
    bt::Entity* e = scene.CreateEntity("car");
    e->SetPosition({rnd.Range(-110.0f, 110.0f), 5.0f, rnd.Range(-35.0f, 75.0f)});
    e->SetLocalScale({1.2f, 0.6f, 2.0f});
    e->AddBehaviour<Mover>(rnd.Range(2.0f, 8.0f), rnd.Range(0.5f, 2.0f), rnd.Range(0.0f, 6.28f));
    auto* r = e->AddBehaviour<bt::MeshRenderer>();
    r->SetPrimitive(bt::PrimitiveType::Box);
    r->SetMaterial(glowing);
    movers.push_back(e);
  }
  for (int i = 0; i < kLines; ++i) {
    bt::Entity* e = scene.CreateEntity("beam");
    auto* lr = e->AddBehaviour<bt::LineRenderer>();
    lr->SetWidths(0.5f, 0.15f);
    lr->SetColors(bt::Color(1, 0.2f, 0.2f, 0.9f), bt::Color(1, 0.9f, 0.3f, 0.6f));
    e->AddBehaviour<Beam>(movers[static_cast<size_t>(i)]);
  }
  for (int i = 0; i < kLabels; ++i) {
    bt::Entity* e = scene.CreateEntity("label");
    auto* t = e->AddBehaviour<bt::WorldText>();
    t->SetText("Saucer " + std::to_string(i + 1));
    t->SetLineHeight(2.0f);
    t->SetColor(bt::Color::Hex(0xffe040));
    e->AddBehaviour<Follow>(movers[static_cast<size_t>(kLines + i)]);
  }
  bt::Entity* cam = scene.CreateEntity("Camera");
  cam->SetTag("MainCamera");
  cam->SetPosition({0, 95, -110});
  cam->SetEulerAngles({45, 0, 0});
  auto* camera = cam->AddBehaviour<bt::Camera>();
  camera->SetFieldOfView(60.0f);
  camera->SetClipPlanes(0.5f, 600.0f);
}

}  // namespace

constexpr const char* kUsage =
    "Usage: beamtown_render_bench [flags]\n"
    "  --map-level N      draw the autoplay round in the generated town of player level N (0 to 20)\n"
    "                     with the saucers and HUD instead of the synthetic box town\n"
    "  --at S             with --map-level: measure from S seconds into the round (default 30)\n"
    "  --seed N           with --map-level: the round's seed (default 1)\n"
    "  --size WxH         window size in pixels (default 1280x720; 720x1280 for a phone's view)\n"
    "  --screenshot FILE  write the last frame as a PNG\n"
    "  --showcase FILE    write a PNG of the material showcase and exit\n"
    "  --help             show this text\n"
    "Prints frames=600 median_ms=X p95_ms=Y draw_calls=Z static_pieces=S, the bytes sent to the GPU per\n"
    "frame (static_upload_bytes_per_frame, stream_upload_bytes_per_frame), the glyphs rasterised and sent to\n"
    "the text atlas per frame (text_rasters_per_frame, atlas_uploads_per_frame, frames_with_rasters) and the\n"
    "CPU time per frame (main thread, all threads). Needs a display (xvfb-run -s \"-screen 0 1280x720x24\").\n";

int main(int argc, char** argv) {
  std::string screenshot, showcase;
  int mapLevel = -1, seed = 1, width = 1280, height = 720;
  float at = 30.0f;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    bool hasValue = i + 1 < argc;
    if (flag == "--screenshot" && hasValue) screenshot = argv[++i];
    else if (flag == "--showcase" && hasValue) showcase = argv[++i];
    else if (flag == "--map-level" && hasValue) mapLevel = std::atoi(argv[++i]);
    else if (flag == "--at" && hasValue) at = std::max(0.0f, static_cast<float>(std::atof(argv[++i])));
    else if (flag == "--seed" && hasValue) seed = std::atoi(argv[++i]);
    else if (flag == "--size" && hasValue && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 && width > 0 &&
             height > 0)
      ++i;
    else {
      std::fprintf(stderr, "render bench: unknown or incomplete flag %s\n%s", flag.c_str(), kUsage);
      return 2;
    }
  }
  std::string why;
  if (!bt::Window::DisplayAvailable(&why)) {
    std::fprintf(stderr, "render bench: %s; run it under xvfb-run -s \"-screen 0 1280x720x24\"\n", why.c_str());
    return 1;
  }
  bt::Engine engine(static_cast<uint64_t>(seed));
  bt::WindowSettings settings;
  settings.width = width;
  settings.height = height;
  settings.vsync = false;
  settings.resizable = false;
  if (!engine.Service<bt::Window>().Open(settings, &why)) {
    std::fprintf(stderr, "render bench: %s\n", why.c_str());
    return 1;
  }
  bt::GLRenderer& renderer = engine.Service<bt::GLRenderer>();
  if (!renderer.Start(&why)) {
    std::fprintf(stderr, "render bench: %s\n", why.c_str());
    return 1;
  }
  if (!showcase.empty()) {
    BuildShowcase(engine);
    engine.RunFrames(89);
    renderer.RequestScreenshot(showcase);
    engine.RunFrames(1);
    return renderer.ScreenshotTaken() ? 0 : 1;
  }
  if (mapLevel >= 0) {
    if (!TownGame::Boot(engine, Chunks_Generator::MapChoice{mapLevel, 0})) {
      std::fprintf(stderr, "render bench: the town of level %d does not load\n", mapLevel);
      return 1;
    }
    UFO_Autopilot::FlyEveryPlayer();
    // The round played up to the view measured: bots placed, the camera lowered, saucers grown.
    engine.RunFrames(std::max(1, static_cast<int>(std::lround(at * 60.0f))), 1.0f / 60.0f);
  } else {
    BuildTown(engine);
    engine.RunFrames(10);  // warm-up: starts, uploads, text rasters
  }

  std::vector<double> ms;
  ms.reserve(kFrames);
  size_t staticBytes = 0, streamBytes = 0;
  long rasters = 0, uploads = 0, evictions = 0, resets = 0;
  int framesWithRasters = 0;
  timespec cpu0{}, cpu1{}, all0{}, all1{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &all0);
  // Rasters are counted by the text cache itself, so the bench reads the same counter in a
  // build that rasterised whole texts.
  const bt::TextCache& text = engine.Service<bt::TextCache>();
  auto last = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) {
    if (f == kFrames - 1 && !screenshot.empty()) renderer.RequestScreenshot(screenshot);
    const uint64_t rastersBefore = text.RasterCount();
    engine.Frame(1.0f / 60.0f);
    const long frameRasters = static_cast<long>(text.RasterCount() - rastersBefore);
    staticBytes += renderer.LastFrameStats().staticUploadBytes;
    streamBytes += renderer.LastFrameStats().streamUploadBytes;
    rasters += frameRasters;
    uploads += renderer.LastFrameStats().atlasUploads;
    evictions += renderer.LastFrameStats().atlasPageEvictions;
    resets += renderer.LastFrameStats().atlasResets;
    framesWithRasters += frameRasters > 0;
    auto now = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &all1);
  const double allMs = ((all1.tv_sec - all0.tv_sec) * 1e3 + (all1.tv_nsec - all0.tv_nsec) / 1e6) / kFrames;
  const double cpuMs = ((cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e6) / kFrames;
  const auto& stats = renderer.LastFrameStats();
  // Details on stderr; the one result line on stdout.
  // The software rasteriser works on threads of its own: all threads' time is the frame's cost to
  // the machine, whatever the scheduler makes of it.
  std::fprintf(stderr,
               "main thread cpu_ms_per_frame=%.2f all threads cpu_ms_per_frame=%.2f instances=%d batches=%d "
               "static_triangles=%d atlas_page_evictions=%ld atlas_restarts=%ld\n",
               cpuMs, allMs, stats.instances, stats.batches, stats.staticTriangles, evictions, resets);
  std::sort(ms.begin(), ms.end());
  std::printf(
      "frames=%d median_ms=%.2f p95_ms=%.2f draw_calls=%d static_pieces=%d static_upload_bytes_per_frame=%zu "
      "stream_upload_bytes_per_frame=%zu text_rasters_per_frame=%.2f atlas_uploads_per_frame=%.2f "
      "frames_with_rasters=%d main_cpu_ms_per_frame=%.2f all_cpu_ms_per_frame=%.2f\n",
      kFrames, ms[ms.size() / 2], ms[ms.size() * 95 / 100], stats.drawCalls, stats.staticPieces, staticBytes / kFrames,
      streamBytes / kFrames, static_cast<double>(rasters) / kFrames, static_cast<double>(uploads) / kFrames,
      framesWithRasters, cpuMs, allMs);
  return 0;
}
