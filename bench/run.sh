#!/usr/bin/env bash
# The benchmark behind `make bench`: pizza-counter on a long generated script against the floor of
# writing its output (cat of that output), in turns over several rounds, plus resident size,
# start-up, write calls and heap allocations. Settings: ANSWERS, ROUNDS, BUILD, and the tools
# GNU_TIME, STRACE and VALGRIND (a name on PATH or a path), each with its Debian package in
# <SETTING>_PACKAGE, by default those of cmake/tools.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in GNU_TIME STRACE VALGRIND; do
  [ -n "${!tool:-}" ] || printf -v "$tool" '%s' "$(cmake/tools.sh path "$tool")"
  package=${tool}_PACKAGE
  [ -n "${!package:-}" ] || printf -v "$package" '%s' "$(cmake/tools.sh package "$tool")"
done
build=${BUILD:-build}
answers=${ANSWERS:-1000000}
rounds=${ROUNDS:-9}
# Emptied first, so that no figure can come from an earlier run's files.
work=$build/bench
program=$build/pizza-counter
rm -rf "$work" && mkdir -p "$work"

"$build/bench_script" "$answers" > "$work/script.txt"
"$build/bench_script" --updates "$answers" > "$work/updates.txt"
"$program" < "$work/script.txt" > "$work/output.txt"
"$program" < "$work/updates.txt" > "$work/updates-output.txt"
out_bytes=$(stat -c %s "$work/output.txt")
updates_bytes=$(stat -c %s "$work/updates-output.txt")

# Wall time of one command in microseconds, from bash's own clock (no process of its own).
elapsed_us() { local start=$EPOCHREALTIME; "$@"; echo $(( ${EPOCHREALTIME/./} - ${start/./} )); }
# The median of column N of the figures in FILE, a line each: median FILE N.
median() {
  cut -d ' ' -f "$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# "wall_us cpu_us" of one run, CPU time being user + system from the kernel's accounting.
timed() { "$build/bench_run_timed" "$1" /dev/null "${@:2}"; }

# Medians over the rounds of SCRIPT's run and its OUTPUT's cat, taking turns:
# "program_wall program_cpu cat_wall cat_cpu".
throughput() {
  for _ in $(seq "$rounds"); do
    echo "$(timed "$1" "$program") $(timed "$2" /bin/cat)"
  done > "$work/rounds.txt"
  for column in 1 2 3 4; do median "$work/rounds.txt" $column; done | paste -sd " "
}

report() {
  awk -v label="$1" -v pw="$2" -v pc="$3" -v cw="$4" -v cc="$5" -v n="$answers" -v b="$6" 'BEGIN {
    printf "%-12s CPU: program %.1f ms, cat of its output %.1f ms, ratio %.2f\n", label, pc / 1000, cc / 1000, pc / cc
    printf "%-12s wall: program %.1f ms, cat %.1f ms, ratio %.2f; %.1f M answers/s, %.0f MB of output\n", "", pw / 1000, cw / 1000, pw / cw, n / pw, b / 1e6
  }'
}

read -r mixed_pw mixed_pc mixed_cw mixed_cc < <(throughput "$work/script.txt" "$work/output.txt")
read -r upd_pw upd_pc upd_cw upd_cc < <(throughput "$work/updates.txt" "$work/updates-output.txt")

# Start-up: many runs of an empty order against many runs of a one-line C++ program.
startup_runs=200
starts() { for _ in $(seq $startup_runs); do "$1" < /dev/null > /dev/null; done; }
for _ in 1 2 3; do
  echo "$(elapsed_us starts "$program") $(elapsed_us starts "$build/bench_hello")"
done > "$work/starts.txt"
s_program=$(median "$work/starts.txt" 1)
s_hello=$(median "$work/starts.txt" 2)

echo "pizza-counter benchmark: $answers answers, $rounds rounds, $(nproc) cores"
report "mixed" "$mixed_pw" "$mixed_pc" "$mixed_cw" "$mixed_cc" "$out_bytes"
report "updates" "$upd_pw" "$upd_pc" "$upd_cw" "$upd_cc" "$updates_bytes"
awk -v sp="$s_program" -v sh="$s_hello" -v n="$startup_runs" 'BEGIN {
  printf "start-up     program %.2f ms, one-line C++ program %.2f ms, ratio %.2f\n", sp / n / 1000, sh / n / 1000, sp / sh
}'

# A figure whose tool is missing is said to be missing, not left out.
not_measured() { printf '%-12s not measured: needs %s (Debian package %s)\n' "$1" "$2" "$3"; }

if ! command -v "$GNU_TIME" > /dev/null; then
  not_measured "peak RSS" "${GNU_TIME##*/}" "$GNU_TIME_PACKAGE"
else
  rss_program=$("$GNU_TIME" -f %M "$program" < "$work/script.txt" 2>&1 > /dev/null)
  rss_small=$("$build/bench_script" 10 | "$GNU_TIME" -f %M "$program" 2>&1 > /dev/null)
  rss_hello=$("$GNU_TIME" -f %M "$build/bench_hello" 2>&1 > /dev/null)
  echo "peak RSS     program $rss_program KiB on the script, $rss_small KiB on 10 answers," \
    "one-line C++ program $rss_hello KiB, difference $((rss_program - rss_hello)) KiB"
fi

if ! command -v "$STRACE" > /dev/null; then
  not_measured "write calls" "${STRACE##*/}" "$STRACE_PACKAGE"
else
  cat "$work/script.txt" | "$STRACE" -o "$work/strace.txt" -e trace=read,write "$program" > /dev/null
  writes=$(grep -c '^write(1,' "$work/strace.txt" || true)
  reads=$(grep -c '^read(0,' "$work/strace.txt" || true)
  echo "write calls  $writes for $out_bytes bytes from a pipe, with $reads reads of input;" \
    "allowed: $(( out_bytes / 16384 + reads ))"
fi

if ! command -v "$VALGRIND" > /dev/null; then
  not_measured "heap allocs" "${VALGRIND##*/}" "$VALGRIND_PACKAGE"
else
  heap() {
    "$build/bench_script" --passes "$1" > "$work/passes.txt"
    "$VALGRIND" "$program" < "$work/passes.txt" 2>&1 > /dev/null | sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p'
  }
  echo "heap allocs  $(heap 5) for 5 passes, $(heap 5000) for 5000 passes"
fi
