# cmake -DONDRIX_LAYERS=... -DFIXTURE=... -DWORK=... -P check_layers_fixture.cmake
# Configures the fixture twice: without faults it must configure and write
# the link graph below; with them it must fail, naming each fault.
cmake_minimum_required(VERSION 3.20)
set(failures "")

function(configure_fixture name faults out_result out_output)
  file(REMOVE_RECURSE ${WORK}/${name})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${WORK}/${name}
            -DONDRIX_LAYERS=${ONDRIX_LAYERS} -DFAULTS=${faults}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

configure_fixture(good OFF result output)
if(NOT result EQUAL 0)
  string(APPEND failures "the fixture without faults did not configure:\n${output}\n")
else()
  file(READ ${WORK}/good/link-graph.txt graph)
  set(expected [=[
ondrix_low           -> (nothing)
ondrix_mid           -> (nothing)
ondrix_high          -> ondrix_low ondrix_mid
ondrix-tool (program) -> ondrix_low
]=])
  string(REGEX REPLACE "^\n" "" expected "${expected}")
  if(NOT graph STREQUAL expected)
    string(APPEND failures "link graph of the fixture:\n${graph}\nexpected:\n${expected}\n")
  endif()
endif()

configure_fixture(faults ON result output)
if(result EQUAL 0)
  string(APPEND failures "the fixture with faults configured\n")
endif()
foreach(message IN ITEMS
    "ondrix_low (layer bottom) links ondrix_high (layer top), which is not below it"
    "ondrix_named (layer bottom) links ondrix-tool (layer top), which is not below it"
    "ondrix_hidden links through a generator expression: $<$<BOOL:ON>:ondrix_high>"
    "ondrix_unlisted has no layer"
    "bottom/reaches_up.cpp (ondrix_mid) includes top/high.h, but links no target of top/"
    "peek/peek.h (ondrix_peek) includes top/high.h, but links no target of top/"
    "folders that include one another: bottom/ top/")
  string(FIND "${output}" "${message}" at)
  if(at EQUAL -1)
    string(APPEND failures "no message \"${message}\"\n")
  endif()
endforeach()
if(output MATCHES "(ondrix_high|ondrix_mid|ondrix-tool) \\(layer [a-z]+\\) links"
   OR output MATCHES "(low|high)\\.(cpp|h) \\(")
  string(APPEND failures "a downward link was reported\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}\nconfigure output with faults:\n${output}")
endif()
message(STATUS "layer check: downward links pass; each fault is reported")
