"""Writers for the Windows file formats the skin is built from: BMP, ICO, AVI, RGN, and PNG for
previews. Images come in as rows of (r, g, b) or (r, g, b, a) tuples of bytes, top row first."""

import struct
import zlib


def _bgr_rows_bottom_up(rows):
    """24-bit DIB pixel data: bottom row first, BGR, each row padded to four bytes."""
    width = len(rows[0])
    pad = b"\0" * ((4 - width * 3 % 4) % 4)
    out = bytearray()
    for row in reversed(rows):
        for r, g, b in row:
            out += bytes((b, g, r))
        out += pad
    return bytes(out)


def _info_header(width, height, bits, image_size, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 2835, 2835,
                       colours, 0)


def bmp(rows):
    """A 24-bit bottom-up BMP file; windres keeps everything after the 14-byte file header."""
    pixels = _bgr_rows_bottom_up(rows)
    info = _info_header(len(rows[0]), len(rows), 24, len(pixels))
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return file_header + info + pixels


def packed_dib(bmp_file):
    """What a "PACKEDDIB" resource holds: the size of the bitmap that a BITMAP resource would
    hold (the BMP file after its 14-byte header), little-endian, then that bitmap as a zlib
    stream. The class library unpacks it where a window loads its picture."""
    dib = bmp_file[14:]
    return struct.pack("<I", len(dib)) + zlib.compress(dib, 9)


def _and_mask(rgba_rows):
    """1-bit mask, bottom-up, rows padded to 32 bits: set where the pixel is transparent."""
    width = len(rgba_rows[0])
    stride = (width + 31) // 32 * 4
    out = bytearray()
    for row in reversed(rgba_rows):
        line = bytearray(stride)
        for x, px in enumerate(row):
            if px[3] < 128:
                line[x // 8] |= 0x80 >> (x % 8)
        out += line
    return bytes(out)


def _icon_image_32(rgba_rows):
    size = len(rgba_rows)
    pixels = bytearray()
    for row in reversed(rgba_rows):
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    mask = _and_mask(rgba_rows)
    return _info_header(size, size * 2, 32, len(pixels) + len(mask)) + bytes(pixels) + mask


def _icon_image_8(rgba_rows, palette):
    """256-colour image: each pixel takes the nearest palette entry; alpha goes to the mask."""
    size = len(rgba_rows)
    cache = {}

    def nearest(rgb):
        if rgb not in cache:
            cache[rgb] = min(range(len(palette)), key=lambda i: sum(
                (a - b) * (a - b) for a, b in zip(palette[i], rgb)))
        return cache[rgb]

    stride_pad = b"\0" * ((4 - size % 4) % 4)
    pixels = bytearray()
    for row in reversed(rgba_rows):
        for r, g, b, a in row:
            pixels.append(nearest((r, g, b)) if a >= 128 else 0)
        pixels += stride_pad
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    table += b"\0" * (4 * (256 - len(palette)))
    mask = _and_mask(rgba_rows)
    header = _info_header(size, size * 2, 8, len(pixels) + len(mask), 256)
    return header + table + bytes(pixels) + mask


def web_palette():
    """A fixed 256-colour palette: the 6 x 6 x 6 cube and a ramp of 40 greys."""
    levels = [0, 51, 102, 153, 204, 255]
    cube = [(r, g, b) for r in levels for g in levels for b in levels]
    greys = [(v, v, v) for v in (round(i * 255 / 41) for i in range(1, 41))]
    return cube + greys


def ico(images):
    """An icon file from (rgba_rows, bits) pairs, bits 8 or 32, square images up to 255 px."""
    palette = web_palette()
    blobs = [_icon_image_32(rows) if bits == 32 else _icon_image_8(rows, palette)
             for rows, bits in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (rows, bits), blob in zip(images, blobs):
        size = len(rows)
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, bits, len(blob), offset)
        offset += len(blob)
    return out + b"".join(blobs)


def rgn(rects, bbox):
    """Region data as ExtCreateRegion takes it: RGNDATAHEADER, then the rectangles."""
    out = struct.pack("<IIII4i", 32, 1, len(rects), 16 * len(rects), *bbox)
    for r in rects:
        out += struct.pack("<4i", *r)
    return out


def _chunk(fourcc, data):
    pad = b"\0" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def _list(kind, *chunks):
    return _chunk(b"LIST", kind + b"".join(chunks))


def avi(frames, fps):
    """An uncompressed AVI: one video stream of 24-bit DIB frames ('00db' chunks) and an index."""
    width, height = len(frames[0][0]), len(frames[0])
    data = [_bgr_rows_bottom_up(f) for f in frames]
    frame_size = len(data[0])
    usec = round(1000000 / fps)
    avih = struct.pack("<14I", usec, frame_size * fps, 0, 0x10, len(frames), 0, 1, frame_size,
                       width, height, 0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"DIB ", 0, 0, 0, 0, 1, fps, 0,
                       len(frames), frame_size, 0xFFFFFFFF, 0, 0, 0, width, height)
    strf = _info_header(width, height, 24, frame_size)
    hdrl = _list(b"hdrl", _chunk(b"avih", avih),
                 _list(b"strl", _chunk(b"strh", strh), _chunk(b"strf", strf)))
    movi = _list(b"movi", *(_chunk(b"00db", d) for d in data))
    index = bytearray()
    offset = 4  # from the 'movi' fourcc
    for d in data:
        index += struct.pack("<4sIII", b"00db", 0x10, offset, len(d))
        offset += 8 + len(d) + len(d) % 2
    body = b"AVI " + hdrl + movi + _chunk(b"idx1", bytes(index))
    return b"RIFF" + struct.pack("<I", len(body)) + body


def png(rows):
    """An 8-bit RGB PNG, for previews."""
    raw = b"".join(b"\0" + bytes(c for px in row for c in px[:3]) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
