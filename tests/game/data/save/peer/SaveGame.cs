// The game's save records as C# classes, and a program that writes a save with BinaryFormatter
// and reads one back. Compiled into an assembly named Assembly-CSharp, so the file names the
// same library as the game's own saves.
//   SaveGame.exe write FILE       a full save (6 characters, one unnamed) built the way the game builds it
//   SaveGame.exe read FILE OUT    every value of FILE, one per line, into OUT (UTF-8)
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Mossgrove.Data {
    public interface ISavable {}

    [Serializable] public class UpgradeSaveData : ISavable {
        public int[] currentUpgradeLevel;
    }

    [Serializable] public class CustomizationSaveData : ISavable {
        public bool firstLaunch;
        public bool showTutorial;
        public bool[] boughtMagic;
        public bool[] boughtSkins;
        public bool[] boughtHats;
        public bool[] babyBoughtSkins;
        public Mossgrove.Menu.Customization.CustomizationData.Phenotype phenotype;
        public int magicCurrentIndex;
        public int skinCurrentIndex;
        public int hatCurrentIndex;
    }

    [Serializable] public class MoneySaveData : ISavable {
        public int gold;
        public int food;
    }

    [Serializable] public class HomeSaveData : ISavable {
        public bool homeTutorialFinished;
        public bool[] boughtImprovements;
    }

    [Serializable] public class AchievementSaveData : ISavable {
        [Serializable] public class AchieveSave {
            public bool acquired;
            public int value;
            public bool completed;
        }
        public bool achievementTutorFinished;
        public AchieveSave[] achieveSavings;
    }
}

namespace Mossgrove.Data.Levels {
    [Serializable] public class LevelSaveData : Mossgrove.Data.ISavable {
        public int[] startedLevels;
    }
}

namespace Mossgrove.Menu.Customization {
    public class CustomizationData {
        [Serializable] public class Phenotype {
            public int eyes, head1, head2, head3, ears, bellyThin, bellyFat, neckThick, neckThin,
                armsThick, armsThin, legsThick, legsThin, tail;
        }
    }
}

namespace Mossgrove.Skills {
    public class SkillData {
        public enum CharType { Player, Consort, Baby }
        public enum Gender { Male, Female }

        [Serializable] public class CharacterSkills {
            public Action<int> LevelChanged;
            public Action XpChanged;
            public Action SkillPointsChanged;
            public string name;
            public int skillPointsAvailable;
            public int skillLifePoints;
            public int skillEnergyPoints;
            public int skillAttackPoints;
            public int level;
            public int currentXp;
            public CharType charType;
            public Gender gender;
            public int avatarNum;

            public CharacterSkills(int avatarNum, string name, int available, int life, int attack, int energy,
                                   int level, int xp, CharType type, Gender gender) {
                this.avatarNum = avatarNum;
                this.name = name;
                skillPointsAvailable = available;
                skillLifePoints = life;
                skillAttackPoints = attack;
                skillEnergyPoints = energy;
                this.level = level;
                currentXp = xp;
                charType = type;
                this.gender = gender;
            }
        }
    }

    [Serializable] public class SkillSaveData : Mossgrove.Data.ISavable {
        public List<SkillData.CharacterSkills> characters;
    }
}

namespace Mossgrove.SaveInterop {
    using Mossgrove.Data;
    using Mossgrove.Data.Levels;
    using Mossgrove.Menu.Customization;
    using Mossgrove.Skills;

    public static class Program {
        public static int Main(string[] args) {
            if (args.Length == 2 && args[0] == "write") {
                Write(args[1]);
                return 0;
            }
            if (args.Length == 3 && args[0] == "read") {
                File.WriteAllText(args[2], Read(args[1]), new UTF8Encoding(false));
                return 0;
            }
            Console.Error.WriteLine("usage: SaveGame.exe write FILE | read FILE OUT");
            return 1;
        }

