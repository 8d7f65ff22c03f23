#!/usr/bin/env bash
# Builds the program and starts it. Unless RAV_DATA_SERVER points elsewhere, the project's own
# data server is started in the background first, so the real season is there at once.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target rav rav-server rav-cli

server_pid=
if [ -z "${RAV_DATA_SERVER:-}" ]; then
    build/release/tools/rav-server/rav-server --data data > build/release/rav-server.log 2>&1 &
    server_pid=$!
    trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
    for _ in $(seq 50); do
        grep -q "listening" build/release/rav-server.log 2>/dev/null && break
        sleep 0.1
    done
fi

build/release/src/app/rav "$@"
