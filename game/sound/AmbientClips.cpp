/*
 * Synthesises the game's ambient sounds from tones and noise. Each maker shapes and mixes its
 * layers in a buffer and sets the level; the ambient beds and the music then pass through Loop,
 * while footsteps stay one-shots. Irregular timing and pitch come from Dice with fixed seeds, so
 * they repeat exactly from run to run. AmbientClips::Get runs all the makers on its first call and
 * hands out the same finished set afterwards.
 */
#include "game/sound/AmbientClips.h"

#include <cmath>
#include <cstdint>

#include "engine/audio/ClipSynth.h"

namespace Mossgrove::Sound {

using namespace engine::ClipSynth;

namespace {

// Generates `seconds` plus a tail and folds the tail over the start: the loop has no seam.
Buffer Loop(Buffer b, float seconds, float fade) {
    const std::size_t n = static_cast<std::size_t>(Samples(seconds));
    const std::size_t x = static_cast<std::size_t>(Samples(fade));
    // Whatever length the maker left, the buffer now has exactly n + x samples: a short one gains
    // silence, a long one loses its end. That keeps b[n + i] below in range.
    b.resize(n + x, 0.f);
    for (std::size_t i = 0; i < x; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(x);
        // At i = 0 the result is b[n], the sample that followed b[n - 1], so playback runs on
        // smoothly when it wraps from the end to the start. Halfway through the fade both sides
        // count half. The weights add up to 1, so the fold never exceeds the larger of the two
        // samples.
        b[i] = b[i] * t + b[n + i] * (1.f - t);
    }
    b.resize(n);
    return b;
}

// A xorshift generator. The seed must not be 0, because shifting and xoring 0 gives 0 for ever. An
// added or reordered draw changes every later value taken from the same Dice.
struct Dice {
    std::uint32_t s;
    float Unit() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

// The ambient makers fill LOOP + FADE, ten seconds, and Loop folds the last second back to leave
// nine.
constexpr float LOOP = 9.f, FADE = 1.f;

Buffer Wind() {
    Buffer b = Noise(LOOP + FADE, 301);
    LowPass(b, 500, 420);
    Tremolo(b, 0.17f, 0.55f);
    Buffer gust = Noise(LOOP + FADE, 307);
    BandPass(gust, 300, 900, 1.2f);
    Tremolo(gust, 0.09f, 0.9f);
    MixInto(b, gust, 0.5f);
    Normalize(b, 0.7f);
    return Loop(b, LOOP, FADE);
}

Buffer Birds() {
    Buffer b = Silence(LOOP + FADE);
    Dice d{911};
    // Calls start before 9 s. A fourth note begins 0.33 s into its call and lasts under 0.13 s, so
    // even the latest call ends inside the tail that Loop folds over the start.
    for (float at = 0.2f; at < LOOP; at += 0.25f + d.Unit() * 0.9f) {
        // A call of two to four rising or falling chirps.
        const int notes = 2 + static_cast<int>(d.Unit() * 3.f);
        const float base = 2600.f + d.Unit() * 2200.f;
        for (int k = 0; k < notes; ++k) {
            // 0.8 is the inverse of 1.25, so a fall spans the same interval as a rise: 3000 Hz
            // goes to 2400 or 3750. It is drawn per note, so one call can mix both.
            const float up = d.Unit() < 0.5f ? 1.25f : 0.8f;
            Buffer chirp = Tone({.startHz = base,
                                 .endHz = base * up,
                                 .seconds = 0.07f + d.Unit() * 0.06f,
                                 .attack = 0.01f,
                                 .decay = 0.04f,
                                 .vibratoHz = 40.f,
                                 .vibratoDepth = 0.03f});
            MixInto(b, chirp, 0.25f + d.Unit() * 0.5f, at + static_cast<float>(k) * 0.11f);
        }
    }
    Normalize(b, 0.5f);
    return Loop(b, LOOP, FADE);
}

Buffer Water() {
    Buffer b = Noise(LOOP + FADE, 401);
    BandPass(b, 700, 1500, 0.9f);
    Tremolo(b, 6.3f, 0.35f);
    Buffer babble = Noise(LOOP + FADE, 409);
    BandPass(babble, 1800, 2600, 2.f);
    Tremolo(babble, 11.7f, 0.7f);
    MixInto(b, babble, 0.5f);
    Buffer low = Noise(LOOP + FADE, 419);
    LowPass(low, 300, 300);
    MixInto(b, low, 0.8f);
    Normalize(b, 0.6f);
    return Loop(b, LOOP, FADE);
}

Buffer Insects() {
    Buffer b = Silence(LOOP + FADE);
    Dice d{503};
    for (int voice = 0; voice < 3; ++voice) {
        const float hz = 4200.f + 600.f * static_cast<float>(voice);
        // The voices share one Dice, so their gaps of 0.55 to 0.95 s differ and they do not chirp
        // in step. A chirp may start just before ten seconds; Loop fixes the length afterwards.
        for (float at = 0.1f * voice; at < LOOP + FADE; at += 0.55f + d.Unit() * 0.4f) {
            Buffer chirp =
                Tone({.startHz = hz, .endHz = hz, .seconds = 0.16f, .attack = 0.01f, .decay = 0.f});
            Tremolo(chirp, 38.f, 1.f);
            FadeEdges(chirp, 0.01f, 0.03f);
            MixInto(b, chirp, 0.3f + 0.2f * d.Unit(), at);
        }
    }
    Normalize(b, 0.45f);
    return Loop(b, LOOP, FADE);
}

Buffer Frogs() {
    Buffer b = Silence(LOOP + FADE);
    Dice d{601};
    for (float at = 0.3f; at < LOOP + FADE; at += 0.6f + d.Unit() * 1.4f) {
        // Between 110 and 200 Hz. The croak starts a tenth higher and slides down, for example
        // from 165 to 150.
        const float hz = 110.f + d.Unit() * 90.f;
        Buffer croak = Tone({.wave = Wave::Square,
                             .startHz = hz * 1.1f,
                             .endHz = hz,
                             .seconds = 0.22f,
                             .attack = 0.01f,
                             .decay = 0.12f});
        Tremolo(croak, 24.f, 0.9f);
        LowPass(croak, 900, 500);
        MixInto(b, croak, 0.4f + 0.4f * d.Unit(), at);
    }
    Normalize(b, 0.5f);
    return Loop(b, LOOP, FADE);
}

// The cases supply only the raw sound; the envelope, level and edge fade after the switch are
// common to all grounds.
Buffer Step(Ground g) {
    Buffer b;
    switch (g) {
        case Ground::Grass:
            b = Noise(0.11f, 701);
            BandPass(b, 2500, 1200, 1.f);
            break;
        case Ground::Leaves:
            b = Noise(0.14f, 709);
            BandPass(b, 3500, 1800, 0.8f);
            Tremolo(b, 60.f, 0.6f);
            break;
        case Ground::Stone: {
            b = Tone(
                {.wave = Wave::Triangle, .startHz = 900, .endHz = 500, .seconds = 0.06f, .decay = 0.012f});
            Buffer grit = Noise(0.05f, 719);
            HighPass(grit, 2500);
            MixInto(b, grit, 0.4f);
            break;
        }
        case Ground::Mud:
            b = Tone({.startHz = 180, .endHz = 90, .seconds = 0.16f, .attack = 0.01f, .decay = 0.05f});
            {
                Buffer squelch = Noise(0.14f, 727);
                BandPass(squelch, 500, 1200, 3.f);
                // Starting 0.02 s in and lasting 0.14 s, the squelch ends together with the 0.16 s
                // tone.
                MixInto(b, squelch, 0.6f, 0.02f);
            }
            break;
        case Ground::Sand:
            b = Noise(0.13f, 733);
            LowPass(b, 1800, 900);
            break;
        case Ground::Water:
            b = Noise(0.22f, 739);
            BandPass(b, 900, 2600, 1.5f);
            break;
    }
    Envelope(b, 0.004f, g == Ground::Stone ? 0.02f : 0.04f);
    Normalize(b, 0.6f);
    FadeEdges(b, 0.001f, 0.01f);
    return b;
}

// A slow pentatonic tune over soft chords: four bars, round and round.
Buffer Music() {
    constexpr float BEAT = 60.f / 84.f;
    constexpr int BARS = 8;
    // A beat is 60 / 84, about 0.714 s, so eight bars of four beats last about 22.9 s.
    const float length = BEAT * 4.f * BARS;
    Buffer b = Silence(length + 2.f);
    const float roots[4] = {196.f, 164.8f, 174.6f, 130.8f};  // G, E, F, C
    for (int bar = 0; bar < BARS; ++bar) {
        const float root = roots[bar % 4];
        // These ratios build a major triad on the root: 196, 245 and 294 Hz in the first bar. Each
        // pad lasts 4.2 beats and overlaps the next chord by 0.2; the last one runs into the tail.
        for (float ratio : {1.f, 1.25f, 1.5f}) {
            Buffer pad = Tone({.startHz = root * ratio,
                               .endHz = root * ratio,
                               .seconds = BEAT * 4.2f,
                               .attack = 0.6f,
                               .decay = 2.5f,
                               .vibratoHz = 4.f,
                               .vibratoDepth = 0.003f});
            MixInto(b, pad, 0.18f, BEAT * 4.f * static_cast<float>(bar));
        }
    }
    const float scale[5] = {392.f, 440.f, 493.9f, 587.3f, 659.3f};
    const int tune[32] = {0, 2, 4, 3, 2, -1, 1, 0, 4, 3, 2, 1, 2, -1, -1, -1,
                          2, 3, 4, 3, 1, -1, 0, 1, 2, 1, 0, 1, 0, -1, -1, -1};
    for (int i = 0; i < 32; ++i) {
        // A negative entry is a rest: nothing sounds, but its time slot still passes.
        if (tune[i] < 0) continue;
        const float hz = scale[tune[i]];
        Buffer note = Tone({.wave = Wave::Triangle,
                            .startHz = hz,
                            .endHz = hz,
                            .seconds = BEAT * 1.8f,
                            .attack = 0.02f,
                            .decay = 0.45f});
        LowPass(note, 2400, 1600);
        MixInto(b, note, 0.35f, BEAT * static_cast<float>(i) * 2.f);
    }
    Normalize(b, 0.5f);
    return Loop(b, length, 1.5f);
}

}  // namespace

const AmbientClips& AmbientClips::Get() {
    // A function-local static is built once, on the first call, even if several threads arrive
    // together. That call bears the whole cost of the synthesis.
    static const AmbientClips clips = [] {
        AmbientClips c;
        auto clip = [](const char* name, Buffer b) {
            return engine::AudioClip::Create(name, std::move(b), RATE);
        };
        c.wind = clip("amb_wind", Wind());
        c.birds = clip("amb_birds", Birds());
        c.water = clip("amb_water", Water());
        c.insects = clip("amb_insects", Insects());
        c.frogs = clip("amb_frogs", Frogs());
        const char* steps[6] = {"step_grass", "step_leaves", "step_stone",
                                "step_mud",   "step_sand",   "step_water"};
        // The index is cast to Ground, so the names above must keep the enum's order. A new ground
        // also needs a larger steps array, a higher bound here and its own case in Step.
        for (int g = 0; g < 6; ++g) c.steps[g] = clip(steps[g], Step(static_cast<Ground>(g)));
        c.menuMusic = clip("music_menu", Music());
        return c;
    }();
    return clips;
}

}  // namespace Mossgrove::Sound