        // Keep in step with the expectations of tests/game/save/InteropTest.cpp.
        static void Write(string path) {
            var skills = new SkillSaveData { characters = new List<SkillData.CharacterSkills>() };
            skills.characters.Add(new SkillData.CharacterSkills(2, "Лиса", 1, 3, 4, 5, 7, 120,
                                                                SkillData.CharType.Player, SkillData.Gender.Female));
            skills.characters.Add(new SkillData.CharacterSkills(1, "Mate", 0, 2, 2, 1, 5, 40,
                                                                SkillData.CharType.Consort, SkillData.Gender.Male));
            skills.characters.Add(new SkillData.CharacterSkills(3, "Kit one", 2, 0, 3, 0, 3, 10,
                                                                SkillData.CharType.Baby, SkillData.Gender.Female));
            skills.characters.Add(new SkillData.CharacterSkills(0, "Kit two", 0, 1, 0, 0, 2, 0,
                                                                SkillData.CharType.Baby, SkillData.Gender.Male));
            skills.characters.Add(new SkillData.CharacterSkills(2, "Kit three", 0, 0, 0, 0, 1, 77,
                                                                SkillData.CharType.Baby, SkillData.Gender.Male));
            // A name never set: .NET writes it as a null string.
            skills.characters.Add(new SkillData.CharacterSkills(1, null, 0, 1, 0, 2, 2, 15,
                                                                SkillData.CharType.Baby, SkillData.Gender.Female));
            var shape = new CustomizationData.Phenotype {
                eyes = 11, head1 = 12, head2 = 13, head3 = 14, ears = 15, bellyThin = 16, bellyFat = 17,
                neckThick = 18, neckThin = 19, armsThick = 20, armsThin = 21, legsThick = 22, legsThin = 23, tail = 24
            };
            // Added one by one, as the game builds its list.
            var list = new List<ISavable>();
            list.Add(new UpgradeSaveData { currentUpgradeLevel = new[] { 1, 2, 0, 4, 3 } });
            list.Add(new CustomizationSaveData {
                firstLaunch = false, showTutorial = true,
                boughtMagic = new[] { true, false, true },
                boughtSkins = new[] { true, true, false, true },
                boughtHats = new[] { true, false, false, true },
                babyBoughtSkins = new[] { true, false, true, false },
                phenotype = shape,
                magicCurrentIndex = 2, skinCurrentIndex = 3, hatCurrentIndex = 3
            });
            list.Add(new LevelSaveData { startedLevels = new[] { 3, 0, 7 } });
            list.Add(new MoneySaveData { gold = 12345, food = 6 });
            list.Add(skills);
            list.Add(new HomeSaveData { homeTutorialFinished = true,
                                        boughtImprovements = new[] { true, false, true, false, true } });
            list.Add(new AchievementSaveData {
                achievementTutorFinished = true,
                achieveSavings = new[] {
                    new AchievementSaveData.AchieveSave { acquired = true, value = 40, completed = true },
                    new AchievementSaveData.AchieveSave { acquired = false, value = 3, completed = false },
                    new AchievementSaveData.AchieveSave { acquired = false, value = 100, completed = true },
                }
            });
            using (var file = File.Create(path)) new BinaryFormatter().Serialize(file, list);
        }

        static string Read(string path) {
            List<ISavable> list;
            using (var file = File.OpenRead(path)) list = (List<ISavable>)new BinaryFormatter().Deserialize(file);
            var o = new StringBuilder();
            o.Append("records=").Append(list.Count).Append('\n');
            var u = (UpgradeSaveData)list[0];
            Line(o, "upgrades.currentUpgradeLevel", Join(u.currentUpgradeLevel));
            var c = (CustomizationSaveData)list[1];
            Line(o, "customization.firstLaunch", B(c.firstLaunch));
            Line(o, "customization.showTutorial", B(c.showTutorial));
            Line(o, "customization.boughtMagic", Join(c.boughtMagic));
            Line(o, "customization.boughtSkins", Join(c.boughtSkins));
            Line(o, "customization.boughtHats", Join(c.boughtHats));
            Line(o, "customization.babyBoughtSkins", Join(c.babyBoughtSkins));
            var p = c.phenotype;
            Line(o, "customization.phenotype", Join(new[] { p.eyes, p.head1, p.head2, p.head3, p.ears, p.bellyThin,
                p.bellyFat, p.neckThick, p.neckThin, p.armsThick, p.armsThin, p.legsThick, p.legsThin, p.tail }));
            Line(o, "customization.magicCurrentIndex", c.magicCurrentIndex.ToString());
            Line(o, "customization.skinCurrentIndex", c.skinCurrentIndex.ToString());
            Line(o, "customization.hatCurrentIndex", c.hatCurrentIndex.ToString());
            Line(o, "levels.startedLevels", Join(((LevelSaveData)list[2]).startedLevels));
            var m = (MoneySaveData)list[3];
            Line(o, "money.gold", m.gold.ToString());
            Line(o, "money.food", m.food.ToString());
            var s = (SkillSaveData)list[4];
            Line(o, "skills.characters", s.characters.Count.ToString());
            for (int i = 0; i < s.characters.Count; ++i) {
                var k = s.characters[i];
                bool handlers = k.LevelChanged != null || k.XpChanged != null || k.SkillPointsChanged != null;
                Line(o, "skills.characters[" + i + "]", string.Join(",", new[] {
                    k.name ?? "<null>", k.skillPointsAvailable.ToString(), k.skillLifePoints.ToString(),
                    k.skillEnergyPoints.ToString(), k.skillAttackPoints.ToString(), k.level.ToString(),
                    k.currentXp.ToString(), ((int)k.charType).ToString(), ((int)k.gender).ToString(),
                    k.avatarNum.ToString(), handlers ? "handlers" : "no handlers" }));
            }
            var h = (HomeSaveData)list[5];
            Line(o, "home.homeTutorialFinished", B(h.homeTutorialFinished));
            Line(o, "home.boughtImprovements", Join(h.boughtImprovements));
            var a = (AchievementSaveData)list[6];
            Line(o, "achievements.achievementTutorFinished", B(a.achievementTutorFinished));
            for (int i = 0; i < a.achieveSavings.Length; ++i) {
                var e = a.achieveSavings[i];
                Line(o, "achievements.achieveSavings[" + i + "]", B(e.acquired) + "," + e.value + "," + B(e.completed));
            }
            return o.ToString();
        }

        static void Line(StringBuilder o, string key, string value) { o.Append(key).Append('=').Append(value).Append('\n'); }
        static string B(bool b) { return b ? "true" : "false"; }
        static string Join(int[] v) { return string.Join(",", Array.ConvertAll(v, x => x.ToString())); }
        static string Join(bool[] v) { return string.Join(",", Array.ConvertAll(v, B)); }
    }
}
