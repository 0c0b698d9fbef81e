// Sections: shaders; set-up; caches (meshes, textures); the frame; mesh batches; lines;
// particles; world text; overlay; screenshot.
#include "platform/render/GLRenderer.h"

#include "platform/render/GLApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/GLAttributes.h"
#include "platform/render/GLShaders.h"
#include "platform/render/GLUIPainter.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderInterpolation.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/StaticBatches.h"
#include "platform/render/TextCache.h"
#include "platform/render/Textures.h"
#include "platform/render/WorldText.h"
#include "platform/ui/UISystem.h"
#include "platform/window/Window.h"

namespace bt {

// ---- shaders ------------------------------------------------------------------------------

namespace {

// The columns of m are the model's axes times their scales, so dividing the normal by the squared
// scale first and multiplying by m leaves it divided by the scale. With a scale of 2 along x, a
// normal's x part becomes 1 / 4 * 2 = 0.5, as the inverse transpose gives. The floor of 1e-8 stops
// an axis scaled to zero from dividing by zero. The result is not of unit length here.
const char* const kMeshVertexMain = R"(void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 world = model * vec4(a_position, 1.0);
  // For a rotation-and-scale matrix the inverse transpose is the matrix over the squared scale.
  mat3 m = mat3(model);
  vec3 scale2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
  Shade(world.xyz, m * (a_normal / scale2), i_color, i_emission, a_uv);
}
)";

/// The instanced program's attributes that advance once per drawn copy.
constexpr GLAttributes::Attribute kPerInstance[] = {GLAttributes::kModel[0],       GLAttributes::kModel[1],
                                                    GLAttributes::kModel[2],       GLAttributes::kModel[3],
                                                    GLAttributes::kInstanceColor, GLAttributes::kInstanceEmission};

// The declarations must name every attribute the main function reads. Shade() is not defined in
// this text: Start() joins the lit prelude and vertex head in front of it, and GLSL needs them in
// that order.
std::string MeshVertexShader() {
  using namespace GLAttributes;
  return Declare({kPosition, kNormal, kUv, kModel[0], kModel[1], kModel[2], kModel[3], kInstanceColor,
                  kInstanceEmission}) +
         kMeshVertexMain;
}

// Used negated, as a clip height of -1e30, which lies under anything a scene holds. The clip
// uniform is thus set even when nothing is to be cut.
constexpr float kNoClip = 1e30f;

}  // namespace

namespace {

// A vertex array with its vertex and index buffers, made and freed together.
struct GpuBuffers {
  // The three GL names have one owner: the destructor deletes them, so a copy would delete them a
  // second time. That is why copying is ruled out and the caches hold these objects by unique_ptr.
  // Both making and freeing one need the GL context to be current.
  GLuint vao = 0, vbo = 0, ibo = 0;
  GpuBuffers() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
  }
  GpuBuffers(const GpuBuffers&) = delete;
  GpuBuffers& operator=(const GpuBuffers&) = delete;
  ~GpuBuffers() {
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
  }
};

}  // namespace

// Buffers of one instanced mesh. The vertex array records the mesh's own attributes once; the
// per-copy ones are pointed into the shared instance buffer anew for each draw.
struct GLRenderer::GpuMesh : GpuBuffers {
  MeshPtr keep;  // holds the mesh while its buffers live, so its address is never reused
  // Kept for the draw call, which takes a count of indices, not of triangles: 36 for a box of 12
  // triangles.
  GLsizei indexCount = 0;
};

// Buffers of one merged static group, found by the group's id and filled again in place whenever
// its version moves on.
struct GLRenderer::GpuStatic : GpuBuffers {
  // The version of the group now in the buffers. It starts at 0, so a new entry is filled on first
  // use when the group's own version is anything else.
  uint64_t version = 0;
};

// ---- set-up -------------------------------------------------------------------------------

GLRenderer::GLRenderer(Engine& engine) : EngineService(engine) {}

// Dropping the cache entries runs their destructors, which call GL, so the context must still be
// current here. Textures are kept as bare names and need deleting one by one. The white texture is
// never entered in m_textures, so it is not deleted twice.
GLRenderer::~GLRenderer() {
  m_meshes.clear();
  m_statics.clear();
  for (auto& [name, tex] : m_textures) glDeleteTextures(1, &tex.id);
  if (m_whiteTexture) glDeleteTextures(1, &m_whiteTexture);
  if (m_instanceBuffer) glDeleteBuffers(1, &m_instanceBuffer);
}

