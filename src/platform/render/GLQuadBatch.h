// Streams coloured, textured triangles to the GPU in as few draw calls as the state allows
// (GL backend only): lines, particles, world and UI text, UI images. A draw call is issued
// when the texture, shading mode or blending changes, or on Flush().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/GLProgram.h"

namespace bt {

struct QuadVertex {
  Vector3 position;
  Vector2 uv;
  uint8_t color[4];
  static QuadVertex Make(Vector3 p, Vector2 uv, Color c);
};

enum class QuadShading { Texture = 0, RoundSprite = 1, AlphaTexture = 2 };
enum class QuadBlend { Alpha, Additive };

class GLQuadBatch {
 public:
  ~GLQuadBatch();
  bool Init(std::string* error);
  /// Starts a pass with a projection; depth test as given; with `clipBelow`, what lies lower
  /// than that height is cut away [world units].
  void Begin(const Matrix4x4& viewProjection, bool depthTest, std::optional<float> clipBelow = std::nullopt);
  void SetState(unsigned texture, QuadShading shading, QuadBlend blend);
  /// Corners in order around the quad (two triangles 0-1-2 and 0-2-3).
  void AddQuad(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, const QuadVertex& d);
  void AddTriangle(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c);
  void Flush();
  /// Ends the pass (flushes, restores depth writes).
  void End();
  int DrawCalls() const { return m_drawCalls; }
  /// Bytes of vertices sent to the GPU since the counters were reset.
  size_t UploadedBytes() const { return m_uploaded; }
  void ResetCounters() { m_drawCalls = 0, m_uploaded = 0; }

 private:
  GLProgram m_program;
  unsigned m_vao = 0;
  unsigned m_vbo = 0;
  size_t m_capacity = 0;
  std::vector<QuadVertex> m_vertices;
  unsigned m_texture = 0;
  QuadShading m_shading = QuadShading::Texture;
  QuadBlend m_blend = QuadBlend::Alpha;
  int m_drawCalls = 0;
  size_t m_uploaded = 0;
  bool m_stateValid = false;
};

}  // namespace bt
