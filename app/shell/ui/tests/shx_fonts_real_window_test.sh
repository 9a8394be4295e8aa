#!/usr/bin/env bash
# The shipped single-line fonts on a fresh installation, in a real window: the build is installed into a
# scratch prefix and the installed program starts on an X server of its own with a fresh program folder,
# which its first start fills with the shipped fonts. The text tool's dialog then opens with nothing
# before it: the notice of a missing big SHX font shows only when the font really is missing.
#
# usage: shx_fonts_real_window_test.sh CMAKE BUILD_FOLDER OUTPUT_FOLDER
set -euo pipefail

cmake=$1
build=$2
output=$3
readonly script_folder=$(cd "$(dirname "$0")" && pwd)
program=

# shellcheck source=real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

"$cmake" --install "$build" --prefix "$work/prefix" >"$output/install.log" 2>&1 || fail "cmake --install failed"
program=$work/prefix/bin/CutrixV5

readonly text_title='^(Text|文字)$'
readonly shipped_fonts=(BIG.SHX FS.SHX HERSHEY_SIMPLEX.SHX HERSHEY_DUPLEX.SHX HERSHEY_COMPLEX.SHX
    HERSHEY_SCRIPT.SHX HERSHEY_GOTHIC.SHX HERSHEY_FONTS_ACKNOWLEDGEMENT.txt)
is_text_dialog() { has_window "$text_title"; }

start_xvfb
: >"$output/program.log"
start_program '\[.*\]$'

for font in "${shipped_fonts[@]}"; do
    [[ -s $CUTRIX_HOME/fonts/$font ]] || fail "the first start did not put $font into the program folder's fonts/"
done

# Nothing here confirms a notice: were one shown, the modal box would hold the dialog back and the wait
# would run out.
press_in_main_window ctrl+7  # the text tool
xdotool mousemove --window "$main_window" 640 450 click 1
wait_until "$step_timeout" "the text dialog with no notice before it" is_text_dialog
screenshot text-dialog
dialog=$(window_of "$text_title")
focus "$dialog" || fail "the text dialog cannot take the keyboard"
xdotool key Escape
wait_until "$step_timeout" "the text dialog to close" window_gone "$dialog"
close_program