bool GLRenderer::Start(std::string* error) {
  // A second call after success does nothing. m_started is set at the very end, so after a failed
  // start OnRender() returns at once and draws nothing.
  if (m_started) return true;
  GLEnableExtensions();
  std::string why;
  // The && chain stops building at the first failure, so `why` keeps the message of the step that
  // failed and is not overwritten by a later one.
  bool built = m_merged.Init(&why) && m_quads.Init(&why);
  // The bool doubles as the index: program 0 is the plain one, program 1 the textured one. Other
  // code relies on that order when it picks m_meshPrograms[0] or [1].
  for (bool textured : {false, true}) {
    const std::string vertex = LitPrelude(textured) + kLitVertexHead + MeshVertexShader();
    const std::string fragment = LitPrelude(textured) + kLitFragment;
    built = built && m_meshPrograms[textured].Build(vertex.c_str(), fragment.c_str(), &why);
  }
  if (!built) {
    if (error) *error = "shaders failed: " + why;
    return false;
  }
  // The textured programs sample texture unit 0, the unit UseProgram() binds to. glUniform1i
  // writes to the program in use, hence Use() first. The value stays with the program, so setting
  // it once is enough.
  for (GLProgram* p : {&m_meshPrograms[1], &m_merged.Program(true)}) {
    p->Use();
    glUniform1i(p->Uniform("u_albedo"), 0);
  }
  glGenBuffers(1, &m_instanceBuffer);
  // A single white texel stands for "no texture": multiplied with a colour it changes nothing, so
  // plain quads can go through the same path as textured ones. TextureFor() also hands it out as
  // its fallback, and UseProgram() compares against it to choose the plain program.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &m_whiteTexture);
  glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps, and a texture without them counts as
  // incomplete. This one has a single level, so the filter has to be set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  m_atlas.Init();
  // The UI lays text out with the font it is drawn with.
  GetEngine().Service<UISystem>().SetTextMeasure([this](const std::string& text, int size, const std::string&) {
    int w = 0, h = 0;
    // Without a measurement the size is estimated: half the font size per byte of text, and one
    // line of 1.17 font sizes. Five ASCII letters at size 20 give 50 by 23.4 pixels.
    if (!GetEngine().Service<TextCache>().Measure(text, size, false, &w, &h)) return Vector2{0.5f * size * text.size(), 1.17f * size};
    return Vector2{static_cast<float>(w), static_cast<float>(h)};
  });
  // Made once and held here. This reference, beside the one the mesh cache may take, keeps
  // EvictUnused() from seeing the ground as unused.
  m_groundMesh = std::make_shared<const Mesh>(Mesh::Plane(RenderSettings::kGroundCells));
  m_started = true;
  Log::Info("renderer: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

// ---- caches -------------------------------------------------------------------------------

GLRenderer::GpuMesh* GLRenderer::MeshFor(const MeshPtr& mesh) {
  // Looks up by address and makes an empty slot if there is none. The vertices and indices are
  // uploaded on first use alone: a later change to the same Mesh object would not reach the GPU,
  // so changed geometry needs a new Mesh.
  auto& slot = m_meshes[mesh.get()];
  if (slot) return slot.get();
  slot = std::make_unique<GpuMesh>();
  slot->keep = mesh;
  slot->indexCount = static_cast<GLsizei>(mesh->indices.size());
  // The vertex array has to be bound before the rest, because it records the attribute pointers
  // and the index buffer binding made while it is bound. Drawing then needs just this one bind.
  glBindVertexArray(slot->vao);
  glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(),
               GL_STATIC_DRAW);
  GLAttributes::PointMeshVertex(sizeof(Vertex), offsetof(Vertex, position), offsetof(Vertex, normal),
                                offsetof(Vertex, uv));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  // A divisor of 1 makes these attributes step once per copy instead of once per vertex. They get
  // no pointer here, since each batch starts at a different offset in the instance buffer;
  // DrawBatches() sets it before the draw.
  for (const GLAttributes::Attribute& a : kPerInstance) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribDivisor(a.location, 1);
  }
  // Unbound so that a later index buffer binding is not recorded into this mesh's vertex array.
  glBindVertexArray(0);
  return slot.get();
}

unsigned GLRenderer::TextureFor(const std::string& name) {
  // An empty name, an unknown name and an image without pixels all end in the white texture, so
  // callers get a usable id in each case and need no check.
  if (name.empty()) return m_whiteTexture;
  Textures& textures = GetEngine().Service<Textures>();
  const Bitmap* image = textures.Find(name);
  if (!image || image->Empty()) return m_whiteTexture;
  GpuTexture& tex = m_textures[name];
  int version = textures.Version(name);
  // The same GL name is reused when the picture's version changes: the pixels are replaced below
  // and ids already handed out stay valid. An entry whose id is still 0 has not been created yet,
  // whatever its version says.
  if (tex.id && tex.version == version) return tex.id;
  if (!tex.id) glGenTextures(1, &tex.id);
  tex.version = version;
  glBindTexture(GL_TEXTURE_2D, tex.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Texture coordinates have v = 0 at the bottom of the picture; bitmaps keep the top row first.
  Bitmap upright = *image;
  upright.FlipVertically();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, upright.Width(), upright.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               upright.Pixels().data());
  // Mipmaps are derived from the level just uploaded, so this has to follow each upload. Otherwise
  // the minifying filter below would go on blending the old picture's smaller levels.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return tex.id;
}

// Frees GPU buffers that nothing in the scene uses any more. It runs every 300 frames and also
// before a new set of static groups is uploaded. Erasing an entry deletes its GL objects, and
// MeshFor() or UploadedStatic() makes them again should they be needed later.
void GLRenderer::EvictUnused() {
  // A mesh only the cache still holds is gone from the scene: free its buffers.
  std::erase_if(m_meshes, [](const auto& kv) { return kv.second->keep.use_count() == 1; });
  // Merged groups gone from the static batches (emptied cells) free theirs.
  std::set<uint64_t> live;
  for (const auto& cell : GetEngine().Service<StaticBatches>().Cells())
    for (const StaticBatches::Group& g : cell->groups) live.insert(g.id);
  std::erase_if(m_statics, [&](const auto& kv) { return !live.count(kv.first); });
}

// ---- the frame ----------------------------------------------------------------------------

