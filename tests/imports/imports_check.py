#!/usr/bin/env python3
"""The libraries that each shipped program makes the loader bring in, read off its import table.

Every library a program names is loaded before its first line runs, whether or not the program
then uses it, and each one costs every start. A program may name only the libraries of its table
below, and each must name the system's kernel library (which every program calls), so that an
import table that could not be read does not pass as an empty one.

  imports_check.py --objdump OBJDUMP --folder DIR... [--folder-if-built DIR...]

Every program of the table must be in each --folder, and in each --folder-if-built that exists.
"""
import argparse
import os
import re
import subprocess
import sys

WINDOW_PROGRAM = {"kernel32.dll", "msvcrt.dll", "user32.dll", "gdi32.dll"}
ALLOWED = {
    # The driver service is installed and started through the service manager.
    "QvPanel.exe": WINDOW_PROGRAM | {"advapi32.dll"},
    # The tray icon.
    "QvTrayicon.exe": WINDOW_PROGRAM | {"shell32.dll"},
    "Trellisa.exe": WINDOW_PROGRAM,
    "panedrift.exe": WINDOW_PROGRAM,
    "Meshglow.exe": WINDOW_PROGRAM,
    "Qv_I2cIo.sys": {"ntoskrnl.exe", "hal.dll"},
}
KERNEL = {".exe": "kernel32.dll", ".sys": "ntoskrnl.exe"}
DLL_NAME = re.compile(r"^\s*DLL Name:\s*(\S+)\s*$")


def imports(objdump, path):
    out = subprocess.run([objdump, "-p", path], check=True, capture_output=True, text=True).stdout
    return {m.group(1).lower() for m in map(DLL_NAME.match, out.splitlines()) if m}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--folder", action="append", required=True)
    parser.add_argument("--folder-if-built", action="append", default=[])
    args = parser.parse_args()
    folders = args.folder + [f for f in args.folder_if_built if os.path.isdir(f)]
    faults = []
    for folder in folders:
        for name, allowed in sorted(ALLOWED.items()):
            path = os.path.join(folder, name)
            if not os.path.isfile(path):
                faults.append(f"{path}: missing")
                continue
            found = imports(args.objdump, path)
            kernel = KERNEL[os.path.splitext(name)[1]]
            if kernel not in found:
                faults.append(f"{path}: no import of {kernel} seen (imports: {sorted(found)})")
            extra = sorted(found - allowed)
            if extra:
                faults.append(f"{path}: imports {', '.join(extra)} beyond {sorted(allowed)}")
            print(f"{path}: {' '.join(sorted(found))}")
    for f in faults:
        print("FAULT " + f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
