/*
 * Turns requests for named sounds into channel numbers and gains for a backend. Loading fills the
 * name tables; Play and PlayUi both end in Start, which picks a voice, one per backend channel,
 * and sends the scaled gain. Voices keep their unscaled gain, so Rescale can work out the common
 * factor afresh whenever the set of voices or the volumes change. The end of a voice is judged by
 * the clock and the stored length, not by asking the backend. Frame follows scene changes and
 * retires finished voices.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/scene/log.h"

namespace rf {

namespace fs = std::filesystem;

void NullAudio::Play(int channel, const std::string&, float gain, float pan) {
  ++starts;
  gains[size_t(channel)] = gain;
  pans[size_t(channel)] = pan;
}

void NullAudio::SetGain(int channel, float gain, float pan) {
  gains[size_t(channel)] = gain;
  pans[size_t(channel)] = pan;
}

// With the default distances, a source 11.5 units away gets 1 - 8.5 / 17 = 0.5, and one 5 units to
// the right gets pan 0.5. The two outer tests also cover near equal to far, so the division never
// sees zero.
PositionalGain PositionalMix(Vec2 listener, Vec2 source, float near, float far, float panWidth) {
  Vec2 d = source - listener;
  float dist = std::sqrt(d.x * d.x + d.y * d.y);
  PositionalGain g;
  if (dist <= near) g.gain = 1.0f;
  else if (dist >= far) g.gain = 0.0f;
  else g.gain = 1.0f - (dist - near) / (far - near);
  g.pan = panWidth > 0 ? std::clamp(d.x / panWidth, -1.0f, 1.0f) : 0.0f;
  return g;
}

// Walks the chunk headers and divides the data size by the byte rate, without reading samples:
// 176400 bytes at 88200 per second last 2 seconds. The format chunk has to come before the data
// chunk.
std::optional<double> WavDuration(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<double> {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot be read");
  char head[12];
  if (!in.read(head, 12) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
    return fail("not a WAV file (no RIFF/WAVE header)");
  uint32_t byteRate = 0;
  bool pcm = false;
  // The bound ends the walk on a file made of endless small chunks.
  for (int guard = 0; guard < 64; ++guard) {
    char id[4];
    uint32_t size = 0;
    if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (size < 16) return fail("'fmt ' chunk too short");
      char fmt[16];
      if (!in.read(fmt, 16)) return fail("'fmt ' chunk cut short");
      uint16_t format;
      std::memcpy(&format, fmt, 2);
      std::memcpy(&byteRate, fmt + 8, 4);
      pcm = format == 1;
      // Skips what is left of a longer format chunk, plus the pad byte that follows an odd-sized
      // chunk: size 18 skips 2 bytes, size 17 skips 1 + 1.
      in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (!pcm) return fail("'fmt ' chunk missing or not PCM");
      if (byteRate == 0) return fail("byte rate 0 in 'fmt '");
      return double(size) / byteRate;
    } else {
      in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
    }
  }
  return fail("no 'data' chunk");
}

// clickSound is declared before def_ and so is copied before def is moved from; swapping the two
// members would leave it reading a moved-from string.
AudioSystem::AudioSystem(Engine& engine, AudioSystemDef def)
    : clickSound(def.clickSound), engine_(engine), def_(std::move(def)), backend_(std::make_unique<NullAudio>()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudio>();
  voices_.assign(size_t(backend_->Channels()), Voice{});
  for (const auto& [name, file] : files_) {
    // Sounds made known by AddSound have no file to load.
    if (file.empty()) continue;
    std::string err;
    bool music = IsMusic(name);
    bool ok = music ? backend_->LoadMusic(name, file, &err) : backend_->LoadSound(name, file, &err);
    if (!ok) LogLine("Sound: " + err);
  }
  backend_->SetMusicGain(musicVolume_);
  std::string m = music_;
  // Cleared first because SetMusic returns early on an unchanged name and the new backend would
  // stay silent.
  music_.clear();
  SetMusic(m);
}

int AudioSystem::LoadFolder(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    LogLine("Sound: the sounds folder " + dir + " is missing; the game plays silently");
    return int(durations_.size());
  }
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".wav") files.push_back(e.path());
  // Directory order is unspecified; sorting makes loading and log order repeatable.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    std::string err;
    auto seconds = WavDuration(p.string(), &err);
    if (!seconds) {
      LogLine("Sound: " + err + "; left out");
      continue;
    }
    std::string name = p.stem().string();
    bool music = IsMusic(name);
    bool ok = music ? backend_->LoadMusic(name, p.string(), &err) : backend_->LoadSound(name, p.string(), &err);
    if (!ok) {
      LogLine("Sound: " + err + "; left out");
      continue;
    }
    // Entered only after both the length and the backend load succeeded, so a rejected file adds
    // no entry.
    files_[name] = p.string();
    durations_[name] = *seconds;
  }
  return int(durations_.size());
}

void AudioSystem::AddSound(const std::string& name, double seconds) {
  files_[name] = "";
  durations_[name] = seconds;
}

bool AudioSystem::HasSound(std::string_view name) const { return durations_.count(name) != 0; }

Vec2 AudioSystem::Listener() {
  GameObject* p = engine_.Get(listener_);
  // The found object is kept by handle. After a search, successful or not, the next waits 30
  // frames: one made on frame 100 allows another from frame 130, and until then a lost listener
  // means the camera's centre.
  if (!p && engine_.frameCount() >= listenerSearch_) {
    auto players = def_.listenerTag.empty() ? std::vector<GameObject*>{} : engine_.FindAllWithTag(def_.listenerTag);
    if (!players.empty()) {
      p = players.front();
      listener_ = p->handle();
    }
    listenerSearch_ = engine_.frameCount() + 30;  // look again now and then, not on every sound
  }
  return p ? p->Position() : engine_.CameraView().center;
}

void AudioSystem::Play(std::string_view name, Vec2 at) {
  PositionalGain g = PositionalMix(Listener(), at);
  // Out of earshot ends here, before the name is looked up, so an unknown name is not reported
  // either.
  if (g.gain <= 0.0f) return;
  Start(std::string(name), g.gain * effectsVolume_, g.pan);
}

void AudioSystem::PlayUi(std::string_view name) { Start(std::string(name), effectsVolume_, 0.0f); }

void AudioSystem::Start(const std::string& name, float gain, float pan) {
  auto d = durations_.find(name);
  if (d == durations_.end()) {
    if (std::find(missingReported_.begin(), missingReported_.end(), name) == missingReported_.end()) {
      missingReported_.push_back(name);
      LogLine("Sound: no sound named '" + name + "'");
    }
    return;
  }
  // A practically silent sound takes no channel from an audible one.
  if (gain <= 0.001f) return;
  // The constructor leaves the voice list empty, so the first start sizes it to the backend.
  if (voices_.size() != size_t(backend_->Channels())) voices_.assign(size_t(backend_->Channels()), Voice{});
  if (voices_.empty()) return;
  // Finished voices must go first, or they would count towards the per-sound limit and hold
  // channels.
  Expire();
  const uint64_t frame = engine_.frameCount();
  // The same sound started on this frame already: that voice gets louder instead of a second one.
  int sameName = 0;
  int oldestSame = -1;
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (!v.live || v.name != name) continue;
    if (v.frame == frame) {
      if (gain > v.gain) {
        v.gain = gain;
        v.pan = pan;
        Rescale();
        // Sent explicitly, since Rescale sends nothing when the factor hardly changes.
        backend_->SetGain(int(i), v.gain * scale_, v.pan);
      }
      return;
    }
    ++sameName;
    if (oldestSame < 0 || v.order < voices_[size_t(oldestSame)].order) oldestSame = int(i);
  }
  int channel = -1;
  // At the limit the oldest voice of this sound is replaced even when other channels are free.
  if (sameName >= maxVoicesPerSound) {
    channel = oldestSame;
  } else {
    for (size_t i = 0; i < voices_.size() && channel < 0; ++i)
      if (!voices_[i].live) channel = int(i);
  }
  if (channel < 0) {
    // Every channel busy: the quietest voice gives way, the oldest of equals.
    for (size_t i = 0; i < voices_.size(); ++i) {
      const Voice& v = voices_[i];
      if (channel < 0 || v.gain < voices_[size_t(channel)].gain ||
          (v.gain == voices_[size_t(channel)].gain && v.order < voices_[size_t(channel)].order))
        channel = int(i);
    }
  }
  Voice& v = voices_[size_t(channel)];
  // Recorded before Rescale so that the sum already includes the new voice when its starting gain
  // is computed.
  v = Voice{name, engine_.unscaledTime() + d->second, frame, ++order_, gain, pan, true};
  Rescale();
  backend_->Play(channel, name, gain * scale_, pan);
}

void AudioSystem::Expire() {
  const double now = engine_.unscaledTime();
  for (Voice& v : voices_)
    if (v.live && v.end <= now) v.live = false;
}

// At music volume 0.6 the headroom is 1 - 0.6 * 0.4 = 0.76. Two voices of 0.8 sum to 1.6, so the
// factor becomes 0.475 and each plays at 0.38.
void AudioSystem::Rescale() {
  float sum = 0.0f;
  for (const Voice& v : voices_)
    if (v.live) sum += v.gain;
  float s = sum > Headroom() ? Headroom() / sum : 1.0f;
  if (std::abs(s - scale_) < 1e-4f) return;
  scale_ = s;
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].live) backend_->SetGain(int(i), voices_[i].gain * scale_, voices_[i].pan);
}

int AudioSystem::VoicesPlaying() const {
  int n = 0;
  // Checks the end time itself, because a finished voice stays marked live until the next Expire.
  for (const Voice& v : voices_) n += v.live && v.end > engine_.unscaledTime();
  return n;
}

void AudioSystem::SetMusic(const std::string& name) {
  if (name == music_) return;
  if (!name.empty() && !HasSound(name)) {
    if (std::find(missingReported_.begin(), missingReported_.end(), name) == missingReported_.end()) {
      missingReported_.push_back(name);
      LogLine("Sound: no music named '" + name + "'");
    }
  }
  // An unknown name is remembered too, while the backend is told to stop; asking for it again then
  // returns at the top.
  music_ = name;
  backend_->PlayMusic(HasSound(name) ? name : std::string());
}

void AudioSystem::SetVolumes(float music, float effects) {
  musicVolume_ = std::clamp(music, 0.0f, 1.0f);
  effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
  backend_->SetMusicGain(musicVolume_);
  // The music volume changes the headroom. Playing voices keep the effects volume they started
  // with; a new one applies to later starts.
  Rescale();
}

void AudioSystem::Frame(float) {
  if (musicForScene && engine_.activeSceneName() != sceneSeen_) {
    sceneSeen_ = engine_.activeSceneName();
    SetMusic(musicForScene(sceneSeen_));
  }
  // Expiring first takes ended voices out of the sum, so the remaining ones can rise again in the
  // same frame.
  Expire();
  Rescale();
}

}  // namespace rf
