#!/usr/bin/env python3
"""Times generated extreme schemas and prints wall time and peak memory per size, so growth with the size
shows at a glance (linear: doubling the size about doubles both):
  - a SUBTYPE chain N deep, each entity with one attribute, and a model with an instance of the deepest one
    (sartell instances);
  - a chain of N defined types TYPE Ti = LIST OF Ti+1 (sartell instances);
  - one attribute of LIST OF nested N times (sartell ontology).
The inputs are generated into a temporary folder, never stored.

usage: bench/hostile_schemas_bench.py [--sizes 2500,5000,10000] [--build build]
"""
import argparse
import os
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
MODEL_HEAD = ("ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
              "FILE_SCHEMA(('S'));\nENDSEC;\nDATA;\n")
MODEL_TAIL = "ENDSEC;\nEND-ISO-10303-21;\n"


def measured(cmd, cwd):
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    return time.perf_counter() - start, usage.ru_maxrss / 1024.0, os.waitstatus_to_exitcode(status)


def subtype_chain(n):
    parts = ["SCHEMA S;\nENTITY E0;\n a0 : REAL;\nEND_ENTITY;\n"]
    for i in range(1, n):
        parts.append(f"ENTITY E{i} SUBTYPE OF (E{i - 1});\n a{i} : REAL;\nEND_ENTITY;\n")
    parts.append("END_SCHEMA;\n")
    model = MODEL_HEAD + f"#1=E{n - 1}(" + ",".join(["1."] * n) + ");\n" + MODEL_TAIL
    return "".join(parts), model


def type_chain(n):
    parts = ["SCHEMA S;\nENTITY E;\n lists : OPTIONAL L0;\nEND_ENTITY;\n"]
    for i in range(n):
        member = f"L{i + 1}" if i + 1 < n else "REAL"
        parts.append(f"TYPE L{i} = LIST OF {member};\nEND_TYPE;\n")
    parts.append("END_SCHEMA;\n")
    return "".join(parts), MODEL_HEAD + "#1=E($);\n" + MODEL_TAIL


def nested_lists(n):
    return ("SCHEMA S;\nENTITY E;\n deep : " + "LIST [1:?] OF " * n + "REAL;\nEND_ENTITY;\nEND_SCHEMA;\n"), None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sizes", default="2500,5000,10000")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    args = parser.parse_args()
    sartell = os.path.join(args.build, "sartell")
    sizes = [int(s) for s in args.sizes.split(",")]
    print(f"{'case':<28}{'N':>8}{'seconds':>10}{'peak MiB':>10}{'status':>8}")
    for name, make, command in [("subtype chain, instances", subtype_chain, "instances"),
                                ("defined type chain, instances", type_chain, "instances"),
                                ("nested LIST OF, ontology", nested_lists, "ontology")]:
        for n in sizes:
            with tempfile.TemporaryDirectory() as folder:
                schema, model = make(n)
                with open(os.path.join(folder, "s.exp"), "w") as f:
                    f.write(schema)
                if command == "instances":
                    with open(os.path.join(folder, "m.ifc"), "w") as f:
                        f.write(model)
                    cmd = [sartell, "instances", "--schema", "s.exp", "--uri", "http://example.org/S", "-o",
                           "m.nt", "m.ifc"]
                else:
                    cmd = [sartell, "ontology", "-d", "repo", "--uri", "http://example.org/S", "s.exp"]
                seconds, mib, status = measured(cmd, folder)
                print(f"{name:<28}{n:>8}{seconds:>10.2f}{mib:>10.1f}{status:>8}")


if __name__ == "__main__":
    main()
