#!/usr/bin/env bash
# Takes two screenshots of the main window, with the matchday panel closed and open, against
# a local data server and a throw-away settings store:
#   screenshots/main_closed.png, screenshots/main_open.png
# Usage: scripts/screenshot.sh [build-dir]   (default: build)
# RAV_SCREENSHOT_LEAGUE=0..7 picks the league shown (default 0, which has data in data/).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
[[ "$build" = /* ]] || build="$root/$build"
server="$build/tools/rav-server/rav-server"
program="$build/src/app/rav"
for exe in "$server" "$program"; do
    [[ -x "$exe" ]] || { echo "missing $exe (build the targets rav and rav-server)" >&2; exit 1; }
done

work="$(mktemp -d)"
server_pid=""
cleanup() {
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$server" --port 0 --data "$root/data" >"$work/server.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 100); do
    port="$(sed -n 's/.*listening on [^:]*:\([0-9]*\).*/\1/p' "$work/server.log")"
    [[ -n "$port" ]] && break
    sleep 0.1
done
[[ -n "$port" ]] || { echo "rav-server did not start:" >&2; cat "$work/server.log" >&2; exit 1; }

mkdir -p "$root/screenshots"
# The program saves the two pictures itself once start-up is done (RAV_SCREENSHOT_DIR).
XDG_CONFIG_HOME="$work/config" RAV_DATA_SERVER="127.0.0.1:$port" \
    RAV_SCREENSHOT_DIR="$root/screenshots" RAV_SCREENSHOT_LEAGUE="${RAV_SCREENSHOT_LEAGUE:-0}" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$program"
echo "saved $root/screenshots/main_closed.png and $root/screenshots/main_open.png"
