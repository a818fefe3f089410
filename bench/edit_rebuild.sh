#!/usr/bin/env bash
# How long one edit costs: touches one game source and times the rebuild of the dev preset (8 jobs,
# ccache off so the file really compiles), a few times; prints each run, the minimum against the
# aim and the machine's load, since other builds on the machine slow it.
# Usage: bench/edit_rebuild.sh [SOURCE] [RUNS]   (defaults: game/Buff/StatusBuffs.cpp, 3)
# Aim: under 8 s for one content source on a quiet machine (the dev preset relinks one library).
set -euo pipefail
cd "$(dirname "$0")/.."
source_file=${1:-game/Buff/StatusBuffs.cpp}
runs=${2:-3}
preset=${CHAMBERS_PRESET:-dev}
[ -f "$source_file" ] || { echo "edit_rebuild: no such file: $source_file" >&2; exit 2; }

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j 8 >/dev/null  # start from a built tree

best=""
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for i in $(seq 1 "$runs"); do
  touch "$source_file"
  start=$(date +%s.%N)
  CCACHE_DISABLE=1 cmake --build --preset "$preset" -j 8 >"$log"
  end=$(date +%s.%N)
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
  links=$(grep -c 'Linking' "$log" || true)
  printf 'run %d: %.1f s, %d link steps\n' "$i" "$seconds" "$links"
  best=$(awk -v s="$seconds" -v b="$best" 'BEGIN { print (b == "" || s < b) ? s : b }')
done
aim=8
holds=misses
awk -v b="$best" -v a="$aim" 'BEGIN { exit !(b < a) }' && holds=holds
printf 'edit_rebuild %s (%s preset): minimum %.1f s over %d runs; aim under %d s: %s (load %s)\n' \
  "$source_file" "$preset" "$best" "$runs" "$aim" "$holds" "$(cut -d' ' -f1-3 /proc/loadavg)"
