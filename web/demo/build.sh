#!/usr/bin/env bash
# Builds the demo page into build-web-demo/ with em++ directly (engine core, hosts, renderer, interface
# and sound only), then the same page layout and one-file page as scripts/build-web.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${root}/build-web-demo"
mkdir -p "${out}/include" "${out}/host"
for dir in nlohmann glm; do ln -sfn "/usr/include/${dir}" "${out}/include/${dir}"; done
c++ -std=c++20 -O2 -I/usr/include/stb "${root}/tools/atlas-baker/BakeGlyphAtlas.cpp" -lstb -o "${out}/host/bake"
"${out}/host/bake" "${out}/GlyphAtlasData.cpp" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
mapfile -t sources < <(find "${root}/src/platform" -name '*.cpp' -not -path '*/feedback/*' | sort)
sources+=("${out}/GlyphAtlasData.cpp" "${root}/web/demo/Demo.cpp")
filtered=()
for s in "${sources[@]}"; do
    # Content type registration pulls in every package; the demo names no types.
    case "$(basename "$s")" in *Types.cpp) ;; *) filtered+=("$s") ;; esac
done
flags=(-std=c++20 -Oz -DNDEBUG -fexceptions -Wno-deprecated-experimental-coroutine -I"${root}/src" -isystem "${out}/include")
objects=()
for s in "${filtered[@]}"; do
    o="${out}/obj/$(basename "${s%.cpp}").o"
    mkdir -p "${out}/obj"
    objects+=("$o")
    em++ "${flags[@]}" -c "$s" -o "$o" &
    while (( $(jobs -r | wc -l) >= 6 )); do wait -n; done
done
wait
link=(-fexceptions -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal -lidbfs.js
      -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web)
export NODE_PATH=/usr/share/nodejs
em++ "${objects[@]}" "${link[@]}" -Oz -o "${out}/gangrun.js"
em++ "${objects[@]}" "${link[@]}" -Oz -sSINGLE_FILE=1 -o "${out}/single.js"
cp "${root}/web/index.html" "${out}/index.html"
printf '' > "${out}/empty.data"
python3 "${root}/web/make-single-file.py" "${root}/web/index.html" "${out}/single.js" "${out}/empty.data" \
    "${out}/gangrun-single.html"
for f in gangrun.js gangrun.wasm gangrun-single.html; do
    echo "$f $(stat -c %s "${out}/$f") bytes, $(gzip -9 -c "${out}/$f" | wc -c) gzip"
done
