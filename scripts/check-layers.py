#!/usr/bin/env python3
"""Fails when the engine's layers or the game's folders do not run one way.

Each folder under engine/ is a layer; a file may include its own layer and the
layers before it in LAYERS, never one after it. engine/ never includes the
game, the runner or the tests. A new engine folder must be placed in LAYERS.

The game's folders stand in GAME_LAYERS, lowest first: a game file may include
the engine, its own layer (folders of one layer include each other) and the
layers below it. An upward include between game folders fails unless the
allow-list (scripts/layer-allowlist.txt, one "file: include" a line) names
it. The list only shrinks: an entry whose include is gone fails too, and
foundation/ may have no entry at all. A game folder of the build
(GAME_DIRS in CMakeLists.txt) must be placed in GAME_LAYERS.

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

# The game's folders, lowest layer first.
GAME_LAYERS = [
    ["foundation"],                                # the game's shared services: engine and itself only
    ["devtools", "progression", "shop", "base"],   # the subsystems
    ["run", "combat", "gameui"],                   # the play layer: level flow, combat, the game's screens
]
GAME_RANK = {folder: i for i, layer in enumerate(GAME_LAYERS) for folder in layer}
ALLOW_LIST = os.path.join("scripts", "layer-allowlist.txt")

# Folders of the repository that engine/ must never include.
OUTSIDE_ENGINE = [folder for layer in GAME_LAYERS for folder in layer] + ["app", "tests", "bench", "tools"]
SOURCES = (".h", ".hpp", ".cpp", ".inl")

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


def includes(root, file):
    """(line number, written path, (kind, name)) of each quoted include of a file."""
    with open(file, encoding="utf-8", errors="replace") as f:
        for lineno, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield lineno, m.group(1), layer_of_include(root, file, m.group(1))


def source_files(top):
    for dirpath, dirs, files in os.walk(top):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCES):
                yield os.path.join(dirpath, name)


def read_allow_list(root):
    """{(file, include): line number} of the allow-list; errors for lines that are not entries."""
    entries, errors = {}, []
    path = os.path.join(root, ALLOW_LIST)
    if not os.path.exists(path):
        return entries, errors
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            file, sep, include = text.partition(":")
            if not sep or not file.strip() or not include.strip():
                errors.append(f"{ALLOW_LIST}:{lineno}: not an entry (file: include): {text}")
                continue
            entries[(file.strip(), include.strip())] = lineno
    return entries, errors


def build_game_dirs(root):
    """The game folders the build compiles (GAME_DIRS of CMakeLists.txt); empty without one."""
    path = os.path.join(root, "CMakeLists.txt")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        m = re.search(r"^set\(GAME_DIRS\s+([^)]*)\)", f.read(), re.MULTILINE)
    return m.group(1).split() if m else []


def check_game(root):
    """Errors of the game's folders: upward includes outside the allow-list and a list that no longer shrinks."""
    errors = []
    for folder in build_game_dirs(root):
        if folder not in GAME_RANK:
            errors.append(f"{folder}/: a game folder of the build not in the game layers of scripts/check-layers.py")
    allowed, list_errors = read_allow_list(root)
    used = set()
    for folder in sorted(GAME_RANK, key=lambda f: (GAME_RANK[f], f)):
        top = os.path.join(root, folder)
        if not os.path.isdir(top):
            continue
        for file in source_files(top):
            rel = os.path.relpath(file, root).replace(os.sep, "/")
            for lineno, written, (kind, target) in includes(root, file):
                if kind != "outside" or target not in GAME_RANK or GAME_RANK[target] <= GAME_RANK[folder]:
                    continue
                if (rel, written) in allowed:
                    used.add((rel, written))
                    continue
                errors.append(f"{rel}:{lineno}: includes {written}: {folder}/ stands below {target}/")
    errors.extend(list_errors)
    for (file, include), lineno in sorted(allowed.items(), key=lambda e: e[1]):
        if file.split("/")[0] == "foundation":
            errors.append(f"{ALLOW_LIST}:{lineno}: {file}: {include}: foundation/ includes only the engine and "
                          f"itself; it takes no entry")
        elif (file, include) not in used:
            errors.append(f"{ALLOW_LIST}:{lineno}: {file}: {include}: no such upward include any more; "
                          f"remove the entry")
    return errors, len(allowed)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    engine = os.path.join(root, "engine")
    rank = {name: i for i, name in enumerate(LAYERS)}
    errors = []
    for folder in sorted(os.listdir(engine)):
        if os.path.isdir(os.path.join(engine, folder)) and folder not in rank:
            errors.append(f"engine/{folder}/: not in the layer order of scripts/check-layers.py")
    for file in source_files(engine):
        rel = os.path.relpath(file, root)
        own = rel.split(os.sep)[1]
        if own not in rank:
            continue
        for lineno, written, (kind, target) in includes(root, file):
            if kind == "outside":
                errors.append(f"{rel}:{lineno}: includes {written}: engine/ never includes {target}/")
            elif kind == "engine":
                if target not in rank:
                    errors.append(f"{rel}:{lineno}: includes {written}: engine/{target}/ is not a layer")
                elif rank[target] > rank[own]:
                    errors.append(f"{rel}:{lineno}: includes {written}: {own} is below {target}")
    game_errors, allowed = check_game(root)
    errors.extend(game_errors)
    game_order = " < ".join("{" + ", ".join(layer) + "}" for layer in GAME_LAYERS)
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        print(f"layer check: {len(errors)} error(s) against the layer order (engine: {' < '.join(LAYERS)}; "
              f"game: {game_order})", file=sys.stderr)
        return 1
    print(f"layer check: engine layers run one way ({' < '.join(LAYERS)})")
    print(f"layer check: game folders run one way ({game_order}), "
          f"{allowed} upward include(s) left in {ALLOW_LIST}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