void GLRenderer::OnRender() {
  if (!m_started) return;
  Window* window = GetEngine().FindService<Window>();
  // Shows the previous frame. This must come before the first clear or draw, which would overwrite
  // that picture in the back buffer.
  PresentDue(window);
  Input& input = GetEngine().Service<Input>();
  const int width = input.ScreenWidth(), height = input.ScreenHeight();
  m_stats = {};
  m_quads.ResetCounters();
  // The text cache and the atlas count without a reset per frame, so the starting values are kept
  // and subtracted at the end to give this frame's share.
  const uint64_t rastersBefore = GetEngine().Service<TextCache>().RasterCount(), uploadsBefore = m_atlas.UploadCount();
  const uint64_t evictionsBefore = m_atlas.PageEvictions(), resetsBefore = m_atlas.ResetCount();
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // glClear leaves the depth buffer untouched while depth writes are off, so they are switched on
  // before the clear.
  glDepthMask(GL_TRUE);

  Camera* camera = Camera::Main(GetEngine().GetScene());
  UISystem* ui = GetEngine().FindService<UISystem>();
  std::vector<UIDrawItem> items = ui ? ui->BuildDrawList() : std::vector<UIDrawItem>{};
  // Comes before the steps that read its results: PlaceTexts() walks the queue's texts, and the
  // ground test below needs the view projection and the eye.
  if (camera) PrepareScene(*camera);
  // Glyphs for the whole frame are placed before anything is drawn. If the atlas has to start over
  // it does so here, while no queued quad holds coordinates into it.
  m_atlas.BeginFrame();
  PlaceTexts(camera != nullptr, items);
  Color bg = camera ? camera->BackgroundColor() : Color::Black();
  // Looking down on nothing but unfogged ground, the clear paints the ground: software GL then
  // fills the screen once instead of twice.
  const RenderSettings& rs = GetEngine().Service<RenderSettings>();
  // Decided once per frame before the clear, because the clear colour, the clip height in
  // SetSceneUniforms() and the skipped ground plane in DrawScene() must all agree. Clip distances
  // are required: without the plane's depth, nothing else would hide what lies under the ground.
  m_groundCleared = camera && GLHasClipDistance() && rs.GroundFillsView(m_viewProjection, m_eye, FogNear(*camera));
  if (m_groundCleared) bg = rs.LitGroundColor();
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The drawing order is the stacking order: the scene, then the UI over it, then the overlay over
  // both.
  if (camera) DrawScene(*camera);
  DrawUI(items, width, height);
  DrawOverlay(width, height);
  // Mesh and static draws have already added themselves to m_stats. The quad batch keeps its own
  // counters, reset at the top of the frame, so they are added once here after its last pass.
  m_stats.drawCalls += m_quads.DrawCalls();
  m_stats.streamUploadBytes += m_quads.UploadedBytes() + m_merged.TakeUploadedBytes();
  m_stats.textRasters = static_cast<int>(GetEngine().Service<TextCache>().RasterCount() - rastersBefore);
  m_stats.atlasUploads = static_cast<int>(m_atlas.UploadCount() - uploadsBefore);
  m_stats.atlasPageEvictions = static_cast<int>(m_atlas.PageEvictions() - evictionsBefore);
  m_stats.atlasResets = static_cast<int>(m_atlas.ResetCount() - resetsBefore);

  // Has to happen while the back buffer still holds this frame, thus before it is presented; after
  // a swap its content is undefined.
  if (!m_screenshotPath.empty()) TakeScreenshot(width, height);
  // Software GL rasterises on threads of its own once the frame is flushed: the frame is shown
  // at the start of the next one, so the next frame's simulation runs while this one is drawn.
  glFlush();
  m_presentDue = window != nullptr;
  // The counter is raised before the test, so the first clean-up falls on the 300th frame and not
  // on the first.
  if (++m_frame % 300 == 0) EvictUnused();
}

// The flag is cleared with or without a window, so a finished frame is shown at most once, and one
// whose window has gone is dropped.
void GLRenderer::PresentDue(Window* window) {
  if (m_presentDue && window) window->Present();
  m_presentDue = false;
}

void GLRenderer::SetSceneUniforms(GLProgram& program, const Camera& camera) {
  // When the clear stands in for the ground, scene meshes are cut at the ground's height;
  // otherwise the height is so low that nothing is cut.
  const float clipBelow = m_groundCleared ? GetEngine().Service<RenderSettings>().GroundHeight : -kNoClip;
  SetUniforms(program, camera.BackgroundColor(), FogNear(camera), camera.FarClip(), clipBelow);
}

// Makes the given program current and fills it from the render settings plus m_viewProjection and
// m_eye. Those two members must hold the wanted camera before the call, which is how DrawUIModel()
// reuses this for its own view. Uniforms belong to one program, so each of the four mesh programs
// needs its own call.
void GLRenderer::SetUniforms(GLProgram& program, Color fogColor, float fogNear, float fogFar, float clipBelow) {
  const RenderSettings& rs = GetEngine().Service<RenderSettings>();
  const Vector3 eye = m_eye;
  program.Use();
  glUniformMatrix4fv(program.Uniform("u_viewProjection"), 1, GL_FALSE, m_viewProjection.Data());
  // The setting is the way the light travels; the shader is given the way back to the sun, at unit
  // length. A SunDirection of (0, -2, 0) becomes (0, 1, 0).
  Vector3 toSun = (-rs.SunDirection).Normalized();
  glUniform3f(program.Uniform("u_toSun"), toSun.x, toSun.y, toSun.z);
  glUniform3f(program.Uniform("u_sunColor"), rs.SunColor.r, rs.SunColor.g, rs.SunColor.b);
  glUniform1f(program.Uniform("u_ambient"), rs.Ambient);
  glUniform3f(program.Uniform("u_cameraPosition"), eye.x, eye.y, eye.z);
  glUniform3f(program.Uniform("u_fogColor"), fogColor.r, fogColor.g, fogColor.b);
  glUniform2f(program.Uniform("u_fogRange"), fogNear, fogFar);
  // Some drivers cut by the distance even with the clip plane off: "no cut" cuts nothing.
  glUniform1f(program.Uniform("u_clipBelow"), clipBelow);
}

