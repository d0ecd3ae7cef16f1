#!/usr/bin/env bash
# What a real window shows, read back from the X server with xwd. Where OpenGL draws in software,
# as Xvfb's does, the game says so and draws into the window itself; with SDL_RENDER_DRIVER set it
# keeps to the renderer named, and "software" is that window's own framebuffer too. OpenGL is asked
# in a process of its own, once: the game keeps none of its libraries mapped, and a second start
# goes by the remembered answer. Either way the window shows the game's own screenshot, and the
# two renderers' pictures agree but for rounding.
source "$(dirname "$0")/lib/common.bash"
source "$(dirname "$0")/lib/real_window.bash"
command -v xwd >/dev/null || fail "xwd is missing (scripts/setup.sh installs it)"
start_display
SOFTWARE_LINE="window: OpenGL draws in software here"

# shown NAME: the paused intro's screenshot NAME.png, the window's pixels NAME.xwd once it stands
# still, the game's messages NAME.err.
shown() {
    local name=$1
    rm -rf "$DATA"
    start_game "wait 1
key Escape
expect menu panel=pause within 1
frames 30
screenshot $WORK/$name.png
wait 3
quit" --window 960x540
    local i
    for i in $(seq 400); do [ -s "$WORK/$name.png" ] && break; sleep 0.05; done
    [ -s "$WORK/$name.png" ] || { cat "$STDERR" >&2; fail "no screenshot ($name)"; }
    sleep 0.5
    xwd -silent -id "$WIN" >"$WORK/$name.xwd" || fail "xwd could not read the window ($name)"
    cp "/proc/$GAME_PID/maps" "$WORK/$name.maps"
    wait_game
    expect_status 0
    cp "$STDERR" "$WORK/$name.err"
}

NOTE="$XDG_CONFIG_HOME/buddy/opengl-renderer"
shown software
grep -q "$SOFTWARE_LINE (llvmpipe" "$WORK/software.err" || { cat "$WORK/software.err" >&2; fail "no word of the software renderer"; }
grep -q "^renderer llvmpipe" "$NOTE" || fail "the answer was not remembered"
cp "$NOTE" "$WORK/note"
shown remembered
grep -q "$SOFTWARE_LINE (llvmpipe" "$WORK/remembered.err" || fail "the remembered answer was not used"
cmp -s "$NOTE" "$WORK/note" || fail "the remembered answer was asked again"
for name in software remembered; do
    if grep -Eq 'libLLVM|_dri\.so|libGLX_mesa' "$WORK/$name.maps"; then fail "OpenGL's libraries stay mapped ($name)"; fi
done
SDL_RENDER_DRIVER=software shown framebuffer
grep -q "window: SDL_RENDER_DRIVER=software; the game draws into the window itself" "$WORK/framebuffer.err" ||
    { cat "$WORK/framebuffer.err" >&2; fail "SDL_RENDER_DRIVER=software did not draw into the window"; }
if grep -Eq 'libLLVM|libGLX' "$WORK/framebuffer.maps"; then fail "SDL_RENDER_DRIVER=software still went through OpenGL"; fi
SDL_RENDER_DRIVER=opengl shown opengl
if grep -q "$SOFTWARE_LINE" "$WORK/opengl.err"; then fail "SDL_RENDER_DRIVER=opengl was not kept to"; fi

python3 - "$WORK" "$(dirname "$0")/lib" <<'PY' || fail "what the window shows"
import struct, sys
work, lib = sys.argv[1], sys.argv[2]
sys.path.insert(0, lib)
from png_blocks import read_png

def read_xwd(path):
    data = open(path, "rb").read()
    f = struct.unpack(">25I", data[:100])
    header, width, height, order, bpp, line, ncolors = f[0], f[4], f[5], f[7], f[11], f[12], f[19]
    assert bpp == 32, f"{path}: {bpp} bits a pixel"
    pixels = data[header + ncolors * 12:]
    fmt = "<I" if order == 0 else ">I"
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            (v,) = struct.unpack_from(fmt, pixels, y * line + x * 4)
            row.append(bytes(((v >> 16) & 255, (v >> 8) & 255, v & 255)))
        rows.append(row)
    return width, height, rows

def differing(a, b):
    assert (a[0], a[1]) == (b[0], b[1]), f"sizes {a[0]}x{a[1]} and {b[0]}x{b[1]}"
    return sum(p != q for ra, rb in zip(a[2], b[2]) for p, q in zip(ra, rb)) / (a[0] * a[1])

pictures = {}
for name in ("software", "remembered", "framebuffer", "opengl"):
    shot, window = read_png(f"{work}/{name}.png"), read_xwd(f"{work}/{name}.xwd")
    assert (window[0], window[1]) == (960, 540), f"{name}: the window is {window[0]}x{window[1]}"
    off = differing(shot, window)
    assert off == 0, f"{name}: {off:.2%} of the window's pixels are not the screenshot's"
    pictures[name] = shot
# Blending rounds differently in the two: a level or two in a channel, nowhere more.
worst = max(abs(p[i] - q[i]) for ra, rb in zip(pictures["software"][2], pictures["opengl"][2])
            for p, q in zip(ra, rb) for i in range(3))
assert worst <= 3, f"the renderers' pictures differ by {worst} levels in a channel"
PY

echo "real window renderer: ok"
