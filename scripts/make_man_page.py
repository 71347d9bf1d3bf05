#!/usr/bin/env python3
"""Writes a manual page from a program's --help text and sections of Markdown documents.

The page is never kept by hand: the options come from what the program itself prints, the
prose from the README and docs/, so the three cannot drift apart.

usage: make_man_page.py --program PATH --name NAME --summary TEXT --version V --date YYYY-MM-DD
                        [--help-section TITLE] [--section 'TITLE=FILE[#HEADING]']...
                        [--see-also 'name(1)']... -o OUT(.1 or .1.gz)

--section takes the whole FILE, or the text under HEADING up to the next heading of any level
(so a chapter's introduction comes without its sub-sections); several --section options with one TITLE are joined in order. Sections
come out in the order given, with the --help text (SYNOPSIS, then the help section) placed
before the first --section whose TITLE is not DESCRIPTION.
"""
import argparse
import gzip
import re
import subprocess
import sys

OPTION_LINE = re.compile(r"^(\s*)(\S+(?: \S+)*?)\s{2,}(\S.*)$")


def escape(text):
    """Plain text for roff: backslashes escaped, no line read as a request."""
    text = text.replace("\\", "\\e")
    return text


def guard_line(line):
    return "\\&" + line if line.startswith((".", "'")) else line


def literal(text):
    """Text that must stay as typed (options, code): minus signs stay minus signs."""
    return escape(text).replace("-", "\\-")


def inline(text):
    """Markdown inline markup to roff fonts."""
    out = []
    pos = 0
    for m in re.finditer(r"`([^`]+)`|\*\*([^*]+)\*\*|\[([^\]]+)\]\([^)]*\)", text):
        out.append(escape(text[pos:m.start()]))
        if m.group(1) is not None:
            out.append("\\fB" + literal(m.group(1)) + "\\fR")
        elif m.group(2) is not None:
            out.append("\\fB" + escape(m.group(2)) + "\\fR")
        else:
            out.append(escape(m.group(3)))
        pos = m.end()
    out.append(escape(text[pos:]))
    return "".join(out)


def heading_level(line):
    m = re.match(r"^(#+)\s+(.*)$", line)
    return (len(m.group(1)), m.group(2).strip()) if m else (0, None)


