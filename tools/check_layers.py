#!/usr/bin/env python3
"""Fails when a file includes a header from a layer it may not use, or when a library links one it
does not use or may not use. Every library sees all of src/ as its include root, so this is what
keeps the layering a fact of the build: it runs as a test of the normal tree.

  libraries      src/<folder>: may include its own folder and the folders below it in LAYERS;
                 a subfolder of a library belongs to it unless LAYERS names it as a library
  families       src/game/<family> in FAMILIES: each file belongs to the library its name says
                 (FAMILY_FILES), and its tests under tests/game/<family> to that library's area;
                 those under tests/game/<family>/e2e are of the game's area, as tests/game/e2e
  headless       the libraries in HEADLESS include no window, GL, audio or network header
  no family      src/game/rules and src/game/service (FAMILY_FREE) include no file of a family's
                 folder: a rule both read lives in rules/, a family's own rule in its folder
  family order   the families stand in one stack (FAMILY_ORDER, bottom first): a family's file
                 includes its own folder and the families below it, never one above
  rules order    src/game/rules and its folders stand in one stack too (RULES_ORDER, bottom
                 first): a rule includes its own folder and the folders below it, never one above
  vn_library     the vantrel_* entries of LIBS are exactly the libraries the folder includes
  tests/<area>   the library under test and below, its own area folder and tests/support; a test
                 folder belongs to the longest area in TEST_AREAS that holds it
  tests/support  any library, no test folder
  bench, tools   any library and tests/support, no other test folder

Usage: tools/check_layers.py [REPO_ROOT]
"""
import re
import sys
from pathlib import Path

# Library folder under src/ -> (target name, the library folders it builds on directly).
LAYERS = {
    "core": ("vantrel_core", []),
    "online": ("vantrel_online", ["core"]),
    "launcher/update": ("vantrel_update", ["core"]),
    "audio": ("vantrel_audio", ["core"]),
    "render": ("vantrel_render", ["core"]),
    "game/rules": ("vantrel_rules", ["core"]),
    "game/service": ("vantrel_game_service", ["core", "game/rules", "online"]),
    "game": ("vantrel_game", ["core", "game/rules", "game/service", "render", "audio", "online"]),
    "launcher": ("vantrel_launcher", ["launcher/update", "core"]),
}

# The families of screens: folders under src/ whose files belong to three libraries, told apart by
# the end of a file's name (without its extension, and without "_test" for a test); a file whose
# name matches none is a headless rule. The build (vn_family in cmake/VantrelTargets.cmake) adds
# the files to their libraries by the same names.
# They stand in one stack, bottom first (FAMILY_ORDER): a family may include the families below it,
# never one above (what a lower family needs of a higher one goes back to its caller as an
# outcome). src/game itself, the frame and the game object, stands on top of them all.
FAMILY_ORDER = ["game/requests", "game/market", "game/storage", "game/social", "game/inventory", "game/room",
                "game/run", "game/entry"]
FAMILIES = set(FAMILY_ORDER)
FAMILY_FILES = [("_game", "game"), ("_read", "game/service")]
FAMILY_DEFAULT = "game/rules"
# The game's headless rooms, which the families build on and so include none of them.
FAMILY_FREE = ("game/rules", "game/service")

# The rules' folders stand in one stack as well, bottom first: the top of rules/ (the game's
# state and what every place shares) under all of them, the run and its world over all. A rule
# two folders share lives in the lower one (or in the top of rules/), never in the one above.
RULES_ORDER = ["game/rules", "game/rules/items", "game/rules/screens", "game/rules/enemies", "game/rules/combat",
               "game/rules/safe_room", "game/rules/online", "game/rules/world"]


def family_folder(rel):
    """The family folder (as in FAMILIES) a repository path lies in, or None."""
    if len(rel.parts) < 3 or rel.parts[0] != "src":
        return None
    folder = Path(*rel.parts[1:-1]).as_posix()
    return folder if folder in FAMILIES else None


def family_above(folder, other):
    """Whether family folder stands above family folder other in FAMILY_ORDER."""
    return folder is not None and other is not None and FAMILY_ORDER.index(folder) > FAMILY_ORDER.index(other)


def rules_folder(rel):
    """The folder under src/ of a repository path in src/game/rules (as in RULES_ORDER, or one it
    does not name), or None for a path outside it."""
    if len(rel.parts) < 4 or rel.parts[0] != "src" or rel.parts[1:3] != ("game", "rules"):
        return None
    return Path(*rel.parts[1:-1]).as_posix()


