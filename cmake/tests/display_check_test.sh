#!/usr/bin/env bash
# run.sh's display check: a machine without a desktop session gets one line and status 3, never the
# toolkit's abort; only a session that really answers passes (an X server that takes a connection, a
# Wayland socket something listens on, a display-less platform). A socket file that a server left
# behind answers nobody and does not pass.
set -uo pipefail
source "$1"
work=$(mktemp -d "${TMPDIR:-/tmp}/cutrix-display-check-XXXXXX")
xvfb_pid=
listener_pid=
stale_socket=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  [[ -n $listener_pid ]] && kill "$listener_pid" 2>/dev/null
  [[ -n $stale_socket ]] && rm -f "$stale_socket"
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0

# A socket file that nothing listens on, as a server that was killed leaves it.
make_stale_socket() { python3 -c 'import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$1"; }
mkdir -p "$work/runtime"
make_stale_socket "$work/runtime/wayland-3"
python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(8)
while True: s.accept()' "$work/runtime/wayland-4" &
listener_pid=$!

# A real X server of its own; -displayfd writes the display it took once it takes clients. It never resets
# when a case's client leaves, so that a later case never meets a server in the middle of its reset.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 300); do [[ -s $work/display ]] && break; sleep 0.1; done
served=$(head -n 1 "$work/display")
[[ -n $served ]] || { echo "FAILED: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
for _ in $(seq 300); do [[ -S $work/runtime/wayland-4 ]] && break; sleep 0.1; done

# A display number that nobody serves: no socket, no lock.
unserved=
for number in $(seq 977 999); do
  if [[ ! -e /tmp/.X11-unix/X$number && ! -e /tmp/.X$number-lock ]]; then unserved=$number; break; fi
done
# And one whose socket file a killed server left behind (in the folder every X client looks in, where
# the test may write).
stale=
for number in $(seq "$((unserved + 1))" 999); do
  if [[ -d /tmp/.X11-unix && -w /tmp/.X11-unix && ! -e /tmp/.X11-unix/X$number && ! -e /tmp/.X$number-lock ]]; then
    stale=$number
    stale_socket=/tmp/.X11-unix/X$number
    make_stale_socket "$stale_socket"
    break
  fi
done

# A port that refuses: taken from the kernel and closed again.
free_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')

# name | expected (0 reachable, 1 not) | environment
cases=(
  "nothing set|1|"
  "X display nobody serves|1|DISPLAY=:$unserved"
  "X display that answers|0|DISPLAY=:$served"
  "X display that answers, with screen number|0|DISPLAY=:$served.0"
  "malformed display|1|DISPLAY=nonsense"
  "Wayland socket nobody listens on, no X|1|WAYLAND_DISPLAY=wayland-3"
  "Wayland socket that answers|0|WAYLAND_DISPLAY=wayland-4"
  "Wayland socket missing, no X|1|WAYLAND_DISPLAY=wayland-9"
  "Wayland socket nobody listens on, X answers|0|WAYLAND_DISPLAY=wayland-3 DISPLAY=:$served"
  "offscreen platform|0|QT_QPA_PLATFORM=offscreen"
  "xcb platform without display|1|QT_QPA_PLATFORM=xcb"
  "TCP display that refuses|1|DISPLAY=127.0.0.1:$((free_port - 6000))"
)
if [[ -n $stale ]]; then
  cases+=("X display whose socket a killed server left|1|DISPLAY=:$stale")
else
  echo "note: /tmp/.X11-unix cannot be written here; the stale X socket case is left out"
fi
for entry in "${cases[@]}"; do
  IFS='|' read -r name expected settings <<<"$entry"
  # shellcheck disable=SC2086
  env -i PATH="$PATH" XDG_RUNTIME_DIR="$work/runtime" $settings bash -c "source '$1'; display_reachable"
  got=$?
  if [[ $got != "$expected" ]]; then
    echo "FAILED: $name: display_reachable gave $got, expected $expected" >&2
    failures=$((failures + 1))
  fi
done

# The refusal: status 3, one line on the error output naming the build folder, nothing on the output.
stdout=$(env -i PATH="$PATH" DISPLAY=":$unserved" bash -c "source '$1'; require_display /the/build; echo started" 2>"$work/err")
status=$?
lines=$(wc -l <"$work/err")
if [[ $status != 3 || -n $stdout || $lines != 1 ]] || ! grep -q 'desktop session.*/the/build' "$work/err"; then
  echo "FAILED: refusal gave status $status, output '$stdout', error output:" >&2
  cat "$work/err" >&2
  failures=$((failures + 1))
fi
# With a display, require_display lets the script go on.
stdout=$(env -i PATH="$PATH" DISPLAY=":$served" bash -c "source '$1'; require_display /b; echo started")
[[ $stdout == started ]] || { echo "FAILED: a reachable display did not go on" >&2; failures=$((failures + 1)); }
exit $((failures > 0))
