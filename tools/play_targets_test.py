#!/usr/bin/env python3
"""The play command builds only what it starts.

tools/play.sh names its build targets; this asks the build tree's ninja for every command those
targets need from scratch and checks that the only programs linked are the game and the local
stand-in service: no test, benchmark, review-shot or asset-generator program is built before the
window opens. Usage: play_targets_test.py SOURCE_DIR BUILD_DIR
"""
import re
import subprocess
import sys
from pathlib import Path

# The programs play.sh starts, and nothing else.
STARTED = {"vantrel", "vantrel_local_service"}


def play_targets(play_script: str) -> list[str]:
    """The target names after --target on play.sh's build line; empty when it builds all."""
    for line in play_script.splitlines():
        if line.lstrip().startswith("cmake --build") and "--target" in line:
            return line.split("--target", 1)[1].split()
    return []


def linked_programs(commands: str) -> set[str]:
    """The programs the commands link into the tree's bin folder."""
    return set(re.findall(r"-o\s+bin/(\S+)", commands))


def main() -> int:
    source, build = Path(sys.argv[1]), Path(sys.argv[2])
    targets = play_targets((source / "tools" / "play.sh").read_text())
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
    if "vantrel" not in linked:
        failures.append("the game program is not among what play.sh builds")
    extra = sorted(linked - STARTED)
    if extra:
        failures.append("play.sh builds programs it does not start: " + ", ".join(extra))
    for failure in failures:
        print(failure)
    if not failures:
        print(f"play.sh builds {sorted(linked)} and their data")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
