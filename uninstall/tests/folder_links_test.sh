#!/usr/bin/env bash
# The installed program and uninstaller beside what the user put where the program keeps its own files:
# links to the user's own files and folder in the place of an undo slot, the settings, the parameter
# library and the folder of slots, and files of the user's under the program's names once the program's
# record of its files is deleted, cut short or holds a line of a gigabyte. A start and a close, and then
# the uninstaller, leave every file the links point to with its bytes and the user's folder with nothing
# new; the start names each link but the shared parameter library's, the uninstaller names each link and
# each file of the user's as kept, reading the damaged record in little memory.
#
# usage: folder_links_test.sh CMAKE BUILD_FOLDER
set -euo pipefail

cmake=$1
build=$2
# shellcheck source=scratch_home.sh
source "$(dirname "${BASH_SOURCE[0]}")/scratch_home.sh" links
# Each start names the program's folder itself; the texts the test reads are the English ones.
unset CUTRIX_HOME LC_MESSAGES
export LANG=C.UTF-8 LC_ALL=C.UTF-8

install() {
    "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || fail "the install failed: $(cat "$work/install.log")"
}

# Starts the installed program (installed again after an uninstaller removed it) and closes it.
start_in() { # FOLDER LOG
    [[ -x $prefix/bin/CutrixV5 ]] || install
    CUTRIX_HOME=$1 QT_QPA_PLATFORM=offscreen CUTRIX_STARTUP_PROBE=1 timeout 180 "$prefix/bin/CutrixV5" >"$2" 2>&1 ||
        fail "the program did not start in $1: $(cat "$2")"
    grep -q '^startup-to-idle-ms' "$2" || fail "the program in $1 never became idle: $(cat "$2")"
}

# Removes with the uninstaller of a fresh installation; its peak memory, in kilobytes, goes to $work/peak.
uninstall_in() { # FOLDER LOG
    install
    CUTRIX_HOME=$1 python3 - "$prefix/bin/CutrixRemove" "$2" "$work/peak" <<'EOF' || fail "the uninstaller failed in $1: $(cat "$2")"
import resource, subprocess, sys
with open(sys.argv[2], "w") as log:
    status = subprocess.run([sys.argv[1], "--yes", "--no-window"], stdout=log, stderr=subprocess.STDOUT).returncode
with open(sys.argv[3], "w") as peak:
    peak.write(str(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))
sys.exit(status)
EOF
    grep -qx 'Uninstall success' "$2" || fail "the uninstaller said: $(cat "$2")"
}

# Every file below the folder with its checksum, and every link with what it points to.
contents() { # FOLDER
    (cd "$1" && find . -type f -exec md5sum {} + | sort && find . -type l -printf '%p -> %l\n' | sort)
}

install
started=$work/started
start_in "$started" "$work/first.log"
# A run that ends cleanly with nothing unsaved takes its undo slots with it; the folder of slots stays.
[[ -d $started/temp && -f $started/OwnFiles && -f $started/config ]] ||
    fail "the first start left no folder of undo slots, record or settings: $(cd "$started" && find . | sort)"

# The user's own files and folder, outside the program folder (not in $HOME, where the toolkit keeps
# caches of its own).
mine=$work/mine
mkdir -p "$mine/mydocs"
head -c 706 /dev/urandom >"$mine/thesis.txt"
echo "settings of mine" >"$mine/config-of-mine"
printf '[My sets]\r\n' >"$mine/library-of-mine"
echo "the user's 3.tmp" >"$mine/mydocs/3.tmp"
users=$(contents "$mine")

