#!/usr/bin/env python3
"""Writes the language files lng/english.xml and lng/deutsch.xml and the award requirement
files data/bareqs.csv, rireqs.csv and mereqs.csv, or checks them.

    python3 scripts/make_language_files.py            write both files
    python3 scripts/make_language_files.py --check    check the files in lng/

Both files come from one tree of (English, German) text pairs, so they always hold
the same elements, attributes and variables. The file date is the caption of
Options/La_langdate; the updater compares the eight characters after the first
'<La_langdate Caption="' of a file with the date the update site lists, so the
date is written in the eight-character form dd.mm.yy.

Each requirement line of the language files and its row in data/*.csv come from the same
entry of langfiles/awards.py, so texts and measured figures cannot drift apart. The last
line of a requirement file is its date, the same dd.mm.yy.
"""

import argparse
import datetime
import os
import sys
import xml.dom.minidom

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from langfiles import awards, messages, ranks, weapons, windows  # noqa: E402
from langfiles.xmlout import LANGS, Node, document  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FILES = {"en": "english.xml", "de": "deutsch.xml"}
TITLES = {"en": "English", "de": "Deutsch"}
DATE_MARK = '<La_langdate Caption="'


def variables():
    """(name, value pair) in the order the program binds them; a name bound twice
    keeps the later value, as the program does."""
    values = {}

    def bind(name, value):
        values.pop(name, None)
        values[name] = value

    for i, lines in enumerate(weapons.WEAPONS):
        for j, text in enumerate(lines):
            bind(f"arweadesc{i}{j}", text)
    for r, (title, points, req) in enumerate(ranks.RANKS):
        bind(f"arrankpoints{r}", str(points))
        bind(f"arranktitel{r}", title)
        bind(f"arrankreqs{r}", req)
    for b, lines in enumerate(awards.badge_lines()):
        for k, text in enumerate(lines):
            bind(f"arbadesc{b}{k}", text)
    for r, lines in enumerate(awards.ribbon_lines()):
        for k, text in enumerate(lines):
            bind(f"arribdesc{r}{k}", text)
    for m, lines in enumerate(awards.medal_lines()):
        for k, text in enumerate(lines):
            bind(f"armeddesc{m}{k}", text)
    for n in range(53):
        bind(f"arlanguage{n}", messages.MESSAGES[n])
    for name, value in messages.NAMED:
        bind(name, value)
    return list(values.items())


def build_tree(date):
    root = Node("Kelmora")
    for window in windows.all_windows(date):
        if window.tag == "MainForm":
            window.add(Node("Variables", {}, [Node("Var", {"Name": name, "Value": value})
                                              for name, value in variables()]))
        root.add(window)
    return root


def render(date, lang):
    return document(build_tree(date), lang, f"Kelmora language file: {TITLES[lang]}. "
                                            "Written by scripts/make_language_files.py.")


def write(date):
    for lang in LANGS:
        text = render(date, lang)
        path = os.path.join(ROOT, "lng", FILES[lang])
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
        print(f"wrote {os.path.relpath(path, ROOT)}")
    for name in awards.REQUIREMENT_FILES:
        path = os.path.join(ROOT, "data", name)
        with open(path, "w", encoding="ascii", newline="") as out:
            out.write(awards.requirement_file(name, date))
        print(f"wrote {os.path.relpath(path, ROOT)}")


# --- checks ------------------------------------------------------------------------

def _signature(node, path=""):
    """Every element with its path, its attribute names and its identifying values."""
    out = []
    for child in node.childNodes:
        if child.nodeType != child.ELEMENT_NODE:
            continue
        here = f"{path}/{child.tagName}"
        attrs = sorted(child.attributes.keys())
        ident = tuple(child.getAttribute(a) for a in ("Index", "Column", "Name") if child.hasAttribute(a))
        out.append((here, tuple(attrs), ident))
        out.extend(_signature(child, here))
    return out


def _vars(dom):
    found = {}
    for var in dom.getElementsByTagName("Var"):
        name = var.getAttribute("Name")
        if name.lower() in found:
            raise SystemExit(f"variable {name} appears twice")
        found[name.lower()] = var.getAttribute("Value")
    return found


