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
# Each wait ends when what it waits for is there, not after a fixed time: on
# a loaded machine the window can take long to appear and then to paint.
deadline=$((SECONDS + 30))
until xwininfo -root -tree 2>/dev/null | grep -q "\"$title\""; do
    kill -0 "$pid" 2>/dev/null || { echo "the editor ended before its window appeared"; exit 1; }
    ((SECONDS < deadline)) || { echo "no window \"$title\" within 30 seconds"; exit 1; }
    sleep 0.2
done
until "$grab" "$out"; do
    kill -0 "$pid" 2>/dev/null || { echo "the editor ended"; exit 1; }
    ((SECONDS < deadline)) || { echo "the screen shows no picture"; exit 1; }
    sleep 0.2
done
kill -0 "$pid" 2>/dev/null || { echo "the editor ended"; exit 1; }
echo "window \"$title\" is up; screenshot in $out"
exit 0
