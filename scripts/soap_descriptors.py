#!/usr/bin/env python3
"""Writes the descriptor data file of one SOAP proxy module from Markdown tables.

    soap_descriptors.py MODULE OUTPUT.cpp FILE.md[#HEADING] ...
    soap_descriptors.py share SHARED.cpp MODULE.cpp ...

MODULE is nfe, cte, mdfe, cargo or ravex (the trip-monitoring service: its own reader, below). Every table of the named files (or only of the sections whose
heading contains HEADING) is read, each kind recognised by its header row:

- enumerations ("enumeration | modules | count | values in order", each under a line naming its
  data-contract namespace); a row belongs to the module when its "modules" column names it; the
  count column is checked against the values;
- shared contracts ("class | XML name | namespace path | modules") with their properties
  ("contract | property | type | flags | note", flags o = optional, on = optional and nillable,
  an array's item name and array type in the note); each module that the row names gets its own
  copy, and a class such a contract names resolves in the module that uses it;
- a module's own contracts: a line "`Class` (element class `Element`): XML type `Name`,
  data-contract namespace of `Path`." followed by a "property | type" table; every property is
  optional, string, contract and array properties are also nillable, decimal and date-time ones
  never, the others where the row says "nillable";
- result envelopes ("contract class | XML type and element class | `Objeto`") and pages
  ("contract class | XML type and element class | `Itens` | item element");
- array types ("array type | item class | namespace");
- a module's own contracts of the second form: a line "**`Class`**: XML type "Name", namespace
  `Path`; element class `Element`." followed by a "Property | Type | Nil" table (Nil yes: nillable;
  an array as "`ArrayOfX` of `X`, items "x"") and the "Array type | Element type | Namespace |
  Used by" table;
- the interface: a "| item | value |" table holding the action pattern (the interface's name is
  the pattern's first part), the operations ("# | operation | parameters | result"; a parameter's
  registration in brackets where the table gives them, else by the rules of its type) and the
  item names of array parameters ("parameter (operations) | type | namespace option | item element").

The output is a C++ file holding the descriptor text that platform/net's SOAP engine reads (format
in platform/net/soap_contract.h).
"""
import re
import sys

MODULES = {"nfe": ("NF-e", "WSNFe"), "cte": ("CT-e", "WSCTe"), "mdfe": ("MDF-e", "WSMDFe"),
           "cargo": ("cargo", "WSCargas"), "ravex": ("ravex", "WSIntegracaoRavex")}

# Members whose value is a secret: written empty in logged and stored copies of a message.
SECRETS = {"SenhaCertificado"}
# Parameters that are secrets: the access token of the CT-e searches by token ("...Tk").
SECRET_PARAMETERS = {"token"}

BUILTIN = {"string", "Integer", "Int64", "Double", "Boolean", "TXSDateTime", "TXSDecimal", "Variant",
           "StreamBody"}


def sections(path):
    """The file's lines, or only those of the sections whose heading holds the anchor."""
    anchor = None
    if "#" in path:
        path, anchor = path.split("#", 1)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if anchor is None:
        return lines
    out, inside = [], False
    for line in lines:
        if line.startswith("# "):
            inside = anchor in line
        if inside:
            out.append(line)
    if not out:
        sys.exit(f"{path}: no section '{anchor}'")
    return out


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def unquote(text):
    return text.strip().strip("`").strip()


def names_in(text):
    return re.findall(r"`([^`]+)`", text)


def namespace(text):
    """D:<path>, A or G from a namespace cell."""
    text = text.strip()
    m = re.search(r"namespace (?:of )?`([^`]+)`", text)
    if m:
        return "D:" + m.group(1)
    if re.fullmatch(r"`[A-Za-z][\w.]*`", text):
        return "D:" + unquote(text)
    if "arrays namespace" in text:
        return "A"
    if "message namespace" in text:
        return "G"
    sys.exit(f"bad namespace: {text}")


def tables(lines):
    """(index of the line before the table, header cells, rows) for every table."""
    i = 0
    while i < len(lines):
        if lines[i].startswith("|") and i + 1 < len(lines) and re.match(r"^\|[-| ]+\|$", lines[i + 1].strip()):
            header = cells(lines[i])
            j = i + 2
            rows = []
            while j < len(lines) and lines[j].startswith("|"):
                rows.append(cells(lines[j]))
                j += 1
            yield i, header, rows
            i = j
        else:
            i += 1


def previous_text(lines, i):
    j = i - 1
    while j >= 0 and not lines[j].strip():
        j -= 1
    return lines[j] if j >= 0 else ""


class Model:
    def __init__(self, label):
        self.label = label
        self.enums = []        # (name, xml, ns, values)
        self.classes = {}      # name -> dict(xml, ns, element, members=[(name, type, flags, item, secret)])
        self.class_order = []
        self.arrays = []       # (name, xml, ns, item type, item name)
        self.interface = None  # (name, pattern)
        self.operations = []   # (name, [(param, type)], result)
        self.param_items = {}  # (param, type) -> item name
        self.steps = {}        # class (holder or element) -> registration step, where the tables give one
        self.wrapper_results = {}  # answer wrapper -> the operations whose result it is, as listed
        self.namespace_marks_nillable = False  # cargo: "`ns`" marks carry flags 4
        self.cargo_arrays = []  # (name, xml, namespace) of an array list whose item types come from the roster

    def add_class(self, name, xml, ns, element):
        if name in self.classes:
            sys.exit(f"class {name} declared twice")
        self.classes[name] = {"xml": xml, "ns": ns, "element": element, "members": []}
        self.class_order.append(name)

    def member(self, cls, name, typ, flags, item=None):
        self.classes[cls]["members"].append((name, typ, flags, item, name in SECRETS))


