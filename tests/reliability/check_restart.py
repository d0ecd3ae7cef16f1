#!/usr/bin/env python3
"""After a killed run and the game's own restart on the same data folder: checks that every write
the killed run acknowledged in its trace is on disk, that the store passes integrity_check, and
that the restart's start-up choice is what the marks say. Prints one word (ok, or the first
fault's kind) and a reason.

usage: check_restart.py SCENARIO DATA_FOLDER KILLED_TRACE RESTART_TRACE
SCENARIO: mark (a fresh folder; the run writes the death marks) or clear (a buddy dead on holiday;
the run's rebirth clears the marks)."""
import json
import os
import sqlite3
import sys

scenario, data, killed, restart = sys.argv[1:5]


def events(path):
    out = []
    if os.path.exists(path):
        for line in open(path, encoding="utf-8", errors="replace"):
            try:
                out.append(json.loads(line))
            except ValueError:
                pass  # the last line of a killed run may be cut short
    return out


def verdict(kind, reason=""):
    print(kind, reason)
    sys.exit(0)


acked = [e for e in events(killed) if e.get("event") in ("kv", "file")]
starts = [e["buddy"] for e in events(restart) if e.get("event") == "startup"]
if len(starts) != 1:
    verdict("no-start", f"{len(starts)} start-up choices in the restart")
start = starts[0]

store = os.path.join(data, "prefs.sqlite3")
entries = {}
if os.path.exists(store):
    # Only now, after the game itself has opened, recovered and closed the store.
    db = sqlite3.connect(f"file:{store}?mode=ro", uri=True)
    check = db.execute("PRAGMA integrity_check").fetchall()
    if check != [("ok",)]:
        verdict("integrity", repr(check[:3]))
    entries = {k: v for k, v in db.execute("SELECT key, value FROM entries")}
    db.close()
files = {n: os.path.exists(os.path.join(data, n)) for n in ("RuntimeInitialize.txt", "Player-prev (1).txt")}

for e in acked:
    if e["event"] == "kv" and e["op"] == "set" and entries.get(e["key"]) != e["value"]:
        verdict("lost", f"acknowledged {e['key']}={e['value']} reads {entries.get(e['key'])}")
    if e["event"] == "kv" and e["op"] == "erase-all" and entries:
        verdict("lost", f"acknowledged erase-all, store holds {sorted(entries)}")
    if e["event"] == "file" and files.get(e["name"]) != (e["op"] == "create"):
        verdict("lost", f"acknowledged {e['op']} of {e['name']}")

marked = entries.get("Dead") == 1 or any(files.values())
expected = ("dead-holiday" if entries.get("Holiday") == 1 else "dead") if marked else "alive"
if start != expected:
    verdict("wrong-start", f"start {start}, marks say {expected} (store {entries}, files {files})")
if scenario == "mark" and acked and start == "alive":
    verdict("wrong-start", "a mark was acknowledged, the buddy starts alive")
if scenario == "clear" and start == "dead":
    verdict("lost", "the holiday was lost: the buddy starts dead but not on holiday")
verdict("ok", start)
