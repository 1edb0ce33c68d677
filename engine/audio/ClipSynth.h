#pragma once
#include <cstdint>
#include <vector>

// Building blocks for sounds made in code: oscillators with pitch sweeps, noise, swept filters,
// envelopes and mixing, all at one fixed rate. Deterministic: noise comes from its own seeded
// generator and never touches the game's Random (which must stay reproducible).
namespace engine::ClipSynth {

inline constexpr int RATE = 44100;
using Buffer = std::vector<float>;

enum class Wave { Sine, Square, Saw, Triangle };

struct ToneDesc {
    Wave wave = Wave::Sine;
    float startHz = 440.f;
    float endHz = 440.f;  // exponential sweep from startHz
    float seconds = 0.2f;
    float gain = 1.f;
    float attack = 0.004f;  // seconds of linear rise
    float decay = 0.f;      // seconds per e-fold after the attack; 0 holds full level
    float vibratoHz = 0.f;
    float vibratoDepth = 0.f;  // fraction of the frequency
};

int Samples(float seconds);
Buffer Silence(float seconds);
Buffer Tone(const ToneDesc& d);
Buffer Noise(float seconds, std::uint32_t seed);

// Filters with a cutoff that glides linearly from start to end over the buffer.
void LowPass(Buffer& b, float startHz, float endHz);
void HighPass(Buffer& b, float hz);
void BandPass(Buffer& b, float startHz, float endHz, float q);

// Linear rise over attack, then e-fold decay every `decay` seconds (0: hold).
void Envelope(Buffer& b, float attack, float decay);
// A smooth swell: sin(pi t / T)^power, peaking at `peakAt` (fraction of the length).
void Swell(Buffer& b, float peakAt, float power);
// Multiplies by (1 - depth) + depth * (0.5 + 0.5 sin(2 pi hz t)).
void Tremolo(Buffer& b, float hz, float depth);
// Rounds to `levels` steps per unit: a gritty, electronic edge.
void Crush(Buffer& b, float levels);

// Adds src × gain into dst starting offsetSeconds in, growing dst when needed.
void MixInto(Buffer& dst, const Buffer& src, float gain = 1.f, float offsetSeconds = 0.f);
void Normalize(Buffer& b, float peak);
// Short fades at both ends, so no clip starts or stops with a click.
void FadeEdges(Buffer& b, float inSeconds, float outSeconds);

}  // namespace engine::ClipSynth