def in_module(cell, label):
    cell = re.sub(r"\(.*?\)", "", cell)
    return label in [unquote(x) for x in cell.split(",")]


def read_enumerations(lines, model):
    ns = None
    for i, line in enumerate(lines):
        m = re.match(r"^Data-contract namespace of `([^`]+)`:\s*$", line)
        if m:
            ns = m.group(1)
    for i, header, rows in tables(lines):
        if header[:4] != ["enumeration", "modules", "count", "values in order"]:
            continue
        m = None
        for j in range(i - 1, -1, -1):
            m = re.match(r"^Data-contract namespace of `([^`]+)`:\s*$", lines[j])
            if m or lines[j].startswith("|"):
                break
        if not m:
            sys.exit("enumeration table without a namespace line")
        for row in rows:
            if len(row) != 4:
                sys.exit(f"bad row: {row}")
            name_cell, modules, count, values = row
            m2 = re.match(r"^`([^`]+)`(?:\s*\(XML name `([^`]+)`\))?$", name_cell)
            if not m2:
                sys.exit(f"bad enumeration name: {name_cell}")
            name, xml = m2.group(1), m2.group(2) or m2.group(1)
            names = [unquote(v) for v in values.split(",")]
            if len(names) != int(count) or len(set(names)) != len(names):
                sys.exit(f"{name}: count {count} but {len(names)} values")
            if in_module(modules, model.label):
                model.enums.append((name, xml, "D:" + m.group(1), names))


def shared_type(cell, note):
    """Type and item name of a shared contract's property."""
    m = re.fullmatch(r"array of `([^`]+)`", cell)
    if m:
        item = re.search(r'items "([^"]+)"', note)
        arr = re.search(r"`(ArrayOf\w+)` registered", note)
        if not item or not arr:
            sys.exit(f"array property without item name or array type: {note}")
        return arr.group(1), item.group(1)
    return unquote(cell), None


def read_shared(lines, model):
    listed = set()
    for i, header, rows in tables(lines):
        if header[:4] == ["class", "XML name", "namespace path", "modules"]:
            for row in rows:
                cls, xml, path, modules = unquote(row[0]), unquote(row[1]), unquote(row[2]), row[3]
                if in_module(modules, model.label):
                    # The element class is named by the XML name.
                    model.add_class(cls, xml, "D:" + path, xml)
                    listed.add(cls)
        elif header[:4] == ["contract", "property", "type", "flags"]:
            current = None
            for row in rows:
                if row[0]:
                    current = unquote(row[0])
                if current not in listed:
                    continue
                flags = {"o": 1, "on": 5}.get(row[3])
                if flags is None:
                    sys.exit(f"bad flags {row[3]} of {current}.{row[1]}")
                typ, item = shared_type(row[2], row[4] if len(row) > 4 else "")
                model.member(current, unquote(row[1]), typ, flags, item)


# Element types of plain arrays: the item type and the item element name.
ELEMENTS = {"Integer": ("Integer", "int"), "string": ("string", "string"), "Byte": ("bytes", "-"),
            "byte": ("bytes", "-"), "bytes": ("bytes", "-")}

NILLABLE_ALWAYS = ("string",)
NEVER_NIL = ("TXSDecimal", "TXSDateTime")


def own_type(cell):
    """Type, flags and item name of a module contract's property by the module's rule."""
    nillable = cell.endswith(", nillable")
    if nillable:
        cell = cell[: -len(", nillable")]
    m = re.fullmatch(r"`([^`]+)` \(items `([^`]+)`\)", cell)
    if m:
        return m.group(1), 5, m.group(2)
    m = re.fullmatch(r"enumeration `([^`]+)`", cell)
    if m:
        return m.group(1), 5 if nillable else 1, None
    typ = unquote(cell)
    if typ in NEVER_NIL:
        if nillable:
            sys.exit(f"{typ} marked nillable")
        return typ, 1, None
    if typ in ("Integer", "Boolean", "Int64", "Double"):
        return typ, 5 if nillable else 1, None
    # string, contracts
    return typ, 5, None


