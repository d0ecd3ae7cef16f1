#!/usr/bin/env python3
"""Plants includes the folder graph forbids and sees them refused: by tools/check_folders.py in a
copy of the tree, and by the compiler with the flags the build gives a folder's code.

Usage: plant_test.py SOURCE_ROOT [BUILD_DIR]   (without BUILD_DIR only the check is tried)
"""
import json
import pathlib
import shlex
import shutil
import subprocess
import sys
import tempfile

# (file, the line planted in it, what the check says about it)
PLANTS = [
    ("shell/FrameOverlay.cpp", '#include "story/IntroSequencer.h"', "shell/ may not include story/"),
    ("shell/SessionHistory.cpp", '#include "dialogue/LineShown.h"', "shell/ may not include dialogue/"),
    ("interaction/MousePosChecker.cpp", '#include "dialogue/DialogueHandler.h"', "interaction/ may not include dialogue/"),
    ("bridge/ADManager.cpp", "#include <SDL.h>", "bridge/ may not use <sdl> (SDL.h)"),
    ("story/GameForShell.cpp", "#include <sqlite3.h>", "story/ may not use <sqlite> (sqlite3.h)"),
    ("engine/scene/GameObject.cpp", '#include "engine/render/Renderer.h"', "engine/scene/ may not include engine/render/"),
    ("engine/math/Color.cpp", '#include "dialogue/DialogueHandler.h"', "engine/math/ may not include dialogue/"),
    ("engine/storage/KeyValueStore.cpp", "#include <AL/al.h>", "engine/storage/ may not use <openal> (AL/al.h)"),
]

# (a file whose compile command is borrowed, the scratch file's include, whether it must compile)
COMPILES = [
    ("bridge/ADManager.cpp", '#include "engine/scene/GameObject.h"', True),
    ("bridge/ADManager.cpp", "#include <SDL.h>", False),
    ("bridge/ADManager.cpp", '#include "interaction/UIButton.h"', False),
    ("shell/FrameOverlay.cpp", '#include "contract/GameContract.h"', True),
    ("shell/FrameOverlay.cpp", '#include "story/IntroSequencer.h"', False),
    ("shell/FrameOverlay.cpp", "#include <SDL.h>", True),
    ("host/DesktopHost.cpp", "#include <SDL.h>", False),
    ("interaction/MousePosChecker.cpp", '#include "dialogue/DialogueHandler.h"', False),
]

failures = []


def check(root):
    run = subprocess.run([sys.executable, str(root / "tools" / "check_folders.py"), str(root)],
                         capture_output=True, text=True)
    return run.returncode, run.stdout


def try_check(source):
    with tempfile.TemporaryDirectory() as temp:
        root = pathlib.Path(temp)
        shutil.copytree(source / "tools", root / "tools")
        for line in (source / "tools" / "folders.txt").read_text(encoding="utf-8").splitlines():
            folder = line.split("#", 1)[0].partition(":")[0].strip()
            if folder and not folder.startswith("<") and "/" not in folder and not (root / folder).exists():
                shutil.copytree(source / folder, root / folder)
        code, out = check(root)
        if code != 0:
            failures.append(f"the unplanted copy is refused:\n{out}")
        for path, include, message in PLANTS:
            file = root / path
            before = file.read_text(encoding="utf-8")
            file.write_text(before + "\n" + include + "\n", encoding="utf-8")
            code, out = check(root)
            file.write_text(before, encoding="utf-8")
            if code == 0 or f"{path}:" not in out or message not in out:
                failures.append(f"{path} with {include}: expected \"{message}\", the check said:\n{out}")


def try_compile(build):
    commands = json.loads((build / "compile_commands.json").read_text(encoding="utf-8"))
    for path, include, compiles in COMPILES:
        entry = next((e for e in commands if e["file"].endswith("/" + path)), None)
        if entry is None:
            failures.append(f"no compile command for {path}")
            continue
        args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
        kept = []
        skip = False
        for arg in args:
            if skip:
                skip = False
            elif arg in ("-o", "-c"):
                skip = True
            elif arg != entry["file"]:
                kept.append(arg)
        with tempfile.TemporaryDirectory() as temp:
            scratch = pathlib.Path(temp) / "scratch.cpp"
            scratch.write_text(include + "\n", encoding="utf-8")
            run = subprocess.run(kept + ["-fsyntax-only", str(scratch)], cwd=entry["directory"],
                                 capture_output=True, text=True)
        if (run.returncode == 0) != compiles:
            said = "compiled" if run.returncode == 0 else "was refused: " + run.stderr[:400]
            failures.append(f"{include} with the flags of {path} {said}")


def main():
    source = pathlib.Path(sys.argv[1])
    try_check(source)
    if len(sys.argv) > 2:
        try_compile(pathlib.Path(sys.argv[2]))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
