#!/bin/sh
# Checks valvora's man page, made by help2man from --help and app/valvora.h2m:
# the synopsis shows both forms of the command, every exit status of both is
# there, and no sentence is said twice (the two sources are easily made to
# repeat each other).
#
#   check-manpage.sh GROFF valvora.1
set -eu
groff=$1
page=$2

text=$("$groff" -man -Tascii -P-cbu -rLL=200n "$page" 2>/dev/null | sed 's/^ *//')
fail=0
say() { echo "$page: $*" >&2; fail=1; }

synopsis=$(printf '%s\n' "$text" | sed -n '/^SYNOPSIS$/,/^DESCRIPTION$/p')
for form in 'valvora \[--port PATH\]' 'valvora --throttle-test --report FILE'; do
    printf '%s\n' "$synopsis" | grep -q "^$form" || say "no synopsis line '$form'"
done

exits=$(printf '%s\n' "$text" | sed -n '/^EXIT STATUS$/,/^ENVIRONMENT$/p')
for status in 0 1 2 3 4; do
    printf '%s\n' "$exits" | grep -q "^$status  *[A-Z]" || say "exit status $status not described"
done
for form in 'The window' 'With --throttle-test'; do
    printf '%s\n' "$exits" | grep -q "$form" || say "no exit status of the form '$form'"
done

# The text from the page's source, one sentence a line: a request line or an
# option's tag ends a sentence too, so that a heading never joins the
# sentence after it. Compared as lower case.
twice=$(awk '/^\.TP/ { print "\n@"; tag = 1; next }
    tag { print $0 "\n@"; tag = 0; next }
    /^\.(B|I|BR|IR) / { sub(/^\.[A-Z]+ /, ""); print; next }
    /^\./ { print "\n@"; next }
    { print }' "$page" |
    sed 's/\\f[BIRP]//g; s/\\[,\/]//g; s/\\-/-/g' | tr '\n' ' ' | tr -s ' ' |
    sed 's/@/\n/g; s/\([.!?]\) /\1\n/g' | sed 's/^ *//' | tr 'A-Z' 'a-z' |
    grep '[a-z].*[a-z].*[.!?]$' | sort | uniq -d)
[ -z "$twice" ] || say "said twice: $twice"
exit $fail
