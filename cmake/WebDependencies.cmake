# The browser build's libraries: compiled once with emcc by scripts/web-bootstrap into
# OREVEIN_WEB_PREFIX, offered here under the target names the desktop finds through its
# system packages, so the modules' CMakeLists stay the same. What the browser has no use for
# (libepoxy: GL entry points are the browser's; fontconfig: the fonts are shipped) is an
# empty target.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/WebDependencies.cmake is for the emscripten toolchain")
endif()
# Threads need a cross-origin isolated page; the build without them is the page's fallback
# (the job pool then runs its jobs inline on the main thread).
option(OREVEIN_WEB_THREADS "Build the browser program with threads (pthreads)" ON)
if(OREVEIN_WEB_THREADS)
  set(_orevein_web_prefix "${CMAKE_SOURCE_DIR}/build-web-deps/prefix")
else()
  set(_orevein_web_prefix "${CMAKE_SOURCE_DIR}/build-web-deps/prefix-st")
endif()
set(OREVEIN_WEB_PREFIX "${_orevein_web_prefix}" CACHE PATH
  "Prefix holding the libraries built with emcc (scripts/web-bootstrap)")
if(NOT EXISTS "${OREVEIN_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${OREVEIN_WEB_PREFIX}: run scripts/web-bootstrap first")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${OREVEIN_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${OREVEIN_WEB_PREFIX}")

# With threads every object shares the threaded memory; the JSON readers catch exceptions.
add_compile_options(-fwasm-exceptions)
# The toolchain's C++ library has coroutines only under <experimental/coroutine>, which its
# compiler calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
if(OREVEIN_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
  set(THREADS_PREFER_PTHREAD_FLAG ON)
endif()
find_package(Threads REQUIRED)

# name, include folders, archives (relative to the prefix)
function(orevein_web_library target)
  cmake_parse_arguments(L "" "" "INCLUDES;ARCHIVES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes)
  foreach(dir ${L_INCLUDES})
    list(APPEND includes "${OREVEIN_WEB_PREFIX}/${dir}")
  endforeach()
  set(archives)
  foreach(archive ${L_ARCHIVES})
    if(NOT EXISTS "${OREVEIN_WEB_PREFIX}/lib/${archive}")
      message(FATAL_ERROR "web library ${archive} is missing from ${OREVEIN_WEB_PREFIX}/lib")
    endif()
    list(APPEND archives "${OREVEIN_WEB_PREFIX}/lib/${archive}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${includes}" INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

orevein_web_library(SDL2::SDL2 INCLUDES include/SDL2 ARCHIVES libSDL2.a)
orevein_web_library(SDL2_mixer::SDL2_mixer INCLUDES include/SDL2 ARCHIVES libSDL2_mixer.a)
target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE SDL2::SDL2)
orevein_web_library(Freetype::Freetype INCLUDES include/freetype2 ARCHIVES libfreetype.a)
orevein_web_library(harfbuzz::harfbuzz INCLUDES include/harfbuzz ARCHIVES libharfbuzz.a)
target_link_libraries(harfbuzz::harfbuzz INTERFACE Freetype::Freetype)
orevein_web_library(SQLite::SQLite3 INCLUDES include ARCHIVES libsqlite3.a)
orevein_web_library(zstd::libzstd_shared INCLUDES include ARCHIVES libzstd.a)
orevein_web_library(PkgConfig::STB INCLUDES include/stb ARCHIVES libstb.a)
set(STB_INCLUDE_DIRS "${OREVEIN_WEB_PREFIX}/include/stb")
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED GLOBAL)

find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)

add_library(orevein_recast INTERFACE)
target_include_directories(orevein_recast SYSTEM INTERFACE "${OREVEIN_WEB_PREFIX}/include/recastnavigation")
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  target_link_libraries(orevein_recast INTERFACE "${OREVEIN_WEB_PREFIX}/lib/lib${lib}.a")
endforeach()

add_library(orevein_bullet INTERFACE)
target_include_directories(orevein_bullet SYSTEM INTERFACE "${OREVEIN_WEB_PREFIX}/include/bullet")
foreach(lib BulletDynamics BulletCollision LinearMath)
  target_link_libraries(orevein_bullet INTERFACE "${OREVEIN_WEB_PREFIX}/lib/lib${lib}.a")
endforeach()

add_library(orevein_stb INTERFACE)
target_include_directories(orevein_stb SYSTEM INTERFACE ${STB_INCLUDE_DIRS})
target_link_libraries(orevein_stb INTERFACE PkgConfig::STB)
