#!/usr/bin/env bash
# Takes two screenshots of the main window, with the matchday panel closed and open, against
# a local data server and a throw-away settings store:
#   screenshots/main_closed.png, screenshots/main_open.png
# The program runs unchanged on a virtual display; the script drives it from outside as a
# user would (xdotool clicks and keys, ImageMagick's import takes the pictures).
# Usage: scripts/screenshot.sh [build-dir]   (default: build)
# RAV_SCREENSHOT_LEAGUE=0..7 picks the league shown (default 0, which has data in data/).
set -euo pipefail

# Window coordinates in pixels (the layout's twips divided by 15).
readonly LEAGUE_LIST_X=506 LEAGUE_LIST_Y=121 # the main area's league list
readonly PANEL_STRIP_X=100 PANEL_STRIP_Y=640 # "Spieltag-Menü >>" of the closed panel
readonly RESTING_X=300 RESTING_Y=25          # the season caption: no tooltip, no hover effect

# Runs inside the virtual display: $1 program, $2 server log, $3 league, $4 folder.
take_pictures() {
    local program=$1 server_log=$2 league=$3 folder=$4
    "$program" &
    local pid=$!
    local window
    window="$(xdotool search --sync --onlyvisible --name '^RAV 20/21')"

    # The start-up is over when every league has been downloaded and drawn.
    for _ in $(seq 300); do
        [[ "$(grep -c 'gd2021.php' "$server_log" || true)" -ge 8 ]] && break
        sleep 0.1
    done
    sleep 1

    xdotool mousemove --window "$window" "$LEAGUE_LIST_X" "$LEAGUE_LIST_Y" click 1
    sleep 0.5
    xdotool key Home
    for _ in $(seq "$league"); do
        xdotool key Down
    done
    xdotool key Return
    sleep 1
    xdotool mousemove --window "$window" "$RESTING_X" "$RESTING_Y"
    sleep 0.3
    import -window "$window" "$folder/main_closed.png"

    xdotool mousemove --window "$window" "$PANEL_STRIP_X" "$PANEL_STRIP_Y" click 1
    sleep 1.5
    xdotool mousemove --window "$window" "$RESTING_X" "$RESTING_Y"
    sleep 0.3
    import -window "$window" "$folder/main_open.png"
    kill "$pid"
}

if [[ "${1:-}" == "--in-display" ]]; then
    shift
    take_pictures "$@"
    exit 0
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
[[ "$build" = /* ]] || build="$root/$build"
server="$build/tools/rav-server/rav-server"
program="$build/src/app/rav"
for exe in "$server" "$program"; do
    [[ -x "$exe" ]] || { echo "missing $exe (build the targets rav and rav-server)" >&2; exit 1; }
done
for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/install-deps.sh)" >&2; exit 1; }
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
XDG_CONFIG_HOME="$work/config" RAV_DATA_SERVER="127.0.0.1:$port" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --in-display "$program" "$work/server.log" \
    "${RAV_SCREENSHOT_LEAGUE:-0}" "$root/screenshots"
echo "saved $root/screenshots/main_closed.png and $root/screenshots/main_open.png"
