#!/usr/bin/env bash
# The long run behind `make soak`: for SOAK_MINUTES (default 10) at once
#  - the four libFuzzer harnesses (clang, ASan + UBSan), one process each;
#  - the random-input monkey over every scene under the asan preset with
#    LeakSanitizer, one seed after another;
#  - the SIGKILL loop over `quiltor --headless --autoplay`, checking after every
#    kill that the store is sound and no grade or opened level went back.
# It prints what ran (executions, events, kills) and every finding with the file
# that reproduces it, and exits 1 when there was one. Work goes to build/soak/.
set -uo pipefail

cd "$(dirname "$0")/.."
minutes=${SOAK_MINUTES:-10}
jobs=${SOAK_JOBS:-6}
seconds=$((minutes * 60))
out=build/soak/$(date -u +%Y%m%d-%H%M%S)
mkdir -p "$out"
out=$(cd "$out" && pwd)
harnesses=(level_file levels_list input_script preferences_store)

# The release build of its own, so that building build/default meanwhile does not
# swap the programs under the kill loop.
echo "soak: building (release, asan and fuzz with clang) ..."
{
    cmake -S . -B build/soak-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
        cmake --build build/soak-release -j "$jobs" --target quiltor test_soak &&
        cmake --preset asan && cmake --build build/asan -j "$jobs" --target test_soak &&
        CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DQUILTOR_BUILD_FUZZ=ON -DQUILTOR_SANITIZE=ON &&
        cmake --build build/fuzz -j "$jobs" --target "${harnesses[@]/#/fuzz_}"
} >"$out/build.log" 2>&1 || {
    echo "soak: the build failed, see $out/build.log"
    exit 2
}

echo "soak: running for $minutes min; work in $out"
start=$(date +%s)
deadline=$((start + seconds))

# The store's harness writes a file with fsync at every input: on a memory
# file system that costs nothing.
fast_tmp=$([ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")
for h in "${harnesses[@]}"; do
    mkdir -p "$out/fuzz-$h/corpus" "$out/fuzz-$h/findings"
    TMPDIR=$fast_tmp build/fuzz/fuzz/fuzz_$h -max_total_time="$seconds" -print_final_stats=1 -timeout=20 \
        -rss_limit_mb=2048 -artifact_prefix="$out/fuzz-$h/findings/" \
        "$out/fuzz-$h/corpus" "fuzz/corpus/$h" >"$out/fuzz-$h/log.txt" 2>&1 &
done

# Runs a suite program again and again until the time is up, a new seed each
# run: $1 names the loop, $2 is the first seed, $3 the line that counts a clean
# run, and the rest are the environment and the command, in which @SEED@ stands
# for the seed. A failing run keeps its log, and a .repro file holds its command.
repeat() {
    local name=$1 seed=$2 counted=$3
    shift 3
    while [ "$(date +%s)" -lt "$deadline" ]; do
        local command=("${@//@SEED@/$seed}")
        local log="$out/$name-seed-$seed.log"
        if env "${command[@]}" >"$log" 2>&1; then
            grep -o "$counted" "$log" >>"$out/$name.txt"
            rm -f "$log"
        else
            echo "${command[*]}" >"$out/$name-seed-$seed.repro"
        fi
        seed=$((seed + 1))
    done
}

# Monkeys side by side (SOAK_MONKEYS, default 2), 5,000 events a run (short, so
# that the last one ends soon after the time), under
# ASan with LeakSanitizer.
for m in $(seq 1 "${SOAK_MONKEYS:-2}"); do
    repeat monkey $((m * 100000)) '^monkey: [0-9]* events' QUILTOR_MONKEY_SEED=@SEED@ \
        QUILTOR_MONKEY_EVENTS=5000 ASAN_OPTIONS=detect_leaks=1 \
        build/asan/tests/test_soak --gtest_filter='Monkey.*' &
done

# The kill loop: 50 kills a run, each run a new store.
repeat kills 1 '^kill loop: [0-9]* kills' QUILTOR_KILL_SEED=@SEED@ QUILTOR_KILLS=50 \
    build/soak-release/tests/test_soak --gtest_filter='KillLoop.*' &

wait

# The number in field $2 of each line of file $1, added up.
sum() { awk -v f="$2" '{ n += $f } END { print n + 0 }' "$1" 2>/dev/null || echo 0; }
findings=0
echo "soak: ran $(( ($(date +%s) - start) / 60 )) min"
for h in "${harnesses[@]}"; do
    execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/fuzz-$h/log.txt" | awk '{ print $2 }')
    echo "  fuzz_$h: ${execs:-?} executions"
    for f in "$out/fuzz-$h/findings"/*; do
        [ -e "$f" ] || continue
        echo "  FINDING fuzz_$h: $f (replay: build/fuzz/fuzz/fuzz_$h $f)"
        findings=$((findings + 1))
    done
done
echo "  monkey (asan, LeakSanitizer): $(sum "$out/monkey.txt" 2) events in $(wc -l <"$out/monkey.txt" 2>/dev/null || echo 0) clean runs"
echo "  kill loop: $(sum "$out/kills.txt" 3) kills in $(wc -l <"$out/kills.txt" 2>/dev/null || echo 0) clean runs"
for f in "$out"/*.repro; do
    [ -e "$f" ] || continue
    echo "  FINDING: ${f%.repro}.log (reproduce: $(cat "$f"))"
    findings=$((findings + 1))
done
echo "soak: $findings findings"
[ "$findings" -eq 0 ]
