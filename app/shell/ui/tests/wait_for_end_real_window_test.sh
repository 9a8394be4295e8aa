#!/usr/bin/env bash
# A wait for the program's end is met when the program ends while the wait is looking at something else.
# The wait tried its condition, found the program still running, and only then asked whether it had
# ended: a program that ended between the two looks was taken for one that ended without the condition.
# The condition here misses once and, while it looks, lets the program end, which is that moment made
# certain.
#
# usage: wait_for_end_real_window_test.sh OUTPUT_FOLDER
set -euo pipefail

output=$1
program=/bin/true  # no window: the waits alone are under test
readonly script_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

sleep 1000 &
program_pid=$!
looked=false
ends_during_the_first_look() {
    if ! $looked; then
        looked=true
        # KILL, not TERM: the look can come before the background shell has become `sleep`, and a shell
        # not yet replaced takes TERM into its own handler, which the program it then runs knows nothing
        # of; `sleep` would run its 1000 s and the wait below with it.
        kill -KILL "$program_pid"
        wait "$program_pid" 2>/dev/null || true
        return 1
    fi
    program_ended
}
wait_until 30 "the program to end" ends_during_the_first_look
program_pid=
echo "a program that ended during the wait's look met the wait for its end"
