# The distribution disk (its files are installed only as the component "disk"): Setup at its top, and this folder (Setup.ini entry 1) holding the
# samples, the libraries they load and their files.
set(MULLION_DISK_SAMPLES_DIR Samples)

# mullion_add_disk_files(FOLDER FILES...): sample documents that the disk's samples folder holds
# in FOLDER (a subfolder's name, or "." for the folder itself).
function(mullion_add_disk_files folder)
  install(FILES ${ARGN} DESTINATION "${MULLION_DISK_SAMPLES_DIR}/${folder}" COMPONENT disk
          EXCLUDE_FROM_ALL)
  foreach(file ${ARGN})
    get_filename_component(file "${file}" ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY MULLION_DISK_FILES "${file}")
  endforeach()
endfunction()
