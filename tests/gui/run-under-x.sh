#!/usr/bin/env bash
# Runs inside xvfb-run: starts the editor on a ROM, waits for its window with
# the first level's caption, grabs the screen, and stops the editor.
# Usage: run-under-x.sh KORVEX ROM GRAB_SCREEN OUT.png
set -u
korvex=$1 rom=$2 grab=$3 out=$4

# A settings file from an earlier run could select anything; this run must
# see the program as it ships, so it works on a copy of the program folder.
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
cp -r "$(dirname "$korvex")"/. "$home"/

QT_QPA_PLATFORM=xcb "$home/$(basename "$korvex")" "$rom" &
pid=$!

title="Korvex v0.8 - World 1-1"
for _ in $(seq 1 100); do
    if xwininfo -root -tree 2>/dev/null | grep -q "\"$title\""; then
        sleep 1  # let it paint
        "$grab" "$out" || { echo "the screen shows no picture"; exit 1; }
        kill -0 "$pid" 2>/dev/null || { echo "the editor ended"; exit 1; }
        echo "window \"$title\" is up; screenshot in $out"
        exit 0
    fi
    kill -0 "$pid" 2>/dev/null || { echo "the editor ended before its window appeared"; exit 1; }
    sleep 0.2
done
echo "no window \"$title\" within 20 seconds"
exit 1
