// The audio system: positional volume and pan, the channel limit and the common scaling under a burst
// of shots, music per scene, WAV reading, and a headless run that opens no sound device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/sounds.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound.h"
#include "platform/scene/engine.h"
#include "support/run_game.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

struct AudioFixture : ::testing::Test {
  Engine engine;
  AudioSystem& audio = *engine.GetSystem<AudioSystem>();
  NullAudio* null = nullptr;
  void SetUp() override {
    auto b = std::make_unique<NullAudio>(16);
    null = b.get();
    audio.SetBackend(std::move(b));
    audio.AddSound("disparo_rifle", 0.4);
    audio.AddSound("clic", 0.05);
    audio.AddSound("musica_calma", 16.0);
    audio.AddSound("musica_tension", 8.0);
  }
  float SumOfChannelGains() const {
    float s = 0;
    for (size_t i = 0; i < audio.voices().size(); ++i)
      if (audio.voices()[i].live) s += null->gains[i];
    return s;
  }
};

TEST(PositionalMix, FallsOffWithDistanceAndPansBySide) {
  struct Case {
    Vec2 source;
    float gain, pan;
  } cases[] = {
      {{0, 0}, 1.0f, 0.0f},      // on the listener
      {{2, 0}, 1.0f, 0.2f},      // within the near range: full volume, a little right
      {{-11.5f, 0}, 0.5f, -1.0f},  // half way out, far left
      {{0, -20}, 0.0f, 0.0f},    // at the far limit: silent
      {{0, 40}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    PositionalGain g = PositionalMix({0, 0}, c.source);
    EXPECT_NEAR(g.gain, c.gain, 1e-4) << c.source.x << "," << c.source.y;
    EXPECT_NEAR(g.pan, c.pan, 1e-4) << c.source.x << "," << c.source.y;
  }
}

TEST_F(AudioFixture, AHundredShotsAtOnceStayWithinTheChannelsAndDoNotClip) {
  // 100 shots in one frame from as many places: one voice for the sound, as loud as the nearest.
  for (int i = 0; i < 100; ++i) audio.Play("disparo_rifle", Vec2{float(i % 10) - 5.0f, float(i / 10)});
  EXPECT_EQ(audio.VoicesPlaying(), 1);
  EXPECT_EQ(null->starts, 1);
  // 100 shots over 100 frames: the sound never holds more than its share of the channels, the total
  // never more than the channels, and the gains sent never add up past full scale.
  for (int i = 0; i < 100; ++i) {
    engine.Frame(engine.fixedStep());
    audio.Play("disparo_rifle", Vec2{0, 0});
    audio.PlayUi("clic");
    ASSERT_LE(audio.VoicesPlaying(), audio.maxVoicesPerSound + 3) << "frame " << i;
    ASSERT_LE(audio.VoicesPlaying(), null->Channels());
    ASSERT_LE(SumOfChannelGains(), audio.Headroom() + 1e-4f) << "frame " << i;
  }
  EXPECT_LT(audio.mixScale(), 1.0f);  // the burst needed the common scaling
  // Once the burst is over the voices end and the scaling is lifted.
  for (int i = 0; i < 50; ++i) engine.Frame(engine.fixedStep());
  EXPECT_EQ(audio.VoicesPlaying(), 0);
  EXPECT_FLOAT_EQ(audio.mixScale(), 1.0f);
}

TEST_F(AudioFixture, EveryChannelBusyTheQuietestGivesWay) {
  audio.maxVoicesPerSound = 100;
  for (int i = 0; i < 16; ++i) {
    audio.Play("disparo_rifle", Vec2{i == 3 ? 15.0f : 0.0f, 0});  // channel 3 is far and quiet
    engine.Frame(0.001f);
  }
  ASSERT_EQ(audio.VoicesPlaying(), 16);
  uint64_t quietOrder = audio.voices()[3].order;
  audio.Play("disparo_rifle", Vec2{0, 0});
  EXPECT_EQ(audio.VoicesPlaying(), 16);
  EXPECT_GT(audio.voices()[3].order, quietOrder);  // the new shot took the quiet one's channel
}

TEST_F(AudioFixture, VolumesScaleEffectsAndUnknownOrSilentSoundsPlayNothing) {
  audio.SetVolumes(0.0f, 0.5f);
  audio.PlayUi("clic");
  EXPECT_NEAR(null->gains[0], 0.5f, 1e-4);
  audio.Play("no_such_sound", {0, 0});
  audio.Play("disparo_rifle", {100, 0});  // out of hearing
  audio.SetVolumes(0.5f, 0.0f);
  audio.PlayUi("clic");
  EXPECT_EQ(null->starts, 1);
  EXPECT_FLOAT_EQ(null->musicGain, 0.5f);
}

TEST_F(AudioFixture, MusicFollowsTheScene) {
  audio.musicForScene = [](const std::string& s) { return std::string(sounds::MusicForScene(s)); };
  nlohmann::json empty = {{"objects", nlohmann::json::array()}};
  std::string err;
  ASSERT_TRUE(engine.LoadSceneJson(empty, "Casa2", &err)) << err;
  engine.Frame(0.02f);
  EXPECT_EQ(null->music, "musica_calma");
  ASSERT_TRUE(engine.LoadSceneJson(empty, "Colegio_5", &err)) << err;
  engine.Frame(0.02f);
  EXPECT_EQ(null->music, "musica_tension");
}

TEST(WavDuration, ReadsTheDataLengthAndNamesTheFileItRefuses) {
  fs::path dir = fs::temp_directory_path() / ("rf_wav_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  };
  auto le32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  std::string fmt = std::string("fmt ") + le32(16) + std::string("\x01\x00\x01\x00", 4) + le32(22050) +
                    le32(44100) + std::string("\x02\x00\x10\x00", 4);
  std::string good = "RIFF" + le32(36 + 4410) + "WAVE" + fmt + "data" + le32(4410) + std::string(4410, '\0');
  std::string err;
  auto d = WavDuration(write("good.wav", good), &err);
  ASSERT_TRUE(d) << err;
  EXPECT_NEAR(*d, 0.1, 1e-9);
  for (auto [name, bytes] : {std::pair<std::string, std::string>{"text.wav", "hello"},
                             {"nodata.wav", "RIFF" + le32(28) + "WAVE" + fmt}}) {
    err.clear();
    EXPECT_FALSE(WavDuration(write(name, bytes), &err));
    EXPECT_NE(err.find(name), std::string::npos) << err;
  }
  // A folder with a bad file keeps the good ones.
  Engine engine;
  auto& audio = *engine.GetSystem<AudioSystem>();
  EXPECT_EQ(audio.LoadFolder(dir.string()), 1);
  EXPECT_TRUE(audio.HasSound("good"));
  fs::remove_all(dir);
}

TEST(GameSounds, EverySoundTheGamePlaysIsGenerated) {
  for (const char* name : sounds::kAll) {
    std::string err;
    EXPECT_TRUE(WavDuration(std::string(REFUGIO_SOUNDS_DIR) + "/" + name + ".wav", &err)) << err;
  }
}

TEST(HeadlessAudio, AHeadlessRunOpensNoSoundDevice) {
  // SDL's disk audio driver writes a file when a device is opened: a headless run must not write it.
  fs::path dir = fs::temp_directory_path() / ("rf_headless_audio_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path device = dir / "device.raw";
  ASSERT_EQ(test::RunGame("--headless --seed 3 --scene SampleScene --steps 60 --save " + (dir / "s.db").string() +
                              " --log " + (dir / "log.txt").string(),
                          test::ErrorOutput::kMerged, "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + device.string())
                .status,
            0);
  EXPECT_FALSE(fs::exists(device));
  std::ifstream log(dir / "log.txt");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("Sound: no sound named"), std::string::npos) << text;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rf
