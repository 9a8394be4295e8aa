#!/usr/bin/env bash
# The page the program remembers is in view at its next start: on an X server of its own at 1280x800,
# under a window manager that maximises the main window as a desktop does, the program is started,
# Config > Page Setting makes the page 1000 x 1000 mm, the program is closed and started again, and the
# screen shows the page's frame whole, its four sides on the screen, both times. The window takes its
# final size only after its first paint (maximised, its bars wrapped to its width): a page fitted to the
# first size lost its top edge and a strip at the bottom. Screenshots stay in the output folder.
#
# usage: whole_page_start_real_window_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail

program=$1
output=$2
readonly script_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

readonly page_title='^(Page setting|页面设置)$'

start_xvfb
start_window_manager

# Starts the program as a desktop does, without a geometry of its own, and waits for its window to be
# maximised and the program to have painted it.
start_maximised() {
    main_window=
    "$program" >>"$output/program.log" 2>&1 &
    program_pid=$!
    main_window=$(wait_for_window '\[.*\]$' "$window_timeout")
    wait_for "$step_timeout" is_maximised || fail "the main window is not maximised"
    settle
}

# expect_whole_page NAME: a screenshot of that name shows the page's frame closed on all four sides.
expect_whole_page() {
    screenshot "$1"
    local frame
    frame=$(/usr/bin/python3 "$script_folder/page_frame.py" "$output/$1.xwd") ||
        fail "$1: the page is not whole on the screen: $frame"
    echo "$1: the page's frame stands at $frame (left top right bottom)"
}

# Config is the fourth menu: Alt+S opens it, and Page Setting is its third item.
run_page_setting() {
    focus_main_window || return 0
    xdotool key Escape
    xdotool key alt+s
    wait_until_quietly "$retry_after" has_untitled_window || return 0  # the caller tries again
    xdotool key Down Down Return
}

# File > Exit, answering No to the question whether to save the drawing that the page change modified.
close_without_saving() {
    local question
    run_file_menu_item Up
    wait_until "$step_timeout" "the save question" has_untitled_window
    question=$(window_beside_main)
    screenshot save-question
    focus "$question" || fail "the save question cannot take the keyboard"
    xdotool key alt+n
    wait_until "$step_timeout" "the main window to close" main_window_gone
    close_program
}

# The width and the height are the dialog's first two fields; Enter presses OK.
set_page() {
    local dialog
    dialog=$(open_dialog "$page_title" run_page_setting)
    focus "$dialog" || fail "the page setting cannot take the keyboard"
    xdotool key ctrl+a
    xdotool type "$1"
    xdotool key Tab ctrl+a
    xdotool type "$2"
    xdotool key Return
    wait_until "$step_timeout" "the page setting to close" window_gone "$dialog"
    settle
}

: >"$output/program.log"
start_maximised
expect_whole_page first-start
set_page 1000 1000
expect_whole_page page-set
close_without_saving
start_maximised
expect_whole_page second-start
close_program
echo "whole page at start real-window test passed"
