#!/usr/bin/env bash
# A shop's installation into a prefix of its own: the install writes nothing outside the prefix (nor
# outside DESTDIR) and lists every file it wrote; the installed program starts from there with nothing
# of the build tree on its library path; the installed uninstaller removes nothing unless told plainly,
# refuses a folder the program never marked as its own, and otherwise takes away exactly what the install
# and the program wrote, leaving itself, the manifest and the user's own files.
#
# usage: install_test.sh CMAKE BUILD_FOLDER
set -euo pipefail

cmake=$1
build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/cutrix-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# The user's folders lie in the work folder, so that nothing of this machine's user is touched.
export HOME=$work/home
export CUTRIX_HOME=$HOME/.local/share/cutrix
export XDG_RUNTIME_DIR=$work/run
export CUTRIX_SERIAL_DIR=$work/no-serial-ports
unset XDG_DATA_HOME XDG_CONFIG_HOME DESTDIR
mkdir -p "$HOME" "$CUTRIX_SERIAL_DIR" "$work/cwd"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Every file and link under the folder, by its path with the root taken off (the manifest's form).
installed_files() { # ROOT FOLDER
    (cd "$1" && find ".$2" \( -type f -o -type l \) | sed 's|^\.||' | sort)
}

# Installs from an empty folder of its own, which must stay empty; every file written is in the manifest
# and every manifest line names a file written.
install_into() { # PREFIX DESTDIR-or-empty
    local target=$1 stage=$2
    (cd "$work/cwd" && DESTDIR=$stage "$cmake" --install "$build" --prefix "$target") >"$work/install.log" ||
        fail "the install failed: $(cat "$work/install.log")"
    [[ -z $(ls -A "$work/cwd") ]] || fail "the install wrote into the folder it ran from: $(ls -A "$work/cwd")"
    local root=${stage:-/}
    local manifest=$root$target/share/cutrix/install-manifest.txt
    [[ -s $manifest ]] || fail "no install manifest in $root$target"
    diff <(installed_files "$root" "$target") <(sort "$manifest") >"$work/manifest.diff" ||
        fail "the installed files and the manifest differ (< installed only, > listed only): $(cat "$work/manifest.diff")"
    grep -q "^Exec=\"$target/bin/CutrixV5\"" "$root$target/share/applications/Cutrix/CutrixV5.desktop" ||
        fail "the menu entry does not start $target/bin/CutrixV5"
}

# A packager's staged install: everything lands under DESTDIR, nothing at the prefix itself. The
# prefix's path begins with DESTDIR's own text, which the manifest once lost twice over.
install_into "$work/staged-prefix" "$work/stage"
[[ ! -e $work/staged-prefix ]] || fail "a DESTDIR install wrote into the prefix itself"
[[ $(ls -A "$work") == $'cwd\nhome\ninstall.log\nmanifest.diff\nno-serial-ports\nrun\nstage' ]] ||
    fail "a DESTDIR install wrote beside the stage: $(ls -A "$work")"
rm -rf "$work/stage"

install_into "$prefix" ""
for binary in "$prefix"/bin/* "$prefix"/lib/cutrix/*; do
    libraries=$(ldd "$binary") || fail "ldd cannot read $binary"
    if grep -q -e "$build" -e "not found" <<<"$libraries"; then
        fail "$binary needs the build tree or a missing library: $libraries"
    fi
done

start_program() {
    QT_QPA_PLATFORM=offscreen CUTRIX_STARTUP_PROBE=1 timeout 180 "$prefix/bin/CutrixV5" >"$work/startup.log" 2>&1 ||
        fail "the installed program did not start: $(cat "$work/startup.log")"
    grep -q '^startup-to-idle-ms' "$work/startup.log" || fail "the installed program never became idle"
}
start_program
[[ -s $CUTRIX_HOME/config && -s $CUTRIX_HOME/softcheck ]] || fail "the installed program kept no settings"

# A damaged settings file, cut by one byte: the next run keeps its bytes aside at exit and notes it.
truncate -s -1 "$CUTRIX_HOME/vpara"
start_program
[[ -f $CUTRIX_HOME/vpara.damaged && -f $CUTRIX_HOME/DamagedFiles.txt ]] ||
    fail "the damaged file was not kept aside: $(ls -A "$CUTRIX_HOME")"
# What a save killed before its rename leaves.
echo "half" >"$CUTRIX_HOME/.config.tmp-Ab12Cd"
echo "half" >"$CUTRIX_HOME/Param.lib.saving"
echo "half" >"$CUTRIX_HOME/temp/.0.tmp.tmp-Zz9Yy8"
# The user's own files in the program folder, some named like the program's.
users_own=(drawing.lcx notes.txt config.bak Fonts/mine.ttf vpara.damaged-x)
for name in "${users_own[@]}"; do
    mkdir -p "$(dirname "$CUTRIX_HOME/$name")"
    echo "the user's own" >"$CUTRIX_HOME/$name"
done

before=$(installed_files / "$prefix"; installed_files / "$CUTRIX_HOME")
unchanged() { [[ $(installed_files / "$prefix"; installed_files / "$CUTRIX_HOME") == "$before" ]]; }

# Nothing is removed unless asked plainly: help, an unknown word, or no --yes without a window.
status=0
"$prefix/bin/CutrixRemove" --help >"$work/help.log" 2>&1 || status=$?
((status == 0)) && grep -q '^usage: CutrixRemove' "$work/help.log" || fail "--help said ($status): $(cat "$work/help.log")"
unchanged || fail "--help removed files"
status=0
"$prefix/bin/CutrixRemove" --bogus >"$work/bogus.log" 2>&1 || status=$?
((status == 2)) && grep -q 'usage: CutrixRemove' "$work/bogus.log" || fail "--bogus said ($status): $(cat "$work/bogus.log")"
unchanged || fail "an unknown argument removed files"
status=0
"$prefix/bin/CutrixRemove" --no-window >"$work/unasked.log" 2>&1 || status=$?
((status == 1)) && grep -q -- '--yes' "$work/unasked.log" || fail "--no-window alone said ($status): $(cat "$work/unasked.log")"
unchanged || fail "--no-window without --yes removed files"

# $CUTRIX_HOME naming the user's home, which the program never marked: refused, nothing touched.
mkdir -p "$HOME/temp" "$HOME/Fonts"
echo "mine" >"$HOME/config"
echo "mine" >"$HOME/temp/list.txt"
echo "mine" >"$HOME/Fonts/a.ttf"
echo "mine" >"$HOME/notes.txt"
home_before=$(installed_files / "$HOME")
status=0
CUTRIX_HOME=$HOME "$prefix/bin/CutrixRemove" --yes --no-window >"$work/foreign.log" 2>&1 || status=$?
((status == 1)) && grep -qF "$HOME " "$work/foreign.log" || fail "the home folder was not refused ($status): $(cat "$work/foreign.log")"
[[ $(installed_files / "$HOME") == "$home_before" ]] || fail "files went from the user's home"
unchanged || fail "a refused removal removed files"

"$prefix/bin/CutrixRemove" --yes --no-window >"$work/remove.log" 2>&1 || fail "the uninstaller failed: $(cat "$work/remove.log")"
grep -qx 'Uninstall success' "$work/remove.log" || fail "the uninstaller said: $(cat "$work/remove.log")"
left=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
[[ $left == "./bin/CutrixRemove ./share/cutrix/install-manifest.txt " ]] || fail "left in the prefix: $left"
left=$(cd "$CUTRIX_HOME" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort | tr '\n' ' ')
expected=$(printf '%s\n' "${users_own[@]}" | sort | tr '\n' ' ')
[[ $left == "$expected" ]] || fail "the program folder holds $left, not only the user's $expected"
[[ -f $HOME/config && -f $HOME/temp/list.txt && -f $HOME/notes.txt ]] || fail "the user's home lost files"

# A second run finds the installation again and has nothing left to do.
"$prefix/bin/CutrixRemove" --yes --no-window >"$work/again.log" 2>&1 || fail "a second run failed: $(cat "$work/again.log")"
grep -qx 'Uninstall success' "$work/again.log" || fail "a second run said: $(cat "$work/again.log")"
