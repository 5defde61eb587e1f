#!/usr/bin/env bash
# Starts the game: a window when a display exists, else a headless scripted run.
# Without a display the demo plays on a throwaway data folder (so it starts at
# level 1 and never touches the player's saves) unless --data-dir is given, and
# the player's own --frames or --script win over the demo's. The remote values
# are the defaults (cover levels included) unless a --remote-config is given.
set -euo pipefail
bin="$1"; shift
here="$(cd "$(dirname "$0")/.." && pwd)"
has() {
  local flag="$1"; shift
  for a in "$@"; do
    case "$a" in "$flag"|"$flag"=*) return 0 ;; esac
  done
  return 1
}
# Help is all that is asked: print it first and play nothing.
if has --help "$@" || has -h "$@"; then exec "$bin" "$@"; fi
args=()
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "${args[@]}" "$@"
fi
echo "No display found: running headless with the demo touch script."
# The recorded whole road (tools/playscript) says how many frames it needs.
script="$here/assets/Scripts/whole-road.json"
frames=1800
if [ -f "$script" ]; then
  recorded="$(grep -o '"frames": *[0-9]*' "$script" | grep -o '[0-9]*$' || true)"
  [ -n "$recorded" ] && frames="$recorded"
fi
has --headless "$@" || args+=(--headless)
# The road was recorded with this seed; another meets another stage plan.
has --seed "$@" || args+=(--seed 7)
has --frames "$@" || args+=(--frames "$frames")
if ! has --script "$@" && [ -f "$script" ]; then args+=(--script "$script"); fi
if ! has --data-dir "$@"; then
  data="$(mktemp -d "${TMPDIR:-/tmp}/vantage-demo.XXXXXX")"
  trap 'rm -rf "$data"' EXIT
  args+=(--data-dir "$data")
fi
status=0
"$bin" "${args[@]}" "$@" || status=$?
exit "$status"
