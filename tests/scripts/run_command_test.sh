#!/usr/bin/env bash
# The README's run command on a built tree: scripts/run starts the program on the user's copy of the sample
# (made in the user's folder, the build's sample left alone), with a display (here Qt's offscreen platform)
# and without one (its own virtual display with a window manager, and a VNC server whose listening address
# is printed), prints no warning at start, and a SIGTERM to the
# program ends everything with status 0 and leaves nothing in the temporary folder.
#   run_command_test.sh <source folder> <build folder>
set -u
src=$1
build=$2
tmp=$(mktemp -d)
runner=""
cleanup() {
    [ -n "$runner" ] && kill "$runner" 2>/dev/null
    pkill -TERM -f "$build/kelvanepro.*$tmp" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$tmp/out" ] && sed 's/^/  stdout: /' "$tmp/out" >&2
    [ -f "$tmp/err" ] && sed 's/^/  stderr: /' "$tmp/err" >&2
    exit 1
}

export HOME="$tmp/home"
export TMPDIR="$tmp/tmpdir"
export BUILD_DIR="$build"
mkdir -p "$HOME" "$TMPDIR"
unset XDG_RUNTIME_DIR DISPLAY WAYLAND_DISPLAY
copy="$HOME/KelvanePro/NhaMau.tzk"
sample="$build/data/examples/NhaMau.tzk"
[ -f "$sample" ] || fail "the build has no sample project"
sampleSum=$(sha256sum "$sample" | cut -d' ' -f1)

# A free TCP port on this machine for the VNC server of the run without a display.
freePort() {
    /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

for mode in display nodisplay; do
    if [ "$mode" = display ]; then
        export QT_QPA_PLATFORM=offscreen
    else
        unset QT_QPA_PLATFORM
        export KP_VNC_PORT=$(freePort)
    fi
    bash "$src/scripts/run" >"$tmp/out" 2>"$tmp/err" &
    runner=$!
    # The program holds a lock on the project it has open: started on the copy, the copy is locked.
    # scripts/run first brings the build up to date, which takes long when a source changed under the
    # tests; the program then has 240 s from its start to open the copy.
    program=""
    started=""
    for _ in $(seq 3600); do
        kill -0 "$runner" 2>/dev/null || fail "$mode: scripts/run ended before the program opened the sample"
        program=$(pgrep -f "^$build/kelvanepro .*$copy" | head -n1)
        if [ -n "$program" ]; then
            [ -n "$started" ] || started=$(date +%s)
            if [ -f "$copy" ] && ! flock -n "$copy" true; then break; fi
            [ $(($(date +%s) - started)) -lt 240 ] || fail "$mode: the program did not open the user's copy within 240 s"
        fi
        program=""
        sleep 0.2
    done
    [ -n "$program" ] || fail "$mode: the program did not open the user's copy of the sample"
    grep -q "$copy" "/proc/$program/cmdline" 2>/dev/null || tr '\0' ' ' <"/proc/$program/cmdline" | grep -q "$copy" ||
        fail "$mode: the program was not given the user's copy"
    flock -n "$sample" true || fail "$mode: the build's sample is open"
    wm=no
    pgrep -f "openbox --sm-disable --startup touch $TMPDIR" >/dev/null && wm=yes
    kill -TERM "$program"
    wait "$runner"
    status=$?
    runner=""
    [ "$status" -eq 0 ] || fail "$mode: scripts/run ended with status $status after SIGTERM"
    grep -q "XDG_RUNTIME_DIR\|QStandardPaths" "$tmp/err" && fail "$mode: a warning at start"
    grep -q "mẫu báo cáo\|Thiếu tệp" "$tmp/err" "$tmp/out" && fail "$mode: a template is missing"
    [ -z "$(ls -A "$TMPDIR" | grep -v '^runtime-')" ] || fail "$mode: left in the temporary folder: $(ls -A "$TMPDIR")"
    if [ "$mode" = nodisplay ]; then
        grep -q "localhost:$KP_VNC_PORT" "$tmp/out" || fail "nodisplay: the VNC address is not printed"
        grep -q "listening on 127.0.0.1:$KP_VNC_PORT" "$tmp/out" || fail "nodisplay: the listening address is not printed"
        [ "$wm" = yes ] || fail "nodisplay: no window manager ran on the virtual display"
        pgrep -f "x11vnc.*-rfbport $KP_VNC_PORT" >/dev/null && fail "nodisplay: the VNC server outlived the program"
        pgrep -f "openbox --sm-disable --startup touch $TMPDIR" >/dev/null &&
            fail "nodisplay: the window manager outlived the program"
    fi
done
[ "$(sha256sum "$sample" | cut -d' ' -f1)" = "$sampleSum" ] || fail "the build's sample changed"
# The report templates and template databases the program reads are built with it.
for f in Reports/rptKQToHop.kpr Templates/TempZRM.mdb Templates/HeThong.mdb; do
    [ -f "$build/$f" ] || fail "$f is missing beside the program"
done
echo "ok"
