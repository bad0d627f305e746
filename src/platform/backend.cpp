#include "platform/backend.h"

#include "platform/input.h"
#include "platform/log.h"

namespace velmora {

namespace {

// Quiet stand-ins for services no backend provided.
class NullVideo final : public VideoService {
 public:
  void Present(const DrawList&) override {}
};
class NullInput final : public InputService {
 public:
  void Poll(InputState&) override {}
};
class NullAudio final : public AudioService {
 public:
  void Play(int, const AudioClip&, float, bool) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  // Nothing ever sounds, so code waiting for a clip to end goes on at once.
  bool IsPlaying(int) const override { return false; }
};
class FixedClock final : public ClockService {
 public:
  // Reports the same step whatever time has really passed, so 60 calls add up to about one second.
  float NextFrameDelta() override { return 1.0f / 60.0f; }
};
class NullDevice final : public DeviceService {
 public:
  std::string systemLanguage() const override { return "English"; }
  std::string appVersion() const override { return VELMORA_VERSION; }
  std::string deviceModel() const override { return "Unknown"; }
  std::string operatingSystem() const override { return "Unknown"; }
  std::string platformName() const override { return "Unknown"; }
  bool OpenURL(std::string_view) override {
    Debug::LogWarning("OpenURL: no device service installed");
    return false;
  }
  bool ShareText(std::string_view) override {
    Debug::LogWarning("ShareText: no device service installed");
    return false;
  }
};

struct Installed {
  NullVideo nullVideo;
  NullInput nullInput;
  NullAudio nullAudio;
  FixedClock fixedClock;
  NullDevice nullDevice;
  BackendServices services;
};

// Built on first use, so calls made while other statics are being initialised find it ready.
Installed& State() {
  static Installed installed;
  return installed;
}

}  // namespace

int AudioService::NewChannel() {
  // The first caller gets 1, the next 2; ids are not given back.
  static int next = 1;
  return next++;
}

void Backend::Install(const BackendServices& services) { State().services = services; }
void Backend::Uninstall() { State().services = BackendServices{}; }

VideoService& Backend::Video() {
  auto& s = State();
  return s.services.video != nullptr ? *s.services.video : s.nullVideo;
}
InputService& Backend::Input() {
  auto& s = State();
  return s.services.input != nullptr ? *s.services.input : s.nullInput;
}
AudioService& Backend::Audio() {
  auto& s = State();
  return s.services.audio != nullptr ? *s.services.audio : s.nullAudio;
}
ClockService& Backend::Clock() {
  auto& s = State();
  return s.services.clock != nullptr ? *s.services.clock : s.fixedClock;
}
DeviceService& Backend::Device() {
  auto& s = State();
  return s.services.device != nullptr ? *s.services.device : s.nullDevice;
}
bool Backend::IsJapanese() { return Device().systemLanguage() == "Japanese"; }

}  // namespace velmora
