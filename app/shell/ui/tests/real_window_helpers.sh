# Shared by the real-window tests: an X server of their own, the program found by its windows and driven
# by keystrokes and clicks, screenshots, and a fresh program folder and environment for the run.
#
# Sourced by a test script after it has set `program` (the program to start) and `output` (the folder
# that keeps the log and the screenshots), and `script_folder`. It makes a work folder ($work), removed
# at exit together with the X server and the program.
#
# Every wait is on a condition (a window showing or gone, a file written, a process ended), never on the
# clock alone. A loaded machine makes a sanitizer build slow, not stuck: so a wait's bound counts only
# the seconds in which none of the watched processes (the program, the X server, and whatever a test
# adds to `watched_pids`) ran or waited for a processor. A wait fails when the program ended without the
# condition, when they all stayed idle that long, or after `give_up_after` seconds however busy they
# were; its message says what it saw last.
readonly window_timeout=180  # idle seconds: a sanitizer build starts and ends slowly
readonly step_timeout=60
readonly retry_after=15  # seconds without an answer before a key or click is given again
readonly retries=8
readonly give_up_after=600  # seconds, well inside CTest's timeout, so that the failure says why
readonly screen_size=1280x800
readonly poll_interval=0.2

work=$(mktemp -d "${TMPDIR:-/tmp}/cutrix-real-window-XXXXXX")
mkdir -p "$output"
rm -f "$output"/*.xwd

xvfb_pid=
program_pid=
main_window=
root_window=
watched_pids=()  # more processes whose work a wait waits for, such as a controller emulator
emulator_pid=     # the emulator started last
emulator_pids=()  # every emulator that start_emulator started
wm_pid=

cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true
    [[ -n $emulator_pid ]] && kill "$emulator_pid" 2>/dev/null || true
    local pid
    for pid in "${emulator_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# Under `set -e` a command that fails outside a test of its own ends the script; say which, or the run
# would end with no word of why.
trap 'echo "FAILED: \"$BASH_COMMAND\" ended with status $? (line $LINENO)" >&2' ERR

screenshot() {
    xwd -root -silent -display "${DISPLAY:-}" >"$output/$1.xwd" 2>/dev/null || true
}

# Colours the canvas draws in and nothing else on the screen takes: the select tool's drag previews and
# the selection's centre cross.
readonly drag_preview_colour=0,128,200
readonly selection_centre_colour=255,0,255

# look_for_colour NAME RED,GREEN,BLUE: takes a screenshot of that name and counts its pixels of the colour:
# `colour_count`, and their middle in screen pixels, `colour_x` and `colour_y` (empty when there are none).
look_for_colour() {
    screenshot "$1"
    read -r colour_count colour_x colour_y < <(/usr/bin/python3 "$script_folder/screen_colour.py" "$output/$1.xwd" "$2") ||
        fail "the screenshot $1 could not be read"
}

# find_selection_centre NAME: where the canvas draws the selection's centre cross, in a screenshot of that
# name: `centre_x` and `centre_y` in screen pixels.
find_selection_centre() {
    look_for_colour "$1" "$selection_centre_colour"
    ((colour_count > 0)) || fail "no selection centre on the screen ($1)"
    centre_x=$colour_x
    centre_y=$colour_y
}

# drag_quarter_turn RADIUS: with the rotate tool chosen, a drag from RADIUS pixels right of the selection's
# centre (`centre_x`, `centre_y`) a quarter turn about it, to RADIUS above it. It is given in steps, as a
# hand moves, so that the preview follows it; the screenshot "turning" shows the preview before the
# button is let go, and the function returns once the program has handled the release.
drag_quarter_turn() {
    local radius=$1 angle x y
    xdotool mousemove "$((centre_x + radius))" "$centre_y" mousedown 1
    for angle in 10 20 30 40 50 60 70 80 90; do
        read -r x y < <(/usr/bin/python3 -c "import math; a = math.radians($angle); \
print(round($centre_x + $radius * math.cos(a)), round($centre_y - $radius * math.sin(a)))")
        xdotool mousemove "$x" "$y"
        sleep 0.1  # the pace of a hand, not a wait for anything
    done
    screenshot turning
    xdotool mouseup 1
    settle
}

# The program's visible windows with their titles, to tell what stood in the way.
list_windows() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
        echo "  window $window: '$(xdotool getwindowname "$window" 2>/dev/null)'"
    done
}

fail() {
    echo "FAILED: $*" >&2
    if [[ -n $program_pid ]]; then
        describe_program >&2
    fi
    screenshot failure
    exit 1
}

# What the program was doing: its windows, its threads' states, its child processes, how far its start-up
# came while there is no main window yet, and the end of its log.
describe_program() {
    if program_ended; then
        echo "the program ($program_pid) has ended"
    else
        echo "the program's visible windows:"
        list_windows
        echo "its threads (state, processor ticks so far):"
        local task
        for task in /proc/"$program_pid"/task/*; do
            read_thread "$task/stat" && echo "  $(<"$task/comm"): $thread_state, $thread_ticks"
        done 2>/dev/null
        # A child that never goes on to its own program (a forked helper stuck in a lock) holds the
        # program up without being one of its threads.
        echo "its child processes (pid, state, processor time, name):"
        ps -o pid=,stat=,time=,comm= --ppid "$program_pid" 2>/dev/null | sed 's/^/  /' || true
        [[ -n $main_window ]] || describe_start_up
    fi
    if [[ -s $output/program.log ]]; then
        echo "the end of its log:"
        tail -n 20 "$output/program.log" | sed 's/^/  /'
    fi
}

# How far start-up came before the main window, told from what it leaves behind in order: the program
# folder seeded, the single-instance channel listening, and its windows made (shown or not).
describe_start_up() {
    echo "its start-up so far:"
    echo "  files in the program folder: $(find "$CUTRIX_HOME" -type f 2>/dev/null | wc -l)"
    local channel='not listening'
    [[ -z $(find "$XDG_RUNTIME_DIR" -type s 2>/dev/null) ]] || channel=listening
    echo "  single-instance channel: $channel"
    echo "  windows made: $(xdotool search --pid "$program_pid" 2>/dev/null | wc -l)"
}

# Reads a thread's /proc stat line into `thread_state` (R running or waiting for a processor, D waiting
# for a disk, S asleep ...) and `thread_ticks` (processor time so far). The command name may hold spaces,
# so the fields are counted after its closing parenthesis. Builtins only: it runs many times a second.
read_thread() {
    local line
    local -a fields
    read -r line 2>/dev/null <"$1" || return 1  # quiet too when the thread has gone
    read -r -a fields <<<"${line##*) }"
    thread_state=${fields[0]}
    thread_ticks=$((fields[11] + fields[12]))
}

# True when one of the watched processes is running or waiting for a processor or a disk, or has used
# processor time since the last look (which `busy_ticks_seen` keeps): it is still at work on what the
# wait waits for.
watched_busy() {
    local pid stat ticks=0 busy=1
    for pid in $program_pid $xvfb_pid "${watched_pids[@]}"; do
        for stat in /proc/"$pid"/task/*/stat; do
            read_thread "$stat" || continue
            [[ $thread_state == [RD] ]] && busy=0
            ticks=$((ticks + thread_ticks))
        done
    done
    [[ $ticks != "${busy_ticks_seen:-}" ]] && busy=0
    busy_ticks_seen=$ticks
    return $busy
}