// Fixes the view for the frame in m_viewProjection and m_eye, then fills m_queue with what is to
// be drawn. The drawing steps read these and do not go back to the scene's list of renderers.
void GLRenderer::PrepareScene(const Camera& camera) {
  // Bodies are drawn between their physics poses; a camera following one moves with it.
  m_interpolation = GetEngine().FindService<RenderInterpolation>();
  Vector3 cameraShift;
  if (Entity* followed = camera.DrawnWith(); followed && m_interpolation)
    cameraShift = m_interpolation->DrawOffset(*followed, followed->Position());
  const Matrix4x4 view = Matrix4x4::TRS(-cameraShift, Quaternion::Identity(), Vector3::One()) * camera.ViewMatrix();
  const Matrix4x4 viewProjection = camera.ProjectionMatrix() * view;
  m_viewProjection = viewProjection;
  const Vector3 eye = camera.GetEntity().Position() + cameraShift;
  m_eye = eye;
  m_queue.Build(GetEngine().Service<Renderers>(), viewProjection, view, m_interpolation,
                &GetEngine().Service<StaticBatches>());
  UploadChangedStatics();
}

// A trial run over the frame's texts: the rectangles are thrown away, and the point is that each
// glyph is in the atlas before the first quad is queued. Drawing asks Place() again for the
// position.
void GLRenderer::PlaceTexts(bool worldTexts, const std::vector<UIDrawItem>& items) {
  TextCache& cache = GetEngine().Service<TextCache>();
  GLUIPainter painter = Painter();
  auto placeAll = [&] {
    GLTextAtlas::Rect rect;
    // With no camera PrepareScene() has not run, and the queue may still hold an earlier frame's
    // texts, so it is not read.
    for (const WorldText* t : worldTexts ? m_queue.Texts() : std::vector<const WorldText*>{})
      if (const TextCache::Layout* layout = cache.Get(t->Text(), t->FontPixels(), t->Bold()))
        for (const TextCache::GlyphQuad& q : layout->glyphs)
          if (!m_atlas.Place(*q.glyph, &rect)) return false;
    return painter.PlaceTexts(items);
  };
  // An atlas whose every page this frame's texts draw from starts over once, with only them.
  if (!placeAll()) {
    // The second result is ignored on purpose of the flow: a frame whose texts do not fit even an
    // empty atlas is still drawn, and DrawWorldTexts() deals with each glyph that finds no room.
    m_atlas.Reset();
    placeAll();
  }
}

void GLRenderer::DrawScene(const Camera& camera) {
  const RenderSettings& rs = GetEngine().Service<RenderSettings>();
  const Vector3 eye = m_eye;
  const Matrix4x4& viewProjection = m_viewProjection;

  // Both the instanced and the merged programs are set up, plain and textured, because
  // DrawBatches() may switch between all four within one list.
  for (bool textured : {false, true}) {
    SetSceneUniforms(m_meshPrograms[textured], camera);
    SetSceneUniforms(m_merged.Program(textured), camera);
  }
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // faces wind clockwise seen from outside
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // Without the plane, what it would hide is cut away at its height: so the clear shows
  // through wherever the plane would have shown.
  if (m_groundCleared) glEnable(kGLClipDistance0);

  // Opaque things go first with blending off and depth writes on, so the depth they leave hides
  // the ground, the transparent batches and the quads behind them.
  DrawBatches(m_queue.Opaque());
  DrawStatic();
  if (rs.GroundEnabled && !m_groundCleared) {
    // After the props, so that depth testing skips the ground they cover. The ground: a
    // plane of many cells (fog is computed per vertex) under the camera.
    MeshBatch ground{m_groundMesh, "", false, {}};
    // Zeroed so that the ground has no emission; the colour and matrix are filled in below.
    InstanceData d{};
    // The plane is centred under the eye and moves with it, so its edge stays equally far away.
    // GroundExtent counts from the middle: 100 gives a scale of 200 along x and z.
    Matrix4x4 m = Matrix4x4::TRS({eye.x, rs.GroundHeight, eye.z}, Quaternion::Identity(),
                                 {rs.GroundExtent * 2.0f, 1.0f, rs.GroundExtent * 2.0f});
    std::copy_n(m.Data(), 16, d.model);
    d.color[0] = rs.GroundColor.r, d.color[1] = rs.GroundColor.g, d.color[2] = rs.GroundColor.b, d.color[3] = 1.0f;
    ground.instances.push_back(d);
    DrawBatches({ground});
  }

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still tested against the depth of opaque ones but leave none of their
  // own. Otherwise a near pane would block anything transparent drawn after it.
  glDepthMask(GL_FALSE);
  DrawBatches(m_queue.Transparent());
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);

  // The quads go through their own program, so the cut at the ground has to be passed again here
  // for lines, particles and texts.
  m_quads.Begin(viewProjection, true, m_groundCleared ? std::optional<float>(rs.GroundHeight) : std::nullopt);
  DrawLines();
  DrawParticles(camera);
  DrawWorldTexts(camera);
  m_quads.End();
}

