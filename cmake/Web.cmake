# The browser build (emscripten): what its compiler library lacks, exceptions on, and the
# page made from the game's program and its data. scripts/build_web.sh configures it.
set(GRUMBO_WEB_DIR ${CMAKE_SOURCE_DIR}/engine/platform/web)
# The read-only data is packed into the page's file system at /assets.
set(GRUMBO_DATA_DIR /assets)
add_compile_options("SHELL:-include ${GRUMBO_WEB_DIR}/Compat.h" "SHELL:-isystem ${GRUMBO_WEB_DIR}/include"
  -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The page: index.html with grumbo.js, grumbo.wasm and grumbo.data beside it, in
# build/web (GRUMBO_WEB_OUT).
function(grumbo_web_page target)
  set(out ${GRUMBO_WEB_OUT})
  if(NOT out)
    set(out ${CMAKE_BINARY_DIR}/page)
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out} SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sEXIT_RUNTIME=1
    -sDISABLE_EXCEPTION_CATCHING=0 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    -sEXPORTED_RUNTIME_METHODS=[FS,ENV,addRunDependency,removeRunDependency] -lidbfs.js
    "SHELL:--js-library ${GRUMBO_WEB_DIR}/library.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/assets")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${GRUMBO_WEB_DIR}/index.html ${out}/index.html)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${GRUMBO_WEB_DIR}/index.html
    ${GRUMBO_WEB_DIR}/library.js)
endfunction()
