#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the source tree against two rules no compiler checks:
#  - includes run downward only: the core (model/, graphics/, exchange/,
#    editor/, game/) includes nothing above it, and inside it model/ sees
#    only itself, graphics/ sees model/, and game/, exchange/ and editor/
#    see those two (editor/ also game/'s rules, to judge a cave by them)
#    but not each other; widgets/ sees the core; each
#    dialogs/ folder sees widgets/, the shared files of dialogs/ and itself,
#    never a sibling; mainwindow/ sees the dialogs; app/ sees all; cli/ sees
#    the core and the side libraries (demo/, png/, desktop/) only; the core,
#    png/ and cli/ include no Qt;
#  - the code and its documents speak of Korvex's own behaviour, never of an
#    earlier program or of an outside document it would follow;
#  - every source file carries the licence's SPDX line.
# Every breach is printed as file:line: and the script exits 1.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"

# Lists "file:line:text" of every match of the extended regex $1 in the
# folders after it; git's index when there is one, else the files on disk.
matches() {
    local pattern=$1
    shift
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git grep -n -I -P -e "$pattern" -- "$@" || true
    else
        grep -rn -I -P -e "$pattern" -- "$@" 2>/dev/null || true
    fi
}

failed=0
report() {
    echo "$1"
    failed=1
}

core='model|graphics|exchange|editor|game'
side='demo|png|desktop'
# folder: the top folders its files may include; dialogs/ is checked below.
rules="model=model
graphics=model|graphics
exchange=model|graphics|exchange
editor=model|graphics|editor|game/GameRules[.]h
game=model|graphics|game
demo=$core|demo
png=$core|png
desktop=$core|png|desktop
widgets=$core|widgets
dialogs=$core|widgets|dialogs
mainwindow=$core|png|desktop|widgets|dialogs|mainwindow
app=$core|$side|widgets|dialogs|mainwindow|app
cli=$core|$side|cli"

# One pass over every include of a project header: a file may include the
# folders its own top folder allows, and a dialogs/ folder no sibling.
while IFS= read -r breach; do
    report "$breach"
done < <(matches '^\s*#\s*include\s+"[^"/]+/' . | awk -v rules="$rules" '
    BEGIN {
        n = split(rules, lines, "\n")
        for (i = 1; i <= n; i++) {
            split(lines[i], pair, "=")
            allowed[pair[1]] = "^(" pair[2] ")$"
        }
    }
    function allows(folder, path,    parts, n, i, top) {
        # A rule names a top folder, or one file of another folder.
        n = split(allowed[folder], parts, "|")
        top = path; sub(/\/.*/, "", top)
        if (top ~ allowed[folder]) return 1
        for (i = 1; i <= n; i++) {
            gsub(/^\^\(|\)\$$/, "", parts[i])
            if (parts[i] ~ /\// && path ~ ("^" parts[i] "$")) return 1
        }
    }
    {
        file = $0; sub(/:.*/, "", file)
        included = $0; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)
        split(file, from, "/"); split(included, to, "/")
        if (!(from[1] in allowed)) next
        if (!allows(from[1], included)) {
            print $0 ": " from[1] "/ may not include " included
        } else if (from[1] == "dialogs" && to[1] == "dialogs" && length(from) > 2 &&
                   length(to) > 2 && from[2] != to[2]) {
            print $0 ": dialogs/" from[2] "/ may not include the sibling " included
        }
    }')

# The core, the PNG writer and the command-line tool are plain C++.
while IFS= read -r hit; do
    report "$hit: no Qt here"
done < <(matches '^\s*#\s*include\s+<Q' model graphics exchange editor game demo png cli)

# Words that present behaviour as taken from elsewhere instead of as Korvex's own.
words='(?i)\bthe original\b|\boriginal'"'"'s\b|\bthe form'"'"'s\b|\bspec(ification)?s?\b'
words+='|(?-i)\bParts? [0-9]|\b([Tt]he|[Aa]|[Tt]his|[Ee]ach|[Ee]very) Parts?\b'
while IFS= read -r hit; do
    report "$hit: speak of Korvex's own behaviour"
# The licence's own text (LICENSE) is the FSF's words, not Korvex's.
done < <(matches "$words" . ':!tests/source/check-source.sh' ':!LICENSE')

# Every source file starts with the licence's SPDX line (scripts/add-spdx
# adds it and lists the files without it).
while IFS= read -r hit; do
    report "$hit"
done < <(scripts/add-spdx --check || true)

if [ "$failed" -ne 0 ]; then
    echo "Source rules broken (see above)."
    exit 1
fi
echo "Includes run downward and the words are Korvex's own."
