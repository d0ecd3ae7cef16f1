#!/usr/bin/env bash
# The shipped content is written the way contributors are asked to write it.
source "$(dirname "$0")/lib/common.bash"

# References are short wherever the field's own type picks the component.
python3 "$SRC/tools/short_references.py" --check "$SRC/content" || fail "long references that can be short (run tools/short_references.py)"
