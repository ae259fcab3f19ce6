# What the bench's table tests share; sourced. expect NAME EXPECTED ACTUAL counts a case whose
# actual value is not the expected one and says so; cases_done LABEL ends the test with them.
failures=0

expect() {   # expect NAME EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then return; fi
  printf 'FAIL (%s):\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
  failures=$((failures + 1))
}

cases_done() {   # cases_done LABEL
  [ "$failures" -eq 0 ] && echo "$1: all cases passed"
  exit $((failures > 0))
}
