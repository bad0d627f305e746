#!/usr/bin/env bash
# stage.sh NAME COMMAND... runs one stage of the build and prints its name and wall time.
set -u
name=$1; shift
start=$(date +%s)
echo "==> $name"
"$@"
rc=$?
echo "==> $name: $(( $(date +%s) - start )) s$([ $rc -ne 0 ] && echo " (FAILED, exit $rc)")"
exit $rc
