#!/usr/bin/env python3
"""Checks a translated string table folder against the English one.

For every content/en/<file>.json the translation must exist, be valid UTF-8 JSON
holding an object of strings, have exactly the same keys, no empty value, and the same {placeholders}.
Each value may be at most --max-ratio times the English length (short texts get
a few characters of slack), because translations must fit the same on-screen
rects. Prints a length ratio report per file; exits 1 on any failure.
"""
import argparse
import json
import math
import os
import re
import stat
import sys

MAX_FILE_BYTES = 4 * 1024 * 1024
PLACEHOLDER = re.compile(r"\{[A-Za-z_][A-Za-z0-9_]*\}")  # filled in by the app at run time
SHORT_TEXT_SLACK = 10  # characters allowed beyond the ratio: titles and names of structures cannot shrink


def load_table(path):
    """Returns the table at path as a dict of strings, or raises ValueError naming the problem."""
    try:
        info = os.lstat(path)
    except FileNotFoundError:
        raise ValueError(f"{path}: missing")
    if not stat.S_ISREG(info.st_mode):
        raise ValueError(f"{path}: not a regular file")
    if info.st_size > MAX_FILE_BYTES:
        raise ValueError(f"{path}: larger than {MAX_FILE_BYTES} bytes")
    with open(path, "rb") as handle:
        raw = handle.read(MAX_FILE_BYTES + 1)
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as error:
        raise ValueError(f"{path}: not UTF-8 at byte {error.start}")
    try:
        table = json.loads(text)
    except json.JSONDecodeError as error:
        raise ValueError(f"{path}:{error.lineno}:{error.colno}: bad JSON: {error.msg}")
    if not isinstance(table, dict):
        raise ValueError(f"{path}: top level is not an object")
    for key, value in table.items():
        if not isinstance(value, str):
            raise ValueError(f"{path}: {key}: value is not a string")
    return table


def length_limit(english, max_ratio):
    return max(math.ceil(len(english) * max_ratio), len(english) + SHORT_TEXT_SLACK)


def check_file(english_path, translated_path, max_ratio, verbose):
    """Returns the list of problems found in one translated table and prints its ratio line."""
    problems = []
    english = load_table(english_path)
    try:
        translated = load_table(translated_path)
    except ValueError as error:
        return [str(error)]
    for key in sorted(english.keys() - translated.keys()):
        problems.append(f"{translated_path}: {key}: missing")
    for key in sorted(translated.keys() - english.keys()):
        problems.append(f"{translated_path}: {key}: not in the English table")
    english_chars = translated_chars = 0
    for key, value in translated.items():
        if key not in english:
            continue
        if not value.strip():
            problems.append(f"{translated_path}: {key}: empty")
        if value.strip() == english[key].strip() and " " in value.strip():
            problems.append(f"{translated_path}: {key}: same as the English")
        if sorted(PLACEHOLDER.findall(value)) != sorted(PLACEHOLDER.findall(english[key])):
            problems.append(f"{translated_path}: {key}: placeholders differ from the English "
                            f"{sorted(set(PLACEHOLDER.findall(english[key])))}")
        limit = length_limit(english[key], max_ratio)
        if len(value) > limit:
            problems.append(f"{translated_path}: {key}: {len(value)} characters, "
                            f"limit {limit} (English {len(english[key])})")
        english_chars += len(english[key])
        translated_chars += len(value)
    ratio = translated_chars / english_chars if english_chars else 0
    print(f"{os.path.basename(translated_path):20} {len(translated):4} keys  "
          f"{translated_chars:6} / {english_chars:6} chars  ratio {ratio:.2f}")
    if verbose:
        for key, value in translated.items():
            if key in english and english[key]:
                print(f"    {len(value) / len(english[key]):.2f}  {key}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("language", help="language folder name under content/, e.g. es")
    parser.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "..", "content"),
                        help="content folder (default: the repository's content/)")
    parser.add_argument("--max-ratio", type=float, default=1.15,
                        help="longest allowed translation relative to the English (default 1.15)")
    parser.add_argument("--only", metavar="FILE", action="append",
                        help="check only this table (e.g. home.json); may be repeated")
    parser.add_argument("--verbose", action="store_true", help="print the ratio of every key")
    args = parser.parse_args()

    english_dir = os.path.join(args.content, "en")
    translated_dir = os.path.join(args.content, args.language)
    names = args.only or sorted(n for n in os.listdir(english_dir) if n.endswith(".json"))
    problems = []
    for name in names:
        try:
            problems += check_file(os.path.join(english_dir, name),
                                   os.path.join(translated_dir, name), args.max_ratio, args.verbose)
        except ValueError as error:
            problems.append(str(error))
    for problem in problems:
        print(problem, file=sys.stderr)
    print(f"{len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
