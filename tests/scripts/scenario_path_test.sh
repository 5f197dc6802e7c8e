#!/usr/bin/env bash
# The run command's scenario names: the README's names with and without ".scn", paths from the
# folder the command is given in or from the repository's top, and a name that is nothing.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/scenario.sh"
scenarios=$root/tools/moh-host/scenarios
e2e=$root/tests/e2e
failures=0
check() { # NAME FROM EXPECTED ("" for none)
  local got rc
  got=$(scenario_path "$1" "$2" 2>/dev/null)
  rc=$?
  if [ -n "$3" ] && { [ $rc != 0 ] || [ "$got" != "$3" ]; }; then
    echo "FAIL: '$1' from $2: got '$got' (exit $rc), wanted $3"; failures=$((failures + 1))
  elif [ -z "$3" ] && [ $rc = 0 ]; then
    echo "FAIL: '$1' from $2: got '$got', wanted none"; failures=$((failures + 1))
  fi
}
check call-log.scn "$root" "$scenarios/call-log.scn"
check call-log.scn /tmp "$scenarios/call-log.scn"
check call-log /tmp "$scenarios/call-log.scn"
check default "$root/tests" "$scenarios/default.scn"
check tools/moh-host/scenarios/manual-call.scn "$root" "$scenarios/manual-call.scn"
check tools/moh-host/scenarios/manual-call.scn /tmp "$scenarios/manual-call.scn"
check e2e/desktop_call_log.scn "$root/tests" "$e2e/desktop_call_log.scn"
check ../e2e/desktop_call_log "$root/tests/unit" "$e2e/desktop_call_log.scn"
check "$e2e/desktop_exit.scn" /tmp "$e2e/desktop_exit.scn"
check "$e2e/desktop_exit" /tmp "$e2e/desktop_exit.scn"
check no-such-scenario "$root" ""
check scenarios "$root/tools/moh-host" ""
[ $failures = 0 ] && echo "scenario names: all taken as meant"
exit $((failures > 0))
