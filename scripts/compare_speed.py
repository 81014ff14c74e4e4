#!/usr/bin/env python3
"""Times whole `quarvex analyze` processes on the generated million-line files against `wc -l` on the same
files and, when this interpreter can import pandas, against a warm `pandas.read_csv` of them; then the
window's start to its first paint of the example curve.

Usage: compare_speed.py BUILD_FOLDER FILES_FOLDER EXAMPLE

Each process runs ROUNDS times, interleaved with `wc -l` so that both see the same load; the medians
count. read_csv is called seven times in this process and the median of calls 4 to 7 counts.
"""

import os
import statistics
import sys
import time

ROUNDS = 15


def run(command, env=None):
    """Wall time in seconds and peak resident size in kB of one process, its output discarded."""
    quiet = [(os.POSIX_SPAWN_OPEN, fd, os.devnull, os.O_WRONLY, 0) for fd in (1, 2)]
    start = time.perf_counter()
    pid = os.posix_spawnp(command[0], command, env if env is not None else os.environ, file_actions=quiet)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(command)} failed")
    return elapsed, usage.ru_maxrss


def read_csv_time(path):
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
    build, folder, example = sys.argv[1:4]
    quarvex = os.path.join(build, "quarvex")
    cases = [
        ("rising curve", "curve-1000000-rising.csv", []),
        ("falling curve", "curve-1000000-falling.csv", []),
        ("cyclic record, peaks envelope", "record-1000000-cyclic.csv", ["--columns", "1,2", "--envelope", "peaks"]),
    ]
    # Every process is timed before pandas is imported: a child's peak resident size counts this process's
    # own up to the child's start, which pandas would raise above the child's.
    results = []
    for name, file, options in cases:
        path = os.path.join(folder, file)
        if not os.path.exists(path):
            continue
        ours, wc, peaks = [], [], []
        for _ in range(ROUNDS):
            wc.append(run(["wc", "-l", path])[0])
            elapsed, peak = run([quarvex, "analyze", *options, path])
            ours.append(elapsed)
            peaks.append(peak)
        results.append((name, path, statistics.median(ours) * 1000, statistics.median(wc) * 1000, max(peaks)))
    window = dict(os.environ, QT_QPA_PLATFORM="offscreen", QUARVEX_EXIT_AFTER_FIRST_PAINT="1")
    starts = [run([quarvex, example], window)[0] for _ in range(7)]

    print(f"Whole processes on {os.cpu_count()} cores, median of {ROUNDS} runs each:")
    for name, path, ours_ms, wc_ms, peak in results:
        line = f"  {name}: quarvex analyze {ours_ms:.1f} ms = {ours_ms / wc_ms:.2f} x wc -l ({wc_ms:.1f} ms)"
        read_csv = read_csv_time(path)
        if read_csv is not None:
            line += f" = {ours_ms / (read_csv * 1000):.2f} x pandas.read_csv ({read_csv * 1000:.1f} ms)"
        line += f"; peak resident {peak / 1024:.1f} MB"
        print(line)
    print(f"  window start to the first paint of the example curve (offscreen): "
          f"median {statistics.median(starts) * 1000:.0f} ms, slowest {max(starts) * 1000:.0f} ms of 7")


if __name__ == "__main__":
    main()
