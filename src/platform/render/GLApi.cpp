/*
 * Hides the differences between desktop GL and WebGL 2 behind one set of functions, chosen at
 * compile time. In the browser GLEnableExtensions must run with the context current and before
 * shaders compile, because its flags steer the later calls and the prelude's macro test depends on
 * it.
 */
#include "platform/render/GLApi.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#include <webgl/webgl1_ext.h>
#endif

#include "platform/core/Log.h"

namespace bt {

namespace {

// Both stay false until GLEnableExtensions has run, so an earlier multi-draw in the browser takes
// the one-by-one path.
bool g_clipDistance = false;
bool g_multiDraw = false;

}  // namespace

#ifdef __EMSCRIPTEN__

void GLEnableExtensions() {
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
  g_clipDistance = emscripten_webgl_enable_extension(context, "WEBGL_clip_cull_distance");
  g_multiDraw = emscripten_webgl_enable_extension(context, "WEBGL_multi_draw");
  if (!g_clipDistance) Log::Info("WebGL: no WEBGL_clip_cull_distance; the ground is drawn in every view");
  if (!g_multiDraw) Log::Info("WebGL: no WEBGL_multi_draw; merged meshes draw one range at a time");
}

// Shaders see the extension's macro only once the page enabled it.
const char* GlslPrelude() {
  // GLSL wants the version line first and extension lines ahead of other code, so this text must
  // precede the shader's source.
  return "#version 300 es\n"
         "#ifdef GL_ANGLE_clip_cull_distance\n"
         "#extension GL_ANGLE_clip_cull_distance : enable\n"
         "#define CLIP_BELOW(d) gl_ClipDistance[0] = (d)\n"
         "#else\n"
         "#define CLIP_BELOW(d)\n"
         "#endif\n"
         "precision highp float;\n";
}

bool GLHasClipDistance() { return g_clipDistance; }

void GLMultiDrawElements(GLenum mode, const GLsizei* counts, GLenum type, const void* const* offsets,
                         GLsizei drawCount) {
  if (g_multiDraw) {
    glMultiDrawElementsWEBGL(mode, counts, type, offsets, drawCount);
    return;
  }
  // Draws the same ranges in the same order, at the price of one GL call each.
  for (GLsizei i = 0; i < drawCount; ++i) glDrawElements(mode, counts[i], type, offsets[i]);
}

#else

void GLEnableExtensions() { g_clipDistance = g_multiDraw = true; }

const char* GlslPrelude() { return "#version 330 core\n#define CLIP_BELOW(d) gl_ClipDistance[0] = (d)\n"; }

bool GLHasClipDistance() { return true; }

void GLMultiDrawElements(GLenum mode, const GLsizei* counts, GLenum type, const void* const* offsets,
                         GLsizei drawCount) {
  glMultiDrawElements(mode, counts, type, offsets, drawCount);
}

#endif

}  // namespace bt
