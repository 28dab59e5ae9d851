#pragma once
// The SDL_mixer backend of the audio system: one output device, a fixed number of mixing channels,
// WAV sounds in memory and one music loop. Only the window runner creates it.
#include <map>
#include <memory>
#include <string>

#include "platform/audio/audio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace rf {

/// The folder of the game's sounds: "sounds" in the content folder (DefaultAssetsDir).
std::string DefaultSoundsDir();

class SdlMixerAudio final : public AudioBackend {
 public:
  /// Opens the default output device with `channels` mixing channels. Null with *error when there is
  /// no device (the game then plays silently).
  static std::unique_ptr<SdlMixerAudio> Open(int channels, std::string* error);
  ~SdlMixerAudio() override;

  int Channels() const override { return channels_; }
  bool LoadSound(const std::string& name, const std::string& path, std::string* error) override;
  bool LoadMusic(const std::string& name, const std::string& path, std::string* error) override;
  void Play(int channel, const std::string& name, float gain, float pan) override;
  void SetGain(int channel, float gain, float pan) override;
  void Stop(int channel) override;
  void PlayMusic(const std::string& name) override;
  void SetMusicGain(float gain) override;

 private:
  explicit SdlMixerAudio(int channels) : channels_(channels) {}
  int channels_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, _Mix_Music*> music_;
};

}  // namespace rf
