// Writing side of NrbfDictionaryCodec: the record sequence the .NET formatter produces for a
// Dictionary<string,V>, object ids and all, so that the bytes match what that formatter writes.

#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include "persistence/nrbf_dictionary_codec.h"
#include "persistence/nrbf_format.h"

namespace velmora {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::Record;

class ByteWriter {
 public:
  void U8(std::uint8_t v) { out_.push_back(v); }
  void Tag(Record r) { U8(static_cast<std::uint8_t>(r)); }
  void Type(BinaryType t) { U8(static_cast<std::uint8_t>(t)); }
  void Prim(PrimitiveType t) { U8(static_cast<std::uint8_t>(t)); }
  void I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) U8(static_cast<std::uint8_t>((u >> shift) & 0xFF));
  }
  // A length-prefixed string: the UTF-8 byte count as a 7-bit varint, then the bytes.
  void String(std::string_view s) {
    std::size_t n = s.size();
    do {
      auto b = static_cast<std::uint8_t>(n & 0x7F);
      n >>= 7;
      if (n != 0) b |= 0x80;
      U8(b);
    } while (n != 0);
    out_.insert(out_.end(), s.begin(), s.end());
  }
  std::vector<std::uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

// Object ids as the formatter hands them out: the dictionary 1, the comparer 2, the pair array 3,
// then per pair a negative id for the boxed pair and the next positive one for its key.
constexpr std::int32_t kDictionaryId = 1;
constexpr std::int32_t kComparerId = 2;
constexpr std::int32_t kArrayId = 3;

std::int32_t ToI32(std::size_t v) {
  return v > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())
             ? std::numeric_limits<std::int32_t>::max()
             : static_cast<std::int32_t>(v);
}

void WriteHeader(ByteWriter& w) {
  w.Tag(Record::SerializedStreamHeader);
  w.I32(kDictionaryId);  // root
  w.I32(-1);             // header id
  w.I32(1);              // major version
  w.I32(0);              // minor version
}

void WriteDictionaryRecord(ByteWriter& w, std::string_view valueType, std::size_t count) {
  const bool hasPairs = count > 0;
  w.Tag(Record::SystemClassWithMembersAndTypes);
  w.I32(kDictionaryId);
  w.String(nrbf::DictionaryTypeName(valueType));
  w.I32(hasPairs ? 4 : 3);
  w.String("Version");
  w.String("Comparer");
  w.String("HashSize");
  if (hasPairs) w.String("KeyValuePairs");
  w.Type(BinaryType::Primitive);
  w.Type(BinaryType::SystemClass);
  w.Type(BinaryType::Primitive);
  if (hasPairs) w.Type(BinaryType::SystemClass);
  w.Prim(PrimitiveType::Int32);
  w.String(nrbf::ComparerTypeName());
  w.Prim(PrimitiveType::Int32);
  if (hasPairs) w.String(nrbf::PairTypeName(valueType) + "[]");
  // Version counts the inserts; the table never removes keys, so that is its size.
  w.I32(ToI32(count));
  w.Tag(Record::MemberReference);
  w.I32(kComparerId);
  w.I32(NrbfDictionaryCodec::HashSizeFor(count));
  if (hasPairs) {
    w.Tag(Record::MemberReference);
    w.I32(kArrayId);
  }
  w.Tag(Record::SystemClassWithMembersAndTypes);
  w.I32(kComparerId);
  w.String(nrbf::ComparerTypeName());
  w.I32(0);
}

template <typename V>
void WriteValue(ByteWriter& w, V value) {
  if constexpr (std::is_same_v<V, bool>) {
    w.U8(value ? 1 : 0);
  } else {
    w.I32(value);
  }
}

template <typename V>
std::vector<std::uint8_t> WriteMessage(const Dictionary<std::string, V>& table, std::string_view valueType,
                                       PrimitiveType primitive) {
  ByteWriter w;
  WriteHeader(w);
  WriteDictionaryRecord(w, valueType, table.Count());
  if (!table.Empty()) {
    const std::string pairType = nrbf::PairTypeName(valueType);
    w.Tag(Record::BinaryArray);
    w.I32(kArrayId);
    w.U8(0);  // single-dimensional
    w.I32(1);  // rank
    w.I32(ToI32(table.Count()));
    w.Type(BinaryType::SystemClass);
    w.String(pairType);
    std::int32_t nextId = kArrayId + 1;
    const std::int32_t pairMetadataId = -nextId;
    for (const auto& [key, value] : table) {
      const std::int32_t pairId = -nextId++;
      if (pairId == pairMetadataId) {
        w.Tag(Record::SystemClassWithMembersAndTypes);
        w.I32(pairId);
        w.String(pairType);
        w.I32(2);
        w.String("key");
        w.String("value");
        w.Type(BinaryType::String);
        w.Type(BinaryType::Primitive);
        w.Prim(primitive);
      } else {
        w.Tag(Record::ClassWithId);
        w.I32(pairId);
        w.I32(pairMetadataId);
      }
      w.Tag(Record::BinaryObjectString);
      w.I32(nextId++);
      w.String(key);
      WriteValue(w, value);
    }
  }
  w.Tag(Record::MessageEnd);
  return w.Take();
}

bool IsPrime(std::int64_t n) {
  if (n < 2) return false;
  if (n % 2 == 0) return n == 2;
  for (std::int64_t d = 3; d * d <= n; d += 2) {
    if (n % d == 0) return false;
  }
  return true;
}

// The runtime's prime lookup for bucket counts: its table first, then a search that skips primes
// p with (p - 1) divisible by 101, as the runtime does.
std::int64_t GetPrime(std::int64_t min) {
  static constexpr std::int64_t kPrimes[] = {
      3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
      131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
      1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
      12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
      108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
      968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  for (std::int64_t p : kPrimes) {
    if (p >= min) return p;
  }
  for (std::int64_t i = min | 1; i < std::numeric_limits<std::int32_t>::max(); i += 2) {
    if (IsPrime(i) && (i - 1) % 101 != 0) return i;
  }
  return min;
}

}  // namespace

std::vector<std::uint8_t> NrbfDictionaryCodec::WriteBoolMessage(const BoolTable& table) {
  return WriteMessage(table, nrbf::kBooleanType, PrimitiveType::Boolean);
}

std::vector<std::uint8_t> NrbfDictionaryCodec::WriteIntMessage(const IntTable& table) {
  return WriteMessage(table, nrbf::kInt32Type, PrimitiveType::Int32);
}

std::int32_t NrbfDictionaryCodec::HashSizeFor(std::size_t count) {
  if (count == 0) return 0;
  // Growth from empty: three buckets at the first insert, then the prime above twice the size
  // each time an insert finds the table full.
  std::int64_t size = 3;
  while (static_cast<std::size_t>(size) < count) size = GetPrime(2 * size);
  return static_cast<std::int32_t>(size);
}

std::size_t NrbfDictionaryCodec::WorkingBufferSize(std::size_t length) {
  // The stream starts at 256 bytes and doubles whenever a write would overflow it.
  std::size_t capacity = 256;
  while (capacity < length) capacity *= 2;
  return capacity;
}

}  // namespace velmora