def read_own(lines, model):
    for i, header, rows in tables(lines):
        if header[:2] == ["property", "type"] and len(header) == 2:
            head = previous_text(lines, i)
            m = re.match(r"^`(\w+)` \(element class `(\w+)`\): XML type `(\w+)`, data-contract namespace of `([\w.]+)`\.$",
                         head)
            if not m:
                sys.exit(f"property table without its heading: {head}")
            cls, element, xml, path = m.groups()
            model.add_class(cls, xml, "D:" + path, element)
            for row in rows:
                typ, flags, item = own_type(row[1])
                model.member(cls, unquote(row[0]), typ, flags, item)
        elif header[:3] == ["Property", "Type", "Nil"]:
            head = previous_text(lines, i)
            m = re.match(r'^(?:\*\*`(\w+)`\*\*:|Class `(\w+)`:) XML type "(\w+)", namespace `([\w.]+)`; element class `(\w+)`\.$',
                         head)
            if not m:
                sys.exit(f"property table without its heading: {head}")
            cls = m.group(1) or m.group(2)
            xml, path, element = m.group(3), m.group(4), m.group(5)
            model.add_class(cls, xml, "D:" + path, element)
            for row in rows:
                flags = 5 if row[2] == "yes" else 1
                if row[2] not in ("yes", ""):
                    sys.exit(f"bad Nil cell {row[2]} of {cls}.{row[0]}")
                typ, item = unquote(row[1]), None
                ma = re.fullmatch(r'`(\w+)` of `(\w+)`, items "(\w+)"', row[1])
                if ma:
                    typ, item = ma.group(1), ma.group(3)
                model.member(cls, unquote(row[0]), typ, flags, item)
        elif header[:4] == ["Array type", "Element type", "Namespace", "Used by"]:
            for row in rows:
                name, item = unquote(row[0]), unquote(row[1])
                item, item_name = ELEMENTS.get(item, (item, re.sub(r"\d+$", "", item)))
                model.arrays.append((name, re.sub(r"\d+$", "", name), namespace(row[2]), item, item_name))
        elif header[:4] == ["Array type", "Element type", "XML name", "Namespace"]:
            for row in rows:
                name, item = unquote(row[0]), unquote(row[1])
                item, item_name = ELEMENTS.get(item, (item, re.sub(r"\d+$", "", item)))
                model.arrays.append((name, row[2].strip().strip('"'), namespace(row[3]), item, item_name))
        elif header[:4] in (["Envelope class", "XML type", "Element class", "Type of `Objeto`"],
                            ["Page class", "XML type", "Element class", "Type of `Itens`"]):
            envelope = header[0] == "Envelope class"
            for row in rows:
                cls, xml, element = unquote(row[0]), row[1].strip().strip('"'), unquote(row[2])
                model.add_class(cls, xml, "D:ZEZ.WebService", element)
                ma = re.fullmatch(r'`(\w+)` of `(\w+)`, items "(\w+)"', row[3])
                typ, item = (ma.group(1), ma.group(3)) if ma else (unquote(row[3]), None)
                if envelope:
                    model.member(cls, "CodigoMensagem", "Integer", 1)
                    model.member(cls, "DataRetorno", "string", 5)
                    model.member(cls, "Mensagem", "string", 5)
                    model.member(cls, "Objeto", typ, 5, item)
                    model.member(cls, "Status", "Boolean", 1)
                else:
                    model.member(cls, "Itens", typ, 5, item)
                    model.member(cls, "NumeroTotalDeRegistro", "Integer", 1)
        elif header[:3] == ["contract class", "XML type and element class", "`Objeto`"]:
            for row in rows:
                cls, xml = unquote(row[0]), unquote(row[1])
                payload = row[2]
                model.add_class(cls, xml, "D:ZEZ.WebService", xml)
                m = re.fullmatch(r"enumeration `([^`]+)`", payload)
                if m:
                    objeto, flags = m.group(1), 1
                elif payload in ("Integer", "Boolean"):
                    objeto, flags = payload, 1
                else:
                    objeto, flags = unquote(payload), 5
                model.member(cls, "CodigoMensagem", "Integer", 1)
                model.member(cls, "DataRetorno", "string", 5)
                model.member(cls, "Mensagem", "string", 5)
                model.member(cls, "Objeto", objeto, flags)
                model.member(cls, "Status", "Boolean", 1)
        elif header[:4] == ["contract class", "XML type and element class", "`Itens`", "item element"]:
            for row in rows:
                cls, xml = unquote(row[0]), unquote(row[1])
                model.add_class(cls, xml, "D:ZEZ.WebService", xml)
                model.member(cls, "Itens", unquote(row[2]), 5, unquote(row[3]))
                model.member(cls, "NumeroTotalDeRegistro", "Integer", 1)
        elif header[:3] == ["array type", "item class", "namespace"]:
            for row in rows:
                name = unquote(row[0])
                item_cell = row[1]
                if item_cell == "text values":
                    item, item_name = "string", "string"
                elif item_cell == "bytes":
                    item, item_name = "bytes", "-"
                else:
                    item = unquote(item_cell)
                    item_name = re.sub(r"\d+$", "", item)
                # A numbered array type is registered under its XML name (the name without the number).
                xml = re.sub(r"\d+$", "", name)
                model.arrays.append((name, xml, namespace(row[2]), item, item_name))


def read_cargo(lines, model):
    """The cargo module's tables: enumerations by namespace suffix, the array-type list, the roster."""
    for i, header, rows in tables(lines):
        if header[:2] == ["enumeration", "members in order"]:
            m = None
            for j in range(i - 1, -1, -1):
                m = re.match(r'^Namespace suffix "([\w.]+)" \((\d+) enumerations?\):\s*$', lines[j])
                if m or lines[j].startswith("|"):
                    break
            if not m:
                sys.exit("enumeration table without its namespace suffix")
            if len(rows) != int(m.group(2)):
                sys.exit(f"{m.group(1)}: {m.group(2)} enumerations listed, {len(rows)} rows")
            for row in rows:
                mn = re.fullmatch(r'`(\w+)`(?: \(XML "(\w+)"\))?', row[0])
                if not mn:
                    sys.exit(f"bad enumeration name: {row[0]}")
                name, xml = mn.group(1), mn.group(2) or mn.group(1)
                names = [unquote(v) for v in row[1].split(",")]
                if len(set(names)) != len(names):
                    sys.exit(f"{name}: repeated value")
                model.enums.append((name, xml, "D:" + m.group(1), names))
        elif header[:6] == ["step", "holder", "element", "XML type", "namespace suffix", "members"]:
            for row in rows:
                ms = re.fullmatch(r"(\d)(?: \(element (\d)\))?", row[0])
                if not ms:
                    sys.exit(f"bad step {row[0]}")
                holder, element = unquote(row[1]), unquote(row[2])
                model.add_class(holder, row[3].strip().strip('"'), "D:" + row[4].strip().strip('"'), element)
                model.steps[holder] = int(ms.group(1))
                model.steps[element] = int(ms.group(2) or ms.group(1))
    for line in lines:
        m = re.match(r'^- (?:"([\w.]+)"|the WCF serialization-arrays namespace): (.*)\.$', line)
        if not m or "`ArrayOf" not in m.group(2):
            continue
        for am in re.finditer(r'`(ArrayOf\w+)`(?: \("(\w+)"\))?', m.group(2)):
            model.cargo_arrays.append((am.group(1), am.group(2) or am.group(1), m.group(1)))


