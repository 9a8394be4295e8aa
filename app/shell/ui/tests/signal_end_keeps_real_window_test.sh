#!/usr/bin/env bash
# What the program keeps when it ends with nobody to ask, on an X server of its own with a small screen
# (1024 x 768) under a window manager, as a logout or a shutdown ends it:
# - the first start opens the main window over the whole screen even where no window manager takes its
#   request to be maximised, as at a login that starts the program first (it opened at 693 x 559), and
#   so does the start after an end by HUP; under a window manager it is maximised;
# - a document of three squares, copied and pasted twice (nine squares) and not saved, ended by TERM:
#   the program ends within 5 s, writes nothing over the document, and the next start says that the
#   drawing was kept and offers it; opened, it is the drawing of that document with its nine squares,
#   which Save then writes there (the drawing used to be lost without a word);
# - ended by HUP while maximised, the window comes back maximised; made a window of its own, moved and
#   sized, and ended by TERM, it comes back at that place and size;
# - killed with `kill -9` after the same changes, the next start offers the drawing as it was at the last
#   change; killed after the changes and two Undo steps, it offers the drawing on the screen (three
#   squares), not the steps undone, and the offer says when the drawing was kept;
# - two runs on one program folder (two logins of one user) ended together by TERM each keep their own
#   drawing, and neither's start offered the other's while it ran.
# The offer's and the windows' screenshots stay in OUTPUT_FOLDER.
#
# usage: signal_end_keeps_real_window_test.sh PROGRAM DOCUMENT_WRITER CHECKER SHOWN_MESSAGES_PLUGIN
#                                             OUTPUT_FOLDER
#   DOCUMENT_WRITER writes the document of three squares (DrawingLoanRealWindowCheck --write-document);
#   CHECKER exits 0 for a document of the nine squares (KeptDrawingRealWindowCheck).
set -euo pipefail

program=$1
writer=$2
checker=$3
plugin=$4
output=$5
readonly script_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

readonly small_screen=1024x768
# The longest a signal's end may take, from the signal to the process gone.
readonly longest_end_ms=5000

document=$work/three-squares.lcx
QT_QPA_PLATFORM=offscreen "$writer" --write-document "$document" || fail "the document could not be written"
cp "$document" "$work/three-squares.original"
kept_text=$(kept_offer "$document")
readonly kept_text

# The window manager's own key that gives a maximised window its own place again, as its menu does.
cat >"$work/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="W-Down"><action name="Unmaximize"/></keybind>
  </keyboard>
