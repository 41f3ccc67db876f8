#!/usr/bin/env bash
# Runs a command as a user who is not root, for the tests of files and
# folders the user may not write (root may write anything). As root it gives
# up root through setpriv; as anybody else it runs the command as it is.
# Exits 77 (CTest's "skipped") where that user cannot run the command.
set -u
if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
if ! command -v setpriv >/dev/null || ! "${as_nobody[@]}" test -x "$1"; then
    echo "skipped: cannot run $1 as a user other than root here" >&2
    exit 77
fi
# That user has no home of their own, and the system's temporary folder may
# not let them in: they get a folder of their own for both.
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
chown 65534:65534 "$scratch"
export HOME="$scratch" TMPDIR="$scratch" XDG_RUNTIME_DIR="$scratch"
"${as_nobody[@]}" "$@"
