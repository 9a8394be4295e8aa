#!/usr/bin/env bash
# Installing, using and removing Cutrix as a shop does, on an X server of its own: the tree installed into
# a prefix, the installed program started and closed, then the installed uninstaller run in its window:
# Enter on its question removes nothing; Remove removes, and its message is answered. Only the
# uninstaller and the install manifest stay in the prefix, and the program's data is gone from the
# user's folder while the user's own files there stay, those inside the program's folders among them,
# named as kept in the question and in the outcome, a link of theirs in the place of an undo slot named as
# a link and left with what it points to. A folder holding only a shop's splash picture and
# window icon is taken, the picture shown and the icon given to the window.
#
# usage: uninstall_real_window_test.sh CMAKE BUILD_FOLDER WINDOW_TEST_HELPERS OUTPUT_FOLDER
set -euo pipefail

cmake=$1
build=$2
script_folder=$3
output=$4
program=

# shellcheck source=../../app/shell/ui/tests/real_window_helpers.sh
source "$script_folder/real_window_helpers.sh"

# The user's desktop and menu folders lie in the work folder too: the uninstaller looks there.
export HOME=$work/user
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$output/install.log" || fail "the install failed"
program=$prefix/bin/CutrixV5

start_xvfb
: >"$output/program.log"
start_program '\[.*\]$'
screenshot installed-program
close_program
[[ -s $CUTRIX_HOME/config ]] || fail "the installed program kept no settings"

# A shop's folder holding only its splash picture and window icon: the installed program takes it as its
# folder, shows the picture while it starts and gives its window the icon.
shop=$work/shop
mkdir -p "$shop"
python3 "$(dirname "$0")/shop_pictures.py" "$shop" || fail "no splash picture or icon could be made"
splash_shown() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
        [[ $(xdotool getwindowgeometry "$window" 2>/dev/null) == *"Geometry: 64x32"* ]] && return 0
    done
    return 1
}
CUTRIX_HOME=$shop "$program" -geometry "${screen_size}+0+0" >>"$output/program.log" 2>&1 &
program_pid=$!
main_window=
splash_painted() {
    look_for_colour shop-splash 51,102,204
    ((colour_count > 1000))
}
wait_until "$window_timeout" "the shop's splash picture" splash_shown
wait_until "$window_timeout" "the shop's splash picture on the screen" splash_painted
main_window=$(wait_for_window '\[.*\]$' "$window_timeout")
# The icon's pixels as numbers (ARGB), not as the picture xprop draws of them.
carries_shop_icon() { xprop -id "$main_window" -f _NET_WM_ICON 32c _NET_WM_ICON 2>/dev/null | grep -q '\b4291585587\b'; }
wait_until "$window_timeout" "the shop's icon on the window" carries_shop_icon
close_program
[[ -s $shop/softcheck ]] || fail "the program did not take the shop's folder: $(ls -A "$shop")"

users_own=(notes.txt .notes.txt.tmp-Ab12Cd temp/list.txt fonts/mine.shx Vendor/sheet.pdf)
for name in "${users_own[@]}"; do
    echo "the user's own" >"$CUTRIX_HOME/$name"
done
# A link of the user's in the place of an undo slot, to a file of theirs elsewhere: named as a link in the
# question and the outcome, and left with what it points to.
echo "the user's thesis" >"$work/thesis.txt"
rm -f "$CUTRIX_HOME/temp/5.tmp"
ln -s "$work/thesis.txt" "$CUTRIX_HOME/temp/5.tmp"
installed=$(cd "$prefix" && find . -type f | sort)

# Answers the uninstaller's question with the keys until the question has gone.
answer_question() {
    local question attempt
    for ((attempt = 1; attempt <= retries; ++attempt)); do
        question=$(window_of '^Remove Cutrix$')
        [[ -z $question ]] && return
        focus "$question" && xdotool key "$@"
        wait_until_quietly "$retry_after" window_gone "$question" && return
    done
    fail "the question stayed after $*"
}

start_uninstaller() {
    main_window=
    "$prefix/bin/CutrixRemove" >>"$output/program.log" 2>&1 &
    program_pid=$!
    wait_for_window '^Remove Cutrix$' "$window_timeout" >/dev/null
}

# Presses Enter in whatever the uninstaller shows until it ends; its status in uninstaller_status.
end_uninstaller() {
    local attempt window
    for ((attempt = 1; attempt <= retries; ++attempt)); do
        program_ended && break
        for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
            focus "$window" && xdotool key Return
        done
        wait_until_quietly "$retry_after" program_ended && break
    done
    wait_until "$window_timeout" "the uninstaller to end" program_ended
    uninstaller_status=0
    wait "$program_pid" || uninstaller_status=$?
    program_pid=
}

# The outcome shows in a message box titled as the uninstaller's own window, beside it.
outcome_shown() {
    (($(xdotool search --all --onlyvisible --pid "$program_pid" --name '^CutrixRemove$' 2>/dev/null | wc -l) >= 2))
}

# Enter takes the default answer, which removes nothing.
start_uninstaller
screenshot uninstaller-question
answer_question Return
end_uninstaller
((uninstaller_status == 1)) || fail "the uninstaller answered with Enter ended with status $uninstaller_status"
[[ $(cd "$prefix" && find . -type f | sort) == "$installed" && -s $CUTRIX_HOME/config ]] ||
    fail "Enter on the question removed files"

start_uninstaller
answer_question alt+r
wait_until "$window_timeout" "the uninstaller's message" outcome_shown
screenshot uninstaller-message
end_uninstaller
((uninstaller_status == 0)) || fail "the uninstaller ended with status $uninstaller_status"

left=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
[[ $left == "./bin/CutrixRemove ./share/cutrix/install-manifest.txt " ]] || fail "left in the prefix: $left"
[[ ! -e $CUTRIX_HOME/config && ! -e $CUTRIX_HOME/temp/0.tmp && ! -e $CUTRIX_HOME/fonts/BIG.SHX ]] &&
    ! compgen -G "$CUTRIX_HOME/Vendor/Info_*.txt" >/dev/null || fail "the program's data stayed"
for name in "${users_own[@]}"; do
    [[ -f $CUTRIX_HOME/$name ]] || fail "the user's own $name went"
done
[[ -L $CUTRIX_HOME/temp/5.tmp && $(cat "$work/thesis.txt") == "the user's thesis" ]] ||
    fail "the user's link in the place of an undo slot went, or what it points to changed"
