# Runs cmake/BuildDate.cmake with fixed release dates (SOURCE_DATE_EPOCH)
# and checks the header it writes: the date's text, and its numbers without
# leading zeros (a 08 would be an invalid octal literal). Also checks that
# an unchanged date leaves the file untouched.
#   cmake -DBUILD_DATE_SCRIPT=... -DWORK=... -P build_date_header.cmake
file(MAKE_DIRECTORY "${WORK}")
set(header "${WORK}/build_date_generated.h")
set(failures 0)

function(write_header epoch)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch}
            ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK} -DOUTPUT=${header} -P ${BUILD_DATE_SCRIPT}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "BuildDate.cmake failed for ${epoch}: ${result}")
  endif()
endfunction()

# epoch (UTC), then the text, year, month and day the header must hold
set(cases
  "1294488000|2011-01-08|2011|1|8"      # 2011-01-08 12:00
  "1710460799|2024-03-14|2024|3|14"     # 2024-03-14 23:59:59, the last second of the day
  "951782400|2000-02-29|2000|2|29")     # a leap day
file(REMOVE "${header}")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 epoch)
  list(GET fields 1 text)
  list(GET fields 2 year)
  list(GET fields 3 month)
  list(GET fields 4 day)
  write_header(${epoch})
  file(READ "${header}" content)
  foreach(line
      "#define ONDRIX_BUILD_DATE_TEXT \"${text}\"\n"
      "#define ONDRIX_BUILD_YEAR ${year}\n"
      "#define ONDRIX_BUILD_MONTH ${month}\n"
      "#define ONDRIX_BUILD_DAY ${day}\n")
    string(FIND "${content}" "${line}" at)
    if(at EQUAL -1)
      string(STRIP "${line}" shown)
      message(SEND_ERROR "SOURCE_DATE_EPOCH=${epoch}: the header lacks `${shown}`:\n${content}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

# The same date again: the file keeps its time, so nothing recompiles.
file(TIMESTAMP "${header}" before "%s")
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
write_header(951782400)
file(TIMESTAMP "${header}" after "%s")
if(NOT before STREQUAL after)
  message(SEND_ERROR "an unchanged date rewrote the header")
  math(EXPR failures "${failures} + 1")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) failed")
endif()
message(STATUS "build date header: all checks passed")
