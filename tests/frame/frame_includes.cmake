# The ground library stands under every subsystem: no file under src/frame may
# include (or look for) a header of a subsystem or of the shell.
# cmake -DSOURCE_DIR=<checkout> -P frame_includes.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not set")
endif()
set(_higher "layouts|organisation|payrules|staff|salarysheet|release|letters|reports|shell")
file(GLOB_RECURSE _files LIST_DIRECTORIES false
  "${SOURCE_DIR}/src/frame/*.h" "${SOURCE_DIR}/src/frame/*.hpp" "${SOURCE_DIR}/src/frame/*.cpp")
set(_found "")
foreach(f IN LISTS _files)
  file(STRINGS "${f}" _lines REGEX "(#[ \t]*include|__has_include)[ \t]*\\(?[ \t]*[<\"](${_higher})/")
  foreach(l IN LISTS _lines)
    file(RELATIVE_PATH _rel "${SOURCE_DIR}" "${f}")
    string(APPEND _found "  ${_rel}: ${l}\n")
  endforeach()
endforeach()
if(_found)
  message(FATAL_ERROR "src/frame includes a higher library:\n${_found}")
endif()
list(LENGTH _files _n)
message(STATUS "src/frame: ${_n} files, no include of a higher library")
