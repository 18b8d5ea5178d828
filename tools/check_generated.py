#!/usr/bin/env python3
"""Runs every generator into a temporary folder and compares what it wrote with the files
committed in the repository: a scene, tour or asset edited by hand, or a generator changed
without its output, is reported by name. Exits 1 on any difference.

    python3 tools/check_generated.py --soma build/default/soma
"""
import argparse
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))

# generator, the repository folder it writes, whether it reads the program's tables
GENERATORS = [
    ("make_assets.py", "assets", False),
    ("make_models.py", "assets", False),
    ("make_grid_icons.py", "assets", False),
    ("make_scenes.py", "scenes", True),
    ("make_tours.py", os.path.join("tests", "sessions"), True),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--soma", required=True, help="the built soma program")
    args = parser.parse_args()
    differences = []
    checked = 0
    with tempfile.TemporaryDirectory(prefix="soma-generated-") as temp:
        for script, folder, reads_tables in GENERATORS:
            out = os.path.join(temp, script)
            command = [sys.executable, os.path.join(HERE, script), "--out", out]
            if reads_tables:
                command += ["--soma", args.soma]
            run = subprocess.run(command, capture_output=True, text=True)
            if run.returncode != 0:
                differences.append("%s failed:\n%s%s" % (script, run.stdout, run.stderr))
                continue
            for base, _, files in os.walk(out):
                for name in sorted(files):
                    written = os.path.join(base, name)
                    relative = os.path.join(folder, os.path.relpath(written, out))
                    committed = os.path.join(ROOT, relative)
                    checked += 1
                    if not os.path.isfile(committed):
                        differences.append("%s writes %s, which is not committed" % (script, relative))
                    elif not filecmp.cmp(written, committed, shallow=False):
                        differences.append("%s differs from what %s writes now" % (relative, script))
    for line in differences:
        print(line)
    print("%d generated files checked, %d differences" % (checked, len(differences)))
    if differences:
        print("run the generators (python3 tools/NAME.py) and commit what they write")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