# Each link in a program folder of its own, as the first start left it.
check_links() { # NAME LINK... ; each LINK is "path-inside:target"
    local name=$1 folder=$work/$1 pair inside
    shift
    cp -a "$started" "$folder"
    for pair in "$@"; do
        inside=${pair%%:*}
        rm -rf "${folder:?}/$inside"
        ln -s "${pair#*:}" "$folder/$inside"
    done
    start_in "$folder" "$work/$name-start.log"
    [[ $(contents "$mine") == "$users" ]] || fail "$name: a start changed the user's files: $(diff <(echo "$users") <(contents "$mine"))"
    for pair in "$@"; do
        inside=${pair%%:*}
        [[ -L $folder/$inside ]] || fail "$name: the start replaced the link $inside"
        # A linked parameter library is the shop's shared one, read and saved where the link leads: the
        # start names it among the links it leaves alone no more.
        if [[ $inside == Param.lib ]]; then
            ! grep -F "$folder" "$work/$name-start.log" | grep -qE "(: |：|, )Param\.lib(,|$)" ||
                fail "$name: the start named the shared parameter library: $(cat "$work/$name-start.log")"
            continue
        fi
        # In the language of the settings: a linked "config" the program cannot read leaves its default.
        grep -F "$folder" "$work/$name-start.log" | grep -qE "(: |：|, )$inside(,|$)" ||
            fail "$name: the start did not name the link $inside: $(cat "$work/$name-start.log")"
    done
    uninstall_in "$folder" "$work/$name-remove.log"
    [[ $(contents "$mine") == "$users" ]] || fail "$name: the uninstaller changed the user's files: $(diff <(echo "$users") <(contents "$mine"))"
    for pair in "$@"; do
        inside=${pair%%:*}
        [[ -L $folder/$inside ]] || fail "$name: the uninstaller removed the link $inside"
        grep -qxF "$folder/$inside (a link, which Cutrix never follows)" "$work/$name-remove.log" ||
            fail "$name: the uninstaller did not name the link $inside: $(cat "$work/$name-remove.log")"
    done
}
check_links linked-files "temp/5.tmp:$mine/thesis.txt" "config:$mine/config-of-mine" "Param.lib:$mine/library-of-mine"
check_links linked-folder "temp:$mine/mydocs"

# Files of the user's where the program keeps its own, with the record deleted, cut short or holding a
# line of a gigabyte (a hole, which reads as zero bytes), and one written over an undo slot the record names.
check_kept() { # NAME DAMAGE KEPT...
    local name=$1 damage=$2 folder=$work/$1 inside peak
    shift 2
    cp -a "$started" "$folder"
    for inside in temp/download-abc123.zint Vendor/Info_En.txt pfile temp/0.tmp; do
        rm -f "$folder/$inside"
        echo "the user's own $inside" >"$folder/$inside"
    done
    case $damage in
    deleted) rm "$folder/OwnFiles" ;;
    cut) truncate -s "$(($(stat -c %s "$folder/OwnFiles") / 2))" "$folder/OwnFiles" ;;
    gigabyte-line) truncate -s +1G "$folder/OwnFiles" && echo >>"$folder/OwnFiles" ;;
    esac
    uninstall_in "$folder" "$work/$name-remove.log"
    peak=$(cat "$work/peak")
    echo "$name: the uninstaller's peak memory $peak kB"
    ((peak < 100 * 1024)) || fail "$name: the uninstaller's peak memory was $peak kB"
    for inside in "$@"; do
        grep -qxF "$folder/$inside" "$work/$name-remove.log" || fail "$name: $inside is not named as kept: $(cat "$work/$name-remove.log")"
        [[ $(cat "$folder/$inside") == "the user's own $inside" ]] || fail "$name: $inside went or changed"
    done
}
check_kept record-deleted deleted temp/download-abc123.zint Vendor/Info_En.txt pfile temp/0.tmp
check_kept record-cut cut temp/download-abc123.zint Vendor/Info_En.txt pfile temp/0.tmp
check_kept record-gigabyte-line gigabyte-line temp/download-abc123.zint Vendor/Info_En.txt pfile temp/0.tmp
check_kept slot-written-over intact temp/0.tmp temp/download-abc123.zint Vendor/Info_En.txt pfile
