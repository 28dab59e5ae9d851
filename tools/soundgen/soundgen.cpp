// Sound generator: synthesises every sound and music loop of the game from code (noise, oscillators,
// filters and envelopes; no recordings) and writes them as 16-bit mono WAV files under <out>/<name>.wav.
// The output is the same on every run.
//
//   soundgen --out DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
// Peaks: effects are normalised to this, music loops to less, so the game's mixer can keep the sum in range.
constexpr double kEffectPeak = 0.9;
constexpr double kMusicPeak = 0.4;

using Buffer = std::vector<double>;

// A small deterministic noise source (each sound seeds its own).
struct Noise {
  uint32_t s;
  explicit Noise(uint32_t seed) : s(seed ? seed : 1) {}
  double Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s / 4294967295.0) * 2.0 - 1.0;
  }
};

struct OnePole {  // low-pass; high-pass as input minus low-pass
  double a = 0, y = 0;
  explicit OnePole(double cutoff) { a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate); }
  double Low(double x) { return y += a * (x - y); }
  double High(double x) { return x - Low(x); }
};

Buffer Make(double seconds) { return Buffer(size_t(seconds * kRate), 0.0); }
double T(size_t i) { return double(i) / kRate; }
double Decay(double t, double tau) { return std::exp(-t / tau); }
double Attack(double t, double len) { return len <= 0 ? 1.0 : std::min(1.0, t / len); }

// Adds a decaying sine sweeping from f0 to f1 (exponential glide over `glide` seconds), starting at `at`.
void AddSweep(Buffer& b, double at, double f0, double f1, double glide, double tau, double amp) {
  double phase = 0;
  for (size_t i = size_t(at * kRate); i < b.size(); ++i) {
    double t = T(i) - at;
    double f = f0 * std::pow(f1 / f0, std::min(1.0, t / glide));
    phase += 2 * kPi * f / kRate;
    b[i] += amp * std::sin(phase) * Decay(t, tau);
  }
}

// Adds filtered noise with an attack and an exponential decay.
void AddNoise(Buffer& b, uint32_t seed, double at, double lowCut, double highCut, double attack, double tau, double amp) {
  Noise n(seed);
  OnePole lp(highCut), hp(lowCut);
  for (size_t i = size_t(at * kRate); i < b.size(); ++i) {
    double t = T(i) - at;
    double x = hp.High(lp.Low(n.Next()));
    b[i] += amp * x * Attack(t, attack) * Decay(t, tau);
  }
}

// A voice-like growl: a sawtooth with vibrato through a low-pass, pitch gliding from f0 to f1.
void AddGrowl(Buffer& b, uint32_t seed, double at, double len, double f0, double f1, double cutoff, double amp) {
  Noise n(seed);
  OnePole lp(cutoff), lp2(cutoff * 1.5);
  double phase = 0;
  for (size_t i = size_t(at * kRate); i < b.size(); ++i) {
    double t = T(i) - at;
    if (t > len) break;
    double u = t / len;
    double f = f0 + (f1 - f0) * u + 6.0 * std::sin(2 * kPi * 7.0 * t) + 3.0 * n.Next();
    phase += f / kRate;
    phase -= std::floor(phase);
    double saw = 2.0 * phase - 1.0;
    double env = std::sin(kPi * std::min(1.0, u)) * (0.7 + 0.3 * std::sin(2 * kPi * 3.0 * t));
    b[i] += amp * lp2.Low(lp.Low(saw + 0.15 * n.Next())) * env;
  }
}

void Normalise(Buffer& b, double peak) {
  double m = 0;
  for (double v : b) m = std::max(m, std::abs(v));
  if (m <= 0) return;
  for (double& v : b) v *= peak / m;
  // Short fades at both ends: no click where a sound starts or is cut.
  size_t fade = std::min<size_t>(b.size() / 2, kRate / 500);
  for (size_t i = 0; i < fade; ++i) {
    double g = double(i) / fade;
    b[i] *= g;
    b[b.size() - 1 - i] *= g;
  }
}

bool WriteWav(const fs::path& path, const Buffer& b) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t data = uint32_t(b.size() * 2);
  out.write("RIFF", 4);
  u32(36 + data);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data);
  for (double v : b) {
    auto s = int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    u16(uint16_t(s));
  }
  return bool(out);
}

// ------------------------------------------------------------------ the sounds

Buffer ShotPistol() {
  Buffer b = Make(0.35);
  AddNoise(b, 11, 0, 200, 4500, 0.001, 0.035, 1.0);
  AddNoise(b, 12, 0, 60, 900, 0.002, 0.09, 0.6);
  AddSweep(b, 0, 160, 55, 0.08, 0.07, 0.8);
  return b;
}

