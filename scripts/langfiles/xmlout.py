"""A tiny ordered XML tree and writer for the language files.

Every text in the tree is either a plain string (the same in every language) or a
pair (english, german). The writer picks one side of each pair, so both files are
built from the same tree and always carry the same elements and attributes.
"""

LANGS = ("en", "de")


class Node:
    def __init__(self, tag, attrs=None, children=None):
        self.tag = tag
        # Attribute order is kept as given: the updater reads the file date from the
        # exact text '<La_langdate Caption="', so Caption must come first there.
        self.attrs = list((attrs or {}).items())
        self.children = list(children or [])

    def add(self, child):
        self.children.append(child)
        return child


def pick(value, lang):
    if isinstance(value, tuple):
        return value[LANGS.index(lang)]
    return value


def escape_attr(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("\t", "&#9;").replace("\r", "&#13;")
            .replace("\n", "&#10;"))


def render(node, lang, indent=0):
    pad = "  " * indent
    attrs = "".join(f' {name}="{escape_attr(pick(value, lang))}"' for name, value in node.attrs)
    if not node.children:
        return f"{pad}<{node.tag}{attrs}/>\n"
    out = [f"{pad}<{node.tag}{attrs}>\n"]
    for child in node.children:
        out.append(render(child, lang, indent + 1))
    out.append(f"{pad}</{node.tag}>\n")
    return "".join(out)


def document(root, lang, comment):
    head = '<?xml version="1.0" encoding="UTF-8"?>\n'
    head += f"<!-- {comment} -->\n"
    return head + render(root, lang)
