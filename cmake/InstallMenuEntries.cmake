# Run by the install script (and by its test, with `cmake -P`): makes the program's menu entries, which
# name the programs by the prefix chosen at install time, and installs them into
# share/applications/Cutrix/ under that prefix.
#
# Expects: CMAKE_INSTALL_PREFIX, CUTRIX_DESKTOP_TEMPLATES (the folder of the *.desktop.in files) and
# CUTRIX_DESKTOP_MADE (a folder of the build tree to make them in, by its absolute path, as the install
# script runs from any folder).
#
# Each install makes its entries in a folder of its own and takes it away again: one build is installed
# into several prefixes at once (its tests do so), and in a folder they shared, one install's entry was
# renamed away under another's.

string(RANDOM LENGTH 16 _cutrix_install_key)
set(_cutrix_made "${CUTRIX_DESKTOP_MADE}/${_cutrix_install_key}")
foreach(_entry CutrixV5 CutrixV5Uninstall)
    configure_file("${CUTRIX_DESKTOP_TEMPLATES}/${_entry}.desktop.in" "${_cutrix_made}/${_entry}.desktop" @ONLY)
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications/Cutrix" TYPE FILE
        FILES "${_cutrix_made}/${_entry}.desktop")
endforeach()
file(REMOVE_RECURSE "${_cutrix_made}")
