#!/usr/bin/env python3
"""Synthesises every sound of the game and its background music loop.

    python3 tools/make_sounds.py [OUTPUT_DIR]      (default: assets/sounds next to this folder)

Writes one mono 22 050 Hz IMA-ADPCM WAV file per clip (4 bits a sample, which SDL reads natively),
named after the clip id the game plays ("Button.wav", "word_correct.wav", ... and "music.wav").
Only the Python standard library is used, and the output is byte-identical on every run: the noise
comes from a seeded generator and nothing reads the clock.
"""
import math
import os
import random
import struct
import sys

RATE = 22050
TAU = 2.0 * math.pi


# ---------------------------------------------------------------------------------------------------
# Building blocks: every function returns a list of floats in -1..1 at RATE samples a second.

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def note_freq(name):
    """'A4' -> 440.0; sharps with '#', e.g. 'C#5'."""
    names = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith('#'):
        semis += 1
        rest = rest[1:]
    elif rest.startswith('b'):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + (octave - 4) * 12) / 12.0)


def envelope(n, attack, decay_rate, release=0.01):
    """Quick attack, exponential decay, short release at the end so clips never click."""
    out = []
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    for i in range(n):
        t = i / RATE
        if i < a:
            e = i / a
        else:
            e = math.exp(-(t - attack) * decay_rate)
        if i > n - r:
            e *= (n - i) / r
        out.append(e)
    return out


def tone(freq, seconds, attack=0.004, decay=8.0, harmonics=((1, 1.0),), glide=0.0, vibrato=0.0):
    """A pitched voice: a sum of harmonics with an envelope; glide bends the pitch by that factor."""
    n = int(seconds * RATE)
    env = envelope(n, attack, decay)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + glide * (t / seconds))
        if vibrato:
            f *= 1.0 + 0.006 * math.sin(TAU * vibrato * t)
        phase += f / RATE
        s = 0.0
        for k, amp in harmonics:
            s += amp * math.sin(TAU * phase * k)
        out.append(s * env[i])
    return out


def bell(freq, seconds, decay=6.0):
    # Inharmonic partials give a glassy, bell-like ring.
    return tone(freq, seconds, attack=0.002, decay=decay,
                harmonics=((1, 1.0), (2.01, 0.35), (3.02, 0.18), (4.17, 0.08)))


def pluck(freq, seconds, decay=18.0):
    return tone(freq, seconds, attack=0.002, decay=decay, harmonics=((1, 1.0), (2, 0.4), (3, 0.15)))


def soft(freq, seconds, decay=3.0, attack=0.02):
    return tone(freq, seconds, attack=attack, decay=decay, harmonics=((1, 1.0), (2, 0.12)))


def square(freq, seconds, decay=10.0, glide=0.0):
    # A band-limited square (odd harmonics up to the 9th): a soft buzz.
    return tone(freq, seconds, attack=0.003, decay=decay, glide=glide,
                harmonics=((1, 1.0), (3, 1 / 3), (5, 1 / 5), (7, 1 / 7), (9, 1 / 9)))


def noise(seconds, rng, decay=20.0, lowpass=0.3):
    n = int(seconds * RATE)
    env = envelope(n, 0.001, decay)
    out = []
    y = 0.0
    for i in range(n):
        y += lowpass * (rng.uniform(-1.0, 1.0) - y)
        out.append(y * env[i])
    return out


def mix(length_seconds, parts):
    """parts: (start seconds, samples, gain). Returns the sum, length_seconds long."""
    out = [0.0] * int(length_seconds * RATE)
    for start, samples, gain in parts:
        o = int(start * RATE)
        for i, s in enumerate(samples):
            j = o + i
            if j >= len(out):
                break
            out[j] += s * gain
    return out


def normalise(samples, peak=0.85):
    m = max((abs(s) for s in samples), default=0.0)
    if m < 1e-9:
        return samples
    k = peak / m
    return [s * k for s in samples]


