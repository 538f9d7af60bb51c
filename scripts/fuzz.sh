#!/usr/bin/env bash
# fuzz.sh <seconds>: runs both built fuzzers side by side. Corpora, logs and findings stay in build/fuzz/work.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
programs=$root/build/fuzz/tests
mkdir -p "$root/build/fuzz/work"
cd "$root/build/fuzz/work"

"$programs/MakeSeeds" "$root"/examples/profiles/*.xml
cp "$root"/examples/profiles/*.xml xml/
# Every name that the sources give to a class or a member.
grep -rhoE '"[A-Za-z][A-Za-z0-9_]+"' "$root"/src/Qelvo2/{propsys,settings,components,engine/job} | sort -u >names.dict

pids=()
for fuzzer in Xml Envelope; do
    "$programs/${fuzzer}Fuzzer" "${fuzzer,}" -dict=names.dict -max_total_time="$1" -max_len=16384 -timeout=10 \
        -artifact_prefix="${fuzzer,}-" >"${fuzzer,}.log" 2>&1 &
    pids+=($!)
done

status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
tail -n $((status ? 40 : 2)) xml.log envelope.log
exit $status
