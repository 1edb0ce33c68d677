/*
 * Builds the game's sounds from synthesis recipes and stores clips for lookup by name. A recipe
 * layers tones and filtered noise into one buffer and passes it through Finish, which sets the
 * level and softens the ends. The Recipes table pairs names with functions, so listing the names
 * synthesizes nothing; the first call to Synthesized runs the whole table and keeps the resulting
 * library for the rest of the program. Noise seeds are fixed, so a recipe gives the same sound on
 * each run.
 */
#include "engine/audio/ClipLibrary.h"

#include <functional>
#include <utility>

#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
using namespace ClipSynth;

// The loudest sample is rescaled to peak, so mix gains inside a recipe set only the balance
// between layers, and gains above 1 do no harm. The fades come to 44 samples in and 265 out.
Buffer Finish(Buffer b, float peak = 0.8f) {
    Normalize(b, peak);
    FadeEdges(b, 0.001f, 0.006f);
    return b;
}

// A bot's bite: a falling growl with a snap of noise on top.
Buffer AttackSnd() {
    // With a decay of 0.16 s the growl has fallen to about a tenth of its level when its 0.38 s
    // are over.
    Buffer b = Tone(
        {.wave = Wave::Saw, .startHz = 150, .endHz = 70, .seconds = 0.38f, .attack = 0.01f, .decay = 0.16f});
    LowPass(b, 1800, 350);
    Tremolo(b, 32, 0.6f);
    Buffer snap = Noise(0.07f, 11);
    BandPass(snap, 1200, 700, 2);
    Envelope(snap, 0.002f, 0.02f);
    MixInto(b, snap, 1.2f);
    return Finish(b);
}

// The band's centre glides from fromHz to toHz while the loudness peaks at the fraction peakAt of
// the length. whoosh1 rises from 400 to 2400 Hz and is loudest at 0.35 × 0.32 = 0.112 s; whoosh2
// falls and peaks at 0.264 s.
Buffer Whoosh(float seconds, float fromHz, float toHz, float q, float peakAt, std::uint32_t seed) {
    Buffer b = Noise(seconds, seed);
    BandPass(b, fromHz, toHz, q);
    Swell(b, peakAt, 2);
    return Finish(b, 0.7f);
}

// The player hit: a deep body thump with a grunt.
Buffer GetHitPlayer() {
    Buffer b = Tone({.startHz = 170, .endHz = 55, .seconds = 0.3f, .attack = 0.002f, .decay = 0.09f});
    Buffer grunt = Tone({.wave = Wave::Square,
                         .startHz = 230,
                         .endHz = 170,
                         .seconds = 0.16f,
                         .attack = 0.005f,
                         .decay = 0.06f});
    LowPass(grunt, 1400, 700);
    // Starts 10 ms late and ends at 0.17 s, inside the 0.3 s thump, so the buffer doesn't grow.
    MixInto(b, grunt, 0.5f, 0.01f);
    Buffer thud = Noise(0.08f, 23);
    LowPass(thud, 1200, 300);
    Envelope(thud, 0.001f, 0.025f);
    MixInto(b, thud, 1.5f);
    return Finish(b);
}

// Any character hit: a bright crack over a short falling tone.
Buffer GetHitCharacter() {
    Buffer b = Tone({.wave = Wave::Triangle,
                     .startHz = 560,
                     .endHz = 300,
                     .seconds = 0.22f,
                     .attack = 0.002f,
                     .decay = 0.07f});
    Buffer crack = Noise(0.05f, 37);
    // Thins out what lies below 2200 Hz, which keeps the crack apart from the tone sweeping from
    // 560 to 300 Hz.
    HighPass(crack, 2200);
    Envelope(crack, 0.001f, 0.012f);
    MixInto(b, crack, 2.5f);
    return Finish(b);
}

Buffer JumpPlayer() {
    // The vibrato swings the rising pitch by 3% either way, a little over five times in 0.3 s.
    Buffer b = Tone({.startHz = 320,
                     .endHz = 980,
                     .seconds = 0.3f,
                     .attack = 0.008f,
                     .decay = 0.14f,
                     .vibratoHz = 18,
                     .vibratoDepth = 0.03f});
    return Finish(b);
}

Buffer JumpCharacter() {
    Buffer b = Tone({.wave = Wave::Square,
                     .startHz = 200,
                     .endHz = 640,
                     .seconds = 0.18f,
                     .attack = 0.004f,
                     .decay = 0.09f});
    LowPass(b, 3200, 2000);
    return Finish(b, 0.6f);
}

