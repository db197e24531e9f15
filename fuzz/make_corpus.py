#!/usr/bin/env python3
"""Builds the fuzzing seed corpus from the end-to-end cases.

Each case whose command starts with a simple tool call ("ptk_x word word ...",
up to the first shell operator) gives one seed: the words one a line, a NUL
byte, then the case's standard input; every seed, with the tool's name as its
first line, goes to corpus/tools.
"""
import hashlib
import pathlib
import re
import shlex

root = pathlib.Path(__file__).resolve().parent
cases_dir = root.parent / "tests" / "e2e"


def cases(path):
    current = None
    section = None
    for line in path.read_text().split("\n"):
        if line.startswith("=== "):
            if current:
                yield current
            current = {"cmd": "", "stdin": ""}
            section = None
        elif current is None:
            continue
        elif line.startswith("<<< ") or line.startswith(">>> "):
            section = "stdin" if line.startswith("<<< stdin") else None
        elif section == "stdin":
            current["stdin"] += line + "\n"
        elif line.startswith("$ ") and section is None:
            current["cmd"] = line[2:]
    if current:
        yield current


def seed_words(cmd):
    head = re.split(r"[;|&<>()`$]", cmd)[0]
    try:
        words = shlex.split(head)
    except ValueError:
        return None
    if not words or not re.fullmatch(r"ptk_\w+", words[0]):
        return None
    return words


def write(folder, data):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / hashlib.sha1(data).hexdigest()[:16]).write_bytes(data)


for path in sorted(cases_dir.glob("**/*.cases")):
    for case in cases(path):
        words = seed_words(case["cmd"])
        if not words:
            continue
        body = "\n".join(words[1:]).encode() + b"\0" + case["stdin"].encode()
        write(root / "corpus" / "tools", words[0].encode() + b"\n" + body)
