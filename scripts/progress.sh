# Shared by scripts/run and scripts/test (sourced, not run): quiet configure, a build that
# shows its progress, and tests that print a short summary and the failures.

# Configures `preset`; prints one line, and the whole output only when it fails.
configure() {
  local preset="$1" log="build/$1-configure.log"
  mkdir -p build
  echo "configuring ($preset)..."
  if ! cmake --preset "$preset" >"$log" 2>&1; then
    cat "$log"
    echo "configuring failed (the output above is also in $log)"
    return 1
  fi
}

# Builds `preset` (and the targets after it) showing progress: one line that updates on a
# terminal, a line every tenth of the way otherwise; warnings and errors as they come.
build() {
  local preset="$1"
  shift
  local targets=()
  if [ $# -gt 0 ]; then targets=(--target "$@"); fi
  local tty=0
  if [ -t 1 ]; then tty=1; fi
  echo "building ($preset)..."
  set +e
  cmake --build --preset "$preset" "${targets[@]}" 2>&1 | awk -v tty="$tty" '
    /^\[[0-9]+\/[0-9]+\] / {
      split(substr($1, 2, length($1) - 2), step, "/")
      done = step[1]; total = step[2]
      if (tty) { printf "\r  %d/%d steps (%d%%)\033[K", done, total, 100 * done / total; fflush(); shown = 1 }
      else if (int(10 * done / total) > tenth || done == total) { tenth = int(10 * done / total); printf "  %d/%d steps (%d%%)\n", done, total, 100 * done / total; fflush() }
      next
    }
    /^ninja: no work to do/ { print "  up to date"; next }
    { if (shown) { printf "\n"; shown = 0 } print; fflush() }
    END { if (shown) printf "\n" }'
  local status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -ne 0 ]; then echo "the build failed"; fi
  return "$status"
}

# Runs the tests of `preset`: a progress count, then each failure with its output, and last
# ctest's own summary ("100% tests passed, 0 tests failed out of N", or the failures). The
# whole output is kept in build/<preset>-tests.log.
run_tests() {
  local preset="$1" log="build/$1-tests.log"
  local tty=0
  if [ -t 1 ]; then tty=1; fi
  echo "testing ($preset; the whole output goes to $log)..."
  set +e
  ctest --preset "$preset" --output-on-failure 2>&1 | tee "$log" | awk -v tty="$tty" '
    function flush_failure() { if (failure != "") { print failure; failure = "" } }
    # "12/492 Test  #34: Name ........   Passed    0.02 sec"
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      split($1, count, "/")
      in_output = 0
      if ($0 ~ /(\*\*\*|Failed|Not Run|Timeout|Exception)/ && $0 !~ / Passed /) {
        line = $0
        gsub(/ \.\.\.+ */, " ", line)
        if (shown) { printf "\n"; shown = 0 }
        print "FAILED " line
        in_output = 1; printed = 0
      } else if (tty) {
        printf "\r  %d/%d tests\033[K", count[1], count[2]; fflush(); shown = 1
      } else if (count[1] % 100 == 0) {
        printf "  %d/%d tests\n", count[1], count[2]; fflush()
      }
      next
    }
    /^ *Start +[0-9]+: / { in_output = 0; next }
    /tests passed, .* tests failed out of/ { if (shown) { printf "\n"; shown = 0 } in_output = 0; summary = 1 }
    summary { if ($0 !~ /^Total Test time/ && $0 != "") tail[++n] = $0; else if ($0 ~ /^Total/) total = $0; next }
    in_output { if (++printed <= 80) print "    " $0; else if (printed == 81) print "    ... (the rest is in the log)"; next }
    END {
      if (shown) printf "\n"
      if (total != "") print total
      for (i = 1; i <= n; ++i) print tail[i]
    }'
  local status=${PIPESTATUS[0]}
  set -e
  return "$status"
}