def split_top(text, sep=";"):
    """Text split at sep outside parentheses."""
    parts, depth, cur = [], 0, ""
    for ch in text:
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        if ch == sep and depth == 0:
            parts.append(cur)
            cur = ""
        else:
            cur += ch
    parts.append(cur)
    return [p.strip() for p in parts if p.strip()]


CARGO_TYPES = {"string": "string", "Integer": "Integer", "Int64": "Int64", "Double": "Double",
               "Boolean": "Boolean", "decimal": "TXSDecimal", "date-time": "TXSDateTime", "Variant": "Variant"}


def cargo_member_type(model, text):
    """(type, item name, flags) of a member or payload written "type [(notes)][, opt][, nil]"."""
    flags = 0
    while True:
        m = re.search(r",\s*(opt|nil)\s*$", text)
        if not m:
            break
        flags |= 1 if m.group(1) == "opt" else 4
        text = text[: m.start()]
    text = text.strip()
    ma = re.fullmatch(r'array of `?(\w+)`?(?: \((.*)\))?', text)
    if ma:
        item_type = CARGO_TYPES.get(ma.group(1), ma.group(1))
        mi = re.search(r'items?:? "(\w+)"', ma.group(2) or "")
        if not mi:
            sys.exit(f"array member without its item name: {text}")
        return ("[]" + item_type, mi.group(1), flags)
    mt = re.fullmatch(r'`?(\w[\w-]*)`?(?: \(.*\))?', text)
    if not mt:
        sys.exit(f"bad member type: {text}")
    return (CARGO_TYPES.get(mt.group(1), mt.group(1)), None, flags)


def read_cargo_members(lines, model):
    """Member lists "- `Holder` (XML type "X"; element class `E`): `Name` type, flags; ..." (wire
    order), continued on indented lines; and the answer wrappers and pages of their generic shapes."""
    i = 0
    while i < len(lines):
        m = re.match(r'^- `(\w+)` \(XML type "(\w+)"; element class `(\w+)`(?:, XML name "\w+")?\):\s*(.*)$', lines[i])
        if not m:
            i += 1
            continue
        holder, text = m.group(1), m.group(4)
        i += 1
        while i < len(lines) and lines[i].startswith("  ") and not lines[i].startswith("- "):
            text += " " + lines[i].strip()
            i += 1
        if holder not in model.classes:
            sys.exit(f"member list of {holder}, which the roster lacks")
        if model.classes[holder]["members"]:
            sys.exit(f"members of {holder} listed twice")
        for part in split_top(text.rstrip(".")):
            mm = re.match(r"`(\w+)` (.*)$", part)
            if not mm:
                sys.exit(f"{holder}: bad member {part}")
            typ, item, flags = cargo_member_type(model, mm.group(2))
            model.member(holder, mm.group(1), typ, flags, item)
    for i, header, rows in tables(lines):
        if header[:3] == ["Holder class", "XML type", "`Itens`"]:
            for row in rows:
                holder = unquote(row[0])
                typ, item, flags = cargo_member_type(model, row[2])
                model.member(holder, "Itens", typ, flags, item)
                model.member(holder, "NumeroTotalDeRegistro", "Integer", 1)
        elif header[:3] == ["Holder class", "XML type", "`Objeto`"]:
            for row in rows:
                holder = unquote(row[0])
                if len(row) > 3:
                    # "the N operations of `I` not named in another row": the rest, N of them.
                    mr = re.match(r"the (\d+) operations of `\w+` not named in another row", row[3])
                    model.wrapper_results[holder] = int(mr.group(1)) if mr else names_in(row[3])
                typ, item, flags = cargo_member_type(model, row[2])
                model.member(holder, "CodigoMensagem", "Integer", 1)
                model.member(holder, "DataRetorno", "string", 5)
                model.member(holder, "Mensagem", "string", 5)
                model.member(holder, "Objeto", typ, flags, item)
                model.member(holder, "Status", "Boolean", 1)


def resolve_member_arrays(model):
    """A member typed "array of T" takes the module's one array type whose items are T."""
    by_item = {}
    for a in model.arrays:
        by_item.setdefault(a[3], []).append(a[0])
    for cls in model.class_order:
        members = model.classes[cls]["members"]
        for k, (name, typ, flags, item, secret) in enumerate(members):
            if typ.startswith("[]"):
                found = by_item.get(typ[2:], [])
                if len(found) != 1:
                    sys.exit(f"{cls}.{name}: {len(found)} array types of {typ[2:]}")
                members[k] = (name, found[0], flags, item, secret)


def check_signatures(lines, model):
    """Where the text lists operation signatures ("`Op` (`p`: Type, ...) answering `Result`"), they
    must agree with the operation table; the number checked is returned."""
    table = {op: ([(n, t) for n, t, _ in params], result) for op, params, result in model.operations}
    checked = 0
    for line in lines:
        if "answering `" not in line:
            continue
        for m in re.finditer(r"`(\w+)` \(([^)]*)\) answering `(\w+)`", line):
            op, plist, result = m.groups()
            params = [(pm.group(1), pm.group(2)) for pm in re.finditer(r"`(\w+)`: `?(\w+)`?", plist)]
            if op not in table or table[op] != (params, result):
                sys.exit(f"signature of {op} disagrees with the operation table: {params} {result} / {table.get(op)}")
            checked += 1
    return checked


def resolve_cargo_arrays(model):
    """The item type of each listed array: the type of its namespace whose XML name follows ArrayOf."""
    plain = {"string": ("string", "string"), "int": ("Integer", "int"), "anyType": ("Variant", "anyType")}
    for name, xml, suffix in model.cargo_arrays:
        item_xml = xml[len("ArrayOf"):]
        if suffix is None:
            item, item_name = plain[item_xml]
            model.arrays.append((name, xml, "A", item, item_name))
            continue
        ns = "D:" + suffix
        found = [c for c in model.class_order
                 if model.classes[c]["ns"] == ns and model.classes[c]["xml"] == item_xml]
        found += [e[0] for e in model.enums if e[2] == ns and e[1] == item_xml]
        if len(found) != 1:
            sys.exit(f"{name}: {len(found)} types named {item_xml} in {suffix}")
        model.arrays.append((name, xml, ns, found[0], item_xml))


