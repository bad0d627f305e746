// Reading side of NrbfDictionaryCodec. The message is read in two steps: a bounded parse of the
// records into a small object graph (objects by id, values inline or by reference), then a walk
// from the root that checks the graph is a Dictionary<string,V> and collects its pairs in order.

#include <map>
#include <set>
#include <type_traits>
#include <string_view>
#include <utility>

#include "persistence/nrbf_dictionary_codec.h"
#include "persistence/nrbf_format.h"

namespace velmora {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::Record;

// Nested records deeper than this are refused; a dictionary needs three levels.
constexpr int kMaxDepth = 16;

// What one member or array slot holds. Inline and Reference both carry an object id, so Resolve
// treats an object written in place and one written elsewhere alike.
struct Value {
  enum class Kind { Null, Primitive, Reference, Inline };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::Boolean;
  std::int64_t number = 0;  // bool and 32-bit int values
  std::int32_t id = 0;      // Reference: the object id; Inline: the object's id
};

// The layout of a class, stored once and shared by the objects that name it through ClassWithId.
// The three vectors run in parallel and have equal length.
struct ClassMetadata {
  std::string name;
  std::vector<std::string> memberNames;
  std::vector<BinaryType> types;
  std::vector<PrimitiveType> primitives;  // per member; meaningful for primitive members only
};

// For a class, values has one entry per member in the order of its metadata, which is what lets
// Member use a name's index directly.
struct Object {
  enum class Kind { Class, Array, String };
  Kind kind = Kind::Class;
  std::string text;              // the class name or the string value
  std::size_t metadata = 0;      // Class: index into the metadata list
  std::vector<Value> values;     // Class members or array elements
};

// Length of the UTF-8 sequence a lead byte starts, with the bits it contributes; 0 when invalid.
std::size_t SequenceLength(unsigned char lead, std::uint32_t& bits) {
  // Byte 0xC3 gives length 2 and bits 3. A continuation byte such as 0x80 matches none of the
  // masks and ends at 0.
  if (lead < 0x80) {
    bits = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    bits = lead & 0x1Fu;
    return 2;
  }
  if ((lead & 0xF0) == 0xE0) {
    bits = lead & 0x0Fu;
    return 3;
  }
  if ((lead & 0xF8) == 0xF0) {
    bits = lead & 0x07u;
    return 4;
  }
  return 0;
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s) {
  // Smallest code point allowed for each sequence length, indexed by that length. The bytes C0 80
  // decode to 0, which is below 0x80, so this overlong form is refused.
  static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  for (std::size_t i = 0; i < s.size();) {
    std::uint32_t cp = 0;
    const std::size_t length = SequenceLength(static_cast<unsigned char>(s[i]), cp);
    // Checking against the bytes left also keeps the inner loop from reading past the end when the
    // last sequence is cut short.
    if (length == 0 || length > s.size() - i) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 starts with 3 and gives (3 << 6) | 0x29 =
      // 0xE9.
      cp = (cp << 6) | (d & 0x3Fu);
    }
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// A single forward pass over bytes it does not own, so the span must outlive the parse. Objects
// are looked up by id only after Parse has succeeded, because a reference may come before the
// record it points to. Pointers handed out by the lookups point into objects_, which no longer
// grows by then.
class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // Reads the header, then top-level records until the end record. A message that runs out before
  // that record fails, even if its objects were complete.
  bool Parse() {
    std::uint8_t tag = 0;
    std::int32_t headerId = 0, major = 0, minor = 0;
    if (!U8(tag) || tag != static_cast<std::uint8_t>(Record::SerializedStreamHeader)) {
      return Fail("the message does not start with a stream header");
    }
    if (!I32(rootId_) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
    for (;;) {
      // The top-level value itself can be dropped: NewObject has already filed any object under
      // its id, which is how the root is found later.
      Value ignored;
      bool end = false;
      if (!ReadRecord(ignored, 0, &end)) return false;
      if (end) return true;
    }
  }

  const std::string& Error() const { return error_; }
  std::int32_t RootId() const { return rootId_; }

  // Gives null for nulls, primitives and ids that no record defined, so callers test the result
  // instead of the parser rejecting dangling references.
  const Object* Resolve(const Value& v) const {
    if (v.kind != Value::Kind::Reference && v.kind != Value::Kind::Inline) return nullptr;
    auto it = objectsById_.find(v.id);
    return it == objectsById_.end() ? nullptr : &objects_[it->second];
  }
  const Object* ObjectById(std::int32_t id) const {
    auto it = objectsById_.find(id);
    return it == objectsById_.end() ? nullptr : &objects_[it->second];
  }
  const ClassMetadata& Metadata(const Object& o) const { return metadata_[o.metadata]; }

  // Keeps the first reason only, so an outer caller cannot hide the innermost cause. It returns
  // false so that a check can report and leave in one statement. The offset is the read position
  // at that moment, usually just after the offending bytes.
  bool Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why) + " (offset " + std::to_string(pos_) + ")";
    return false;
  }

