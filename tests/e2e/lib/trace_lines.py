"""Reads a trace file into one dict a line. A dialogue line names its event in a second "event"
field: the first stays the kind ("event"), the second is kept as "dialogue_event"."""
import json


def _record(pairs):
    d = {}
    for k, v in pairs:
        d["dialogue_event" if k == "event" and "event" in d else k] = v
    return d


def read_trace(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line, object_pairs_hook=_record) for line in f]
