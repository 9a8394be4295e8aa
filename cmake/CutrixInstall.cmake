# cutrix_install_rules()
# `cmake --install <build> --prefix <prefix>` lays the program out as a shop installs it: the programs
# in bin/, every shared library of the tree and the libraries' helper programs in lib/cutrix/ (found
# through the RUNPATH, never through the build tree), the seed resources in share/cutrix/seed, the menu
# entries in share/applications/Cutrix/, and last a manifest of every file written, which the uninstaller
# removes again. Tests and benchmarks are not installed.

function(_cutrix_shared_libraries out_var)
    set(libraries "")
    foreach(component IN LISTS CUTRIX_COMPONENTS)
        if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${component}/CMakeLists.txt)
            continue()
        endif()
        _cutrix_collect_targets(${PROJECT_SOURCE_DIR}/${component} targets)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "SHARED_LIBRARY")
                list(APPEND libraries ${target})
            endif()
        endforeach()
    endforeach()
    set(${out_var} ${libraries} PARENT_SCOPE)
endfunction()

function(cutrix_install_rules)
    install(TARGETS CutrixV5 CutrixRemove motionlink-emulator RUNTIME DESTINATION bin)
    _cutrix_shared_libraries(libraries)
    install(TARGETS ${libraries} LIBRARY DESTINATION lib/cutrix)
    # The file library starts its metafile converter and its picture decoders, each under the keeper of
    # its process group, from its own folder.
    install(TARGETS filebridge-metafile-svg filebridge-raw-decode filebridge-magick-decode
        filebridge-helper-keeper RUNTIME DESTINATION lib/cutrix)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/app/res/seed/ DESTINATION share/cutrix/seed PATTERN ".*" EXCLUDE)

    # The single-line fonts the build generates (letterforge/fontgen) join the seed, so that a first start
    # copies them into the program folder's fonts/.
    install(DIRECTORY ${CUTRIX_SHIPPED_FONTS_DIR}/ DESTINATION share/cutrix/seed/fonts PATTERN "*.tmp" EXCLUDE)

    # The menu entries name the programs by the prefix chosen at install time, so they are made then, in
    # the build tree; nothing is written outside the build tree and the prefix.
    install(CODE "set(CUTRIX_DESKTOP_TEMPLATES \"${CMAKE_CURRENT_FUNCTION_LIST_DIR}/desktop\")")
    install(CODE "set(CUTRIX_DESKTOP_MADE \"${CMAKE_BINARY_DIR}/desktop-entries\")")
    install(SCRIPT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/InstallMenuEntries.cmake)

    # Runs after every rule above and in the subfolders: the manifest lists each installed file and
    # itself, by its absolute path under the prefix.
    install(CODE [[
        set(_manifest "${CMAKE_INSTALL_PREFIX}/share/cutrix/install-manifest.txt")
        set(_files ${CMAKE_INSTALL_MANIFEST_FILES} "${_manifest}")
        # The manifest names files as they lie once the staged tree is in place. Whether this CMake lists
        # them with DESTDIR or without, DESTDIR is taken off only where it stands before the prefix, as
        # plain text: a prefix whose path merely begins like DESTDIR keeps every character.
        if(DEFINED ENV{DESTDIR} AND NOT "$ENV{DESTDIR}" STREQUAL "")
            string(LENGTH "$ENV{DESTDIR}" _destdir_length)
            set(_listed ${_files})
            set(_files "")
            foreach(_file IN LISTS _listed)
                string(FIND "${_file}" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/" _at)
                if(_at EQUAL 0)
                    string(SUBSTRING "${_file}" ${_destdir_length} -1 _file)
                endif()
                list(APPEND _files "${_file}")
            endforeach()
        endif()
        list(REMOVE_DUPLICATES _files)
        list(JOIN _files "\n" _lines)
        file(WRITE "$ENV{DESTDIR}${_manifest}" "${_lines}\n")
    ]])
endfunction()