 private:
  // The subtraction cannot wrap, because pos_ moves forward only after a check that enough bytes
  // are left.
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  bool U8(std::uint8_t& v) {
    if (Remaining() < 1) return Fail("the message ends early");
    v = bytes_[pos_++];
    return true;
  }
  bool I32(std::int32_t& v) {
    if (Remaining() < 4) return Fail("the message ends early");
    std::uint32_t u = 0;
    // Lowest byte first: 2C 01 00 00 gives 300. Assembling in an unsigned value keeps the shift
    // into the top bit well defined.
    for (int k = 0; k < 4; ++k) u |= std::uint32_t{bytes_[pos_++]} << (8 * k);
    v = static_cast<std::int32_t>(u);
    return true;
  }
  bool Skip(std::size_t n) {
    if (Remaining() < n) return Fail("the message ends early");
    pos_ += n;
    return true;
  }
  // A count or length that must fit in what is left of the message, each unit taking a byte at least.
  bool Count(std::int32_t& n, const char* what) {
    if (!I32(n)) return false;
    // The sign is tested before the cast, which would turn -1 into a huge size. Callers resize
    // vectors by this number, so the limit also keeps a short message from asking for billions of
    // entries.
    if (n < 0 || static_cast<std::size_t>(n) > Remaining()) return Fail(std::string("bad ") + what);
    return true;
  }
  // The length comes seven bits per byte, lowest group first, with the high bit set while more
  // bytes follow: AC 02 gives 44 + (2 << 7) = 300.
  bool String(std::string& s) {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = 0;
      // Shifts 0 to 28 allow five length bytes; a sixth is refused before it is read.
      if (shift > 28) return Fail("bad string length");
      if (!U8(b)) return false;
      length |= std::uint32_t{b & 0x7Fu} << shift;
      if ((b & 0x80) == 0) break;
    }
    if (length > Remaining()) return Fail("a string runs past the end of the message");
    s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
  }

  // Only Boolean and Int32 values are kept. The other types are stepped over by their size, so the
  // next member is still read from the right place; their number stays 0 and their type stays
  // recorded, which lets CollectPair refuse them.
  bool Primitive(PrimitiveType type, Value& out) {
    out = Value{Value::Kind::Primitive, type, 0, 0};
    switch (type) {
      case PrimitiveType::Boolean: {
        std::uint8_t b = 0;
        if (!U8(b)) return false;
        out.number = b != 0 ? 1 : 0;
        return true;
      }
      case PrimitiveType::Int32: {
        std::int32_t v = 0;
        if (!I32(v)) return false;
        out.number = v;
        return true;
      }
      case PrimitiveType::Byte:
      case PrimitiveType::SByte: return Skip(1);
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16: return Skip(2);
      case PrimitiveType::Single:
      case PrimitiveType::UInt32: return Skip(4);
      case PrimitiveType::Double:
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: return Skip(8);
      // A decimal is stored as length-prefixed text, so it has no fixed size to skip.
      case PrimitiveType::Decimal: {
        std::string ignored;
        return String(ignored);
      }
    }
    return Fail("unsupported primitive type");
  }

  // Codes with no enumerator, such as 3 and 4, are refused before the cast, so later switches see
  // declared values only.
  bool PrimitiveCode(PrimitiveType& type) {
    std::uint8_t code = 0;
    if (!U8(code)) return false;
    switch (code) {
      case 1: case 2: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14:
      case 15: case 16:
        type = static_cast<PrimitiveType>(code);
        return true;
      default: return Fail("unsupported primitive type " + std::to_string(code));
    }
  }

  // The type information of one member or array item: its binary type and what that type needs.
  bool TypeInfo(BinaryType type, PrimitiveType& primitive) {
    // Class names in type information are read just to move past them; the checks on type use the
    // name in the object's own class record.
    std::string className;
    std::int32_t library = 0;
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: return PrimitiveCode(primitive);
      case BinaryType::SystemClass: return String(className);
      case BinaryType::Class:
        if (!String(className) || !I32(library)) return false;
        if (libraries_.count(library) == 0) return Fail("a class names an unknown library");
        return true;
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray: return true;
    }
    return Fail("bad binary type");
  }

  bool BinaryTypeCode(BinaryType& type) {
    std::uint8_t code = 0;
    if (!U8(code)) return false;
    // The codes run from 0 to 7 without a gap, so one upper bound is enough.
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      return Fail("bad binary type " + std::to_string(code));
    }
    type = static_cast<BinaryType>(code);
    return true;
  }

  // Files a finished object under its id. The map holds an index, not a pointer, because objects_
  // may move its elements as it grows. Nested objects finish first, so they come before their
  // parent in the list.
  bool NewObject(std::int32_t id, Object object, Value& out) {
    if (objectsById_.count(id) != 0) return Fail("object id " + std::to_string(id) + " is used twice");
    objectsById_.emplace(id, objects_.size());
    objects_.push_back(std::move(object));
    out = Value{Value::Kind::Inline, PrimitiveType::Boolean, 0, id};
    return true;
  }

  // A class record with its own metadata (system class or class in a library).
  bool ClassWithMembersAndTypes(bool inLibrary, Value& out, int depth) {
    // The parts come in a fixed order: id, name, member count, the member names, the type codes,
    // the extra type details, the library id if there is one, and then the values. The separate
    // loops follow that order and cannot be merged.
    std::int32_t id = 0, count = 0;
    ClassMetadata meta;
    if (!I32(id) || !String(meta.name) || !Count(count, "member count")) return false;
    meta.memberNames.resize(static_cast<std::size_t>(count));
    for (auto& name : meta.memberNames) {
      if (!String(name)) return false;
    }
    meta.types.resize(meta.memberNames.size());
    meta.primitives.resize(meta.memberNames.size(), PrimitiveType::Boolean);
    for (auto& type : meta.types) {
      if (!BinaryTypeCode(type)) return false;
    }
    for (std::size_t i = 0; i < meta.types.size(); ++i) {
      if (!TypeInfo(meta.types[i], meta.primitives[i])) return false;
    }
    if (inLibrary) {
      std::int32_t library = 0;
      if (!I32(library)) return false;
      if (libraries_.count(library) == 0) return Fail("a class names an unknown library");
    }
    // The layout is filed before the values are read, so a record nested in them can already refer
    // to it. Its key is the id of the object that introduced it.
    if (metadataById_.count(id) != 0) return Fail("class id " + std::to_string(id) + " is used twice");
    metadataById_.emplace(id, metadata_.size());
    metadata_.push_back(std::move(meta));
    return ClassValues(id, metadata_.size() - 1, out, depth);
  }

  // Reuses an earlier layout. With two pairs, the writer gives the first id -4 along with the full
  // layout, and the second id -6 with a reference back to -4.
  bool ClassWithId(Value& out, int depth) {
    std::int32_t id = 0, metadataId = 0;
    if (!I32(id) || !I32(metadataId)) return false;
    auto it = metadataById_.find(metadataId);
    if (it == metadataById_.end()) return Fail("a class refers to unknown metadata");
    return ClassValues(id, it->second, out, depth);
  }

  // Primitive members are bare bytes without a record tag, while the others are whole records. The
  // declared type decides which way to read, so one wrong type would shift everything after it.
  bool ClassValues(std::int32_t id, std::size_t metadataIndex, Value& out, int depth) {
    Object object;
    object.kind = Object::Kind::Class;
    object.text = metadata_[metadataIndex].name;
    object.metadata = metadataIndex;
    const std::size_t count = metadata_[metadataIndex].types.size();
    object.values.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      const ClassMetadata& meta = metadata_[metadataIndex];  // re-read: nested records may grow the list
      if (meta.types[i] == BinaryType::Primitive) {
        if (!Primitive(meta.primitives[i], object.values[i])) return false;
      } else if (!MemberRecord(object.values[i], depth + 1)) {
        return false;
      }
    }
    return NewObject(id, std::move(object), out);
  }

  bool BinaryArray(Value& out, int depth) {
    std::int32_t id = 0, rank = 0, length = 0;
    std::uint8_t shape = 0;
    BinaryType itemType = BinaryType::Object;
    PrimitiveType itemPrimitive = PrimitiveType::Boolean;
    if (!I32(id) || !U8(shape) || !I32(rank)) return false;
    // With this shape and rank exactly one length follows, which is all the code below reads.
    if (shape != 0 || rank != 1) return Fail("only single-dimensional arrays are read");
    if (!Count(length, "array length") || !BinaryTypeCode(itemType) || !TypeInfo(itemType, itemPrimitive)) {
      return false;
    }
    Object array;
    array.kind = Object::Kind::Array;
    array.values.resize(static_cast<std::size_t>(length));
    for (auto& item : array.values) {
      // Item types follow the same rule as class members: bare bytes for primitives, a tagged
      // record for the rest. The depth grows only for records.
      const bool ok = itemType == BinaryType::Primitive ? Primitive(itemPrimitive, item) : MemberRecord(item, depth + 1);
      if (!ok) return false;
    }
    return NewObject(id, std::move(array), out);
  }

  bool ObjectString(Value& out) {
    std::int32_t id = 0;
    Object s;
    s.kind = Object::Kind::String;
    if (!I32(id) || !String(s.text)) return false;
    // Strings become table keys and then save-file text, so they must be UTF-8; type and member
    // names are only compared.
    if (!IsValidUtf8(s.text)) return Fail("a string is not valid UTF-8");
    return NewObject(id, std::move(s), out);
  }

  // Only the id is kept, to check that later class records name a library already declared.
  bool Library() {
    std::int32_t id = 0;
    std::string name;
    if (!I32(id) || !String(name)) return false;
    if (!libraries_.insert(id).second) return Fail("library id " + std::to_string(id) + " is used twice");
    return true;
  }

  // A record in a member or array slot: never the end of the message.
  bool MemberRecord(Value& out, int depth) {
    bool end = false;
    if (!ReadRecord(out, depth, &end)) return false;
    if (end) return Fail("the message ends inside an object");
    return true;
  }

  // Reads one value, passing over any library records in front of it. The end flag is only ever
  // set, not cleared, so callers must start it at false.
  bool ReadRecord(Value& out, int depth, bool* end) {
    // Member and array slots come back here with depth + 1, so this test bounds the recursion: 16
    // is still read, 17 is refused.
    if (depth > kMaxDepth) return Fail("objects are nested too deeply");
    for (;;) {
      std::uint8_t tag = 0;
      if (!U8(tag)) return false;
      switch (static_cast<Record>(tag)) {
        case Record::ClassWithId: return ClassWithId(out, depth);
        case Record::SystemClassWithMembersAndTypes: return ClassWithMembersAndTypes(false, out, depth);
        case Record::ClassWithMembersAndTypes: return ClassWithMembersAndTypes(true, out, depth);
        case Record::BinaryObjectString: return ObjectString(out);
        case Record::BinaryArray: return BinaryArray(out, depth);
        case Record::MemberReference:
          // The target is not looked up here. The dictionary record, for example, names its pair
          // array before that array has been read.
          out = Value{Value::Kind::Reference, PrimitiveType::Boolean, 0, 0};
          return I32(out.id);
        case Record::ObjectNull:
          out = Value{};
          return true;
        case Record::MessageEnd:
          *end = true;
          return true;
        case Record::BinaryLibrary:
          if (!Library()) return false;
          continue;  // a library record precedes the record that uses it
        // This break leaves the switch and reaches the failure below, as does a tag that matches
        // no case. A second header is therefore an error.
        case Record::SerializedStreamHeader: break;
      }
      return Fail("unexpected record type " + std::to_string(tag));
    }
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  std::string error_;
  std::int32_t rootId_ = 0;
  // In order of completion; the maps below hold indexes into this list and into metadata_.
  std::vector<Object> objects_;
  std::map<std::int32_t, std::size_t> objectsById_;
  std::vector<ClassMetadata> metadata_;
  std::map<std::int32_t, std::size_t> metadataById_;
  std::set<std::int32_t> libraries_;
};