# ---------------------------------------------------------------------------------------------------
# The clips.

def make_clips():
    rng = random.Random(20240611)
    clips = {}

    # A short, round pop for every button.
    clips['Button'] = normalise(mix(0.09, [
        (0.0, tone(760, 0.08, attack=0.001, decay=45, glide=-0.35, harmonics=((1, 1.0), (2, 0.2))), 1.0),
        (0.0, noise(0.02, rng, decay=200, lowpass=0.5), 0.25),
    ]), 0.7)

    # Selecting a letter: a light wooden pluck; going back a step: the same, lower and duller.
    clips['word_selected'] = normalise(pluck(note_freq('E5'), 0.12, decay=30), 0.6)
    clips['word_deselected'] = normalise(mix(0.12, [
        (0.0, tone(note_freq('B4'), 0.11, attack=0.002, decay=34, glide=-0.12,
                   harmonics=((1, 1.0), (2, 0.25))), 1.0)]), 0.5)

    # A found word: a bright rising triad of bells.
    clips['word_correct'] = normalise(mix(0.7, [
        (0.00, bell(note_freq('C5'), 0.5), 0.8),
        (0.07, bell(note_freq('E5'), 0.5), 0.8),
        (0.14, bell(note_freq('G5'), 0.55), 0.9),
        (0.14, bell(note_freq('C6'), 0.55, decay=8), 0.35),
    ]), 0.8)

    # An extra word: two quick sparkles high up.
    clips['word_extra'] = normalise(mix(0.5, [
        (0.00, bell(note_freq('A5'), 0.3, decay=10), 0.8),
        (0.09, bell(note_freq('E6'), 0.35, decay=9), 0.8),
        (0.0, noise(0.25, rng, decay=14, lowpass=0.9), 0.08),
    ]), 0.75)

    # A miss: a soft falling buzz, never harsh.
    clips['word_wrong'] = normalise(mix(0.32, [
        (0.00, square(note_freq('D3'), 0.14, decay=14, glide=-0.05), 0.7),
        (0.13, square(note_freq('A2'), 0.18, decay=12, glide=-0.08), 0.7),
    ]), 0.55)

    # The last word of a level: a quick run up the scale.
    run = ['C5', 'D5', 'E5', 'G5', 'A5', 'C6']
    clips['levelprecomplete'] = normalise(mix(1.0, [
        (i * 0.065, bell(note_freq(n), 0.45, decay=7), 0.7) for i, n in enumerate(run)
    ] + [(0.39, bell(note_freq('E6'), 0.6, decay=5), 0.5)]), 0.8)

    # The win popup: a little fanfare, three chords.
    chords = [(0.0, ['C4', 'E4', 'G4', 'C5']), (0.22, ['F4', 'A4', 'C5', 'F5']), (0.44, ['G4', 'B4', 'D5', 'G5']),
              (0.70, ['C5', 'E5', 'G5', 'C6'])]
    parts = []
    for start, notes in chords:
        last = start >= 0.7
        for n in notes:
            parts.append((start, tone(note_freq(n), 0.9 if last else 0.3, attack=0.01, decay=3.5 if last else 9,
                                      harmonics=((1, 1.0), (2, 0.3), (3, 0.12)), vibrato=5 if last else 0), 0.3))
    parts.append((0.70, bell(note_freq('C7'), 0.6, decay=6), 0.15))
    clips['complete_level'] = normalise(mix(1.55, parts), 0.8)

    # A level starts: an airy swish and a chime.
    clips['startlevel'] = normalise(mix(0.6, [
        (0.0, noise(0.3, rng, decay=9, lowpass=0.15), 0.5),
        (0.12, bell(note_freq('G5'), 0.45, decay=7), 0.6),
        (0.2, bell(note_freq('D6'), 0.4, decay=8), 0.4),
    ]), 0.7)

    # A booster: a magic glissando up.
    gl = []
    for i in range(9):
        gl.append((i * 0.035, bell(note_freq('C5') * 2 ** (i * 2 / 12.0), 0.25, decay=12), 0.45))
    gl.append((0.0, noise(0.4, rng, decay=7, lowpass=0.8), 0.06))
    clips['hint_used'] = normalise(mix(0.6, gl), 0.75)

    # Gold: the two-note coin ding.
    coin = ((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12))
    clips['gold_earn'] = normalise(mix(0.45, [
        (0.0, tone(note_freq('B5'), 0.09, attack=0.001, decay=20, harmonics=coin), 0.7),
        (0.07, tone(note_freq('E6'), 0.36, attack=0.001, decay=9, harmonics=coin), 0.7),
    ]), 0.7)

    # The gift box opens: a pop, then a shimmer.
    shimmer = [(0.06 + i * 0.05, bell(note_freq(n), 0.4, decay=9), 0.35)
               for i, n in enumerate(['E6', 'G6', 'C7', 'G6', 'E7'])]
    clips['giftopen'] = normalise(mix(0.8, [
        (0.0, tone(300, 0.09, attack=0.001, decay=40, glide=1.0), 0.8),
        (0.0, noise(0.06, rng, decay=60, lowpass=0.6), 0.4),
    ] + shimmer), 0.75)

    # A star on the calendar: a twinkle.
    clips['star'] = normalise(mix(0.5, [
        (0.0, bell(note_freq('A6'), 0.3, decay=10), 0.6),
        (0.06, bell(note_freq('E7'), 0.4, decay=9), 0.5),
        (0.12, bell(note_freq('A6'), 0.3, decay=12), 0.3),
    ]), 0.65)

    # The gift wheel's pointer: a dry tick.
    clips['arrow_collider'] = normalise(mix(0.03, [
        (0.0, tone(1900, 0.025, attack=0.0005, decay=180, harmonics=((1, 1.0), (2.7, 0.3))), 1.0),
        (0.0, noise(0.01, rng, decay=400, lowpass=0.7), 0.3),
    ]), 0.55)

    # The wheel stops: a cheerful jingle.
    jingle = ['G5', 'C6', 'E6', 'G6']
    clips['successwheel'] = normalise(mix(0.9, [
        (i * 0.08, bell(note_freq(n), 0.5, decay=6), 0.6) for i, n in enumerate(jingle)
    ] + [(0.32, soft(note_freq('C5'), 0.55, decay=4), 0.35), (0.32, soft(note_freq('E5'), 0.55, decay=4), 0.3)]),
        0.8)

    clips['music'] = make_music(rng)
    return clips


