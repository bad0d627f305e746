#pragma once
// A sound: its name (the key the audio service caches and reports it by) and its encoded bytes (.ogg or .wav).
// Clips are shared between the sources that play them and are never changed once loaded.

#include <string>

namespace velmora {

struct AudioClip {
  std::string name;
  std::string bytes;
};

}  // namespace velmora
