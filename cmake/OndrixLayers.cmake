# The layers of the product and the check that keeps them.
#
#   ondrix_layers(NAME...)                  the layer names, bottom first; once,
#                                           in the top CMakeLists.txt
#   ondrix_library(NAME LAYER layer ...)    a product library of that layer
#   ondrix_executable(NAME LAYER layer ...) a product program of that layer
#   ondrix_outside_layers(TARGET...)        ondrix_* targets that are no part of
#                                           the product (benchmarks)
#   ondrix_check_layers()                   at the end of the top CMakeLists.txt
#
# A product target links only targets of lower layers, names each of them
# plainly (a generator expression could hide a link from the check), and
# every target called ondrix* is a product target made by the helpers or is
# declared outside the layers. Includes follow the links: a product header is
# included by its path from the root ("ui/main_window.h"), and the sources of
# a target, and every product header they reach through includes, include
# another folder only when the target links, directly or not, a target of
# that folder; and no two folders include each other, however far round.
# ondrix_check_layers() fails the configuration otherwise and writes the
# link graph, in the README's format, to ${CMAKE_BINARY_DIR}/link-graph.txt.

# ondrix_layers(NAME...): records the layer names, bottom first.
function(ondrix_layers)
  set(index 0)
  foreach(layer IN LISTS ARGN)
    set_property(GLOBAL PROPERTY ONDRIX_LAYER_INDEX_${layer} ${index})
    math(EXPR index "${index} + 1")
  endforeach()
  set_property(GLOBAL PROPERTY ONDRIX_LAYER_NAMES ${ARGN})
endfunction()

# Records `target` in `layer` (a name given to ondrix_layers()).
function(_ondrix_register target layer)
  get_property(index GLOBAL PROPERTY ONDRIX_LAYER_INDEX_${layer})
  if("${index}" STREQUAL "")
    get_property(names GLOBAL PROPERTY ONDRIX_LAYER_NAMES)
    message(FATAL_ERROR "${target}: no layer called '${layer}' (the layers: ${names})")
  endif()
  set_property(GLOBAL PROPERTY ONDRIX_LAYER_OF_${target} ${index})
  set_property(GLOBAL APPEND PROPERTY ONDRIX_LAYERED_TARGETS ${target})
endfunction()

# The links and include folders both helpers take:
#   LINKS ...            linked PRIVATE (what the target's own code uses)
#   PUBLIC_LINKS ...     linked PUBLIC (what its headers expose)
#   INCLUDES ...         extra include folders of its own code only
#   PUBLIC_INCLUDES ...  extra include folders its users need as well
# Every product header is included by its path from the repository's root
# ("text/utf.h"), so that root is the one include folder a target hands on.
macro(_ondrix_link_and_include target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_PUBLIC_INCLUDES)
    target_include_directories(${target} PUBLIC ${ARG_PUBLIC_INCLUDES})
  endif()
  if(ARG_INCLUDES)
    target_include_directories(${target} PRIVATE ${ARG_INCLUDES})
  endif()
  if(ARG_PUBLIC_LINKS)
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LINKS})
  endif()
  if(ARG_LINKS)
    target_link_libraries(${target} PRIVATE ${ARG_LINKS})
  endif()
endmacro()

