#!/bin/sh
# The emulator program holds jobs to its travel by running them: it calls nothing of the program's reach
# rule, so a fault in that rule cannot pass the machine as well. It does call the job reader, which shows
# that the symbols read are those of the calls it makes into the reader's library.
#
# usage: runs_without_reach_rule.sh EMULATOR_PROGRAM
set -u
symbols=$(nm -C --undefined-only "$1") || { echo "FAILED: cannot read the symbols of $1" >&2; exit 1; }
printf '%s\n' "$symbols" | grep -q 'DecodeJobPiece' ||
  { echo "FAILED: the program does not call the job reader; the check reads the wrong symbols" >&2; exit 1; }
if printf '%s\n' "$symbols" | grep -E 'JobStaysOnMachine|PlacementOfJob|JobReachWalk|JobFitsSomewhere|MovesU'; then
  echo "FAILED: the emulator calls the program's reach rule" >&2
  exit 1
fi
echo "the emulator calls nothing of the reach rule"