</openbox_config>
XML
rm -f "$output"/*.png "$output/ends.txt"
start_xvfb "$small_screen"
record_shown_messages "$plugin"

# start_unplaced TITLE [ARGUMENT...]: the program started without a geometry of its own, so that where its
# window stands is the program's choice; its main window is found by the title.
start_unplaced() {
    local title=$1
    shift
    main_window=
    : >"$output/program.log"
    "$program" --no-splash "$@" >>"$output/program.log" 2>&1 &
    program_pid=$!
    main_window=$(wait_for_window "$title" "$window_timeout")
}

# end_by SIGNAL NAME: fails unless the program ends through its normal end within longest_end_ms.
end_by() {
    local signal=$1 name=$2 sent ended status=0
    sent=$(date +%s%3N)
    kill "-$signal" "$program_pid"
    wait_until "$window_timeout" "the program to end after $signal" program_ended
    ended=$(date +%s%3N)
    wait "$program_pid" || status=$?
    program_pid=
    ((status == 0)) || fail "$name: the program ended by $signal with status $status"
    echo "$name: ended $((ended - sent)) ms after $signal" | tee -a "$output/ends.txt"
    ((ended - sent <= longest_end_ms)) || fail "$name: the program ended $((ended - sent)) ms after $signal"
}

# open_the_kept_drawing_and_save NAME [SQUARES]: opens the kept drawing from the start's offer and saves
# it where its document lies, which must then hold SQUARES squares (nine when not given).
open_the_kept_drawing_and_save() {
    answer_message_matching "$1-offer" "$kept_text"
    wait_until "$step_timeout" "the kept drawing to open as its document" main_title_is '\[three-squares\.lcx\]$'
    settle
    screenshot "$1-opened"
    touch -d @0 "$document"
    press_in_main_window ctrl+s
    wait_until "$step_timeout" "the document to be saved" document_saved
    "$checker" "$document" "${2:-9}" ||
        fail "$1: the document saved from the kept drawing is not the drawing on the screen"
    local picture
    for picture in "$shown_messages"-message-*.png; do
        [[ -e $picture ]] && mv "$picture" "$output/$1-${picture##*-}"
    done
}
document_changed() { ! cmp -s "$document" "$work/three-squares.original"; }
document_saved() { (($(stat -c %Y "$document") != 0)); }
# The place in the undo history that the running program keeps beside its snapshots.
history_place_is() { [[ $(cat "$CUTRIX_HOME"/temp/run-*.place 2>/dev/null) == "$1" ]]; }
window_fills_screen() { [[ $(window_place) == "0,0 $small_screen" ]]; }
window_place() { xdotool getwindowgeometry "$main_window" | awk '$1 == "Position:" { p = $2 } $1 == "Geometry:" { g = $2 } END { print p, g }'; }
placed_at() { ! is_maximised && [[ $(window_place) == "$1" ]]; }

# A first start on a small screen where no window manager takes the request to maximise (one that comes
# up after the program, as at a login): the window takes the whole screen, as it does when ended by HUP
# and started again.
start_unplaced '\[.*\]$'
wait_until "$window_timeout" "the window to take the whole screen at the first start" window_fills_screen
screenshot first-start
end_by HUP first-start
start_unplaced '\[.*\]$'
wait_until "$window_timeout" "the window to take the whole screen after HUP" window_fills_screen
close_program

# Under a window manager, with the document: maximised, as the window was when the program closed.
start_window_manager --config-file "$work/openbox.xml"
start_unplaced '\[three-squares\.lcx\]$' "$document"
wait_until "$window_timeout" "the window to be maximised" is_maximised

# A change not saved, ended by TERM: kept, and offered at the next start.
paste_drawing_twice changed-then-term
end_by TERM changed-then-term
(($(kept_drawings) == 1)) || fail "the changed drawing was not kept"
! document_changed || fail "the end wrote over the user's document"
start_unplaced '\[.*\]$'
open_the_kept_drawing_and_save term
(($(kept_drawings) == 0)) || fail "the kept drawing stayed after it was opened"

# Ended by HUP while maximised: maximised again.
wait_until "$step_timeout" "the window to be maximised as it was at TERM" is_maximised
end_by HUP maximised
start_unplaced '\[.*\]$'
wait_until "$window_timeout" "the window to be maximised as it was at HUP" is_maximised
expect_no_message "A start after a saved drawing"
screenshot after-hup

# A window of its own, moved and sized, ended by TERM: back at its place and size.
focus_main_window || fail "the main window cannot take the keyboard"
xdotool key super+Down
wait_until "$step_timeout" "the window to be a window of its own" eval '! is_maximised'
xdotool windowsize "$main_window" 760 540
xdotool windowmove "$main_window" 90 70
settle
place=$(window_place)
screenshot placed
end_by TERM placed
start_unplaced '\[.*\]$'
wait_until "$window_timeout" "the window to stand where it stood at TERM ($place)" placed_at "$place"
screenshot placed-again
close_program

# Killed after a change: the drawing of the last change is offered.
cp "$work/three-squares.original" "$document"
start_unplaced '\[three-squares\.lcx\]$' "$document"
paste_drawing_twice changed-then-kill
kill -KILL "$program_pid"
wait_until "$window_timeout" "the program to be killed" program_ended
wait "$program_pid" || true
program_pid=
start_unplaced '\[.*\]$'
open_the_kept_drawing_and_save kill
close_program

# Killed after the same changes and two Undo steps: the drawing offered is the one on the screen, the
# three squares, not the nine of the steps undone (those came back, and Save wrote them into the user's
# document); saved, the document holds the three.
cp "$work/three-squares.original" "$document"
start_unplaced '\[three-squares\.lcx\]$' "$document"
paste_drawing_twice changed-undone
press_in_main_window ctrl+z
press_in_main_window ctrl+z
wait_until "$step_timeout" "the two Undo steps to be taken" history_place_is 2
settle
screenshot undone-then-kill
kill -KILL "$program_pid"
wait_until "$window_timeout" "the program to be killed" program_ended
wait "$program_pid" || true
program_pid=
start_unplaced '\[.*\]$'
open_the_kept_drawing_and_save undone 3
close_program

# Two runs on one program folder, as two logins of one user start it (a runtime folder each, so that the
# single-instance channel does not join them): the first has a document of three squares, pasted twice
# and not saved; the second starts meanwhile with a document of its own, and its start offers nothing
# (it used to offer the first's drawing while the first still ran, and its No removed the first's note).
# The second's document changed the same way, both end together by TERM, as a logout ends them, and each
# keeps its own (the kept drawing used to hold the second's alone). The next start offers one of the two;
# opened and saved, its document holds the nine squares; the start after offers the other.
first_pid=
# The helpers end the program they know of; the first run is ended here too, should the test fail.
trap '[[ -n $first_pid ]] && kill "$first_pid" 2>/dev/null; cleanup' EXIT

for name in first second; do
    QT_QPA_PLATFORM=offscreen "$writer" --write-document "$work/$name.lcx" ||
        fail "the document $name.lcx could not be written"
done
# The first run, its drawing changed and not saved.
start_unplaced '\[first\.lcx\]$' "$work/first.lcx"
paste_drawing_twice first-changed
first_pid=$program_pid

# The second run, with a runtime folder of its own: up with its document, and nothing offered.
mkdir -m 700 "$work/second-run"
program_pid=
main_window=
XDG_RUNTIME_DIR=$work/second-run "$program" --no-splash "$work/second.lcx" \
    >>"$output/program.log" 2>&1 &
program_pid=$!
second_up_or_asking() { new_message_shown || has_window '\[second\.lcx\]$'; }
wait_until "$window_timeout" "the second run to show its document" second_up_or_asking
! new_message_shown ||
    fail "the second run's start, while the first ran, said: $(sed -n "$((messages_seen + 1))p" "$shown_messages")"
main_window=$(window_of '\[second\.lcx\]$')
expect_no_message "The second run's start while the first ran"
paste_drawing_twice second-changed

# Both end together, as a logout ends them.
second_pid=$program_pid
kill -TERM "$first_pid" "$second_pid"
both_ended() { process_ended "$first_pid" && process_ended "$second_pid"; }
wait_until "$window_timeout" "both runs to end after TERM" both_ended
for pid in "$first_pid" "$second_pid"; do
    status=0
    wait "$pid" || status=$?
    ((status == 0)) || fail "a run ended by TERM with status $status"
done
first_pid=
program_pid=
(($(kept_drawings) == 2)) || fail "$(kept_drawings) drawings were kept of the two runs"

# open_offered_and_save NAME DOCUMENT: the next start offers the drawing of DOCUMENT ("*" for either);
# opened and saved, the document holds the nine squares. Sets `opened` to the document's name.
open_offered_and_save() {
    local name=$1 document=$2
    start_unplaced '\[.*\]$'
    answer_message_matching "$name-offer" "$(kept_offer "$document")"
    wait_until "$step_timeout" "the kept drawing to open as its document" main_title_is '\[(first|second)\.lcx\]$'
    opened=$(xdotool getwindowname "$main_window" | sed -E 's/.*\[(first|second)\.lcx\]$/\1/')
    settle
    screenshot "$name-opened"
    touch -d @0 "$work/$opened.lcx"
    press_in_main_window ctrl+s
    saved() { (($(stat -c %Y "$work/$opened.lcx") != 0)); }
    wait_until "$step_timeout" "the document to be saved" saved
    "$checker" "$work/$opened.lcx" || fail "$name: $opened.lcx saved from the kept drawing is not the drawing of its run"
    close_program
}
open_offered_and_save next '*'
other=first
[[ $opened == first ]] && other=second
open_offered_and_save after "$work/$other.lcx"
[[ $opened == "$other" ]] || fail "the start after offered $opened.lcx again, not $other.lcx"
start_unplaced '\[.*\]$'
expect_no_message "A start after both kept drawings were saved"
close_program
