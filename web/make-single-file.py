#!/usr/bin/env python3
"""Builds the one-file page: the page of web/index.html with the engine script, its wasm and the
content package written into it, each gzip-compressed and base64-encoded. Before the engine starts the
page unpacks them with the browser's own DecompressionStream (or, where a browser lacks it, with the
pako inflater inlined beside them), hands the wasm over as Module.wasmBinary and the package through
Module.getPreloadedPackage, and runs the script. Opens from file:// with no server.

usage: make-single-file.py PAGE.html ENGINE.js ENGINE.wasm CONTENT.data OUTPUT.html [INFLATER.js]
"""
import base64
import gzip
import re
import sys

# Runs once the parts are in the page; everything it needs is in window.gangrunParts.
LOADER = r"""
(function () {
  function bytesOf(text) {
    var binary = atob(text), bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }
  function unpack(text) {
    var bytes = bytesOf(text);
    if (typeof DecompressionStream === "function")
      return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
    if (window.pako) return Promise.resolve(window.pako.ungzip(bytes).buffer);
    return Promise.reject(new Error("this browser cannot unpack the game"));
  }
  var parts = window.gangrunParts;
  Promise.all([unpack(parts.wasm), unpack(parts.data), unpack(parts.js)]).then(function (unpacked) {
    Module.wasmBinary = unpacked[0];
    Module.getPreloadedPackage = function () { return unpacked[1]; };
    var script = document.createElement("script");
    script.text = new TextDecoder().decode(unpacked[2]);
    window.gangrunParts = null;
    document.body.appendChild(script);
  }, function (error) {
    if (Module.onAbort) Module.onAbort(String(error));
  });
})();
"""


def packed(path):
    data = open(path, "rb").read()
    # mtime 0: the same inputs make the same page.
    return base64.b64encode(gzip.compress(data, compresslevel=9, mtime=0)).decode("ascii")


def script_element(text):
    # A closing script tag inside the text would end the element early.
    return "<script>\n" + text.replace("</script", "<\\/script") + "\n</script>\n"


def main(page_path, script_path, wasm_path, data_path, out_path, inflater_path=None):
    page = open(page_path, encoding="utf-8").read()
    parts = (
        "var gangrunParts = {\n"
        '  wasm: "' + packed(wasm_path) + '",\n'
        '  data: "' + packed(data_path) + '",\n'
        '  js: "' + packed(script_path) + '"\n'
        "};"
    )
    inflater = ""
    if inflater_path:
        inflater = script_element(open(inflater_path, encoding="utf-8").read())
    loader = inflater + script_element(parts) + script_element(LOADER.strip())
    out, count = re.subn(r"<!--GANGRUN_SCRIPT-->.*?<!--/GANGRUN_SCRIPT-->", lambda _: loader, page, flags=re.S)
    if count != 1:
        sys.exit("make-single-file: the page has no GANGRUN_SCRIPT marker")
    open(out_path, "w", encoding="utf-8").write(out)


if __name__ == "__main__":
    if len(sys.argv) not in (6, 7):
        sys.exit(__doc__)
    main(*sys.argv[1:])
