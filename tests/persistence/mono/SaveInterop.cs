// The peer for the save-file interop tests and benchmark: a real BinaryFormatter reading and
// writing the same record as the game. Records travel between the two sides as plain text, one
// member per line, with strings in UTF-8 hex ("x" + digits), floats and dates as their raw bits,
// so that nothing is lost or reformatted on the way.
//
//   SaveInterop.exe name                       prints the full name of this program's library
//   SaveInterop.exe write IN.txt OUT.bin ...   builds each record and serialises it
//   SaveInterop.exe read IN.bin OUT.txt ...    deserialises each stream and prints the record
//   SaveInterop.exe bench IN.bin ITERATIONS    times serialising and deserialising the record
//                                              of IN.bin; prints "encode_us decode_us bytes"
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class SaveData
{
    public string CurrentPlayerName;
    public int Attempts;
    public int Coins;
    public float DistanceTraveled;
    public Dictionary<string, int> EnemiesKilled;
    public Dictionary<string, int> Inventory;
    public DateTime DailyRewardClaim;
    public DateTime DailyRewardAdClaim;
    public Dictionary<string, float> Bests;
    public Dictionary<string, float> BestMileages;
    public Dictionary<string, int> KilledBy;
    public int AdsSeen;
    public DateTime AdsSeenTime;
    public bool CoinGunUnlocked;
    public float VolumeBGM;
    public float VolumeSFX;
    public bool MutedBGM;
    public bool MutedSFX;
    public int PlayDurationMilli;
}

// Streams written by the game name their own library; map their record onto ours.
sealed class SaveDataBinder : SerializationBinder
{
    public override Type BindToType(string assemblyName, string typeName)
    {
        if (typeName == "SaveData" || typeName.EndsWith(".SaveData"))
            return typeof(SaveData);
        return null;
    }
}

static class Program
{
    static string Hex(string s)
    {
        if (s == null) return "null";
        var sb = new StringBuilder("x");
        foreach (byte b in Encoding.UTF8.GetBytes(s)) sb.Append(b.ToString("x2"));
        return sb.ToString();
    }

    static string Unhex(string h)
    {
        if (h == "null") return null;
        if (h[0] != 'x') throw new FormatException("bad string " + h);
        var bytes = new byte[(h.Length - 1) / 2];
        for (int i = 0; i < bytes.Length; i++) bytes[i] = Convert.ToByte(h.Substring(1 + 2 * i, 2), 16);
        // Equal strings are one object in the game (a designation is also its top-ten key), so
        // they are one object here too, and the formatter writes them once.
        return string.Intern(Encoding.UTF8.GetString(bytes));
    }

    static string FloatBits(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }
    static float BitsFloat(string s) { return BitConverter.ToSingle(BitConverter.GetBytes(int.Parse(s, NumberStyles.HexNumber)), 0); }

    static string DateBits(DateTime d) { return (((ulong)d.Ticks) | ((ulong)d.Kind << 62)).ToString("x16"); }
    static DateTime BitsDate(string s)
    {
        ulong bits = ulong.Parse(s, NumberStyles.HexNumber);
        return new DateTime((long)(bits & 0x3FFFFFFFFFFFFFFFUL), (DateTimeKind)(bits >> 62));
    }

    static string Table<T>(Dictionary<string, T> t, Func<T, string> value)
    {
        if (t == null) return "null";
        var sb = new StringBuilder(t.Count.ToString());
        foreach (var kv in t) sb.Append(' ').Append(Hex(kv.Key)).Append(' ').Append(value(kv.Value));
        return sb.ToString();
    }

    static Dictionary<string, T> ParseTable<T>(string[] f, Func<string, T> value)
    {
        if (f[1] == "null") return null;
        int n = int.Parse(f[1]);
        var t = new Dictionary<string, T>();
        for (int i = 0; i < n; i++) t.Add(Unhex(f[2 + 2 * i]), value(f[3 + 2 * i]));
        return t;
    }

    static string Dump(SaveData d)
    {
        var sb = new StringBuilder();
        Func<int, string> I = v => v.ToString(CultureInfo.InvariantCulture);
        Func<bool, string> B = v => v ? "1" : "0";
        sb.Append("CurrentPlayerName ").Append(Hex(d.CurrentPlayerName)).Append('\n');
        sb.Append("Attempts ").Append(I(d.Attempts)).Append('\n');
        sb.Append("Coins ").Append(I(d.Coins)).Append('\n');
        sb.Append("DistanceTraveled ").Append(FloatBits(d.DistanceTraveled)).Append('\n');
        sb.Append("EnemiesKilled ").Append(Table(d.EnemiesKilled, I)).Append('\n');
        sb.Append("Inventory ").Append(Table(d.Inventory, I)).Append('\n');
        sb.Append("DailyRewardClaim ").Append(DateBits(d.DailyRewardClaim)).Append('\n');
        sb.Append("DailyRewardAdClaim ").Append(DateBits(d.DailyRewardAdClaim)).Append('\n');
        sb.Append("Bests ").Append(Table(d.Bests, FloatBits)).Append('\n');
        sb.Append("BestMileages ").Append(Table(d.BestMileages, FloatBits)).Append('\n');
        sb.Append("KilledBy ").Append(Table(d.KilledBy, I)).Append('\n');
        sb.Append("AdsSeen ").Append(I(d.AdsSeen)).Append('\n');
        sb.Append("AdsSeenTime ").Append(DateBits(d.AdsSeenTime)).Append('\n');
        sb.Append("CoinGunUnlocked ").Append(B(d.CoinGunUnlocked)).Append('\n');
        sb.Append("VolumeBGM ").Append(FloatBits(d.VolumeBGM)).Append('\n');
        sb.Append("VolumeSFX ").Append(FloatBits(d.VolumeSFX)).Append('\n');
        sb.Append("MutedBGM ").Append(B(d.MutedBGM)).Append('\n');
        sb.Append("MutedSFX ").Append(B(d.MutedSFX)).Append('\n');
        sb.Append("PlayDurationMilli ").Append(I(d.PlayDurationMilli)).Append('\n');
        return sb.ToString();
    }

