# The program loads the web engine module at start: building the program
# builds the module beside it.
if(TARGET vitrine_webkitgtk)
  list(APPEND QUORVANE_CONTEXT_DEPENDS vitrine_webkitgtk)
endif()