// "System.Boolean" from "System.Collections.Generic.Dictionary`2[[System.String, ...],[System.Boolean, ...]]".
std::string_view ValueTypeOf(std::string_view className, std::string_view prefix) {
  // An empty result stands for any name that does not fit. The result is a view into className, so
  // it lives no longer than that text.
  if (className.substr(0, prefix.size()) != prefix) return {};
  const std::size_t open = className.find("],[");
  if (open == std::string_view::npos) return {};
  const std::string_view rest = className.substr(open + 3);
  // Stops at the first comma or bracket, so the assembly name and version after the type do not
  // affect the comparison.
  const std::size_t comma = rest.find_first_of(",]");
  return comma == std::string_view::npos ? std::string_view{} : rest.substr(0, comma);
}

// Finds a member by name because its position is not fixed. The object must be of kind Class,
// since other kinds have no layout of their own. The first match wins.
const Value* Member(const Parser& parser, const Object& object, std::string_view name) {
  const ClassMetadata& meta = parser.Metadata(object);
  for (std::size_t i = 0; i < meta.memberNames.size(); ++i) {
    if (meta.memberNames[i] == name) return &object.values[i];
  }
  return nullptr;
}

// Checks one array item completely before adding it: class name, string key, then a value of the
// expected primitive type. Any failure sets error, and the caller gives up the whole table.
template <typename V>
bool CollectPair(const Parser& parser, const Value& item, std::string_view valueType, PrimitiveType primitive,
                 Dictionary<std::string, V>& table, std::string& error) {
  const Object* pair = parser.Resolve(item);
  if (pair == nullptr || pair->kind != Object::Kind::Class || ValueTypeOf(pair->text, nrbf::kPairPrefix) != valueType) {
    error = "a pair of the dictionary is not a KeyValuePair<string," + std::string(valueType) + ">";
    return false;
  }
  const Value* key = Member(parser, *pair, "key");
  const Value* value = Member(parser, *pair, "value");
  const Object* keyString = key != nullptr ? parser.Resolve(*key) : nullptr;
  if (keyString == nullptr || keyString->kind != Object::Kind::String) {
    error = "a pair of the dictionary has no string key";
    return false;
  }
  // The class name alone does not settle the type: the declared member type is compared too, so a
  // pair named for Boolean that carries an Int32 is refused.
  if (value == nullptr || value->kind != Value::Kind::Primitive || value->primitive != primitive) {
    error = "the pair \"" + keyString->text + "\" has no " + std::string(valueType) + " value";
    return false;
  }
  V v{};
  if constexpr (std::is_same_v<V, bool>) {
    v = value->number != 0;
  } else {
    v = static_cast<V>(value->number);
  }
  if (!table.Add(keyString->text, v)) {
    error = "the key \"" + keyString->text + "\" appears twice";
    return false;
  }
  return true;
}

