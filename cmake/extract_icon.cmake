# Converts a Windows .ico file into icon-theme PNG files (cmake -P, at build time):
#   ICOTOOL     icotool (package icoutils)
#   ICO         the .ico file
#   NAME        the icon's name in the theme
#   CONTEXT     the theme's context folder (apps, mimetypes)
#   OUTPUT_DIR  the theme's folder: each square size S goes to S x S/CONTEXT/NAME.png
# Where the file holds one size at several colour depths, the deepest is taken.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${ICOTOOL}" --list "${ICO}" OUTPUT_VARIABLE listing
                RESULT_VARIABLE list_result)
if(list_result)
  message(FATAL_ERROR "${ICO}: icotool cannot read it")
endif()
string(REPLACE "\n" ";" entries "${listing}")
set(sizes "")
foreach(entry ${entries})
  if(NOT entry MATCHES "--icon --index=([0-9]+) --width=([0-9]+) --height=([0-9]+) --bit-depth=([0-9]+)")
    continue()
  endif()
  set(index ${CMAKE_MATCH_1})
  set(width ${CMAKE_MATCH_2})
  set(height ${CMAKE_MATCH_3})
  set(depth ${CMAKE_MATCH_4})
  if(NOT width EQUAL height)
    continue()
  endif()
  if(NOT DEFINED best_depth_${width} OR depth GREATER best_depth_${width})
    set(best_depth_${width} ${depth})
    set(best_index_${width} ${index})
  endif()
  list(APPEND sizes ${width})
endforeach()
list(REMOVE_DUPLICATES sizes)
if(NOT sizes)
  message(FATAL_ERROR "${ICO}: no square icon in it")
endif()

# A size the file no longer holds leaves no picture behind.
file(GLOB stale "${OUTPUT_DIR}/*/${CONTEXT}/${NAME}.png")
if(stale)
  file(REMOVE ${stale})
endif()
foreach(size ${sizes})
  set(folder "${OUTPUT_DIR}/${size}x${size}/${CONTEXT}")
  file(MAKE_DIRECTORY "${folder}")
  execute_process(COMMAND "${ICOTOOL}" --extract --index=${best_index_${size}}
                          --output=${folder}/${NAME}.png "${ICO}"
                  RESULT_VARIABLE extract_result)
  if(extract_result)
    message(FATAL_ERROR "${ICO}: icotool could not extract its ${size} x ${size} icon")
  endif()
endforeach()
