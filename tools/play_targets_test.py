#!/usr/bin/env python3
"""The play command builds only what it starts.

tools/play.sh names its build targets; this asks the build tree's ninja for every command those
targets need from scratch and checks that the programs linked are exactly the ones play.sh starts
(the game and the local stand-in service): each of them is built, and no test, benchmark,
review-shot or asset-generator program is built before the window opens.
Usage: play_targets_test.py SOURCE_DIR BUILD_DIR
"""
import re
import subprocess
import sys
from pathlib import Path

# A program of the install tree as play.sh names it: "$bin/name", or ./name once it has changed there.
PROGRAM = re.compile(r'(?:"\$bin/|(?<![\w/.])\./)([\w-]+)')


def play_targets(play_script: str) -> list[str]:
    """The target names after --target on play.sh's build line; empty when it builds all."""
    for line in play_script.splitlines():
        if line.lstrip().startswith("cmake --build") and "--target" in line:
            return line.split("--target", 1)[1].split()
    return []


def started_programs(play_script: str) -> set[str]:
    """The programs play.sh runs from the install tree, read from its commands (not its comments)."""
    names = set()
    for line in play_script.splitlines():
        if not line.lstrip().startswith("#"):
            names.update(PROGRAM.findall(line))
    return names


def linked_programs(commands: str) -> set[str]:
    """The programs the commands link into the tree's bin folder."""
    return set(re.findall(r"-o\s+bin/(\S+)", commands))


def main() -> int:
    source, build = Path(sys.argv[1]), Path(sys.argv[2])
    script = (source / "tools" / "play.sh").read_text()
    targets = play_targets(script)
    started = started_programs(script)
    if not targets:
        print("play.sh builds every target instead of naming the ones it starts")
        return 1
    run = subprocess.run(["ninja", "-C", str(build), "-t", "commands", *targets],
                         capture_output=True, text=True)
    if run.returncode != 0:
        print(f"ninja does not know play.sh's targets {targets}:\n{run.stderr}")
        return 1
    linked = linked_programs(run.stdout)
    failures = []
    if "vantrel" not in started:
        failures.append("play.sh does not start the game program")
    missing = sorted(started - linked)
    if missing:
        failures.append("play.sh starts programs it does not build: " + ", ".join(missing))
    extra = sorted(linked - started)
    if extra:
        failures.append("play.sh builds programs it does not start: " + ", ".join(extra))
    for failure in failures:
        print(failure)
    if not failures:
        print(f"play.sh builds {sorted(linked)} and their data")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
