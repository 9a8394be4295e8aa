# The files the build reads from installed Debian packages by path rather than through find_package or
# pkg-config: the sources of the shipped single-line fonts. They are checked as soon as the tree is
# configured, so that a missing package is named at once instead of surfacing, deep in the build, as a
# file the build has no rule to make.

set(CUTRIX_HERSHEY_FONTS /usr/share/hershey-fonts CACHE PATH "The Hershey font sets (Debian: hershey-fonts-data)")
set(CUTRIX_HERSHEY_ACKNOWLEDGEMENT /usr/share/doc/hershey-fonts-data/copyright CACHE FILEPATH
    "The acknowledgement that goes with the Hershey data")
set(CUTRIX_CJK_OUTLINE_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH
    "The outline font whose ideographs the big font is made from (Debian: fonts-wqy-microhei)")
# The Hershey sets the generator reads (the file names without their .jhf ending).
set(CUTRIX_HERSHEY_SETS rowmans rowmand timesr scripts gothiceng)

# cutrix_require_package_files(<Debian package> <cache variable that locates the files> <files...>)
# Notes every file that does not exist, with the package that installs it and the variable that points
# at it; cutrix_stop_on_missing_package_files() then ends the configuration naming them all.
function(cutrix_require_package_files package variable)
    foreach(file IN LISTS ARGN)
        if(NOT EXISTS "${file}")
            set_property(GLOBAL APPEND PROPERTY CUTRIX_MISSING_PACKAGE_FILES
                "    ${file} (package ${package}, cache variable ${variable})")
            set_property(GLOBAL APPEND PROPERTY CUTRIX_MISSING_PACKAGES ${package})
        endif()
    endforeach()
endfunction()

function(cutrix_stop_on_missing_package_files)
    get_property(files GLOBAL PROPERTY CUTRIX_MISSING_PACKAGE_FILES)
    if(NOT files)
        return()
    endif()
    get_property(packages GLOBAL PROPERTY CUTRIX_MISSING_PACKAGES)
    list(REMOVE_DUPLICATES packages)
    list(JOIN files "\n" file_lines)
    list(JOIN packages " " package_words)
    # Indented lines are printed as they are, not reflowed.
    message(FATAL_ERROR " Files that the build reads are missing:\n${file_lines}\n"
        "  Install the Debian packages that hold them: apt-get install ${package_words}\n"
        "  (scripts/install-deps.sh installs every package the build needs),\n"
        "  or set the cache variables to where the files are.")
endfunction()

list(TRANSFORM CUTRIX_HERSHEY_SETS PREPEND ${CUTRIX_HERSHEY_FONTS}/ OUTPUT_VARIABLE _hershey_files)
list(TRANSFORM _hershey_files APPEND .jhf)
cutrix_require_package_files(hershey-fonts-data CUTRIX_HERSHEY_FONTS ${_hershey_files})
cutrix_require_package_files(hershey-fonts-data CUTRIX_HERSHEY_ACKNOWLEDGEMENT ${CUTRIX_HERSHEY_ACKNOWLEDGEMENT})
cutrix_require_package_files(fonts-wqy-microhei CUTRIX_CJK_OUTLINE_FONT ${CUTRIX_CJK_OUTLINE_FONT})
cutrix_stop_on_missing_package_files()

# The window-close catch reads one of Qt's private headers, which Debian ships apart from the rest of
# Qt's headers. Without them Qt's own target names a folder that is not there and the configuration ends
# with a message that names no package, so they are looked for here, once Qt is found.
function(cutrix_require_qt_private_headers)
    get_target_property(private_dirs Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
    list(GET private_dirs 0 versioned_dir)
    set(CUTRIX_QT_PRIVATE_HEADER "${versioned_dir}/QtGui/qpa/qwindowsysteminterface_p.h" CACHE FILEPATH
        "A private Qt header the build includes (Debian: qt6-base-private-dev)")
    cutrix_require_package_files(qt6-base-private-dev CUTRIX_QT_PRIVATE_HEADER ${CUTRIX_QT_PRIVATE_HEADER})
    cutrix_stop_on_missing_package_files()
endfunction()
