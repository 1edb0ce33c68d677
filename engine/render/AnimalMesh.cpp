/*
 * Generates the skeleton and the skinned mesh of a four-legged animal from its measures. The
 * skeleton places the joints, BuildBody lays closed tubes along them, and Builder turns each tube
 * into rings of vertices. AnimalMesh::Build runs the body once at rest and once for each blend
 * shape, and stores the differences. Those are matched by vertex index, so the list of parts,
 * their order and their ring counts may depend on the detail level but never on Flesh.
 */
#include "engine/render/AnimalMesh.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// The position in this list is the shape number that FleshFor switches on. Moving a name without
// moving its case would make it drive another part of the body.
const std::array<const char*, AnimalMesh::BLEND_SHAPE_COUNT> AnimalMesh::BLEND_SHAPE_NAMES = {
    "eyes",      "head1",    "head2",     "head3",    "ears",      "bellyThin", "bellyFat",
    "neckThick", "neckThin", "armsThick", "armsThin", "legsThick", "legsThin",  "tail"};

namespace {

using B = AnimalBone;
constexpr int BONES = static_cast<int>(AnimalBone::Count);

int Id(B b) {
    return static_cast<int>(b);
}

// How far each morph target pushes the flesh; 1 = the rest shape.
struct Flesh {
    // head also carries the snout, the eyes and the ear roots along, since they are placed from
    // the scaled head radius. snout changes length only, and headWide trades height for width.
    float eye = 1, head = 1, snout = 1, headWide = 1, ear = 1, belly = 1, neck = 1, frontLeg = 1, backLeg = 1,
          tail = 1;
};

// Each case changes a single multiplier, so shapes for different parts can be mixed by weight.
// Thick and thin are separate shapes on the same field, such as 1.5 and 0.68 for the neck. An
// unknown number gives the rest shape.
Flesh FleshFor(int shape) {
    Flesh f;
    switch (shape) {
        case 0:
            f.eye = 1.7f;
            break;
        case 1:
            f.head = 1.3f;
            break;
        case 2:
            f.snout = 1.6f;
            break;
        case 3:
            f.headWide = 1.35f;
            break;
        case 4:
            f.ear = 1.7f;
            break;
        case 5:
            f.belly = 0.78f;
            break;
        case 6:
            f.belly = 1.38f;
            break;
        case 7:
            f.neck = 1.5f;
            break;
        case 8:
            f.neck = 0.68f;
            break;
        case 9:
            f.frontLeg = 1.5f;
            break;
        case 10:
            f.frontLeg = 0.68f;
            break;
        case 11:
            f.backLeg = 1.5f;
            break;
        case 12:
            f.backLeg = 0.68f;
            break;
        case 13:
            f.tail = 1.55f;
            break;
        default:
            break;
    }
    return f;
}

// The two weights add up to 1: t = 0.25 gives bone a 0.75 and bone b 0.25. A t outside 0..1 is
// clamped, so neither weight goes negative.
BoneWeight Blend(int a, int b, float t) {
    t = Mathf::Clamp01(t);
    BoneWeight w;
    w.boneIndex0 = a;
    w.boneIndex1 = b;
    w.weight0 = 1.f - t;
    w.weight1 = t;
    return w;
}
// The bone fills both slots, with weights 1 and 0, so the unused slot still holds a valid index.
BoneWeight Rigid(int a) {
    return Blend(a, a, 0.f);
}

// One body part: a closed surface around the axis from a to b, tapering to a point at both ends.
// The radius may vary around the axis, but the bone weight depends on t alone, so a whole ring
// follows the same bones.
struct Tube {
    Vector3 a, b;  // axis ends (poles)
    // The underside is the direction opposite this hint, taken at right angles to the axis. With
    // the default and an axis along +Z, the side is +X and the underside is -Y.
    Vector3 upHint{0, 1, 0};
    // Radius at t (0..1 along the axis) for a direction around it (cos, sin: +cos is the
    // tube's side, +sin its underside).
    std::function<float(float t, float c, float s)> radius;
    std::function<BoneWeight(float t)> weight;
    Color color = Color::white();
    // The band of the coat texture this part covers, v0 at a and v1 at b.
    float v0 = 0.f, v1 = 1.f;
    int rings = 8, segments = 10;
};

// Collects the tubes of one body into shared arrays. The vertex arrays grow together, one entry
// each per vertex, and idx counts from the start of the whole body, so tubes can be added one
// after another.
struct Builder {
    float density = 1.f;  // share of each part's rings and segments kept (distant copies are coarser)
    bool sharedPoles = false;
    std::vector<Vector3> pos, nrm;
    std::vector<Vector2> uv;
    std::vector<Color> col;
    std::vector<BoneWeight> weights;
    std::vector<std::uint32_t> idx;

