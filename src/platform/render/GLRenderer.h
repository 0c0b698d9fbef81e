// The window's OpenGL 3.3 backend: draws what the main camera sees (instanced mesh batches
// with a sun, ambient light and glow, a ground, transparent meshes back to front, lines,
// particles, world text) and then the UI, and presents the frame. Created only by window
// runs after the window opened; headless runs have no such service and make no GL call.
//   auto& gl = engine.Service<bt::GLRenderer>();
//   if (!gl.Start(&error)) ...;  gl.RequestScreenshot("shot.png");
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/GLMergedDraw.h"
#include "platform/render/GLProgram.h"
#include "platform/render/GLQuadBatch.h"
#include "platform/render/GLTextAtlas.h"
#include "platform/render/GLUIPainter.h"
#include "platform/render/RenderQueue.h"

namespace bt {

class Window;

class Camera;
struct Rect;
struct UIDrawItem;
class RenderInterpolation;

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int batches = 0;
  /// Still renderers drawn from their cells' merged streams.
  int staticPieces = 0;
  /// Triangles drawn from the merged cells in view.
  int staticTriangles = 0;
  /// Bytes sent to the GPU this frame: merged cells (only when they change) and the streams
  /// remade every frame (instances, small moving meshes, lines, particles, text, UI).
  size_t staticUploadBytes = 0;
  size_t streamUploadBytes = 0;
  /// Glyphs rasterised and glyphs sent to the text atlas this frame (0 once every text of a
  /// view was seen).
  int textRasters = 0;
  int atlasUploads = 0;
  /// Atlas pages refilled to make room this frame, and whole-atlas restarts (every page in use).
  int atlasPageEvictions = 0;
  int atlasResets = 0;
};

class GLRenderer : public EngineService {
 public:
  explicit GLRenderer(Engine& engine);
  ~GLRenderer() override;
  int Order() const override { return 1000; }  // after every service that prepares the frame

  /// Builds shaders and buffers on the window's current context.
  bool Start(std::string* error);
  /// Writes a PNG of the next frame drawn.
  void RequestScreenshot(std::string path) { m_screenshotPath = std::move(path); }
  /// Result of the last screenshot: empty when written, else why it failed.
  const std::string& ScreenshotError() const { return m_screenshotError; }
  bool ScreenshotTaken() const { return m_screenshotTaken; }
  const RenderStats& LastFrameStats() const { return m_stats; }

  /// Extra drawing after the scene in screen pixels (origin bottom-left), batched with the UI.
  using OverlayPainter = std::function<void(GLQuadBatch& batch, GLTextAtlas& atlas, unsigned whiteTexture)>;
  void SetOverlayPainter(OverlayPainter painter) { m_overlay = std::move(painter); }

  void OnRender() override;
  /// Shows the last frame drawn if it is not shown yet (frames are shown when the next begins).
  void PresentDue(Window* window);

 private:
  struct GpuMesh;
  struct GpuStatic;
  struct GpuTexture {
    unsigned id = 0;
    int version = 0;
  };
  GpuMesh* MeshFor(const MeshPtr& mesh);
  unsigned TextureFor(const std::string& name);
  /// The view's matrices and what it sees, before anything is drawn.
  void PrepareScene(const Camera& camera);
  /// Puts this frame's texts (the queue's world texts too, with `worldTexts`) into the atlas
  /// before the first draw that reads it.
  void PlaceTexts(bool worldTexts, const std::vector<UIDrawItem>& items);
  void DrawScene(const Camera& camera);
  void DrawBatches(const std::vector<MeshBatch>& batches);
  /// The merged cells in view, each group uploaded when it changed.
  void DrawStatic();
  /// The group's GPU buffers, uploaded anew if the group changed since.
  GpuStatic& UploadedStatic(const StaticBatches::Group& g);
  void UploadChangedStatics();
  /// Binds a batch's texture and uses the program variant that draws it.
  void UseProgram(GLProgram& plain, GLProgram& textured, const std::string& texture);
  void SetSceneUniforms(GLProgram& program, const Camera& camera);
  /// Where a camera's fog begins [world units].
  static float FogNear(const Camera& camera) { return camera.FarClip() * 0.6f; }
  /// `clipBelow`: with GL_CLIP_DISTANCE0 on, what lies lower is cut away [world units].
  void SetUniforms(GLProgram& program, Color fogColor, float fogNear, float fogFar, float clipBelow);
  /// A UI model item, in its rectangle (inside `clip` when given) over the UI drawn so far.
  void DrawUIModel(const UIDrawItem& item, const Rect* clip, int width, int height);
  void DrawLines();
  void DrawParticles(const Camera& camera);
  void DrawWorldTexts(const Camera& camera);
  /// The UI painter; `models` draws the UI's model items.
  GLUIPainter Painter(GLUIPainter::ModelPainter models = nullptr);
  void DrawUI(const std::vector<UIDrawItem>& items, int width, int height);
  void DrawOverlay(int width, int height);
  void TakeScreenshot(int width, int height);
  void EvictUnused();

  bool m_started = false;
  GLProgram m_meshPrograms[2];  // plain colour, textured
  GLMergedDraw m_merged;
  GLQuadBatch m_quads;
  GLTextAtlas m_atlas;
  unsigned m_instanceBuffer = 0;
  size_t m_instanceCapacity = 0;
  unsigned m_whiteTexture = 0;
  std::map<const Mesh*, std::unique_ptr<GpuMesh>> m_meshes;
  std::map<uint64_t, std::unique_ptr<GpuStatic>> m_statics;  // by group id
  std::vector<int> m_rangeCounts;
  std::vector<const void*> m_rangeStarts;
  std::map<std::string, GpuTexture> m_textures;
  RenderQueue m_queue;
  RenderQueue m_modelQueue;  // a UI model's
  MeshPtr m_groundMesh;
  bool m_groundCleared = false;  // this frame's clear paints the ground instead of the plane
  Vector3 m_eye;
  Matrix4x4 m_viewProjection;
  const RenderInterpolation* m_interpolation = nullptr;  // this frame's, if any
  RenderStats m_stats;
  OverlayPainter m_overlay;
  std::string m_screenshotPath;
  std::string m_screenshotError;
  bool m_screenshotTaken = false;
  int m_frame = 0;
  bool m_presentDue = false;
};

}  // namespace bt
