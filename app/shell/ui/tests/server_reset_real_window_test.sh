#!/usr/bin/env bash
# The real-window tests' X server does not reset when its last client leaves. Every look for a window is
# a client that comes and goes, and while the program is not connected yet, a reset at that moment
# drops the program's connection half made: it then ends for want of a display. A reset also clears
# the root window's properties, which is how this test sees one.
#
# usage: server_reset_real_window_test.sh OUTPUT_FOLDER
set -euo pipefail

output=$1
program=/bin/false  # no program: the server alone is under test
readonly script_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

start_xvfb
xprop -root -format CUTRIX_SERVER_MARK 8s -set CUTRIX_SERVER_MARK kept
# The setting client has left: with nobody else connected, a resetting server starts over now.
for _ in 1 2 3; do
    xprop -root >/dev/null
done
mark=$(xprop -root CUTRIX_SERVER_MARK 2>/dev/null || true)
[[ $mark == *'"kept"'* ]] || fail "the X server reset when its last client left: the root window's mark is '$mark'"
echo "the X server kept its state after its last client left"
