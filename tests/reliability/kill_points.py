#!/usr/bin/env python3
"""Reads a reference strace log (strace -f -y -s 400) of one run and lists the run's mutating
system calls on the data folder, one a line: SYSCALL N PHASE WHAT, where N counts that system
call's invocations from the start of the run (as strace --inject=SYSCALL:when=N does) and PHASE is
"write" between the run's start-up choice and its last acknowledged store or file write (the
marking or the clearing), "other" before and after it.

usage: kill_points.py STRACE_LOG DATA_FOLDER TRACE_FILE"""
import re
import sys

log, data, trace = sys.argv[1:4]
line_re = re.compile(r'^(\d+)\s+(\w+)\((.*)$')
writes = {"write", "pwrite64", "writev", "pwritev", "pwritev2", "fsync", "fdatasync", "ftruncate",
          "fallocate", "unlink", "unlinkat", "rename", "renameat", "renameat2", "mkdir", "mkdirat",
          "rmdir", "link", "linkat", "symlink", "symlinkat"}
counts = {}
points = []
started = False
last_ack = -1
for raw in open(log, encoding="utf-8", errors="replace"):
    m = line_re.match(raw)
    if not m:
        continue
    name, args = m.group(2), m.group(3)
    counts[name] = counts.get(name, 0) + 1
    if trace in args:
        # The game's own trace: where the start-up choice and the acknowledged writes are.
        if '\\"event\\":\\"startup\\"' in args:
            started = True
        if started and re.search(r'\\"event\\":\\"(kv|file)\\"', args):
            last_ack = len(points)
        continue
    if data not in args or "buddy.log" in args:
        continue
    if name in ("open", "openat", "creat"):
        if not re.search(r'O_CREAT|O_TRUNC|O_WRONLY|O_RDWR', args) or "O_DIRECTORY" in args:
            continue
    elif name not in writes:
        continue
    what = re.sub(r'\s+', ' ', args)[:110]
    points.append([name, counts[name], "start" if not started else "after", what])

for i, p in enumerate(points):
    if p[2] == "after" and i < last_ack:
        p[2] = "write"
for name, n, phase, what in points:
    print(name, n, phase, what)
