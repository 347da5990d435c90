#!/usr/bin/env python3
"""Times `sartell instances` on generated IFC4 models, beside the previous figures and raptor's copy.

usage: instances_bench.py [--sartell PATH] [--schema IFC4.exp] [--keep DIR] [--runs 5] [--points N] [SIZE ...]

Sizes are instance counts (default 1000000 10000000). Each size gets a model from instances_model_generator.py
(a storey repeated) and is converted to /dev/null: N-Triples with the default threads and with --threads 1,
Turtle, and N-Triples gzip-compressed into a file. Each figure is the median of --runs runs: wall time,
instances/s of wall time, CPU time and peak memory. Then `rapper -i ntriples -o ntriples` copies the N-Triples
once, for scale. --points N adds one IFCCARTESIANPOINTLIST3D of N points (default 1000000; 0: none).
The machine is shared: medians hide part of the noise, not all of it.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
# The README's figures before the threads and the unscanned IRIs (one thread, N-Triples, 1M and 5M instances).
PREVIOUS = "previous: about 280,000 instances/s of CPU time at every size (3.5 s per million), " \
           "peak 52 MB at 5M instances"


def timed(command, stdout=subprocess.DEVNULL):
    """(wall seconds, cpu seconds, peak MB) of a command, by GNU time."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
        subprocess.run(["/usr/bin/time", "-o", report.name, "-f", "%e %U %S %M"] + command, check=True,
                       stdout=stdout, stderr=subprocess.DEVNULL)
        wall, user, system, peak = report.read().split()
    return float(wall), float(user) + float(system), int(peak) / 1024


def median_of(runs, command):
    results = [timed(command) for _ in range(runs)]
    return tuple(statistics.median(r[i] for r in results) for i in range(3))


def model_for(folder, name, arguments):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        subprocess.run([sys.executable, os.path.join(HERE, "instances_model_generator.py")] + arguments + [path],
                       check=True, stdout=subprocess.DEVNULL)
    return path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sartell", default=os.path.join(HERE, "..", "build", "sartell"))
    parser.add_argument("--schema", default=os.path.join(HERE, "..", "..", "shared", "schemas", "IFC4_ADD2_TC1.exp"))
    parser.add_argument("--keep", help="folder for the models and outputs (default: a temporary one)")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--points", type=int, default=1000000)
    parser.add_argument("sizes", nargs="*", type=int, default=[1000000, 10000000])
    args = parser.parse_args()
    if not os.path.exists(args.schema):
        sys.exit("no schema at %s (give --schema)" % args.schema)
    folder = args.keep or tempfile.mkdtemp(prefix="sartell-instances-bench-")
    os.makedirs(folder, exist_ok=True)
    print(PREVIOUS)
    print("%-34s %10s %8s %11s %8s %8s" % ("case", "instances", "wall s", "inst/s wall", "cpu s", "peak MB"))
    base = [args.sartell, "instances", "-q", "--schema", args.schema]
    for size in args.sizes:
        model = model_for(folder, "bench_%d.ifc" % size, [str(size)])
        count = int(subprocess.run(["grep", "-c", "^#", model], capture_output=True, text=True).stdout)
        output = os.path.join(folder, "bench_%d.nt.gz" % size)
        cases = [
            ("N-Triples, default threads", ["--format", "ntriples", "-o", "/dev/null"]),
            ("N-Triples, --threads 1", ["--threads", "1", "--format", "ntriples", "-o", "/dev/null"]),
            ("Turtle, default threads", ["--format", "turtle", "-o", "/dev/null"]),
            ("Turtle, --threads 1", ["--threads", "1", "--format", "turtle", "-o", "/dev/null"]),
            ("N-Triples gzip, default threads", ["-o", output]),
        ]
        for name, options in cases:
            wall, cpu, peak = median_of(args.runs, base + options + [model])
            print("%-34s %10d %8.2f %11.0f %8.2f %8.1f" % (name, count, wall, count / max(wall, 1e-9), cpu, peak),
                  flush=True)
        if os.path.exists(output):
            os.remove(output)
        if size <= 1000000:
            plain = os.path.join(folder, "bench_%d.nt" % size)
            subprocess.run(base + ["--format", "ntriples", "-o", plain, model], check=True)
            wall, cpu, peak = timed(["rapper", "-q", "-i", "ntriples", "-o", "ntriples", plain])
            print("%-34s %10d %8.2f %11.0f %8.2f %8.1f" % ("raptor copying the N-Triples", count, wall,
                                                             count / max(wall, 1e-9), cpu, peak), flush=True)
            os.remove(plain)
    if args.points:
        model = model_for(folder, "points_%d.ifc" % args.points, ["--points", str(args.points)])
        wall, cpu, peak = median_of(args.runs, base + ["--format", "ntriples", "-o", "/dev/null", model])
        print("%-34s %10s %8.2f %11s %8.2f %8.1f" % ("one list of %d points" % args.points, 1, wall, "-", cpu, peak))
    if not args.keep:
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)


if __name__ == "__main__":
    main()
