#!/usr/bin/env python3
"""Builds the starting corpus of every fuzz target from the golden files and the inputs that
ever broke a reader (tests/data/malformed/), as build-fuzz/corpus/<target>/.

    make_corpus.py SOURCE_DIR CORPUS_DIR
"""
import glob
import os
import shutil
import sys

SEPARATOR = b"\n====\n"


def files(data, *patterns):
    found = []
    for folder in ("golden", "malformed"):
        for pattern in patterns:
            found += sorted(glob.glob(os.path.join(data, folder, pattern)))
    return found


def read(path):
    with open(path, "rb") as f:
        return f.read()


def texture_set_inputs(data):
    """A set file followed by the files it names, as TextureSetFuzzer.cpp splits them."""
    golden = os.path.join(data, "golden")
    bitmaps = [(name, read(os.path.join(golden, name))) for name in ("tile.bmp", "brick wall.bmp")]
    sets = files(data, "*.txs")
    inputs = []
    for path in sets:
        parts = [read(path)] + [name.encode() + b"\n" + content for name, content in bitmaps]
        inputs.append(SEPARATOR.join(parts))
    # Each collected malformed bitmap as the one texture of a set.
    for path in files(data, "*.bmp"):
        listing = b"OBJECT_EDITOR_TEXTURE_SET_v1.0\r\nTexturecount: 1\r\n\r\na.bmp\r\n"
        inputs.append(listing + SEPARATOR + b"a.bmp\n" + read(path))
    return inputs


def main():
    source, corpus = sys.argv[1], sys.argv[2]
    data = os.path.join(source, "tests", "data")
    text = {"object": files(data, "*.POB"), "project": files(data, "*.PRO"),
            "gradient": files(data, "*.grd"), "bmp": files(data, "*.bmp"),
            "png": files(data, "*.png"), "tga": files(data, "*.tga")}
    inputs = {name: [read(p) for p in paths] for name, paths in text.items()}
    # An OBJ, a line of "====", and the material library it names (ObjFuzzer.cpp).
    inputs["obj"] = []
    for path in files(data, "*.obj"):
        mtl = os.path.splitext(path)[0] + ".mtl"
        inputs["obj"].append(read(path) + SEPARATOR + (read(mtl) if os.path.exists(mtl) else b""))
    inputs["textureset"] = texture_set_inputs(data)
    inputs["roundtrip"] = ([b"\x00" + i for i in inputs["object"]] +
                           [b"\x01" + i for i in inputs["project"]] +
                           [b"\x02" + i for i in inputs["gradient"]])
    for target, items in inputs.items():
        directory = os.path.join(corpus, target)
        shutil.rmtree(directory, ignore_errors=True)
        os.makedirs(directory)
        for number, item in enumerate(items):
            with open(os.path.join(directory, "start-%03d" % number), "wb") as f:
                f.write(item)
        print("%s: %d starting inputs" % (target, len(items)))


if __name__ == "__main__":
    main()