def read_interface(lines, model):
    operations_before = len(model.operations)
    for i, header, rows in tables(lines):
        if header[:2] == ["item", "value"]:
            for row in rows:
                if row[0] == "action pattern":
                    m = re.search(r'"(\w+)/%operationName%"', row[1])
                    if not m:
                        sys.exit(f"bad action pattern: {row[1]}")
                    model.interface = (m.group(1), "S:" + m.group(1) + "/%operationName%")
        elif header[:4] in (["#", "operation", "parameters", "result"],
                            ["#", "Operation", "Parameters (in order)", "Result type"]):
            for n, row in enumerate(rows, 1):
                if int(row[0]) != n:
                    sys.exit(f"operation {row[0]} out of order")
                params = []
                if ": `" in row[2]:
                    # "`name`: `Type` (marks)": a mark of namespace, items, "nillable" or "not nillable"
                    for m in re.finditer(r"`(\w+)`: `(\w+)`(?: \(([^)]*)\))?", row[2]):
                        params.append((m.group(1), m.group(2), (m.group(3) or "").replace(";", ",") or None))
                    if len(params) != row[2].count(": `"):
                        sys.exit(f"bad parameters: {row[2]}")
                elif row[2].strip() != "none":
                    for p in [x.strip() for x in row[2].split(";") if x.strip()]:
                        m = re.fullmatch(r"`(\w+)` `?(\w+)`?(?: \(([^)]*)\))?", p)
                        if not m:
                            sys.exit(f"bad parameter: {p}")
                        params.append((m.group(1), m.group(2), m.group(3)))
                model.operations.append((unquote(row[1]), params, unquote(row[3])))
        elif header[:4] == ["parameter (operations)", "type", "namespace option", "item element"]:
            for row in rows:
                typ = unquote(row[1])
                for name in names_in(re.sub(r"\(.*?\)", "", row[0])):
                    if row[3] != "-":
                        model.param_items[(name, typ)] = unquote(row[3])
    # Without an "item | value" table the action pattern is told in the text beside the operations.
    if model.interface is None and len(model.operations) > operations_before:
        for line in lines:
            m = re.search(r'followed by "(\w+)/%operationName%"', line)
            if m:
                model.interface = (m.group(1), "S:" + m.group(1) + "/%operationName%")
                break
        if model.interface is None:
            sys.exit("operations without an action pattern")


def type_ns(model, typ):
    if typ in model.classes:
        return model.classes[typ]["ns"]
    for a in model.arrays:
        if a[0] == typ:
            return a[2]
    for e in model.enums:
        if e[0] == typ:
            return e[2]
    sys.exit(f"parameter type {typ} is not declared in the module")


def bracketed(model, op, name, typ, registration):
    """The P line of a parameter whose registration the table gives in brackets ("namespace `P`",
    "arrays namespace", "message namespace", "nillable"); none: a plain element, not registered."""
    if registration is None:
        return [name, typ, "0", "-", "-", "-"]
    flags = "0"
    ns = "-"
    item = "-"
    not_nillable = False
    for part in [x.strip() for x in registration.split(",")]:
        mi = re.fullmatch(r'items "(\w+)"', part)
        if part == "nillable":
            flags = "4"
        elif part == "not nillable":
            not_nillable = True
        elif mi:
            item = mi.group(1)
        else:
            ns = namespace(part)
    # The cargo table's marks: a namespace alone stands for flags 4 unless it says not nillable.
    if model.namespace_marks_nillable and ns != "-" and not not_nillable:
        flags = "4"
    if ns != "-" and typ not in BUILTIN and ns != type_ns(model, typ):
        sys.exit(f"{op}.{name}: namespace {ns} is not the one of {typ}")
    if item == "-":
        item = model.param_items.get((name, typ), "-")
    if any(a[0] == typ and a[4] != "-" and a[3] != "bytes" for a in model.arrays) and item == "-":
        item = next(a[4] for a in model.arrays if a[0] == typ)
    return [name, typ, flags, ns, item, "r"]


def parameter(model, op, name, typ):
    """The P line of a parameter by the registration rules of the interfaces."""
    if typ in ("Integer", "TXSDecimal", "Int64", "Double"):
        return [name, typ, "0", "-", "-", "-"]
    if typ in ("string", "TXSDateTime"):
        return [name, typ, "4", "-", "-", "r"]
    if typ == "StreamBody":
        return [name, typ, "0", "G", "-", "r"]
    if typ == "Boolean":
        sys.exit(f"{op}.{name}: a Boolean parameter needs its nullable mark")
    if any(e[0] == typ for e in model.enums):
        return [name, typ, "0", type_ns(model, typ), "-", "r"]
    is_array = any(a[0] == typ for a in model.arrays)
    item = model.param_items.get((name, typ), "-")
    if is_array and item == "-":
        sys.exit(f"{op}.{name}: array parameter without its item element")
    return [name, typ, "4", type_ns(model, typ), item, "r"]


# ---- the trip-monitoring service (ravex) ----
#
# Its tables are lists: data classes "- `Class` (XML type "X"): `Member` kind [opt] [nil] [ref]; ...",
# element classes "`Element` from `Class2`", the array types "`ArrayOfX` (`X`[, XML type "Y"])", the
# array item names "`Holder.Member` items "x"", the operations table "# | Operation | Further
# parameters | Result" of the SOAP interface, the HTTP interfaces' operation list, and the
# registration-only route interface "`op`(`p`, `q`, ...)". Every operation but the two the trip send
# and cancel call is registered only (refused when called): nothing in the system calls them.

