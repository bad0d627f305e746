#pragma once
// The small services a backend provides to the engine. The program installs one set at start-up
// (Backend::Install); until then, and for any service left out, a quiet stand-in answers (no picture,
// no input, no sound, a fixed 1/60 s clock, an English desktop device).

#include <string>
#include <string_view>

namespace velmora {

struct AudioClip;
struct DrawList;  // defined by the interface part (platform/draw_list.h)
struct InputState;

class VideoService {
 public:
  virtual ~VideoService() = default;
  // Shows one frame's draw commands.
  virtual void Present(const DrawList& list) = 0;
};

class InputService {
 public:
  virtual ~InputService() = default;
  // Fills this frame's input (touches, mouse button edges, back key). `state` starts empty each frame.
  virtual void Poll(InputState& state) = 0;
};

// Sounds play on channels; a caller takes a channel id once (NewChannel) and plays clips on it.
// Playing on a busy channel replaces what it played.
class AudioService {
 public:
  virtual ~AudioService() = default;
  virtual void Play(int channel, const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  virtual bool IsPlaying(int channel) const = 0;
  // A channel id no one else uses (process-wide counter).
  static int NewChannel();
};

class ClockService {
 public:
  virtual ~ClockService() = default;
  // Real seconds since the previous frame.
  virtual float NextFrameDelta() = 0;
};

class DeviceService {
 public:
  virtual ~DeviceService() = default;
  // "Japanese" selects Japanese texts; any other value ("English", ...) selects English.
  virtual std::string systemLanguage() const = 0;
  virtual std::string appVersion() const = 0;
  virtual std::string deviceModel() const = 0;
  virtual std::string operatingSystem() const = 0;
  // "Android", "iOS", "Linux", "Windows", "macOS", "Web" ...
  virtual std::string platformName() const = 0;
  // False (with a log line by the backend) when the address could not be opened.
  virtual bool OpenURL(std::string_view url) = 0;
  virtual bool ShareText(std::string_view text) = 0;
};

struct BackendServices {
  VideoService* video = nullptr;
  InputService* input = nullptr;
  AudioService* audio = nullptr;
  ClockService* clock = nullptr;
  DeviceService* device = nullptr;
};

class Backend {
 public:
  // The services are not owned; they must outlive their use. Null members fall back to the stand-ins.
  static void Install(const BackendServices& services);
  static void Uninstall();
  static VideoService& Video();
  static InputService& Input();
  static AudioService& Audio();
  static ClockService& Clock();
  static DeviceService& Device();
  // Device().systemLanguage() == "Japanese".
  static bool IsJapanese();
};

}  // namespace velmora
