/*
 * Holds the codes and names that both directions of the codec depend on, so a change here alters
 * what is written and what is accepted. Enumerator values are the bytes in the message itself. The
 * writer builds full type names with the functions below, while the reader compares only a prefix
 * and the bare value type.
 */
#pragma once
// Record tags, type codes and type names of the binary dictionary message, shared by its writer
// and reader.

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::nrbf {

enum class Record : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
};

// The reader checks a code only against the last enumerator, so the values must stay without gaps
// and PrimitiveArray must stay the highest.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

// Stops at the comma after the bare type name, so any assembly details may follow. It must remain
// the beginning of what DictionaryTypeName builds.
constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2[[System.String,";
constexpr std::string_view kPairPrefix = "System.Collections.Generic.KeyValuePair`2[[System.String,";
constexpr std::string_view kBooleanType = "System.Boolean";
constexpr std::string_view kInt32Type = "System.Int32";

// "[System.String, mscorlib, Version=4.0.0.0, ...]": a generic argument as the formatter names it.
inline std::string TypeArgument(std::string_view type) {
  std::string out = "[";
  out += type;
  out += ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
  return out;
}

inline std::string DictionaryTypeName(std::string_view valueType) {
  return "System.Collections.Generic.Dictionary`2[" + TypeArgument("System.String") + "," +
         TypeArgument(valueType) + "]";
}

inline std::string ComparerTypeName() {
  return "System.Collections.Generic.GenericEqualityComparer`1[" + TypeArgument("System.String") + "]";
}

inline std::string PairTypeName(std::string_view valueType) {
  return "System.Collections.Generic.KeyValuePair`2[" + TypeArgument("System.String") + "," +
         TypeArgument(valueType) + "]";
}

}  // namespace velmora::nrbf
