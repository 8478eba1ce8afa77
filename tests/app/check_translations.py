#!/usr/bin/env python3
"""Fails when a text of the program's own has no Traditional Chinese translation.

    check_translations.py LUPDATE TS_FILE FOLDER...

Every text is marked for translation where it is defined, in the FOLDERs that
hold texts. lupdate runs over them on a copy of TS_FILE (which stays as it is),
and each text it finds must have a finished translation there. A Chinese
string literal that nobody marked fails too, as lupdate cannot see it.
"""

import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
from xml.etree import ElementTree

# Names of faces that the window asks for: not texts that anyone reads.
NOT_TEXTS = {"宋体", "隶书"}

LITERAL = re.compile(r'//[^\n]*|/\*.*?\*/|"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'', re.S)
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\", "'": "'"}
HAN = re.compile(r"[\u4e00-\u9fff]")


def literals(path):
    """The string literals of a C++ file, adjacent ones joined as the compiler joins them."""
    text = path.read_text(encoding="utf-8")
    found, current, end = [], None, None
    for match in LITERAL.finditer(text):
        if match.group(1) is None:
            if match.group(0).startswith("'"):
                current = None
            continue
        body = re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(0)), match.group(1))
        if current is not None and text[end : match.start()].strip() == "":
            found[-1] += body
        else:
            found.append(body)
        current, end = True, match.end()
    return found


def text_of(element):
    """An element's text; lupdate writes a CR as <byte value="xd"/>."""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            parts.append(chr(int(child.get("value").lstrip("x"), 16)))
        parts.append(child.tail or "")
    return "".join(parts)


def messages(ts):
    result = {}
    for message in ElementTree.parse(ts).getroot().iter("message"):
        translation = message.find("translation")
        done = translation is not None and translation.get("type") is None and text_of(translation) != ""
        result[text_of(message.find("source"))] = done
    return result


def main():
    lupdate, ts, *folders = sys.argv[1:]
    problems = []

    with tempfile.TemporaryDirectory() as work:
        copy = pathlib.Path(work) / pathlib.Path(ts).name
        shutil.copy(ts, copy)
        sources = sorted(str(p) for folder in folders for p in pathlib.Path(folder).glob("*.[ch]*"))
        run = subprocess.run([lupdate, *sources, "-ts", str(copy), "-no-obsolete", "-locations", "none",
                              "-tr-function-alias", "QT_TRANSLATE_NOOP+=KEMVAR_TRANSLATE_NOOP"],
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f"lupdate failed:\n{run.stdout}{run.stderr}")
        for source, done in messages(copy).items():
            if not done:
                problems.append(f"no translation in {ts}: {source!r}")
    known = messages(ts)

    for folder in folders:
        for path in sorted(pathlib.Path(folder).glob("*.[ch]*")):
            for text in literals(path):
                if HAN.search(text) and text not in NOT_TEXTS and text not in known:
                    problems.append(f"{path}: {text!r} is not registered for translation")

    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print(f"{len(known)} texts, every one translated")


if __name__ == "__main__":
    main()
