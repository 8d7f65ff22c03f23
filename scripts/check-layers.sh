#!/usr/bin/env bash
# Fails when a source includes a header of a layer above its own, or of a sibling layer.
# The layers, lowest first; folders on one line share a rank and must not include each other:
#   core | settings | data_service | statistics output socket | components | windows cli |
#   main_window | app
# rav-server and its tests sit on the data-side libraries; tests may include their own layer
# and everything below it.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A rank=(
    [core]=0 [settings]=1 [data_service]=2
    [statistics]=3 [output]=3 [socket]=3
    [components]=4 [windows]=5 [cli]=5 [main_window]=6 [app]=7
)
# Highest layer a folder outside src/ may reach into.
declare -A ceiling=([tools]=3 [benchmarks]=3 [fuzz]=3)

failures=0
report() {
    echo "layer violation: $1" >&2
    failures=$((failures + 1))
}

while IFS= read -r file; do
    IFS=/ read -r top folder _ <<<"$file"
    case "$top" in
    src) own=$folder ;;
    tests) own=$folder ;;
    tools | benchmarks | fuzz) own=$top ;;
    *) continue ;;
    esac
    while IFS= read -r target; do
        [ -n "${rank[$target]+x}" ] || continue
        if [ -n "${ceiling[$own]+x}" ]; then
            [ "${rank[$target]}" -le "${ceiling[$own]}" ] || report "$file includes $target/"
            continue
        fi
        # Test folders without a layer of their own (support code) may use any library.
        [ -n "${rank[$own]+x}" ] || continue
        [ "$target" = "$own" ] && continue
        if [ "${rank[$target]}" -ge "${rank[$own]}" ]; then
            report "$file includes $target/ (layer ${rank[$target]} from layer ${rank[$own]})"
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_]*\)\/.*/\1/p' "$file")
done < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')

if [ "$failures" -gt 0 ]; then
    echo "$failures include(s) point upwards or sideways; see ARCHITECTURE.md" >&2
    exit 1
fi
echo "layers: every include points downwards"
