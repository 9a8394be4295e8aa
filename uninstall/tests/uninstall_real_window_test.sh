#!/usr/bin/env bash
# Installing, using and removing Cutrix as a shop does, on an X server of its own: the tree installed into
# a prefix, the installed program started and closed, then the installed uninstaller run in its window
# and its message answered. Only the uninstaller and the install manifest stay in the prefix, and the
# program's data is gone from the user's folder.
#
# usage: uninstall_real_window_test.sh CMAKE BUILD_FOLDER WINDOW_TEST_HELPERS OUTPUT_FOLDER
set -euo pipefail

cmake=$1
build=$2
script_folder=$3
output=$4
program=

# shellcheck source=../../app/shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

# The user's desktop and menu folders lie in the work folder too: the uninstaller looks there.
export HOME=$work/user
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$output/install.log" || fail "the install failed"
program=$prefix/bin/CutrixV5

start_xvfb
: >"$output/program.log"
start_program '\[.*\]$'
screenshot installed-program
close_program
[[ -s $CUTRIX_HOME/config ]] || fail "the installed program kept no settings"

# The uninstaller asks nothing: it removes at once and says so in a message box, which Enter answers.
main_window=
"$prefix/bin/CutrixRemove" >>"$output/program.log" 2>&1 &
program_pid=$!
wait_for_window '^CutrixRemove$' "$window_timeout" >/dev/null
screenshot uninstaller-message
for ((attempt = 1; attempt <= retries; ++attempt)); do
    program_ended && break
    for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
        focus "$window" && xdotool key Return
    done
    wait_until_quietly $((SECONDS + retry_after)) program_ended && break
done
wait_until "$window_timeout" "the uninstaller to end" program_ended
status=0
wait "$program_pid" || status=$?
program_pid=
((status == 0)) || fail "the uninstaller ended with status $status"

left=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
[[ $left == "./bin/CutrixRemove ./share/cutrix/install-manifest.txt " ]] || fail "left in the prefix: $left"
[[ ! -e $CUTRIX_HOME/config && ! -e $CUTRIX_HOME/Vendor ]] || fail "the program's data stayed"
