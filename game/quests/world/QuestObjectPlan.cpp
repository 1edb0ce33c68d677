/*
 * Turns the "objects" list of the quest content into plans and refuses those their kind could not
 * be built from. Each entry is read field by field, with the struct's defaults standing in for
 * most fields left out, and is then checked against the needs of its kind. The builders rely on
 * these checks and do not repeat them, so a rule loosened here has to be made up for there.
 */
#include "game/quests/world/QuestObjectPlan.h"

#include <array>
#include <set>

#include "game/data/ContentNode.h"

namespace Mossgrove::Quests {

namespace {

// The order must match the enum Kind, since the index is cast to the kind and back: index 7 is
// "balloon" and Kind::Balloon. A new kind needs its name at the same place and a larger array
// size.
constexpr std::array<const char*, 11> KIND_NAMES{"race",   "collect", "knock", "place",  "trail", "companion",
                                                 "runner", "balloon", "cart",  "bucket", "night"};
constexpr float REACH = 250.f;  // metres from the giver a spot may lie
// The error texts below spell out 250 and 40, so they have to change together with these two
// constants.
constexpr std::size_t MAX_SPOTS = 40;

engine::Vector2 Point(const Data::ContentNode& e, const std::string& field, const nlohmann::json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        e.Fail(field, "a spot is two numbers [right, ahead]");
    const engine::Vector2 p(v[0].get<float>(), v[1].get<float>());
    if (std::fabs(p.x) > REACH || std::fabs(p.y) > REACH)
        e.Fail(field, "a spot must lie within 250 m of the giver");
    return p;
}

// A missing field gives an empty list, and whether that is allowed is decided later by kind. A bad
// entry is reported with its index, such as "spots[2]".
std::vector<engine::Vector2> Points(const Data::ContentNode& e, const std::string& field) {
    std::vector<engine::Vector2> out;
    if (!e.Has(field)) return out;
    const nlohmann::json& list = e.json()[field];
    if (!list.is_array()) e.Fail(field, "must be a list of spots");
    if (list.size() > MAX_SPOTS) e.Fail(field, "at most 40 spots");
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(Point(e, field + "[" + std::to_string(i) + "]", list[i]));
    return out;
}

}  // namespace

const char* QuestObjectPlan::KindName(Kind kind) {
    return KIND_NAMES[static_cast<std::size_t>(kind)];
}

std::vector<QuestObjectPlan> QuestObjectPlan::FromContent(const Data::ContentNode& root) {
    std::vector<QuestObjectPlan> specs;
    if (!root.Has("objects")) return specs;
    std::set<std::string> names;
    for (const Data::ContentNode& e : root.Objects("objects")) {
        QuestObjectPlan s;
        s.name = e.String("name");
        // Levels ask for objects by name, so a name may occur only once; insert reports false in
        // second when it is already there.
        if (!names.insert(s.name).second) e.Fail("name", "'" + s.name + "' names an earlier object too");
        const std::string kind = e.String("kind");
        bool known = false;
        for (std::size_t k = 0; k < KIND_NAMES.size(); ++k)
            if (kind == KIND_NAMES[k]) {
                s.kind = static_cast<Kind>(k);
                known = true;
            }
        if (!known) e.Fail("kind", "'" + kind + "' is not a quest object kind");
        s.spots = Points(e, "spots");
        s.extras = Points(e, "energy");
        if (e.Has("start")) s.start = Point(e, "start", e.json()["start"]);
        // hasGoal tells a goal written as [0, 0] from one left out, which has the same value.
        if (e.Has("goal")) {
            s.goal = Point(e, "goal", e.json()["goal"]);
            s.hasGoal = true;
        }
        if (e.Has("animals")) s.animals = e.Strings("animals");
        s.enemy = e.String("enemy", "");
        s.item = e.String("item", "");
        s.look = e.String("look", s.look);
        s.caption = e.String("caption", s.caption);
        s.speed = e.Float("speed", s.speed, {0.5f, 20.f});
        s.walkRate = e.Float("walk", 0.f, {0.f, 5.f});
        s.swim = e.Bool("swim", false);

        // These checks come after all fields are read, because they compare the kind with what was
        // given. A runner with one spot passes the first and is stopped by the next. A companion
        // may have no spots, which means no foes.
        const bool needsSpots = s.kind == Kind::Race || s.kind == Kind::Collect || s.kind == Kind::Knock ||
                                s.kind == Kind::Trail || s.kind == Kind::Runner || s.kind == Kind::Cart;
        if (needsSpots && s.spots.empty()) e.Fail("spots", "a " + kind + " needs at least one spot");
        if (s.kind == Kind::Runner && s.spots.size() < 2)
            e.Fail("spots", "a runner's loop needs two spots at least");
        const bool needsItem =
            s.kind == Kind::Collect || s.kind == Kind::Knock || s.kind == Kind::Place || s.kind == Kind::Cart;
        if (needsItem && s.item.empty())
            e.Fail("item", "a " + kind + " needs the item name its level counts");
        const bool needsGoal = s.kind == Kind::Trail || s.kind == Kind::Balloon || s.kind == Kind::Bucket;
        if (needsGoal && !s.hasGoal) e.Fail("goal", "a " + kind + " needs the spot it leads to");
        if ((s.kind == Kind::Companion || s.kind == Kind::Runner) && s.animals.empty())
            e.Fail("animals", "a " + kind + " needs its animal's species");
        // The plan is moved out, so nothing may read s after this; the next round starts with a
        // fresh one.
        specs.push_back(std::move(s));
    }
    return specs;
}

}  // namespace Mossgrove::Quests
