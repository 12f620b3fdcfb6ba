#!/usr/bin/env python3
"""Copies the game's content folder for the web package: JSON files are written compact (the game
reads them the same way) and what the game never reads (notes, the level generator's inputs) is left
out, which keeps the download small.

It also writes OUT_DIR.rsp, the emcc arguments that put every copied file into the package, in an
order that packs small: gzip only looks back 32 KB, so each file follows the one it shares the most
text with (the game lists folders sorted, so the order in the package changes nothing it does)."""

import json
import os
import shutil
import sys
import zlib

# Content folders that only the build's own scripts read (content/README.md).
NOT_READ_BY_THE_GAME = {"Generator"}
WINDOW = 32 * 1024
OPENING = 2048  # how much of a file to try after another (measured best of 2 to 16 KB)


def copy_content(source, target):
    """Copies source to target; returns the copied files as (target path, path in the package)."""
    copied = []
    for folder, folders, files in os.walk(source):
        relative = os.path.relpath(folder, source)
        if relative == ".":
            folders[:] = [name for name in folders if name not in NOT_READ_BY_THE_GAME]
        out_folder = os.path.join(target, relative)
        os.makedirs(out_folder, exist_ok=True)
        for name in files:
            path = os.path.join(folder, name)
            out_path = os.path.join(out_folder, name)
            if name.endswith(".json"):
                with open(path, encoding="utf-8") as file:
                    text = file.read()
                try:
                    text = json.dumps(json.loads(text), separators=(",", ":"), ensure_ascii=False)
                except ValueError:
                    pass  # the game reports a broken file itself; ship it as it is
                with open(out_path, "w", encoding="utf-8") as file:
                    file.write(text)
            elif not name.endswith(".md"):
                shutil.copyfile(path, out_path)
            else:
                continue
            copied.append((out_path, os.path.normpath(os.path.join(relative, name))))
    return sorted(copied, key=lambda entry: entry[1])


def packing_order(files):
    """files [(path, name)] reordered so that each one compresses well after the one before it:
    starting from the largest, the next is the file whose opening gains the most from following the
    end of the current one (packed after it, less packed alone). Deterministic: ties go to the first
    by name."""
    texts = {path: open(path, "rb").read() for path, _ in files}
    alone = {path: len(zlib.compress(text[:OPENING], 6)) for path, text in texts.items()}
    left = list(files)
    current = max(left, key=lambda entry: len(texts[entry[0]]))
    order = []
    while True:
        left.remove(current)
        order.append(current)
        if not left:
            return order
        tail = texts[current[0]][-WINDOW:]
        current = min(
            left,
            key=lambda entry: len(zlib.compress(tail + texts[entry[0]][:OPENING], 6)) - alone[entry[0]],
        )


def main() -> int:
    if len(sys.argv) != 3:
        print("usage: pack-content.py CONTENT_DIR OUT_DIR", file=sys.stderr)
        return 2
    source, target = sys.argv[1], os.path.abspath(sys.argv[2])
    if os.path.isdir(target):
        shutil.rmtree(target)
    files = copy_content(source, target)
    with open(target + ".rsp", "w", encoding="utf-8") as arguments:
        for path, name in packing_order(files):
            if any(c.isspace() or c in "\"'\\@" for c in path + name):
                print(f"pack-content.py: cannot pass the path {path} to emcc", file=sys.stderr)
                return 1
            arguments.write(f"--preload-file\n{path}@/content/{name}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
