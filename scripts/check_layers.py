#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

The layers, lowest first (the same as the link targets in src/CMakeLists.txt):
  common < service < stats < {history, community, export, update, dialogs} < session
  < art < common/ui < <subsystem>/ui < app;  cli uses the core and the art.
Folders in braces stand side by side and never include one another; so do the subsystems'
ui folders.
"""
import pathlib
import re
import sys

CORE_SIDE_BY_SIDE = {"history", "community", "export", "update", "dialogs"}
RANK = {"common": 0, "service": 1, "stats": 2, "session": 4, "art": 5, "common/ui": 6, "app": 8, "cli": 7}
for f in CORE_SIDE_BY_SIDE:
    RANK[f] = 3
UI = {"service/ui", "stats/ui", "community/ui", "export/ui", "update/ui", "dialogs/ui", "history/ui"}
for f in UI:
    RANK[f] = 7

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) >= 2 and parts[1] == "ui":
        return parts[0] + "/ui"
    return parts[0]


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    problems = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        rel = file.relative_to(src).as_posix()
        if "/" not in rel:
            continue
        own = layer_of(rel)
        if own not in RANK:
            continue
        for header in INCLUDE.findall(file.read_text(encoding="utf-8")):
            if "/" not in header:
                continue
            other = layer_of(header)
            if other not in RANK or other == own:
                continue
            upward = RANK[other] > RANK[own]
            side = RANK[other] == RANK[own] and RANK[own] in (3, 7)
            if own == "cli" and other in UI | {"common/ui", "app"}:
                upward = True
            elif own == "cli":
                upward = False
            if upward or side:
                problems.append(f"{rel}: includes {header} ({other} is {'beside' if side else 'above'} {own})")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