Buffer ShotRifle() {
  Buffer b = Make(0.45);
  AddNoise(b, 21, 0, 1500, 9000, 0.0005, 0.015, 1.0);  // the crack
  AddNoise(b, 22, 0, 80, 2500, 0.001, 0.06, 0.9);
  AddNoise(b, 23, 0.02, 40, 500, 0.01, 0.16, 0.5);     // the tail off the surroundings
  AddSweep(b, 0, 130, 45, 0.1, 0.08, 0.7);
  return b;
}

Buffer ShotShotgun() {
  Buffer b = Make(0.7);
  AddNoise(b, 31, 0, 100, 3000, 0.001, 0.07, 1.0);
  AddNoise(b, 32, 0, 30, 700, 0.003, 0.2, 0.9);
  AddSweep(b, 0, 110, 38, 0.15, 0.14, 1.0);
  // the pump, a little later
  AddNoise(b, 33, 0.42, 800, 5000, 0.001, 0.015, 0.35);
  AddNoise(b, 34, 0.55, 800, 5000, 0.001, 0.015, 0.35);
  return b;
}

Buffer ShotRocket() {
  Buffer b = Make(0.9);
  Noise n(41);
  double y1 = 0, y2 = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    double cutoff = 300 + 2500 * std::min(1.0, t / 0.5);
    double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
    y1 += a * (n.Next() - y1);
    y2 += a * (y1 - y2);
    b[i] += y2 * Attack(t, 0.03) * Decay(t, 0.35);
  }
  AddSweep(b, 0, 90, 40, 0.2, 0.1, 0.6);
  return b;
}

Buffer Click(uint32_t seed, double pitch) {
  Buffer b = Make(0.06);
  AddNoise(b, seed, 0, 1500, 8000, 0.0003, 0.006, 1.0);
  AddSweep(b, 0, pitch, pitch * 0.8, 0.02, 0.012, 0.6);
  return b;
}

Buffer Reload() {
  Buffer b = Make(0.55);
  for (double at : {0.0, 0.28, 0.36}) {
    AddNoise(b, uint32_t(51 + at * 100), at, 1200, 7000, 0.0005, 0.01, 1.0);
    AddSweep(b, at, 2200, 1700, 0.03, 0.02, 0.5);
    AddNoise(b, uint32_t(61 + at * 100), at, 100, 900, 0.001, 0.03, 0.4);
  }
  return b;
}

Buffer HitZombie() {
  Buffer b = Make(0.25);
  AddNoise(b, 71, 0, 60, 600, 0.002, 0.05, 1.0);
  AddSweep(b, 0, 120, 60, 0.05, 0.05, 0.8);
  AddNoise(b, 72, 0.01, 300, 2500, 0.005, 0.03, 0.3);  // wet
  return b;
}

Buffer HitWall() {
  Buffer b = Make(0.3);
  AddNoise(b, 81, 0, 1000, 8000, 0.0005, 0.02, 1.0);
  AddSweep(b, 0, 2800, 1400, 0.15, 0.09, 0.35);  // the ricochet's whine
  return b;
}

Buffer Groan() {
  Buffer b = Make(1.0);
  AddGrowl(b, 91, 0.0, 0.95, 95, 70, 700, 1.0);
  AddGrowl(b, 92, 0.05, 0.85, 142, 105, 900, 0.4);
  return b;
}

Buffer Bite() {
  Buffer b = Make(0.35);
  AddNoise(b, 101, 0, 200, 3500, 0.002, 0.03, 1.0);
  AddNoise(b, 102, 0.08, 200, 3500, 0.002, 0.025, 0.8);
  AddGrowl(b, 103, 0.0, 0.3, 120, 90, 600, 0.5);
  return b;
}

Buffer Hurt() {
  Buffer b = Make(0.4);
  AddGrowl(b, 111, 0, 0.35, 210, 150, 1400, 1.0);
  AddNoise(b, 112, 0, 80, 700, 0.002, 0.04, 0.4);
  return b;
}

Buffer Death() {
  Buffer b = Make(1.4);
  AddGrowl(b, 121, 0, 1.3, 200, 70, 1200, 1.0);
  AddNoise(b, 122, 0.9, 40, 400, 0.005, 0.15, 0.5);  // the fall
  return b;
}

Buffer Explosion() {
  Buffer b = Make(1.8);
  AddNoise(b, 131, 0, 20, 1800, 0.003, 0.08, 1.0);
  AddNoise(b, 132, 0, 15, 350, 0.01, 0.55, 1.2);
  AddSweep(b, 0, 70, 28, 0.4, 0.4, 1.0);
  return b;
}

Buffer Pickup() {
  Buffer b = Make(0.18);
  AddSweep(b, 0, 620, 990, 0.08, 0.07, 1.0);
  AddSweep(b, 0.05, 990, 1250, 0.05, 0.05, 0.5);
  return b;
}

