#pragma once
// Generated sounds for the game's clicks, blips and music loops: small,
// deterministic and made at start-up, so no sound files ship with the game.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"

namespace engine {

enum class Waveform {
    Sine,
    Square,
    Noise,  // a new random level `frequency` times a second (every sample at 0 Hz)
};

// One note of a melody; 0 Hz is a rest.
struct Note {
    float frequencyHz = 0;
    float seconds = 0;
};

// --- generators (at AudioClip's default rate)
// `fadeOut`: seconds of linear fade to silence at the end, against clicks.
Asset<AudioClip> MakeTone(std::string name, float frequencyHz, float seconds, float volume = 1.0f,
                          Waveform shape = Waveform::Sine, float fadeOut = 0.0f);
// The tones sound together; the sum is divided by their count so it stays within `volume`.
Asset<AudioClip> MakeChord(std::string name, const std::vector<float>& frequenciesHz, float seconds,
                           float volume = 1.0f, Waveform shape = Waveform::Sine, float fadeOut = 0.0f);
// The notes one after another, each faded out over `noteFade` seconds so repeated notes stay apart.
Asset<AudioClip> MakeMelody(std::string name, const std::vector<Note>& notes, float volume = 1.0f,
                            Waveform shape = Waveform::Sine, float noteFade = 0.02f);
// A clip of the given length with no samples.
Asset<AudioClip> MakeSilence(std::string name, float seconds);

}  // namespace engine
