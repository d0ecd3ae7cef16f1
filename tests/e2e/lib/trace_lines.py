"""Reads a trace file into one dict a line, and refuses a line that names a key twice."""
import json


def _record(pairs):
    keys = [k for k, _ in pairs]
    dupes = sorted({k for k in keys if keys.count(k) > 1})
    if dupes:
        raise ValueError(f"trace line repeats {', '.join(dupes)}: {pairs}")
    return dict(pairs)


def read_trace(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line, object_pairs_hook=_record) for line in f]