# wait_for IDLE_SECONDS COMMAND...: 0 once the command succeeds; 1 once the watched processes have been
# idle that long meanwhile, or after give_up_after seconds; 2 when the program ended without the
# condition (a wait for its end succeeds first).
wait_for() {
    local idle_limit=$1 started=$SECONDS idle_since=$SECONDS ended
    shift
    busy_ticks_seen=
    while true; do
        # The end is seen before the condition is tried: a program that ends between the two has met a
        # wait for its end, and one that had ended before the try is known not to meet the condition.
        ended=false
        [[ -n $program_pid ]] && program_ended && ended=true
        "$@" && return 0
        $ended && return 2
        watched_busy && idle_since=$SECONDS
        ((SECONDS - idle_since < idle_limit && SECONDS - started < give_up_after)) || return 1
        sleep "$poll_interval"
    done
}

# wait_until IDLE_SECONDS WHAT COMMAND...: waits for the condition, or fails saying what it waited for.
wait_until() {
    local idle_limit=$1 what=$2 started=$SECONDS outcome=0
    shift 2
    wait_for "$idle_limit" "$@" || outcome=$?
    case $outcome in
        0) return ;;
        2) fail "the program ended while waiting for $what" ;;
        *) fail "still waiting for $what after $((SECONDS - started)) s, the last $idle_limit s of them with nothing at work" \
            "(or more than $give_up_after s in all)" ;;
    esac
}

