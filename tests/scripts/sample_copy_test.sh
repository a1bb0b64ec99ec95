#!/usr/bin/env bash
# scripts/sample-copy makes the user's copy of the sample once and never overwrites it: a save to the copy
# survives a rebuild of the build's sample, and a missing sample is named with the target that builds it.
#   sample_copy_test.sh <source folder>
set -u
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export HOME="$tmp/home"
build="$tmp/build"
mkdir -p "$HOME" "$build/data/examples"
printf 'sample 1' >"$build/data/examples/NhaMau.tzk"

copy=$(bash "$src/scripts/sample-copy" "$build") || fail "the first copy failed"
[ "$copy" = "$HOME/KelvanePro/NhaMau.tzk" ] || fail "the copy is at $copy"
[ "$(cat "$copy")" = "sample 1" ] || fail "the copy does not hold the sample"
[ -w "$copy" ] || fail "the copy is not writable"
[ -z "$(ls -A "$HOME/KelvanePro" | grep -v '^NhaMau.tzk$')" ] || fail "something else was left beside the copy"

# The user saves; the build makes its sample again: the user's copy stays theirs.
printf 'saved by the user' >"$copy"
printf 'sample 2' >"$build/data/examples/NhaMau.tzk"
again=$(bash "$src/scripts/sample-copy" "$build") || fail "the second start failed"
[ "$again" = "$copy" ] || fail "the second start gave $again"
[ "$(cat "$copy")" = "saved by the user" ] || fail "the user's save was overwritten"

# A copy the user keeps is used even when the build has no sample any more.
rm "$build/data/examples/NhaMau.tzk"
bash "$src/scripts/sample-copy" "$build" >/dev/null || fail "an existing copy needs the build's sample"

# No copy and no sample: the message names the sample and the target that builds it.
rm "$copy"
if msg=$(bash "$src/scripts/sample-copy" "$build" 2>&1); then fail "a missing sample was taken"; fi
case "$msg" in
*"NhaMau.tzk"*kp_sample_project*) ;;
*) fail "the message does not name the sample and its target: $msg" ;;
esac
[ ! -e "$copy" ] || fail "a copy was made without a sample"
echo "ok"
