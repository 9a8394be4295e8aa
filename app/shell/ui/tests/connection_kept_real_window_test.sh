#!/usr/bin/env bash
# The connection chosen outlives a kill, on an X server of its own with two machines: one on a USB serial
# device (ttyUSB0, with its stable name in serial/by-id), the other on the network (loopback). A first
# start on USB:Auto runs a job on the USB machine; the operator then chooses the network in the
# connection dialog, with 127.0.0.1 as its default address, and Start runs the next job there; then
# `kill -9`, as a crash or a power cut ends the program. After the next start (the kept drawing opened),
# Start sends the job to the network machine, or asks: nothing reaches the USB machine without a yes.
# Screenshots of the dialog stay in OUTPUT_FOLDER.
#
# usage: connection_kept_real_window_test.sh PROGRAM EMULATOR CONTROLS SHOWN_MESSAGES_PLUGIN OUTPUT_FOLDER
#   CONTROLS prints where the main window's controls stand.
set -euo pipefail

program=$1
emulator=$2
controls=$3
plugin=$4
output=$5
readonly script_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

rm -f "$output"/*.png
use_usb_serial_device
usb_kept=$work/usb-kept
network_kept=$work/network-kept
mkdir -p "$usb_kept" "$network_kept" "$work/usb-controller" "$work/network-controller"
# Each machine keeps its own state; the program's network reaches the one started last.
start_emulator "$emulator" --serial --serial-link "$CUTRIX_SERIAL_DIR/ttyUSB0" --state "$work/usb-controller" \
    --keep-jobs "$usb_kept"
start_emulator "$emulator" --state "$work/network-controller" --keep-jobs "$network_kept"

drawing=$work/circle.dxf
write_circle_drawing "$drawing" 200

start_xvfb
read_layout "$controls"
control_place start start
control_place connection connection

record_shown_messages "$plugin"
start_program_and_import "$drawing"
wait_for_import_to_end

# run_job FILE WHAT: Start, and the job kept as FILE by the machine that ran it. The box of a small job may
# come and go between two looks, so Start is given again only while neither it nor the job has been seen.
run_job() {
    click_until "$start_x" "$start_y" box_or_job "$1"
    wait_until "$window_timeout" "$2 to run the job" file_written "$1"
    wait_until "$window_timeout" "Start to end" only_main_window
    expect_no_message "Start on $2"
}

box_or_job() { has_untitled_window || file_written "$1"; }

# A first start with one machine on USB takes it without a question.
run_job "$usb_kept/job-1.zint" "the USB machine"

# The dialog opens on the USB choice; Down checks the network, and three Tabs on lead to the default
# address, which Tab leaves again for the choice to take it.
click_until_a_window_shows "$connection_x" "$connection_y"
dialog=$(window_beside_main)
settle
screenshot connection-dialog-opened
focus "$dialog" || fail "the connection dialog cannot take the keyboard"
xdotool key Down
settle
focus "$dialog" || fail "the connection dialog cannot take the keyboard"
xdotool key Tab Tab Tab ctrl+a
xdotool type --delay 20 127.0.0.1
xdotool key Tab
settle
screenshot connection-dialog-network
focus "$dialog" || fail "the connection dialog cannot take the keyboard"
xdotool key Escape
wait_until "$step_timeout" "the connection dialog to close" window_gone "$dialog"
settle
expect_no_message "The choice of the network"

run_job "$network_kept/job-1.zint" "the network machine"

# A Start given again while a loaded machine was slow to show its box may have run a job twice: what
# counts is what each machine took after the kill.
jobs_in() { find "$1" -name 'job-*.zint' | wc -l; }
usb_jobs_before_kill=$(jobs_in "$usb_kept")
network_jobs_before_kill=$(jobs_in "$network_kept")
kill -KILL "$program_pid"
wait_until "$window_timeout" "the program to be killed" program_ended
wait "$program_pid" || true
program_pid=

start_program '\[.*\]$'
answer_message_matching offer "$(kept_offer)"
settle
screenshot restarted

# Start after the kill: the job goes to the network machine, or a question comes; its default answer, No,
# sends nothing.
usb_took_a_job() { (($(jobs_in "$usb_kept") > usb_jobs_before_kill)); }
network_took_a_job() { (($(jobs_in "$network_kept") > network_jobs_before_kill)); }
job_or_question() { network_took_a_job || usb_took_a_job || new_message_shown; }
box_job_or_question() { has_untitled_window || job_or_question; }
click_until "$start_x" "$start_y" box_job_or_question
wait_until "$window_timeout" "Start to send the job or ask" job_or_question
if new_message_shown; then
    messages_seen=$((messages_seen + 1))
    shown=$(sed -n "${messages_seen}p" "$shown_messages")
    [[ $shown == *"Go on with the machine on"* ]] || fail "Start after the kill brought the message '$shown'"
    box=$(sed -n "${messages_seen}p" "$shown_messages-windows")
    wait_until "$step_timeout" "the question to show" window_shown "$box"
    settle
    screenshot asked
    focus "$box" || fail "the question cannot take the keyboard"
    xdotool key Return
    wait_until "$step_timeout" "the question to close" window_gone "$box"
fi
wait_until "$window_timeout" "Start to end" only_main_window
! usb_took_a_job || fail "after the kill, Start ran the job on the USB machine without a question"
# The program is left running: the exit at the end of the script ends it with the X server, since Exit
# would only stop at the question about saving the drawing.
