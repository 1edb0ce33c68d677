// Save records shaped like the game's: the peer writes and reads them with BinaryFormatter.
using System;
using System.Collections.Generic;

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
        }
    }

    [Serializable] public class SkillSaveData : Mossgrove.Data.ISavable {
        public List<SkillData.CharacterSkills> characters;
    }
}
