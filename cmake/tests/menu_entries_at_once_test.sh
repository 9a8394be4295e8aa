#!/usr/bin/env bash
# One build installed into several prefixes at once, as its own tests do: every install's menu entries
# are made and installed, each naming the programs by its own prefix, and none is left in the build tree.
# The menu entries' step runs alone here, many times over at once, where a whole install's copying would
# spread the installs apart.
# Usage: menu_entries_at_once_test.sh CMAKE cmake/InstallMenuEntries.cmake cmake/desktop
set -uo pipefail
cmake=$1
script=$2
templates=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/cutrix-menu-entries-XXXXXX")
trap 'rm -rf "$work"' EXIT
installs=16

for round in 1 2 3; do
  rm -rf "$work/made" "$work"/prefix-*
  pids=()
  for i in $(seq $installs); do
    "$cmake" -DCMAKE_INSTALL_PREFIX="$work/prefix-$i" -DCUTRIX_DESKTOP_TEMPLATES="$templates" \
      -DCUTRIX_DESKTOP_MADE="$work/made" -P "$script" >"$work/install-$i.log" 2>&1 &
    pids+=($!)
  done
  for i in $(seq $installs); do
    wait "${pids[i - 1]}" || { echo "FAILED: install $i of round $round: $(cat "$work/install-$i.log")"; exit 1; }
    for entry in CutrixV5 CutrixV5Uninstall; do
      file=$work/prefix-$i/share/applications/Cutrix/$entry.desktop
      grep -q "^Exec=\"$work/prefix-$i/bin/" "$file" ||
        { echo "FAILED: $file does not start the programs of its own prefix: $(cat "$file")"; exit 1; }
    done
  done
  left=$(find "$work/made" -mindepth 1 2>/dev/null)
  [[ -z $left ]] || { echo "FAILED: the installs left in the build tree: $left"; exit 1; }
done
echo "$installs installs at once, three times over, each made its own menu entries"