    // Walks the axis from pole to pole, lays a ring of vertices at each step, then joins
    // neighbouring rings with triangles. The two ends of the tube must differ, because the
    // direction of the axis comes from them.
    void Add(const Tube& tb) {
        const Vector3 axis = tb.b - tb.a;
        const float len = std::max(glm::length(axis), 1e-5f);
        const Vector3 d = axis / len;
        Vector3 side = glm::cross(tb.upHint, d);
        // A hint parallel to the axis gives no side direction, as for a neck at 90 degrees with
        // the default hint; world Z then takes its place.
        if (glm::length(side) < 1e-4f) side = glm::cross(Vector3(0, 0, 1), d);
        side = glm::normalize(side);
        // side × under = -d, the same turn as the lathe's rings, so (a, c, b) faces out.
        const Vector3 under = glm::normalize(glm::cross(side, d));
        // Two steps are the least that leave a ring between the poles. The torso's 14 become 8 at
        // density 0.55, and a tail's 7 at 0.2 would round to 1 and are raised to 2.
        const int rings = std::max(static_cast<int>(std::lround(static_cast<float>(tb.rings) * density)), 2);
        // Thin limbs far away can be three-sided; up close and for the body, four at least.
        const int minSegs = density < 0.3f ? 3 : 4;
        const int segs =
            std::max(static_cast<int>(std::lround(static_cast<float>(tb.segments) * density)), minSegs);
        // Coarse copies keep one vertex per pole; the full mesh repeats it per segment so the
        // coat's u runs on right up to the tip.
        std::vector<std::uint32_t> ringStart(static_cast<std::size_t>(rings + 1));
        // Index of column i on ring k. On a shared pole every column leads to the same vertex.
        auto vertex = [&](int k, int i) {
            const bool pole = k == 0 || k == rings;
            return ringStart[static_cast<std::size_t>(k)] +
                   (pole && sharedPoles ? 0u : static_cast<std::uint32_t>(i));
        };
        // With 4 steps, t takes the values 0, 0.146, 0.5, 0.854 and 1.
        for (int k = 0; k <= rings; ++k) {
            // Denser towards the poles, so the ends come out round.
            const float t =
                0.5f - 0.5f * std::cos(Mathf::PI * static_cast<float>(k) / static_cast<float>(rings));
            const bool pole = k == 0 || k == rings;
            const Vector3 centre = tb.a + axis * t;
            // Half the span over which the radius is sampled for the normal's slope. The torso's
            // 14 steps put the first ring at t = 0.0125, so t - dt stays inside the tube; from 16
            // steps on, the clamp below would shorten the span while the divisor stayed the same.
            const float dt = 0.01f;
            ringStart[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(pos.size());
            // Runs one past the last segment: the extra vertex lies on the first but has u = 1, so
            // the texture does not run backwards across the last segment.
            for (int i = 0; i <= segs; ++i) {
                if (pole && sharedPoles && i > 0) break;
                const float u = pole && sharedPoles ? 0.5f : static_cast<float>(i) / static_cast<float>(segs);
                // The seam's second copy takes the first one's angle exactly, so they meet.
                const float ang = i == segs ? 0.f : u * 2.f * Mathf::PI;
                const float c = std::cos(ang), s = std::sin(ang);
                const Vector3 dir = side * c + under * s;
                // Poles are set to 0 without asking the part, so the surface closes even where its
                // radius function leaves a remainder, as the ears' does.
                const float r = pole ? 0.f : tb.radius(t, c, s);
                pos.push_back(centre + dir * r);
                Vector3 n;
                if (pole) {
                    n = k == 0 ? -d : d;
                } else {
                    const float ra = tb.radius(std::max(t - dt, 0.f), c, s);
                    const float rb = tb.radius(std::min(t + dt, 1.f), c, s);
                    const float slope = (rb - ra) / (2.f * dt * len);
                    // Where the tube widens towards b, the normal leans back towards a: a slope of
                    // 1 tilts it by 45 degrees. Changes of radius around the ring are not taken
                    // into account.
                    n = Vec3::Normalized(dir - d * slope);
                }
                nrm.push_back(n);
                uv.emplace_back(u, Mathf::LerpUnclamped(tb.v0, tb.v1, t));
                col.push_back(tb.color);
                weights.push_back(tb.weight(t));
            }
        }
        for (int k = 0; k < rings; ++k)
            for (int i = 0; i < segs; ++i) {
                const std::uint32_t a = vertex(k, i), b = vertex(k, i + 1);
                const std::uint32_t c = vertex(k + 1, i), e = vertex(k + 1, i + 1);
                // At a pole two corners of the quad coincide, so one of its triangles has no area
                // and is left out. A tube thus has 2 * segs * (rings - 1) triangles: 364 for a
                // torso of 14 by 14.
                if (k != 0) idx.insert(idx.end(), {a, c, b});
                if (k != rings - 1) idx.insert(idx.end(), {b, c, e});
            }
    }
};

// A round end at both poles, full radius in between.
float Round(float t, float power = 0.5f) {
    // The exponent sets how blunt the ends are. At t = 0.1 the base is 1 - 0.64 = 0.36, which
    // gives 0.6 at power 0.5 and about 0.82 at power 0.2. The floor of 0 keeps a rounding error
    // from reaching pow as a negative base.
    return std::pow(std::max(0.f, 1.f - (2.f * t - 1.f) * (2.f * t - 1.f)), power);
}

// Forces alpha to 0 whatever the looks carry. The nose, tongue, eyes and feet use this, while
// parts covered by the coat keep the tube's white.
Color Painted(const Color& c) {
    return {c.r, c.g, c.b, 0.f};
}

// Unit vector in the plane of symmetry: 0 degrees points forward along +Z, 90 straight up.
Vector3 NeckDir(const AnimalLooks& l) {
    const float a = l.neckAngle * Mathf::Deg2Rad;
    return {0.f, std::sin(a), std::cos(a)};
}
// As NeckDir, but backwards along -Z; a negative lift lets the tail droop.
Vector3 TailDir(const AnimalLooks& l) {
    const float a = l.tailLift * Mathf::Deg2Rad;
    return {0.f, std::sin(a), -std::cos(a)};
}

// Adds the parts as separate tubes that reach into one another, which hides the joins. It works at
// size 1 and ignores l.size, so sk must have been built from looks of size 1. Flesh moves only the
// surface; the joints stay where sk has them.
void BuildBody(const AnimalLooks& l, const AnimalSkeleton& sk, const Flesh& f, AnimalDetail detail,
               Builder& out) {
    const float R = l.bodyRadius, BL = l.bodyLength, W = l.bodyWidth;
    const int ring = detail == AnimalDetail::Far || detail == AnimalDetail::Distant ? 0 : 1;
    // Far away a nose, a tongue, eyes and feet are below a pixel; farther still the jaw.
    const bool small = ring == 1;
    const bool jawPart = detail != AnimalDetail::Distant;
    auto pt = [&](B b) { return sk[b].position; };

    // Torso along +Z; the belly targets swell or pull in the underside most.
    const float zs[4] = {pt(B::Pelvis).z, pt(B::Spine).z, pt(B::Spine1).z, pt(B::Spine2).z};
    const int bs[4] = {Id(B::Pelvis), Id(B::Spine), Id(B::Spine1), Id(B::Spine2)};
    const float z0 = -0.5f * BL - 0.06f, z1 = 0.5f * BL + 0.06f;
    Tube torso;
    torso.a = {0.f, pt(B::CG).y, z0};
    torso.b = {0.f, pt(B::CG).y, z1};
    // The belly factor fades to nothing at t = 0.1 and 0.9 and is strongest halfway. There a belly
    // of 1.38 swells the underside by the full 38 percent, but the sides and back by 0.38 * 0.35,
    // about 13 percent.
    torso.radius = [=](float t, float c, float s) {
        const float mid = std::pow(std::sin(Mathf::PI * Mathf::Clamp01((t - 0.1f) / 0.8f)), 2.f);
        const float under = std::max(s, 0.f);
        const float belly = 1.f + (f.belly - 1.f) * mid * (0.35f + 0.65f * under);
        const float chest = 0.9f + 0.14f * t;
        const float wide = Mathf::LerpUnclamped(1.f, W, c * c);
        return R * Round(t, 0.38f) * chest * belly * wide;
    };
    // Finds the two spine joints around this ring and shares it between them. At a body length of
    // 0.95 the joints lie at -0.285, -0.095, 0.095 and 0.285, so z = 0 is half Spine and half
    // Spine1. The joints must run in rising z.
    torso.weight = [=](float t) {
        const float z = z0 + (z1 - z0) * t;
        if (z <= zs[0]) return Rigid(bs[0]);
        for (int i = 0; i < 3; ++i)
            if (z <= zs[i + 1]) return Blend(bs[i], bs[i + 1], (z - zs[i]) / (zs[i + 1] - zs[i]));
        return Rigid(bs[3]);
    };
    // The neck starts at 0.62, where the torso ends, so the coat runs on between them; the band
    // below 0.12 belongs to the tail.
    torso.v0 = 0.12f;
    torso.v1 = 0.62f;
    torso.rings = 10 + 4 * ring;
    torso.segments = 10 + 4 * ring;
    out.Add(torso);

    // Neck from inside the shoulders to inside the head.
    const Vector3 nd = NeckDir(l);
    Tube neck;
    neck.a = pt(B::Neck) - nd * (l.neckRadius * 0.9f) - Vector3(0, 0.25f * R, 0);
    neck.b = pt(B::Head) + nd * (l.headRadius * 0.3f);
    neck.radius = [=](float t, float c, float) {
        return l.neckRadius * f.neck * (1.1f - 0.3f * t) * Round(t, 0.2f) *
               Mathf::LerpUnclamped(1.f, 0.9f, c * c);
    };
    // Starts wholly on Spine2, like the torso's front end, and finishes wholly on Head, like the
    // head itself, so the neck stays joined to both when it bends. At t = 0.15 it is half and
    // half.
    neck.weight = [](float t) {
        if (t < 0.3f) return Blend(Id(B::Spine2), Id(B::Neck), t / 0.3f);
        if (t > 0.8f) return Blend(Id(B::Neck), Id(B::Head), (t - 0.8f) / 0.2f);
        return Rigid(Id(B::Neck));
    };
    neck.v0 = 0.62f;
    neck.v1 = 0.7f;
    neck.rings = 6 + 2 * ring;
    neck.segments = 8 + 2 * ring;
    out.Add(neck);

    // Head.
    const float hr = l.headRadius * f.head;
    // Uses the unscaled head radius, so the centre stays put while the head target grows the head
    // around it.
    const Vector3 hc = pt(B::Head) + Vector3(0.f, 0.12f * l.headRadius, 0.15f * l.headRadius);
    Tube head;
    head.a = hc - Vector3(0, 0, hr * 1.05f);
    head.b = hc + Vector3(0, 0, hr * 1.05f);
    // For headWide = 1.35 the sides move out to 1.35 times the radius, while top and bottom shrink
    // to 1 / sqrt(1.35), about 0.86.
    head.radius = [=](float t, float c, float s) {
        const float wide = Mathf::LerpUnclamped(1.f / std::sqrt(f.headWide), f.headWide, c * c);
        const float flat = 1.f - 0.08f * std::max(s, 0.f);
        return hr * Round(t) * wide * flat;
    };
    head.weight = [](float) { return Rigid(Id(B::Head)); };
    head.v0 = 0.72f;
    head.v1 = 0.84f;
    head.rings = 6 + 2 * ring;
    head.segments = 10 + 2 * ring;
    out.Add(head);

    // Upper snout and nose.
    const float sl = l.snoutLength * f.snout;
    // The snout starts inside the head and ends sl beyond 0.85 of the head radius. With the
    // default measures that is 0.1105 + 0.17 = 0.2805 ahead of the head's centre.
    const Vector3 sa = hc + Vector3(0.f, -0.12f * hr, 0.25f * hr);
    const Vector3 sb = hc + Vector3(0.f, -0.3f * hr, 0.85f * hr + sl);
    Tube snout;
    snout.a = sa;
    snout.b = sb;
    snout.radius = [=](float t, float c, float) {
        return l.snoutRadius * (1.15f - 0.4f * t) * Round(t, 0.3f) * Mathf::LerpUnclamped(0.82f, 1.f, c * c) *
               std::sqrt(f.headWide);
    };
    snout.weight = [](float) { return Rigid(Id(B::Head)); };
    snout.v0 = 0.84f;
    snout.v1 = 0.86f;
    snout.rings = 5 + ring;
    snout.segments = 8;
    out.Add(snout);

    const float noseR = l.snoutRadius * 0.42f;
    Tube nose;
    const Vector3 tip = sb - Vector3(0.f, -0.1f * noseR, noseR * 0.6f);
    nose.a = tip - Vector3(0, 0, noseR);
    nose.b = tip + Vector3(0, 0, noseR);
    nose.radius = [=](float t, float c, float) {
        return noseR * Round(t) * Mathf::LerpUnclamped(0.8f, 1.25f, c * c);
    };
    nose.weight = [](float) { return Rigid(Id(B::Head)); };
    nose.color = Painted(l.noseColor);
    nose.rings = 4;
    nose.segments = 6;
    // The tube is always described but added only at the closer detail levels. The test depends on
    // detail alone, which keeps the rest and target bodies alike.
    if (small) out.Add(nose);

    // Lower jaw and tongue follow the Jaw bone.
    const Vector3 ja = pt(B::Jaw);
    // The length is taken from the snout's tip, so the jaw grows with the head and snout targets
    // and ends a little short of the tip.
    const Vector3 jb = ja + Vector3(0.f, -0.04f * hr, (sb.z - ja.z) * 0.92f);
    Tube jaw;
    jaw.a = ja;
    jaw.b = jb;
    jaw.radius = [=](float t, float c, float s) {
        const float flat = 0.55f + 0.2f * s;
        return l.snoutRadius * 0.85f * (1.1f - 0.35f * t) * Round(t, 0.3f) *
               Mathf::LerpUnclamped(flat, 1.f, c * c);
    };
    jaw.weight = [](float) { return Rigid(Id(B::Jaw)); };
    jaw.v0 = 0.84f;
    jaw.v1 = 0.86f;
    jaw.rings = 5;
    jaw.segments = 8;
    if (jawPart) out.Add(jaw);

    Tube tongue;
    tongue.a = pt(B::Tongue);
    tongue.b = pt(B::Tongue) + Vector3(0.f, 0.f, (jb.z - ja.z) * 0.55f);
    tongue.radius = [=](float t, float c, float) {
        return l.snoutRadius * 0.45f * Round(t, 0.4f) * Mathf::LerpUnclamped(0.35f, 1.f, c * c);
    };
    tongue.weight = [](float) { return Rigid(Id(B::Tongue)); };
    tongue.color = Painted(l.mouthColor);
    tongue.rings = 4;
    tongue.segments = 6;
    if (small) out.Add(tongue);

    // Eyes sit on the head's front corners and move out with it.
    const float er = l.eyeRadius * f.eye;
    for (float sideSign : {-1.f, 1.f}) {
        const Vector3 ec =
            hc + Vector3(sideSign * 0.55f * hr * std::sqrt(f.headWide), 0.28f * hr, 0.66f * hr);
        Tube eye;
        eye.a = ec - Vector3(0, 0, er);
        eye.b = ec + Vector3(0, 0, er);
        eye.radius = [=](float t, float, float) { return er * Round(t); };
        eye.weight = [](float) { return Rigid(Id(B::Head)); };
        eye.color = Painted(l.eyeColor);
        eye.rings = 4 + ring;
        eye.segments = 6 + 2 * ring;
        if (small) out.Add(eye);
    }

    // Ears: flat blades leaning out and back.
    for (B earBone : {B::EarL, B::EarR}) {
        const float sideSign = earBone == B::EarL ? -1.f : 1.f;
        // The ear bone does not move with the head target, so the root is shifted here instead: at
        // head = 1.3 it lies 30 percent further from the head joint.
        const Vector3 base = pt(earBone) + (pt(earBone) - pt(B::Head)) * (f.head - 1.f);
        const Vector3 dir = glm::normalize(Vector3(sideSign * 0.3f, 1.f, -0.18f));
        Tube ear;
        ear.a = base - dir * (0.25f * l.earLength);
        ear.b = base + dir * (l.earLength * f.ear);
        // An ear points almost straight up, close to the default hint. With Z as the hint, the
        // tube's side runs left to right, so the blade is broad from the front and 0.3 as thick
        // from front to back.
        ear.upHint = Vector3(0, 0, 1);
        // Opens to its full width over the first fifth while narrowing steadily to the tip: t =
        // 0.1 gives 0.9 * 0.5 = 0.45 of the ear's width.
        ear.radius = [=](float t, float c, float) {
            const float blade = Mathf::LerpUnclamped(0.3f, 1.f, c * c);
            return l.earWidth * std::sqrt(f.ear) * (1.f - t) * std::min(1.f, t * 5.f) * blade + 1e-4f;
        };
        ear.weight = [=](float t) {
            return t < 0.2f ? Blend(Id(B::Head), Id(earBone), t / 0.2f) : Rigid(Id(earBone));
        };
        ear.v0 = 0.86f;
        ear.v1 = 0.9f;
        ear.rings = 4;
        ear.segments = 6;
        out.Add(ear);
    }

    // Legs: thigh or upper arm, then shin or forearm, then a painted foot.
    struct LegDef {
        B upper, lower;
        float scale;
    };
    const LegDef legs[4] = {{B::UpperArmL, B::ForearmL, f.frontLeg},
                            {B::UpperArmR, B::ForearmR, f.frontLeg},
                            {B::ThighL, B::CalfL, f.backLeg},
                            {B::ThighR, B::CalfR, f.backLeg}};
    for (const LegDef& leg : legs) {
        const bool back = leg.upper == B::ThighL || leg.upper == B::ThighR;
        const float lr = l.legRadius * leg.scale;
        const Vector3 hip = pt(leg.upper), knee = pt(leg.lower);
        const Vector3 foot = Vector3(knee.x, 0.045f, knee.z + (back ? -0.01f : 0.01f));
        // The light underside of the coat goes on the inner side of each leg.
        const Vector3 hint = Vector3(hip.x < 0.f ? -1.f : 1.f, 0.f, 0.f);
        Tube upper;
        upper.a = hip + Vector3(0.f, 0.12f * R, 0.f);
        upper.b = knee - Vector3(0.f, 0.3f * lr, 0.f);
        // The hint points outwards, so the tube's underside faces the other leg.
        upper.upHint = hint;
        upper.radius = [=](float t, float, float) {
            return lr * (back ? 1.7f : 1.45f) * (1.f - 0.35f * t) * Round(t, 0.25f);
        };
        upper.weight = [=](float t) {
            return t < 0.15f ? Blend(leg.upper == B::UpperArmL || leg.upper == B::UpperArmR ? Id(B::Spine2)
                                                                                            : Id(B::Pelvis),
                                     Id(leg.upper), t / 0.15f)
                             : Rigid(Id(leg.upper));
        };
        upper.v0 = 0.9f;
        upper.v1 = 0.95f;
        upper.rings = 5 + ring;
        upper.segments = 7 + ring;
        out.Add(upper);

        Tube lower;
        lower.a = knee + Vector3(0.f, 0.6f * lr, 0.f);
        lower.b = foot;
        lower.upHint = hint;
        lower.radius = [=](float t, float, float) { return lr * (1.f - 0.2f * t) * Round(t, 0.2f); };
        // Starts as an even share of both bones at the knee and belongs wholly to the lower one
        // from t = 0.15, where 0.5 + 0.15 / 0.3 = 1.
        lower.weight = [=](float t) {
            return t < 0.15f ? Blend(Id(leg.upper), Id(leg.lower), 0.5f + t / 0.3f) : Rigid(Id(leg.lower));
        };
        lower.v0 = 0.95f;
        lower.v1 = 1.f;
        lower.rings = 5 + ring;
        lower.segments = 7 + ring;
        out.Add(lower);

        const float fr = lr * 1.25f;
        Tube paw;
        paw.a = Vector3(foot.x, 0.03f, foot.z - fr * 0.8f);
        paw.b = Vector3(foot.x, 0.03f, foot.z + fr * 1.3f);
        // The lower half is flattened, down to half the radius straight below, which makes a sole.
        paw.radius = [=](float t, float, float s) { return fr * Round(t) * (1.f - 0.5f * std::max(s, 0.f)); };
        paw.weight = [=](float) { return Rigid(Id(leg.lower)); };
        paw.color = Painted(l.footColor);
        paw.rings = 4;
        paw.segments = 6;
        if (small) out.Add(paw);
    }

    // Tail along its three bones.
    const Vector3 td = TailDir(l);
    const float tl = l.tailLength * f.tail;
    Tube tail;
    tail.a = pt(B::Tail) - td * (0.05f + l.tailRadius * 0.5f);
    tail.b = pt(B::Tail) + td * tl;
    // Thickest, at 1.3 times the tail radius, near t = 0.42, and 0.55 times before rounding at the
    // ends.
    tail.radius = [=](float t, float, float) {
        const float bush = 0.55f + 0.75f * std::sin(Mathf::PI * std::pow(t, 0.8f));
        return l.tailRadius * std::sqrt(f.tail) * bush * Round(t, 0.3f);
    };
    // From the rest length, not tl: the bones do not stretch with the tail target, so the extra
    // length hangs on the last one.
    const float seg = l.tailLength / 3.f;
    tail.weight = [=](float t) {
        // Distance from the tail joint, negative for the stub inside the body. With the default
        // measures t = 0.5 gives 0.5 * 0.585 - 0.085 = 0.2075, about a quarter of the way from
        // Tail1 to Tail2.
        const float along = t * (tl + 0.05f + l.tailRadius * 0.5f) - (0.05f + l.tailRadius * 0.5f);
        if (along < seg) return Blend(Id(B::Tail), Id(B::Tail1), std::max(along, 0.f) / seg);
        if (along < 2.f * seg) return Blend(Id(B::Tail1), Id(B::Tail2), (along - seg) / seg);
        return Rigid(Id(B::Tail2));
    };
    tail.v0 = 0.f;
    tail.v1 = 0.12f;
    tail.rings = 7 + ring;
    tail.segments = 7 + ring;
    out.Add(tail);
}

}  // namespace

// Places the joints in the animal's own space: +Z forward, +Y up, the ground at 0 and left at
// negative X. Positions are measured from the animal's origin, not from the parent joint.
AnimalSkeleton AnimalSkeleton::Build(const AnimalLooks& l) {
    const float R = l.bodyRadius, BL = l.bodyLength, W = l.bodyWidth;
    const float H = l.legLength + R;  // torso centre line
    // With the default measures the centre line is at 0.62 and the hips at 0.62 - 0.08 = 0.54.
    const float hipY = H - 0.4f * R;
    const Vector3 nd = NeckDir(l), td = TailDir(l);
    std::vector<Vector3> p(BONES);
    auto at = [&](B b) -> Vector3& { return p[static_cast<std::size_t>(b)]; };
    at(B::CG) = {0.f, H, 0.f};
    at(B::Pelvis) = {0.f, H, -0.3f * BL};
    at(B::Spine) = {0.f, H, -0.1f * BL};
    at(B::Spine1) = {0.f, H, 0.1f * BL};
    at(B::Spine2) = {0.f, H, 0.3f * BL};
    at(B::Neck) = {0.f, H + 0.35f * R, 0.42f * BL};
    at(B::Head) = at(B::Neck) + nd * l.neckLength;
    at(B::Jaw) = at(B::Head) + Vector3(0.f, -0.35f * l.headRadius, 0.3f * l.headRadius);
    at(B::Tongue) = at(B::Jaw) + Vector3(0.f, 0.03f * l.headRadius, 0.15f * l.snoutLength);
    at(B::EarL) = at(B::Head) + Vector3(-0.5f * l.headRadius, 0.78f * l.headRadius, 0.f);
    at(B::EarR) = at(B::Head) + Vector3(0.5f * l.headRadius, 0.78f * l.headRadius, 0.f);
    const float legX = 0.55f * W * R;
    at(B::UpperArmL) = {-legX, hipY, 0.33f * BL};
    at(B::UpperArmR) = {legX, hipY, 0.33f * BL};
    at(B::ThighL) = {-legX, hipY, -0.33f * BL};
    at(B::ThighR) = {legX, hipY, -0.33f * BL};
    // Knees and elbows sit straight below their upper joint, at 48 percent of its height: 0.54
    // becomes about 0.26.
    for (auto [up, low] : {std::pair{B::UpperArmL, B::ForearmL}, std::pair{B::UpperArmR, B::ForearmR},
                           std::pair{B::ThighL, B::CalfL}, std::pair{B::ThighR, B::CalfR}})
        at(low) = Vector3(at(up).x, hipY * 0.48f, at(up).z);
    at(B::Tail) = Vector3(0.f, H + 0.3f * R, -0.5f * BL) + td * 0.02f;
    at(B::Tail1) = at(B::Tail) + td * (l.tailLength / 3.f);
    at(B::Tail2) = at(B::Tail) + td * (2.f * l.tailLength / 3.f);
    // Scaling comes last, so fixed distances above, such as the tail's 0.02, grow with the animal
    // too.
    for (auto& v : p) v *= l.size;

    // Must follow the order of AnimalBone, which also indexes p and the bone numbers in the
    // weights.
    static const char* const names[BONES] = {
        "CG",     "Pelvis", "Spine", "Spine1",    "Spine2",   "Neck",      "Head",     "Jaw",
        "Tongue", "EarL",   "EarR",  "UpperArmL", "ForearmL", "UpperArmR", "ForearmR", "ThighL",
        "CalfL",  "ThighR", "CalfR", "Tail",      "Tail1",    "Tail2"};
    // B::Count stands for no parent and becomes -1. Each parent has a lower index than its
    // children, which AnimalBuilder::Build needs when it creates them in order.
    static const B parents[BONES] = {B::Count,     B::CG,     B::Pelvis,    B::Spine,  B::Spine1, B::Spine2,
                                     B::Neck,      B::Head,   B::Jaw,       B::Head,   B::Head,   B::Spine2,
                                     B::UpperArmL, B::Spine2, B::UpperArmR, B::Pelvis, B::ThighL, B::Pelvis,
                                     B::ThighR,    B::Pelvis, B::Tail,      B::Tail1};
    AnimalSkeleton s;
    for (int i = 0; i < BONES; ++i)
        s.bones.push_back(
            {names[i], parents[i] == B::Count ? -1 : Id(parents[i]), p[static_cast<std::size_t>(i)]});
    return s;
}

MeshPtr AnimalMesh::Build(const AnimalLooks& looks, AnimalDetail detail) {
    // Geometry is made at size 1 and scaled, so proportions do not depend on the size.
    AnimalLooks unit = looks;
    unit.size = 1.f;
    const AnimalSkeleton sk = AnimalSkeleton::Build(unit);
    const float density = detail == AnimalDetail::Full   ? 1.f
                          : detail == AnimalDetail::Near ? 0.55f
                          : detail == AnimalDetail::Far  ? 0.36f
                                                         : 0.2f;
    Builder rest;
    rest.density = density;
    // The target bodies below copy this and the density; otherwise their vertices would not line
    // up with the rest mesh.
    rest.sharedPoles = detail != AnimalDetail::Full;
    BuildBody(unit, sk, Flesh{}, detail, rest);
    const float s = looks.size;
    // Normals need no such step, since a uniform scale leaves directions alone.
    for (auto& p : rest.pos) p *= s;

    auto mesh = std::make_shared<Mesh>(looks.species + " body");
    mesh->SetVertices(rest.pos);
    mesh->SetNormals(rest.nrm);
    mesh->SetUVs(rest.uv);
    mesh->SetColors(rest.col);
    mesh->SetBoneWeights(rest.weights);
    mesh->SetTriangles(rest.idx);
    std::vector<Matrix4x4> bind;
    // The joints have no rotation at rest, so undoing a bone's rest placement is a plain shift by
    // its scaled position.
    for (const auto& b : sk.bones) bind.push_back(glm::translate(Matrix4x4(1.f), -b.position * s));
    mesh->SetBindposes(std::move(bind));

    // Each target is the whole body rebuilt with one kind of flesh changed: the same rings in
    // the same order, so the difference is the target's offsets.
    for (int k = 0; k < BLEND_SHAPE_COUNT; ++k) {
        Builder shaped;
        shaped.density = density;
        shaped.sharedPoles = rest.sharedPoles;
        BuildBody(unit, sk, FleshFor(k), detail, shaped);
        std::vector<Vector3> dv(rest.pos.size()), dn(rest.pos.size());
        for (std::size_t i = 0; i < rest.pos.size(); ++i) {
            // rest.pos is already scaled and shaped.pos is not, so only the latter is multiplied
            // by s here.
            dv[i] = shaped.pos[i] * s - rest.pos[i];
            dn[i] = shaped.nrm[i] - rest.nrm[i];
        }
        mesh->AddBlendShapeFrame(BLEND_SHAPE_NAMES[static_cast<std::size_t>(k)], std::move(dv),
                                 std::move(dn));
    }
    return mesh;
}

}  // namespace engine
