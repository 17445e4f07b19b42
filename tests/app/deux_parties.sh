#!/usr/bin/env bash
# The real game started twice on the same players (a double click on the
# launcher): the second start ends at once and leaves the first one playing,
# after asking it, over the session's message bus, to bring its window
# forward. A game that ended, even killed, leaves its players to the next
# start; a game on other players is not held back.
set -u
game="$1"
datas="$2"
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -z "${ZM_DANS_SESSION:-}" ] &&
    command -v dbus-run-session >/dev/null; then
    # A session's message bus of its own, as every desktop has.
    ZM_DANS_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
for copie in un autre; do
    mkdir -p "$work/$copie/datas"
    cp "$game" "$work/$copie/zibelou-malice"
    for f in "$datas"/*; do
        case "$(basename "$f")" in
        4.bin*) ;;
        *) ln -s "$f" "$work/$copie/datas/" ;;
        esac
    done
done
export QT_QPA_PLATFORM=offscreen XDG_CACHE_HOME="$work/cache"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
lock="$work/un/datas/4.bin.lock"

# Starts the copy $1 in the background; its pid in $started.
start() {
    "$work/$1/zibelou-malice" >/dev/null 2>"$work/$1.err" &
    started=$!
    pids+=("$started")
}
# Whether the program of pid $1 still runs after the game's start-up.
runs() {
    sleep 1.5
    kill -0 "$1" 2>/dev/null
}
# Runs the copy $1 to its end, three seconds at most; its error output in
# $said, and false when it had to be stopped or failed.
second() {
    said=$(timeout 3 "$work/$1/zibelou-malice" 2>&1 >/dev/null)
}

start un
first=$started
runs "$first" || fail "the first game did not start"
[ -f "$lock" ] || fail "the first game holds no lock beside its players"

second un || fail "a second start on the same players did not end by itself"
echo "$said" | grep -q "already open on $work/un/datas/4.bin" ||
    fail "the second start did not say why it ended: $said"
if [ -n "${ZM_DANS_SESSION:-}${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    echo "$said" | grep -q "its window brought forward" ||
        fail "the first game did not answer the call to come forward: $said"
fi
kill -0 "$first" 2>/dev/null || fail "the second start ended the first game"

start autre
runs "$started" || fail "a game on other players was held back"
kill "$started"

kill "$first"
wait "$first" 2>/dev/null
[ -e "$lock" ] && fail "the game left its lock behind on quitting"

start un
killed=$started
runs "$killed" || fail "a start after the first game ended did not play"
kill -9 "$killed"
wait "$killed" 2>/dev/null
start un
runs "$started" || fail "a lock left by a killed game kept the next start from playing"
kill "$started"
wait "$started" 2>/dev/null

[ "$failures" -eq 0 ] && echo "passed"
[ "$failures" -eq 0 ]
