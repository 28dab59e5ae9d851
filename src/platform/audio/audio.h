#pragma once
// Sound and music. The audio system plays named sounds (the WAV files of a sounds folder) on a fixed
// number of mixer channels, positional ones with a volume and a stereo pan worked out from where they
// happen against the listener (the survivor, else the centre of the camera's view), and one music loop.
//
// Many sounds at once never clip: a sound that starts on a frame where the same sound already started
// only makes that voice louder; one sound holds at most `maxVoicesPerSound` channels (a new start takes
// the oldest of them); when every channel is busy the quietest, oldest voice gives its channel up; and
// the gains of all playing voices are scaled down together whenever their sum would pass what the
// music leaves of full scale (each file peaks below 1, so the sum of gains bounds the mix).
//
// The system itself opens no device: it sends its decisions to a backend. The null backend (the
// default: headless runs, tests) plays nothing; the window runner installs the SDL_mixer one.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/engine.h"

namespace rf {

/// Where the mixer's decisions go. Channels are numbered 0..Channels()-1. Gains are 0..1, pans -1
/// (left) .. 1 (right).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual int Channels() const = 0;
  /// Loads sound `name` from a WAV file. False with *error when it cannot.
  virtual bool LoadSound(const std::string& name, const std::string& path, std::string* error) = 0;
  /// Loads music loop `name` from a WAV file.
  virtual bool LoadMusic(const std::string& name, const std::string& path, std::string* error) = 0;
  /// Starts sound `name` on `channel` (stopping what played there).
  virtual void Play(int channel, const std::string& name, float gain, float pan) = 0;
  /// Changes the gain and pan of what plays on `channel`.
  virtual void SetGain(int channel, float gain, float pan) = 0;
  virtual void Stop(int channel) = 0;
  /// Loops music `name`, fading over from what played; empty stops the music.
  virtual void PlayMusic(const std::string& name) = 0;
  virtual void SetMusicGain(float gain) = 0;
};

/// Plays nothing and opens nothing; remembers what it was told, for tests.
class NullAudio final : public AudioBackend {
 public:
  explicit NullAudio(int channels = 16) : gains(size_t(channels), 0.0f), pans(size_t(channels), 0.0f) {}
  int Channels() const override { return int(gains.size()); }
  bool LoadSound(const std::string&, const std::string&, std::string*) override { return true; }
  bool LoadMusic(const std::string&, const std::string&, std::string*) override { return true; }
  void Play(int channel, const std::string& name, float gain, float pan) override;
  void SetGain(int channel, float gain, float pan) override;
  void Stop(int channel) override { gains[size_t(channel)] = 0.0f; }
  void PlayMusic(const std::string& name) override { music = name; }
  void SetMusicGain(float gain) override { musicGain = gain; }

  std::vector<float> gains, pans;  ///< what each channel was last told
  int starts = 0;                  ///< Play calls
  std::string music;
  float musicGain = 0.0f;
};

/// Volume and pan of a sound at `source` heard from `listener` (world units): full volume up to
/// `near`, fading linearly to silence at `far`; the pan follows the horizontal offset, fully to one
/// side at `panWidth`. Pure.
struct PositionalGain {
  float gain = 0.0f, pan = 0.0f;
};
PositionalGain PositionalMix(Vec2 listener, Vec2 source, float near = 3.0f, float far = 20.0f, float panWidth = 10.0f);

/// Reads the length in seconds of a PCM WAV file. Nullopt with *error naming the file when it is not one.
std::optional<double> WavDuration(const std::string& path, std::string* error);

/// The game's names the audio system needs.
struct AudioSystemDef {
  std::string listenerTag;  ///< the object sounds are heard from (the survivor); empty: the camera
  std::string clickSound;   ///< the sound of a pressed control
  std::string musicPrefix;  ///< sounds whose names start with it are music loops; empty: none are
};

class AudioSystem final : public EngineSystem {
 public:
  /// Share of full scale the music's files peak at (the generator writes them so).
  static constexpr float kMusicPeak = 0.4f;

  explicit AudioSystem(Engine& engine, AudioSystemDef def = {});
  ~AudioSystem() override;

  /// Replaces the backend (null: the null backend). Sounds already known are loaded into it; the
  /// music playing goes on in the new one. Voices playing on the old one are forgotten.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  /// Reads every <name>.wav of `dir`. A file that is not a readable WAV is reported by name and left
  /// out. Returns the number of sounds known afterwards. A missing folder is reported once.
  int LoadFolder(const std::string& dir);
  /// Makes a sound known without a file (tests): `seconds` long.
  void AddSound(const std::string& name, double seconds);
  bool HasSound(std::string_view name) const;

  /// Plays `name` as heard from the listener at world point `at`. Too far away: not played.
  void Play(std::string_view name, Vec2 at);
  /// Plays `name` centred at full effects volume (the interface's sounds).
  void PlayUi(std::string_view name);
  /// The interface's click, played by the UI system for a button clicked with the pointer.
  std::string clickSound;

  /// Loops music `name` (empty: silence). The same name again changes nothing.
  void SetMusic(const std::string& name);
  const std::string& music() const { return music_; }
  /// Chooses the music of each scene as scenes load (empty name: silence). Null: no change on loads.
  std::function<std::string(const std::string& sceneName)> musicForScene;

  /// Volumes 0..1.
  void SetVolumes(float music, float effects);
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }

  /// The point sounds are heard from: the object with the listener's tag, else the camera's centre.
  Vec2 Listener();

  struct Voice {
    std::string name;
    double end = 0;       // unscaled time the sound ends
    uint64_t frame = 0;   // frame it started on
    uint64_t order = 0;   // start order
    float gain = 0, pan = 0;  // before the common scaling
    bool live = false;
  };
  const std::vector<Voice>& voices() const { return voices_; }
  /// Voices playing now.
  int VoicesPlaying() const;
  /// The factor every voice's gain is multiplied by to keep the sum in range (1 = none).
  float mixScale() const { return scale_; }
  /// What the sum of the voices' gains may reach: full scale less what the music takes.
  float Headroom() const { return std::max(0.05f, 1.0f - musicVolume_ * kMusicPeak); }

  int maxVoicesPerSound = 4;

  void Frame(float dt) override;

 private:
  bool IsMusic(const std::string& name) const {
    return !def_.musicPrefix.empty() && name.rfind(def_.musicPrefix, 0) == 0;
  }
  void Start(const std::string& name, float gain, float pan);
  void Expire();
  void Rescale();

  Engine& engine_;
  AudioSystemDef def_;
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, std::string, std::less<>> files_;  // sound name -> file ("" when added by hand)
  std::map<std::string, double, std::less<>> durations_;
  std::vector<Voice> voices_;
  std::vector<std::string> missingReported_;
  uint64_t order_ = 0;
  float scale_ = 1.0f;
  float musicVolume_ = 0.6f, effectsVolume_ = 0.8f;
  std::string music_;
  std::string sceneSeen_;
  Handle listener_;
  uint64_t listenerSearch_ = 0;
};

}  // namespace rf