    static SaveData Parse(string text)
    {
        var d = new SaveData();
        Func<string, int> I = s => int.Parse(s, CultureInfo.InvariantCulture);
        foreach (var line in text.Split(new[] { '\n' }, StringSplitOptions.RemoveEmptyEntries))
        {
            var f = line.Split(' ');
            switch (f[0])
            {
                case "CurrentPlayerName": d.CurrentPlayerName = Unhex(f[1]); break;
                case "Attempts": d.Attempts = I(f[1]); break;
                case "Coins": d.Coins = I(f[1]); break;
                case "DistanceTraveled": d.DistanceTraveled = BitsFloat(f[1]); break;
                case "EnemiesKilled": d.EnemiesKilled = ParseTable(f, I); break;
                case "Inventory": d.Inventory = ParseTable(f, I); break;
                case "DailyRewardClaim": d.DailyRewardClaim = BitsDate(f[1]); break;
                case "DailyRewardAdClaim": d.DailyRewardAdClaim = BitsDate(f[1]); break;
                case "Bests": d.Bests = ParseTable(f, BitsFloat); break;
                case "BestMileages": d.BestMileages = ParseTable(f, BitsFloat); break;
                case "KilledBy": d.KilledBy = ParseTable(f, I); break;
                case "AdsSeen": d.AdsSeen = I(f[1]); break;
                case "AdsSeenTime": d.AdsSeenTime = BitsDate(f[1]); break;
                case "CoinGunUnlocked": d.CoinGunUnlocked = f[1] == "1"; break;
                case "VolumeBGM": d.VolumeBGM = BitsFloat(f[1]); break;
                case "VolumeSFX": d.VolumeSFX = BitsFloat(f[1]); break;
                case "MutedBGM": d.MutedBGM = f[1] == "1"; break;
                case "MutedSFX": d.MutedSFX = f[1] == "1"; break;
                case "PlayDurationMilli": d.PlayDurationMilli = I(f[1]); break;
                default: throw new FormatException("unknown member " + f[0]);
            }
        }
        return d;
    }

    static byte[] Serialize(SaveData d)
    {
        var ms = new MemoryStream();
        new BinaryFormatter().Serialize(ms, d);
        return ms.ToArray();
    }

    static SaveData Deserialize(byte[] bytes)
    {
        var formatter = new BinaryFormatter();
        formatter.Binder = new SaveDataBinder();
        return (SaveData)formatter.Deserialize(new MemoryStream(bytes));
    }

    static int Main(string[] args)
    {
        try
        {
            switch (args.Length > 0 ? args[0] : "")
            {
                case "name":
                    Console.WriteLine(typeof(SaveData).Assembly.FullName);
                    return 0;
                case "write":
                    for (int i = 1; i + 1 < args.Length; i += 2)
                        File.WriteAllBytes(args[i + 1], Serialize(Parse(File.ReadAllText(args[i]))));
                    return 0;
                case "read":
                    for (int i = 1; i + 1 < args.Length; i += 2)
                        File.WriteAllText(args[i + 1], Dump(Deserialize(File.ReadAllBytes(args[i]))));
                    return 0;
                case "bench":
                {
                    var record = Deserialize(File.ReadAllBytes(args[1]));
                    int n = int.Parse(args[2]);
                    byte[] bytes = Serialize(record);
                    for (int i = 0; i < n / 10 + 1; i++) Deserialize(Serialize(record)); // warm up the JIT
                    var watch = Stopwatch.StartNew();
                    for (int i = 0; i < n; i++) bytes = Serialize(record);
                    double encode = watch.Elapsed.TotalMilliseconds * 1000.0 / n;
                    watch.Restart();
                    for (int i = 0; i < n; i++) Deserialize(bytes);
                    double decode = watch.Elapsed.TotalMilliseconds * 1000.0 / n;
                    Console.WriteLine(string.Format(CultureInfo.InvariantCulture, "{0:R} {1:R} {2}", encode, decode, bytes.Length));
                    return 0;
                }
                default:
                    Console.Error.WriteLine("usage: SaveInterop.exe name | write IN.txt OUT.bin ... | read IN.bin OUT.txt ... | bench IN.bin N");
                    return 2;
            }
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e.ToString());
            return 1;
        }
    }
}
