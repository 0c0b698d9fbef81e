// The OpenGL the renderer draws with: 3.3 core through libepoxy on the desktop, OpenGL ES 3.0
// (WebGL 2) in the browser. Every shader starts with GlslPrelude(); the two features WebGL 2
// has only through extensions (clip distances, multi-draw) are enabled and checked here, with
// a fallback where the browser lacks one.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace bt {

/// The first clip plane's switch (GL_CLIP_DISTANCE0; WebGL's extension uses the same value).
inline constexpr GLenum kGLClipDistance0 = 0x3000;

/// Enables the optional features of the current context; called once after it is made.
void GLEnableExtensions();
/// The version line, ES's default precision and CLIP_BELOW(d), which writes clip distance 0
/// where shaders can (else nothing), ahead of a shader's source.
const char* GlslPrelude();
/// Whether CLIP_BELOW cuts: always on the desktop, with WEBGL_clip_cull_distance in a browser.
bool GLHasClipDistance();
/// glMultiDrawElements; one draw per range where the browser lacks WEBGL_multi_draw.
void GLMultiDrawElements(GLenum mode, const GLsizei* counts, GLenum type, const void* const* offsets,
                         GLsizei drawCount);

}  // namespace bt
