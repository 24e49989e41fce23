#!/usr/bin/env bash
# Fails, naming the files, when a C++ source differs from what .clang-format makes of it.
# Format a file with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(find platform sound input game screens tools tests bench \
    \( -name '*.cpp' -o -name '*.h' \) -type f | sort)
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${sources[@]}" 2>"$report"; then
    grep -o '^[^:]*:[0-9]*:' "$report" | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
    echo "Format each with: clang-format -i FILE" >&2
    exit 1
fi