# ondrix_library(NAME LAYER layer [OBJECT] SOURCES ... [LINKS ...]
#                [PUBLIC_LINKS ...] [INCLUDES ...] [PUBLIC_INCLUDES ...]):
# a static library (an OBJECT library with OBJECT).
function(ondrix_library name)
  cmake_parse_arguments(ARG "OBJECT" "LAYER"
    "SOURCES;LINKS;PUBLIC_LINKS;INCLUDES;PUBLIC_INCLUDES" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_LAYER OR NOT ARG_SOURCES)
    message(FATAL_ERROR "ondrix_library(${name}): needs LAYER and SOURCES; "
      "left over: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(ARG_OBJECT)
    add_library(${name} OBJECT ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  _ondrix_register(${name} ${ARG_LAYER})
  _ondrix_link_and_include(${name})
endfunction()

# ondrix_executable(NAME LAYER layer [WIN32] [UNICODE_ENTRY] SOURCES ...
#                   [LINKS ...] [INCLUDES ...]): a program. UNICODE_ENTRY:
# its entry is wmain or wWinMain, which MinGW must be told of.
function(ondrix_executable name)
  cmake_parse_arguments(ARG "WIN32;UNICODE_ENTRY" "LAYER"
    "SOURCES;LINKS;PUBLIC_LINKS;INCLUDES;PUBLIC_INCLUDES" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_LAYER OR NOT ARG_SOURCES)
    message(FATAL_ERROR "ondrix_executable(${name}): needs LAYER and SOURCES; "
      "left over: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(ARG_WIN32)
    add_executable(${name} WIN32 ${ARG_SOURCES})
  else()
    add_executable(${name} ${ARG_SOURCES})
  endif()
  _ondrix_register(${name} ${ARG_LAYER})
  _ondrix_link_and_include(${name})
  if(ARG_UNICODE_ENTRY AND MINGW)
    target_link_options(${name} PRIVATE -municode)
  endif()
endfunction()

# ondrix_outside_layers(TARGET...): targets named ondrix* that are no part of
# the product (benchmarks and the like); the check leaves them alone.
function(ondrix_outside_layers)
  set_property(GLOBAL APPEND PROPERTY ONDRIX_OUTSIDE_LAYERS ${ARGN})
endfunction()

# Every build-system target defined in `dir` and the folders below it.
function(_ondrix_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _ondrix_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The ondrix* targets `target` links, in the order written, into `out`;
# what the check cannot read is added to the variable `problems`.
# target_link_libraries() called from another folder wraps its items in
# ::@(...) markers, and a PRIVATE link of a static library reaches its users
# as $<LINK_ONLY:name>: both are plain names underneath. Any other generator
# expression is refused: its value is known only when the build is
# generated, so the check could not see the link it makes.
function(_ondrix_links_of target out)
  get_target_property(direct ${target} LINK_LIBRARIES)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  set(items ${direct} ${interface})
  list(REMOVE_DUPLICATES items)
  set(result "")
  foreach(item IN LISTS items)
    if(item MATCHES "-NOTFOUND$" OR item MATCHES "^::@")
      continue()
    endif()
    if(item MATCHES "^\\$<(LINK_ONLY|TARGET_NAME):([^$<>:,;]+)>$")
      set(item ${CMAKE_MATCH_2})
    endif()
    if(item MATCHES "\\$<")
      string(APPEND problems
        "  ${target} links through a generator expression: ${item} (name the target plainly)\n")
      continue()
    endif()
    if(item MATCHES "^ondrix" OR item STREQUAL "win_demo")
      list(APPEND result ${item})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

# One line of the link graph: the name (programs marked), then what it links,
# wrapped at 100 columns under the first link.
function(_ondrix_graph_line target links out)
  get_target_property(type ${target} TYPE)
  set(label ${target})
  if(type STREQUAL "EXECUTABLE")
    set(label "${target} (program)")
  endif()
  string(LENGTH "${label}" width)
  if(width LESS 20)
    math(EXPR pad "20 - ${width}")
    string(REPEAT " " ${pad} spaces)
    string(APPEND label "${spaces}")
  endif()
  set(line "${label} ->")
  if(NOT links)
    set(${out} "${line} (nothing)\n" PARENT_SCOPE)
    return()
  endif()
  string(LENGTH "${line} " indent)
  string(REPEAT " " ${indent} continuation)
  set(text "")
  set(current "${line}")
  set(first TRUE)
  foreach(link IN LISTS links)
    string(LENGTH "${current} ${link}" length)
    if(NOT first AND length GREATER 100)
      string(APPEND text "${current}\n")
      set(current "${continuation}${link}")
    else()
      set(current "${current} ${link}")
    endif()
    set(first FALSE)
  endforeach()
  set(${out} "${text}${current}\n" PARENT_SCOPE)
endfunction()

# The folder of `target` relative to the top source folder ("ui", "win").
function(_ondrix_folder_of target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# The product headers `file` includes ("ui/main_window.h": the paths of the
# include lines whose first folder is in `product_folders`), read once.
function(_ondrix_includes_of file product_folders out)
  string(MD5 key "${file}")
  get_property(known GLOBAL PROPERTY ONDRIX_READ_${key} SET)
  if(NOT known)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    set(headers "")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      string(REGEX REPLACE "/.*$" "" folder "${header}")
      if(folder IN_LIST product_folders)
        list(APPEND headers ${header})
      endif()
    endforeach()
    set_property(GLOBAL PROPERTY ONDRIX_READ_${key} "${headers}")
  endif()
  get_property(headers GLOBAL PROPERTY ONDRIX_READ_${key})
  set(${out} "${headers}" PARENT_SCOPE)
endfunction()

# Appends to `problems` every include that does not follow the links: for
# each target, its sources and every product header they reach through
# includes may include only the folders the target reaches through its
# links. Then the folders whose files include one another.
function(_ondrix_check_all_includes layered)
  set(link_problems "${problems}")  # the walk below would report them again
  set(product_folders "")
  foreach(target IN LISTS layered)
    _ondrix_folder_of(${target} folder)
    list(APPEND product_folders ${folder})
    # The folders of everything the target reaches through its links.
    set(reach_${target} ${folder})
    set(pending ${target})
    set(seen ${target})
    while(pending)
      list(POP_FRONT pending current)
      _ondrix_links_of(${current} links)
      foreach(link IN LISTS links)
        if(TARGET ${link} AND NOT link IN_LIST seen)
          list(APPEND seen ${link})
          list(APPEND pending ${link})
          _ondrix_folder_of(${link} their_folder)
          list(APPEND reach_${target} ${their_folder})
        endif()
      endforeach()
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES product_folders)
  set(problems "${link_problems}")

  set(reported "")
  set(folders_with_includes "")
  foreach(target IN LISTS layered)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(pending "")
    foreach(source IN LISTS sources)
      if(source MATCHES "\\.(cpp|h)$")
        if(NOT IS_ABSOLUTE ${source})
          set(source ${dir}/${source})
        endif()
        list(APPEND pending ${source})
      endif()
    endforeach()
    set(visited ${pending})
    while(pending)
      list(POP_FRONT pending file)
      file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${file})
      string(REGEX REPLACE "/.*$" "" own "${shown}")
      _ondrix_includes_of(${file} "${product_folders}" headers)
      foreach(header IN LISTS headers)
        string(REGEX REPLACE "/.*$" "" folder "${header}")
        if(NOT folder STREQUAL own)
          list(APPEND folders_with_includes ${own})
          list(APPEND includes_of_${own} ${folder})
        endif()
        if(NOT folder IN_LIST reach_${target} AND NOT "${shown}>${header}" IN_LIST reported)
          list(APPEND reported "${shown}>${header}")
          string(APPEND problems
            "  ${shown} (${target}) includes ${header}, but links no target of ${folder}/\n")
        endif()
        set(path ${CMAKE_SOURCE_DIR}/${header})
        if(EXISTS ${path} AND NOT path IN_LIST visited)
          list(APPEND visited ${path})
          list(APPEND pending ${path})
        endif()
      endforeach()
    endwhile()
  endforeach()

  # Folders whose files include one another, however far round: the folders
  # then mean no order, whatever the links say.
  list(REMOVE_DUPLICATES folders_with_includes)
  foreach(folder IN LISTS folders_with_includes)
    set(reached_${folder} "")
    set(pending ${includes_of_${folder}})
    while(pending)
      list(POP_FRONT pending current)
      if(NOT current IN_LIST reached_${folder})
        list(APPEND reached_${folder} ${current})
        list(APPEND pending ${includes_of_${current}})
      endif()
    endwhile()
  endforeach()
  set(in_cycles "")
  foreach(folder IN LISTS folders_with_includes)
    if(NOT folder IN_LIST reached_${folder} OR folder IN_LIST in_cycles)
      continue()
    endif()
    set(cycle "")
    foreach(other IN LISTS folders_with_includes)
      if(other IN_LIST reached_${folder} AND folder IN_LIST reached_${other})
        list(APPEND cycle ${other})
      endif()
    endforeach()
    list(APPEND in_cycles ${cycle})
    list(JOIN cycle "/ " shown)
    string(APPEND problems "  folders that include one another: ${shown}/\n")
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

# ondrix_check_layers(): fails the configuration on a link that is not
# downward, on a link the check cannot read, on an ondrix* target that has
# no layer and on an include that does not follow the links; then writes
# the link graph.
function(ondrix_check_layers)
  set(problems "")
  _ondrix_targets_below(${CMAKE_SOURCE_DIR} everything)
  get_property(outside GLOBAL PROPERTY ONDRIX_OUTSIDE_LAYERS)
  foreach(target IN LISTS everything)
    get_target_property(type ${target} TYPE)
    if(NOT target MATCHES "^ondrix" OR type STREQUAL "UTILITY" OR target IN_LIST outside)
      continue()
    endif()
    get_property(own GLOBAL PROPERTY ONDRIX_LAYER_OF_${target})
    if("${own}" STREQUAL "")
      string(APPEND problems
        "  ${target} has no layer (make it with ondrix_library() or ondrix_executable())\n")
    endif()
  endforeach()

  get_property(layered GLOBAL PROPERTY ONDRIX_LAYERED_TARGETS)
  get_property(names GLOBAL PROPERTY ONDRIX_LAYER_NAMES)
  set(graph "")
  # Bottom layer first, each layer's targets in the order they were made.
  list(LENGTH names count)
  foreach(index RANGE ${count})
    foreach(target IN LISTS layered)
      get_property(own GLOBAL PROPERTY ONDRIX_LAYER_OF_${target})
      if(NOT own EQUAL index)
        continue()
      endif()
      _ondrix_links_of(${target} links)
      list(GET names ${own} own_name)
      foreach(link IN LISTS links)
        get_property(theirs GLOBAL PROPERTY ONDRIX_LAYER_OF_${link})
        if("${theirs}" STREQUAL "")
          string(APPEND problems "  ${target} links ${link}, which has no layer\n")
        elseif(NOT theirs LESS own)
          list(GET names ${theirs} their_name)
          string(APPEND problems
            "  ${target} (layer ${own_name}) links ${link} (layer ${their_name}), which is not below it\n")
        endif()
      endforeach()
      _ondrix_graph_line(${target} "${links}" line)
      string(APPEND graph "${line}")
    endforeach()
  endforeach()
  _ondrix_check_all_includes("${layered}")
  if(problems)
    message(FATAL_ERROR "The layers of the product are broken:\n${problems}")
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/link-graph.txt "${graph}")
endfunction()
