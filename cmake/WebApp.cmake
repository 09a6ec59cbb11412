# The browser build's program: build-web/orevein.js, .wasm, .data (the data folder and the
# fonts, preloaded into the page's file system) and .worker.js, loaded by web/index.html.
set(OREVEIN_WEB_FONTS "${CMAKE_BINARY_DIR}/fonts" CACHE PATH
  "Fonts shipped with the page, made by scripts/web-fonts")
set_target_properties(orevein PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
target_link_options(orevein PRIVATE
  -sENVIRONMENT=web,worker,node
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=268435456
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','UTF8ToString']"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
  "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/data@/data"
  "--preload-file=${OREVEIN_WEB_FONTS}@/usr/share/fonts")
if(OREVEIN_WEB_THREADS)
  target_link_options(orevein PRIVATE -sPTHREAD_POOL_SIZE=Module.oreveinWorkers)
endif()

# The fonts: remade when a text may have changed (data files, sources with literal text).
file(GLOB_RECURSE OREVEIN_WEB_TEXT_FILES CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/data/*.json" "${CMAKE_SOURCE_DIR}/engine/*.cpp" "${CMAKE_SOURCE_DIR}/game/*.cpp")
add_custom_command(OUTPUT "${OREVEIN_WEB_FONTS}/.made"
  COMMAND "${CMAKE_SOURCE_DIR}/scripts/web-fonts" "${CMAKE_SOURCE_DIR}" "${OREVEIN_WEB_FONTS}"
  COMMAND ${CMAKE_COMMAND} -E touch "${OREVEIN_WEB_FONTS}/.made"
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web-fonts" ${OREVEIN_WEB_TEXT_FILES}
  COMMENT "Subsetting the fonts to the game's texts"
  VERBATIM)
add_custom_target(orevein_web_fonts DEPENDS "${OREVEIN_WEB_FONTS}/.made")
add_dependencies(orevein orevein_web_fonts)
file(GLOB_RECURSE OREVEIN_WEB_DATA_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*")
set_property(TARGET orevein APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/web/pre.js" "${OREVEIN_WEB_FONTS}/.made" ${OREVEIN_WEB_DATA_FILES})

# The page, its glue and the test driver sit beside the program.
foreach(file index.html page.js)
  configure_file("${CMAKE_SOURCE_DIR}/web/${file}" "${CMAKE_BINARY_DIR}/${file}" COPYONLY)
endforeach()
