# Every third-party library is found here, once, so modules only name targets.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(glm CONFIG REQUIRED)
# Debian's Bullet config file is broken; CMake's own FindBullet module works.
find_package(Bullet REQUIRED)
find_package(Freetype REQUIRED)
# harfbuzz's config has no include guard: find it exactly once.
find_package(harfbuzz CONFIG REQUIRED)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
find_package(SQLite3 REQUIRED)
find_package(zstd CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(GTest CONFIG REQUIRED)
if(OREVEIN_BENCHMARKS)
  find_package(benchmark CONFIG REQUIRED)
endif()

# Recast/Detour ship neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(orevein_recast INTERFACE)
target_include_directories(orevein_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(orevein_recast INTERFACE
  ${RECAST_Recast_LIBRARY} ${RECAST_Detour_LIBRARY}
  ${RECAST_DetourCrowd_LIBRARY} ${RECAST_DetourTileCache_LIBRARY})

add_library(orevein_bullet INTERFACE)
target_include_directories(orevein_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(orevein_bullet INTERFACE ${BULLET_LIBRARIES})

add_library(orevein_stb INTERFACE)
target_include_directories(orevein_stb SYSTEM INTERFACE ${STB_INCLUDE_DIRS})
target_link_libraries(orevein_stb INTERFACE PkgConfig::STB)