def make_music(rng):
    """A calm 8-second loop (4 bars of 4 beats at 120 bpm): pads, a bass and a marimba-like melody.
    Every voice is rendered modulo the loop length, so tails wrap round and the loop is seamless."""
    beat = 0.5
    length = 16 * beat
    n = int(length * RATE)
    out = [0.0] * n

    def add(start, samples, gain):
        o = int(start * RATE)
        for i, s in enumerate(samples):
            out[(o + i) % n] += s * gain

    progression = [['C4', 'E4', 'G4'], ['A3', 'C4', 'E4'], ['F3', 'A3', 'C4'], ['G3', 'B3', 'D4']]
    bass = ['C3', 'A2', 'F2', 'G2']
    for bar, chord in enumerate(progression):
        t0 = bar * 4 * beat
        for note in chord:
            add(t0, soft(note_freq(note), 4 * beat + 0.6, decay=0.9, attack=0.25), 0.10)
        add(t0, soft(note_freq(bass[bar]), 1.6, decay=2.2, attack=0.01), 0.22)
        add(t0 + 2 * beat, soft(note_freq(bass[bar]), 1.2, decay=2.5, attack=0.01), 0.16)

    melody = [('E5', 0), ('G5', 1), ('C6', 2), ('G5', 3), ('E5', 4.5), ('C5', 5), ('E5', 6), ('A5', 7),
              ('F5', 8), ('A5', 9), ('C6', 10), ('A5', 11), ('G5', 12), ('B5', 13), ('D6', 14), ('B5', 15)]
    for note, b in melody:
        add(b * beat, tone(note_freq(note), 0.7, attack=0.003, decay=7,
                           harmonics=((1, 1.0), (4, 0.18), (10, 0.03))), 0.16)
    # A soft shaker on the off-beats.
    for b in range(16):
        add(b * beat + beat / 2, noise(0.06, rng, decay=60, lowpass=0.9), 0.025)
    return normalise(out, 0.6)


