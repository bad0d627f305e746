#pragma once
// The headless engine with a built-in resource folder holding a few sound files (their bytes are not
// decoded here; the headless audio only records what it is asked to play).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backends/headless/headless_runner.h"
#include "platform/file_system.h"

namespace velmora::test {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("velmora-audio-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    for (const char* file : {"Audio/BGM/title.ogg", "Audio/SE/se_button1.wav", "Audio/SE/se_key1.ogg"}) {
      const std::filesystem::path path = root_ / "resources" / file;
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path) << file;
    }
    FileSystem::SetDataDirectory(root_);
    runner_ = std::make_unique<HeadlessRunner>();
  }
  void TearDown() override {
    runner_.reset();
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
  std::unique_ptr<HeadlessRunner> runner_;
};

}  // namespace velmora::test