def _required_variables():
    """Names that must be non-empty: every message, every rank entry, every weapon
    line that reaches the file, and the requirement lines the awards have."""
    names = [f"arlanguage{n}" for n in range(53)] + [name for name, _ in messages.NAMED]
    for r in range(22):
        names += [f"arrankpoints{r}", f"arranktitel{r}", f"arrankreqs{r}"]
    names += [name for name, _ in variables() if name.startswith("arweadesc")]
    for b, lines in enumerate(awards.badge_lines()):
        names += [f"arbadesc{b}{k}" for k, text in enumerate(lines) if text[0]]
    for r, lines in enumerate(awards.ribbon_lines()):
        names += [f"arribdesc{r}{k}" for k, text in enumerate(lines) if text[0]]
    for m, lines in enumerate(awards.medal_lines()):
        names += [f"armeddesc{m}{k}" for k, text in enumerate(lines) if text[0]]
    return names


def check():
    problems = []
    doms, found_vars = {}, {}
    for lang in LANGS:
        path = os.path.join(ROOT, "lng", FILES[lang])
        raw = open(path, "rb").read()
        if not raw.startswith(b'<?xml version="1.0" encoding="UTF-8"?>'):
            problems.append(f"{FILES[lang]}: no UTF-8 XML declaration")
        text = raw.decode("utf-8")  # raises on anything that is not UTF-8
        doms[lang] = xml.dom.minidom.parseString(raw)
        at = text.find(DATE_MARK)
        date = text[at + len(DATE_MARK):at + len(DATE_MARK) + 8] if at >= 0 else ""
        if at < 0 or text[at + len(DATE_MARK) + 8] != '"':
            problems.append(f"{FILES[lang]}: the file date is not an eight-character caption")
        else:
            try:
                datetime.datetime.strptime(date, "%d.%m.%y")
            except ValueError:
                problems.append(f"{FILES[lang]}: file date {date!r} is not dd.mm.yy")
        found_vars[lang] = _vars(doms[lang])
        if text != render(date, lang):
            problems.append(f"{FILES[lang]}: differs from what this script writes "
                            "(edit the script and run it again)")

    for name in awards.REQUIREMENT_FILES:
        path = os.path.join(ROOT, "data", name)
        if not os.path.exists(path):
            problems.append(f"data/{name} is missing")
            continue
        text = open(path, "rb").read().decode("ascii")
        file_date = text.rsplit("\n", 1)[-1]
        if text != awards.requirement_file(name, file_date):
            problems.append(f"data/{name}: differs from what this script writes "
                            "(edit the script and run it again)")

    windows_found = [n.tagName for n in doms["en"].documentElement.childNodes
                     if n.nodeType == n.ELEMENT_NODE]
    expected = ["MainForm", "Load", "Updater", "About", "Changelog", "Options", "Paypal", "Login",
                "Serverinfo", "Playersearch", "History", "Compare", "Leaderboards"]
    if windows_found != expected:
        problems.append(f"windows {windows_found} instead of {expected}")

    sig_en, sig_de = _signature(doms["en"]), _signature(doms["de"])
    if sig_en != sig_de:
        diff = [a for a, b in zip(sig_en, sig_de) if a != b][:5]
        problems.append(f"the files differ in their elements, e.g. {diff}")

    required = _required_variables()
    for lang in LANGS:
        values = found_vars[lang]
        for name in required:
            if not values.get(name.lower(), "").strip():
                problems.append(f"{FILES[lang]}: {name} is missing or empty")
        for r in range(22):
            points = values.get(f"arrankpoints{r}", "")
            if not points.isdigit() or (r > 0 and int(points) <= 0):
                problems.append(f"{FILES[lang]}: arrankpoints{r} = {points!r} is not a positive number")
    for name in found_vars["en"]:
        if bool(found_vars["en"][name]) != bool(found_vars["de"].get(name, "")):
            problems.append(f"{name} is empty in one language only")

    for p in problems:
        print(p)
    print("ok" if not problems else f"{len(problems)} problem(s)")
    return 0 if not problems else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="check the files instead of writing them")
    parser.add_argument("--date", default=datetime.date.today().strftime("%d.%m.%y"),
                        help="file date, dd.mm.yy (default: today)")
    args = parser.parse_args()
    if args.check:
        return check()
    datetime.datetime.strptime(args.date, "%d.%m.%y")
    write(args.date)
    return check()


if __name__ == "__main__":
    sys.exit(main())