# ---------------------------------------------------------------------------------------------------
# IMA ADPCM WAV writer (mono).

STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80,
         88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598,
         658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327,
         3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289,
         16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767]
INDEX_ADJUST = [-1, -1, -1, -1, 2, 4, 6, 8]
BLOCK_ALIGN = 256
SAMPLES_PER_BLOCK = (BLOCK_ALIGN - 4) * 2 + 1


def encode_block(pcm, index):
    predictor = pcm[0]
    header = struct.pack('<hBB', predictor, index, 0)
    nibbles = []
    for sample in pcm[1:]:
        step = STEPS[index]
        diff = sample - predictor
        code = 0
        if diff < 0:
            code = 8
            diff = -diff
        delta = step >> 3
        if diff >= step:
            code |= 4
            diff -= step
            delta += step
        step >>= 1
        if diff >= step:
            code |= 2
            diff -= step
            delta += step
        step >>= 1
        if diff >= step:
            code |= 1
            delta += step
        predictor = predictor - delta if code & 8 else predictor + delta
        predictor = max(-32768, min(32767, predictor))
        index = max(0, min(88, index + INDEX_ADJUST[code & 7]))
        nibbles.append(code)
    data = bytearray()
    for i in range(0, len(nibbles), 2):
        lo = nibbles[i]
        hi = nibbles[i + 1] if i + 1 < len(nibbles) else 0
        data.append(lo | (hi << 4))
    return header + bytes(data), index


def write_adpcm_wav(path, samples):
    pcm = [max(-32768, min(32767, int(round(s * 32767)))) for s in samples]
    total = len(pcm)
    # Pad to whole blocks with silence (the fact chunk keeps the true length).
    blocks = max(1, (total + SAMPLES_PER_BLOCK - 1) // SAMPLES_PER_BLOCK)
    pcm += [0] * (blocks * SAMPLES_PER_BLOCK - total)
    data = bytearray()
    index = 0
    for b in range(blocks):
        chunk = pcm[b * SAMPLES_PER_BLOCK:(b + 1) * SAMPLES_PER_BLOCK]
        block, index = encode_block(chunk, index)
        data += block
    avg_bytes = RATE * BLOCK_ALIGN // SAMPLES_PER_BLOCK
    fmt = struct.pack('<HHIIHHHH', 0x11, 1, RATE, avg_bytes, BLOCK_ALIGN, 4, 2, SAMPLES_PER_BLOCK)
    fact = struct.pack('<I', total)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'fact' + struct.pack('<I', 4) + fact
    body += b'data' + struct.pack('<I', len(data)) + bytes(data)
    with open(path, 'wb') as f:
        f.write(b'RIFF' + struct.pack('<I', len(body)) + body)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'assets', 'sounds')
    os.makedirs(out_dir, exist_ok=True)
    for name, samples in sorted(make_clips().items()):
        path = os.path.join(out_dir, name + '.wav')
        write_adpcm_wav(path, samples)
        print(f'{name}.wav  {len(samples) / RATE:.2f} s  {os.path.getsize(path)} bytes')


if __name__ == '__main__':
    main()
