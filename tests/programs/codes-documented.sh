#!/bin/sh
# Every finding code a tool can give has its entry, with what to do, in the tool's manual page.
# SOURCE TOOL PAGE: TOOL is "checker" (the rules quilcheck and quildisc share) or "disc" (quildisc's own).
set -u
source=$1 tool=$2 page=$3
if [ "$tool" = checker ]; then
    codes=$(cat "$source"/menudef/*.cpp "$source"/checker/*.cpp |
        grep -oE '"[a-z0-9]+(-[a-z0-9]+)*", (menudef::)?Severity::' | cut -d'"' -f2 | sort -u)
else
    codes=$(cat "$source"/disc/*.cpp | tr '\n' ' ' | tr -s ' ' |
        grep -oE '(Severity::[A-Za-z]+, |fail\( ?[^,]+, |mismatch\([^,]+, |error\( ?[^,]+, [^,]+, )QStringLiteral\("[a-z0-9-]+"\)' |
        grep -oE 'QStringLiteral\("[a-z0-9-]+"\)$' | cut -d'"' -f2 | sort -u)
fi
[ -n "$codes" ] || { echo "no codes found in $source"; exit 1; }
missing=0
for code in $codes; do
    escaped=$(printf '%s' "$code" | sed 's/-/\\\\-/g')
    grep -q "^\.BR $escaped \" (" "$page" || { echo "$code has no entry in $page"; missing=1; }
done
exit $missing