// Three crunchy bites.
Buffer Eat() {
    // Long enough for all three bites: the last starts at 0.29 s and ends at 0.38 s.
    Buffer b = Silence(0.44f);
    const float at[] = {0.f, 0.14f, 0.29f};
    for (int i = 0; i < 3; ++i) {
        Buffer bite = Noise(0.09f, 41 + static_cast<std::uint32_t>(i));
        LowPass(bite, 2600 - 300.f * i, 900);
        // Crushed before the envelope, while the noise is at full level. Afterwards, the part of
        // the tail below 1/12 would round to silence.
        Crush(bite, 6);
        Envelope(bite, 0.003f, 0.025f);
        MixInto(b, bite, 1.f - 0.15f * i, at[i]);
    }
    return Finish(b, 0.75f);
}

// Adds a quieter overtone one octave up that dies away sooner. A decay of 0 stays 0 for both
// layers, so they hold full level.
Buffer Note(float hz, float seconds, float decay, Wave w = Wave::Triangle) {
    Buffer n =
        Tone({.wave = w, .startHz = hz, .endHz = hz, .seconds = seconds, .attack = 0.003f, .decay = decay});
    Buffer over = Tone(
        {.startHz = 2 * hz, .endHz = 2 * hz, .seconds = seconds, .attack = 0.003f, .decay = decay * 0.6f});
    MixInto(n, over, 0.3f);
    // A held note would otherwise break off with a click in the middle of a jingle, where the
    // fades in Finish don't reach.
    FadeEdges(n, 0.f, 0.004f);
    return n;
}

// The classic two-note pickup: B5 then E6.
Buffer Coin() {
    Buffer b = Note(987.77f, 0.08f, 0.f, Wave::Square);
    LowPass(b, 5000, 5000);
    // Enters at 0.075 s, 5 ms before the first note ends, and extends the buffer to 0.375 s. Mixed
    // in after the low-pass, it keeps its full brightness.
    MixInto(b, Note(1318.5f, 0.3f, 0.1f, Wave::Square), 1.f, 0.075f);
    return Finish(b, 0.6f);
}

// Knocks on things of different size: body tone plus a burst filtered by material.
Buffer Knock(float hz, float seconds, float decay, float noiseCut, bool bright, std::uint32_t seed) {
    // The pitch drops onto hz from 30% above it: a 150 Hz knock starts at 195 Hz. The noise burst
    // is shorter than the body and decays twice as fast.
    Buffer b =
        Tone({.startHz = hz * 1.3f, .endHz = hz, .seconds = seconds, .attack = 0.001f, .decay = decay});
    Buffer n = Noise(seconds * 0.6f, seed);
    if (bright)
        HighPass(n, noiseCut);
    else
        LowPass(n, noiseCut, noiseCut * 0.5f);
    Envelope(n, 0.001f, decay * 0.5f);
    MixInto(b, n, 0.9f);
    return Finish(b);
}

// Rising major arpeggio that rings out on the top note.
Buffer Win() {
    // Starts empty and grows with each MixInto. Notes of 0.16 s placed 0.12 s apart overlap by
    // 0.04 s, and the last runs from 0.36 to 0.91 s.
    Buffer b = Silence(0.f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        MixInto(b, Note(notes[i], last ? 0.55f : 0.16f, last ? 0.22f : 0.f), 1.f, 0.12f * i);
    }
    return Finish(b, 0.7f);
}

Buffer Countdown() {
    Buffer b = Tone({.startHz = 880, .endHz = 880, .seconds = 0.16f, .attack = 0.004f});
    Buffer h = Tone({.startHz = 1760, .endHz = 1760, .seconds = 0.16f, .attack = 0.004f, .decay = 0.05f});
    MixInto(b, h, 0.25f);
    // The base tone holds full level to its end, so it gets a longer fade than the 6 ms in Finish.
    FadeEdges(b, 0.f, 0.03f);
    return Finish(b, 0.6f);
}

// A cork pop: a fast downward sine with a click.
Buffer Chpok() {
    Buffer b = Tone({.startHz = 1500, .endHz = 170, .seconds = 0.11f, .attack = 0.001f, .decay = 0.035f});
    Buffer click = Noise(0.01f, 59);
    Envelope(click, 0.0005f, 0.002f);
    MixInto(b, click, 0.8f);
    return Finish(b);
}

