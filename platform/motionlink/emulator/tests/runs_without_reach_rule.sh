#!/bin/sh
# The emulator program holds jobs to its travel by running them, and reads them by its own reader: it
# calls nothing of the program's reach rule nor of the program's job reader, so that a fault in either
# cannot pass the machine as well. It does call the byte transform of the controller library, which
# shows that the symbols read are those of the calls it makes into the shared libraries.
#
# usage: runs_without_reach_rule.sh EMULATOR_PROGRAM
set -u
symbols=$(nm -C --undefined-only "$1") || { echo "FAILED: cannot read the symbols of $1" >&2; exit 1; }
printf '%s\n' "$symbols" | grep -q 'OpcodeByteFromStored' ||
  { echo "FAILED: the program does not call the byte transform; the check reads the wrong symbols" >&2; exit 1; }
if printf '%s\n' "$symbols" | grep -E 'JobStaysOnMachine|PlacementOfJob|JobReachWalk|JobFitsSomewhere|MovesU'; then
  echo "FAILED: the emulator calls the program's reach rule" >&2
  exit 1
fi
if printf '%s\n' "$symbols" | grep -E 'jobscan::|DecodeJob|HeaderOfJob|JobHeaderScan|ReadJobRecords|Zint_ReadZintFile'; then
  echo "FAILED: the emulator reads jobs through the program's job reader" >&2
  exit 1
fi
echo "the emulator calls nothing of the reach rule nor of the program's job reader"
