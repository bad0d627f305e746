#pragma once
// One row of the "objects" table: a touchable room object's description.

#include <string>

namespace velmora {

struct ObjectItem {
  std::string objectId;  // "object" + three digits
  std::string objectDescriptionJP;
  std::string objectDescriptionEN;
  // The picture that replaces the object's own once its state flag is set; empty when it never changes.
  std::string objectRelationalId;

  bool operator==(const ObjectItem&) const = default;
};

}  // namespace velmora
