#!/bin/sh
# The options every program shares, the same in all five: -? is --help, -V and -v are --version, and an unknown
# option ends with status 2 and one hint line, worded alike. PROGRAM NAME.
set -u
program=$1 name=$2
fail() { echo "$name: $*"; exit 1; }
help=$("$program" --help) || fail "--help failed"
[ -n "$help" ] || fail "--help said nothing"
[ "$("$program" '-?')" = "$help" ] || fail "-? is not --help"
version=$("$program" --version) || fail "--version failed"
for option in -V -v; do
    [ "$("$program" "$option")" = "$version" ] || fail "$option is not --version"
done
for bad in --bogus -Z; do
    err=$("$program" "$bad" 2>&1 >/dev/null)
    status=$?
    [ $status -eq 2 ] || fail "$bad ended with status $status"
    echo "$err" | head -n 1 | grep -q -- "'${bad#"${bad%%[!-]*}"}'" || fail "$bad: the first line does not name it: $err"
    [ "$(echo "$err" | tail -n 1)" = "Try '$name --help' for more information." ] || fail "$bad: hint: $err"
    [ "$(echo "$err" | grep -c -- '--help')" -eq 1 ] || fail "$bad: more than one hint: $err"
done
