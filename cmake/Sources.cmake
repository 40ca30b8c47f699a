# Which sources go where. Model code (no widgets) builds papyrin_core; anything with a
# widget or a dialog builds papyrin_ui. Headers are listed too, so that moc sees them. New files are picked up without editing this list:
#   core: every subsystem folder of src/ but app/ and keyboard/
#   ui:   src/app/**, src/keyboard/**, and every */dialogs/, */editor/, */ui/ folder
set(PAPYRIN_SRC ${CMAKE_SOURCE_DIR}/src)

function(papyrin_glob out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PAPYRIN_SRC}/${dir}/*.cpp ${PAPYRIN_SRC}/${dir}/*.h)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

set(PAPYRIN_CORE_FOLDERS platform document shapes pictures text graphs constructions export kinds library)
papyrin_glob(PAPYRIN_CORE_SOURCES ${PAPYRIN_CORE_FOLDERS})
set(PAPYRIN_UI_SOURCES ${PAPYRIN_CORE_SOURCES})
list(FILTER PAPYRIN_CORE_SOURCES EXCLUDE REGEX "/(dialogs|editor|ui)/")
list(FILTER PAPYRIN_UI_SOURCES INCLUDE REGEX "/(dialogs|editor|ui)/")
papyrin_glob(PAPYRIN_APP_SOURCES app keyboard)
list(APPEND PAPYRIN_UI_SOURCES ${PAPYRIN_APP_SOURCES})
