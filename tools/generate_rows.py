"""Makes the row structs and the compiled dictionary from the dictionary's TOML entries.

usage: generate_rows.py ENTRIES OUTPUT FUNCTION

Writes OUTPUT/rows/<entry>.h for each entry and one source for each subsystem, defines FUNCTION, which lists
the entries, and prints the sources as a CMake list. docs/dictionary.md describes an entry.
"""
import json
import re
import sys
import tomllib
from pathlib import Path

PLACES = {"system", "client", "year", "asset", "structure", "registry", "program", "memory"}
ENTRY_KEYS = {"caption", "place", "files", "create", "like", "fields", "tags", "grid", "keys", "name_field",
              "rights"}
FIELD_TEXTS = ["caption", "header", "mask", "flags", "choices", "typed", "default", "valid", "message", "when",
               "link", "link_name", "where", "comment"]
FIELD_SWITCHES = ["required", "unique", "fresh"]
FIELD_KEYS = {"name", "type", *FIELD_TEXTS, *FIELD_SWITCHES}
MEMBER_OF_KEY = {"default": "initial", "link_name": "linkName"}
FIXED_WIDTHS = {"D": 8, "L": 1, "Y": 8, "T": 8, "I": 4, "M": 4}
CPP_TYPES = {"Text": "QString", "Money": "Money", "Int": "int", "Int64": "std::int64_t", "Bool": "bool",
             "Date": "Date", "Timestamp": "Timestamp"}
INITIALIZERS = {"Int": " = 0", "Int64": " = 0", "Bool": " = false"}
RESERVED = {"default", "type", "by", "new", "delete", "class", "operator", "long", "short", "int", "do", "if"}


def quoted(text):
    return json.dumps(text, ensure_ascii=False)


def identifier(name):
    return name + "_" if name in RESERVED else name


