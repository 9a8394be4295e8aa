#!/usr/bin/env bash
# Start and Download of the installed program beside a temp/ that is a link to a folder of the user's, on
# an X server of its own with a controller emulator on loopback. The start names the link; Start and
# then Download each say in one message where the job's file goes and why nothing was sent, and neither
# makes nor leaves anything in the user's folder; the controller runs and stores nothing.
#
# usage: linked_temp_real_window_test.sh CMAKE BUILD_FOLDER EMULATOR CHECKER CONTROLS SHOWN_MESSAGES_PLUGIN
#                                        OUTPUT_FOLDER
#   CHECKER writes the program folder's settings with the controller at 127.0.0.1
#   (StartJobRealWindowCheck --connect-loopback); CONTROLS prints where the main window's controls stand.
set -euo pipefail

cmake=$1
build=$2
emulator=$3
checker=$4
controls=$5
plugin=$6
output=$7
readonly script_folder=$(cd "$(dirname "$0")" && pwd)
program=

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$output/install.log" || fail "the install failed"
program=$prefix/bin/CutrixV5

drawing=$work/drawing.dxf
kept=$work/kept
/usr/bin/python3 "$script_folder/real_window_drawing.py" "$drawing"
QT_QPA_PLATFORM=offscreen "$checker" --connect-loopback || fail "the settings could not be written"
mkdir -p "$kept"
start_emulator "$emulator" --keep-jobs "$kept"

start_xvfb
read_layout "$controls"
control_place start start
control_place download download

# A first start makes the program folder the program's; then the user's folder, with a file of theirs,
# takes the place of temp/.
: >"$output/program.log"
start_program '\[.*\]$'
close_program
[[ -s $CUTRIX_HOME/softcheck ]] || fail "the first start did not take the program folder: $(ls -A "$CUTRIX_HOME")"
users=$work/users
mkdir -p "$users"
echo "the user's own notes" >"$users/notes.txt"
rm -rf "$CUTRIX_HOME/temp"
ln -s "$users" "$CUTRIX_HOME/temp"
users_folder() { (cd "$users" && find . -printf '%p %s\n' | sort); }
users_before=$(users_folder)

record_shown_messages "$plugin"
start_program '\[.*\]$'
answer_message links-at-start "These entries of the program folder $CUTRIX_HOME are links to other places. Cutrix writes nothing through them and leaves them as they are, so what it would keep there is not kept: temp"
press_in_main_window ctrl+i
import_dialog=$(wait_for_window '.' "$step_timeout")
choose_file "$import_dialog" "$drawing"
wait_for_import_to_end

refusal="The job's file goes to the program's temp folder, which is a link to another place: Cutrix writes nothing through it and leaves it as it is, so nothing was sent to the machine. Make it a folder of its own again to start or download jobs. Folder: $CUTRIX_HOME/temp"

click_until_a_window_shows "$start_x" "$start_y"
answer_message start-refused "$refusal"
expect_no_message "Start"

click_until_a_window_shows "$download_x" "$download_y"
naming=$(window_of '^Name document$')
[[ -n $naming ]] || fail "Download asked for no document name: $(list_windows)"
focus "$naming" || fail "the naming box cannot take the keyboard"
xdotool key ctrl+a
xdotool type --delay 20 LINKTEST
xdotool key Return
answer_message download-refused "$refusal"
expect_no_message "Download"

[[ -L $CUTRIX_HOME/temp ]] || fail "the link temp/ was replaced"
[[ $(users_folder) == "$users_before" ]] ||
    fail "the user's folder changed: $(diff <(echo "$users_before") <(users_folder))"
[[ -z $(ls -A "$kept") ]] || fail "the controller ran a job: $(ls -A "$kept")"
! grep -rqa LINKTEST "$work/controller" || fail "the controller stored the document"
# The program is left running: the exit at the end of the script ends it with the X server, since Exit
# would only stop at the question about saving the imported drawing.