// A level gained: a quick run up in fourths and fifths, then a bright chord that rings with a
// shimmer of high noise on top. Brighter and longer than the win jingle, so the two never mix up.
Buffer LevelUp() {
    Buffer b = Silence(0.f);
    const float run[] = {783.99f, 1046.5f, 1567.98f};
    for (int i = 0; i < 3; ++i) MixInto(b, Note(run[i], 0.1f, 0.f, Wave::Square), 0.5f, 0.07f * i);
    // Applied before the chord is mixed in, so only the run's square waves are softened.
    LowPass(b, 7000, 7000);
    const float chord[] = {1046.5f, 1318.5f, 1567.98f, 2093.f};
    for (float hz : chord) {
        Buffer n = Tone({.startHz = hz,
                         .endHz = hz,
                         .seconds = 0.75f,
                         .attack = 0.01f,
                         .decay = 0.3f,
                         .vibratoHz = 6,
                         .vibratoDepth = 0.006f});
        // Four notes at 0.45 can add up to 1.8, which is harmless because samples are floats and
        // Finish scales the sum. The chord enters at 0.21 s, while the run's last note sounds
        // until 0.24 s.
        MixInto(b, n, 0.45f, 0.21f);
    }
    Buffer shimmer = Noise(0.6f, 97);
    HighPass(shimmer, 6000);
    Tremolo(shimmer, 14, 0.8f);
    Envelope(shimmer, 0.05f, 0.2f);
    MixInto(b, shimmer, 0.25f, 0.21f);
    return Finish(b, 0.75f);
}

// Ring-modulated, bit-crushed buzz.
Buffer RobotAttack() {
    Buffer b = Tone({.wave = Wave::Square,
                     .startHz = 440,
                     .endHz = 260,
                     .seconds = 0.5f,
                     .attack = 0.01f,
                     .decay = 0.25f});
    Buffer mod = Tone({.startHz = 90, .endHz = 90, .seconds = 0.5f, .attack = 0.f});
    // Both tones must have the same length, since mod is indexed by b's size. With no attack or
    // decay, mod spans -1..1 and the factor runs from -0.2 to 1.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= 0.4f + 0.6f * mod[i];
    Crush(b, 5);
    LowPass(b, 6000, 2500);
    return Finish(b, 0.65f);
}

const std::vector<std::pair<std::string, std::function<Buffer()>>>& Recipes() {
    static const std::vector<std::pair<std::string, std::function<Buffer()>>> recipes = {
        {"Attack_snd", AttackSnd},
        {"whoosh1", [] { return Whoosh(0.32f, 400, 2400, 2.f, 0.35f, 3); }},
        {"whoosh2", [] { return Whoosh(0.44f, 2000, 320, 3.5f, 0.6f, 5); }},
        {"getHit", GetHitPlayer},
        {"get_hit", GetHitCharacter},
        {"jump2", JumpPlayer},
        {"jump", JumpCharacter},
        {"eat", Eat},
        {"coin", Coin},
        {"hit1", [] { return Knock(150, 0.15f, 0.04f, 1500, false, 71); }},
        {"hit2", [] { return Knock(270, 0.24f, 0.07f, 2600, true, 73); }},
        {"hit3", [] { return Knock(360, 0.13f, 0.03f, 3500, true, 79); }},
        {"hit4", [] { return Knock(95, 0.26f, 0.08f, 600, false, 83); }},
        {"win", Win},
        {"countdown", Countdown},
        {"chpok", Chpok},
        {"robotAttack", RobotAttack},
        {"levelUp", LevelUp},
    };
    return recipes;
}
}  // namespace

const std::vector<std::string>& ClipLibrary::SynthesizedNames() {
    // Taken from the same table as the clips, so names and sounds can't drift apart.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& r : Recipes()) n.push_back(r.first);
        return n;
    }();
    return names;
}

const ClipLibrary& ClipLibrary::Synthesized() {
    static const ClipLibrary library = [] {
        ClipLibrary lib;
        // The rate has to be the one ClipSynth counts samples in, or pitch and length would both
        // be off.
        for (auto& [name, make] : Recipes()) lib.Add(AudioClip::Create(name, make(), ClipSynth::RATE));
        return lib;
    }();
    return library;
}

// Null is refused silently, a duplicate name with an error in the log.
bool ClipLibrary::Add(AudioClipPtr clip) {
    if (!clip) return false;
    if (Get(clip->name())) {
        Debug::LogError(fmt::format("ClipLibrary: a second clip named '{}' was ignored", clip->name()));
        return false;
    }
    clips_.push_back(std::move(clip));
    return true;
}

AudioClipPtr ClipLibrary::Get(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name() == name) return c;
    return nullptr;
}

}  // namespace engine