class Entry:
    def __init__(self, path):
        self.path, self.name, self.subsystem = path, path.stem, path.parent.name
        try:
            self.own = tomllib.loads(path.read_text(encoding="utf-8"))
        except tomllib.TOMLDecodeError as error:
            self.fail(error)
        self.check(set(self.own) <= ENTRY_KEYS, f"unknown keys {set(self.own) - ENTRY_KEYS}")
        self.struct = "".join(word.capitalize() for word in self.name.split("_"))
        self.fields = None

    def fail(self, reason):
        sys.exit(f"{self.path}: {reason}")

    def check(self, condition, reason):
        if not condition:
            self.fail(reason)

    def resolve(self, entries):
        """Takes over what the entry that it is like has, and lays its own keys and fields over that."""
        if self.fields is not None:
            return
        self.base, self.keys, fields = None, {}, {}
        if like := self.own.get("like"):
            self.check(like in entries, f"no entry {like}")
            self.base = entries[like]
            self.base.resolve(entries)
            self.keys = {key: value for key, value in self.base.keys.items() if key not in ("files", "create")}
            fields = {field["name"]: dict(field) for field in self.base.fields}
        self.keys.update(self.own)
        names = [field["name"] for field in self.own.get("fields", [])]
        self.check(len(names) == len(set(names)), "a field stands twice")
        for field in self.own.get("fields", []):
            fields.setdefault(field["name"], {}).update(field)
        self.fields = list(fields.values())
        self.place = self.keys.get("place")
        self.check(self.place in PLACES, f"place must be one of {sorted(PLACES)}")
        for field in self.fields:
            self.read_type(field)
        self.tags = self.keys.get("tags", [])

    def read_type(self, field):
        name = field["name"]
        unknown = set(field) - FIELD_KEYS - {"width", "decimals", "held"}
        self.check(not unknown, f"{name}: unknown keys {unknown}")
        self.check(name == name.lower() and name.isidentifier(), f"{name}: a field's name is one lower-case word")
        self.check(len(name) <= 10 or self.place == "memory", f"{name}: a file's field name has 10 characters")
        match = re.fullmatch(r"(C)(\d+)|(N)(\d+)(?:\.([1-4]))?|([DLYTIM])", field.get("type", ""))
        self.check(match, f"{name}: the type is C<width>, N<width>[.<decimals>], D, L, Y, T, I or M")
        letter = field["type"][0]
        field["width"] = FIXED_WIDTHS.get(letter) or int(match[2] or match[4])
        field["decimals"] = 4 if letter == "Y" else int(match[5] or 0)
        self.check(field["width"] <= 254, f"{name}: a longer text is a memo")
        number = "Money" if field["decimals"] else "Int" if field["width"] <= 9 else "Int64"
        field["held"] = {"C": "Text", "M": "Text", "D": "Date", "L": "Bool", "T": "Timestamp"}.get(letter, number)

    def check_references(self, entries):
        names = {field["name"] for field in self.fields}
        plain = [part for tag in self.tags for part in tag["key"]] + [column["value"] for column in self.grid()]
        for name in plain + [self.keys.get("name_field", "")]:
            self.check(not name.isidentifier() or name in names, f"no field {name}")
        for field in self.fields:
            self.check(field.get("link", self.name) in entries, f"{field['name']}: no entry {field.get('link')}")

    def grid(self):
        return [{"value": column} if isinstance(column, str) else column for column in self.keys.get("grid", [])]

    def shares_struct(self):
        """An entry that only gives other captions, links or columns to the same stored rows."""
        def stored(entry):
            return [(field["name"], field["type"]) for field in entry.fields], entry.tags, entry.place
        return self.base is not None and stored(self) == stored(self.base)

    def header(self):
        lines = [f"// Made from {self.subsystem}/{self.path.name}.", "#pragma once", ""]
        if self.shares_struct():
            return lines + [f'#include "rows/{self.base.name}.h"', "", "namespace talvoro {",
                            f"/// The rows of {self.base.name}: open its own table by name, nuse<{self.struct}>(context, "
                            f'"{self.name}"), since without a name nuse opens {self.base.name}.',
                            f"using {self.struct} = {self.base.struct};", "}"]
        lines += ['#include "platform/table/rows.h"', "", "namespace talvoro {", "", f"struct {self.struct} {{"]
        for field in self.fields:
            member = f"{CPP_TYPES[field['held']]} {identifier(field['name'])}{INITIALIZERS.get(field['held'], '')}"
            lines.append(f"    {member}; ///< {field['type']} {field.get('caption', '')}".rstrip())
        lines += ["", "    struct by {"]
        lines += [f"        static constexpr TagName {identifier(tag['name'])}{{{quoted(tag['name'])}}};"
                  for tag in self.tags]
        return lines + ["    };", "", "    static const RowType& type();",
                        f"    bool operator==(const {self.struct}&) const = default;", "};", "", "}"]

    def source(self):
        lines = [f"const entry::Entry& entry_{self.name}()", "{", "    static const entry::Entry entry{"]
        files = self.keys.get("files", [] if self.place == "memory" else [self.name])
        created = self.keys.get("create", [name for name in files if not set(name) & set("*?")])
        lines += [f"        .name = {quoted(self.name)}, .caption = {quoted(self.keys.get('caption', ''))},",
                  f"        .place = Place::{self.place.capitalize()},",
                  f"        .nameField = {quoted(self.keys.get('name_field', ''))},",
                  f"        .rightsCode = {int(self.keys.get('rights', 0))},",
                  f"        .files = {{{', '.join(map(quoted, files))}}},",
                  f"        .created = {{{', '.join(map(quoted, created))}}},", "        .fields = {"]
        lines += [f"            {{{self.field_source(field)}}}," for field in self.fields]
        tags = [f"{{{quoted(tag['name'])}, {quoted(';'.join(tag['key']))}, {quoted(tag.get('unique', False))}}}"
                for tag in self.tags]
        grid = [f"{{{quoted(column['value'])}, {quoted(column.get('header', ''))}, {column.get('width', 0)}, "
                f"{quoted(column.get('mask', ''))}}}" for column in self.grid()]
        keys = [f"{{{quoted(key)}, {quoted(action)}}}" for key, action in self.keys.get("keys", {}).items()]
        lines += ["        },", f"        .tags = {{{', '.join(tags)}}},", f"        .grid = {{{', '.join(grid)}}},",
                  f"        .keys = {{{', '.join(keys)}}},", "    };", "    return entry;", "}", ""]
        if not self.shares_struct():
            members = ", ".join(f"{{RowType::Held::{field['held']}, offsetof({self.struct}, "
                                f"{identifier(field['name'])})}}" for field in self.fields)
            lines += [f"const RowType& {self.struct}::type()", "{",
                      f"    static const RowType type{{{quoted(self.name)}, schemaOf(entry_{self.name}()), "
                      f"{{{members}}}}};", "    return type;", "}", ""]
        return lines

    @staticmethod
    def field_source(field):
        members = [f".name = {quoted(field['name'])}", f".type = '{field['type'][0]}'",
                   f".width = {field['width']}", f".decimals = {field['decimals']}"]
        members += [f".{MEMBER_OF_KEY.get(key, key)} = {quoted(field[key])}"
                    for key in FIELD_TEXTS + FIELD_SWITCHES if key in field]
        return ", ".join(members)


def write(path, lines):
    """Leaves an unchanged file alone, so that nothing is compiled again for it."""
    text = "\n".join(lines) + "\n"
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    return path


def source_file(entries, body):
    includes = [f'#include "rows/{entry.name}.h"' for entry in entries]
    return ['#include "framework/dictionary/entry.h"', *includes, "", "namespace talvoro {", "", *body, "}"]


def main(folder, output, function):
    entries = {}
    for path in sorted(Path(folder).rglob("*.toml")):
        entry = Entry(path)
        entry.check(entry.name not in entries, "another subsystem has an entry of this name")
        entries[entry.name] = entry
    for entry in entries.values():
        entry.resolve(entries)
    for entry in entries.values():
        entry.check_references(entries)
        write(Path(output, "rows", f"{entry.name}.h"), entry.header())

    sources = []
    for subsystem in sorted({entry.subsystem for entry in entries.values()}):
        own = [entry for entry in entries.values() if entry.subsystem == subsystem]
        body = [line for entry in own for line in entry.source()]
        sources.append(write(Path(output, function, f"{subsystem}.cpp"), source_file(own, body)))
    listing = [f"const entry::Entry& entry_{name}();" for name in entries]
    listing += ["", f"std::vector<const entry::Entry*> {function}()", "{",
                f"    return {{{', '.join(f'&entry_{name}()' for name in entries)}}};", "}"]
    sources.append(write(Path(output, f"{function}.cpp"), source_file([], listing)))
    print(";".join(map(str, sources)))


if __name__ == "__main__":
    main(*sys.argv[1:])
