# The built-in page (src/) compressed into the program's asset table at build time.
set(QUORVANE_PAGE_FOLDER ${PROJECT_SOURCE_DIR}/src)
set(QUORVANE_ASSET_TABLE_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/embedded_asset_data.cpp)
add_custom_command(
  OUTPUT ${QUORVANE_ASSET_TABLE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  # The generator is an ordinary build product; in a sanitizer build its
  # leak report must not fail the build.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:quorvane-asset-table-generator>
          ${QUORVANE_PAGE_FOLDER} ${QUORVANE_ASSET_TABLE_SOURCE}
  DEPENDS quorvane-asset-table-generator ${QUORVANE_PAGE_FOLDER}/index.html ${QUORVANE_PAGE_FOLDER}/main.js
          ${QUORVANE_PAGE_FOLDER}/styles.css
  COMMENT "Compressing the built-in page into the asset table"
  VERBATIM)
list(APPEND QUORVANE_SHELL_GENERATED_SOURCES ${QUORVANE_ASSET_TABLE_SOURCE})
# For builds of the asset code in other folders (the fuzzer): the source and
# a target that makes it.
set_property(GLOBAL PROPERTY QUORVANE_ASSET_TABLE_SOURCE ${QUORVANE_ASSET_TABLE_SOURCE})
add_custom_target(quorvane_asset_table_source DEPENDS ${QUORVANE_ASSET_TABLE_SOURCE})

# The laid-out table alone, for its tests and benchmarks (the program builds
# the same two sources into the shell).
add_library(quorvane_embedded_asset_table STATIC ${QUORVANE_ASSET_TABLE_SOURCE}
            ${CMAKE_CURRENT_SOURCE_DIR}/src/embedded_assets.cpp)
target_include_directories(quorvane_embedded_asset_table PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(quorvane_embedded_asset_table PUBLIC vitrine_assets)
