# The front end, embedded: ui/ is built with Vite when its sources change, and its built files become a constant
# table of Brotli-compressed files when they change. A C++-only rebuild runs neither step.
#
#   TALBR_ARAYUZ_DIST     a front end built elsewhere (its dist/ folder); empty: ui/ is built here
#   TALBR_BROTLI_KALITE   Brotli quality for the table (11 in releases; lower only to speed up local builds)
set(TALBR_ARAYUZ_DIST "" CACHE PATH "an already built front end (dist/ folder); empty: build ui/")
set(TALBR_BROTLI_KALITE 11 CACHE STRING "Brotli quality (0-11) of the embedded front-end files")

set(_talbr_arayuz_cikti ${CMAKE_BINARY_DIR}/arayuz)
set(_talbr_ui ${CMAKE_SOURCE_DIR}/ui)

add_executable(talbr_gomulu_uret ${CMAKE_CURRENT_LIST_DIR}/gomulu_uret.cpp)
target_link_libraries(talbr_gomulu_uret PRIVATE PkgConfig::BROTLI OpenSSL::Crypto Threads::Threads)

if(TALBR_ARAYUZ_DIST)
  set(_talbr_dist ${TALBR_ARAYUZ_DIST})
  file(GLOB_RECURSE _talbr_dist_bagimli CONFIGURE_DEPENDS ${_talbr_dist}/*)
else()
  find_program(TALBR_NPM npm)
  if(NOT TALBR_NPM)
    message(FATAL_ERROR "npm is needed to build the front end (ui/): run scripts/setup, or set TALBR_ARAYUZ_DIST")
  endif()
  set(_talbr_dist ${_talbr_arayuz_cikti}/dist)
  # scripts/: what the build runs (the first view it draws).
  file(GLOB_RECURSE _talbr_ui_kaynak CONFIGURE_DEPENDS ${_talbr_ui}/src/* ${_talbr_ui}/public/* ${_talbr_ui}/scripts/*)
  list(FILTER _talbr_ui_kaynak EXCLUDE REGEX "\\.test\\.[jt]sx?$")
  list(APPEND _talbr_ui_kaynak ${_talbr_ui}/index.html ${_talbr_ui}/package.json ${_talbr_ui}/package-lock.json
       ${_talbr_ui}/vite.config.ts ${_talbr_ui}/tsconfig.json)
  add_custom_command(
    OUTPUT ${_talbr_arayuz_cikti}/dist.damga
    COMMAND ${CMAKE_COMMAND} -DUI=${_talbr_ui} -DDIST=${_talbr_dist} -DNPM=${TALBR_NPM}
            -P ${CMAKE_CURRENT_LIST_DIR}/arayuz_derle.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${_talbr_arayuz_cikti}/dist.damga
    DEPENDS ${_talbr_ui_kaynak} ${CMAKE_CURRENT_LIST_DIR}/arayuz_derle.cmake
    COMMENT "Building the front end (ui/)"
    VERBATIM)
  set(_talbr_dist_bagimli ${_talbr_arayuz_cikti}/dist.damga)
endif()

# The tool rewrites its outputs only when their content changes; Ninja then leaves the object alone.
add_custom_command(
  OUTPUT ${_talbr_arayuz_cikti}/tablo.damga
  BYPRODUCTS ${_talbr_arayuz_cikti}/gomulu_tablo.cpp ${_talbr_arayuz_cikti}/gomulu_veri.bin
  COMMAND talbr_gomulu_uret ${_talbr_dist} ${_talbr_arayuz_cikti} ${TALBR_BROTLI_KALITE}
          ${_talbr_arayuz_cikti}/brotli-onbellek
  COMMAND ${CMAKE_COMMAND} -E touch ${_talbr_arayuz_cikti}/tablo.damga
  DEPENDS ${_talbr_dist_bagimli} talbr_gomulu_uret
  COMMENT "Embedding the front end's files"
  VERBATIM)
add_custom_target(talbr_arayuz_tablo DEPENDS ${_talbr_arayuz_cikti}/tablo.damga)

add_library(talbr_arayuz_dosyalari STATIC ${_talbr_arayuz_cikti}/gomulu_tablo.cpp)
add_dependencies(talbr_arayuz_dosyalari talbr_arayuz_tablo)
set_source_files_properties(${_talbr_arayuz_cikti}/gomulu_tablo.cpp PROPERTIES
  GENERATED TRUE OBJECT_DEPENDS ${_talbr_arayuz_cikti}/gomulu_veri.bin)
target_include_directories(talbr_arayuz_dosyalari PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(talbr_arayuz_dosyalari PRIVATE nlohmann_json::nlohmann_json)

# The browser host (a test binary) serves over HTTP with cpp-httplib; it reads pages' messages with the shell's
# channel decoder in the core (kabuk/kanal). Linked once the top level has declared the target.
pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)
function(_talbr_tarayici_bagla)
  if(NOT TARGET talbr_tarayici)
    return()
  endif()
  if(NOT HTTPLIB_FOUND)
    message(FATAL_ERROR "the browser host needs cpp-httplib (Debian: libcpp-httplib-dev); run scripts/setup")
  endif()
  target_link_libraries(talbr_tarayici PRIVATE PkgConfig::HTTPLIB)
endfunction()
cmake_language(DEFER CALL _talbr_tarayici_bagla)