Buffer Money() {
  Buffer b = Make(0.45);
  AddSweep(b, 0, 1320, 1320, 1, 0.12, 1.0);
  AddSweep(b, 0.07, 1760, 1760, 1, 0.18, 0.9);
  AddSweep(b, 0.07, 3520, 3520, 1, 0.06, 0.2);
  return b;
}

Buffer Drop() {
  Buffer b = Make(0.12);
  AddSweep(b, 0, 320, 180, 0.05, 0.035, 1.0);
  AddNoise(b, 141, 0, 200, 2000, 0.001, 0.015, 0.3);
  return b;
}

// ------------------------------------------------------------------ music

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A soft pad tone: a few harmonics, slow attack and release inside [at, at + len).
void AddPad(Buffer& b, double at, double len, double f, double amp) {
  for (size_t i = size_t(at * kRate); i < b.size() && T(i) < at + len; ++i) {
    double t = T(i) - at;
    double env = std::min(1.0, t / 0.8) * std::min(1.0, (len - t) / 0.8);
    double w = 2 * kPi * f * T(i);  // absolute time: every pad tone of one pitch keeps one phase
    b[i] += amp * env * (std::sin(w) + 0.3 * std::sin(2 * w) + 0.1 * std::sin(3 * w));
  }
}

void AddPluck(Buffer& b, double at, double f, double tau, double amp) {
  for (size_t i = size_t(at * kRate); i < b.size(); ++i) {
    double t = T(i) - at;
    if (t > tau * 6) break;
    double w = 2 * kPi * f * t;
    b[i] += amp * Attack(t, 0.004) * Decay(t, tau) * (std::sin(w) + 0.25 * std::sin(2 * w));
  }
}

// The house and the menu: four slow chords with a quiet arpeggio, 16 s, seamless.
Buffer MusicCalm() {
  Buffer b = Make(16.0);
  const int chords[4][3] = {{-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}, {-14, -10, -7}};  // Am F C G
  for (int c = 0; c < 4; ++c) {
    for (int k = 0; k < 3; ++k) AddPad(b, c * 4.0, 4.0, Note(chords[c][k] - 12), 0.25);
    for (int s = 0; s < 8; ++s) {
      int tone = chords[c][s % 3] + (s >= 3 && s < 6 ? 12 : 0);
      AddPluck(b, c * 4.0 + s * 0.5, Note(tone), 0.35, 0.18);
    }
  }
  return b;
}

// The levels: a low pulsing ostinato, a dissonant drone and ticking, 8 s, seamless.
Buffer MusicTense() {
  Buffer b = Make(8.0);
  const int bass[16] = {-29, -29, -29, -28, -29, -29, -26, -29, -29, -29, -29, -28, -29, -24, -26, -28};
  for (int s = 0; s < 16; ++s) {
    AddPluck(b, s * 0.5, Note(bass[s]), 0.12, 0.7);
    AddPluck(b, s * 0.5 + 0.25, Note(bass[s]), 0.08, 0.35);
  }
  AddPad(b, 0.0, 8.0, Note(-17), 0.12);
  AddPad(b, 0.0, 8.0, Note(-16), 0.08);  // a semitone above: the unease
  Buffer ticks = Make(8.0);
  for (int s = 0; s < 32; ++s) AddNoise(ticks, uint32_t(200 + s), s * 0.25, 5000, 10000, 0.0005, s % 2 ? 0.01 : 0.02, 0.25);
  for (size_t i = 0; i < b.size(); ++i) b[i] += ticks[i];
  return b;
}

struct Entry {
  const char* name;
  std::function<Buffer()> make;
  bool music;
};

}  // namespace

int main(int argc, char** argv) {
  fs::path out = "sounds";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: soundgen --out DIR\n");
      return 2;
    }
  }
  const std::vector<Entry> entries = {
      {"disparo_pistola", ShotPistol, false},
      {"disparo_rifle", ShotRifle, false},
      {"disparo_escopeta", ShotShotgun, false},
      {"disparo_cohete", ShotRocket, false},
      {"recarga", Reload, false},
      {"sin_balas", [] { return Click(151, 1800); }, false},
      {"impacto_zombi", HitZombie, false},
      {"impacto_pared", HitWall, false},
      {"gemido_zombi", Groan, false},
      {"mordisco", Bite, false},
      {"dolor", Hurt, false},
      {"muerte", Death, false},
      {"explosion", Explosion, false},
      {"recoger", Pickup, false},
      {"dinero", Money, false},
      {"clic", [] { return Click(161, 1200); }, false},
      {"soltar", Drop, false},
      {"musica_calma", MusicCalm, true},
      {"musica_tension", MusicTense, true},
  };
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
    return 1;
  }
  for (const Entry& e : entries) {
    Buffer b = e.make();
    Normalise(b, e.music ? kMusicPeak : kEffectPeak);
    fs::path p = out / (std::string(e.name) + ".wav");
    if (!WriteWav(p, b)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", p.string().c_str());
      return 1;
    }
  }
  return 0;
}
