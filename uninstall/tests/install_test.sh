#!/usr/bin/env bash
# A shop's installation into a prefix of its own: the installed program starts from there with nothing of
# the build tree on its library path, and the installed uninstaller takes away exactly what the install
# wrote and the program's data, leaving itself, the manifest and the user's own files.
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
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME" "$CUTRIX_SERIAL_DIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || fail "the install failed"
manifest=$prefix/share/cutrix/install-manifest.txt
[[ -s $manifest ]] || fail "no install manifest"
while read -r file; do
    [[ -e $file ]] || fail "the manifest lists $file, which was not installed"
done <"$manifest"

for binary in "$prefix"/bin/* "$prefix"/lib/cutrix/*; do
    libraries=$(ldd "$binary") || fail "ldd cannot read $binary"
    if grep -q -e "$build" -e "not found" <<<"$libraries"; then
        fail "$binary needs the build tree or a missing library: $libraries"
    fi
done

QT_QPA_PLATFORM=offscreen CUTRIX_STARTUP_PROBE=1 timeout 180 "$prefix/bin/CutrixV5" >"$work/startup.log" 2>&1 ||
    fail "the installed program did not start: $(cat "$work/startup.log")"
grep -q '^startup-to-idle-ms' "$work/startup.log" || fail "the installed program never became idle"
[[ -s $CUTRIX_HOME/config ]] || fail "the installed program kept no settings"
echo "the user's own" >"$CUTRIX_HOME/drawing.lcx"

"$prefix/bin/CutrixRemove" --no-window >"$work/remove.log" 2>&1 || fail "the uninstaller failed: $(cat "$work/remove.log")"
grep -qx 'Uninstall success' "$work/remove.log" || fail "the uninstaller said: $(cat "$work/remove.log")"
left=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
[[ $left == "./bin/CutrixRemove ./share/cutrix/install-manifest.txt " ]] || fail "left in the prefix: $left"
[[ ! -e $CUTRIX_HOME/config && ! -e $CUTRIX_HOME/temp ]] || fail "the program's data stayed"
[[ -f $CUTRIX_HOME/drawing.lcx ]] || fail "the user's own file went"

# A second run finds the installation again and has nothing left to do.
"$prefix/bin/CutrixRemove" --no-window >"$work/again.log" 2>&1 || fail "a second run failed: $(cat "$work/again.log")"
