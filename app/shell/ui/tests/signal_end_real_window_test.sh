#!/usr/bin/env bash
# The program ended by a signal while it holds the controller's serial port: with the controller on a
# pseudo-terminal named as a USB serial device (ttyUSB0), the program started, and holding the port
# marked exclusive as it does between commands, is ended by TERM, then, started again, by HUP. Each time
# it ends through its normal end, and the port carries no exclusive mark afterwards: the next start opens
# it and marks it again. Ended by a signal, the program once left the mark behind, and the next start
# called the port in use by another program.
#
# usage: signal_end_real_window_test.sh PROGRAM EMULATOR OUTPUT_FOLDER
set -euo pipefail

program=$1
emulator=$2
output=$3
readonly script_folder=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

export CUTRIX_SERIAL_DIR=$work/devices
mkdir -p "$CUTRIX_SERIAL_DIR"
device=$CUTRIX_SERIAL_DIR/ttyUSB0
start_emulator "$emulator" --serial --serial-link "$device"

# port_marked: whether the port is marked exclusive now. An ordinary program's open is refused as busy;
# a privileged one's gets through and reads the mark (TIOCGEXCL).
port_marked() {
    /usr/bin/python3 - "$device" <<'PYTHON'
import errno, fcntl, os, struct, sys
TIOCGEXCL = 0x80045440
try:
    port = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
except OSError as error:
    sys.exit(0 if error.errno == errno.EBUSY else 2)
marked = struct.unpack("i", fcntl.ioctl(port, TIOCGEXCL, b"\0" * 4))[0]
os.close(port)
sys.exit(0 if marked else 1)
PYTHON
}

start_xvfb
for signal in TERM HUP; do
    : >"$output/program.log"
    start_program '\[.*\]$' --no-splash
    # The start-up asks the controller through the automatic port, which finds it on ttyUSB0 and keeps
    # the line from then on.
    wait_until "$window_timeout" "the program to hold the port" port_marked
    kill "-$signal" "$program_pid"
    wait_until "$window_timeout" "the program to end after $signal" program_ended
    status=0
    wait "$program_pid" || status=$?
    program_pid=
    ((status == 0)) || fail "the program ended by $signal with status $status, not through its normal end"
    marked=0
    port_marked || marked=$?
    ((marked == 1)) || fail "after $signal the port stayed marked exclusive (check status $marked)"
done
