#!/usr/bin/env bash
# Start-up of kt57win against a bare Qt 6 window, under Xvfb: the time from start to the first
# painted main window and the memory in use, run by run, interleaved in one batch, with the
# ratios. Not a test: the figures go into BENCHMARKS.md.
#
#   bench/startup_bench.sh BENCH_STARTUP_DIR [ROUNDS]
#
# BENCH_STARTUP_DIR holds xstartwait.c, gui_rounds.sh, pooled.py and the bare program qtfloor/
# (the shared bench-startup folder). Needs: xvfb, libx11-dev, libxdamage-dev, libxfixes-dev,
# python3, and a build of this repository in build/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tools=$(cd "${1:?usage: $0 BENCH_STARTUP_DIR [ROUNDS]}" && pwd)
rounds=${2:-15}
program="$here/build/bin/kt57win"
[ -x "$program" ] || { echo "build kt57win first: cmake --build build" >&2; exit 1; }

work="$here/build/bench-startup"
mkdir -p "$work"
cp "$tools"/gui_rounds.sh "$tools"/pooled.py "$tools"/summarize.py "$tools"/xstartwait.c "$work"/
cc -O2 -o "$work/xstartwait" "$work/xstartwait.c" -lX11 -lXdamage -lXfixes
cmake -S "$tools/qtfloor" -B "$work/qtfloor" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/qtfloor" >/dev/null

# The program runs in a folder of its own whose settings keep it from opening a port at start
# (no message box before the window), with a single-instance socket of its own.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/folder" "$scratch/runtime"
chmod 700 "$scratch/runtime"
printf '[Initialize]\nPORT_TYPE=1\n' > "$scratch/folder/KT57Win.ini"
cat > "$scratch/kt57win.sh" <<EOS
#!/bin/sh
cd "$scratch/folder" && exec "$program"
EOS
chmod +x "$scratch/kt57win.sh"

# A display of our own.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

export DISPLAY=":$display" XDG_RUNTIME_DIR="$scratch/runtime"
out="$work/out"
rm -rf "$out"
"$work/gui_rounds.sh" "$out" "$rounds" \
    "kt57win|kt57win|$scratch/folder|$scratch/kt57win.sh" \
    "qtfloor|qtfloor|$scratch/folder|$work/qtfloor/qtfloor" >/dev/null
echo "A = kt57win, B = qtfloor; $rounds rounds after one warm-up round"
python3 "$work/pooled.py" "$out/kt57win.txt" -- "$out/qtfloor.txt"
