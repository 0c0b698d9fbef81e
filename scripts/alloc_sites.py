#!/usr/bin/env python3
"""Names the allocation call stacks the benchmarks print with BEAMTOWN_ALLOC_SITES=N.

  BEAMTOWN_ALLOC_SITES=20 build/beamtown_bench --benchmark_filter=BM_RoundFrame 2> sites.txt
  scripts/alloc_sites.py build/beamtown_bench sites.txt

Each stack is shown with its count, as function and file:line (inlined calls included),
leaving out the standard library's frames. Needs addr2line (binutils) and a build with
debug lines (-g1 or more) for file names.
"""
import re
import subprocess
import sys

FRAME = re.compile(r"\(\+(0x[0-9a-f]+)\)")
LIBRARY = re.compile(r"^(std::|__gnu_cxx::|void std::|bool std::|__|operator new)")


def names(binary, offset):
    # The address after the call: step back one byte to land inside the calling line.
    out = subprocess.run(["addr2line", "-f", "-C", "-i", "-s", "-e", binary, hex(int(offset, 16) - 1)],
                         capture_output=True, text=True).stdout.splitlines()
    for function, line in zip(out[0::2], out[1::2]):
        function = re.sub(r"\(.*", "", function)
        if not LIBRARY.match(function):
            yield f"    {function}  {line}"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    binary, report = sys.argv[1], sys.argv[2]
    with open(report) as text:
        for line in text:
            if line.startswith("---") or line.startswith("allocation sites"):
                print(line.rstrip())
                continue
            match = FRAME.search(line)
            if match and binary.split("/")[-1] in line:
                for name in names(binary, match.group(1)):
                    print(name)


if __name__ == "__main__":
    main()
