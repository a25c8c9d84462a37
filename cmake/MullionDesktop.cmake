# Installation on the user's desktop (cmake --install BUILD --prefix DIR): the samples in bin/,
# the two libraries they load in lib/mullion/, and for each sample a desktop entry in
# share/applications/ and its icon in share/icons/hicolor/. The libraries are private to the
# programs, so they stay out of the loader's search path in a folder of their own; the programs
# find them there through their run path, and beside them on the distribution disk.
include(GNUInstallDirs)
find_program(MULLION_ICOTOOL icotool REQUIRED)

set(MULLION_PRIVATE_LIBDIR "${CMAKE_INSTALL_LIBDIR}/mullion")
set(MULLION_ICONS_DIR "${PROJECT_BINARY_DIR}/icons")

# mullion_add_icon(NAME ICO CONTEXT): installs each size of ICO as
# share/icons/hicolor/<size>/<CONTEXT>/<NAME>.png (CONTEXT is apps or mimetypes).
function(mullion_add_icon name ico context)
  get_filename_component(ico "${ico}" ABSOLUTE)
  set(stamp "${MULLION_ICONS_DIR}/${name}.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DICOTOOL=${MULLION_ICOTOOL}" "-DICO=${ico}" "-DNAME=${name}"
            "-DCONTEXT=${context}" "-DOUTPUT_DIR=${MULLION_ICONS_DIR}/hicolor"
            -P "${PROJECT_SOURCE_DIR}/cmake/extract_icon.cmake"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS "${ico}" "${PROJECT_SOURCE_DIR}/cmake/extract_icon.cmake"
    COMMENT "Converting ${ico} to the icon ${name}")
  add_custom_target(${name}_icon ALL DEPENDS "${stamp}")
endfunction()

# mullion_add_desktop_entry(PROGRAM NAME title [COMMENT text] CATEGORIES list [ICON file.ico]
#                           [MIME_TYPES types...]): installs the sample PROGRAM with a desktop
# entry named after its own title. The icon is the program's own .ico; without one, the
# platform's application icon that its windows show. A program given MIME_TYPES opens one file
# named on its command line.
function(mullion_add_desktop_entry program)
  cmake_parse_arguments(arg "" "NAME;COMMENT;ICON" "CATEGORIES;MIME_TYPES" ${ARGN})
  if(NOT arg_NAME OR NOT arg_CATEGORIES)
    message(FATAL_ERROR "mullion_add_desktop_entry(${program}): NAME and CATEGORIES are needed")
  endif()
  string(TOLOWER "mullion-${program}" id)

  file(RELATIVE_PATH libdir_from_bindir "/${CMAKE_INSTALL_BINDIR}" "/${MULLION_PRIVATE_LIBDIR}")
  set_property(TARGET ${program} APPEND PROPERTY INSTALL_RPATH "$ORIGIN/${libdir_from_bindir}")
  install(TARGETS ${program} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT desktop)

  if(arg_ICON)
    mullion_add_icon(${id} "${arg_ICON}" apps)
  else()
    set(png "${MULLION_ICONS_DIR}/hicolor/32x32/apps/${id}.png")
    add_custom_command(OUTPUT "${png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${MULLION_ICONS_DIR}/hicolor/32x32/apps"
      COMMAND "${CMAKE_COMMAND}" -E env MULLION_DISPLAY=headless
              "$<TARGET_FILE:mullion_application_icon>" "${png}"
      DEPENDS mullion_application_icon
      COMMENT "Drawing the application icon of ${program}")
    add_custom_target(${id}_icon ALL DEPENDS "${png}")
  endif()

  set(exec_arguments "")
  set(mime_line "")
  if(arg_MIME_TYPES)
    set(exec_arguments " %f")
    list(JOIN arg_MIME_TYPES ";" mime_types)
    set(mime_line "MimeType=${mime_types};\n")
  endif()
  list(JOIN arg_CATEGORIES ";" categories)
  set(comment_line "")
  if(arg_COMMENT)
    set(comment_line "Comment=${arg_COMMENT}\n")
  endif()
  # Exec names the installed program by its absolute path, known only once the prefix is: the
  # entry is completed at install time.
  set(template "${PROJECT_BINARY_DIR}/applications/${id}.desktop.in")
  file(WRITE "${template}"
       "[Desktop Entry]\nType=Application\nName=${arg_NAME}\n${comment_line}"
       "Exec=@exec@${exec_arguments}\nIcon=${id}\nTerminal=false\n"
       "Categories=${categories};\n${mime_line}")
  install(CODE "set(MULLION_ENTRY_TEMPLATE \"${template}\")
                set(MULLION_ENTRY_PROGRAM \"${CMAKE_INSTALL_BINDIR}/${program}\")
                set(MULLION_ENTRY_DESTINATION \"${CMAKE_INSTALL_DATADIR}/applications\")
                include(\"${PROJECT_SOURCE_DIR}/cmake/install_desktop_entry.cmake\")"
          COMPONENT desktop)
endfunction()