RAVEX_CALLED = {"ImportarViagem", "CancelarViagem"}
RAVEX_SECRET_PARAMETERS = {"Senha"}
# The engine has one integer kind: the 8- and 16-bit members are written as integers too.
RAVEX_KINDS = {"text": "string", "integer": "Integer", "8-bit unsigned integer": "Integer",
               "16-bit integer": "Integer", "decimal": "TXSDecimal", "date-time": "TXSDateTime",
               "Boolean": "Boolean", "XML document": "Variant"}


def ravex_member(text, arrays_of):
    """(name, type, flags) of "`Name` kind [opt] [nil] [ref]"."""
    m = re.fullmatch(r"`(\w+)` (.+?)((?: (?:opt|nil|ref))*)\.?", text.strip())
    if not m:
        sys.exit(f"bad member: {text}")
    name, kind, marks = m.group(1), m.group(2).strip(), m.group(3).split()
    flags = (1 if "opt" in marks else 0) | (4 if "nil" in marks else 0)
    ma = re.fullmatch(r"array of `(\w+)`", kind)
    if ma:
        item = ma.group(1)
        if item not in arrays_of:
            sys.exit(f"{name}: no array type of {item}")
        return name, arrays_of[item], flags
    mc = re.fullmatch(r"`(\w+)`", kind)
    if mc:
        return name, mc.group(1), flags
    if kind not in RAVEX_KINDS:
        sys.exit(f"{name}: unknown kind {kind}")
    return name, RAVEX_KINDS[kind], flags


def ravex_rows(lines):
    text = "\n".join(lines)
    # Arrays: "Array types, registered in the service namespace (element class in brackets): ..."
    ma = re.search(r"^Array types, registered in the service namespace[^:]*: (.+)$", text, re.M)
    if not ma:
        sys.exit("no array type list")
    arrays = []  # (name, xml, item)
    for name, item, xml in re.findall(r'`(\w+)` \(`(\w+)`(?:, XML type "(\w+)")?\)', ma.group(1)):
        arrays.append((name, xml or name, item))
    # A member "array of X" takes the array type of X registered under its own name.
    arrays_of = {}
    for name, xml, item in arrays:
        if name == xml:
            if item in arrays_of:
                sys.exit(f"two array types of {item}")
            arrays_of[item] = name
    mi = re.search(r"^Array item element names registered for members[^:]*: (.+)$", text, re.M)
    if not mi:
        sys.exit("no array item names")
    items = dict(((h, m), x) for h, m, x in re.findall(r'`(\w+)\.(\w+)` items "(\w+)"', mi.group(1)))

    classes = []  # (name, xml, [(member, type, flags)])
    for line in lines:
        mc = re.match(r'^- `(\w+)` \(XML type "(\w+)"\): (.+)$', line)
        if not mc:
            continue
        members = [ravex_member(part, arrays_of) for part in mc.group(3).rstrip(".").split(";")]
        classes.append((mc.group(1), mc.group(2), members))
    names = {c[0] for c in classes}
    elements = re.findall(r"`(\w+)` from `(\w+2)`", text)
    if not elements:
        sys.exit("no element classes")
    for element, base in elements:
        if base not in names:
            sys.exit(f"element class {element} of an unknown class {base}")
    used_items = set()
    for cls, _, members in classes:
        for mname, typ, _ in members:
            if (cls, mname) in items:
                used_items.add((cls, mname))
    if used_items != set(items):
        sys.exit(f"item names of unknown members: {set(items) - used_items}")

    # The SOAP interface's operations.
    operations = []  # (name, [(param, type)], result)
    for _, header, rows in tables(lines):
        if header[:2] != ["#", "Operation"]:
            continue
        params_of, known = {}, {}
        for row in rows:
            op = unquote(row[1])
            result = unquote(row[3]) if row[3] != "none" else "-"
            params = ravex_params(row[2], params_of, known)
            params_of[op] = params
            operations.append((op, [("Login", "string"), ("Senha", "string")] + params, result))
    if len(operations) != 27:
        sys.exit(f"{len(operations)} operations, 27 expected")
    mh = re.search(r"They carry the (\d+) operations that take only simple values, with every parameter typed as "
                   r"text: (.+?)\. Their results are the element classes", text)
    if not mh:
        sys.exit("no HTTP operation list")
    http_ops = re.findall(r"`(\w+)`", mh.group(2))
    if len(http_ops) != int(mh.group(1)):
        sys.exit("the HTTP operation list does not hold its count")
    soap_ops = {op: (params, result) for op, params, result in operations}
    array_xml = {name: xml for name, xml, _ in arrays}

    rows = ["module\travex\tWSIntegracaoRavex",
            "I\tSiviraFullWebServiceSoap\tS\tS:/%operationName%\tdocument"]
    for op, params, result in operations:
        rows.append("\t".join(["O", "SiviraFullWebServiceSoap", op, op + "Result", result] +
                              ([] if op in RAVEX_CALLED else ["x"])))
        for pname, ptype in params:
            rows.append("\t".join(["P", pname, ptype, "0", "-", "-", "-"] +
                                  (["s"] if pname in RAVEX_SECRET_PARAMETERS else [])))
    # The HTTP bindings: the same operations, every parameter text, results the element classes
    # (which read as their holders: the holder is named; an array result: the array registered under
    # its XML name); no SOAP action; none callable.
    for binding in ("SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"):
        rows.append("\t".join(["I", binding, "S", "-", "document"]))
        for op in http_ops:
            params, result = soap_ops[op]
            if result in array_xml:
                result = array_xml[result]
            rows.append("\t".join(["O", binding, op, op + "Result", result, "x"]))
            for pname, _ in params:
                rows.append("\t".join(["P", pname, "string", "0", "-", "-", "-"] +
                                      (["s"] if pname in RAVEX_SECRET_PARAMETERS else [])))
    # The route service of the other unit: its own default namespace, action = namespace + name.
    mv = re.search(r"Operations, all returning text: (.+?)\. No binding routine", text)
    if not mv:
        sys.exit("no route interface operations")
    rows.append("I\tVisiLog_Rotas_PRO_WSSoap\tU:http://tempuri.org/\thttp://tempuri.org/%operationName%\tdocument")
    for op, params in re.findall(r"`(\w+)`\(([^)]*)\)", mv.group(1)):
        rows.append("\t".join(["O", "VisiLog_Rotas_PRO_WSSoap", op, op + "Result", "string", "x"]))
        for pname in re.findall(r"`(\w+)`", params):
            rows.append("\t".join(["P", pname, "string", "0", "-", "-", "-"]))
    for name, xml, item in arrays:
        item_xml = next(c[1] for c in classes if c[0] == item)
        rows.append("\t".join(["A", name, xml, "S", item, item_xml]))
    for cls, xml, members in classes:
        rows.append("\t".join(["C", cls, xml, "S"]))
        for mname, typ, flags in members:
            rows.append("\t".join(["F", mname, typ, str(flags), items.get((cls, mname), "-"), "-"]))
    for element, base in elements:
        rows.append("\t".join(["L", element, base]))
    return rows


