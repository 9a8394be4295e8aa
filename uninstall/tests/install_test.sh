#!/usr/bin/env bash
# A shop's installation into a prefix of its own: the install writes nothing outside the prefix (nor
# outside DESTDIR) and lists every file it wrote; the installed program starts from there with nothing
# of the build tree on its library path; the installed uninstaller removes nothing unless told plainly,
# and otherwise takes away exactly what the install and the program wrote, leaving itself, the manifest
# and the user's own files, also those inside the program's own folders and those under the program's
# names that it did not write (a job named like a download's, a shipped font the user rewrote), and names
# those that might be taken for the program's; the copies the program kept aside stay, named with what
# they hold. A home that $CUTRIX_HOME names loses nothing: the program never makes it its own, refusing
# with the first few of its entries named, and the uninstaller takes nothing from a folder the program
# never marked. A folder holding only the user's "config" or "temp/0.tmp" is refused alike; one holding
# only the splash picture and icon the program reads from its folder is taken.
#
# usage: install_test.sh CMAKE BUILD_FOLDER
set -euo pipefail

cmake=$1
build=$2
# shellcheck source=scratch_home.sh
source "$(dirname "${BASH_SOURCE[0]}")/scratch_home.sh" install
# The program's folder where the user's own would be, and a folder of its own for the install to run from.
export CUTRIX_HOME=$HOME/.local/share/cutrix
mkdir -p "$work/cwd"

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
# A run that ends cleanly with nothing unsaved takes its undo slots with it; the folder of slots stays.
[[ -d $CUTRIX_HOME/temp && -s $CUTRIX_HOME/fonts/BIG.SHX ]] && compgen -G "$CUTRIX_HOME/Vendor/Info_*.txt" >/dev/null ||
    fail "the start wrote no folder of undo slots, shipped fonts or vendor texts: $(cd "$CUTRIX_HOME" && find . | sort)"

# A damaged settings file, cut by one byte: the next run keeps its bytes aside at exit and notes it.
truncate -s -1 "$CUTRIX_HOME/vpara"
start_program
[[ -f $CUTRIX_HOME/vpara.damaged && -f $CUTRIX_HOME/DamagedFiles.txt ]] ||
    fail "the damaged file was not kept aside: $(ls -A "$CUTRIX_HOME")"
# What a save killed before its rename leaves: its temporary, which the writer named in the record before
# it made it.
for leftover in .config.tmp-Ab12Cd temp/.0.tmp.tmp-Zz9Yy8; do
    echo "$leftover" >>"$CUTRIX_HOME/OwnFiles"
    echo "half" >"$CUTRIX_HOME/$leftover"
done
# The user's own files in the program folder, some named like the program's (a file named like a save's
# leftover beside "config", which the record never named), some inside its folders, some under names the
# program writes or seeds; those that might be taken for the program's are named as kept.
named_as_kept=(vpara.damaged-x .notes.txt.tmp-Ab12Cd .config.tmp-abc123 Param.lib.saving temp/list.txt
    temp/download-abc123.zint temp/21.tmp fonts/mine.shx fonts/HERSHEY_GOTHIC.SHX Vendor/sheet.pdf Splash.bmp)
users_own=(drawing.lcx notes.txt config.bak Fonts/mine.ttf "${named_as_kept[@]}")
for name in "${users_own[@]}"; do
    mkdir -p "$(dirname "$CUTRIX_HOME/$name")"
    echo "the user's own" >"$CUTRIX_HOME/$name"
done
kept_aside=(DamagedFiles.txt vpara.damaged)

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
# A Chinese desktop reads the usage in Chinese, as it reads the question.
LC_ALL=zh_CN.UTF-8 "$prefix/bin/CutrixRemove" --help >"$work/help-chs.log" 2>&1 ||
    fail "--help on a Chinese desktop said: $(cat "$work/help-chs.log")"
grep -q '^用法：CutrixRemove \[--no-window\] \[--yes\] \[--with-kept-aside\]$' "$work/help-chs.log" ||
    fail "--help on a Chinese desktop said: $(cat "$work/help-chs.log")"
status=0
"$prefix/bin/CutrixRemove" --no-window >"$work/unasked.log" 2>&1 || status=$?
((status == 1)) && grep -q -- '--yes' "$work/unasked.log" || fail "--no-window alone said ($status): $(cat "$work/unasked.log")"
unchanged || fail "--no-window without --yes removed files"

