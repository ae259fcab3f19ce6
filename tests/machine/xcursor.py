#!/usr/bin/env python3
"""The cursor that the X display shows, as the person in front of it sees it.

  xcursor.py now            one line for the cursor shown now
  xcursor.py watch SECONDS  a line at the start and one each time the image changes
  xcursor.py sequence WATCHED NAME=REFERENCE...
                            the cursors of a watch (file WATCHED) by name, each once in a row:
                            "hand wait hand"; an image of no reference is "?" and its geometry

A line is "MILLISECONDS IMAGE WIDTHxHEIGHT+XHOT+YHOT", IMAGE a digest of the pixels, so two
cursors are the same image exactly when their digests are. A reference is a watch made while
one cursor is shown (uictl show-cursor): every image in it is that cursor's, an animated one has
many.
"""
import ctypes
import hashlib
import sys
import time


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong),
                ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def open_display():
    x11 = ctypes.CDLL("libX11.so.6")
    fixes = ctypes.CDLL("libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    fixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    fixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("xcursor: no display")
    return x11, fixes, display


def shown(x11, fixes, display):
    p = fixes.XFixesGetCursorImage(display)
    if not p:
        return "none"
    i = p.contents
    # One 32-bit ARGB pixel in each unsigned long.
    pixels = b"".join((i.pixels[k] & 0xFFFFFFFF).to_bytes(4, "little")
                      for k in range(i.width * i.height))
    line = (f"{hashlib.sha1(pixels).hexdigest()[:12]} "
            f"{i.width}x{i.height}+{i.xhot}+{i.yhot}")
    x11.XFree(p)
    return line


def watched(path):
    """(image, geometry) of each line."""
    with open(path) as f:
        return [tuple(line.split()[1:3]) for line in f if line.strip()]


def sequence(path, references):
    names = {}
    for name, reference in references:
        for image, _ in watched(reference):
            names.setdefault(image, name)
    shown = []
    for image, geometry in watched(path):
        if geometry == "1x1+0+0":
            continue  # the blank that Wine shows for a moment while it puts up an animated cursor
        name = names.get(image, "?" + geometry)
        if not shown or shown[-1] != name:
            shown.append(name)
    return " ".join(shown)


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "sequence":
        print(sequence(sys.argv[2], [a.split("=", 1) for a in sys.argv[3:]]))
        return
    x11, fixes, display = open_display()
    if sys.argv[1:] == ["now"]:
        print(f"0 {shown(x11, fixes, display)}")
        return
    if len(sys.argv) != 3 or sys.argv[1] != "watch":
        sys.exit(__doc__)
    start = time.monotonic()
    last = None
    while time.monotonic() - start < float(sys.argv[2]):
        image = shown(x11, fixes, display)
        if image != last:
            print(f"{int((time.monotonic() - start) * 1000)} {image}", flush=True)
            last = image
        time.sleep(0.002)


if __name__ == "__main__":
    main()
