# Completes one desktop entry at install time (included by the install script, where
# CMAKE_INSTALL_PREFIX is the prefix being installed to):
#   MULLION_ENTRY_TEMPLATE     the entry, with @exec@ where the program's path goes
#   MULLION_ENTRY_PROGRAM      the program's path inside the prefix
#   MULLION_ENTRY_DESTINATION  the applications folder inside the prefix
cmake_policy(VERSION 3.25)

# The Exec key splits its value at blanks and gives meaning to a few more characters: a path
# holding any of them is written in double quotes, in which ", `, $ and \ are escaped with a
# backslash. A literal % is written %%. The whole value is then a string, whose own escape
# doubles every backslash.
get_filename_component(path "${CMAKE_INSTALL_PREFIX}/${MULLION_ENTRY_PROGRAM}" ABSOLUTE)
set(exec "${path}")
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\n" "\\n" exec "${exec}")

get_filename_component(entry_name "${MULLION_ENTRY_TEMPLATE}" NAME_WLE)
get_filename_component(staging "${MULLION_ENTRY_TEMPLATE}" DIRECTORY)
set(entry "${staging}/installed/${entry_name}")
file(READ "${MULLION_ENTRY_TEMPLATE}" content)
string(REPLACE "@exec@" "${exec}" content "${content}")
file(WRITE "${entry}" "${content}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${MULLION_ENTRY_DESTINATION}" TYPE FILE
     FILES "${entry}")