# The question names what of the user's stays, and the copies kept aside with what they hold.
"$prefix/bin/CutrixRemove" --no-window >"$work/question.log" 2>&1 || true
for name in "${named_as_kept[@]}"; do
    grep -qxF "$CUTRIX_HOME/$name" "$work/question.log" || fail "the question does not name $name as kept: $(cat "$work/question.log")"
done
grep -qxF "$CUTRIX_HOME/vpara.damaged (a copy of vpara, which held the machine parameters)" "$work/question.log" &&
    grep -qF "$CUTRIX_HOME/DamagedFiles.txt (" "$work/question.log" ||
    fail "the question does not name the copies kept aside: $(cat "$work/question.log")"
unchanged || fail "the question removed files"

"$prefix/bin/CutrixRemove" --yes --no-window >"$work/remove.log" 2>&1 || fail "the uninstaller failed: $(cat "$work/remove.log")"
grep -qx 'Uninstall success' "$work/remove.log" || fail "the uninstaller said: $(cat "$work/remove.log")"
left=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
[[ $left == "./bin/CutrixRemove ./share/cutrix/install-manifest.txt " ]] || fail "left in the prefix: $left"
left=$(cd "$CUTRIX_HOME" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort | tr '\n' ' ')
expected=$(printf '%s\n' "${users_own[@]}" "${kept_aside[@]}" | sort | tr '\n' ' ')
[[ $left == "$expected" ]] || fail "the program folder holds $left, not only the user's $expected"
for name in "${named_as_kept[@]}"; do
    grep -qxF "$CUTRIX_HOME/$name" "$work/remove.log" || fail "the outcome does not name $name as kept: $(cat "$work/remove.log")"
done
grep -qx 'These copies Cutrix kept aside stay:' "$work/remove.log" &&
    grep -qxF "$CUTRIX_HOME/vpara.damaged (a copy of vpara, which held the machine parameters)" "$work/remove.log" ||
    fail "the outcome does not name the copies kept aside: $(cat "$work/remove.log")"

# A second run finds the installation again and has nothing left to do.
"$prefix/bin/CutrixRemove" --yes --no-window >"$work/again.log" 2>&1 || fail "a second run failed: $(cat "$work/again.log")"
grep -qx 'Uninstall success' "$work/again.log" || fail "a second run said: $(cat "$work/again.log")"

# $CUTRIX_HOME naming the user's home, with files of the user's named like the program's: the installed
# program refuses to make it its own and writes nothing there; the uninstaller takes nothing from it, names
# what of it stays, and still removes the installation.
install_into "$prefix" ""
home_own=(config vpara notes.txt .notes.txt.tmp-Ab12Cd temp/list.txt fonts/mine.ttf Vendor/sheet.pdf)
for name in "${home_own[@]}"; do
    mkdir -p "$(dirname "$HOME/$name")"
    echo "mine" >"$HOME/$name"
done
# Only what the program would write is looked for: the toolkit keeps caches of its own under $HOME.
home_untouched() {
    local name
    for name in "${home_own[@]}"; do
        [[ $(cat "$HOME/$name") == mine ]] || return 1
    done
    [[ ! -e $HOME/softcheck && ! -e $HOME/VerCFG && ! -e $HOME/temp/0.tmp && ! -e $HOME/fonts/BIG.SHX &&
        ! -e $HOME/Vendor/Info_SChe.txt && ! -e $HOME/Vendor/Info_En.txt && ! -e $HOME/config.damaged ]]
}
status=0
CUTRIX_HOME=$HOME QT_QPA_PLATFORM=offscreen CUTRIX_STARTUP_PROBE=1 timeout 180 "$prefix/bin/CutrixV5" \
    >"$work/home-start.log" 2>&1 || status=$?
((status == 1)) && grep -qF "$HOME" "$work/home-start.log" && grep -qF ".notes.txt.tmp-Ab12Cd, " "$work/home-start.log" && grep -qF ", ...)" "$work/home-start.log" ||
    fail "the program took the user's home as its folder, or did not name its entries ($status): $(cat "$work/home-start.log")"
home_untouched || fail "the refused start wrote into the user's home: $(ls -A "$HOME" "$HOME/temp")"
CUTRIX_HOME=$HOME "$prefix/bin/CutrixRemove" --yes --no-window >"$work/home-remove.log" 2>&1 ||
    fail "the uninstaller failed with the home as program folder: $(cat "$work/home-remove.log")"