# wait_until_quietly SECONDS COMMAND...: false when the command has not succeeded within that many
# seconds, for a caller that then gives its key or click again. This bound is the clock's alone: trying
# again is safe, and a program kept busy by something else (a file dialog watching a crowded folder)
# must not hold a lost keystroke's retry back.
wait_until_quietly() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep "$poll_interval"
    done
}

# Waits until the program and the X server have handled what they were given: nothing of theirs ran for
# a second. For a step whose outcome shows no window or file to wait for (a page switched, the canvas
# repainted before a screenshot is read). A program that stays busy longer than a step's timeout is
# left to go on: the next wait then waits for what matters.
settle() {
    local quiet_polls=0 started=$SECONDS
    busy_ticks_seen=
    watched_busy || true
    while ((quiet_polls < 5 && SECONDS - started < step_timeout)); do
        sleep "$poll_interval"
        if watched_busy; then quiet_polls=0; else quiet_polls=$((quiet_polls + 1)); fi
    done
}

# The program's visible windows, one id a line; false when the look failed. xdotool's search ends with an
# X error and lists nothing when a window it looks at is destroyed meanwhile (a file chooser's completer
# list, a box that closes), so a search that found no window is no proof that there is none.
program_windows() {
    local found
    found=$(xdotool search --onlyvisible --pid "$program_pid" 2>&1) || true
    ! grep -qv '^[0-9]*$' <<<"$found" || return 1
    [[ -z $found ]] || echo "$found"
}

# The id of the program's visible window, other than its main window, whose title matches the pattern;
# nothing when there is none.
window_of() {
    xdotool search --all --onlyvisible --pid "$program_pid" --name "$1" 2>/dev/null |
        grep -vx "${main_window:-none}" | head -n 1
}

has_window() { [[ -n $(window_of "$1") ]]; }
# A menu's window may show before it has a title.
has_untitled_window() {
    local windows
    windows=$(program_windows) && grep -vx "$main_window" <<<"$windows" | grep -q .
}
# No window of the program shows but its main window, as a search that did not fail found.
only_main_window() {
    local windows
    windows=$(program_windows) && ! grep -vx "$main_window" <<<"$windows" | grep -q .
}
# An open menu of the program: keys meant for a menu must not go before it shows, and another window (a
# file chooser still closing, an import's box) is not it. A menu is a window that places itself, with no
# window manager's say (override-redirect), as no dialog or box does. Its window type cannot tell it: Qt
# marked a menu shown again as a normal window. A tooltip places itself too, and is told by its type.
has_menu() {
    local window
    for window in $(program_windows | grep -vx "$main_window"); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
            ! xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && return 0
    done
    return 1
}
# The window itself is asked, not a search of all windows, which another window's end can make fail.
window_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
main_window_gone() { window_gone "$main_window"; }
main_title_is() { [[ $(xdotool getwindowname "$main_window" 2>/dev/null) =~ $1 ]]; }
process_ended() { ! kill -0 "$1" 2>/dev/null; }
program_ended() { process_ended "$program_pid"; }
file_written() { [[ -s $1 ]]; }
server_takes_clients() { xprop -root >/dev/null 2>&1; }

wait_for_window() {
    wait_until "$2" "a window titled '$1'" has_window "$1"
    window_of "$1"
}

