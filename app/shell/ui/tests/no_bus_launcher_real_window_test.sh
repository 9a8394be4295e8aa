#!/usr/bin/env bash
# The program started the way every real-window test starts it forks no session-bus launcher. Where no
# session bus is named, the D-Bus library starts one by forking the program; a sanitizer build forked
# while another of its threads holds the sanitizer's lock spins for ever in the child, and the parent
# waits for that child before its first window shows. A launcher of its own earlier on the PATH tells
# whether one was started.
#
# usage: no_bus_launcher_real_window_test.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail

program=$1
output=$2
readonly script_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

launcher_folder=$work/launcher
launcher_started=$work/launcher-started
mkdir -p "$launcher_folder"
printf '#!/bin/sh\necho "$*" >>"%s"\nexit 1\n' "$launcher_started" >"$launcher_folder/dbus-launch"
chmod +x "$launcher_folder/dbus-launch"
export PATH="$launcher_folder:$PATH"

start_xvfb
start_program '\[.*\]$'
close_program
[[ ! -e $launcher_started ]] ||
    fail "the program started a session-bus launcher: dbus-launch $(head -n 1 "$launcher_started")"
echo "the program started and ended without a session-bus launcher"
