#!/usr/bin/env bash
# Starts the game: a window when a display exists, else a headless scripted run.
set -euo pipefail
bin="$1"; shift
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
echo "No display found: running headless with the demo touch script."
script="$here/assets/Scripts/demo.json"
args=(--headless --frames 1800)
[ -f "$script" ] && args+=(--script "$script")
exec "$bin" "${args[@]}" "$@"
