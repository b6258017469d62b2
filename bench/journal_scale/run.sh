#!/bin/sh
# A school's years in a class folder: the journal's window to a filled table, `--csv` on the
# same folder, and the floor of decoding the same bytes, each with its time and peak memory.
#   run.sh BENCH_JOURNAL_SCALE TAPOTOP_JOURNAL FOLDER [ENTRIES] [RUNS]
set -eu
bench=$1
journal=$2
folder=$3
entries=${4:-1000000}
runs=${5:-3}

# The folder is made once per size and kept: generating takes longer than measuring.
if [ ! -f "$folder/.entries-$entries" ]; then
    rm -rf "$folder"
    "$bench" generate "$folder" "$entries" 40
    touch "$folder/.entries-$entries"
fi
set -- "$folder"/*/Трен.txt
echo "files: $#, $(cat "$@" | wc -c) bytes, $entries entries"
cat "$@" "$folder"/*/Трен.txt.кто > /dev/null  # every run reads from the page cache

# The machine is shared: its load is printed, and beside each wall time the CPU time (user
# and system), which other work disturbs less.
run=1
while [ "$run" -le "$runs" ]; do
    echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
    /usr/bin/time -f "window process: %e s, CPU %U s user %S s system" "$bench" window "$folder"
    /usr/bin/time -f "csv: %e s, CPU %U s user %S s system, peak memory %M KiB" \
        "$journal" --csv --class "$folder" | wc -l | sed 's/^/csv lines: /'
    /usr/bin/time -f "floor, iconv | wc -l: %e s, CPU %U s user %S s system, peak memory %M KiB (iconv)" \
        iconv -f cp1251 -t utf-8 "$@" | wc -l | sed 's/^/floor lines: /'
    run=$((run + 1))
done
