#!/usr/bin/env python3
"""Times whole `quarvex analyze` processes on the generated million-line files against `wc -l` on the same
files and, when pandas is importable by this interpreter, against a warm `pandas.read_csv` of them.

Usage: compare_speed.py QUARVEX FOLDER

Each process is run ROUNDS times, interleaved with `wc -l` so that both see the same load; the median
counts. read_csv is called seven times in this process and the median of calls 4 to 7 counts.
"""

import os
import statistics
import subprocess
import sys
import time

ROUNDS = 15


def run_time(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def pandas_time(path):
    try:
        import pandas
    except ImportError:
        return None
    times = []
    for _ in range(7):
        start = time.perf_counter()
        pandas.read_csv(path)
        times.append(time.perf_counter() - start)
    return statistics.median(times[3:7])


def main():
    quarvex, folder = sys.argv[1], sys.argv[2]
    cases = [
        ("rising curve", "curve-1000000-rising.csv", []),
        ("falling curve", "curve-1000000-falling.csv", []),
        ("cyclic record, peaks envelope", "record-1000000-cyclic.csv", ["--columns", "1,2", "--envelope", "peaks"]),
    ]
    print(f"Whole processes on {os.cpu_count()} cores, median of {ROUNDS} runs each:")
    for name, file, options in cases:
        path = os.path.join(folder, file)
        if not os.path.exists(path):
            continue
        ours, wc = [], []
        for _ in range(ROUNDS):
            wc.append(run_time(["wc", "-l", path]))
            ours.append(run_time([quarvex, "analyze", *options, path]))
        ours_ms = statistics.median(ours) * 1000
        wc_ms = statistics.median(wc) * 1000
        line = f"  {name}: quarvex analyze {ours_ms:.1f} ms, {ours_ms / wc_ms:.2f}x wc -l ({wc_ms:.1f} ms)"
        read_csv = pandas_time(path)
        if read_csv is not None:
            line += f", {ours_ms / (read_csv * 1000):.2f}x pandas.read_csv ({read_csv * 1000:.1f} ms)"
        print(line)


if __name__ == "__main__":
    main()
