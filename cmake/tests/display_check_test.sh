#!/usr/bin/env bash
# run.sh's display check: a machine without a desktop session gets one line and status 3, never the
# toolkit's abort; a session that answers (X socket, Wayland socket, display-less platform) passes.
set -uo pipefail
source "$1"
work=$(mktemp -d "${TMPDIR:-/tmp}/cutrix-display-check-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

make_socket() { python3 -c 'import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$1"; }
mkdir -p "$work/x11" "$work/runtime"
make_socket "$work/x11/X7"
make_socket "$work/runtime/wayland-3"

# A port that refuses: taken from the kernel and closed again.
free_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')

# name | expected (0 reachable, 1 not) | environment
cases=(
  "nothing set|1|"
  "X display without its socket|1|DISPLAY=:5"
  "X display with its socket|0|DISPLAY=:7"
  "X display with screen number|0|DISPLAY=:7.0"
  "malformed display|1|DISPLAY=nonsense"
  "Wayland socket present|0|WAYLAND_DISPLAY=wayland-3"
  "Wayland socket missing, no X|1|WAYLAND_DISPLAY=wayland-9"
  "offscreen platform|0|QT_QPA_PLATFORM=offscreen"
  "xcb platform without display|1|QT_QPA_PLATFORM=xcb"
  "TCP display that refuses|1|DISPLAY=127.0.0.1:$((free_port - 6000))"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name expected settings <<<"$entry"
  # shellcheck disable=SC2086
  env -i PATH="$PATH" X11_SOCKET_FOLDER="$work/x11" XDG_RUNTIME_DIR="$work/runtime" $settings \
    bash -c "source '$1'; display_reachable"
  got=$?
  if [[ $got != "$expected" ]]; then
    echo "FAILED: $name: display_reachable gave $got, expected $expected" >&2
    failures=$((failures + 1))
  fi
done

# The refusal: status 3, one line on the error output naming the build folder, nothing on the output.
stdout=$(env -i PATH="$PATH" X11_SOCKET_FOLDER="$work/x11" bash -c "source '$1'; require_display /the/build; echo started" 2>"$work/err")
status=$?
lines=$(wc -l <"$work/err")
if [[ $status != 3 || -n $stdout || $lines != 1 ]] || ! grep -q 'desktop session.*/the/build' "$work/err"; then
  echo "FAILED: refusal gave status $status, output '$stdout', error output:" >&2
  cat "$work/err" >&2
  failures=$((failures + 1))
fi
# With a display, require_display lets the script go on.
stdout=$(env -i PATH="$PATH" X11_SOCKET_FOLDER="$work/x11" DISPLAY=:7 bash -c "source '$1'; require_display /b; echo started")
[[ $stdout == started ]] || { echo "FAILED: a reachable display did not go on" >&2; failures=$((failures + 1)); }
exit $((failures > 0))
