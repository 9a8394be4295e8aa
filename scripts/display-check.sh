# Sourced by run.sh: whether a desktop session answers, and the one-line refusal when none does.

# True when a desktop session answers: a Wayland socket, or an X display whose local socket exists or
# whose TCP port takes a connection. A platform that needs no display (offscreen, vnc) counts as one.
display_reachable() {
  case "${QT_QPA_PLATFORM:-}" in
    offscreen* | minimal* | vnc* | linuxfb* | eglfs*) return 0 ;;
  esac
  if [[ -n ${WAYLAND_DISPLAY:-} ]]; then
    local socket=$WAYLAND_DISPLAY
    [[ $socket == /* ]] || socket="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$socket"
    [[ -S $socket ]] && return 0
  fi
  [[ -n ${DISPLAY:-} ]] || return 1
  local host=${DISPLAY%%:*} number=${DISPLAY#*:}
  number=${number%%.*}
  [[ $number =~ ^[0-9]+$ ]] || return 1
  if [[ -z $host || $host == unix ]]; then
    [[ -S ${X11_SOCKET_FOLDER:-/tmp/.X11-unix}/X$number ]]
  else
    timeout 2 bash -c "exec 3<>/dev/tcp/$host/$((6000 + number))" 2>/dev/null
  fi
}

# Ends the script with status 3 and one line saying why, when no display answers; the program would
# otherwise abort inside the toolkit. $1 is the folder the program was built in.
readonly no_display_status=3
require_display() {
  display_reachable && return 0
  echo "Cutrix needs a desktop session: no display answers (DISPLAY='${DISPLAY:-}'," \
    "WAYLAND_DISPLAY='${WAYLAND_DISPLAY:-}'). It was built in $1." >&2
  exit "$no_display_status"
}