// Parses the whole message before looking at the root, so damage after the dictionary record still
// rejects it. The caller gets a complete table or none.
template <typename V>
std::optional<Dictionary<std::string, V>> ReadMessage(std::span<const std::uint8_t> bytes, std::string_view valueType,
                                                      PrimitiveType primitive, std::string& error) {
  Parser parser(bytes);
  if (!parser.Parse()) {
    error = parser.Error();
    return std::nullopt;
  }
  // The header names the root by id, so it need not be the first object in the message.
  const Object* root = parser.ObjectById(parser.RootId());
  if (root == nullptr || root->kind != Object::Kind::Class) {
    error = "the message has no root object";
    return std::nullopt;
  }
  const std::string_view rootValueType = ValueTypeOf(root->text, nrbf::kDictionaryPrefix);
  if (rootValueType != valueType) {
    error = "expected Dictionary<string," + std::string(valueType) + ">, got " +
            (rootValueType.empty() ? root->text : "Dictionary<string," + std::string(rootValueType) + ">");
    return std::nullopt;
  }
  Dictionary<std::string, V> table;
  const Value* pairs = Member(parser, *root, "KeyValuePairs");
  // An empty dictionary is written without this member, so its absence means no pairs, not an
  // error.
  if (pairs == nullptr || pairs->kind == Value::Kind::Null) return table;
  const Object* array = parser.Resolve(*pairs);
  if (array == nullptr || array->kind != Object::Kind::Array) {
    error = "the dictionary's pairs are missing";
    return std::nullopt;
  }
  for (const Value& item : array->values) {
    if (!CollectPair(parser, item, valueType, primitive, table, error)) return std::nullopt;
  }
  return table;
}

}  // namespace

std::optional<BoolTable> NrbfDictionaryCodec::ReadBoolMessage(std::span<const std::uint8_t> bytes,
                                                              std::string& error) {
  // The name is matched against the class names and the code against each value, so both must
  // describe the table's value type.
  return ReadMessage<bool>(bytes, nrbf::kBooleanType, PrimitiveType::Boolean, error);
}

std::optional<IntTable> NrbfDictionaryCodec::ReadIntMessage(std::span<const std::uint8_t> bytes, std::string& error) {
  return ReadMessage<int>(bytes, nrbf::kInt32Type, PrimitiveType::Int32, error);
}

}  // namespace velmora
