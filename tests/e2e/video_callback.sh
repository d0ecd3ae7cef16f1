#!/usr/bin/env bash
# The host's completion message, as the script's host line delivers it: "Video_CallBack" reaches
# the bridge object "ADManager"; with no rewarded request waiting it changes nothing (the death
# marks stay where they are), and any other message to the bridge is dropped with a log line.
source "$(dirname "$0")/lib/common.bash"

mkdir -p "$DATA"
: >"$DATA/RuntimeInitialize.txt"
: >"$DATA/Player-prev (1).txt"

run_buddy "$(cat <<'SCRIPT'
wait 0.1
host ADManager Video_CallBack
host ADManager Video_CallBack ""
host ADManager video_callback
expect log "text=Host message \"video_callback\" for \"ADManager\" dropped: no handler registered for it" within 0
host ADManager RebornVideo
expect log "text=Host message \"RebornVideo\" for \"ADManager\" dropped.*" within 0
host "Service Email" Video_CallBack
expect log "text=Host message \"Video_CallBack\" for \"Service Email\" dropped.*" within 0
wait 0.1
quit
SCRIPT
)"
expect_status 0
expect_no_trace '"event":"error"'
expect_no_trace '"event":"(file|kv)"'
expect_no_trace 'Host message \\"Video_CallBack\\" for \\"ADManager\\" dropped'
[ -e "$DATA/RuntimeInitialize.txt" ] && [ -e "$DATA/Player-prev (1).txt" ] || fail "a completion without a request cleared the marks"

# While a rewarded video plays, a completion that comes early is taken as well, and the video's
# own completion after it still finds the bridge.
reward_content
run_buddy "$(cat <<'SCRIPT'
expect video state=playing within 0.1
wait 1
host ADManager Video_CallBack
expect video state=finished within 5
wait 0.1
quit
SCRIPT
)" --content "$WORK/content" --scene Reward
expect_status 0
expect_no_trace 'dropped'
expect_no_trace '"event":"(file|kv)"'
[ -e "$DATA/RuntimeInitialize.txt" ] || fail "the marks went without a rebirth request"
echo "video callback: ok"
