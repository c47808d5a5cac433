# The default window icon's pixels: the 16 x 16 image of the icon group,
# decoded when the program is built into constant data, so that nothing is
# decoded at run time.
set(QUORVANE_WINDOW_ICON_PNG ${CMAKE_CURRENT_SOURCE_DIR}/resources/icon-group/16x16.png)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/window_icon_pixels.cpp
         ${CMAKE_CURRENT_BINARY_DIR}/generated/window_icon_pixels.h
  COMMAND quorvane-icon-pixels ${QUORVANE_WINDOW_ICON_PNG} 16 16 ${CMAKE_CURRENT_BINARY_DIR}/generated
  DEPENDS quorvane-icon-pixels ${QUORVANE_WINDOW_ICON_PNG}
  COMMENT "Decoding the 16 x 16 window icon"
  VERBATIM)
add_custom_target(quorvane_window_icon_pixels
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/generated/window_icon_pixels.cpp)
list(APPEND QUORVANE_CONTEXT_GENERATED_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/generated/window_icon_pixels.cpp)
list(APPEND QUORVANE_CONTEXT_DEPENDS quorvane_window_icon_pixels)
