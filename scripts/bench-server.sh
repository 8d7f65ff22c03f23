#!/usr/bin/env bash
# Load figures for rav-server next to nginx serving the same reply bytes as a static file:
# wrk with keep-alive connections against a full league request, then the time a normal
# request takes to be answered while many clients hold half a request line and say nothing.
#
#   scripts/bench-server.sh [--server PATH] [--data DIR] [--duration SECONDS]
#                           [--connections "64 256"] [--stalled "40 200"] [--threads N]
#                           [--rounds N] [--server-args "ARGS"]
#                           [--server-cpus LIST] [--client-cpus LIST]
#
# --threads is wrk's thread count; --server-args are passed on to rav-server. --server-cpus
# and --client-cpus (taskset lists such as "1" or "0-3") keep both servers and wrk on
# processors of their own, so on a small machine the tail latency measures the server and
# not the scheduler moving it and wrk about; nginx then runs one worker per server processor. The duration
# is split into --rounds (default: one per 5 s) that alternate between the two servers, so
# both see the same background load on a shared machine: req/s is the mean of the rounds,
# p99 their median, errors their sum.
#
# Needs wrk, nginx (nginx-light) and curl. Both servers log every request to a file, so
# neither gets its logging for free. Everything it starts lives in a temporary folder and is
# stopped again at the end.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
server="$repo/build/dev/tools/rav-server/rav-server"
data="$repo/data"
duration=${BENCH_DURATION:-30}
connections="64 256"
stalled="40 200"
threads=2
rounds=
server_args=
server_cpus=
client_cpus=
path='/rav/ud/gd2021.php?l=1&ui=-1'

while [ $# -gt 0 ]; do
    case "$1" in
    --server) server=$2; shift 2 ;;
    --data) data=$2; shift 2 ;;
    --duration) duration=$2; shift 2 ;;
    --connections) connections=$2; shift 2 ;;
    --stalled) stalled=$2; shift 2 ;;
    --threads) threads=$2; shift 2 ;;
    --server-args) server_args=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --server-cpus) server_cpus=$2; shift 2 ;;
    --client-cpus) client_cpus=$2; shift 2 ;;
    -h | --help) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done

for tool in wrk nginx curl; do
    command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] ||
        { echo "bench-server: $tool is missing (apt-get install wrk nginx-light curl)" >&2; exit 1; }
done
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
[ -n "$rounds" ] || rounds=$(( duration >= 10 ? duration / 5 : 1 ))
round_seconds=$(( duration / rounds > 0 ? duration / rounds : 1 ))
[ -x "$server" ] || { echo "bench-server: no server at $server (build target rav-server)" >&2; exit 1; }

# Command prefixes that put a program on its processors; taskset execs the program, so a
# process started through it keeps the pid it was started with.
on_server_cpus=()
on_client_cpus=()
[ -z "$server_cpus" ] || on_server_cpus=(taskset -c "$server_cpus")
[ -z "$client_cpus" ] || on_client_cpus=(taskset -c "$client_cpus")

tmp=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    [ -f "$tmp/nginx.pid" ] && kill "$(cat "$tmp/nginx.pid")" 2>/dev/null
    sleep 0.2
    rm -rf "$tmp"
}
trap cleanup EXIT

# Server output is appended, so emptying the file between runs keeps it small.
: >"$tmp/server.log"
# shellcheck disable=SC2086 # the extra arguments are meant to be split
"${on_server_cpus[@]}" "$server" --listen 127.0.0.1 --port 0 --data "$data" $server_args >>"$tmp/server.log" 2>&1 &
server_pid=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$tmp/server.log")
    [ -n "$port" ] && break
    sleep 0.05
done
[ -n "$port" ] || { echo "bench-server: the server did not start:" >&2; cat "$tmp/server.log" >&2; exit 1; }

mkdir -p "$tmp/www/rav/ud" "$tmp/nginx-temp"
curl -sf "http://127.0.0.1:$port$path" -o "$tmp/www/rav/ud/gd2021.php"
reply_bytes=$(stat -c %s "$tmp/www/rav/ud/gd2021.php")
chmod -R a+rX "$tmp"

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
nginx_port=$(free_port)
cat >"$tmp/nginx.conf" <<EOF
worker_processes $("${on_server_cpus[@]}" nproc);
pid $tmp/nginx.pid;
error_log $tmp/nginx-error.log;
events { worker_connections 4096; }
http {
    types { }
    default_type "text/plain; charset=windows-1252";
    access_log $tmp/nginx-access.log;
    client_body_temp_path $tmp/nginx-temp;
    keepalive_requests 1000000;
    server {
        listen 127.0.0.1:$nginx_port;
        root $tmp/www;
    }
}
EOF
"${on_server_cpus[@]}" "$nginx_bin" -p "$tmp" -c "$tmp/nginx.conf"
for _ in $(seq 100); do
    curl -sf "http://127.0.0.1:$nginx_port$path" -o "$tmp/nginx-reply" && break
    sleep 0.05