# No window manager runs: a window gets the keyboard by being given the input focus. False when the
# window went away meanwhile.
focus() {
    timeout "$step_timeout" xdotool windowfocus --sync "$1" 2>/dev/null
}

# Qt takes its window for the active one (whose shortcuts work) only when it hears the focus arrive, and
# it hears nothing when the focus is there already: the focus can stay on the main window while a wait
# box comes and goes, and Qt then keeps no window active. So the focus passes by the root window first.
focus_main_window() {
    xdotool windowfocus "$root_window" 2>/dev/null || true
    focus "$main_window"
}

# start_xvfb [WIDTHxHEIGHT]: the screen is screen_size unless a test asks for another.
start_xvfb() {
    local display_file=$work/display size=${1:-$screen_size}
    # -noreset: the server would otherwise reset, compiling its keymap anew, each time its last client
    # leaves, as each look for a window does while the program is not yet or no longer connected.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$display_file" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_until 30 "Xvfb to choose a display" file_written "$display_file"
    export DISPLAY=":$(head -n 1 "$display_file")"
    wait_until 30 "the X server to take clients" server_takes_clients
    root_window=$(xdotool search --maxdepth 0 --name '')
}

# A window manager on the X server that maximises the main window as a desktop does; returns once it has
# told the work area of the screen. start_window_manager [ARGUMENT...]: further arguments for it.
start_window_manager() {
    openbox --sm-disable "$@" >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    wait_until 60 "the window manager" window_manager_ready
}
window_manager_ready() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='; }
is_maximised() {
    local state
    state=$(xprop -id "$main_window" _NET_WM_STATE 2>/dev/null) || return 1
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

# write_circle_drawing FILE SIDES: a DXF of one circle of SIDES short sides, whose job takes as long to
# write and send as a test needs.
write_circle_drawing() {
    /usr/bin/python3 - "$1" "$2" <<'PYTHON'
import math
import sys

import ezdxf

document = ezdxf.new("R2010")
document.units = ezdxf.units.MM
sides = int(sys.argv[2])
points = [(60 + 50 * math.cos(2 * math.pi * k / sides), 60 + 50 * math.sin(2 * math.pi * k / sides)) for k in range(sides)]
document.modelspace().add_lwpolyline(points, close=True)
document.saveas(sys.argv[1])
PYTHON
}

# start_emulator EMULATOR [ARGUMENT...]: the controller emulator on a loopback port of its own (free now,
# taken by the emulator before the program starts), its state in $work/controller (unless an argument
# --state names another folder) and kept without waiting for the disk, which on a busy machine could
# outlast the link's wait for an answer. Returns once it serves; the program finds it through
# CUTRIX_MOTIONLINK_PORT, so the network reaches the emulator started last.
start_emulator() {
    local emulator=$1
    shift
    local port
    port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    mkdir -p "$work/controller"
    "$emulator" --port "$port" --state "$work/controller" --unsynced "$@" >"$work/emulator-ready" \
        2>"$output/emulator.log" &
    emulator_pid=$!
    emulator_pids+=("$emulator_pid")
    watched_pids+=("$emulator_pid")
    export CUTRIX_MOTIONLINK_PORT=$port
    wait_until "$step_timeout" "the emulator to serve" file_written "$work/emulator-ready"
}

# read_layout CHECKER: where the controls stand. The checker lays the same main window out at the
# screen's size with the same settings and fonts, on the same X server (the docks' split depends on the
# window system's metrics), and prints "NAME X Y" for each; a panel that grows moves the clicks with it.
read_layout() {
    layout=$("$1" --layout "$screen_size") || fail "no layout of the main window: $layout"
}
# layout_position NAME: the "x y" of the named control in the layout read last.
layout_position() {
    awk -v name="$1" '$1 == name { print $2, $3 }' <<<"$layout"
}
# control_place NAME VARIABLE: the named control's centre in the layout read last, into VARIABLE_x and
# VARIABLE_y; fails when the layout does not name it.
control_place() {
    local place
    place=$(layout_position "$1")
    [[ -n $place ]] || fail "the layout names no $1: $layout"
    read -r "$2_x" "$2_y" <<<"$place"
}

# start_program TITLE [ARGUMENT...]: the main window is found by its title, "<software>-[<document>]".
# Without a window manager nobody maximises the window: Qt's -geometry gives it the whole screen.
start_program() {
    local title=$1
    shift
    main_window=
    "$program" -geometry "${screen_size}+0+0" "$@" >>"$output/program.log" 2>&1 &
    program_pid=$!
    main_window=$(wait_for_window "$title" "$window_timeout")
    # The clicks are placed for a window of the screen's size.
    wait_until "$step_timeout" "the main window to take the screen's size $screen_size" main_window_fills_screen
}
main_window_fills_screen() {
    [[ $(xdotool getwindowgeometry "$main_window" 2>/dev/null | awk '$1 == "Geometry:" { print $2 }') == "$screen_size" ]]
}

# Opens the first menu of the menu bar with a click and moves to the item with the keys. Escape first
# closes a menu that an earlier try left open. The keys wait for the menu to show (it is the program's
# other window then): without it they would reach the drawing, where arrows move the selection.
run_file_menu_item() {
    focus_main_window || return 0
    xdotool key Escape
    xdotool mousemove --window "$main_window" 12 10 click 1
    wait_until_quietly "$retry_after" has_menu || return 0  # the caller tries again
    xdotool key "$@" Return
}

# open_dialog TITLE ACTION...: runs the action (a function and its arguments) until a window with the
# title shows; its id is printed. A key or click can be lost: one that reaches the window while the
# import's wait box holds the keyboard, a click while a passing window holds the pointer. Trying again
# is safe: a modal dialog that is merely slow to show blocks a second try.
open_dialog() {
    local title=$1 attempt
    shift
    for ((attempt = 1; attempt <= retries; ++attempt)); do
        "$@"
        if wait_until_quietly "$retry_after" has_window "$title"; then
            window_of "$title"
            return
        fi
    done
    fail "no '$title' window after $*"
}

press_in_main_window() {
    focus_main_window || fail "the main window cannot take the keyboard"
    xdotool key "$@"
}

# Types the path into the file dialog's name field, over what it holds, and presses Enter until the
# dialog is gone. The field's completer may take the first Enter; and on a busy machine a keystroke can
# go astray while the completer's list opens (the dialog then opens a folder instead), so the path is
# typed again.
choose_file() {
    local dialog=$1 path=$2 attempt
    for ((attempt = 1; attempt <= 3; ++attempt)); do
        focus "$dialog" || return 0  # it closed meanwhile
        xdotool key ctrl+a
        xdotool type --delay 20 "$path"
        for _ in 1 2; do
            focus "$dialog" || return 0
            xdotool key Return
            wait_until_quietly "$retry_after" window_gone "$dialog" && return
        done
    done
    fail "the file dialog did not take $path"
}

# Starts the program on the X server started before, with its log cleared, and imports the drawing.
# The import dialog's title is a language text: any titled window of the program other than the main
# one. Ctrl+I is given once: a second one would start a second import after the first. The dialog is
# left in `import_dialog`.
start_program_and_import() {
    local drawing=$1
    : >"$output/program.log"
    start_program '\[.*\]$'
    press_in_main_window ctrl+i
    import_dialog=$(wait_for_window '.' "$step_timeout")
    choose_file "$import_dialog" "$drawing"
}
selection_shown() {
    look_for_colour selection "$selection_centre_colour"
    ((colour_count > 0))
}
# Selects the whole drawing with Ctrl+A, given again until the canvas shows the selection's centre cross,
# for a step that counts on the items a selection enables. A drawing still being imported has nothing to
# select yet, and a key given while the import's box holds the keyboard is lost; each try waits first for
# the program's other windows to go.
select_whole_drawing() {
    local attempt
    for ((attempt = 1; attempt <= retries; ++attempt)); do
        wait_until "$window_timeout" "the program's other windows to close" only_main_window
        press_in_main_window Escape ctrl+a
        wait_until_quietly "$retry_after" selection_shown && return
    done
    fail "Ctrl+A selected nothing: the canvas shows no selection"
}
# After start_program_and_import: the file dialog gone and the import's boxes ended, which one may
# follow another, so the main window is seen alone three times with a pause between.
wait_for_import_to_end() {
    wait_until "$step_timeout" "the file dialog to close" window_gone "$import_dialog"
    for _ in 1 2 3; do
        wait_until "$step_timeout" "the import to end" only_main_window
        settle
    done
}

# click_until X Y COMMAND...: clicks there in the main window until the command succeeds, once more only
# when it has not within $retry_after seconds (a click lost by a loaded X server).
click_until() {
    local x=$1 y=$2 attempt
    shift 2
    for ((attempt = 1; attempt <= retries; ++attempt)); do
        focus_main_window || fail "the main window cannot take the pointer"
        xdotool mousemove --window "$main_window" "$x" "$y" click 1
        wait_until_quietly "$retry_after" "$@" && return
    done
    fail "the click at $x $y did not lead to: $*"
}

# click_until_a_window_shows X Y: clicks there in the main window until another window of the program
# shows.
click_until_a_window_shows() { click_until "$1" "$2" has_untitled_window; }

# use_usb_serial_device: the serial ports are a folder of devices of the test's own, where a controller
# started with --serial-link "$CUTRIX_SERIAL_DIR/ttyUSB0" stands as ttyUSB0 with a stable name in
# serial/by-id, as the system holds a controller on a USB serial adapter.
use_usb_serial_device() {
    export CUTRIX_SERIAL_DIR=$work/devices
    mkdir -p "$CUTRIX_SERIAL_DIR/serial/by-id"
    ln -s ../../ttyUSB0 "$CUTRIX_SERIAL_DIR/serial/by-id/usb-Laser_Controller_0001-if00"
}

# Clicks Start until a box of it shows.
press_start_until_a_box() {
    click_until_a_window_shows "$start_x" "$start_y"
}

# Exit is the last item of the File menu. Once the main window has gone the process still saves the
# settings and, under a sanitizer, checks its memory before it ends.
close_program() {
    local attempt
    for ((attempt = 1; attempt <= retries; ++attempt)); do
        main_window_gone && break
        run_file_menu_item Up
        wait_until_quietly "$retry_after" main_window_gone && break
    done
    main_window_gone || fail "the main window stayed after Exit"
    wait_until "$window_timeout" "the program to end" program_ended
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    ((status == 0)) || fail "the program ended with status $status"
}

# The words of the program's message boxes, which no X tool can read from a window: a test that calls
# record_shown_messages with the path of the test plugin ShownMessagesPlugin before it starts the program
# has each box's text written to $shown_messages as the box shows, one line each, and the box's window to
# $shown_messages-windows, line for line.
shown_messages=$work/shown-messages
messages_seen=0  # the lines of $shown_messages that a test has looked at
record_shown_messages() {
    QT_PLUGIN_PATH=$(dirname "$(dirname "$1")")
    export QT_PLUGIN_PATH
    export QT_QPA_GENERIC_PLUGINS=cutrixshownmessages:$shown_messages
}
# Whether a box the plugin recorded said the text.
box_said() { [[ -f $shown_messages-boxes ]] && grep -qF "$1" "$shown_messages-boxes"; }
messages_shown() { [[ -f $shown_messages ]] && wc -l <"$shown_messages" || echo 0; }
new_message_shown() { (($(messages_shown) > messages_seen)); }
# The dialogs a test keeps open beneath the windows it looks for.
open_dialogs=()
# A visible window of the program other than its main window and the open dialogs.
window_beside_main() {
    xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$main_window" |
        grep -vxF -f <(printf '%s\n' "${open_dialogs[@]}") | head -n 1 || true
}
box_beside_main_shown() { [[ -n $(window_beside_main) ]]; }

window_shown() { ! window_gone "$1"; }

# answer_message NAME TEXT: waits for the program's next message box, fails unless it says TEXT, takes a
# screenshot of that name once the box is on the screen and closes it with Enter. The box is the window
# the plugin named: another window still on the screen (a file chooser closing, a box of the work that
# ended in the message) is not taken for it.
answer_message() { answer_message_that said_exactly "$@"; }
# answer_message_matching NAME PATTERN: the same for a message that matches the glob PATTERN, for a text
# with a time in it.
answer_message_matching() { answer_message_that said_matching "$@"; }
said_exactly() { [[ $1 == "$2" ]]; }
said_matching() { [[ $1 == $2 ]]; }
answer_message_that() {
    local said=$1 name=$2 expected=$3 shown box
    wait_until "$step_timeout" "a message saying '$expected'" new_message_shown
    messages_seen=$((messages_seen + 1))
    shown=$(sed -n "${messages_seen}p" "$shown_messages")
    "$said" "$shown" "$expected" || fail "the message '$shown' came where one saying '$expected' was awaited"
    box=$(sed -n "${messages_seen}p" "$shown_messages-windows")
    wait_until "$step_timeout" "the message box saying '$expected' to show" window_shown "$box"
    settle  # painted before the screenshot
    screenshot "$name"
    focus "$box" || fail "the message box cannot take the keyboard"
    xdotool key Return
    wait_until "$step_timeout" "the message box saying '$expected' to close" window_gone "$box"
}

# expect_no_message WHAT: once the program has handled what it was given, no message box has come.
expect_no_message() {
    settle
    ! new_message_shown || fail "$1 brought the message '$(sed -n "$((messages_seen + 1))p" "$shown_messages")'"
    ! has_untitled_window || fail "$1 brought a window: $(list_windows)"
}

export CUTRIX_HOME=$work/home
export XDG_RUNTIME_DIR=$work/run
export CUTRIX_HANDOVER=$work/handover
# Qt's file dialogs remember their history and last folder in the user's configuration: a test keeps its
# own, rather than leave it in the home of whoever runs the tests and read it back in the next test.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$CUTRIX_HOME" "$CUTRIX_HANDOVER" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The controller is looked for on the serial ports first: an empty folder of ports means there is none,
# so start-up neither writes to this machine's serial ports nor waits on them.
export CUTRIX_SERIAL_DIR=$work/no-serial-ports
mkdir -p "$CUTRIX_SERIAL_DIR"
# Qt's own file dialogs, whatever desktop the test runs under: a typed path and Enter choose the file.
export QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORMTHEME=generic
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION
# No session bus, named as one that is not there: with none named at all, the D-Bus library would start
# one by forking the program, and a sanitizer build's child, forked while another thread holds the
# sanitizer's lock, spins for ever while the program waits for it before its first window.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
# Qt's X11 platform loads the system's D-Bus library, which keeps an allocation past exit.
export LSAN_OPTIONS="suppressions=$script_folder/real_window_lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# How many drawings ended runs kept whole in the program folder (each run keeps its own).
kept_drawings() { find "$CUTRIX_HOME/temp" -name 'run-*.kept.lcx' -size +0 2>/dev/null | wc -l; }
# Every run's note of changes not saved and drawing kept, removed, so that no start offers them.
forget_kept_drawings() { rm -f "$CUTRIX_HOME"/temp/run-*.kept.lcx "$CUTRIX_HOME"/temp/run-*.note; }

# kept_offer [DOCUMENT]: the glob pattern of the start's offer of a drawing kept of DOCUMENT (none: of a
# drawing never saved), whenever it was kept; for answer_message_matching.
kept_offer() {
    local when='20[0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'
    local ended="Cutrix ended while a drawing that was never saved had changes."
    [[ -z ${1:-} ]] || ended="Cutrix ended while the drawing of $1 had changes that were not saved."
    echo "$ended The drawing was kept as it was at $when. Open it? (No lets it go for good.)"
}

# paste_drawing_twice NAME: the whole drawing copied and pasted twice where the pointer stands, over the
# drawing (a paste lands there); the second paste is the drawing's last change. Screenshot NAME after.
paste_drawing_twice() {
    select_whole_drawing
    find_selection_centre "$1-selected"
    xdotool mousemove "$centre_x" "$centre_y"
    press_in_main_window ctrl+c
    for _ in 1 2; do
        press_in_main_window ctrl+v
        settle
    done
    screenshot "$1"
}
