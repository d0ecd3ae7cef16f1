#!/usr/bin/env python3
"""Synthesises every sound effect and music loop of the game.

Writes 16-bit mono PCM WAV masters to tools/audio/SFX and tools/audio/Loops and
encodes each with oggenc (Debian's vorbis-tools) into content/Audio/SFX and
content/Audio/Loops, the files the game plays. Only the standard library is used
and every random choice comes from fixed seeds, so running it twice gives
byte-identical files.

    python3 tools/gen_audio.py            # write everything
    python3 tools/gen_audio.py munch ui   # only sounds whose name contains a word
"""

import array
import math
import os
import random
import sys
import subprocess
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The lossless masters are kept beside the generator (tests hold the shipped files against them);
# the game ships them as Ogg Vorbis in content/Audio.
MASTER_DIR = os.path.join(ROOT, "tools", "audio")
CONTENT_DIR = os.path.join(ROOT, "content", "Audio")
SFX_DIR = "SFX"
LOOP_DIR = "Loops"
# oggenc's quality 5 (about 80 kbit/s for these 22 kHz mono files): the smallest setting whose
# piece keeps its loudness within 0.25 dB of its master and its loop seams clean (bench/README.md).
OGG_QUALITY = "5"

FX_RATE = 44100      # short effects keep their sparkle
MUSIC_RATE = 22050   # long pieces stay small

TWO_PI = 2.0 * math.pi

PEAK_LIMIT = 10 ** (-1.0 / 20)      # -1 dBFS
FX_LOUDNESS_DB = -16.0              # loudest 150 ms window of an effect
MUSIC_LOUDNESS_DB = -22.0           # whole-file RMS of music and ambience


# ---------------------------------------------------------------- basics

def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


def zeros(n):
    return [0.0] * n


def secs(t, sr):
    return int(round(t * sr))


def mix_into(dst, src, start, gain=1.0, wrap=False):
    """Adds src into dst from sample start; with wrap, whatever runs past the
    end comes in again at the beginning, which is what makes a loop seamless."""
    n = len(dst)
    if wrap:
        start %= n
        for i, v in enumerate(src):
            dst[(start + i) % n] += v * gain
        return
    end = min(n, start + len(src))
    for i in range(max(0, start), end):
        dst[i] += src[i - start] * gain


def scale(x, g):
    return [v * g for v in x]


def noise(n, rng):
    r = rng.random
    return [r() * 2.0 - 1.0 for _ in range(n)]


def exp_env(n, sr, tau, attack=0.002):
    """Quick raised-cosine attack, then an exponential decay with time constant tau."""
    a = max(1, secs(attack, sr))
    k = math.exp(-1.0 / (tau * sr))
    out = [0.0] * n
    v = 1.0
    for i in range(n):
        if i < a:
            out[i] = 0.5 - 0.5 * math.cos(math.pi * i / a)
        else:
            v *= k
            out[i] = v
    return out


def adsr(n, sr, attack, decay, sustain, release, hold=None):
    """Linear attack, exponential-ish decay to sustain, held until hold seconds
    (default: until release must start), then a cosine release to silence."""
    a = max(1, secs(attack, sr))
    r = max(1, secs(release, sr))
    h = n - r if hold is None else min(n - r, secs(hold, sr))
    h = max(h, 0)
    kd = math.exp(-1.0 / (max(decay, 1e-4) * sr))
    out = [0.0] * n
    level = 0.0
    d = 1.0
    for i in range(n):
        if i < a:
            level = i / a
        elif i < h:
            d *= kd
            level = sustain + (1.0 - sustain) * d
        else:
            if i == h:
                rel_start = level
            j = i - h
            level = rel_start * (0.5 + 0.5 * math.cos(math.pi * min(1.0, j / r)))
        out[i] = level
    return out


def apply_env(x, env):
    return [a * b for a, b in zip(x, env)]


def fade(x, sr, fade_in=0.0, fade_out=0.0):
    n = len(x)
    fi = secs(fade_in, sr)
    fo = secs(fade_out, sr)
    for i in range(min(fi, n)):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(min(fo, n)):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return x


# ---------------------------------------------------------------- filters

def lowpass(x, sr, cutoff, state=0.0):
    a = 1.0 - math.exp(-TWO_PI * cutoff / sr)
    y = state
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    return out


def lowpass_sweep(x, sr, cutoffs):
    """One-pole low-pass whose cutoff follows a per-sample list."""
    y = 0.0
    out = [0.0] * len(x)
    c = TWO_PI / sr
    for i, v in enumerate(x):
        a = 1.0 - math.exp(-c * cutoffs[i])
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, sr, cutoff):
    lp = lowpass(x, sr, cutoff)
    return [a - b for a, b in zip(x, lp)]


def bandpass(x, sr, centre, q=2.0):
    """State-variable band-pass; centre may be a number or a per-sample list."""
    low = band = 0.0
    damp = 1.0 / q
    out = [0.0] * len(x)
    varying = isinstance(centre, list)
    f = 2.0 * math.sin(math.pi * min(centre, sr / 6.5) / sr) if not varying else 0.0
    for i, v in enumerate(x):
        if varying:
            f = 2.0 * math.sin(math.pi * min(centre[i], sr / 6.5) / sr)
        high = v - low - damp * band
        band += f * high
        low += f * band
        out[i] = band
    return out


def reverb(x, sr, wet=0.2, size=1.0, damping=0.35, tail=0.0):
    """Small Schroeder room: four damped combs into two all-passes."""
    n = len(x) + secs(tail, sr)
    dry = x + [0.0] * (n - len(x))
    combs_ms = [29.7, 37.1, 41.1, 43.7]
    fb = 0.70 + 0.12 * min(size, 1.5)
    acc = [0.0] * n
    for ms in combs_ms:
        d = max(1, secs(ms * size / 1000.0, sr))
        buf = [0.0] * d
        idx = 0
        lp = 0.0
        for i in range(n):
            out = buf[idx]
            lp = out * (1.0 - damping) + lp * damping
            buf[idx] = dry[i] + lp * fb
            idx += 1
            if idx == d:
                idx = 0
            acc[i] += out
    for ms, g in ((5.0, 0.7), (1.7, 0.7)):
        d = max(1, secs(ms / 1000.0, sr))
        buf = [0.0] * d
        idx = 0
        for i in range(n):
            b = buf[idx]
            v = acc[i]
            y = -g * v + b
            buf[idx] = v + g * y
            idx += 1
            if idx == d:
                idx = 0
            acc[i] = y
    w = wet * 0.25
    return [d_ * (1.0 - wet * 0.5) + a * w for d_, a in zip(dry, acc)]


def echo(x, sr, delay, feedback=0.35, mix=0.3, tail=0.0, tone=3000.0):
    n = len(x) + secs(tail, sr)
    dry = x + [0.0] * (n - len(x))
    d = secs(delay, sr)
    buf = [0.0] * n
    a = 1.0 - math.exp(-TWO_PI * tone / sr)
    lp = 0.0
    for i in range(n):
        fbv = buf[i - d] if i >= d else 0.0
        lp += a * (fbv - lp)
        buf[i] = dry[i] + lp * feedback
    return [dv + (bv - dv) * mix for dv, bv in zip(dry, buf)]


def circular(fn, x, *args, **kwargs):
    """Runs a filter as if the loop had always been playing: the buffer is
    processed twice in a row and the second pass is kept, so the filter's and
    the reverb's state at the start equal their state at the end."""
    n = len(x)
    y = fn(x + x, *args, **kwargs)
    out = y[n:2 * n]
    # whatever rang on past the second copy (a reverb tail) folds back in
    for i in range(2 * n, len(y)):
        out[i % n] += y[i]
    return out


