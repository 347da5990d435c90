#!/usr/bin/env bash
# Times writing the shapes of the shared IFC schemas and validating the shared models against them with
# shacl-engine, and prints wall time, peak memory and the number of results.
# Usage: bench/shapes_bench.sh [--rules] [SARTELL]   (default build/sartell)
set -euo pipefail
cd "$(dirname "$0")/.."
rules=()
if [[ ${1:-} == --rules ]]; then rules=(--rules); shift; fi
sartell=$(realpath "${1:-build/sartell}")
shared=../shared
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {  # label, command...: prints "label  seconds  peak-MB"
    local label=$1; shift
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/out" 2>"$work/err" || true
    read -r seconds kb <"$work/time"
    printf '%-44s %8.2f s %8.1f MB  %s\n' "$label" "$seconds" "$((kb / 1024))" "$(tail -n 1 "$work/out")"
}

for schema in IFC2X3_TC1 IFC4_ADD2_TC1; do
    measure "shapes $schema ${rules[*]:-}" "$sartell" shapes -q "${rules[@]}" -o "$work/$schema.ttl" \
        "$shared/schemas/$schema.exp"
    printf '%44s %s KB of Turtle\n' "" "$(($(stat -c %s "$work/$schema.ttl") / 1024))"
done
for model in IfcOpenHouse_IFC4:IFC4_ADD2_TC1 AC20-FZK-Haus:IFC4_ADD2_TC1 duplex:IFC2X3_TC1; do
    name=${model%%:*} schema=${model##*:}
    "$sartell" instances -q --schema "$shared/schemas/$schema.exp" -o "$work/$name.ttl" "$shared/models/$name.ifc"
    measure "validate $name" node scripts/validate-shacl.mjs "$work/$name.ttl" "$work/$schema.ttl"
done
