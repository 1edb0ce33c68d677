// The graphs both sides build; tests/engine/nrbf/InteropCases.cpp builds the same ones in C++.
using System;
using System.Collections.Generic;
using Mossgrove.Data;
using Mossgrove.Data.Interop;
using Mossgrove.Data.Levels;
using Mossgrove.Menu.Customization;
using Mossgrove.Skills;

public static class Cases {
    public static IEnumerable<KeyValuePair<string, object>> All() {
        yield return Case("save", Save());
        yield return Case("texts", Texts());
        yield return Case("arrays", Arrays());
        yield return Case("crowd", Crowd());
        yield return Case("primitives", Primitives());
        yield return Case("shapes", Shapes());
        yield return Case("root_string", "just text");
        yield return Case("root_objects", new object[] { 7, null, null, "x", new Item { id = 1 } });
        yield return Case("empty_list", new List<ISavable>());
    }

    static KeyValuePair<string, object> Case(string name, object graph) {
        return new KeyValuePair<string, object>(name, graph);
    }

    static SkillData.CharacterSkills Character(string name, int points, int level, SkillData.CharType type,
                                               SkillData.Gender gender, int avatar) {
        return new SkillData.CharacterSkills {
            name = name, skillPointsAvailable = points, skillLifePoints = level / 2, skillEnergyPoints = level % 3,
            skillAttackPoints = points + 1, level = level, currentXp = level * 40, charType = type, gender = gender,
            avatarNum = avatar,
        };
    }

    public static List<ISavable> Save() {
        var characters = new List<SkillData.CharacterSkills>();
        characters.Add(Character("Player", 2, 6, SkillData.CharType.Player, SkillData.Gender.Male, 0));
        characters.Add(Character("Лиса", 0, 4, SkillData.CharType.Consort, SkillData.Gender.Female, 2));
        characters.Add(Character("🦊 Kit", 1, 1, SkillData.CharType.Baby, SkillData.Gender.Male, 3));
        characters.Add(Character(null, 0, 1, SkillData.CharType.Baby, SkillData.Gender.Female, 1));
        characters.Add(Character("", 0, 2, SkillData.CharType.Baby, SkillData.Gender.Male, 4));
        var phenotype = new CustomizationData.Phenotype {
            eyes = 1, head1 = 2, head2 = 3, head3 = 4, ears = 5, bellyThin = 6, bellyFat = 7, neckThick = 8,
            neckThin = 9, armsThick = 10, armsThin = 11, legsThick = 12, legsThin = 13, tail = 14,
        };
        var list = new List<ISavable>();
        list.Add(new UpgradeSaveData { currentUpgradeLevel = new[] { 0, 2, 5, 1 } });
        list.Add(new CustomizationSaveData {
            firstLaunch = false, showTutorial = true, boughtMagic = new[] { true, false, false },
            boughtSkins = new[] { true, true, false, false, false }, boughtHats = new[] { true, false },
            babyBoughtSkins = new[] { true, false, false, false, false }, phenotype = phenotype,
            magicCurrentIndex = 0, skinCurrentIndex = 1, hatCurrentIndex = 0,
        });
        list.Add(new LevelSaveData { startedLevels = new[] { 3, 1, 0, 0, 7 } });
        list.Add(new MoneySaveData { gold = 1250, food = 37 });
        list.Add(new SkillSaveData { characters = characters });
        list.Add(new HomeSaveData { homeTutorialFinished = true, boughtImprovements = new[] { true, false, true } });
        list.Add(new AchievementSaveData {
            achievementTutorFinished = false,
            achieveSavings = new[] {
                new AchievementSaveData.AchieveSave { acquired = true, value = 10, completed = true },
                new AchievementSaveData.AchieveSave { acquired = false, value = 3, completed = false },
                new AchievementSaveData.AchieveSave { acquired = false, value = 0, completed = false },
                new AchievementSaveData.AchieveSave { acquired = true, value = 250, completed = false },
            },
        });
        return list;
    }

    static Texts Texts() {
        string shared = new string('s', 3) + "hared";
        return new Texts {
            nullText = null, empty = "", ascii = "plain", cyrillic = "Привет, мир", emoji = "🦊🌲",
            escapes = "quote \" backslash \\ tab \t line \n bell \u0007", longText = new string('Ж', 300),
            shared = shared, sharedAgain = shared, list = new[] { "a", null, shared, "b", null, null },
        };
    }

    static Arrays Arrays() {
        var a = new Item { id = 1, tag = "a" };
        var b = new Item { id = 2, tag = null };
        var c = new Item { id = 3, tag = "c" };
        var items = new Item[310];
        items[0] = a; items[2] = b; items[6] = a; items[309] = c;
        var numbers = new List<int>();
        for (int i = 0; i < 17; ++i) numbers.Add(i * i);
        return new Arrays {
            ints = new[] { 1, -2, int.MaxValue }, bools = new[] { true, false, true }, emptyInts = new int[0],
            emptyBools = new bool[0], emptyStrings = new string[0], emptyItems = new Item[0], items = items,
            mixed = new object[] { 1, "s", null, true, a, 2.5, 7L },
            jagged = new[] { new[] { 1, 2 }, null, new int[0] },
            emptyList = new List<Item>(), otherEmptyList = new List<Item>(), numbers = numbers,
            bytes = new byte[] { 0, 255, 16 }, chars = "Жx🦊".ToCharArray(), doubles = new[] { 0.1, -1e300 },
        };
    }

    static Crowd Crowd() {
        var all = new Item[20];
        for (int i = 0; i < all.Length; ++i) all[i] = new Item { id = i, tag = "item " + i };
        var again = new List<Item>();
        foreach (int i in new[] { 3, 3, 0, 19, 4, 3 }) again.Add(all[i]);
        return new Crowd { first = all[0], all = all, again = again, last = all[19], lastAgain = all[19] };
    }

    static AllPrimitives Primitives() {
        return new AllPrimitives {
            b = true, by = 200, sb = -100, s = -30000, us = 60000, i = int.MinValue, ui = uint.MaxValue,
            l = long.MaxValue, ul = ulong.MaxValue, f = 0.1f, d = -1.5e-300, c = 'q', cyrillicChar = 'Ж',
            m = 12345.678m, ts = TimeSpan.FromMinutes(90),
            dt = new DateTime(2024, 5, 17, 10, 30, 0, DateTimeKind.Utc),
            boxedInt = 42, boxedString = "boxed", boxedNull = null,
        };
    }

    static Shapes Shapes() {
        return new Shapes {
            point = new Point { x = 3, label = "p" },
            points = new[] { new Point { x = 1, label = null }, new Point { x = 2, label = "two" } },
            boxedPoint = new Point { x = 9, label = "boxed" },
            kind = Kind.Run, otherKind = Kind.Swim,
            outer = new Outer { inner = new Outer.Inner { depth = 2, deeper = new Outer.Inner.Deeper { flag = true } } },
            deeper = new Outer.Inner.Deeper { flag = false },
        };
    }
}
