#!/usr/bin/env bash
# Self-voicing against a real speech-dispatcher, started here with an output module of its own
# that writes down what it is given to say (language and text) in place of a sound card. With the
# lines waiting for a press, every line of the intro reaches the service whole, in English and
# in Chinese. The game runs in a window (Xvfb) so that its waits are real time for the service.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/real_window.bash"

if ! command -v speech-dispatcher >/dev/null || [ ! -x /usr/lib/speech-dispatcher-modules/sd_generic ]; then
    echo "self-voicing: skipped (speech-dispatcher, Debian's package, is not installed)"
    exit 77
fi

export XDG_RUNTIME_DIR="$WORK/run"
mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher" "$WORK/speechd/modules"
chmod 700 "$XDG_RUNTIME_DIR"
SPOKEN="$WORK/spoken.txt"
: >"$SPOKEN"
cat >"$WORK/speechd/speechd.conf" <<CONF
LogLevel 3
LogDir "$WORK/speechd"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "recorder" "sd_generic" "recorder.conf"
DefaultModule recorder
LanguageDefaultModule "zh" "recorder"
CONF
cat >"$WORK/speechd/modules/recorder.conf" <<CONF
GenericExecuteSynth "printf '%s|%s\\\\n' \'\$LANGUAGE\' \'\$DATA\' >> $SPOKEN"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "zh" "zh" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "zh" "MALE1" "zh"
CONF
speech-dispatcher -s -t 0 -C "$WORK/speechd" -m /usr/lib/speech-dispatcher-modules -L "$WORK/speechd" \
    >"$WORK/speechd/out.txt" 2>&1 &
REAL_PIDS+=($!)
for i in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break; sleep 0.05; done
if [ ! -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ]; then
    echo "self-voicing: skipped (speech-dispatcher cannot run here: $(tail -3 "$WORK/speechd/speech-dispatcher.log" "$WORK/speechd/out.txt" 2>/dev/null | tr '\n' ' '))"
    exit 77
fi

start_display
mkdir -p "$XDG_CONFIG_HOME/buddy"
echo '{"selfVoicing": true, "linesWait": true}' >"$XDG_CONFIG_HOME/buddy/settings.json"
SCRIPT='expect startup buddy=alive within 30
wait 1
key Space
expect dialogue name=intro_hello line=0 within 20
expect dialogue_wait within 20
wait 1.5
key Space
expect dialogue name=intro_hello line=1 within 20
expect dialogue_wait within 20
wait 1.5
quit'
for language in en zh; do
    : >"$SPOKEN"
    start_game "$SCRIPT" --language "$language"
    wait_game
    expect_status 0
    sleep 0.5
    python3 - "$TRACE" "$SPOKEN" "$language" "$SRC/tests/e2e/lib" <<'PY'
import re, sys
sys.path.insert(0, sys.argv[4])
from trace_lines import read_trace
events = read_trace(sys.argv[1])
language = sys.argv[3]
spoken = [l.split("|", 1) for l in open(sys.argv[2], encoding="utf-8").read().splitlines() if "|" in l]
said = [e for e in events if e["event"] == "speech"]
lines = [e for e in events if e["event"] == "dialogue"]
assert len(lines) == 2 and len(said) == 3, (lines, said)
assert all(e["language"] == language for e in said), said
# The service heard what the game handed it, whole, in the line's language (the module says it
# a sentence at a time and may leave out punctuation and blanks).
def letters(text):
    return re.sub(r"[\W_]+", "", text)
assert all(lang == language for lang, _ in spoken), spoken
heard = "".join(letters(text) for _, text in spoken)
for e in said:
    assert letters(e["text"]) in heard, (e["text"], spoken)
    heard = heard[heard.index(letters(e["text"])) + len(letters(e["text"])):]
PY
done

# Each button that takes the keyboard focus is named as the player sees it (its label, or what its
# icon means), in the run's language; V turns the speech off again.
for language in en zh; do
    DATA="$WORK/data-focus-$language"
    echo '{"selfVoicing": true}' >"$XDG_CONFIG_HOME/buddy/settings.json"
    run_buddy 'wait 3
key Space
expect dialogue name=intro_hello line=0 within 1
expect button "name=Clear Food Button" state=shown within 60
idle within 30
key Tab
expect focus within 1
key Tab
expect focus within 1
key Tab
expect focus within 1
key V
expect settings selfVoicing=false within 1
key Tab
expect focus within 1' --language "$language"
    expect_status 0
    check_trace <<PY
focus = [e for e in events if e["event"] == "focus"]
said = [e["text"] for e in events if e["event"] == "speech"]
names = {"en": {"Quit Button": "Quit", "Feed Button": "Feed", "Clear Food Button": "Clear"},
         "zh": {"Quit Button": "退出", "Feed Button": "喂食", "Clear Food Button": "收拾"}}["$language"]
assert len(focus) == 4, focus
for e in focus[:3]:
    assert e["name"] in names, focus
    assert said.count(names[e["name"]]) == 1, (e, said)
# Turned off by V: the fourth button is not spoken.
assert said.count(names.get(focus[3]["name"], "?")) <= 1, said
PY
done