// ---- mesh batches -------------------------------------------------------------------------

void GLRenderer::UseProgram(GLProgram& plain, GLProgram& textured, const std::string& texture) {
  // Comparing with the white texture's id sends a batch with no name, an unknown name or an empty
  // picture to the plain program, which needs no texture lookup.
  const unsigned id = TextureFor(texture);
  (id != m_whiteTexture ? textured : plain).Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, id);
}

void GLRenderer::DrawBatches(const std::vector<MeshBatch>& batches) {
  if (batches.empty()) return;
  // The one test for which way a batch is drawn. The loops below all use it, and they must agree:
  // the draw loop finds each batch's data by adding up the same sizes in the same order as the
  // upload loop.
  auto merged = [](const MeshBatch& b) { return b.mesh->vertices.size() <= GLMergedDraw::kMaxVertices; };
  // Instance data of the instanced batches, packed in one buffer before any draw.
  size_t total = 0;
  for (const MeshBatch& b : batches)
    if (!merged(b)) total += b.instances.size();
  if (total > 0) {
    const size_t bytes = total * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    // Grows at least twofold, so a slowly rising count does not resize each time. From 1000 bytes,
    // a need of 1100 gives 2000, and a need of 5000 gives 5000.
    if (bytes > m_instanceCapacity) m_instanceCapacity = std::max(bytes, m_instanceCapacity * 2);
    // Passing no data asks for fresh storage on each call. Draws already issued keep reading the
    // old storage, so the driver need not wait for them before the new data is written.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceCapacity), nullptr, GL_STREAM_DRAW);
    size_t offset = 0;
    for (const MeshBatch& b : batches) {
      if (merged(b)) continue;
      const size_t size = b.instances.size() * sizeof(InstanceData);
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), b.instances.data());
      offset += size;
      m_stats.streamUploadBytes += size;
    }
  }
  // Draws in the given order (transparent batches come back to front): small meshes as one
  // pre-transformed stream, bigger ones instanced.
  size_t offset = 0;
  // The offset starts over and moves on for instanced batches alone, as merged ones put nothing in
  // the instance buffer.
  for (const MeshBatch& b : batches) {
    if (merged(b)) {
      UseProgram(m_merged.Program(false), m_merged.Program(true), b.texture);
      m_merged.Draw(*b.mesh, b.instances, m_eye);
    } else {
      UseProgram(m_meshPrograms[0], m_meshPrograms[1], b.texture);
      GpuMesh* gpu = MeshFor(b.mesh);
      glBindVertexArray(gpu->vao);
      // Bound after MeshFor(), which may have bound a mesh's own vertex buffer while uploading.
      // The pointers set next refer to whichever array buffer is bound at that moment.
      glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
      const GLsizei stride = sizeof(InstanceData);
      // A matrix attribute takes four slots of four floats each, so the columns lie 0, 16, 32 and
      // 48 bytes into the model matrix.
      for (size_t i = 0; i < 4; ++i)
        GLAttributes::SetPointer(GLAttributes::kModel[i], stride, offset + offsetof(InstanceData, model) + i * 16);
      GLAttributes::SetPointer(GLAttributes::kInstanceColor, stride, offset + offsetof(InstanceData, color));
      GLAttributes::SetPointer(GLAttributes::kInstanceEmission, stride, offset + offsetof(InstanceData, emission));
      glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(b.instances.size()));
      glBindVertexArray(0);
      offset += b.instances.size() * sizeof(InstanceData);
    }
    ++m_stats.drawCalls;
    ++m_stats.batches;
    m_stats.instances += static_cast<int>(b.instances.size());
  }
}

GLRenderer::GpuStatic& GLRenderer::UploadedStatic(const StaticBatches::Group& g) {
  // Leaves the group's vertex array bound, which DrawStatic() relies on for its draw call; callers
  // unbind it when they are done. The layout is recorded once on creation, the contents are
  // replaced on each new version.
  std::unique_ptr<GpuStatic>& gpu = m_statics[g.id];
  if (!gpu) {
    gpu = std::make_unique<GpuStatic>();
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    GLMergedDraw::SetAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
  }
  glBindVertexArray(gpu->vao);
  if (gpu->version != g.version) {
    const size_t vertexBytes = g.vertices.size() * sizeof(WorldVertex), indexBytes = g.indices.size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), g.vertices.data(), GL_STATIC_DRAW);
    // Needs no bind of its own: the index buffer was recorded in the vertex array on creation and
    // came back with it.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), g.indices.data(), GL_STATIC_DRAW);
    gpu->version = g.version;
    m_stats.staticUploadBytes += vertexBytes + indexBytes;
  }
  return *gpu;
}

void GLRenderer::UploadChangedStatics() {
  // Every group above the ground goes to the GPU as soon as it is merged, not when the camera
  // first comes near it: the driver's share of the town is taken at load, not over the round.
  // Groups under the ground plane wait until one is drawn (most never are).
  const auto& cells = GetEngine().Service<StaticBatches>().Cells();
  // New groups (a town loaded in place of the last): the buffers of the groups and meshes gone
  // with the last town are freed first, so the new town's take their room instead of adding
  // to it.
  const bool fresh = std::any_of(cells.begin(), cells.end(), [this](const auto& cell) {
    // Only an unknown id counts as new. A known group with a changed version is uploaded again
    // below without a clean-up, since it refills its own buffers.
    return std::any_of(cell->groups.begin(), cell->groups.end(),
                       [this](const StaticBatches::Group& g) { return !g.underground && !m_statics.count(g.id); });
  });
  if (fresh) EvictUnused();
  for (const auto& cell : cells)
    for (const StaticBatches::Group& g : cell->groups) {
      if (g.underground) continue;
      auto it = m_statics.find(g.id);
      // Groups already up to date are passed over, so a frame in which nothing was merged uploads
      // nothing.
      if (it == m_statics.end() || it->second->version != g.version) UploadedStatic(g);
    }
  glBindVertexArray(0);
}

