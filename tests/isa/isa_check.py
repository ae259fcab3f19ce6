#!/usr/bin/env python3
"""The instruction set of the deliverables, read off their disassembly.

The 32-bit programs run on every processor of the boards they serve, Athlons and Durons without
SSE among them: i686 and x87 only. The kernel driver uses no floating point at all. The static
runtime and the static libraries linked into each program (zlib) count as the program's own code.

  isa_check.py --objdump32 OBJDUMP --folder32 DIR --expect NAME... [--linked NAME:FUNCTION...]
               [--objdump64 OBJDUMP --driver64 FILE] [--assembler32 AS]

Every expected deliverable must be in DIR; every program (.exe) and driver (.sys) found there is
checked as well. Each --linked function of a library must be among the code checked in that
deliverable, so that a library's code that the checker did not read cannot pass unchecked. With
--assembler32 the checker first proves on small fixtures that it sees what it is meant to see.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

# Registers of MMX, SSE, AVX, AVX-512 and MPX.
SIMD_REGISTER = re.compile(r"%(?:[xyz]mm\d+|mm[0-7]|k[0-7]|bnd[0-3])\b")

# Beyond i686 without naming a SIMD register: SSE's state and cache control, the x87 store that
# came with SSE3, and the integer extensions of later processors.
LATER = {
    "ldmxcsr", "stmxcsr", "sfence", "lfence", "mfence", "clflush", "clflushopt", "clwb",
    "movnti", "prefetch", "prefetchw", "prefetchnta", "prefetcht0", "prefetcht1", "prefetcht2",
    "emms", "femms", "fisttp", "fisttps", "fisttpl", "fisttpll", "monitor", "mwait",
    "rdrand", "rdseed", "rdtscp", "rdpid", "popcnt", "lzcnt", "movbe", "crc32", "crc32b",
    "crc32w", "crc32l", "andn", "bextr", "blsi", "blsmsk", "blsr", "bzhi", "mulx", "pdep", "pext",
    "rorx", "sarx", "shlx", "shrx", "adcx", "adox", "xgetbv", "xsetbv", "xsave", "xsaveopt",
    "xsavec", "xrstor", "xbegin", "xend", "xabort", "xtest", "cmpxchg16b",
}
# Encodings that older processors execute as what they always were: "tzcnt" is rep bsf (the
# compiler uses it where bsf gives the same answer), "pause" is rep nop, "endbr32" a hint nop.
KEEPS_OLD_MEANING = {"tzcnt", "pause", "endbr32"}

# Runtime code that reaches beyond i686 only after CPUID said the processor has it.
# (label pattern, instructions it may use, guard it must contain or None, why)
GUARDED = [
    (re.compile(r"^_fe(setround|clearexcept|getenv|setenv|raiseexcept|testexcept|holdexcept"
                r"|updateenv|getexceptflag|setexceptflag)$"),
     {"ldmxcsr", "stmxcsr"}, re.compile(r"\tcpuid|call .*<___mingw_has_sse>"),
     "the C runtime's floating-point environment touches MXCSR only where CPUID reports SSE"),
    (re.compile(r"__x86_rd(rand|seed|seed_rdrand)EPv"), {"rdrand", "rdseed"}, None,
     "std::random_device chooses these only when CPUID reports RDRAND or RDSEED"),
]

# Data that the linker places in the code section: exception tables and constructor lists.
DATA_LABEL = re.compile(r"^(\.gcc_except_table|\.ctors|\.dtors|_*[CD]TOR_LIST__)")

LABEL = re.compile(r"^[0-9a-f]+ <(.+)>:$")
INSTRUCTION = re.compile(r"^\s*[0-9a-f]+:\t(.*)$")
PREFIXES = {"rep", "repz", "repe", "repnz", "repne", "lock", "data16", "data32", "addr16",
            "addr32", "cs", "ds", "es", "fs", "gs", "ss", "notrack", "bnd", "xacquire",
            "xrelease"}


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def file_format(objdump, path):
    m = re.search(r"file format (\S+)", run(objdump, "-f", path))
    return m.group(1) if m else "?"


def code_sections(objdump, path):
    lines = run(objdump, "-h", path).splitlines()
    names = []
    for i, line in enumerate(lines[:-1]):
        fields = line.split()
        if len(fields) >= 7 and fields[0].isdigit() and "CODE" in lines[i + 1]:
            names.append(fields[1])
    return names


def instructions(objdump, path):
    """(label, mnemonic, operands, line) of every instruction outside the data regions."""
    out = []
    for section in code_sections(objdump, path):
        label, data = "", False
        for line in run(objdump, "-d", "--no-show-raw-insn", "-j", section, path).splitlines():
            m = LABEL.match(line)
            if m:
                label = m.group(1)
                data = bool(DATA_LABEL.match(label))
                continue
            m = INSTRUCTION.match(line)
            if not m or data:
                continue
            words = m.group(1).split()
            while words and words[0] in PREFIXES:
                words = words[1:]
            if words:
                out.append((label, words[0], " ".join(words[1:]), m.group(1)))
    return out


def kind(mnemonic, operands):
    """"simd", "later", "x87" or None (plain i686 integer code)."""
    if SIMD_REGISTER.search(operands):
        return "simd"
    if mnemonic in KEEPS_OLD_MEANING:
        return None
    if mnemonic in LATER:
        return "later"
    if mnemonic.startswith("f") or mnemonic == "wait":
        return "x87"
    return None


def functions_with_guard(listing):
    text = {}
    for label, _, _, line in listing:
        text.setdefault(label, []).append("\t" + line)
    return {label: "\n".join(lines) for label, lines in text.items()}


def faults(listing, kernel):
    """What the listing of a file may not contain, one line each."""
    if not listing:
        return ["no instructions found (not a program?)"]
    bodies = None
    found = []
    for label, mnemonic, operands, line in listing:
        k = kind(mnemonic, operands)
        if k is None or (k == "x87" and not kernel):
            continue
        if not kernel:
            for pattern, allowed, guard, _ in GUARDED:
                if pattern.search(label) and mnemonic in allowed:
                    if guard is None:
                        break
                    bodies = bodies or functions_with_guard(listing)
                    if guard.search(bodies[label]):
                        break
            else:
                found.append(f"{k}: <{label}> {line}")
            continue
        found.append(f"{k}: <{label}> {line}")
    return found


def check_file(objdump, path, expected_format, linked=()):
    name = os.path.basename(path)
    fmt = file_format(objdump, path)
    if fmt != expected_format:
        return [f"{name}: file format {fmt}, expected {expected_format}"]
    kernel = name.lower().endswith(".sys")
    listing = instructions(objdump, path)
    checked = {label for label, _, _, _ in listing}
    return ([f"{name}: {f}" for f in faults(listing, kernel)] +
            [f"{name}: <{f}> not among the code checked" for f in linked if f not in checked])


FIXTURES = [
    # (source, kernel, expected kinds) — what the checker must see in a small object
    ("mulsd %xmm1, %xmm0\nret\n", False, {"simd"}),
    ("cvtsi2sd %eax, %xmm0\nret\n", False, {"simd"}),
    ("movaps %xmm0, (%eax)\nret\n", False, {"simd"}),
    ("paddd %mm1, %mm0\nret\n", False, {"simd"}),
    ("fisttpl (%eax)\nret\n", False, {"later"}),
    ("lfence\npopcnt %eax, %ebx\nret\n", False, {"later"}),
    ("fldl (%eax)\nfmull 8(%eax)\nfstpl (%eax)\nfcomip %st(1), %st\nfcmovbe %st(1), %st\n"
     "cmovne %eax, %ebx\nret\n", False, set()),
    ("fldl (%eax)\nfstpl (%eax)\nret\n", True, {"x87"}),
    ("rep movsl\nrep bsf %eax, %ecx\npause\ncpuid\nrdtsc\nret\n", True, set()),
]


def self_test(assembler, objdump):
    problems = []
    with tempfile.TemporaryDirectory() as work:
        for i, (source, kernel, expected) in enumerate(FIXTURES):
            src, obj = os.path.join(work, f"f{i}.s"), os.path.join(work, f"f{i}.o")
            with open(src, "w") as f:
                f.write(".text\n_f:\n" + source)
            run(assembler, "--32", "-o", obj, src)
            seen = {line.split(":")[0] for line in faults(instructions(objdump, obj), kernel)}
            if seen != expected:
                problems.append(f"fixture {source.splitlines()[0]!r} (kernel={kernel}): "
                                f"sees {sorted(seen)}, expected {sorted(expected)}")
    return problems


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--objdump32", required=True)
    p.add_argument("--folder32", required=True)
    p.add_argument("--expect", nargs="+", required=True)
    p.add_argument("--linked", nargs="+", default=[])
    p.add_argument("--objdump64")
    p.add_argument("--driver64")
    p.add_argument("--assembler32")
    a = p.parse_args()

    problems = self_test(a.assembler32, a.objdump32) if a.assembler32 else []
    if not os.path.isdir(a.folder32):
        problems.append(f"{a.folder32}: no such folder (the 32-bit build is missing)")
        present = []
    else:
        present = sorted(n for n in os.listdir(a.folder32)
                         if n.lower().endswith((".exe", ".sys", ".dll")))
        problems += [f"{n}: missing from {a.folder32}" for n in a.expect if n not in present]
    linked = {}
    for item in a.linked:
        name, _, function = item.partition(":")
        linked.setdefault(name, []).append(function)
    for name in present:
        problems += check_file(a.objdump32, os.path.join(a.folder32, name), "pei-i386",
                               linked.get(name, ()))
        print(f"checked {name}")
    if a.driver64:
        if not os.path.isfile(a.driver64):
            problems.append(f"{a.driver64}: missing")
        else:
            problems += [f"64-bit {p}" for p in check_file(a.objdump64, a.driver64, "pei-x86-64")]
            print(f"checked 64-bit {os.path.basename(a.driver64)}")
    for problem in problems[:200]:
        print("FAIL " + problem)
    if len(problems) > 200:
        print(f"... and {len(problems) - 200} more")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
