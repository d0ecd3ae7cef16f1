#!/usr/bin/env python3
"""Prints why each skipped test was skipped, from ctest's JUnit report (ctest --output-junit).

Usage: skip_reasons.py REPORT.xml

The reason is what the test said: for a Google Test case, the message given to GTEST_SKIP; for a
script, its last line of output (the scripts end with a line that says why they skip).
"""
import sys
import xml.etree.ElementTree as ET


def reason(case):
    lines = [line.rstrip() for line in (case.findtext("system-out") or "").splitlines()]
    for i, line in enumerate(lines):
        if line.endswith(": Skipped"):
            said = []
            for rest in lines[i + 1:]:
                if rest.startswith("["):
                    break
                said.append(rest.strip())
            if any(said):
                return " ".join(s for s in said if s)
    said = [line for line in lines if line.strip()]
    if said:
        return said[-1].strip()
    skipped = case.find("skipped")
    return (skipped.get("message") if skipped is not None else None) or "no reason given"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    try:
        root = ET.parse(sys.argv[1]).getroot()
    except (OSError, ET.ParseError) as e:
        sys.exit(f"skip_reasons: cannot read {sys.argv[1]}: {e}")
    skipped = [c for c in root.iter("testcase") if c.find("skipped") is not None]
    if not skipped:
        return
    print(f"Skipped ({len(skipped)}), and why:")
    for case in skipped:
        print(f"  {case.get('name')}: {reason(case)}")


if __name__ == "__main__":
    main()