void GLRenderer::DrawStatic() {
  for (const StaticBatches::Group* g : m_queue.StaticGroups()) {
    UploadedStatic(*g);
    UseProgram(m_merged.Program(false), m_merged.Program(true), g->texture);
    // One call for every live piece of the group: the runs between pieces that left.
    m_rangeCounts.clear();
    m_rangeStarts.clear();
    // With an index buffer bound, GL takes the start "pointer" as a byte offset into it. A run of
    // 36 indices from index 300 starts at byte 300 * 4 = 1200 and counts as 12 triangles.
    for (const auto& [first, count] : g->Ranges()) {
      m_rangeCounts.push_back(static_cast<int>(count));
      m_stats.staticTriangles += static_cast<int>(count / 3);
      m_rangeStarts.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    }
    GLMultiDrawElements(GL_TRIANGLES, m_rangeCounts.data(), GL_UNSIGNED_INT, m_rangeStarts.data(),
                        static_cast<GLsizei>(m_rangeCounts.size()));
    ++m_stats.drawCalls;
    ++m_stats.batches;
  }
  glBindVertexArray(0);
  m_stats.staticPieces = GetEngine().Service<StaticBatches>().LivePieces();
}

// ---- lines --------------------------------------------------------------------------------

void GLRenderer::DrawLines() {
  const Vector3 eye = m_eye;
  m_quads.SetState(m_whiteTexture, QuadShading::Texture, QuadBlend::Alpha);
  for (const LineRenderer* lr : m_queue.Lines()) {
    std::vector<Vector3> pts = lr->WorldPositions();
    // Fewer than two points make no segment, and a line of no length is skipped below because the
    // position along it is divided by the length.
    if (pts.size() < 2) continue;
    float length = 0.0f;
    for (size_t i = 1; i < pts.size(); ++i) length += Vector3::Distance(pts[i - 1], pts[i]);
    if (length <= 0.0f) continue;
    // Each point gets a left and right edge across the line, turned to face the camera.
    auto edge = [&](size_t i, float along, Vector3* left, Vector3* right, Color* color) {
      // A point looks towards the next one; the last has none and takes the direction of the
      // segment before it. Crossing with the direction to the eye gives a side that lies across
      // both, so the strip shows its full width.
      Vector3 dir = (i + 1 < pts.size() ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1]).Normalized();
      Vector3 side = Vector3::Cross(dir, (eye - pts[i]).Normalized()).Normalized() * (0.5f * lr->WidthAt(along));
      *left = pts[i] - side;
      *right = pts[i] + side;
      *color = lr->ColorAt(along);
    };
    float along = 0.0f;
    Vector3 l0, r0;
    Color c0;
    edge(0, 0.0f, &l0, &r0, &c0);
    for (size_t i = 1; i < pts.size(); ++i) {
      // Distance covered so far over the whole length gives 0 at the first point and 1 at the
      // last. Width and colour thus follow real distance, not the point's number: for segments of
      // 1 and 3 units the middle point is at 0.25.
      along += Vector3::Distance(pts[i - 1], pts[i]);
      Vector3 l1, r1;
      Color c1;
      edge(i, along / length, &l1, &r1, &c1);
      m_quads.AddQuad(QuadVertex::Make(l0, {0, 0}, c0), QuadVertex::Make(r0, {1, 0}, c0),
                      QuadVertex::Make(r1, {1, 1}, c1), QuadVertex::Make(l1, {0, 1}, c1));
      // The next segment starts from the very corners this one ended with, so there is no gap at a
      // bend and each edge is worked out once.
      l0 = l1, r0 = r1, c0 = c1;
    }
  }
}

// ---- particles ----------------------------------------------------------------------------

void GLRenderer::DrawParticles(const Camera& camera) {
  const Quaternion rot = camera.GetEntity().Rotation();
  // The camera's own right and up axes, shared by all the sprites, so each square lies parallel to
  // the screen.
  const Vector3 right = rot * Vector3::Right(), up = rot * Vector3::Up();
  // Alpha-blended systems go first and additive ones second. Blending then changes once instead of
  // at each switch between systems, which would cost a draw call every time.
  for (int pass = 0; pass < 2; ++pass) {
    const bool additive = pass == 1;
    for (const ParticleSystem* ps : m_queue.Particles()) {
      if (ps->Settings().Additive != additive) continue;
      m_quads.SetState(m_whiteTexture, QuadShading::RoundSprite, additive ? QuadBlend::Additive : QuadBlend::Alpha);
      for (const Particle& p : ps->Particles()) {
        float h = 0.5f * ps->SizeOf(p);
        Color c = ps->ColorOf(p);
        Vector3 r = right * h, u = up * h;
        m_quads.AddQuad(QuadVertex::Make(p.position - r - u, {0, 0}, c), QuadVertex::Make(p.position + r - u, {1, 0}, c),
                        QuadVertex::Make(p.position + r + u, {1, 1}, c), QuadVertex::Make(p.position - r + u, {0, 1}, c));
      }
    }
  }
}

// ---- world text ---------------------------------------------------------------------------

