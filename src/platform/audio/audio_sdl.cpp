/*
 * Plays named sounds and looping music through SDL_mixer. Open starts SDL's audio subsystem and
 * then the device; the destructor takes them down in reverse. LoadSound and LoadMusic fill two
 * maps that own the mixer's objects, and Play and PlayMusic look names up there, so a name has to
 * be loaded before it can be heard.
 */
#include "platform/audio/audio_sdl.h"

#include "platform/content/asset_paths.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace rf {

namespace {

constexpr int kFadeMs = 800;

// Gain 0.5 gives 64 of 128. The clamp also keeps a negative gain from SDL_mixer, which takes a
// negative volume as a query and changes nothing.
int MixVolume(float gain) { return std::clamp(int(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

// Equal-power pan: -1 all left, 1 all right.
void Pan(int channel, float pan) {
  // Maps -1..1 to 0..pi/2, where the squares of cosine and sine add up to 1; the centre gives 180
  // on both sides.
  float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
  Mix_SetPanning(channel, Uint8(std::lround(std::cos(a) * 254.0f)), Uint8(std::lround(std::sin(a) * 254.0f)));
}

}  // namespace

// The sounds are generated content like the pictures, so they live in the same folder.
std::string DefaultSoundsDir() {
  const std::string& content = DefaultAssetsDir();
  return content.empty() ? std::string() : (std::filesystem::path(content) / "sounds").string();
}

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(int channels, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = std::string("cannot open the audio device (") + Mix_GetError() + ")";
    // No object exists yet whose destructor would balance the SDL_InitSubSystem above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(channels);
  return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(channels));
}

SdlMixerAudio::~SdlMixerAudio() {
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [n, m] : music_) Mix_FreeMusic(m);
  for (auto& [n, c] : chunks_) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudio::LoadSound(const std::string& name, const std::string& path, std::string* error) {
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) {
    if (error) *error = path + ": " + Mix_GetError();
    return false;
  }
  // The old chunk goes only once the new one has loaded, so a failed reload keeps the earlier
  // sound.
  if (auto it = chunks_.find(name); it != chunks_.end()) Mix_FreeChunk(it->second);
  chunks_[name] = c;
  return true;
}

bool SdlMixerAudio::LoadMusic(const std::string& name, const std::string& path, std::string* error) {
  Mix_Music* m = Mix_LoadMUS(path.c_str());
  if (!m) {
    if (error) *error = path + ": " + Mix_GetError();
    return false;
  }
  if (auto it = music_.find(name); it != music_.end()) Mix_FreeMusic(it->second);
  music_[name] = m;
  return true;
}

void SdlMixerAudio::Play(int channel, const std::string& name, float gain, float pan) {
  auto it = chunks_.find(name);
  // SDL_mixer gives channel -1 a meaning of its own, so it must not get through.
  if (it == chunks_.end() || channel < 0 || channel >= channels_) return;
  // Halting ends the old sound and drops its channel effects, panning included, so it must come
  // before Pan.
  Mix_HaltChannel(channel);
  Mix_Volume(channel, MixVolume(gain));
  Pan(channel, pan);
  Mix_PlayChannel(channel, it->second, 0);
}

void SdlMixerAudio::SetGain(int channel, float gain, float pan) {
  if (channel < 0 || channel >= channels_) return;
  Mix_Volume(channel, MixVolume(gain));
  Pan(channel, pan);
}

void SdlMixerAudio::Stop(int channel) {
  if (channel >= 0 && channel < channels_) Mix_HaltChannel(channel);
}

void SdlMixerAudio::PlayMusic(const std::string& name) {
  auto it = music_.find(name);
  // An unknown name fades out the current music.
  if (it == music_.end()) {
    Mix_FadeOutMusic(kFadeMs);
    return;
  }
  // Without this, Mix_FadeInMusic would block until a fade-out in progress had ended.
  Mix_HaltMusic();
  Mix_FadeInMusic(it->second, -1, kFadeMs);
}

void SdlMixerAudio::SetMusicGain(float gain) { Mix_VolumeMusic(MixVolume(gain)); }

}  // namespace rf
