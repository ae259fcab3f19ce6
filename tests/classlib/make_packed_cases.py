#!/usr/bin/env python3
"""Pictures of the picture test, packed as the skin packs them, and damaged copies of them.

    make_packed_cases.py OUTDIR

OUTDIR/NAME.dib.z, one for each picture below."""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "skin"))
import formats  # noqa: E402


def picture(width, height):
    """A 24-bit picture whose pixels follow from their place (the test knows the rule)."""
    return [[((x * 37) & 255, (y * 53) & 255, (x * y + 11) & 255) for x in range(width)]
            for y in range(height)]


def pictures():
    bmp = formats.bmp(picture(7, 5))  # rows of 21 bytes are padded to 24
    good = formats.packed_dib(bmp)
    dib = bmp[14:]
    checksum = bytearray(good)
    checksum[-1] ^= 0x01
    block = bytearray(good)
    block[6] |= 0x06  # the first block's type, 3, which no block has
    lying = bytearray(dib)
    lying[8:12] = struct.pack("<i", 6)  # one row more than the pixels hold
    return {
        "good": good,
        "checksum": bytes(checksum),
        "block": bytes(block),
        "cut": good[:len(good) // 2],
        "huge": struct.pack("<I", 0xFFFFFFF0) + good[4:],
        "short": struct.pack("<I", len(dib) + 1) + good[4:],
        "long": struct.pack("<I", len(dib) - 1) + good[4:],
        "lying": struct.pack("<I", len(lying)) + zlib.compress(bytes(lying), 9),
    }


def main(argv):
    outdir = argv[1]
    os.makedirs(outdir, exist_ok=True)
    for name, data in pictures().items():
        with open(os.path.join(outdir, name + ".dib.z"), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
