#pragma once
// A component that writes each engine call it receives into a shared journal, "<label>.<Step>".

#include <string>
#include <vector>

#include "platform/component.h"

namespace velmora::testing {

class Probe : public Component {
 public:
  Probe(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  const std::string& label() const { return label_; }

 private:
  void Note(const char* step) { journal_->push_back(label_ + "." + step); }
  std::vector<std::string>* journal_;
  std::string label_;
};

}  // namespace velmora::testing