def markdown_part(path, heading):
    """The lines of a Markdown file, or the text under one heading up to the next heading."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    if heading is None:
        return lines
    in_code = False
    start = None
    for i, line in enumerate(lines):
        if line.startswith("```"):
            in_code = not in_code
        if in_code:
            continue
        lvl, title = heading_level(line)
        if start is None:
            if lvl and title == heading:
                start = i + 1
        elif lvl:
            return lines[start:i]
    if start is None:
        sys.exit(f"make_man_page: no heading '{heading}' in {path}")
    return lines[start:]


def code_line(line):
    """A line of a code block. The documents show commands run from the build folder
    ("build/kelmora ..."); an installed program is on the PATH."""
    return guard_line(literal(re.sub(r"(?<![\w/])build/(kelmora)", r"\1", line)))


def table_cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def markdown_to_roff(lines):
    """Paragraphs, headings (as sub-sections), lists, code blocks and tables."""
    out = []
    paragraph = []

    def flush():
        if paragraph:
            out.append(".PP")
            out.extend(guard_line(inline(l)) for l in paragraph)
            paragraph.clear()

    i = 0
    while i < len(lines):
        line = lines[i]
        lvl, title = heading_level(line)
        if line.startswith("```"):
            flush()
            i += 1
            block = []
            while i < len(lines) and not lines[i].startswith("```"):
                block.append(lines[i])
                i += 1
            out += [".PP", ".RS 4", ".nf"] + [code_line(l) for l in block] + [".fi", ".RE"]
        elif line.startswith("    ") and not paragraph:
            flush()
            block = []
            while i < len(lines) and (lines[i].startswith("    ") or not lines[i].strip()):
                block.append(lines[i][4:])
                i += 1
            while block and not block[-1].strip():
                block.pop()
            out += [".PP", ".RS 4", ".nf"] + [code_line(l) for l in block] + [".fi", ".RE"]
            continue
        elif lvl:
            flush()
            out += [".SS " + inline(title)]
        elif line.lstrip().startswith("|"):
            flush()
            header = True
            while i < len(lines) and lines[i].lstrip().startswith("|"):
                cells = table_cells(lines[i])
                i += 1
                if header or all(re.fullmatch(r":?-+:?", c) for c in cells):
                    header = False
                    continue
                out += [".TP", guard_line(inline(cells[0])), guard_line(inline(" \\(em ".join(cells[1:])))]
            continue
        elif re.match(r"^\s*[-*] ", line):
            flush()
            item = [re.sub(r"^\s*[-*] ", "", line)]
            while i + 1 < len(lines) and lines[i + 1].startswith("  ") and lines[i + 1].strip() \
                    and not re.match(r"^\s*[-*] ", lines[i + 1]):
                i += 1
                item.append(lines[i].strip())
            out += [".IP \\(bu 2"] + [guard_line(inline(l)) for l in item]
        elif not line.strip():
            flush()
        else:
            paragraph.append(line.strip())
        i += 1
    flush()
    return out


def help_to_roff(text, program):
    """A --help text: the usage lines as the synopsis, option and command lines as tagged
    paragraphs, "Title:" lines as sub-sections and everything else as paragraphs."""
    synopsis, body = [], []
    entry_indent = None
    paragraph = []

    def flush():
        if paragraph:
            body.append(".PP")
            body.extend(guard_line(escape(l)) for l in paragraph)
            paragraph.clear()

    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith("Usage:"):
            synopsis.append(stripped[len("Usage:"):].strip())
            continue
        if synopsis and not body and not paragraph and stripped.startswith(program + " ") and line.startswith(" "):
            synopsis.append(stripped)
            continue
        if not stripped:
            flush()
            entry_indent = None
            continue
        m = OPTION_LINE.match(line)
        if m and (m.group(2).startswith("-") or len(m.group(1)) == 0 and " " not in m.group(2)):
            flush()
            term = m.group(2)
            body += [".TP", "\\fB" + literal(term) + "\\fR",
                     guard_line(escape(m.group(3)))]
            entry_indent = len(line) - len(line.lstrip()) + 1
            continue
        if entry_indent is not None and len(line) - len(line.lstrip()) > entry_indent:
            body.append(guard_line(escape(stripped)))
            continue
        entry_indent = None
        if re.fullmatch(r"[A-Z][\w ]*:", stripped):
            flush()
            body.append(".SS " + escape(stripped[:-1]))
            continue
        paragraph.append(stripped)
    flush()
    roff_synopsis = []
    for s in synopsis:
        name, _, rest = s.partition(" ")
        roff_synopsis += [".br" if roff_synopsis else ".nh", "\\fB" + literal(name) + "\\fR " + literal(rest)]
    if roff_synopsis:
        roff_synopsis.append(".hy")
    return roff_synopsis, body


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--name", required=True)
    ap.add_argument("--summary", required=True)
    ap.add_argument("--version", required=True)
    ap.add_argument("--date", required=True)
    ap.add_argument("--help-section", default="OPTIONS")
    ap.add_argument("--section", action="append", default=[])
    ap.add_argument("--see-also", action="append", default=[])
    ap.add_argument("-o", "--output", required=True)
    args = ap.parse_args()

    run = subprocess.run([args.program, "--help"], capture_output=True, text=True, timeout=60)
    if run.returncode != 0 or not run.stdout.strip():
        sys.exit(f"make_man_page: '{args.program} --help' failed ({run.returncode}): {run.stderr}")
    synopsis, help_body = help_to_roff(run.stdout, args.name)

    sections = []  # (title, roff lines), in order, equal titles joined
    for spec in args.section:
        title, _, source = spec.partition("=")
        path, _, heading = source.partition("#")
        lines = markdown_to_roff(markdown_part(path, heading or None))
        if sections and sections[-1][0] == title:
            # A further part of a section keeps its heading as a sub-section.
            sections[-1][1].extend(([".SS " + inline(heading)] if heading else []) + lines)
        else:
            sections.append((title, lines))
    help_at = next((i for i, (t, _) in enumerate(sections) if t != "DESCRIPTION"), len(sections))
    sections.insert(help_at, (args.help_section, help_body))
    if synopsis:
        sections.insert(0, ("SYNOPSIS", synopsis))
    if args.see_also:
        sections.append(("SEE ALSO", [", ".join("\\fB%s\\fR(%s)" % tuple(re.match(r"(.*)\((\d)\)", s).groups())
                                                for s in args.see_also)]))

    page = ['.\\" Generated by make_man_page.py from the program\'s --help and its documents.',
            '.TH %s 1 "%s" "Kelmora %s" "User Commands"' % (literal(args.name.upper()), args.date, args.version),
            ".SH NAME", "%s \\- %s" % (literal(args.name), escape(args.summary))]
    for title, lines in sections:
        page.append(".SH " + title)
        page.extend(lines)
    data = ("\n".join(page) + "\n").encode("utf-8")
    if args.output.endswith(".gz"):
        # No name and no time stamp in the header, so the same page always gives the same bytes.
        with open(args.output, "wb") as raw, gzip.GzipFile(filename="", mode="wb", fileobj=raw,
                                                           compresslevel=9, mtime=0) as f:
            f.write(data)
    else:
        with open(args.output, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
