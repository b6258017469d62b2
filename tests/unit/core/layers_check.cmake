# Fails when a file below src/ outside src/app/ includes a header of src/app/: the screens reach
# the window that stacks them only through core/screen_host.h, so the program's start-up can
# change without touching them.
# Run as: cmake -DSRC=<src folder> -P layers_check.cmake
file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(offenders)
foreach(source IN LISTS sources)
  if(source MATCHES "^app/")
    continue()
  endif()
  file(STRINGS "${SRC}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]app/")
  foreach(line IN LISTS includes)
    list(APPEND offenders "${source}: ${line}")
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "Files outside app/ include app/:\n  ${listed}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files outside app/ checked: none includes app/")