RAVEX_PARAM_TYPES = {"text": "string", "integer": "Integer", "Boolean": "Boolean", "date-time": "TXSDateTime"}


def ravex_params(cell, params_of, known):
    """The further parameters of an operation row: "`Name` kind", "`Name` (`Class`)", "`Name`" (a class of
    its own name, or typed by the row's note "(texts but `X`)"), "(as in N)" for another row's list."""
    cell = cell.strip()
    if cell == "none":
        return []
    ref = re.fullmatch(r"(.*?)\s*\(as in (\d+)\)", cell)
    if ref:
        earlier = list(params_of.values())[int(ref.group(2)) - 1]
        names = re.findall(r"`(\w+)`", ref.group(1))
        if [n for n, _ in earlier] != names:
            sys.exit(f"parameters {names} are not those of operation {ref.group(2)}")
        return list(earlier)
    note = re.search(r"\(texts but `(\w+)`\)\s*$", cell)
    if note:
        cell = cell[: note.start()].strip()
    texts = re.search(r"\(texts\)\s*$", cell)
    if texts:
        cell = cell[: texts.start()].strip()
    out = []
    for part in split_top(cell, ","):
        m = re.fullmatch(r"`(\w+)`(?: (text|integer|Boolean|date-time)| \(`(\w+)`\))?", part)
        if not m:
            sys.exit(f"bad parameter: {part}")
        name, kind, cls = m.groups()
        if kind:
            typ = RAVEX_PARAM_TYPES[kind]
        elif cls:
            typ = cls
        elif note:
            typ = "Integer" if name == note.group(1) else "string"
        elif texts:
            typ = "string"
        elif name in known:
            typ = known[name]  # typed in an earlier row
        else:
            typ = name  # an object parameter named after its class
        known.setdefault(name, typ)
        out.append((name, typ))
    return out


# ---- the shared descriptor set ----
#
# The NF-e, CT-e, MDF-e and cargo modules declare many of the same contracts, arrays and
# enumerations. "share" writes each entry that two or more of the named module files declare
# alike once, in the shared set, and leaves in each module a line "U <kind> <name>" where the entry
# stood; soap/modules.cpp puts the entries back before indexing, so every module resolves to the
# same lines as before. Where modules declare one name differently, the first form is shared and
# the others stay in their modules.

SHARED_KINDS = ("C", "E", "A")


def descriptor_text(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r'R"~\((.*)\)~"', text, re.S)
    if not m:
        sys.exit(f"{path}: no descriptor text")
    return m.group(1)


def shared_entries(lines):
    """(kind, name, lines) of every contract (its C line and F lines), array and enumeration."""
    entries, i = [], 0
    while i < len(lines):
        kind = lines[i].split("\t")[0]
        if kind in SHARED_KINDS:
            j = i + 1
            if kind == "C":
                while j < len(lines) and lines[j].startswith("F\t"):
                    j += 1
            entries.append((kind, lines[i].split("\t")[1], lines[i:j], i))
            i = j
        else:
            i += 1
    return entries


def expand(lines, shared):
    out = []
    for line in lines:
        if line.startswith("U\t"):
            _, kind, name = line.split("\t")
            if (kind, name) not in shared:
                sys.exit(f"no shared entry {kind} {name}")
            out.extend(shared[(kind, name)])
        else:
            out.append(line)
    return out


