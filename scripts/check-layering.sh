#!/usr/bin/env bash
# Only src/platform/ may include engine libraries or OS headers; game code reaches them
# through platform types.
set -u
root=${1:-.}
pattern='#include[[:space:]]*[<"](SDL|epoxy/|GL/|sqlite3|curl/|Recast|Detour|DetourNav|unistd\.h|sys/|windows\.h|dlfcn\.h|pthread\.h|libnotify/|glib|emscripten|GLES|webgl/)'
hits=$(grep -rnE "$pattern" "$root/src" --include='*.h' --include='*.cpp' | grep -v "^$root/src/platform/" || true)
if [ -n "$hits" ]; then
  echo "Engine or OS headers included outside src/platform/:"
  echo "$hits"
  exit 1
fi
# The web build's differences live in src/platform/ too: nothing else asks which build it is in.
web=$(grep -rn "__EMSCRIPTEN__" "$root/src" "$root/app" --include='*.h' --include='*.cpp' | grep -v "^$root/src/platform/" || true)
if [ -n "$web" ]; then
  echo "Web-build switches outside src/platform/:"
  echo "$web"
  exit 1
fi
# OpenGL comes through render/GLApi.h, which picks desktop GL or the browser's OpenGL ES.
gl=$(grep -rnE '#include[[:space:]]*[<"](epoxy/|GLES)' "$root/src" --include='*.h' --include='*.cpp' |
     grep -v "^$root/src/platform/render/GLApi.h:" || true)
if [ -n "$gl" ]; then
  echo "OpenGL headers included other than through platform/render/GLApi.h (the web build has no epoxy):"
  echo "$gl"
  exit 1
fi
echo "layering ok"
