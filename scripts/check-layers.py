#!/usr/bin/env python3
"""Fails when the engine's layers do not run one way.

Each folder under engine/ is a layer; a file may include its own layer and the
layers before it in LAYERS, never one after it. engine/ never includes the
game, the runner or the tests. A new engine folder must be placed in LAYERS.

Usage: scripts/check-layers.py [ROOT]   (ROOT defaults to the repository)
"""

import os
import re
import sys

# Lowest first. math stands on nothing, core on math alone, then the modules.
LAYERS = [
    "math",       # vectors, quaternions, colours, rounding, random
    "core",       # objects, components, lifecycle, reflection, number text, log
    "time",       # clocks, frame hooks
    "routine",    # routines and delayed calls
    "storage",    # files, preferences, JSON
    "scene",      # scenes, assets, templates, the scene-file loader
    "tween",      # the tween core
    "device",     # wall clock, reachability, haptics, screen, the SDK's native side
    "input",      # touches, mouse, keys
    "physics",    # colliders, contacts, queries, rigid bodies
    "camera",     # cameras, virtual cameras, render settings
    "audio",      # audio sources, listener, volume tweens
    "anim",       # animators, clips
    "particles",  # particle systems, trails
    "ui",         # canvases, widgets, layout, pointer events, UI tweens, GUI labels
    "loop",       # the frame loop's owner: Engine, Application
    "testing",    # the test world (linked into the tests only)
]

# Folders of the repository that engine/ must never include.
OUTSIDE_ENGINE = ["foundation", "run", "combat", "progression", "base", "shop", "devtools", "app", "tests",
                  "bench", "tools"]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of_include(root, including_file, path):
    """(kind, name) of an include: ('engine', layer), ('outside', folder) or (None, None)."""
    parts = path.split("/")
    if parts[0] == "engine" and len(parts) > 2:
        return "engine", parts[1]
    if parts[0] in OUTSIDE_ENGINE:
        return "outside", parts[0]
    # A path relative to the including file.
    resolved = os.path.relpath(os.path.normpath(os.path.join(os.path.dirname(including_file), path)), root)
    rparts = resolved.split(os.sep)
    if os.path.exists(os.path.join(root, resolved)):
        if rparts[0] == "engine" and len(rparts) > 2:
            return "engine", rparts[1]
        if rparts[0] in OUTSIDE_ENGINE:
            return "outside", rparts[0]
    return None, None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    engine = os.path.join(root, "engine")
    rank = {name: i for i, name in enumerate(LAYERS)}
    errors = []
    for folder in sorted(os.listdir(engine)):
        if os.path.isdir(os.path.join(engine, folder)) and folder not in rank:
            errors.append(f"engine/{folder}/: not in the layer order of scripts/check-layers.py")
    for dirpath, _, files in os.walk(engine):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".inl")):
                continue
            file = os.path.join(dirpath, name)
            rel = os.path.relpath(file, root)
            own = rel.split(os.sep)[1]
            if own not in rank:
                continue
            with open(file, encoding="utf-8", errors="replace") as f:
                for lineno, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, target = layer_of_include(root, file, m.group(1))
                    if kind == "outside":
                        errors.append(f"{rel}:{lineno}: includes {m.group(1)}: engine/ never includes {target}/")
                    elif kind == "engine":
                        if target not in rank:
                            errors.append(f"{rel}:{lineno}: includes {m.group(1)}: engine/{target}/ is not a layer")
                        elif rank[target] > rank[own]:
                            errors.append(f"{rel}:{lineno}: includes {m.group(1)}: {own} is below {target}")
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        print(f"layer check: {len(errors)} include(s) against the layer order "
              f"({' < '.join(LAYERS)})", file=sys.stderr)
        return 1
    print(f"layer check: engine layers run one way ({' < '.join(LAYERS)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
