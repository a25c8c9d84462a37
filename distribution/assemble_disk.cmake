# Assembles one distribution disk (cmake -P, called by the disk targets):
#   BINARY_DIR   the build whose disk component is installed
#   DISK_DIR     where the disk goes; it is built beside it and put in place when complete
#   DISK_MODE    UNCOMPRESSED, or COMPRESSED to SZDD-compress the samples folder's files
#   SAMPLES_DIR  the samples folder (Setup.ini entry 1)
#   FILE_NAMES   Setup.ini entry 8 (UNDERSCORES turns underscores into spaces on install)
#   MSCOMPRESS, INI_TEMPLATE, TEXT_FILE
cmake_minimum_required(VERSION 3.25)

set(work "${DISK_DIR}.partial")
file(REMOVE_RECURSE "${work}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BINARY_DIR}" --component disk
                        --prefix "${work}" --strip
                OUTPUT_QUIET RESULT_VARIABLE install_result)
if(install_result)
  message(FATAL_ERROR "Installing the disk's files into ${work} failed")
endif()

set(samples "${work}/${SAMPLES_DIR}")
file(GLOB_RECURSE sample_files LIST_DIRECTORIES false RELATIVE "${samples}" "${samples}/*")
list(SORT sample_files)

# True when the file is a program or library the host loads by its name.
function(is_host_binary path result)
  file(READ "${path}" head LIMIT 4 HEX)
  if(head STREQUAL "7f454c46")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The installed size is the total of the files as they are before any compression.
set(total_size 0)
foreach(relative ${sample_files})
  file(SIZE "${samples}/${relative}" size)
  math(EXPR total_size "${total_size} + ${size}")
  # The underscore conversion lower-cases a name, capitalises its first letter and turns each
  # underscore into a space: a program or library must come through it unchanged.
  get_filename_component(name "${relative}" NAME)
  string(TOLOWER "${name}" lower)
  string(SUBSTRING "${lower}" 0 1 first)
  string(SUBSTRING "${lower}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  is_host_binary("${samples}/${relative}" binary)
  if(FILE_NAMES STREQUAL UNDERSCORES AND binary AND
     (NOT name STREQUAL "${first}${rest}" OR name MATCHES "_"))
    message(FATAL_ERROR "${relative}: Setup would rename this program or library on install, "
                        "and nothing would find it; give it a capitalised name without "
                        "underscores")
  endif()
endforeach()

if(DISK_MODE STREQUAL COMPRESSED)
  # mscompress writes NAME_ beside NAME; the compressed file takes the original's name, unless
  # it is no smaller, when the original stays (Setup's expansion copies plain files unchanged).
  foreach(relative ${sample_files})
    if(EXISTS "${samples}/${relative}_")
      message(FATAL_ERROR "${relative}_ is in the way of the compressed ${relative}")
    endif()
    list(APPEND absolute_files "${samples}/${relative}")
  endforeach()
  execute_process(COMMAND "${MSCOMPRESS}" ${absolute_files} RESULT_VARIABLE compress_result)
  if(compress_result)
    message(FATAL_ERROR "${MSCOMPRESS} failed on the disk's files")
  endif()
  foreach(path ${absolute_files})
    file(SIZE "${path}" plain_size)
    file(SIZE "${path}_" compressed_size)
    if(compressed_size LESS plain_size)
      file(RENAME "${path}_" "${path}")
    else()
      file(REMOVE "${path}_")
    endif()
  endforeach()
endif()

set(DISK_TOTAL_SIZE ${total_size})
configure_file("${INI_TEMPLATE}" "${work}/Setup.ini" @ONLY NEWLINE_STYLE CRLF)
file(COPY_FILE "${TEXT_FILE}" "${work}/Setup.txt")

file(REMOVE_RECURSE "${DISK_DIR}")
file(RENAME "${work}" "${DISK_DIR}")
