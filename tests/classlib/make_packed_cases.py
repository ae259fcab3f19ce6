#!/usr/bin/env python3
"""Test data of the unpacker, packed by the host's zlib, an encoder independent of our decoder.

    make_packed_cases.py OUTDIR

OUTDIR/inflate_cases.bin: records of (name, plain, packed), each three little-endian 32-bit
lengths and then the three byte strings. Each case names the kind of its first block, checked
here, so a change in zlib's choices cannot quietly drop a kind from the test.
OUTDIR/*.dib.z: small pictures for the picture resources, packed as the skin packs them, and
damaged copies of them."""

import os
import random
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "skin"))
import formats  # noqa: E402

STORED, FIXED, DYNAMIC = 0, 1, 2


def pack(data, level=9, strategy=zlib.Z_DEFAULT_STRATEGY, memory=9):
    c = zlib.compressobj(level, zlib.DEFLATED, 15, memory, strategy)
    return c.compress(data) + c.flush()


def words(rng, count):
    vocabulary = ["clock", "voltage", "fan", "sensor", "board", "step", "watchdog", "the", "a",
                  "of", "MHz", "RPM", "\n", ", ", ". "]
    return " ".join(rng.choice(vocabulary) for _ in range(count)).encode()


def cases():
    rng = random.Random(18)
    noise = bytes(rng.getrandbits(8) for _ in range(70000))
    text = words(rng, 3000)
    tile = bytes(rng.getrandbits(8) for _ in range(300))
    # Copies from the farthest distance a stream may use.
    far = tile + bytes(32768 - len(tile)) + tile + b"x" * 600
    return [
        ("stored, nothing", STORED, b"", pack(b"", 0)),
        ("stored, two blocks", STORED, noise, pack(noise, 0)),
        ("fixed, nothing", FIXED, b"", pack(b"")),
        ("fixed, text", FIXED, text, pack(text, 9, zlib.Z_FIXED)),
        ("fixed, a run of one byte", FIXED, b"a" * 1000, pack(b"a" * 1000, 9, zlib.Z_FIXED)),
        ("dynamic, text", DYNAMIC, text, pack(text)),
        ("dynamic, copies 32768 back", DYNAMIC, far, pack(far)),
        ("dynamic, literals only", DYNAMIC, text, pack(text, 6, zlib.Z_HUFFMAN_ONLY)),
        ("dynamic, runs", DYNAMIC, text * 3, pack(text * 3, 6, zlib.Z_RLE)),
        # The least memory ends a block every 128 symbols.
        ("dynamic, many blocks", DYNAMIC, text * 4, pack(text * 4, 6, memory=1)),
    ]


def first_block_type(packed):
    return (packed[2] >> 1) & 3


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
    lying = bytearray(dib)
    lying[8:12] = struct.pack("<i", 6)  # one row more than the pixels hold
    return {
        "good": good,
        "checksum": bytes(checksum),
        "cut": good[:len(good) // 2],
        "huge": struct.pack("<I", 0xFFFFFFF0) + good[4:],
        "short": struct.pack("<I", len(dib) + 1) + good[4:],
        "lying": struct.pack("<I", len(lying)) + zlib.compress(bytes(lying), 9),
    }


def main(argv):
    outdir = argv[1]
    os.makedirs(outdir, exist_ok=True)
    out = bytearray()
    for name, kind, plain, packed in cases():
        assert zlib.decompress(packed) == plain, name
        assert first_block_type(packed) == kind, (name, first_block_type(packed))
        out += struct.pack("<III", len(name), len(plain), len(packed))
        out += name.encode() + plain + packed
    with open(os.path.join(outdir, "inflate_cases.bin"), "wb") as f:
        f.write(out)
    for name, data in pictures().items():
        with open(os.path.join(outdir, name + ".dib.z"), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
