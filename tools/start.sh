#!/usr/bin/env bash
# Sets up the machine, builds Tallivor and starts it. Without a display it runs the two demos instead: a batch run
# over a copy of examples/demo.xlsx and one over examples/demo-spalten.xlsx, each followed by the cells it wrote.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash tools/setup.sh
bash tools/build.sh release
program="$root/build/release/ui/tallivor"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program" "$@"
fi

echo "No display: running the demos in batch mode."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r examples/. "$work/"
# A home of its own keeps the user's settings and a running instance out of the demo.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$TMPDIR"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
status=0
# The full names of demo.xlsx, then the member list of demo-spalten.xlsx with its names in four columns.
for demo in demo demo-spalten; do
    workbook="$work/$demo.xlsx"
    config="$work/$demo.tlvcfg"
    # The configuration names the workbook; point it at the copy, so the demo in examples/ is never written.
    /usr/bin/python3 - "$config" "$workbook" <<'PY'
import sys
path, workbook = sys.argv[1], sys.argv[2]
data = open(path, "rb").read()
bom = data.startswith(b"\xef\xbb\xbf")
text = data[3:].decode("utf-8") if bom else data.decode("latin-1")
lines = text.split("\r\n")
lines = ["ExcelFile = " + workbook if l.strip().lower().startswith("excelfile") else l for l in lines]
open(path, "wb").write((b"\xef\xbb\xbf" if bom else b"") + "\r\n".join(lines).encode("utf-8"))
PY
    demo_status=0
    "$program" batch "$config" || demo_status=$?
    [ "$demo_status" -eq 0 ] || status=$demo_status
    echo "Batch run of $demo.tlvcfg ended with exit code $demo_status. Result cells of $workbook:"
    /usr/bin/python3 - "$workbook" <<'PY'
import sys
import openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).active
for row in sheet.iter_rows(values_only=True):
    print(" | ".join("" if v is None else str(v) for v in row))
PY
done
exit "$status"