def rules_above(folder, other):
    """Whether rules folder folder stands above rules folder other in RULES_ORDER (both named there)."""
    return folder in RULES_ORDER and other in RULES_ORDER and RULES_ORDER.index(folder) > RULES_ORDER.index(other)


def family_library(stem):
    """The library folder a family file of this name (no extension) belongs to."""
    for suffix, library in FAMILY_FILES:
        if stem.endswith(suffix):
            return library
    return FAMILY_DEFAULT


# Test area under tests/ -> the library folders it tests (and so may include, with all below them).
# The headless game rooms are areas of their own, so their tests cannot reach the whole game.
TEST_AREAS = {
    "core": ["core"],
    "online": ["online"],
    "realtime": ["online"],
    "audio": ["audio"],
    "render": ["render"],
    "game/rules": ["game/rules"],
    "game/service": ["game/service"],
    "game/poller": ["game/service"],
    "game": ["game"],
    "launcher": ["launcher"],
    "fuzz": ["core", "online", "launcher/update", "game/rules"],
    "gfx": [],
}

# System headers a headless library must not use.
HEADLESS = {"core", "game/rules", "game/service", "online", "launcher/update"}
WINDOW_HEADERS = re.compile(r"^(SDL3|SDL3_image|SDL3_ttf|SDL3_mixer|GL|GLES\d?|X11)/")
NETWORK_HEADERS = re.compile(r"^(curl/|sys/socket\.h$|netinet/|arpa/|netdb\.h$|openssl/)")
NETWORK_LIBRARIES = {"online", "launcher/update"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def below(folder):
    """The library folders folder may include: itself and everything under it in LAYERS."""
    seen, todo = set(), [folder]
    while todo:
        f = todo.pop()
        if f not in seen:
            seen.add(f)
            todo += LAYERS[f][1]
    return seen


def library_of(rel):
    """The library folder a path under src/ belongs to (its family's layer for a file of a family,
    else the longest folder in LAYERS holding it), or None."""
    if Path(rel).parent.as_posix() in FAMILIES:
        return family_library(Path(rel).stem)
    parts = Path(rel).parts[:-1]
    for n in range(len(parts), 0, -1):
        folder = "/".join(parts[:n])
        if folder in LAYERS:
            return folder
    return None


def in_family_free(rel):
    """Whether a repository path lies in src/game/rules or src/game/service (or a folder under them)."""
    folder = Path(*rel.parts[1:-1]).as_posix() if rel.parts[0] == "src" else ""
    return any(folder == f or folder.startswith(f + "/") for f in FAMILY_FREE)


def resolve(root, including, name):
    """The repository path an include names: beside the including file, else under src/, else
    under tests/support (the test helpers' include root). None when it is none of these."""
    for base in (including.parent, root / "src", root / "tests" / "support"):
        candidate = (base / name).resolve()
        if candidate.is_file():
            try:
                return candidate.relative_to(root)
            except ValueError:
                return None
    return None


def test_area_of(folders):
    """The test area holding a folder under tests/ (the longest in TEST_AREAS), else its first
    folder, which check_file reports as no area."""
    for n in range(len(folders), 0, -1):
        area = "/".join(folders[:n])
        if area in TEST_AREAS:
            return area
    return folders[0] if folders else ""


def where(rel):
    """('src', library) | ('support', None) | ('tests', area) | ('other', top folder)."""
    parts = rel.parts
    if parts[0] == "src":
        return "src", library_of(Path(*parts[1:]).as_posix())
    if parts[0] == "tests":
        if len(parts) > 1 and parts[1] == "support":
            return "support", None
        folder = Path(*parts[1:-1]).as_posix() if len(parts) > 2 else ""
        if folder in FAMILIES:
            return "tests", family_library(Path(parts[-1]).stem.removesuffix("_test"))
        if folder.endswith("/e2e") and folder.removesuffix("/e2e") in FAMILIES:
            return "tests", "game"  # end-to-end: the whole game, beside tests/game/e2e's rig
        return "tests", test_area_of(parts[1:-1])
    return "other", parts[0]


def check_file(root, path, errors, used):
    rel = path.relative_to(root)
    kind, owner = where(rel)
    text = path.read_text(encoding="utf-8", errors="replace")
    if rules_folder(rel) not in (None, *RULES_ORDER):
        errors.append(f"{rel}: {rel.parent} is in no place of RULES_ORDER in tools/check_layers.py")
    for m in INCLUDE.finditer(text):
        quote, name = m.group(1), m.group(2)
        line = text.count("\n", 0, m.start()) + 1
        at = f"{rel}:{line}: {name}"
        if quote == "<":
            if kind == "src" and owner in HEADLESS:
                if WINDOW_HEADERS.match(name):
                    errors.append(f"{at}: headless library {owner} includes a window or GL header")
                if NETWORK_HEADERS.match(name) and owner not in NETWORK_LIBRARIES:
                    errors.append(f"{at}: headless library {owner} includes a network header")
            continue
        target = resolve(root, path, name)
        if target is None:
            continue  # a generated or system header reached with quotes
        tkind, towner = where(target)
        if kind == "src":
            if owner is None:
                errors.append(f"{at}: {rel.parent} is in no library of tools/check_layers.py")
            elif tkind != "src":
                errors.append(f"{at}: library {owner} includes from {target.parent}")
            elif towner not in below(owner):
                errors.append(f"{at}: library {owner} may not include from library {towner}")
            elif in_family_free(rel) and Path(*target.parts[1:-1]).as_posix() in FAMILIES:
                errors.append(f"{at}: {rel.parent} may not include from the family folder {target.parent}")
            elif family_above(family_folder(target), family_folder(rel)):
                errors.append(f"{at}: the family {rel.parent} may not include from {target.parent}, "
                              f"a family above it in FAMILY_ORDER")
            elif rules_above(rules_folder(target), rules_folder(rel)):
                errors.append(f"{at}: the rules folder {rel.parent} may not include from {target.parent}, "
                              f"a folder above it in RULES_ORDER")
            elif towner != owner:
                used.setdefault(owner, set()).add(towner)
        elif kind == "tests" and owner != "support":
            area = owner
            if area not in TEST_AREAS:
                errors.append(f"{at}: tests/{area} is in no test area of tools/check_layers.py")
                continue
            allowed = set().union(*(below(f) for f in TEST_AREAS[area])) if TEST_AREAS[area] else set()
            if tkind == "src" and towner not in allowed:
                errors.append(f"{at}: tests of {area} may not include from library {towner}")
            elif tkind == "tests" and towner != area:
                errors.append(f"{at}: tests of {area} include from tests/{towner}")
            elif tkind == "other":
                errors.append(f"{at}: tests include from {towner}/")
        elif kind == "support":
            if tkind == "tests":
                errors.append(f"{at}: tests/support includes from tests/{towner}")
        else:  # bench, tools and anything else outside src/ and tests/
            if tkind == "tests":
                errors.append(f"{at}: {owner}/ includes from tests/{towner} (shared helpers go in tests/support)")


def linked_libraries(cmake_text):
    """The vantrel_* names in LIBS of a folder's vn_library call, or None without one."""
    m = re.search(r"vn_library\((.*?)\)", cmake_text, re.S)
    if not m:
        return None
    words = m.group(1).split()
    libs, in_libs = set(), False
    for word in words:
        if word in ("NAME", "LIBS", "EXCLUDE"):
            in_libs = word == "LIBS"
        elif in_libs and word.startswith("vantrel_"):
            libs.add(word)
    return libs


def check_links(root, errors, used):
    target_folder = {target: folder for folder, (target, _) in LAYERS.items()}
    for folder, (target, _) in LAYERS.items():
        cmake = root / "src" / folder / "CMakeLists.txt"
        if not cmake.is_file():
            continue
        linked = linked_libraries(cmake.read_text(encoding="utf-8"))
        if linked is None:
            continue
        if not any((root / "src" / folder).glob("*.cpp")):
            continue  # nothing written yet: it has nothing to use
        for lib in sorted(linked):
            other = target_folder.get(lib)
            if other is None:
                errors.append(f"{cmake.relative_to(root)}: {target} links {lib}, which is in no layer")
            elif other not in below(folder):
                errors.append(f"{cmake.relative_to(root)}: {target} links {lib} from above it")
            elif other not in used.get(folder, set()):
                errors.append(f"{cmake.relative_to(root)}: {target} links {lib} but includes none of it")
        for other in sorted(used.get(folder, set())):
            if LAYERS[other][0] not in linked:
                errors.append(f"{cmake.relative_to(root)}: {target} includes {other} but does not link "
                              f"{LAYERS[other][0]}")


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent).resolve()
    errors, used = [], {}
    for top in ("src", "tests", "bench", "tools"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                check_file(root, path, errors, used)
    check_links(root, errors, used)
    for error in errors:
        print(error)
    if errors:
        sys.exit(f"{len(errors)} layering fault(s)")
    print("layers ok")


if __name__ == "__main__":
    main()
