#!/usr/bin/env bash
# The VNC server's port as scripts/run chooses it (scripts/vnc-port), with another program holding the port
# on one loopback address: the choice passes over it (127.0.0.1 taken, then ::1 taken), a port asked for by
# KP_VNC_PORT that is taken is refused with a message naming it, and the addresses that answer on a port
# are the ones listed. No display or VNC server is started.
#   vnc_port_test.sh <source folder>
set -u
src=$1
holders=()
cleanup() {
    for h in "${holders[@]}"; do kill "$h" 2>/dev/null; done
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Holds `address` `port` (listening) in the background until the test ends; waits until it answers.
hold() {
    /usr/bin/python3 -c 'import socket, sys, time
family = socket.AF_INET6 if ":" in sys.argv[1] else socket.AF_INET
s = socket.socket(family)
s.bind((sys.argv[1], int(sys.argv[2])))
s.listen()
time.sleep(600)' "$1" "$2" &
    holders+=($!)
    for _ in $(seq 100); do
        bash "$src/scripts/vnc-port" --listening "$2" | grep -q . && return 0
        sleep 0.1
    done
    fail "could not hold $1 port $2"
}

# A port no program uses on either loopback address, with the next one free too.
freePair() {
    /usr/bin/python3 -c 'import socket
for _ in range(200):
    s = socket.socket(); s.bind(("127.0.0.1", 0)); p = s.getsockname()[1]; s.close()
    ok = True
    for q in (p, p + 1):
        for fam, addr in ((socket.AF_INET, "127.0.0.1"), (socket.AF_INET6, "::1")):
            t = socket.socket(fam)
            try:
                t.bind((addr, q))
            except OSError as e:
                ok = ok and e.errno == 99  # no such address (no IPv6 loopback) counts as free
            finally:
                t.close()
    if ok and p < 65000:
        print(p); break'
}

unset KP_VNC_PORT
port=$(freePair)
[ -n "$port" ] || fail "no free port pair for the test"

# Nothing holds the port: it is chosen, and no address answers on it.
[ "$(bash "$src/scripts/vnc-port" "$port")" = "$port" ] || fail "a free port $port was not chosen"
[ -z "$(bash "$src/scripts/vnc-port" --listening "$port")" ] || fail "a free port answers"

# 127.0.0.1 taken by another program: the next port is chosen, never the taken one.
hold 127.0.0.1 "$port"
[ "$(bash "$src/scripts/vnc-port" --listening "$port")" = "127.0.0.1:$port" ] ||
    fail "the listening addresses of a port held on 127.0.0.1 are not named"
chosen=$(bash "$src/scripts/vnc-port" "$port") || fail "no port chosen past a taken one"
[ "$chosen" = $((port + 1)) ] || fail "with 127.0.0.1:$port taken the choice was $chosen"

# Asked for by KP_VNC_PORT, a taken port is refused with a message that names it.
out=$(KP_VNC_PORT=$port bash "$src/scripts/vnc-port" 2>&1) && fail "a taken KP_VNC_PORT was accepted: $out"
[[ "$out" == *"Port $port is taken"* ]] || fail "the refusal does not name the port: $out"
[ "$(KP_VNC_PORT=$((port + 1)) bash "$src/scripts/vnc-port")" = $((port + 1)) ] || fail "a free KP_VNC_PORT was refused"
out=$(KP_VNC_PORT=abc bash "$src/scripts/vnc-port" 2>&1) && fail "KP_VNC_PORT=abc was accepted"

# ::1 taken alone (where this machine has an IPv6 loopback): that port is passed over too.
if /usr/bin/python3 -c 'import socket; s = socket.socket(socket.AF_INET6); s.bind(("::1", 0))' 2>/dev/null; then
    hold ::1 $((port + 1))
    [ "$(bash "$src/scripts/vnc-port" --listening $((port + 1)))" = "[::1]:$((port + 1))" ] ||
        fail "the listening address of a port held on ::1 is not named"
    chosen=$(bash "$src/scripts/vnc-port" "$port") || fail "no port chosen past two taken ones"
    [ "$chosen" -gt $((port + 1)) ] || fail "with [::1]:$((port + 1)) taken the choice was $chosen"
else
    echo "no IPv6 loopback on this machine: the ::1 case is not tried"
fi
echo "ok"
