#!/usr/bin/env python3
"""Times `sartell lbd` beside `sartell instances`, on generated models and in a SPARQL store.

usage: lbd_bench.py [--sartell PATH] [--shared DIR] [--keep DIR] [--repeat N] [--no-store] [SIZE ...]

1. Scale: for each size (instance counts, default 10000 100000 1000000 5000000) a model written by
   instances_model_generator.py is converted to N-Triples by both commands; the table gives instances per CPU
   second of each, peak memory of `sartell lbd` against its budget of 64 MB + 24 B/instance, and the triples
   of both outputs.
2. Store: each model of ../shared/models is converted to both shapes and loaded into Oxigraph by
   scripts/lbd-queries.mjs; the table gives triples and load time of each shape and the time of each question
   of examples/queries/ (mean of --repeat runs), and whether both shapes answer alike.
"""
import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCHEMAS = {"duplex": "IFC2X3_TC1", "AC20-FZK-Haus": "IFC4_ADD2_TC1", "IfcOpenHouse_IFC4": "IFC4_ADD2_TC1"}


def timed(command):
    """(wall seconds, cpu seconds, peak KB) of a command, by GNU time."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
        subprocess.run(["/usr/bin/time", "-o", report.name, "-f", "%e %U %S %M"] + command, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall, user, system, peak = report.read().split()
    return float(wall), float(user) + float(system), int(peak)


def lines(path):
    with open(path, "rb") as f:
        return sum(1 for _ in f)


def scale(args, folder):
    schema = os.path.join(args.shared, "schemas", "IFC4_ADD2_TC1.exp")
    print("%10s %9s %12s %12s %7s %9s %9s %11s %12s" % ("instances", "model MB", "lbd inst/s", "inst inst/s",
                                                       "ratio", "peak MB", "budget MB", "lbd triples",
                                                       "ifcOWL tripl"))
    for size in args.sizes:
        model = os.path.join(folder, "bench_%d.ifc" % size)
        if not os.path.exists(model):
            subprocess.run([sys.executable, os.path.join(HERE, "instances_model_generator.py"), str(size), model],
                           check=True, stdout=subprocess.DEVNULL)
        count = int(subprocess.run(["grep", "-c", "^#", model], capture_output=True, text=True).stdout)
        lbd_out, ifc_out = model + ".lbd.nt", model + ".nt"
        _, lbd_cpu, peak = timed([args.sartell, "lbd", "-q", "--schema", schema, "--format", "ntriples", "-o",
                                  lbd_out, model])
        _, ifc_cpu, _ = timed([args.sartell, "instances", "-q", "--schema", schema, "--format", "ntriples",
                               "-o", ifc_out, model])
        print("%10d %9.1f %12.0f %12.0f %7.2f %9.1f %9.1f %11d %12d" %
              (count, os.path.getsize(model) / 1e6, count / max(lbd_cpu, 1e-9), count / max(ifc_cpu, 1e-9),
               ifc_cpu / max(lbd_cpu, 1e-9), peak / 1024, 64 + 24 * count / 2**20, lines(lbd_out),
               lines(ifc_out)), flush=True)
        os.remove(lbd_out)
        os.remove(ifc_out)


def store(args, folder):
    script = os.path.join(HERE, "..", "scripts", "lbd-queries.mjs")
    for name, schema_name in SCHEMAS.items():
        model = os.path.join(args.shared, "models", name + ".ifc")
        schema = os.path.join(args.shared, "schemas", schema_name + ".exp")
        lbd_out, ifc_out = os.path.join(folder, name + ".lbd.ttl"), os.path.join(folder, name + ".ttl")
        subprocess.run([args.sartell, "lbd", "-q", "--schema", schema, "-o", lbd_out, model], check=True)
        subprocess.run([args.sartell, "instances", "-q", "--schema", schema, "-o", ifc_out, model], check=True)
        command = ["node", script, lbd_out, "--repeat", str(args.repeat)]
        # The ifcOWL questions are written for the IFC4 ontology.
        if schema_name.startswith("IFC4"):
            command += ["--ifcowl", ifc_out]
        output = subprocess.run(command, check=True, capture_output=True, text=True).stdout.splitlines()
        loads = {f[1]: (float(f[2]), int(f[3])) for f in (l.split("\t") for l in output) if f[0] == "load"}
        times, same = {}, {}
        for fields in (l.split("\t") for l in output):
            if fields[0] == "time":
                times.setdefault(fields[1], {})[fields[2]] = float(fields[3])
            if fields[0] == "same":
                same[fields[1]] = fields[2]
        print("\n%s: LBD %d triples, loaded in %.2f s" % (name, loads["lbd"][1], loads["lbd"][0]), end="")
        if "ifcowl" in loads:
            print("; ifcOWL %d triples, loaded in %.2f s" % (loads["ifcowl"][1], loads["ifcowl"][0]), end="")
        print()
        print("  %-22s %10s %10s %6s" % ("question", "LBD ms", "ifcOWL ms", "same"))
        for question, shapes in sorted(times.items()):
            ifc = shapes.get("ifcowl")
            print("  %-22s %10.1f %10s %6s" % (question, shapes["lbd"] * 1000, "%.1f" % (ifc * 1000) if ifc else "-",
                                              same.get(question, "-")))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sartell", default=os.path.join(HERE, "..", "build", "sartell"))
    parser.add_argument("--shared", default=os.path.join(HERE, "..", "..", "shared"))
    parser.add_argument("--keep", help="folder for the models and outputs (default: a temporary one)")
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--no-store", action="store_true", help="leave out the store part")
    parser.add_argument("sizes", nargs="*", type=int, default=[10000, 100000, 1000000, 5000000])
    args = parser.parse_args()
    if not os.path.isdir(args.shared):
        sys.exit("no shared folder at %s (give --shared)" % args.shared)
    folder = args.keep or tempfile.mkdtemp(prefix="sartell-lbd-bench-")
    os.makedirs(folder, exist_ok=True)
    scale(args, folder)
    if not args.no_store:
        store(args, folder)
    if not args.keep:
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)


if __name__ == "__main__":
    main()
