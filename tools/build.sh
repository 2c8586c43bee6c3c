#!/usr/bin/env bash
# Configures and builds Tallivor into build/<kind> (release or sanitize). Used by start.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
shift || true
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
case "$kind" in
    release) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    sanitize) options=(-DCMAKE_BUILD_TYPE=Debug -DTALLIVOR_SANITIZE=ON -DTALLIVOR_BUILD_BENCHMARKS=OFF) ;;
    *) echo "unknown build kind: $kind (release or sanitize)" >&2; exit 2 ;;
esac
cmake -S . -B "build/$kind" "${generator[@]}" "${options[@]}" "$@" >/dev/null
cmake --build "build/$kind" -j "$(nproc)"
