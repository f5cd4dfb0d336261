#!/usr/bin/env bash
# Prints the benchmarks' table: every figure beside its baseline, measured side by side in one
# run (see bench/table.mjs for the settings).
#   bench/run.sh <build folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec node "$here/table.mjs" "${1:-build}"
