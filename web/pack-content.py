#!/usr/bin/env python3
"""Copies the game's content folder for the web package: JSON files are written compact (the game
reads them the same way) and files the game never reads (notes) are left out, which keeps the
download small."""

import json
import os
import shutil
import sys


def main() -> int:
    if len(sys.argv) != 3:
        print("usage: pack-content.py CONTENT_DIR OUT_DIR", file=sys.stderr)
        return 2
    source, target = sys.argv[1], sys.argv[2]
    if os.path.isdir(target):
        shutil.rmtree(target)
    for folder, _, files in os.walk(source):
        relative = os.path.relpath(folder, source)
        out_folder = os.path.join(target, relative)
        os.makedirs(out_folder, exist_ok=True)
        for name in files:
            path = os.path.join(folder, name)
            if name.endswith(".json"):
                with open(path, encoding="utf-8") as file:
                    text = file.read()
                try:
                    text = json.dumps(json.loads(text), separators=(",", ":"), ensure_ascii=False)
                except ValueError:
                    pass  # the game reports a broken file itself; ship it as it is
                with open(os.path.join(out_folder, name), "w", encoding="utf-8") as file:
                    file.write(text)
            elif not name.endswith(".md"):
                shutil.copyfile(path, os.path.join(out_folder, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
