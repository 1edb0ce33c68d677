/*
 * Generates and shapes mono float sample buffers at one fixed rate. Tone and Noise create a
 * buffer, the filters and envelopes rewrite it in place, and MixInto layers one onto another.
 * Filter state lives only within a call, so a filter starts from rest each time, and the order of
 * the calls affects the sound. Levels may pass 1 along the way until Normalize rescales them.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>

namespace engine::ClipSynth {

namespace {
constexpr float TWO_PI = 6.28318530718f;
constexpr float DT = 1.f / RATE;

// Each shape spans -1..1. Sine starts at 0, saw and triangle at -1, square at 1.
float Osc(Wave w, float phase) {  // phase in [0, 1)
    switch (w) {
        case Wave::Sine:
            return std::sin(TWO_PI * phase);
        case Wave::Square:
            return phase < 0.5f ? 1.f : -1.f;
        case Wave::Saw:
            return 2.f * phase - 1.f;
        case Wave::Triangle:
            return phase < 0.5f ? 4.f * phase - 1.f : 3.f - 4.f * phase;
    }
    return 0.f;
}

// Reaches end exactly on the last sample; the n <= 1 case avoids dividing by zero.
float Glide(float start, float end, std::size_t i, std::size_t n) {
    return n <= 1 ? start : start + (end - start) * static_cast<float>(i) / static_cast<float>(n - 1);
}
}  // namespace

int Samples(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * RATE)));
}

Buffer Silence(float seconds) {
    return Buffer(static_cast<std::size_t>(Samples(seconds)), 0.f);
}

Buffer Tone(const ToneDesc& d) {
    Buffer b(static_cast<std::size_t>(Samples(d.seconds)));
    const float ratio = d.endHz / d.startHz;
    double phase = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) * DT;
        // Equal times give equal frequency ratios: from 320 to 980 Hz the halfway pitch is 560 Hz,
        // not 650. startHz must not be 0, because ratio divides by it.
        float hz = d.startHz * std::pow(ratio, t / d.seconds);
        if (d.vibratoHz > 0.f) hz *= 1.f + d.vibratoDepth * std::sin(TWO_PI * d.vibratoHz * t);
        b[i] = d.gain * Osc(d.wave, static_cast<float>(phase));
        // Summing the phase step by step keeps the wave continuous while hz changes, and the wrap
        // below holds it in the range Osc expects.
        phase += hz * DT;
        phase -= std::floor(phase);
    }
    Envelope(b, d.attack, d.decay);
    return b;
}

Buffer Noise(float seconds, std::uint32_t seed) {
    Buffer b(static_cast<std::size_t>(Samples(seconds)));
    // Xorshift never leaves 0, so a zero seed is replaced.
    std::uint32_t x = seed ? seed : 0x9e3779b9u;
    for (float& s : b) {
        // xorshift32
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        s = static_cast<float>(x) / 2147483648.f - 1.f;
    }
    return b;
}

void LowPass(Buffer& b, float startHz, float endHz) {
    float y = 0.f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float hz = Glide(startHz, endHz, i, b.size());
        // One-pole smoothing: the share of the gap to the input closed per sample, about 0.23 at
        // 1800 Hz.
        const float a = 1.f - std::exp(-TWO_PI * hz * DT);
        y += a * (b[i] - y);
        b[i] = y;
    }
}

void HighPass(Buffer& b, float hz) {
    const float a = std::exp(-TWO_PI * hz * DT);
    float prevIn = 0.f, y = 0.f;
    for (float& s : b) {
        // Only changes in the input get through; a constant level dies away.
        y = a * (y + s - prevIn);
        prevIn = s;
        s = y;
    }
}

void BandPass(Buffer& b, float startHz, float endHz, float q) {
    // Chamberlin state-variable filter; stable while f stays well below the sample rate.
    float low = 0.f, band = 0.f;
    const float damp = 1.f / std::max(q, 0.5f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Capped at 7350 Hz, where f reaches 2 sin(pi/6) = 1.
        const float hz = std::min(Glide(startHz, endHz, i, b.size()), RATE / 6.f);
        const float f = 2.f * std::sin(3.14159265f * hz * DT);
        low += f * band;
        const float high = b[i] - low - damp * band;
        band += f * high;
        b[i] = band;
    }
}

void Envelope(Buffer& b, float attack, float decay) {
    const int a = Samples(attack);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) * DT;
        float g;
        if (static_cast<int>(i) < a)
            g = static_cast<float>(i) / static_cast<float>(a);
        else
            g = decay > 0.f ? std::exp(-(t - attack) / decay) : 1.f;
        b[i] *= g;
    }
}

void Swell(Buffer& b, float peakAt, float power) {
    const float n = static_cast<float>(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float u = static_cast<float>(i) / n;
        // Warps time so that the sine's top falls at peakAt.
        const float w = u < peakAt ? 0.5f * u / peakAt : 0.5f + 0.5f * (u - peakAt) / (1.f - peakAt);
        b[i] *= std::pow(std::sin(3.14159265f * w), power);
    }
}

void Tremolo(Buffer& b, float hz, float depth) {
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float m = 0.5f + 0.5f * std::sin(TWO_PI * hz * static_cast<float>(i) * DT);
        b[i] *= (1.f - depth) + depth * m;
    }
}

void Crush(Buffer& b, float levels) {
    // At 6 levels, 0.4 becomes 2/6, and anything smaller than 1/12 becomes 0.
    for (float& s : b) s = std::round(s * levels) / levels;
}

void MixInto(Buffer& dst, const Buffer& src, float gain, float offsetSeconds) {
    const auto off = static_cast<std::size_t>(Samples(offsetSeconds));
    // dst only grows, and any gap is filled with silence. src must be a different buffer, since
    // growing dst would lengthen it too.
    if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[off + i] += gain * src[i];
}

void Normalize(Buffer& b, float peak) {
    float m = 0.f;
    for (float s : b) m = std::max(m, std::fabs(s));
    // A silent or empty buffer stays as it is, which avoids dividing by zero.
    if (m <= 0.f) return;
    for (float& s : b) s *= peak / m;
}

void FadeEdges(Buffer& b, float inSeconds, float outSeconds) {
    const auto n = b.size();
    // Fades are cut to the buffer's length; in a very short one they overlap and both apply.
    const auto fi = std::min<std::size_t>(static_cast<std::size_t>(Samples(inSeconds)), n);
    const auto fo = std::min<std::size_t>(static_cast<std::size_t>(Samples(outSeconds)), n);
    for (std::size_t i = 0; i < fi; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(fi);
    for (std::size_t i = 0; i < fo; ++i) b[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fo);
}

}  // namespace engine::ClipSynth
