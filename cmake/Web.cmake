# The browser build (`make web`): the game compiled by Debian's emcc into game.js, game.wasm and
# game.data (the packed assets and fonts) beside the page of web/, all in BEAMTOWN_WEB_OUT. The
# libraries come from scripts/web-deps.sh, whose prefix BEAMTOWN_WEB_DEPS names; nothing is
# taken from Emscripten's downloadable ports.
set(BEAMTOWN_WEB_DEPS "" CACHE PATH "Prefix of the libraries scripts/web-deps.sh built")
set(BEAMTOWN_WEB_OUT "${CMAKE_SOURCE_DIR}/build-web" CACHE PATH "The static folder the page is served from")
if(NOT EXISTS "${BEAMTOWN_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "BEAMTOWN_WEB_DEPS (${BEAMTOWN_WEB_DEPS}) holds no libraries: run scripts/web-deps.sh (make web does)")
endif()

# The desktop-only platform files are left out for their browser twins.
file(GLOB_RECURSE BEAMTOWN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER BEAMTOWN_SOURCES EXCLUDE REGEX "${BEAMTOWN_DESKTOP_ONLY}")
file(GLOB BEAMTOWN_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)

# nlohmann/json is header-only: the host's copy serves, without the rest of /usr/include.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
file(CREATE_LINK /usr/include/nlohmann ${web_include}/nlohmann SYMBOLIC)

add_executable(beamtown ${BEAMTOWN_SOURCES} ${BEAMTOWN_APP_SOURCES})
set_target_properties(beamtown PROPERTIES OUTPUT_NAME game RUNTIME_OUTPUT_DIRECTORY ${BEAMTOWN_WEB_OUT})
target_include_directories(beamtown PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(beamtown SYSTEM PRIVATE ${web_include} ${BEAMTOWN_WEB_DEPS}/include
                           ${BEAMTOWN_WEB_DEPS}/include/SDL2 ${BEAMTOWN_WEB_DEPS}/include/recastnavigation)
# The packed file system: the assets where the game looks by default, the fonts where the
# desktop finds them.
target_compile_definitions(beamtown PRIVATE BEAMTOWN_DEFAULT_ASSETS="/assets" BEAMTOWN_BUILD_ID="web"
                           BEAMTOWN_VERSION="${PROJECT_VERSION}")
# clang 14 finds libc++ 13's coroutine types under std::experimental (platform/core/Routine.h)
# and says so at every coroutine; EM_ASM's JavaScript names its arguments $0, $1, ...
target_compile_options(beamtown PRIVATE -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
set(web_fonts /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${web_fonts}/${font})
    message(FATAL_ERROR "${web_fonts}/${font} is missing (scripts/setup.sh installs fonts-dejavu-core)")
  endif()
endforeach()
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET beamtown APPEND PROPERTY LINK_DEPENDS ${web_assets})
# Libraries by path: a name such as -lSDL2_mixer would select Emscripten's download-only port.
foreach(lib SDL2_mixer SDL2_ttf freetype SDL2 png16 z sqlite3 DetourCrowd Detour Recast)
  if(EXISTS ${BEAMTOWN_WEB_DEPS}/lib/lib${lib}.a)
    target_link_libraries(beamtown PRIVATE ${BEAMTOWN_WEB_DEPS}/lib/lib${lib}.a)
  endif()
endforeach()
target_link_options(beamtown PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','ENV','UTF8ToString']
  -sEXPORTED_FUNCTIONS=['_main','_htons','_ntohs','_beamtown_probe']
  # Our own SDL2 (not the port) needs two of Emscripten's JavaScript helpers for its audio to
  # start in the page; they are named in a file since make would mangle their '$'.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-library-funcs.json
  -sENVIRONMENT=web
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@${web_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans-Bold.ttf@${web_fonts}/DejaVuSans-Bold.ttf")

# The page and its script, copied beside the game.
file(GLOB web_page CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js ${CMAKE_SOURCE_DIR}/web/*.css)
add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BEAMTOWN_WEB_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_page} ${BEAMTOWN_WEB_OUT}/
  DEPENDS ${web_page})

# The page in Debian's headless Chromium (tests/web/; `make test-web`).
enable_testing()
add_test(NAME web.browser COMMAND bash ${CMAKE_SOURCE_DIR}/tests/web/run.sh ${BEAMTOWN_WEB_OUT} ${CMAKE_BINARY_DIR}/web-test)
# The native build beside it (make build) plays the autoplay rounds the page plays, line for line.
set_tests_properties(web.browser PROPERTIES TIMEOUT 1500 ENVIRONMENT "BEAMTOWN_NATIVE=${CMAKE_SOURCE_DIR}/build/beamtown")
