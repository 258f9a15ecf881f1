#!/bin/sh
# Every finding code a tool can give has its entry, with what to do, in the tool's manual page. SOURCE PAGE.
set -u
source=$1 page=$2
codes=$(cat "$source"/menudef/*.cpp "$source"/checker/*.cpp |
    grep -oE '"[a-z0-9]+(-[a-z0-9]+)*", (menudef::)?Severity::' | cut -d'"' -f2 | sort -u)
[ -n "$codes" ] || { echo "no codes found in $source"; exit 1; }
missing=0
for code in $codes; do
    escaped=$(printf '%s' "$code" | sed 's/-/\\\\-/g')
    grep -q "^\.BR $escaped \" (" "$page" || { echo "$code has no entry in $page"; missing=1; }
done
exit $missing
