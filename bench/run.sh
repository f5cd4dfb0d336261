#!/usr/bin/env bash
# Prints the benchmarks' figures, each measured side by side in one run.
#   bench/run.sh <build folder>
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
runs=${BENCH_RUNS:-5}

display=:$((200 + RANDOM % 500))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb $wm 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
export DISPLAY=$display
export HOME=$(mktemp -d)

# Milliseconds from exec to the line that says the window is shown with its page.
time_to_line() {
  local pattern=$1; shift
  local start end out
  out=$(mktemp)
  start=$(date +%s%N)
  "$@" >"$out" 2>&1 &
  local pid=$!
  for _ in $(seq 1 400); do
    if grep -q -- "$pattern" "$out"; then break; fi
    sleep 0.01
  done
  end=$(date +%s%N)
  echo "$pid $(( (end - start) / 1000000 ))"
}

# PSS in KiB summed over a process and all its descendants.
tree_pss() {
  local pids=($1) queue=($1)
  while ((${#queue[@]})); do
    local p=${queue[0]}; queue=("${queue[@]:1}")
    for c in $(pgrep -P "$p" || true); do pids+=("$c"); queue+=("$c"); done
  done
  local total=0
  for p in "${pids[@]}"; do
    local v
    v=$(awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup" 2>/dev/null || echo 0)
    total=$((total + ${v:-0}))
  done
  echo "$total"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

app_ms=(); base_ms=(); app_kb=(); base_kb=()
for i in $(seq 1 "$runs"); do
  read -r pid ms < <(time_to_line "painted" "$build/bench/blank_window")
  base_ms+=("$ms"); sleep 3; base_kb+=("$(tree_pss "$pid")"); kill "$pid"; wait "$pid" 2>/dev/null || true
  read -r pid ms < <(time_to_line "ready_show 完成" "$build/vantudesk")
  app_ms+=("$ms"); sleep 3; app_kb+=("$(tree_pss "$pid")"); kill "$pid"; wait "$pid" 2>/dev/null || true
done
am=$(printf '%s\n' "${app_ms[@]}" | median); bm=$(printf '%s\n' "${base_ms[@]}" | median)
ak=$(printf '%s\n' "${app_kb[@]}" | median); bk=$(printf '%s\n' "${base_kb[@]}" | median)
echo "start to first paint (median of $runs): bar ${am} ms, blank WebKitGTK window ${bm} ms, ratio $(awk "BEGIN{printf \"%.2f\", $am/$bm}")x (target <= 1.25x)"
echo "idle memory 3 s after paint, PSS of the process tree: bar $((ak/1024)) MiB, blank window $((bk/1024)) MiB, ratio $(awk "BEGIN{printf \"%.2f\", $ak/$bk}")x (target <= 1.2x)"

timeout 120 "$build/bench/bridge_bench" 2>/dev/null
timeout 120 "$build/bench/voice_bench"
timeout 120 "$build/bench/tts_bench" 2>/dev/null

echo "executable: $(stat -c %s "$build/vantudesk" | awk '{printf "%.1f MiB", $1/1048576}')"
# The page's bundle sizes and Chromium timings: bench/page-bundle.mjs.