void GLRenderer::DrawWorldTexts(const Camera& camera) {
  TextCache& cache = GetEngine().Service<TextCache>();
  const Quaternion rot = camera.GetEntity().Rotation();
  const Vector3 right = rot * Vector3::Right(), up = rot * Vector3::Up();
  m_quads.SetState(m_atlas.Texture(), QuadShading::AlphaTexture, QuadBlend::Alpha);
  for (const WorldText* t : m_queue.Texts()) {
    const TextCache::Layout* layout = cache.Get(t->Text(), t->FontPixels(), t->Bold());
    if (!layout) continue;
    // One line of text is about 1.17 font sizes tall (DejaVu's line spacing).
    const float worldPerPixel = t->LineHeight() / (TextCache::RasterSize(t->FontPixels()) * 1.17f);
    const Entity& at = t->GetEntity();
    const Vector3 c = m_interpolation ? m_interpolation->DrawCorrection(at).MultiplyPoint3x4(at.Position()) : at.Position();
    // The layout's box is centred on the label's place.
    const Vector3 origin = c - right * (0.5f * layout->width * worldPerPixel) + up * (0.5f * layout->height * worldPerPixel);
    const Color col = t->GetColor();
    for (const TextCache::GlyphQuad& q : layout->glyphs) {
      GLTextAtlas::Rect rect;
      if (!m_atlas.Place(*q.glyph, &rect)) {
        // Quads already queued hold coordinates into the atlas as it is now, so they have to be
        // drawn before it is emptied. A glyph that does not fit even then is left out and the rest
        // of the text goes on.
        m_quads.Flush();
        m_atlas.Reset();
        if (!m_atlas.Place(*q.glyph, &rect)) continue;
      }
      const Vector3 topLeft = origin + right * (q.x * worldPerPixel) - up * (q.y * worldPerPixel);
      const Vector3 r = right * (rect.width * worldPerPixel), d = up * (-rect.height * worldPerPixel);
      // The lower corners take uvMax.y and the upper ones uvMin.y, since v grows downwards in the
      // atlas.
      m_quads.AddQuad(QuadVertex::Make(topLeft + d, {rect.uvMin.x, rect.uvMax.y}, col),
                      QuadVertex::Make(topLeft + r + d, {rect.uvMax.x, rect.uvMax.y}, col),
                      QuadVertex::Make(topLeft + r, {rect.uvMax.x, rect.uvMin.y}, col),
                      QuadVertex::Make(topLeft, {rect.uvMin.x, rect.uvMin.y}, col));
    }
  }
}

// ---- UI -----------------------------------------------------------------------------------

GLUIPainter GLRenderer::Painter(GLUIPainter::ModelPainter models) {
  // A name without a bitmap still gives a sprite: the white texture with a size of 0 by 0.
  auto sprites = [this](const std::string& name) {
    const Bitmap* bitmap = GetEngine().Service<Textures>().Find(name);
    return GLUIPainter::Sprite{TextureFor(name), bitmap ? bitmap->Width() : 0, bitmap ? bitmap->Height() : 0};
  };
  return GLUIPainter(m_quads, m_atlas, GetEngine().Service<TextCache>(), sprites, m_whiteTexture, std::move(models));
}

void GLRenderer::DrawUI(const std::vector<UIDrawItem>& items, int width, int height) {
  if (items.empty()) return;
  // One unit is one pixel, with the origin at the bottom left of the screen. There is no depth
  // test, so items cover each other purely in the order they are drawn.
  m_quads.Begin(Matrix4x4::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1), false);
  auto models = [this, width, height](const UIDrawItem& item, const Rect* clip) {
    // The pass is closed first, which draws the quads queued so far and keeps them beneath the
    // model. It is opened again afterwards because DrawUIModel() changes the program, viewport,
    // depth and blending state.
    m_quads.End();
    DrawUIModel(item, clip, width, height);
    m_quads.Begin(Matrix4x4::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1), false);
  };
  Painter(models).Draw(items);
  m_quads.End();
}

