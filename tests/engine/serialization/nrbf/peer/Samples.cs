// Shapes beyond the save records: strings, arrays, primitives, value types, shared objects.
using System;
using System.Collections.Generic;

namespace Mossgrove.Data.Interop {
    public enum Kind { Walk, Run = 5, Swim = -2 }

    [Serializable] public struct Point {
        public int x;
        public string label;
    }

    [Serializable] public class Item {
        public int id;
        public string tag;
    }

    [Serializable] public class Outer {
        [Serializable] public class Inner {
            [Serializable] public class Deeper { public bool flag; }
            public int depth;
            public Deeper deeper;
        }
        public Inner inner;
    }

    [Serializable] public class Texts {
        public string nullText;
        public string empty;
        public string ascii;
        public string cyrillic;
        public string emoji;
        public string escapes;
        public string longText;
        public string shared;
        public string sharedAgain;
        public string[] list;
    }

    [Serializable] public class Arrays {
        public int[] ints;
        public bool[] bools;
        public int[] emptyInts;
        public bool[] emptyBools;
        public string[] emptyStrings;
        public Item[] emptyItems;
        public Item[] items;
        public object[] mixed;
        public int[][] jagged;
        public List<Item> emptyList;
        public List<Item> otherEmptyList;
        public List<int> numbers;
        public byte[] bytes;
        public char[] chars;
        public double[] doubles;
    }

    [Serializable] public class Crowd {
        public Item first;
        public Item[] all;
        public List<Item> again;
        public Item last;
        public Item lastAgain;
    }

    [Serializable] public class AllPrimitives {
        public bool b;
        public byte by;
        public sbyte sb;
        public short s;
        public ushort us;
        public int i;
        public uint ui;
        public long l;
        public ulong ul;
        public float f;
        public double d;
        public char c;
        public char cyrillicChar;
        public decimal m;
        public TimeSpan ts;
        public DateTime dt;
        public object boxedInt;
        public object boxedString;
        public object boxedNull;
    }

    [Serializable] public class Shapes {
        public Point point;
        public Point[] points;
        public object boxedPoint;
        public Kind kind;
        public Kind otherKind;
        public Outer outer;
        public Outer.Inner.Deeper deeper;
    }
}
