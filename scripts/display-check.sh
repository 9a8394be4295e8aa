# Sourced by run.sh: whether a desktop session answers, and the one-line refusal when none does.

# True when something accepts a connection on the local socket: a socket file left by a server that has
# gone answers nobody.
socket_answers() {
  [[ -S $1 ]] || return 1
  python3 -c 'import socket, sys
s = socket.socket(socket.AF_UNIX)
s.settimeout(2)
s.connect(sys.argv[1])' "$1" 2>/dev/null
}

# True when the X display answers: a whole connection with xdpyinfo where it is installed (it also
# refuses a server that would not let this user in), else a connection to its socket or TCP port.
x_display_answers() {
  if command -v xdpyinfo >/dev/null; then
    timeout 10 xdpyinfo -display "$DISPLAY" >/dev/null 2>&1
    return
  fi
  local host=${DISPLAY%%:*} number=${DISPLAY#*:}
  number=${number%%.*}
  [[ $number =~ ^[0-9]+$ ]] || return 1
  if [[ -z $host || $host == unix ]]; then
    socket_answers "/tmp/.X11-unix/X$number"
  else
    timeout 2 bash -c "exec 3<>/dev/tcp/$host/$((6000 + number))" 2>/dev/null
  fi
}

# True when a desktop session answers: a Wayland compositor or an X server that takes a connection. A
# platform that needs no display (offscreen, vnc) counts as one.
display_reachable() {
  case "${QT_QPA_PLATFORM:-}" in
    offscreen* | minimal* | vnc* | linuxfb* | eglfs*) return 0 ;;
  esac
  if [[ -n ${WAYLAND_DISPLAY:-} ]]; then
    local socket=$WAYLAND_DISPLAY
    [[ $socket == /* ]] || socket="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$socket"
    socket_answers "$socket" && return 0
  fi
  [[ -n ${DISPLAY:-} ]] || return 1
  x_display_answers
}

# Ends the script with status 3 and one line saying why, when no display answers; the program itself
# would refuse in the same way, after its build. $1 is the folder the program was built in.
readonly no_display_status=3
require_display() {
  display_reachable && return 0
  echo "Cutrix needs a desktop session: no display answers (DISPLAY='${DISPLAY:-}'," \
    "WAYLAND_DISPLAY='${WAYLAND_DISPLAY:-}'). It was built in $1." >&2
  exit "$no_display_status"
}
