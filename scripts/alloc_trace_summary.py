#!/usr/bin/env python3
"""Groups the allocations a bench traced (GM_ALLOC_TRACE=FILE, see bench/AllocationCounter.h)
by their callers, most frequent first.

usage: alloc_trace_summary.py TRACE_FILE [BINARY] [DEPTH]
BINARY defaults to build/release/bench/gravemaw_bench; DEPTH (game frames shown) to 4.
"""
import collections
import re
import subprocess
import sys

trace = sys.argv[1]
binary = sys.argv[2] if len(sys.argv) > 2 else "build/release/bench/gravemaw_bench"
depth = int(sys.argv[3]) if len(sys.argv) > 3 else 4
exe = binary.rsplit("/", 1)[-1]

stacks = []
offsets = set()
for block in open(trace).read().split("=====\n")[1:]:
    frames = []
    for line in block.strip().split("\n")[2:]:  # past the counter's own frames
        m = re.search(re.escape(exe) + r"\(\+(0x[0-9a-f]+)\)", line)
        if m:
            frames.append(m.group(1))
            offsets.add(m.group(1))
        elif "b2" in line:  # Box2D, by its mangled name
            m = re.search(r"\(([^)+]*)\+", line)
            frames.append("box2d:" + (m.group(1) if m else "?"))
    stacks.append(frames)

offsets = sorted(offsets)
lines = subprocess.run(["addr2line", "-f", "-C", "-e", binary] + [hex(int(o, 16) - 1) for o in offsets],
                       capture_output=True, text=True).stdout.split("\n")
names = {}
for i, o in enumerate(offsets):
    function = re.sub(r"\(.*", "", lines[2 * i])
    names[o] = (function, lines[2 * i + 1].rsplit("/", 1)[-1])

counts = collections.Counter()
for frames in stacks:
    shown = []
    for f in frames:
        if f.startswith("box2d:"):
            shown.append(f)
            continue
        function, where = names[f]
        if "gm::" not in function:
            continue
        shown.append(function.split(" ")[-1] + " @" + where)
        if len(shown) >= depth:
            break
    counts[" <- ".join(shown)] += 1

print("allocations traced:", sum(counts.values()))
for key, n in counts.most_common(40):
    print(n, key)