def share(shared_path, module_paths):
    shared = {}
    try:
        for kind, name, block, _ in shared_entries(descriptor_text(shared_path).split("\n")):
            shared[(kind, name)] = block
    except FileNotFoundError:
        pass
    # Each module's whole text, as generated (earlier shared lines put back).
    texts = {p: expand(descriptor_text(p).split("\n"), shared) for p in module_paths}
    users, forms, order = {}, {}, []
    for p in module_paths:
        for kind, name, block, _ in shared_entries(texts[p]):
            key = (kind, name)
            if key not in forms:
                forms[key] = block
                users[key] = 0
                order.append(key)
            if forms[key] == block:
                users[key] += 1
    chosen = {k: forms[k] for k in order if users[k] >= 2}
    for p in module_paths:
        lines, out, skip = texts[p], [], 0
        starts = {i: (kind, name, block) for kind, name, block, i in shared_entries(lines)}
        for i, line in enumerate(lines):
            if skip:
                skip -= 1
                continue
            if i in starts and chosen.get(starts[i][:2]) == starts[i][2]:
                out.append("U\t" + starts[i][0] + "\t" + starts[i][1])
                skip = len(starts[i][2]) - 1
            else:
                out.append(line)
        if expand(out, chosen) != lines:
            sys.exit(f"{p}: the shared form does not give back the module's text")
        text = "\n".join(out)
        with open(p, encoding="utf-8") as f:
            old = f.read()
        m = re.search(r'R"~\((.*)\)~"', old, re.S)
        with open(p, "w", encoding="utf-8") as f:
            f.write(old[: m.start(1)] + text + old[m.end(1):])
    rows = [line for k in order if k in chosen for line in chosen[k]]
    with open(shared_path, "w", encoding="utf-8") as out:
        out.write("// Generated by scripts/soap_descriptors.py share: the contracts, arrays and enumerations that\n"
                  "// several transport modules declare alike, each once. Do not edit.\n")
        out.write('#include "soap/modules.h"\n\nnamespace orbek::soap {\n\n')
        out.write('extern const char kSharedDescriptors[] = R"~(' + "\n".join(rows) + "\n" + ')~";\n\n}  // namespace orbek::soap\n')
    print(f"{len(chosen)} shared entries", file=sys.stderr)


def main(argv):
    if len(argv) >= 4 and argv[1] == "share":
        share(argv[2], argv[3:])
        return
    if len(argv) < 4 or argv[1] not in MODULES:
        sys.exit(__doc__)
    module, output, files = argv[1], argv[2], argv[3:]
    label, unit = MODULES[module]
    if module == "ravex":
        write_descriptors(output, module, unit, ravex_rows([l for path in files for l in sections(path)]))
        return
    model = Model(label)
    for path in files:
        lines = sections(path)
        read_enumerations(lines, model)
        if module == "cargo":
            read_cargo(lines, model)
            read_cargo_members(lines, model)
            model.namespace_marks_nillable = True
        read_shared(lines, model)
        read_own(lines, model)
        read_interface(lines, model)
    resolve_cargo_arrays(model)
    resolve_member_arrays(model)
    results = {op: result for op, _, result in model.operations}
    named = set()
    for holder, ops in model.wrapper_results.items():
        if isinstance(ops, int):
            continue
        for op in ops:
            named.add(op)
            if results.get(op) != holder:
                sys.exit(f"{op} answers {results.get(op)}, its wrapper's row says {holder}")
    for holder, count in model.wrapper_results.items():
        if isinstance(count, int):
            rest = [op for op, r in results.items() if op not in named]
            if len(rest) != count or any(results[op] != holder for op in rest):
                sys.exit(f"the other operations do not all answer {holder}")
    if module == "cargo":
        checked = sum(check_signatures(sections(path), model) for path in files)
        print(f"{checked} operation signatures agree with the operation table", file=sys.stderr)
    rows = [f"module\t{module}\t{unit}"]
    if model.interface:
        name, pattern = model.interface
        rows.append("\t".join(["I", name, "S", pattern, "document"]))
        for op, params, result in model.operations:
            rows.append("\t".join(["O", name, op, op + "Result", result]))
            # A table that gives registrations in brackets gives them all; else the rules by type.
            explicit = any(p[2] is not None for o in model.operations for p in o[1])
            for pname, ptype, registration in params:
                line = bracketed(model, op, pname, ptype, registration) if explicit else parameter(model, op, pname, ptype)
                if pname in SECRET_PARAMETERS:
                    line.append("s")
                rows.append("\t".join(["P"] + line))
    for name, xml, ns, item, item_name in model.arrays:
        rows.append("\t".join(["A", name, xml, ns, item, item_name]))
    for name, xml, ns, names in model.enums:
        rows.append("\t".join(["E", name, xml, ns, ",".join(names)]))
    if model.steps:
        # Registration steps: each holder in its step, its element class in its own (same or later).
        for step in sorted(set(model.steps.values())):
            rows.append(f"S\t{step}")
            for cls in model.class_order:
                c = model.classes[cls]
                if model.steps[cls] == step:
                    rows.append("\t".join(["C", cls, c["xml"], c["ns"]]))
                    for mname, typ, flags, item, secret in c["members"]:
                        rows.append("\t".join(["F", mname, typ, str(flags), item or "-", "s" if secret else "-"]))
                if model.steps[c["element"]] == step:
                    rows.append("\t".join(["L", c["element"], cls]))
    else:
        for cls in model.class_order:
            c = model.classes[cls]
            rows.append("\t".join(["C", cls, c["xml"], c["ns"]]))
            for mname, typ, flags, item, secret in c["members"]:
                rows.append("\t".join(["F", mname, typ, str(flags), item or "-", "s" if secret else "-"]))
        for cls in model.class_order:
            rows.append("\t".join(["L", model.classes[cls]["element"], cls]))
    write_descriptors(output, module, unit, rows)


def write_descriptors(output, module, unit, rows):
    text = "\n".join(rows) + "\n"
    symbol = "k" + module.capitalize() + "Descriptors"
    # The trip-monitoring service's module lives with its caller, in integrations/monitoring.
    header, space = (("integrations/monitoring/ws_integracao_ravex.h", "orbek::monitoramento") if module == "ravex"
                     else ("soap/modules.h", "orbek::soap"))
    with open(output, "w", encoding="utf-8") as out:
        out.write("// Generated by scripts/soap_descriptors.py: descriptors of the " + unit +
                  " module. Do not edit.\n")
        out.write('#include "' + header + '"\n\nnamespace ' + space + ' {\n\n')
        out.write("extern const char " + symbol + "[] = R\"~(" + text + ")~\";\n\n}  // namespace " + space + "\n")


if __name__ == "__main__":
    main(sys.argv)
