#!/usr/bin/env bash
# Usage: check_packages.sh BUILD_DIR
# Builds the three Debian packages, extracts them with dpkg -x and checks what a user and a
# packager rely on: the programs start from the installed paths, the server serves the
# installed data, and the menu entry, icons, metadata, man pages and service unit are there
# and valid.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }

root="$work/root"
mkdir -p "$root"
for name in rav rav-cli rav-server; do
    deb=$(ls "$work"/out/${name}_*.deb 2>/dev/null | head -n 1)
    [ -n "$deb" ] || fail "no package $name"
    depends=$(dpkg-deb -f "$deb" Depends)
    case "$depends" in
    *libc6*) ;;
    *) fail "$name: dependencies were not computed: '$depends'" ;;
    esac
    dpkg -x "$deb" "$root"
done

for file in usr/bin/rav usr/bin/rav-cli usr/libexec/rav/rav-cli-gui usr/bin/rav-server \
    usr/share/applications/example.rav_tabelle.RAV.desktop \
    usr/share/metainfo/example.rav_tabelle.RAV.metainfo.xml \
    usr/share/icons/hicolor/48x48/apps/rav.png \
    usr/share/icons/hicolor/256x256/apps/rav.png \
    usr/share/icons/hicolor/scalable/apps/rav.svg \
    usr/share/man/man1/rav.1.gz usr/share/man/man1/rav-cli.1.gz \
    usr/share/man/man1/rav-server.1.gz \
    usr/share/rav-server/season-2020-21/league0.csv usr/share/rav-server/server/version.txt \
    usr/lib/systemd/system/rav-server.service; do
    [ -e "$root/$file" ] || [ -e "$root/${file/usr\/lib\/systemd/lib\/systemd}" ] || fail "missing $file"
done

"$root/usr/bin/rav-cli" --help | grep -q "Usage: rav-cli" || fail "rav-cli --help"
"$root/usr/bin/rav-server" --help | grep -q "usage: rav-server" || fail "rav-server --help"
# rav-cli finds its drawing helper where the package put it: a chart without a team is refused by
# the helper's own argument check (exit 2), not for want of the helper (exit 1).
status=0
XDG_CONFIG_HOME="$work/config" "$root/usr/bin/rav-cli" chart --league 0 >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "rav-cli chart did not reach rav-cli-gui (exit $status)"

desktop-file-validate "$root/usr/share/applications/example.rav_tabelle.RAV.desktop" ||
    fail "desktop file"
appstreamcli validate --no-net "$root/usr/share/metainfo/example.rav_tabelle.RAV.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log" >&2; fail "AppStream metadata"; }
for page in rav rav-cli rav-server; do
    zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q "^\.SH NAME" || fail "man page $page"
done
unit=$(find "$root" -name rav-server.service | head -n 1)
grep -q "^ExecReload=/bin/kill -HUP \$MAINPID" "$unit" || fail "unit reload"
grep -q "^DynamicUser=yes" "$unit" || fail "unit user"

# The installed server loads the installed data and answers the installed rav-cli.
"$root/usr/bin/rav-server" --port 0 --data "$root/usr/share/rav-server" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
    grep -q "listening on" "$work/server.log" && break
    sleep 0.1
done
address=$(sed -n 's/.*listening on \(.*\)$/\1/p' "$work/server.log" | head -n 1)
[ -n "$address" ] || { cat "$work/server.log" >&2; fail "server did not start"; }
XDG_CONFIG_HOME="$work/config" RAV_DATA_SERVER="$address" \
    "$root/usr/bin/rav-cli" download --league 0 --force >"$work/download.log" 2>&1 ||
    { cat "$work/download.log" >&2; fail "download from the installed server"; }
XDG_CONFIG_HOME="$work/config" "$root/usr/bin/rav-cli" table --league 0 --matchday 34 |
    grep -q "Bayern" || fail "table after the download"
echo "packages: $(cd "$work/out" && ls ./*.deb | tr '\n' ' ')"
