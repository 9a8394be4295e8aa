#!/usr/bin/env bash
# The window fits the screens shops have: on an X server of its own at 1280x800 and at 1024x768, under
# a window manager that maximises the main window as a desktop does, the check opens the main window and
# the plate designer and checks every control of the process panel and the Work page is in sight.
#
# usage: layout_real_window_test.sh CHECK OUTPUT_FOLDER
set -uo pipefail
check=$1
output=$2
mkdir -p "$output"
script_folder=$(cd "$(dirname "$0")" && pwd)
# The X libraries keep a few allocations for the life of the process; they are not the program's.
export LSAN_OPTIONS="suppressions=$script_folder/real_window_lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
command -v openbox >/dev/null || { echo "FAILED: no window manager (scripts/install-deps.sh installs openbox)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/cutrix-layout-XXXXXX")
# No session bus, named as one that is not there: with none named, the D-Bus library forks the check to
# start one, and a sanitizer build's forked child can spin for ever while the check waits for it.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
xvfb_pid=
wm_pid=
stop_servers() {
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  wm_pid= xvfb_pid=
}
trap 'stop_servers; rm -rf "$work"' EXIT

status=0
for size in ${LAYOUT_SIZES:-1280x800 1024x768}; do
  rm -f "$work/display"
  # -noreset: no reset, with its keymap compiled anew, each time a look at the screen leaves the server.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 150); do [[ -s $work/display ]] && break; sleep 0.2; done
  [[ -s $work/display ]] || { echo "FAILED: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
  # The window manager gives up at once on a display it cannot open: it starts once the server takes clients.
  for _ in $(seq 150); do xprop -root >/dev/null 2>&1 && break; sleep 0.2; done
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  # The window manager is ready once it has told the work area of the screen.
  for _ in $(seq 150); do xprop -root _NET_WORKAREA 2>/dev/null | grep -q '=' && break; sleep 0.1; done
  xprop -root _NET_WORKAREA | grep -q '=' || { echo "FAILED: the window manager did not start" >&2; cat "$work/openbox.log" >&2; exit 1; }

  export CUTRIX_HOME=$work/home-$size XDG_RUNTIME_DIR=$work/run-$size CUTRIX_HANDOVER=$work/handover-$size
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$output/$size"
  echo "== $size"
  QT_QPA_PLATFORM=xcb timeout 300 "$check" "$output/$size" || status=1
  stop_servers
done
exit $status