done
cmp -s "$tmp/nginx-reply" "$tmp/www/rav/ud/gd2021.php" ||
    { echo "bench-server: nginx does not serve the same bytes" >&2; exit 1; }

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

# Prints "req/s p99 errors" from wrk's output; p99 in milliseconds.
run_wrk() {
    local url=$1 conns=$2 out
    out=$("${on_client_cpus[@]}" wrk -t"$threads" -c"$conns" -d"${round_seconds}s" --latency "$url")
    awk '
        function ms(v) {
            if (v ~ /us$/) return substr(v, 1, length(v) - 2) / 1000
            if (v ~ /ms$/) return substr(v, 1, length(v) - 2) + 0
            if (v ~ /m$/) return substr(v, 1, length(v) - 1) * 60000
            if (v ~ /s$/) return substr(v, 1, length(v) - 1) * 1000
            return v
        }
        /Requests\/sec:/ { rps = $2 }
        /^ +99%/ { p99 = ms($2) }
        /Socket errors:/ { gsub(",", ""); errors += $4 + $6 + $8 + $10 }
        /Non-2xx or 3xx responses:/ { errors += $5 }
        END { printf "%d %.2f %d\n", rps, p99, errors }' <<<"$out"
}

grep '^limits:' "$tmp/server.log" || true
# "req/s p99 errors" lines of the rounds -> mean req/s, median p99, summed errors.
summarise() {
    sort -k2,2g | awk '{ rps += $1; p99[NR] = $2; errors += $3 }
        END { printf "%d %.2f %d\n", rps / NR, p99[int((NR + 1) / 2)], errors }'
}

echo "reply: $reply_bytes bytes for $path; wrk $rounds x ${round_seconds}s per server," \
    "$threads threads; $(nproc) processors (servers on ${server_cpus:-any}, wrk on" \
    "${client_cpus:-any}); load average $(cut -d' ' -f1-3 /proc/loadavg)"
# The server's resident memory in kB: before the first round, after it, after the last one.
printf '%-6s %12s %10s %7s %12s %10s %7s %8s %20s\n' conns rav-req/s rav-p99ms errors \
    nginx-req/s ngx-p99ms errors ratio 'RSS-kB-start/1st/end'
for conns in $connections; do
    : >"$tmp/server.log"
    : >"$tmp/nginx-access.log"
    before=$(rss_kb "$server_pid")
    : >"$tmp/rav-rounds"
    : >"$tmp/nginx-rounds"
    first=
    for _ in $(seq "$rounds"); do
        run_wrk "http://127.0.0.1:$port$path" "$conns" >>"$tmp/rav-rounds"
        [ -n "$first" ] || first=$(rss_kb "$server_pid")
        run_wrk "http://127.0.0.1:$nginx_port$path" "$conns" >>"$tmp/nginx-rounds"
        : >"$tmp/server.log"
        : >"$tmp/nginx-access.log"
    done
    after=$(rss_kb "$server_pid")
    read -r rav_rps rav_p99 rav_errors < <(summarise <"$tmp/rav-rounds")
    read -r ngx_rps ngx_p99 ngx_errors < <(summarise <"$tmp/nginx-rounds")
    ratio=$(awk -v a="$rav_rps" -v b="$ngx_rps" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    printf '%-6s %12s %10s %7s %12s %10s %7s %8s %20s\n' "$conns" "$rav_rps" "$rav_p99" \
        "$rav_errors" "$ngx_rps" "$ngx_p99" "$ngx_errors" "$ratio" "$before/$first/$after"
done

# Clients that send half a request line and then nothing; each holds one connection.
for count in $stalled; do
    fds=()
    for _ in $(seq "$count"); do
        exec {fd}<>"/dev/tcp/127.0.0.1/$port"
        printf 'GET /rav/ud/gd2021.php?l=1&u' >&"$fd"
        fds+=("$fd")
    done
    sleep 0.5
    took=$(curl -s -o /dev/null --max-time 60 -w '%{time_total} %{http_code}' "http://127.0.0.1:$port$path" || true)
    echo "with $count stalled clients a league request took ${took% *} s (status ${took#* })"
    for fd in "${fds[@]}"; do
        exec {fd}>&-
    done
done
echo "rav-server RSS at the end: $(rss_kb "$server_pid") kB; load average $(cut -d' ' -f1-3 /proc/loadavg)"
