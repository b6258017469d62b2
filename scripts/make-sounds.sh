#!/usr/bin/env bash
# Makes the short WAV cues the trainer plays (src/assets/sounds/). The files are kept in the
# repository, so this runs only when a cue is changed: it needs sox and espeak-ng
# (apt-get install sox espeak-ng), which neither the build nor the tests need.
set -euo pipefail
out="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src/assets/sounds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# 22.05 kHz, mono, 16 bits: small files that every audio device takes.
format=(-r 22050 -c 1 -b 16)

# note NAME SECONDS SHAPE PITCH...: one tone (a chord if several pitches) with a soft ending.
note() {
    local file="$work/$1.wav" seconds="$2" shape="$3"
    shift 3
    local synth=()
    for pitch in "$@"; do synth+=("$shape" "$pitch"); done
    sox -n "${format[@]}" "$file" synth "$seconds" "${synth[@]}" fade q 0.005 "$seconds" 0.05
    echo "$file"
}

# join OUT NOTE-FILE...: the notes one after another, normalised.
join() {
    local target="$out/$1"
    shift
    sox "$@" "${format[@]}" "$target" norm -3
}

# speak OUT TEXT: Russian speech, silence trimmed at both ends.
speak() {
    espeak-ng -v ru -s 140 -w "$work/speech.wav" "$2"
    sox "$work/speech.wav" "${format[@]}" "$out/$1" \
        silence 1 0.01 0.1% reverse silence 1 0.01 0.1% reverse norm -3
}

# The start jingle: a rising arpeggio.
join j0074827.wav $(note j1 0.12 pluck C5) $(note j2 0.12 pluck E5) $(note j3 0.12 pluck G5) \
    $(note j4 0.35 pluck C6)
# A button's click.
join click2.wav $(note c1 0.025 sine 1800)
# A refused button: a falling two-tone ding.
join windows_xp_default.wav $(note d1 0.12 sine 880) $(note d2 0.3 sine 660)
# A wrong key: a short low buzz.
join error.wav $(note e1 0.2 square 180)
# The good verdict: a bright rising chord.
join success.wav $(note s1 0.12 sine E5 G5) $(note s2 0.45 sine G5 C6 E6)
# The poor verdict: a small brass fanfare.
join fanfar08.wav $(note f1 0.14 sawtooth G4) $(note f2 0.14 sawtooth C5) \
    $(note f3 0.14 sawtooth E5) $(note f4 0.6 sawtooth G5 C5)
# The system beep.
join beep.wav $(note b1 0.15 sine 1000)
# What plays for a cue that is neither known nor a file.
join default.wav $(note x1 0.25 sine 1250)

speak eto_podoidyot.wav "Это подойдёт!"
speak spasibo.wav "Спасибо!"

ls -l "$out"
