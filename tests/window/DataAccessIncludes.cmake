# The window reaches the database only through the model layer and MainModule: no source under
# WINDOW_DIR includes a header of src/ado. Run with cmake -DWINDOW_DIR=... -P this file; fails
# naming every such include.
file(GLOB_RECURSE sources "${WINDOW_DIR}/*.h" "${WINDOW_DIR}/*.cpp")
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]ado/")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH shown "${WINDOW_DIR}" "${source}")
    string(APPEND found "\n  ${shown}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "src/window includes data access directly:${found}")
endif()
message(STATUS "src/window includes nothing from src/ado (${WINDOW_DIR})")
