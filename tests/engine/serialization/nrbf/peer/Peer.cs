// The Mono side of the MS-NRBF interop tests and benchmark.
//   write DIR          every case as DIR/<case>.bin (BinaryFormatter) and DIR/<case>.json
//   read FILE...       deserialize each file and print its JSON view on one line
//   bench FILE N       best of five rounds of N BinaryFormatter serializations and deserializations
//                      of FILE's graph, in ns per operation
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using Mossgrove.Data;
using Mossgrove.Data.Interop;
using Mossgrove.Skills;

public static class Peer {
    static readonly CultureInfo Inv = CultureInfo.InvariantCulture;

    public static int Main(string[] args) {
        if (args.Length >= 2 && args[0] == "write") return WriteAll(args[1]);
        if (args.Length >= 2 && args[0] == "read") return ReadAll(args);
        if (args.Length == 3 && args[0] == "bench") return Bench(args[1], int.Parse(args[2], Inv));
        Console.Error.WriteLine("usage: peer write DIR | read FILE... | bench FILE N");
        return 2;
    }

    static int WriteAll(string dir) {
        Directory.CreateDirectory(dir);
        foreach (var c in Cases.All()) {
            using (var f = File.Create(Path.Combine(dir, c.Key + ".bin"))) new BinaryFormatter().Serialize(f, c.Value);
            File.WriteAllText(Path.Combine(dir, c.Key + ".json"), ToJson(c.Value) + "\n", new UTF8Encoding(false));
        }
        return 0;
    }

    static int ReadAll(string[] args) {
        var stdout = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        for (int i = 1; i < args.Length; ++i) {
            try {
                using (var f = File.OpenRead(args[i])) stdout.WriteLine(ToJson(new BinaryFormatter().Deserialize(f)));
            } catch (Exception e) {
                stdout.WriteLine("ERROR " + e.GetType().Name + ": " + e.Message.Replace('\n', ' '));
            }
        }
        stdout.Flush();
        return 0;
    }

    static int Bench(string file, int n) {
        byte[] bytes = File.ReadAllBytes(file);
        object graph = new BinaryFormatter().Deserialize(new MemoryStream(bytes));
        for (int i = 0; i < 200; ++i) {  // warm the JIT and the formatter's caches
            new BinaryFormatter().Serialize(new MemoryStream(), graph);
            new BinaryFormatter().Deserialize(new MemoryStream(bytes));
        }
        // Best of five rounds: the machine may be shared, and the minimum is the least disturbed.
        double serialize = double.MaxValue, deserialize = double.MaxValue;
        for (int round = 0; round < 5; ++round) {
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < n; ++i) new BinaryFormatter().Serialize(new MemoryStream(), graph);
            serialize = Math.Min(serialize, watch.Elapsed.TotalMilliseconds * 1e6 / n);
            watch.Restart();
            for (int i = 0; i < n; ++i) new BinaryFormatter().Deserialize(new MemoryStream(bytes));
            deserialize = Math.Min(deserialize, watch.Elapsed.TotalMilliseconds * 1e6 / n);
        }
        Console.WriteLine("serialize_ns=" + serialize.ToString("F0", Inv) + " deserialize_ns=" + deserialize.ToString("F0", Inv));
        return 0;
    }

    // The same view as engine::nrbf::ToJson: lists as arrays of their items, enums as integers,
    // other objects as {"class": full name, field: value, ...} in serialization order.
    public static string ToJson(object o) {
        var sb = new StringBuilder();
        Json(sb, o);
        return sb.ToString();
    }

    static void Json(StringBuilder sb, object o) {
        if (o == null) { sb.Append("null"); return; }
        Type t = o.GetType();
        if (o is string) { Str(sb, (string)o); return; }
        if (t.IsEnum) { sb.Append(Convert.ToInt64(o, Inv).ToString(Inv)); return; }
        if (o is bool) { sb.Append((bool)o ? "true" : "false"); return; }
        if (o is char) { Str(sb, o.ToString()); return; }
        if (o is decimal) { Str(sb, ((decimal)o).ToString(Inv)); return; }
        if (o is TimeSpan) { sb.Append(((TimeSpan)o).Ticks.ToString(Inv)); return; }
        if (o is DateTime) { sb.Append(((ulong)((DateTime)o).ToBinary()).ToString(Inv)); return; }
        if (o is float) { sb.Append(((double)(float)o).ToString("G17", Inv)); return; }
        if (o is double) { sb.Append(((double)o).ToString("G17", Inv)); return; }
        if (t.IsPrimitive) { sb.Append(Convert.ToString(o, Inv)); return; }
        if (o is Delegate) { sb.Append("null"); return; }
        if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) { Items(sb, (IEnumerable)o); return; }
        if (o is Array) { Items(sb, (IEnumerable)o); return; }
        sb.Append("{\"class\":");
        Str(sb, t.FullName);
        foreach (MemberInfo m in FormatterServices.GetSerializableMembers(t)) {
            sb.Append(',');
            Str(sb, m.Name);
            sb.Append(':');
            Json(sb, ((FieldInfo)m).GetValue(o));
        }
        sb.Append('}');
    }

    static void Items(StringBuilder sb, IEnumerable items) {
        sb.Append('[');
        bool first = true;
        foreach (object item in items) {
            if (!first) sb.Append(',');
            first = false;
            Json(sb, item);
        }
        sb.Append(']');
    }

    static void Str(StringBuilder sb, string s) {
        sb.Append('"');
        foreach (char c in s) {
            if (c == '"') sb.Append("\\\"");
            else if (c == '\\') sb.Append("\\\\");
            else if (c < 0x20) sb.Append("\\u").Append(((int)c).ToString("x4", Inv));
            else sb.Append(c);
        }
        sb.Append('"');
    }
}