void GLRenderer::DrawUIModel(const UIDrawItem& item, const Rect* clip, int width, int height) {
  if (!item.model) return;
  std::vector<Renderer*> parts = item.model->GetBehavioursInChildren<Renderer>();
  if (Renderer* own = item.model->GetBehaviour<Renderer>()) parts.insert(parts.begin(), own);
  // The model's size measured about its own up axis: how far its parts reach from the axis and
  // how high they stand, which stays the same however far the model has turned.
  const Entity& root = *item.model;
  bool any = false;
  float across = 0.0f, low = 0.0f, high = 0.0f;
  for (Renderer* part : parts) {
    if (!part->IsActiveAndEnabled()) continue;
    const Bounds local = part->LocalBounds();
    const Matrix4x4& toWorld = part->GetEntity().LocalToWorld();
    // The three bits of the number pick the sign on x, y and z, which yields all eight corners of
    // the box: 5 is binary 101 and means +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 offset{corner & 1 ? local.extents.x : -local.extents.x, corner & 2 ? local.extents.y : -local.extents.y,
                           corner & 4 ? local.extents.z : -local.extents.z};
      const Vector3 p = root.InverseTransformPoint(toWorld.MultiplyPoint3x4(local.center + offset));
      // The farthest reach from the up axis in the root's own space: a corner at x = 3, z = 4 is 5
      // away. The first corner sets both low and high, since a model may stand wholly above or
      // below the root's origin.
      across = std::max(across, std::sqrt(p.x * p.x + p.z * p.z));
      low = any ? std::min(low, p.y) : p.y;
      high = any ? std::max(high, p.y) : p.y;
      any = true;
    }
  }
  const Rect& r = item.screenRect;
  // Framed at the model's own scale of 1: a model that swells (a pop) is seen to swell.
  const float scale = root.Parent() ? root.Parent()->LossyScale().y : 1.0f;
  // Also guards the divisions below: a model without active parts, or a rectangle under a pixel
  // high, never reaches them.
  if (!any || across <= 0.0f || scale <= 0.0f || r.width < 1.0f || r.height < 1.0f) return;
  across *= scale;
  const Vector3 center = root.TransformPoint({0.0f, 0.5f * (low + high), 0.0f});
  const float halfHeight = 0.5f * (high - low) * scale;

  // A camera looking down at `modelPitch`, far enough for the model to fill `modelFill` of the
  // rectangle's width or height, whichever is reached first.
  constexpr float kFov = 30.0f;
  const float aspect = r.width / r.height;
  const float tanV = std::tan(0.5f * kFov * kDeg2Rad), tanH = tanV * aspect;
  const float pitch = item.modelPitch * kDeg2Rad;
  // Half the height on screen of a cylinder of that radius, seen from above at the pitch. With
  // halfHeight 1, across 0.5 and 30 degrees it is 0.866 + 0.25 = 1.116.
  const float upright = halfHeight * std::cos(pitch) + across * std::sin(pitch);
  // Half the model's depth again keeps its near side inside the frame.
  const float distance = std::max(across / tanH, upright / tanV) / std::max(item.modelFill, 0.05f) + 0.5f * across;
  // Reaches from the centre to the cylinder's rim. Twice this before and behind the centre bounds
  // the depth range, which leaves room for a model swollen past its own scale of 1.
  const float radius = std::sqrt(across * across + halfHeight * halfHeight);
  const Vector3 forward{0.0f, -std::sin(pitch), std::cos(pitch)};
  const Vector3 eye = center - forward * distance;
  const Matrix4x4 view = Matrix4x4::View(eye, Quaternion::LookRotation(forward));
  const Matrix4x4 viewProjection =
      Matrix4x4::Perspective(kFov, aspect, std::max(0.01f, distance - 2.0f * radius), distance + 2.0f * radius) * view;
  // A queue apart from the scene's, built from these parts alone, with neither interpolation nor
  // static batches.
  m_modelQueue.Build(parts, viewProjection, view, nullptr, nullptr, -1);

  Rect area = clip ? Rect::Intersect(*clip, r) : r;
  if (area.width <= 0.0f || area.height <= 0.0f) return;
  glViewport(static_cast<GLint>(std::lround(r.x)), static_cast<GLint>(std::lround(r.y)),
             static_cast<GLsizei>(std::lround(r.width)), static_cast<GLsizei>(std::lround(r.height)));
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(std::floor(area.x)), static_cast<GLint>(std::floor(area.y)),
            static_cast<GLsizei>(std::ceil(area.width)), static_cast<GLsizei>(std::ceil(area.height)));
  // Removes the scene's depth and that of earlier models, which would otherwise hide this one.
  // glClear obeys the scissor box and not the viewport, so depth outside the visible area is kept.
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);

  // DrawBatches() and SetUniforms() read the camera from these members, so the model's view is put
  // in their place for the draw and the scene's is restored at the end.
  const Matrix4x4 keptViewProjection = m_viewProjection;
  const Vector3 keptEye = m_eye;
  m_viewProjection = viewProjection;
  m_eye = eye;
  for (bool textured : {false, true}) {
    // No fog in a picture this small.
    SetUniforms(m_meshPrograms[textured], Color::Black(), 1e8f, 2e8f, -kNoClip);
    // The clip height is set anew as well: a cut at the scene's ground left in the program could
    // slice the model.
    SetUniforms(m_merged.Program(textured), Color::Black(), 1e8f, 2e8f, -kNoClip);
  }
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  DrawBatches(m_modelQueue.Opaque());
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawBatches(m_modelQueue.Transparent());
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  m_viewProjection = keptViewProjection;
  m_eye = keptEye;
  glViewport(0, 0, width, height);
}

// ---- overlay ------------------------------------------------------------------------------

void GLRenderer::DrawOverlay(int width, int height) {
  if (!m_overlay) return;
  m_quads.Begin(Matrix4x4::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1), false);
  // The callback runs inside an open pass in screen pixels and queues its quads straight into the
  // batch. The white texture is handed over for plain coloured shapes.
  m_overlay(m_quads, m_atlas, m_whiteTexture);
  m_quads.End();
}

// ---- screenshot ---------------------------------------------------------------------------

void GLRenderer::TakeScreenshot(int width, int height) {
  Bitmap shot(width, height);
  // Rows are to be read without padding, matching the bitmap's packed pixels.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shot.Pixels().data());
  // GL returns the bottom row first, while bitmaps keep the top row first.
  shot.FlipVertically();
  for (size_t i = 3; i < shot.Pixels().size(); i += 4) shot.Pixels()[i] = 255;  // the frame is opaque
  m_screenshotError.clear();
  if (!shot.SavePng(m_screenshotPath, &m_screenshotError)) Log::Error("screenshot: {}", m_screenshotError);
  else Log::Info("screenshot written to {}", m_screenshotPath);
  m_screenshotTaken = m_screenshotError.empty();
  // Cleared after a failure too, so one request makes one attempt instead of trying again each
  // frame.
  m_screenshotPath.clear();
}

}  // namespace bt
