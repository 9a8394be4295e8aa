#!/usr/bin/env bash
# The program started where no desktop session answers (a display that nobody serves, no Wayland, the
# X platform asked for): it says so in the language it would have spoken and ends with status 3, instead
# of aborting inside the toolkit.
#
# usage: no_desktop_test.sh PROGRAM
set -uo pipefail
program=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/cutrix-no-desktop-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

unserved=
for number in $(seq 977 999); do
  if [[ ! -e /tmp/.X11-unix/X$number && ! -e /tmp/.X$number-lock ]]; then unserved=$number; break; fi
done

# name | locale | expected text on the error output
cases=(
  "English desktop|C.UTF-8|Cutrix needs a desktop session: no display could be opened."
  "Chinese desktop|zh_CN.UTF-8|Cutrix 需要桌面会话"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name locale expected <<<"$entry"
  home="$work/${name// /-}"
  mkdir -p "$home" "$work/run"
  env -i PATH="$PATH" HOME="$work" CUTRIX_HOME="$home" XDG_RUNTIME_DIR="$work/run" LC_ALL="$locale" \
    DISPLAY=":$unserved" QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    timeout 120 "$program" >"$work/out" 2>"$work/err"
  status=$?
  if [[ $status != 3 ]] || ! grep -qF "$expected" "$work/err" || grep -q 'Reinstalling' "$work/err"; then
    echo "FAILED: $name: status $status (3 expected), error output:" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