# ---------------------------------------------------------------- oscillators

_tables = {}


def table(shape, nharm, size=2048):
    """One band-limited cycle of a timbre, built additively and cached."""
    key = (shape, nharm, size)
    if key in _tables:
        return _tables[key]
    amps = []
    for k in range(1, nharm + 1):
        if shape == "sine":
            a = 1.0 if k == 1 else 0.0
        elif shape == "saw":
            a = 1.0 / k
        elif shape == "square":
            a = 1.0 / k if k % 2 else 0.0
        elif shape == "tri":
            a = (1.0 / (k * k)) * (1 if (k // 2) % 2 == 0 else -1) if k % 2 else 0.0
        elif shape == "soft":      # warm and hollow, for pads and stabs
            a = 1.0 / (k ** 1.6) * (1.0 if k % 2 else 0.45)
        elif shape == "reed":      # square-ish lead without the buzz
            a = 1.0 / k ** 1.25 * (1.0 if k % 2 else 0.3)
        else:
            raise ValueError(shape)
        amps.append(a)
    t = [0.0] * (size + 1)
    for k, a in enumerate(amps, start=1):
        if a == 0.0:
            continue
        for i in range(size):
            t[i] += a * math.sin(TWO_PI * k * i / size)
    peak = max(abs(v) for v in t) or 1.0
    t = [v / peak for v in t]
    t[size] = t[0]
    _tables[key] = t
    return t


def osc(shape, freq, n, sr, phase=0.0, vibrato=0.0, vib_rate=5.0, vib_delay=0.0,
        glide=None):
    """Wavetable oscillator. freq is a number or a per-sample list; vibrato is a
    depth in semitones that fades in after vib_delay; glide multiplies the
    pitch by a per-sample list."""
    f_max = max(freq) if isinstance(freq, list) else freq
    if glide:
        f_max *= max(glide)
    nharm = max(1, min(40, int(sr * 0.45 / max(f_max * (1 + vibrato * 0.06), 1.0))))
    t = table(shape, nharm)
    size = len(t) - 1
    out = [0.0] * n
    ph = phase
    inv = 1.0 / sr
    vd = vib_delay * sr
    for i in range(n):
        f = freq[i] if isinstance(freq, list) else freq
        if glide:
            f *= glide[i]
        if vibrato:
            depth = vibrato * min(1.0, max(0.0, (i - vd) / (0.25 * sr)))
            f *= 2 ** (depth * math.sin(TWO_PI * vib_rate * i * inv) / 12.0)
        idx = ph * size
        j = int(idx)
        fr = idx - j
        out[i] = t[j] + (t[j + 1] - t[j]) * fr
        ph += f * inv
        ph -= int(ph)
    return out


def sine_sweep(f_start, f_end, n, sr, curve=0.02):
    """Sine whose pitch slides exponentially from f_start to f_end (time
    constant curve seconds)."""
    out = [0.0] * n
    ph = 0.0
    k = math.exp(-1.0 / (curve * sr))
    g = 1.0
    for i in range(n):
        f = f_end + (f_start - f_end) * g
        g *= k
        out[i] = math.sin(ph)
        ph += TWO_PI * f / sr
    return out


def partials(freq, n, sr, parts, detune_cents=0.0, phase_rng=None):
    """Sum of sine partials [(ratio, amplitude, decay_tau)], each decaying on
    its own; the bell and mallet sounds are made of this."""
    out = [0.0] * n
    for ratio, amp, tau in parts:
        f = freq * ratio * 2 ** (detune_cents / 1200.0)
        if f >= sr * 0.45:
            continue
        ph = phase_rng.random() * TWO_PI if phase_rng else 0.0
        w = TWO_PI * f / sr
        k = math.exp(-1.0 / (tau * sr))
        a = amp
        for i in range(n):
            out[i] += a * math.sin(ph + w * i)
            a *= k
    return out


# ---------------------------------------------------------------- instruments

def mallet(note, dur, sr, vel=1.0, bright=1.0):
    """Kalimba/marimba-like tone: fundamental plus fast-dying overtones."""
    f = midi_hz(note)
    n = secs(dur + 1.2, sr)
    s = partials(f, n, sr, [(1.0, 1.0, 0.55), (2.0, 0.12, 0.25),
                           (3.96, 0.22 * bright, 0.06), (9.2, 0.06 * bright, 0.015)])
    env = adsr(n, sr, 0.003, 0.3, 0.6, 0.25, hold=dur + 0.6)
    return scale(apply_env(s, env), vel)


def epiano(note, dur, sr, vel=1.0):
    """Soft electric-piano tone with a bell-like tine on the attack."""
    f = midi_hz(note)
    n = secs(dur + 0.6, sr)
    s = partials(f, n, sr, [(1.0, 1.0, 1.4), (2.0, 0.25, 0.5),
                           (3.0, 0.06, 0.3), (7.0, 0.05, 0.03)])
    env = adsr(n, sr, 0.004, 0.8, 0.55, 0.45, hold=dur)
    return scale(apply_env(s, env), vel)


def pad(note, dur, sr, vel=1.0, rng=None):
    """Three slightly detuned soft voices, low-passed, slow to swell."""
    f = midi_hz(note)
    n = secs(dur + 1.5, sr)
    rng = rng or random.Random(note)
    s = zeros(n)
    for cents in (-7.0, 0.0, 6.0):
        v = osc("soft", f * 2 ** (cents / 1200.0), n, sr, phase=rng.random())
        mix_into(s, v, 0, 1.0 / 3)
    s = lowpass(s, sr, 1400.0)
    env = adsr(n, sr, 0.9, 1.0, 0.85, 1.4, hold=dur)
    return scale(apply_env(s, env), vel)


def flute(note, dur, sr, vel=1.0, rng=None):
    """Breathy sine lead with delayed vibrato."""
    f = midi_hz(note)
    n = secs(dur + 0.35, sr)
    rng = rng or random.Random(note * 7)
    tone = osc("tri", f, n, sr, vibrato=0.18, vib_rate=5.2, vib_delay=0.18)
    body = osc("sine", f, n, sr, vibrato=0.18, vib_rate=5.2, vib_delay=0.18)
    breath = bandpass(noise(n, rng), sr, f * 2.0, q=3.0)
    s = [0.35 * a + 0.65 * b + 0.08 * c for a, b, c in zip(tone, body, breath)]
    env = adsr(n, sr, 0.06, 0.2, 0.8, 0.3, hold=dur)
    return scale(apply_env(s, env), vel)


def soft_bass(note, dur, sr, vel=1.0):
    f = midi_hz(note)
    n = secs(dur + 0.3, sr)
    s = partials(f, n, sr, [(1.0, 1.0, 2.0), (2.0, 0.3, 0.4), (3.0, 0.08, 0.2)])
    env = adsr(n, sr, 0.01, 0.5, 0.7, 0.2, hold=dur)
    return scale(apply_env(s, env), vel)


def pluck_bass(note, dur, sr, vel=1.0):
    """Round, punchy bass for the battle: saw through a closing low-pass."""
    f = midi_hz(note)
    n = secs(dur + 0.08, sr)
    s = osc("saw", f, n, sr)
    cut = [300.0 + 1400.0 * math.exp(-i / (0.05 * sr)) for i in range(n)]
    s = lowpass_sweep(lowpass_sweep(s, sr, cut), sr, cut)
    sub = osc("sine", f, n, sr)
    s = [a * 1.4 + b * 0.6 for a, b in zip(s, sub)]
    env = adsr(n, sr, 0.004, 0.12, 0.6, 0.06, hold=dur)
    return scale(apply_env(s, env), vel)


def lead(note, dur, sr, vel=1.0):
    f = midi_hz(note)
    n = secs(dur + 0.12, sr)
    a = osc("reed", f, n, sr, vibrato=0.25, vib_rate=5.8, vib_delay=0.12)
    b = osc("reed", f * 2 ** (8 / 1200.0), n, sr, phase=0.3, vibrato=0.25,
            vib_rate=5.8, vib_delay=0.12)
    s = lowpass([x + y for x, y in zip(a, b)], sr, 3200.0)
    env = adsr(n, sr, 0.008, 0.15, 0.75, 0.1, hold=dur)
    return scale(apply_env(s, env), vel * 0.5)


def stab(note, dur, sr, vel=1.0):
    f = midi_hz(note)
    n = secs(dur + 0.05, sr)
    s = osc("soft", f, n, sr)
    s = [v + w for v, w in zip(s, osc("soft", f * 1.004, n, sr, phase=0.5))]
    env = adsr(n, sr, 0.003, 0.06, 0.35, 0.04, hold=dur)
    return scale(lowpass(apply_env(s, env), sr, 2400.0), vel * 0.5)


def kick(sr, vel=1.0):
    n = secs(0.32, sr)
    body = sine_sweep(150.0, 48.0, n, sr, curve=0.03)
    env = exp_env(n, sr, 0.11, attack=0.001)
    click = lowpass(noise(secs(0.004, sr), random.Random(11)), sr, 4000.0)
    s = apply_env(body, env)
    mix_into(s, click, 0, 0.25)
    return scale(s, vel)


def snare(sr, vel=1.0, rng=None):
    rng = rng or random.Random(22)
    n = secs(0.22, sr)
    tone = apply_env(sine_sweep(260.0, 185.0, n, sr, 0.02), exp_env(n, sr, 0.05, 0.001))
    nz = lowpass(bandpass(noise(n, rng), sr, 2000.0, q=0.8), sr, 5000.0)
    nz = apply_env(nz, exp_env(n, sr, 0.06, 0.001))
    return [vel * (0.45 * a + 1.1 * b) for a, b in zip(tone, nz)]


def hat(sr, vel=1.0, rng=None, open_=False):
    rng = rng or random.Random(33)
    n = secs(0.25 if open_ else 0.06, sr)
    nz = highpass(noise(n, rng), sr, 3000.0)
    return scale(apply_env(nz, exp_env(n, sr, 0.08 if open_ else 0.014, 0.0005)), vel)


def shaker(sr, vel=1.0, rng=None):
    rng = rng or random.Random(44)
    n = secs(0.09, sr)
    nz = bandpass(noise(n, rng), sr, 5500.0, q=1.2)
    env = adsr(n, sr, 0.02, 0.03, 0.3, 0.04)
    return scale(apply_env(nz, env), vel)


# ---------------------------------------------------------------- the voice

def formant_gain(freq, formants):
    g = 0.0
    for fc, bw, amp in formants:
        x = (freq - fc) / bw
        g += amp / (1.0 + x * x)
    return g


def voice(sr, dur, pitch_fn, vowel_fn, env, breath=0.03, rng=None, vib=(0.0, 5.5)):
    """Additive formant voice: the harmonics of a glottal tone, each weighted
    by the vowel's resonances at that moment. pitch_fn and vowel_fn take the
    position 0..1 in the sound; vowel_fn gives [(centre, bandwidth, gain)]."""
    n = len(env)
    rng = rng or random.Random(5)
    out = [0.0] * n
    nh = 24
    phases = [rng.random() * 0.2 for _ in range(nh)]
    ph = 0.0
    for i in range(n):
        p = i / n
        f0 = pitch_fn(p)
        if vib[0]:
            f0 *= 2 ** (vib[0] * math.sin(TWO_PI * vib[1] * i / sr) / 12.0)
        if i % 32 == 0:
            fm = vowel_fn(p)
            weights = []
            for k in range(1, nh + 1):
                fk = k * f0
                if fk > min(6500.0, sr * 0.45):
                    weights.append(0.0)
                else:
                    weights.append(formant_gain(fk, fm) / (k ** 0.6))
        ph += f0 / sr
        ph -= int(ph)
        s = 0.0
        base = TWO_PI * ph
        for k in range(nh):
            w = weights[k]
            if w:
                s += w * math.sin(base * (k + 1) + phases[k])
        out[i] = s
    if breath:
        nz = bandpass(noise(n, rng), sr, 3000.0, q=1.5)
        out = [a + breath * b for a, b in zip(out, nz)]
    return apply_env(lowpass(out, sr, 7000.0), env)


def lerp(a, b, t):
    return a + (b - a) * t


def vowel_mix(v1, v2, t):
    return [(lerp(a[0], b[0], t), lerp(a[1], b[1], t), lerp(a[2], b[2], t))
            for a, b in zip(v1, v2)]


VOWEL_U = [(360.0, 90.0, 1.0), (820.0, 120.0, 0.45), (2500.0, 220.0, 0.08)]
VOWEL_A = [(760.0, 120.0, 1.0), (1250.0, 140.0, 0.7), (2700.0, 250.0, 0.15)]
VOWEL_AW = [(640.0, 110.0, 1.0), (1000.0, 130.0, 0.65), (2600.0, 240.0, 0.1)]
VOWEL_O = [(480.0, 100.0, 1.0), (900.0, 120.0, 0.5), (2500.0, 240.0, 0.08)]


def buddy_voice_1():
    sr = FX_RATE
    dur = 0.072
    n = secs(dur, sr)

    def pitch(p):  # a tiny rise and fall makes it sound like a syllable
        return 500.0 * (1.0 + 0.10 * math.sin(math.pi * min(1.0, p * 1.3)) - 0.04 * p)

    def vowel(p):  # "wa": rounded lips opening up
        return vowel_mix(VOWEL_U, VOWEL_A, min(1.0, p * 2.2))

    env = [0.0] * n
    a = secs(0.006, sr)
    r = secs(0.032, sr)
    for i in range(n):
        if i < a:
            env[i] = 0.5 - 0.5 * math.cos(math.pi * i / a)
        elif i > n - r:
            env[i] = 0.5 + 0.5 * math.cos(math.pi * (i - (n - r)) / r)
        else:
            env[i] = 1.0 - 0.15 * (i - a) / (n - r - a)
    s = voice(sr, dur, pitch, vowel, env, breath=0.02, rng=random.Random(101))
    return s, sr


def awww():
    """A fond little chorus of 'awww': falling pitch, rounded vowel."""
    sr = FX_RATE
    dur = 1.05
    n = secs(dur, sr)
    out = zeros(n + secs(0.5, sr))
    rng = random.Random(202)
    for j, (base, offs, gain) in enumerate(((470.0, 0.0, 1.0), (500.0, 0.03, 0.6),
                                            (445.0, 0.05, 0.6))):
        m = n - secs(offs, sr)

        def pitch(p, base=base):
            rise = 1.0 + 0.08 * math.sin(math.pi * min(1.0, p * 3.0))
            return base * rise * (1.0 - 0.28 * p * p)

        def vowel(p):
            return vowel_mix(VOWEL_AW, VOWEL_O, min(1.0, max(0.0, (p - 0.3) / 0.7)))

        env = adsr(m, sr, 0.09, 0.3, 0.8, 0.35)
        s = voice(sr, m / sr, pitch, vowel, env, breath=0.05, rng=rng,
                  vib=(0.25 + 0.05 * j, 5.2 + 0.4 * j))
        mix_into(out, s, secs(offs, sr), gain)
    return reverb(out, sr, wet=0.3, size=1.1), sr


# ---------------------------------------------------------------- effects

def chunk_press(sr, body=(190.0, 80.0), clack_hz=1700.0, ring_hz=1150.0, latch=True,
                seed=1):
    rng = random.Random(seed)
    n = secs(0.2, sr)
    out = zeros(n)
    m = secs(0.09, sr)
    thump = apply_env(sine_sweep(body[0], body[1], m, sr, 0.018),
                      exp_env(m, sr, 0.032, 0.0015))
    mix_into(out, thump, 0, 1.7)
    c = secs(0.04, sr)
    clack = apply_env(bandpass(noise(c, rng), sr, clack_hz, q=2.5),
                      exp_env(c, sr, 0.007, 0.0008))
    mix_into(out, clack, 0, 1.0)
    tick = apply_env(highpass(noise(secs(0.004, sr), rng), sr, 3000.0),
                     exp_env(secs(0.004, sr), sr, 0.001, 0.0003))
    mix_into(out, tick, 0, 0.35)
    ring = partials(ring_hz, secs(0.08, sr), sr, [(1.0, 0.12, 0.02), (2.02, 0.05, 0.012)])
    mix_into(out, apply_env(ring, exp_env(len(ring), sr, 0.03, 0.001)), 0, 1.0)
    if latch:  # the key bottoming out a moment after the press
        d = secs(0.038, sr)
        l2 = apply_env(bandpass(noise(c, rng), sr, clack_hz * 0.75, q=3.0),
                       exp_env(c, sr, 0.005, 0.0008))
        mix_into(out, l2, d, 0.55)
        t2 = apply_env(sine_sweep(body[0] * 0.8, body[1], m, sr, 0.012),
                       exp_env(m, sr, 0.02, 0.001))
        mix_into(out, t2, d, 0.45)
    out = lowpass(lowpass(out, sr, 8000.0), sr, 11000.0)
    return reverb(out, sr, wet=0.1, size=0.5, tail=0.08)


def button_press_chunk():
    return chunk_press(FX_RATE), FX_RATE


def button_press():
    sr = FX_RATE
    return chunk_press(sr, body=(300.0, 150.0), clack_hz=2600.0, ring_hz=1700.0,
                       latch=False, seed=2), sr


def button_mouseover():
    """A soft bubbly blip."""
    sr = FX_RATE
    n = secs(0.09, sr)
    glide = [1.0 + 0.12 * (1.0 - math.exp(-i / (0.012 * sr))) for i in range(n)]
    s = osc("sine", 1180.0, n, sr, glide=glide)
    s2 = osc("sine", 2360.0, n, sr, glide=glide)
    s = [a + 0.12 * b for a, b in zip(s, s2)]
    s = apply_env(s, exp_env(n, sr, 0.022, 0.003))
    return reverb(s, sr, wet=0.18, size=0.6, tail=0.1), sr


def ball_caught():
    """Pop of the catch followed by a tiny twinkle."""
    sr = FX_RATE
    rng = random.Random(303)
    out = zeros(secs(0.6, sr))
    m = secs(0.12, sr)
    pop = apply_env(sine_sweep(260.0, 980.0, m, sr, 0.012), exp_env(m, sr, 0.035, 0.001))
    mix_into(out, pop, 0, 1.0)
    c = secs(0.01, sr)
    mix_into(out, apply_env(bandpass(noise(c, rng), sr, 2800.0, q=1.5),
                            exp_env(c, sr, 0.002, 0.0003)), 0, 0.6)
    for k, (note, t0) in enumerate(((88, 0.03), (95, 0.085))):
        b = partials(midi_hz(note), secs(0.4, sr), sr,
                     [(1.0, 1.0, 0.12), (2.76, 0.25, 0.05), (5.4, 0.08, 0.02)])
        mix_into(out, apply_env(b, exp_env(len(b), sr, 0.2, 0.002)), secs(t0, sr),
                 0.32 - 0.06 * k)
    return reverb(out, sr, wet=0.22, size=0.8, tail=0.2), sr


def ball_land():
    """Soft thud of a ball on the floor, with two smaller bounces."""
    sr = FX_RATE
    rng = random.Random(404)
    out = zeros(secs(0.55, sr))
    for t0, g, pitch in ((0.0, 1.0, 1.0), (0.17, 0.42, 1.08), (0.27, 0.16, 1.15)):
        m = secs(0.18, sr)
        body = apply_env(sine_sweep(125.0 * pitch, 62.0 * pitch, m, sr, 0.025),
                         exp_env(m, sr, 0.05, 0.0015))
        nz = apply_env(lowpass(lowpass(noise(m, rng), sr, 900.0), sr, 900.0),
                       exp_env(m, sr, 0.025, 0.001))
        mix_into(out, body, secs(t0, sr), g)
        mix_into(out, nz, secs(t0, sr), g * 1.8)
    return reverb(out, sr, wet=0.12, size=0.7, tail=0.1), sr


def ball_throw():
    """Whoosh of a ball leaving the hand."""
    sr = FX_RATE
    rng = random.Random(505)
    n = secs(0.42, sr)
    cent = [450.0 + 1900.0 * math.sin(math.pi * min(1.0, i / n * 1.1)) ** 2 for i in range(n)]
    nz = bandpass(noise(n, rng), sr, cent, q=1.6)
    nz = bandpass(nz, sr, cent, q=1.2)
    env = [math.sin(math.pi * i / n) ** 1.6 for i in range(n)]
    return reverb(apply_env(nz, env), sr, wet=0.15, tail=0.1), sr


def munch(seed):
    """A bite: a jaw thump and a spray of crunchy grains, different per seed."""
    sr = FX_RATE
    rng = random.Random(600 + seed)
    n = secs(0.38, sr)
    out = zeros(n)
    m = secs(0.1, sr)
    jaw = apply_env(sine_sweep(170.0 + 25 * seed, 85.0, m, sr, 0.02), exp_env(m, sr, 0.03, 0.002))
    mix_into(out, jaw, 0, 0.7)
    t = 0.0
    bites = 2 + seed % 2
    for b in range(bites):
        count = rng.randint(9, 15)
        for _ in range(count):
            at = t + rng.random() * 0.07
            g = secs(rng.uniform(0.004, 0.014), sr)
            centre = rng.uniform(1300.0, 3800.0)
            grain = apply_env(bandpass(noise(g, rng), sr, centre, q=2.0),
                              exp_env(g, sr, g / sr / 3.0, 0.0005))
            mix_into(out, grain, secs(at, sr), rng.uniform(0.5, 1.3) * (1.0 - 0.25 * b))
        t += rng.uniform(0.09, 0.13)
    out = lowpass(out, sr, 7000.0)
    return reverb(out, sr, wet=0.08, size=0.4, tail=0.05), sr


def rpg_crit():
    """A heavy slash: swish, thump and a ringing metal edge."""
    sr = FX_RATE
    rng = random.Random(707)
    out = zeros(secs(0.9, sr))
    m = secs(0.14, sr)
    cent = [6500.0 * math.exp(-i / (0.05 * sr)) + 1200.0 for i in range(m)]
    swish = apply_env(bandpass(noise(m, rng), sr, cent, q=1.4), adsr(m, sr, 0.01, 0.05, 0.4, 0.08))
    mix_into(out, swish, 0, 0.9)
    k = secs(0.3, sr)
    thump = apply_env(sine_sweep(170.0, 52.0, k, sr, 0.03), exp_env(k, sr, 0.08, 0.001))
    mix_into(out, thump, secs(0.035, sr), 1.0)
    ring = partials(1046.0, secs(0.8, sr), sr,
                    [(1.0, 0.5, 0.35), (2.76, 0.35, 0.2), (5.40, 0.2, 0.1), (8.93, 0.08, 0.05)],
                    phase_rng=rng)
    mix_into(out, ring, secs(0.035, sr), 0.35)
    spark = partials(2093.0, secs(0.3, sr), sr, [(1.0, 1.0, 0.08), (1.5, 0.6, 0.06)])
    mix_into(out, spark, secs(0.07, sr), 0.15)
    return reverb(out, sr, wet=0.25, size=1.0, tail=0.3), sr


def rpg_hit():
    """A plain blow landing: a short cloth-and-wood whack over a low punch, drier and shorter
    than the critical strike, so that the two read apart."""
    sr = FX_RATE
    rng = random.Random(909)
    out = zeros(secs(0.35, sr))
    m = secs(0.05, sr)
    whack = apply_env(bandpass(noise(m, rng), sr, 2200.0, q=1.2), exp_env(m, sr, 0.012, 0.001))
    mix_into(out, whack, 0, 0.8)
    k = secs(0.16, sr)
    punch = apply_env(sine_sweep(140.0, 60.0, k, sr, 0.02), exp_env(k, sr, 0.045, 0.001))
    mix_into(out, punch, secs(0.004, sr), 1.0)
    knock = partials(420.0, secs(0.12, sr), sr, [(1.0, 1.0, 0.04), (2.3, 0.4, 0.03)])
    mix_into(out, knock, secs(0.004, sr), 0.3)
    return reverb(out, sr, wet=0.12, size=0.5, tail=0.08), sr


def enemy_die():
    """Retro falling arpeggio over a soft poof."""
    sr = FX_RATE
    rng = random.Random(808)
    out = zeros(secs(1.0, sr))
    for k, note in enumerate((79, 76, 72, 67, 60)):
        d = 0.09
        s = osc("square", midi_hz(note), secs(d + 0.1, sr), sr)
        s = lowpass(apply_env(s, adsr(len(s), sr, 0.003, 0.05, 0.6, 0.06, hold=d)), sr, 3500.0)
        mix_into(out, s, secs(k * 0.07, sr), 0.28)
    p = secs(0.5, sr)
    cut = [2500.0 * math.exp(-i / (0.12 * sr)) + 150.0 for i in range(p)]
    poof = apply_env(lowpass_sweep(noise(p, rng), sr, cut), adsr(p, sr, 0.01, 0.1, 0.5, 0.3))
    mix_into(out, poof, secs(0.02, sr), 0.9)
    return echo(reverb(out, sr, wet=0.2, tail=0.2), sr, 0.14, 0.3, 0.25, tail=0.2), sr


def bell(note, dur, sr, bright=1.0):
    f = midi_hz(note)
    n = secs(dur, sr)
    s = partials(f, n, sr, [(1.0, 1.0, 0.6), (2.0, 0.35, 0.3), (3.0, 0.12 * bright, 0.15),
                            (4.2, 0.06 * bright, 0.06)])
    return apply_env(s, exp_env(n, sr, dur * 0.45, 0.002))


def rpg_levelup():
    """Rising fanfare arpeggio landing on a shimmering major chord."""
    sr = FX_RATE
    rng = random.Random(909)
    out = zeros(secs(1.9, sr))
    for k, note in enumerate((72, 76, 79, 84)):
        s = osc("tri", midi_hz(note), secs(0.2, sr), sr)
        s = apply_env(s, adsr(len(s), sr, 0.004, 0.06, 0.5, 0.06, hold=0.12))
        mix_into(out, s, secs(k * 0.085, sr), 0.35)
        mix_into(out, bell(note + 12, 0.4, sr), secs(k * 0.085, sr), 0.1)
    t0 = secs(0.34, sr)
    for note in (84, 88, 91, 96):
        for cents in (-5.0, 5.0):
            s = osc("tri", midi_hz(note) * 2 ** (cents / 1200.0), secs(1.1, sr), sr,
                    vibrato=0.12, vib_rate=6.0, vib_delay=0.15)
            s = apply_env(s, adsr(len(s), sr, 0.01, 0.3, 0.55, 0.5, hold=0.5))
            mix_into(out, s, t0, 0.09)
    for _ in range(7):
        note = rng.choice((96, 100, 103, 108))
        mix_into(out, bell(note, 0.3, sr), t0 + secs(rng.uniform(0.0, 0.6), sr), 0.05)
    out = lowpass(out, sr, 9000.0)
    return reverb(out, sr, wet=0.3, size=1.1, tail=0.3), sr


def promo_success():
    """Two happy chimes, a fifth apart, with a sprinkle on top."""
    sr = FX_RATE
    rng = random.Random(1001)
    out = zeros(secs(1.3, sr))
    mix_into(out, bell(79, 0.9, sr), 0, 0.45)
    mix_into(out, bell(86, 1.0, sr), secs(0.11, sr), 0.4)
    mix_into(out, bell(83, 1.0, sr), secs(0.11, sr), 0.25)
    for k in range(5):
        note = rng.choice((98, 103, 107))
        mix_into(out, bell(note, 0.25, sr, 0.5), secs(0.16 + k * 0.05, sr), 0.06)
    return reverb(out, sr, wet=0.28, size=1.0, tail=0.25), sr


def promo_fail():
    """A soft, sorry 'bwomp': two falling notes that sag at the end."""
    sr = FX_RATE
    out = zeros(secs(0.9, sr))
    for k, (note, d) in enumerate(((64, 0.14), (60, 0.36))):
        n = secs(d + 0.1, sr)
        sag = [1.0 - (0.05 * max(0.0, i / n - 0.3) if k == 1 else 0.0) for i in range(n)]
        s = osc("square", midi_hz(note), n, sr, glide=sag)
        s = lowpass(lowpass(s, sr, 1100.0), sr, 1600.0)
        s = apply_env(s, adsr(n, sr, 0.006, 0.08, 0.7, 0.09, hold=d))
        mix_into(out, s, secs(k * 0.17, sr), 0.6)
    return reverb(out, sr, wet=0.18, size=0.8, tail=0.15), sr


def broken_hum():
    """A gadget that tries to start: mains hum that stutters, crackles and
    winds down."""
    sr = FX_RATE
    rng = random.Random(1111)
    dur = 1.8
    n = secs(dur, sr)
    wob = [1.0 + 0.01 * math.sin(TWO_PI * 3.1 * i / sr) - 0.35 * max(0.0, (i / n - 0.72) / 0.28) ** 2
           for i in range(n)]
    hum = osc("saw", 100.0, n, sr, glide=wob)
    hum2 = osc("square", 150.0, n, sr, glide=wob, phase=0.25)
    s = [a + 0.35 * b for a, b in zip(hum, hum2)]
    s = lowpass(lowpass(s, sr, 1300.0), sr, 1800.0)
    gate = [1.0] * n
    for _ in range(6):  # brief dropouts
        a = rng.randint(secs(0.15, sr), n - secs(0.2, sr))
        w = secs(rng.uniform(0.03, 0.08), sr)
        for i in range(a, min(n, a + w)):
            x = (i - a) / w
            gate[i] = min(gate[i], 0.15 + 0.85 * abs(math.cos(math.pi * x)) ** 3)
    gate = lowpass(gate, sr, 120.0)
    env = adsr(n, sr, 0.06, 0.3, 0.9, 0.3)
    s = [v * g * e for v, g, e in zip(s, gate, env)]
    for _ in range(26):  # crackle
        a = rng.randint(0, n - secs(0.01, sr))
        g = secs(rng.uniform(0.002, 0.006), sr)
        grain = apply_env(bandpass(noise(g, rng), sr, rng.uniform(1500, 4000), q=1.2),
                          exp_env(g, sr, 0.0015, 0.0002))
        mix_into(s, lowpass(grain, sr, 5000.0), a, rng.uniform(0.2, 0.6))
    return reverb(s, sr, wet=0.12, size=0.6, tail=0.15), sr


def ui_open():
    sr = FX_RATE
    rng = random.Random(1212)
    out = zeros(secs(0.35, sr))
    n = secs(0.16, sr)
    cent = [600.0 + 2200.0 * i / n for i in range(n)]
    sw = apply_env(bandpass(noise(n, rng), sr, cent, q=1.5), [math.sin(math.pi * i / n) for i in range(n)])
    mix_into(out, sw, 0, 0.5)
    for k, note in enumerate((76, 83)):
        b = bell(note, 0.25, sr, 0.6)
        mix_into(out, b, secs(0.05 + 0.06 * k, sr), 0.35)
    return reverb(out, sr, wet=0.2, tail=0.15), sr


def ui_close():
    sr = FX_RATE
    rng = random.Random(1313)
    out = zeros(secs(0.35, sr))
    n = secs(0.16, sr)
    cent = [2800.0 - 2200.0 * i / n for i in range(n)]
    sw = apply_env(bandpass(noise(n, rng), sr, cent, q=1.5), [math.sin(math.pi * i / n) for i in range(n)])
    mix_into(out, sw, 0, 0.5)
    for k, note in enumerate((83, 76)):
        b = bell(note, 0.25, sr, 0.6)
        mix_into(out, b, secs(0.02 + 0.06 * k, sr), 0.33)
    return reverb(out, sr, wet=0.2, tail=0.15), sr


# ---------------------------------------------------------------- music

class Score:
    """A loop of whole bars; every note is written with wrap-around, so a
    note ringing past the end sounds at the start of the next pass."""

    def __init__(self, sr, bpm, beats_per_bar, bars, loop=True):
        self.sr = sr
        self.beat = 60.0 / bpm
        self.n = secs(bars * beats_per_bar * self.beat, sr)
        self.loop = loop
        self.tracks = {}

    def track(self, name):
        if name not in self.tracks:
            self.tracks[name] = zeros(self.n)
        return self.tracks[name]

    def add(self, name, beat, sound, gain=1.0):
        mix_into(self.track(name), sound, secs(beat * self.beat, self.sr), gain, wrap=self.loop)

    def at(self, beats):
        return beats * self.beat


def bus(score, name, fn, *args, **kwargs):
    """Applies an effect to one track, circularly when the score loops."""
    t = score.track(name)
    if score.loop:
        score.tracks[name] = circular(fn, t, *args, **kwargs)
    else:
        score.tracks[name] = fn(t, *args, **kwargs)[:score.n]


def mixdown(score, gains):
    out = zeros(score.n)
    for name, g in gains.items():
        if name in score.tracks:
            mix_into(out, score.tracks[name], 0, g)
    return out


ROOM_CHORDS = [  # F major, one chord per bar
    [53, 57, 60, 64], [57, 60, 64, 67], [58, 62, 65, 69], [60, 64, 67, 69],
    [50, 53, 57, 60], [57, 60, 64, 67], [58, 62, 65, 69], [60, 65, 67, 70],
]
ROOM_BASS = [41, 45, 46, 48, 38, 45, 46, 48]
ROOM_MELODY = [
    (0, 1.5, 72), (1.5, 0.5, 74), (2, 2, 69),
    (4, 1, 72), (5, 1, 76), (6, 2, 74),
    (8, 1.5, 74), (9.5, 0.5, 72), (10, 2, 69),
    (12, 3, 67), (15, 1, 69),
    (16, 1.5, 69), (17.5, 0.5, 72), (18, 2, 77),
    (20, 1, 76), (21, 1, 74), (22, 2, 72),
    (24, 1.5, 74), (25.5, 0.5, 72), (26, 2, 69),
    (28, 3, 67),
]


def room_calm():
    """Calm room music: soft piano, warm pad, round bass, a slow tune."""
    sr = MUSIC_RATE
    sc = Score(sr, 80, 4, 8)
    rng = random.Random(1414)
    b = sc.beat
    for bar, chord in enumerate(ROOM_CHORDS):
        t = bar * 4
        for note in chord:
            sc.add("pad", t, pad(note, 4 * b, sr, rng=rng), 0.16)
        # a lazy broken chord on the piano
        pattern = [0, 2, 1, 3, 2, 1, 3, 2]
        for k, idx in enumerate(pattern):
            vel = 0.5 if k % 2 else 0.65
            sc.add("keys", t + k * 0.5, epiano(chord[idx] + 12, 0.45 * b, sr), vel * 0.22)
        sc.add("bass", t, soft_bass(ROOM_BASS[bar], 2.5 * b, sr), 0.4)
        sc.add("bass", t + 3, soft_bass(ROOM_BASS[bar] + 7, 0.9 * b, sr), 0.24)
        for k in range(8):
            if k % 2 == 1:
                sc.add("shaker", t + k * 0.5, shaker(sr, rng=rng), 0.1)
    for beat, dur, note in ROOM_MELODY:
        sc.add("lead", beat, epiano(note + 12, dur * b, sr), 0.3)
        sc.add("lead", beat, mallet(note + 12, dur * b, sr, bright=0.5), 0.12)
    bus(sc, "lead", echo, sr, 0.75 * b, 0.3, 0.25, tail=2.0)
    out = mixdown(sc, {"pad": 1.0, "keys": 1.0, "bass": 1.0, "shaker": 1.0, "lead": 1.0})
    out = circular(reverb, out, sr, wet=0.35, size=1.3, tail=1.5)
    return circular(lowpass, out, sr, 6500.0), sr


SEA_CHORDS = [  # C major in 6/8, one chord per bar
    (48, [60, 64, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (43, [55, 59, 62]),
    (48, [60, 64, 67]), (40, [55, 59, 64]), (41, [57, 60, 65]), (43, [55, 59, 62, 65]),
]
# each phrase: (eighth, length in eighths, note) across 8 bars of 6 eighths
SEA_MELODIES = [
    [(0, 3, 76), (3, 2, 74), (5, 1, 72), (6, 4, 72), (10, 2, 69),
     (12, 3, 69), (15, 2, 72), (17, 1, 74), (18, 6, 74),
     (24, 3, 76), (27, 2, 79), (29, 1, 76), (30, 4, 74), (34, 2, 71),
     (36, 3, 72), (39, 2, 74), (41, 1, 72), (42, 6, 71)],
    [(0, 2, 79), (2, 1, 76), (3, 3, 74), (6, 3, 72), (9, 3, 76),
     (12, 2, 77), (14, 1, 76), (15, 3, 72), (18, 4, 74), (22, 2, 71),
     (24, 2, 72), (26, 1, 74), (27, 3, 76), (30, 3, 79), (33, 3, 76),
     (36, 2, 77), (38, 1, 76), (39, 3, 74), (42, 6, 72)],
    [(0, 6, 72), (6, 3, 69), (9, 3, 72),
     (12, 6, 74), (18, 3, 71), (21, 3, 74),
     (24, 6, 76), (30, 3, 76), (33, 3, 74),
     (36, 3, 72), (39, 3, 71), (42, 6, 72)],
]


def waves(n, sr, rng, periods, loop=True):
    """Water lapping: low-passed noise whose level swells on slow periods."""
    base = noise(n, rng)
    if loop:
        low = circular(lowpass, base, sr, 500.0)
        low = circular(lowpass, low, sr, 700.0)
        hiss = circular(bandpass, base, sr, 2200.0, 0.7)
    else:
        low = lowpass(lowpass(base, sr, 500.0), sr, 700.0)
        hiss = bandpass(base, sr, 2200.0, 0.7)
    out = [0.0] * n
    for i in range(n):
        t = i / sr
        swell = 0.0
        for p, ph in periods:
            swell += 0.5 + 0.5 * math.sin(TWO_PI * (t / p + ph))
        swell /= len(periods)
        out[i] = low[i] * (0.6 + 0.8 * swell) * 2.2 + hiss[i] * 0.12 * swell ** 3
    return out


def oar_stroke(sr, rng):
    """One pull of the oars: a wooden creak, then the blade's splash and drips."""
    n = secs(1.6, sr)
    out = zeros(n)
    c = secs(0.28, sr)
    creak_f = [330.0 + 140.0 * i / c + 15.0 * math.sin(TWO_PI * 23.0 * i / sr) for i in range(c)]
    creak = osc("saw", creak_f, c, sr)
    creak = bandpass(creak, sr, 900.0, q=2.0)
    creak = apply_env(creak, adsr(c, sr, 0.04, 0.1, 0.6, 0.1))
    mix_into(out, creak, 0, 0.18)
    s = secs(0.7, sr)
    cent = [600.0 + 900.0 * math.exp(-i / (0.12 * sr)) for i in range(s)]
    splash = bandpass(noise(s, rng), sr, cent, q=1.4)
    splash = lowpass(lowpass(splash, sr, 2200.0), sr, 3000.0)
    splash = apply_env(splash, adsr(s, sr, 0.08, 0.2, 0.35, 0.35))
    mix_into(out, splash, secs(0.25, sr), 0.9)
    for _ in range(5):
        d = secs(0.06, sr)
        f0 = rng.uniform(900.0, 1600.0)
        drip = apply_env(sine_sweep(f0, f0 * 1.8, d, sr, 0.01), exp_env(d, sr, 0.015, 0.001))
        mix_into(out, drip, secs(rng.uniform(0.55, 1.3), sr), rng.uniform(0.04, 0.09))
    return out


def sea_music(sr, bars, melodies, oars, loop, seed):
    sc = Score(sr, 180, 6, bars, loop=loop)   # eighth notes at 180 per minute
    rng = random.Random(seed)
    e = sc.beat
    arp = [0, 1, 2, 1, 2, 1]
    for bar in range(bars):
        root, chord = SEA_CHORDS[bar % len(SEA_CHORDS)]
        t = bar * 6
        sc.add("bass", t, soft_bass(root, 5 * e, sr), 0.28)
        for k, idx in enumerate(arp):
            note = chord[idx % len(chord)] + (12 if k in (2, 4) else 0)
            sc.add("arp", t + k, mallet(note, 0.8 * e, sr, vel=0.9 if k == 0 else 0.65), 0.22)
        for note in chord[:3]:
            sc.add("pad", t, pad(note, 6 * e, sr, rng=rng), 0.07)
        if oars and bar % 2 == 0:
            sc.add("oars", t, oar_stroke(sr, rng), 0.5)
    for phrase, mel in enumerate(melodies):
        for at, length, note in mel:
            beat = phrase * 48 + at
            if beat >= bars * 6:
                continue
            sc.add("lead", beat, flute(note, length * e * 0.95, sr, rng=rng), 0.2)
            sc.add("lead", beat, mallet(note + 12, length * e, sr, bright=0.3), 0.05)
    bus(sc, "lead", echo, sr, 3 * e, 0.35, 0.3, tail=2.0)
    # swell periods divide the length evenly, so the water loops with the music
    length = sc.n / sr
    water = waves(sc.n, sr, rng, [(length / 4, 0.0), (length / 3, 0.3), (length / 5, 0.6)],
                  loop=loop)
    sc.tracks["water"] = water
    out = mixdown(sc, {"bass": 1.0, "arp": 1.0, "pad": 1.0, "lead": 1.0, "oars": 1.0,
                       "water": 0.13})
    if loop:
        out = circular(reverb, out, sr, wet=0.35, size=1.2, tail=1.5)
    else:
        out = reverb(out, sr, wet=0.35, size=1.2)[:sc.n]
    return out


def holiday_waves():
    """Looping seaside music: water, a rocking kalimba and a little flute tune."""
    sr = MUSIC_RATE
    return sea_music(sr, 8, SEA_MELODIES[:1], oars=False, loop=True, seed=1515), sr


def rowboat():
    """The rowboat trip: rowing, water and the seaside tune, about 70 s,
    easing in and fading away at the end."""
    sr = MUSIC_RATE
    bars = 36
    # eight bars of rowing alone, three phrases of the tune, then rowing away
    melodies = [[], SEA_MELODIES[0], SEA_MELODIES[1], SEA_MELODIES[2]]
    out = sea_music(sr, bars, melodies, oars=True, loop=False, seed=1616)
    return fade(out, sr, fade_in=1.0, fade_out=6.0), sr


RPG_CHORDS = ["Am", "F", "G", "E", "Am", "F", "G", "E", "F", "G", "Am", "E"]
RPG_ROOTS = {"Am": 45, "F": 41, "G": 43, "E": 40}
RPG_TRIADS = {"Am": [69, 72, 76], "F": [65, 69, 72], "G": [67, 71, 74], "E": [68, 71, 76]}
RPG_MELODY = [
    (0, 1, 76), (1, 0.5, 74), (1.5, 0.5, 72), (2, 1, 74), (3, 1, 76),
    (4, 1.5, 77), (5.5, 0.5, 76), (6, 1, 74), (7, 1, 72),
    (8, 1, 74), (9, 0.5, 72), (9.5, 0.5, 71), (10, 1, 72), (11, 1, 74),
    (12, 2, 71), (14, 1, 68), (15, 1, 71),
    (16, 1, 76), (17, 0.5, 74), (17.5, 0.5, 72), (18, 1, 74), (19, 1, 76),
    (20, 1, 81), (21, 1, 79), (22, 1, 77), (23, 1, 76),
    (24, 1, 74), (25, 1, 79), (26, 1, 77), (27, 1, 74),
    (28, 3, 76), (31, 1, 80),
    (32, 1.5, 81), (33.5, 0.5, 79), (34, 1, 77), (35, 1, 72),
    (36, 1.5, 79), (37.5, 0.5, 77), (38, 1, 76), (39, 1, 74),
    (40, 1, 72), (41, 1, 76), (42, 2, 81),
    (44, 1, 80), (45, 1, 76), (46, 1, 71), (47, 1, 68),
]


def rpg_track():
    """Battle music: driving bass and drums, chord stabs and a bold tune."""
    sr = MUSIC_RATE
    sc = Score(sr, 150, 4, 12)
    rng = random.Random(1717)
    b = sc.beat
    bass_pattern = [0, 0, 12, 0, 7, 0, 12, 7]
    for bar, name in enumerate(RPG_CHORDS):
        t = bar * 4
        root = RPG_ROOTS[name]
        for k, off in enumerate(bass_pattern):
            sc.add("bass", t + k * 0.5, pluck_bass(root + off, 0.42 * b, sr, 1.0 if k == 0 else 0.8), 0.24)
        for k in range(8):
            if k % 2 == 1:
                for note in RPG_TRIADS[name]:
                    sc.add("stab", t + k * 0.5, stab(note - 12, 0.2 * b, sr), 0.4)
        sc.add("drums", t, kick(sr), 0.8)
        sc.add("drums", t + 2, kick(sr), 0.8)
        if bar % 2 == 1:
            sc.add("drums", t + 2.5, kick(sr, 0.7), 0.6)
        last = bar == len(RPG_CHORDS) - 1
        sc.add("drums", t + 1, snare(sr, rng=rng), 0.5)
        if not last:
            sc.add("drums", t + 3, snare(sr, rng=rng), 0.5)
        else:  # a little fill that leads back into the top
            for k, at in enumerate((3.0, 3.25, 3.5, 3.75)):
                sc.add("drums", t + at, snare(sr, rng=rng), 0.3 + 0.08 * k)
        for k in range(8):
            sc.add("hats", t + k * 0.5, hat(sr, rng=rng, open_=(k == 7 and bar % 4 == 3)),
                   0.32 if k % 2 else 0.2)
    for beat, dur, note in RPG_MELODY:
        sc.add("lead", beat, lead(note, dur * b * 0.92, sr), 0.4)
    bus(sc, "lead", echo, sr, 0.75 * b, 0.25, 0.2, tail=1.5)
    bus(sc, "stab", reverb, sr, 0.4, 0.8, tail=0.5)
    out = mixdown(sc, {"bass": 1.0, "stab": 1.0, "drums": 1.0, "hats": 1.0, "lead": 1.0})
    out = circular(reverb, out, sr, wet=0.15, size=0.9, tail=1.0)
    return circular(lowpass, out, sr, 8000.0), sr


# ---------------------------------------------------------------- output

def window_rms_db(x, sr, window=0.15):
    """RMS of the loudest window: about the span over which the ear sums a
    short sound's loudness."""
    w = max(1, secs(window, sr))
    best = 0.0
    for s in range(0, max(1, len(x) - w + 1), max(1, w // 4)):
        seg = x[s:s + w]
        r = math.sqrt(sum(v * v for v in seg) / len(seg))
        best = max(best, r)
    return 20 * math.log10(best) if best > 0 else -200.0


def rms_db(x):
    r = math.sqrt(sum(v * v for v in x) / len(x))
    return 20 * math.log10(r) if r > 0 else -200.0


def trim_tail(x, sr, floor_db=-70.0):
    """Drops trailing near-silence, leaving a short fade so nothing clicks."""
    peak = max(abs(v) for v in x) or 1.0
    floor = peak * 10 ** (floor_db / 20)
    end = len(x)
    while end > 1 and abs(x[end - 1]) < floor:
        end -= 1
    end = min(len(x), end + secs(0.01, sr))
    y = x[:end]
    return fade(y, sr, fade_out=min(0.02, end / sr / 4))


def soft_limit(x, ceiling):
    """Rounds off the few spikes above the knee instead of turning the whole
    sound down for them; nothing comes out above ceiling."""
    knee = 0.6 * ceiling
    room = ceiling - knee
    out = []
    for v in x:
        a = abs(v)
        if a > knee:
            a = knee + room * math.tanh((a - knee) / room)
            v = a if v > 0 else -a
        out.append(v)
    return out


# Music that plays under other sounds at a low source volume is made louder in the file: the room
# loop plays at 0.6 under clicks peaking near -3 dBFS and must still be heard; the battle, at 0.7,
# stays within 4 dB of it.
LEVEL_OFFSET_DB = {"room_calm": 6.0, "rpg_track": 2.0}


def master(x, sr, kind, name=""):
    if kind == "fx":
        x = trim_tail(x, sr)
        g = 10 ** ((FX_LOUDNESS_DB - window_rms_db(x, sr)) / 20)
    else:
        g = 10 ** ((MUSIC_LOUDNESS_DB + LEVEL_OFFSET_DB.get(name, 0.0) - rms_db(x)) / 20)
    peak = max(abs(v) for v in x) * g
    # spikes up to 4 dB over the limit are rounded off, more would distort
    if peak > PEAK_LIMIT * 1.58:
        g *= PEAK_LIMIT * 1.58 / peak
        peak = PEAK_LIMIT * 1.58
    y = [v * g for v in x]
    if peak > PEAK_LIMIT:
        y = soft_limit(y, PEAK_LIMIT)
    return y


def write_wav(path, x, sr):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = array.array("h", (int(round(max(-1.0, min(1.0, v)) * 32767)) for v in x))
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(data.tobytes())


def encode_ogg(wav_path, ogg_path):
    os.makedirs(os.path.dirname(ogg_path), exist_ok=True)
    # A fixed stream serial (oggenc picks a random one), so the same sound gives the same file.
    subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "-s", "1", "-o", ogg_path, wav_path], check=True)


# (file name, generator, kind): "fx" effects, "music" long pieces, folder
SOUNDS = [
    ("buddy_voice_1", buddy_voice_1, "fx", SFX_DIR),
    ("button_mouseover", button_mouseover, "fx", SFX_DIR),
    ("button_press_chunk", button_press_chunk, "fx", SFX_DIR),
    ("button_press", button_press, "fx", SFX_DIR),
    ("ball_caught", ball_caught, "fx", SFX_DIR),
    ("ball_land", ball_land, "fx", SFX_DIR),
    ("ball_throw", ball_throw, "fx", SFX_DIR),
    ("munch#1", lambda: munch(1), "fx", SFX_DIR),
    ("munch#2", lambda: munch(2), "fx", SFX_DIR),
    ("munch#3", lambda: munch(3), "fx", SFX_DIR),
    ("rpg_crit", rpg_crit, "fx", SFX_DIR),
    ("rpg_hit", rpg_hit, "fx", SFX_DIR),
    ("enemy_die", enemy_die, "fx", SFX_DIR),
    ("awww", awww, "fx", SFX_DIR),
    ("rpg_levelup", rpg_levelup, "fx", SFX_DIR),
    ("promo_success", promo_success, "fx", SFX_DIR),
    ("promo_fail", promo_fail, "fx", SFX_DIR),
    ("broken_hum", broken_hum, "fx", SFX_DIR),
    ("ui_open", ui_open, "fx", SFX_DIR),
    ("ui_close", ui_close, "fx", SFX_DIR),
    ("rpg_track", rpg_track, "music", SFX_DIR),
    ("rowboat", rowboat, "music", SFX_DIR),
    ("room_calm", room_calm, "music", LOOP_DIR),
    ("holiday_waves", holiday_waves, "music", LOOP_DIR),
]


def main(argv):
    words = argv[1:]
    for name, gen, kind, folder in SOUNDS:
        if words and not any(w in name for w in words):
            continue
        x, sr = gen()
        x = master(x, sr, kind, name)
        path = os.path.join(MASTER_DIR, folder, name + ".wav")
        write_wav(path, x, sr)
        encode_ogg(path, os.path.join(CONTENT_DIR, folder, name + ".ogg"))
        print("%-20s %6.2f s  peak %6.1f dBFS  rms %6.1f dB  loudest 150 ms %6.1f dB" % (
            name, len(x) / sr, 20 * math.log10(max(abs(v) for v in x)), rms_db(x),
            window_rms_db(x, sr)))


if __name__ == "__main__":
    main(sys.argv)
