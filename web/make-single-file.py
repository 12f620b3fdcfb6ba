#!/usr/bin/env python3
"""Builds the one-file page: the page of web/index.html with the engine script (whose wasm is already
inlined by -sSINGLE_FILE=1) and the content package (base64, handed to the loader through
Module.getPreloadedPackage) written into it. Opens from file:// with no server.

usage: make-single-file.py PAGE.html ENGINE.js CONTENT.data OUTPUT.html
"""
import base64
import re
import sys


def main(page_path, script_path, data_path, out_path):
    page = open(page_path, encoding="utf-8").read()
    script = open(script_path, encoding="utf-8").read()
    data = base64.b64encode(open(data_path, "rb").read()).decode("ascii")
    loader = (
        "<script>\n"
        "var gangrunPackage = '" + data + "';\n"
        "Module.getPreloadedPackage = function (name, size) {\n"
        "  var bytes = atob(gangrunPackage); var buffer = new Uint8Array(bytes.length);\n"
        "  for (var i = 0; i < bytes.length; ++i) buffer[i] = bytes.charCodeAt(i);\n"
        "  return buffer.buffer;\n"
        "};\n"
        "</script>\n"
        # A closing script tag inside the engine's text would end the element early.
        "<script>\n" + script.replace("</script", "<\\/script") + "\n</script>"
    )
    out, count = re.subn(r"<!--GANGRUN_SCRIPT-->.*?<!--/GANGRUN_SCRIPT-->", lambda _: loader, page, flags=re.S)
    if count != 1:
        sys.exit("make-single-file: the page has no GANGRUN_SCRIPT marker")
    open(out_path, "w", encoding="utf-8").write(out)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
