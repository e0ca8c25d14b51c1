"""Fails when an include points against the layers of docs/architecture.md."""
import re
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent / "src"

# The subsystems whose rules each subsystem may use, besides its own.
STANDS_ON = {
    "ledger": set(),
    "partners": {"ledger"},
    "closing": {"ledger", "partners"},
    "cashbook": {"ledger", "partners", "closing"},
    "assets": {"ledger"},
    "payroll": {"ledger"},
    "returns": {"ledger", "payroll"},
    "query": set(),
}


def layer_of(path):
    top, below = path.parts[0], next((part for part in path.parts if part in ("rules", "forms")), "")
    return f"{top}/{below}" if top in STANDS_ON or (top, below) in {("framework", "forms"), ("shell", "rules")} else top


def may_include(layer, other):
    subsystem, _, side = layer.partition("/")
    below = {"platform"}
    if layer != "platform":
        below |= {"rows", "framework"}
    if side == "forms" or layer in ("class", "lib"):
        below |= {"class", "lib"}
    if side == "forms":
        below.add("framework/forms")
    if subsystem in STANDS_ON:
        below |= {f"{name}/rules" for name in STANDS_ON[subsystem] | {subsystem}}
    return layer in ("shell", other) or other in below


faults = [f"src/{path.relative_to(SOURCE)} may not include {included}"
          for path in sorted(SOURCE.rglob("*")) if path.suffix in (".h", ".cpp")
          for included in re.findall(r'^#include "(.+/.+)"', path.read_text(encoding="utf-8"), re.M)
          if not may_include(layer_of(path.relative_to(SOURCE)), layer_of(Path(included)))]
sys.exit("\n".join(faults) or None)
