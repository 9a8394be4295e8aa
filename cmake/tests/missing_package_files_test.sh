#!/usr/bin/env bash
# Configuring with a font source or Qt's private headers not there stops at once and names the Debian
# package that holds them, with the file and the variable that points at it, instead of leaving the build
# to fail on a file it has no rule to make or on a folder Qt's own target names. One scratch build folder
# serves every case, so the compiler is examined once.
# Usage: missing_package_files_test.sh <cmake> <generator> <source folder> <Hershey folder>
#        <Hershey acknowledgement> <CJK outline font> <Qt private header>
set -uo pipefail
cmake_command=$1 generator=$2 source=$3
hershey=$4 acknowledgement=$5 cjk=$6 qt_private=$7
work=$(mktemp -d "${TMPDIR:-/tmp}/cutrix-package-files-XXXXXX")
trap 'rm -rf "$work"' EXIT
missing=$work/not-installed
failures=0

# name | Hershey folder | acknowledgement | CJK font | Qt private header | package named | file named |
# package not named
cases=(
  "Hershey sets missing|$missing/hershey|$acknowledgement|$cjk|$qt_private|hershey-fonts-data|$missing/hershey/rowmans.jhf|fonts-wqy-microhei"
  "acknowledgement missing|$hershey|$missing/copyright|$cjk|$qt_private|hershey-fonts-data|$missing/copyright|fonts-wqy-microhei"
  "CJK font missing|$hershey|$acknowledgement|$missing/wqy-microhei.ttc|$qt_private|fonts-wqy-microhei|$missing/wqy-microhei.ttc|hershey-fonts-data"
  "Qt private headers missing|$hershey|$acknowledgement|$cjk|$missing/qwindowsysteminterface_p.h|qt6-base-private-dev|$missing/qwindowsysteminterface_p.h|hershey-fonts-data"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name hershey_dir ack_file cjk_file qt_file package file other <<<"$entry"
  output=$("$cmake_command" -S "$source" -B "$work/build" -G "$generator" -DCUTRIX_HERSHEY_FONTS="$hershey_dir" \
    -DCUTRIX_HERSHEY_ACKNOWLEDGEMENT="$ack_file" -DCUTRIX_CJK_OUTLINE_FONT="$cjk_file" \
    -DCUTRIX_QT_PRIVATE_HEADER="$qt_file" 2>&1)
  status=$?
  problem=""
  if [[ $status -eq 0 ]]; then
    problem="configure succeeded"
  elif ! grep -q "apt-get install $package" <<<"$output"; then
    problem="package $package not named"
  elif ! grep -qF "$file (package $package" <<<"$output"; then
    problem="file $file not named"
  elif grep -q "$other" <<<"$output"; then
    problem="package $other named though present"
  fi
  if [[ -n $problem ]]; then
    echo "FAIL $name: $problem; configure said:"
    tail -n 15 <<<"$output"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done
exit "$failures"
