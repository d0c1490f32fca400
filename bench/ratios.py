#!/usr/bin/env python3
"""Each hot path against its anchor: medians, ratios, targets.

Runs the Google Benchmark programs of a build folder (bench_* files) with
repetitions in random interleaving, takes the median time of each benchmark
over its repetitions and prints one line per path: every median,
the ratio to each anchor, the target and whether it holds. A path whose
program or benchmarks this build does not have prints "missing" and is
skipped, so the script runs on any branch.

    python3 bench/ratios.py                     # build/linux-x64/bin, 10 repetitions
    python3 bench/ratios.py --quick             # 3 short repetitions, to try it
    python3 bench/ratios.py path/to/bin -r 20
    python3 bench/ratios.py --real-time         # wall-clock time instead of CPU time

The time is the CPU time of the benchmark's thread by default: every path
here runs on one thread, and on a machine shared with other work the wall
clock also counts the time the program waits for a core.

Exit status: 0 when every measured target holds, 1 when one does not,
2 when the build folder has no benchmark programs.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys

# Targets, as ours compared with an anchor:
#   ("at_most", k)        our time at most k times the anchor's
#   ("faster_by", k)      the anchor's time at least k times ours
#   ("faster", None)      our time below the anchor's
#   ("throughput", k)     our throughput at least k times the anchor's (time at most 1/k)
UNSET = None
TZ_SETTINGS = [("TZ=UTC", "UTC"), ("TZ=Asia/Shanghai", "Asia/Shanghai"),
               ("TZ=America/New_York", "America/New_York"), ("TZ unset", UNSET)]

# (label, program, ours, [(anchor, kind, factor)], run once per TZ setting)
PATHS = [
    ("quote to Tick", "bench_quotepath_bench", "BM_QuoteToTick",
     [("BM_QuoteCopyFloor", "at_most", 2.0), ("BM_QuotePartsRoad", "faster_by", 5.0)], True),
    ("quote to listener", "bench_quotepath_bench", "BM_QuoteNoticeToListener",
     [("BM_QuoteToTick", "at_most", 1.5)], False),
    ("StringToDouble", "bench_stringconvert_bench", "BM_StringToDouble_Prices",
     [("BM_FromChars_Prices", "at_most", 1.2), ("BM_Strtod_Prices", "faster_by", 4.0)], False),
    ("GbkToUtf8", "bench_encodingconvert_bench", "BM_GbkToUtf8_20",
     [("BM_IconvReused_20", "at_most", 1.3)], False),
    ("Checksum64", "bench_security_bench", "BM_Checksum64_4MB",
     [("BM_PlainWordSum_4MB", "throughput", 0.8)], False),
    ("NumberToString int32", "bench_stringconvert_bench", "BM_NumberToString_Int32",
     [("BM_RapidJsonWriter_Int32", "at_most", 1.15)], False),
    ("NumberToString int64", "bench_stringconvert_bench", "BM_NumberToString_Int64",
     [("BM_RapidJsonWriter_Int64", "at_most", 1.15)], False),
    ("DoubleToString", "bench_stringconvert_bench", "BM_DoubleToString_2",
     [("BM_ToChars_Fixed2", "faster", None)], False),
    ("OrderAction placing", "bench_orderpath_bench", "BM_OrderActionPlace",
     [("BM_NewOrderRecordFill", "at_most", 3.0)], False),
]

NS_PER_UNIT = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def default_bin_dir():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    return os.path.join(root, "build", "linux-x64", "bin")


def find_programs(bin_dir):
    """The bench_* executables of the build folder, by file name."""
    if not os.path.isdir(bin_dir):
        return {}
    programs = {}
    for name in sorted(os.listdir(bin_dir)):
        path = os.path.join(bin_dir, name)
        if name.startswith("bench_") and os.path.isfile(path) and os.access(path, os.X_OK):
            programs[name] = path
    return programs


class Runner:
    def __init__(self, programs, repetitions, min_time, time_field):
        self.programs = programs
        self.time_field = time_field
        self.repetitions = repetitions
        self.min_time = min_time
        self.listed = {}   # program -> set of benchmark names
        self.results = {}  # (program, TZ) -> {name: median ns or error text}

    def names_in(self, program):
        if program not in self.listed:
            out = subprocess.run([self.programs[program], "--benchmark_list_tests=true"],
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                 universal_newlines=True, check=False).stdout
            self.listed[program] = set(line.strip() for line in out.splitlines() if line.strip())
        return self.listed[program]

    def program_for(self, preferred, ours):
        """The named program; failing that, any bench_* program that has `ours`."""
        if preferred in self.programs and ours in self.names_in(preferred):
            return preferred
        for program in self.programs:
            if ours in self.names_in(program):
                return program
        return preferred if preferred in self.programs else None

    def medians(self, program, names, tz):
        """Median time in ns of each of `names` (those the program has),
        all run in one interleaved program run per TZ setting."""
        key = (program, tz)
        wanted = sorted(set(names) & self.names_in(program))
        cached = self.results.setdefault(key, {})
        todo = [name for name in wanted if name not in cached]
        if todo:
            cached.update(self.run(program, todo, tz))
        return cached

    def run(self, program, names, tz):
        env = dict(os.environ)
        env.pop("TZ", None)
        if tz is not UNSET:
            env["TZ"] = tz
        command = [self.programs[program],
                   "--benchmark_filter=^(" + "|".join(names) + ")$",
                   "--benchmark_repetitions=%d" % self.repetitions,
                   "--benchmark_enable_random_interleaving=true",
                   "--benchmark_format=json"]
        if self.min_time is not None:
            command.append("--benchmark_min_time=%g" % self.min_time)
        sys.stderr.write("running %s %s (TZ %s)\n" % (program, " ".join(names),
                                                      "unset" if tz is UNSET else tz))
        done = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              universal_newlines=True, check=False)
        try:
            report = json.loads(done.stdout)
        except ValueError:
            reason = "no report (exit %d)" % done.returncode
            return {name: reason for name in names}
        times = {}
        errors = {}
        for entry in report.get("benchmarks", []):
            name = entry.get("run_name", entry.get("name"))
            if entry.get("error_occurred"):
                errors[name] = "error: " + entry.get("error_message", "?")
                continue
            if entry.get("run_type", "iteration") != "iteration":
                continue  # the program's own aggregates; the median is taken here
            scale = NS_PER_UNIT.get(entry.get("time_unit", "ns"), 1.0)
            times.setdefault(name, []).append(entry[self.time_field] * scale)
        result = {}
        for name in names:
            if name in times:
                result[name] = statistics.median(times[name])
            else:
                result[name] = errors.get(name, "no result (exit %d)" % done.returncode)
        return result


def show_time(ns):
    if ns >= 1e6:
        return "%.3f ms" % (ns / 1e6)
    if ns >= 1e3:
        return "%.3f us" % (ns / 1e3)
    return "%.1f ns" % ns


def judge(ours, anchor, kind, factor):
    """Text of the comparison and whether it holds."""
    ratio = ours / anchor
    if kind == "at_most":
        return "%.2fx (target <= %gx)" % (ratio, factor), ratio <= factor
    if kind == "faster_by":
        return "%.2fx faster (target >= %gx faster)" % (1 / ratio, factor), 1 / ratio >= factor
    if kind == "faster":
        return "%.2fx (target < 1x, faster)" % ratio, ratio < 1.0
    if kind == "throughput":
        return ("throughput %.2fx (target >= %gx; time %.2fx, at most %.2fx)"
                % (1 / ratio, factor, ratio, 1 / factor), 1 / ratio >= factor)
    raise ValueError(kind)


def report_path(runner, label, preferred, ours, anchors, tz):
    """One line for the path; None when it holds, False when it does not,
    and the string "missing" when it could not be measured."""
    program = runner.program_for(preferred, ours)
    if program is None:
        print("%s: missing (no %s)" % (label, preferred))
        return "missing"
    names = [ours] + [anchor for anchor, _, _ in anchors]
    medians = runner.medians(program, names, tz)
    if ours not in medians:
        print("%s: missing (%s not in %s)" % (label, ours, program))
        return "missing"
    if isinstance(medians[ours], str):
        print("%s: %s %s" % (label, ours, medians[ours]))
        return "missing"
    parts = ["%s %s" % (ours, show_time(medians[ours]))]
    holds = True
    measured = False
    for anchor, kind, factor in anchors:
        value = medians.get(anchor)
        if value is None:
            parts.append("%s missing" % anchor)
        elif isinstance(value, str):
            parts.append("%s %s" % (anchor, value))
        else:
            text, ok = judge(medians[ours], value, kind, factor)
            parts.append("%s %s -> %s %s" % (anchor, show_time(value), text,
                                             "holds" if ok else "DOES NOT HOLD"))
            holds = holds and ok
            measured = True
    print("%s: %s" % (label, "; ".join(parts)))
    if not measured:
        return "missing"
    return None if holds else False


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("bin_dir", nargs="?", default=default_bin_dir(),
                        help="folder of the bench_* programs (default: build/linux-x64/bin)")
    parser.add_argument("-r", "--repetitions", type=int, default=10,
                        help="repetitions of each benchmark (default 10)")
    parser.add_argument("--quick", action="store_true",
                        help="3 repetitions of a short minimum time, to try the script")
    parser.add_argument("--real-time", action="store_true",
                        help="compare wall-clock times rather than CPU times")
    args = parser.parse_args()

    programs = find_programs(args.bin_dir)
    if not programs:
        sys.stderr.write("no bench_* programs in %s\n" % args.bin_dir)
        return 2
    repetitions = 3 if args.quick else args.repetitions
    min_time = 0.05 if args.quick else None
    runner = Runner(programs, repetitions, min_time,
                    "real_time" if args.real_time else "cpu_time")

    def settings_of(per_tz):
        return TZ_SETTINGS if per_tz else [(None, os.environ.get("TZ", UNSET))]

    # Every benchmark a program runs for any path goes into one run of it per
    # TZ setting, so all of them interleave with one another.
    wanted = {}
    for _, program, ours, anchors, per_tz in PATHS:
        found = runner.program_for(program, ours)
        if found is None:
            continue
        for _, tz in settings_of(per_tz):
            names = wanted.setdefault((found, tz), [])
            names.extend([ours] + [anchor for anchor, _, _ in anchors])
    for (found, tz), names in wanted.items():
        runner.medians(found, names, tz)

    failed = False
    for label, program, ours, anchors, per_tz in PATHS:
        for tz_label, tz in settings_of(per_tz):
            title = "%s [%s]" % (label, tz_label) if tz_label else label
            if report_path(runner, title, program, ours, anchors, tz) is False:
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
