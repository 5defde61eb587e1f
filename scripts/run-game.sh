#!/usr/bin/env bash
# Starts the game: a window when a display exists, else a headless scripted run.
# Without a display the player's own --frames or --script win over the demo's.
set -euo pipefail
bin="$1"; shift
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
has() {
  local flag="$1"; shift
  for a in "$@"; do
    case "$a" in "$flag"|"$flag"=*) return 0 ;; esac
  done
  return 1
}
echo "No display found: running headless with the demo touch script."
script="$here/assets/Scripts/demo.json"
args=()
has --headless "$@" || args+=(--headless)
has --frames "$@" || args+=(--frames 1800)
if ! has --script "$@" && [ -f "$script" ]; then args+=(--script "$script"); fi
exec "$bin" "${args[@]}" "$@"