grep -qx 'Uninstall success' "$work/home-remove.log" || fail "the uninstaller said: $(cat "$work/home-remove.log")"
for name in config vpara .notes.txt.tmp-Ab12Cd temp/list.txt fonts/mine.ttf Vendor/sheet.pdf; do
    grep -qxF "$HOME/$name" "$work/home-remove.log" || fail "the outcome does not name $name as kept: $(cat "$work/home-remove.log")"
done
home_untouched || fail "files went from the user's home: $(ls -A "$HOME" "$HOME/temp")"
left=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
[[ $left == "./bin/CutrixRemove ./share/cutrix/install-manifest.txt " ]] || fail "left in the prefix: $left"

# Folders of the user's own, each started in once: holding only their own "config", or their own undo
# slot, they are refused with those named and left as they were; holding only the splash picture and
# icon the program reads from its folder, the folder is taken and they stay as they were.
install_into "$prefix" ""
refused_start() { # FOLDER ENTRY
    local status=0
    CUTRIX_HOME=$1 QT_QPA_PLATFORM=offscreen CUTRIX_STARTUP_PROBE=1 timeout 180 "$prefix/bin/CutrixV5" \
        >"$work/own-start.log" 2>&1 || status=$?
    ((status == 1)) && grep -qF "$1 " "$work/own-start.log" && grep -qF "($2)" "$work/own-start.log" ||
        fail "a start in $1 was not refused naming $2 ($status): $(cat "$work/own-start.log")"
    [[ $(cd "$1" && find . | sort | tr '\n' ' ') == ". ./$2 " || $2 == */* ]] || fail "the refused start wrote into $1: $(cd "$1" && find .)"
    [[ $(cat "$1/$2") == mine ]] || fail "the refused start changed $1/$2"
}
mkdir -p "$work/own-config" "$work/own-slot/temp"
echo mine >"$work/own-config/config"
refused_start "$work/own-config" config
echo mine >"$work/own-slot/temp/0.tmp"
refused_start "$work/own-slot" temp/0.tmp
[[ $(cd "$work/own-slot" && find . | sort | tr '\n' ' ') == ". ./temp ./temp/0.tmp " ]] ||
    fail "the refused start wrote into the folder: $(cd "$work/own-slot" && find .)"

# The default folder is taken as it is; a file of the user's under the name of an earlier version's undo
# slot is never written over: each run keeps its slots under names of its own, and the history starts.
default_home=$work/default-home
mkdir -p "$default_home/.local/share/cutrix/temp"
echo mine >"$default_home/.local/share/cutrix/temp/0.tmp"
HOME=$default_home CUTRIX_HOME= QT_QPA_PLATFORM=offscreen CUTRIX_STARTUP_PROBE=1 timeout 180 "$prefix/bin/CutrixV5" \
    >"$work/default-start.log" 2>&1 || fail "the start in the default folder failed: $(cat "$work/default-start.log")"
[[ $(cat "$default_home/.local/share/cutrix/temp/0.tmp") == mine ]] ||
    fail "the start wrote over the user's file named as an undo slot: $(ls -A "$default_home/.local/share/cutrix/temp")"
[[ -s $default_home/.local/share/cutrix/softcheck ]] || fail "the start did not take the default folder"

shop=$work/shop
mkdir -p "$shop"
python3 "$(dirname "$0")/shop_pictures.py" "$shop" || fail "no splash picture or icon could be made"
splash_sum=$(md5sum <"$shop/Splash.bmp")
icon_sum=$(md5sum <"$shop/logo.ico")
CUTRIX_HOME=$shop QT_QPA_PLATFORM=offscreen CUTRIX_STARTUP_PROBE=1 timeout 180 "$prefix/bin/CutrixV5" \
    >"$work/shop-start.log" 2>&1 || fail "a folder with the splash picture and icon was refused: $(cat "$work/shop-start.log")"
[[ -s $shop/softcheck && -s $shop/config ]] || fail "the start did not take the shop's folder: $(ls -A "$shop")"
[[ $(md5sum <"$shop/Splash.bmp") == "$splash_sum" && $(md5sum <"$shop/logo.ico") == "$icon_sum" ]] ||
    fail "the start changed the shop's splash picture or icon"
