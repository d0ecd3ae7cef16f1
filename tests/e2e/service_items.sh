#!/usr/bin/env bash
# The e-mail line and the more-games and privacy-policy buttons of the main scene: each asks the
# host as it is shown, the desktop host answers from its settings, a press opens the item's page
# (only traced when headless), and the answer "-1" hides the item with its log line.
source "$(dirname "$0")/lib/common.bash"

run_buddy "$(cat <<'SCRIPT'
expect host method=SetEmail "args=\[\"Service Email\",\"setEmail\",\"-1\"\]" within 0
expect host method=SetMoreGame "args=\[\"More Games\",\"setMoreGame\",\"-1\"\]" within 0
expect host method=SetPolicy "args=\[\"Privacy Policy\",\"setPolicy\",\"-1\"\]" within 0
wait 0.2
click "More Games"
expect host method=MoreGame args=\[\] within 0.1
expect page url=https://.*/more-games opened=false within 0.1
click "Privacy Policy"
expect host method=Policy args=\[\] within 0.1
expect page url=https://.*/privacy-policy opened=false within 0.1
host "Service Email" setEmail " -1"
host "More Games" setMoreGame 1
host "More Games" OpenPage x
expect log "text=Host message \"OpenPage\" for \"More Games\" dropped.*" within 0
wait 0.1
click "More Games"
expect page url=https://.*/more-games within 0.1
host "Service Email" setEmail -1
expect log "text=隐藏Service Email" within 0
quit
SCRIPT
)"
expect_status 0
expect_no_trace '"event":"error"'
expect_no_trace '"text":"隐藏(More Games|Privacy Policy)"'
[ "$(grep -c '"event":"page"' "$TRACE")" -eq 3 ] || { cat "$TRACE" >&2; fail "one page a press"; }

# Settings that hide every item: the host answers "-1" to each question.
mkdir -p "$DATA"
printf '{ "hideEmail": true, "hideMoreGame": true, "hidePolicy": true }\n' >"$DATA/host.json"
run_buddy $'wait 0.2\nquit'
expect_status 0
expect_trace '"event":"log","text":"隐藏Service Email"'
expect_trace '"event":"log","text":"隐藏More Games"'
expect_trace '"event":"log","text":"隐藏Privacy Policy"'

# A faulty settings file is reported with its position and the shipped settings stay.
printf '{ "hideEmail": true,\n  "hideMoreGme": true }\n' >"$DATA/host.json"
run_buddy $'wait 0.2\nclick "More Games"\nexpect page within 0.1\nquit'
expect_status 0
expect_trace '"event":"error","text":".*host.json:2:3: unknown host setting \\"hideMoreGme\\"'
expect_no_trace '"text":"隐藏'
echo "service items: ok"
