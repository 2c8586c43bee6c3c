#!/usr/bin/env bash
# Regenerates data/FirstNames.lzma and data/LastNameCultures.lzma from the public sources: fetch, merge,
# encode, report.
# Usage: tools/firstnames/generate.sh [--explain NAME]...
#   TALLIVOR_FIRSTNAMES_CACHE  where the sources and the merged list go (default ~/.cache/tallivor-firstnames)
#   TALLIVOR_FIRSTNAMES_BUILD  build folder of the encoder (default <repo>/build-firstnames)
# The table is written only when every name of checklist.txt gets its expected letter.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
cache="${TALLIVOR_FIRSTNAMES_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tallivor-firstnames}"
build="${TALLIVOR_FIRSTNAMES_BUILD:-$repo/build-firstnames}"
python=/usr/bin/python3

"$here/fetch.sh" "$cache" >/dev/null

echo "merging the sources ..." >&2
"$python" "$here/merge_names.py" "$cache" "$cache/names.tsv" --cultures "$cache/cultures.tsv" "$@"

if [[ ! -f "$build/build.ninja" && ! -f "$build/Makefile" ]]; then
    generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    cmake -S "$repo" -B "$build" "${generator[@]}" >/dev/null
fi
cmake --build "$build" --target tallivor-firstname-table -j 2 >/dev/null

echo "encoding and checking ..." >&2
"$build/tools/firstnames/tallivor-firstname-table" "$cache/names.tsv" "$here/checklist.txt" \
    "$repo/data/FirstNames.lzma"
"$build/tools/firstnames/tallivor-firstname-table" --cultures "$cache/cultures.tsv" "$repo/data/LastNameCultures.lzma"
