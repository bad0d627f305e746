// The .NET side of the dictionary message check: decodes a Base64 message from standard input and
// prints "key<TAB>value" lines in enumeration order, or encodes such lines into the Base64 text of
// the whole memory-stream buffer, exactly as the game stores its tables.
//   mono nrbf_peer.exe decode bool|int   < base64
//   mono nrbf_peer.exe encode bool|int   < lines
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class NrbfPeer {
  static TextWriter Out() {
    var w = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
    w.NewLine = "\n";
    return w;
  }

  static string ReadInput() {
    using (var r = new StreamReader(Console.OpenStandardInput(), new UTF8Encoding(false))) return r.ReadToEnd();
  }

  static void Decode<T>(string text, Func<T, string> show) {
    object o = new BinaryFormatter().Deserialize(new MemoryStream(Convert.FromBase64String(text.Trim())));
    var d = o as Dictionary<string, T>;
    if (d == null) throw new Exception("expected Dictionary<string," + typeof(T).Name + ">, got " + o.GetType());
    using (var w = Out()) {
      foreach (var pair in d) w.WriteLine(pair.Key + "\t" + show(pair.Value));
    }
  }

  static void Encode<T>(string text, Func<string, T> parse) {
    var d = new Dictionary<string, T>();
    foreach (var line in text.Split('\n')) {
      if (line.Length == 0) continue;
      int tab = line.IndexOf('\t');
      d.Add(line.Substring(0, tab), parse(line.Substring(tab + 1)));
    }
    var ms = new MemoryStream();
    new BinaryFormatter().Serialize(ms, d);
    using (var w = Out()) w.WriteLine(Convert.ToBase64String(ms.GetBuffer()));
  }

  public static int Main(string[] args) {
    try {
      string input = ReadInput();
      bool isBool = args.Length > 1 && args[1] == "bool";
      if (args.Length < 2) throw new Exception("usage: decode|encode bool|int");
      if (args[0] == "decode" && isBool) Decode<bool>(input, v => v ? "true" : "false");
      else if (args[0] == "decode") Decode<int>(input, v => v.ToString());
      else if (isBool) Encode<bool>(input, s => s == "true");
      else Encode<int>(input, s => int.Parse(s));
      return 0;
    } catch (Exception e) {
      Console.Error.WriteLine("ERROR: " + e);
      return 1;
    }
  }
}
