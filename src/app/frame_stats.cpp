/*
 * Keeps one sample per frame and turns the list into a JSON report when asked. Running totals come
 * in with each frame and are stored as that frame's own share, so frames must be added in the
 * order they ran; the report also finds scene changes by comparing neighbours in that order.
 * Building the report leaves the samples as they are, and writing it to a file is a thin step on
 * top that adds the error check.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

namespace rf {

double ThreadCpuSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
  timespec t{};
  // Whole seconds and nanoseconds are joined into one number: 1 s and 500,000,000 ns give 1.5. A
  // failed call falls through to the 0 below.
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
#endif
  return 0.0;
}

void FrameStats::Add(int frame, double workSeconds, double presentSeconds, double cpuSeconds,
                     const FrameCounts& counts, const std::string& scene) {
  // Totals of 10 and then 13 textures give this frame 3. The first frame is measured from zeros,
  // so whatever was counted before it is charged to it.
  const FrameCounts made{counts.chunksRendered - last_.chunksRendered, counts.marksStamped - last_.marksStamped,
                         counts.texturesMade - last_.texturesMade, counts.picturesRead - last_.picturesRead};
  last_ = counts;
  samples_.push_back(
      {frame, float(workSeconds * 1000.0), float(presentSeconds * 1000.0), float(cpuSeconds * 1000.0), made, scene});
}

namespace {

// Mean, the 50th, 90th and 99th percentiles (nearest rank) and the largest of `ms`.
nlohmann::ordered_json Spread(std::vector<float> ms) {
  // Without this, an empty run would divide by zero below and read the back of an empty vector.
  if (ms.empty()) return nlohmann::ordered_json::object();
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (float m : ms) sum += m;
  // Cuts p times the count down to an index: for four values p50 takes index 2, the third
  // smallest. The vector must be sorted by now. The clamp matters for p = 1, where the index would
  // be one past the end.
  auto rank = [&ms](double p) { return ms[std::min(ms.size() - 1, size_t(p * double(ms.size())))]; };
  auto round = [](double v) { return std::round(v * 1000.0) / 1000.0; };
  return {{"mean", round(sum / double(ms.size()))}, {"p50", round(rank(0.50))}, {"p90", round(rank(0.90))},
          {"p99", round(rank(0.99))}, {"max", round(ms.back())}};
}

}  // namespace

std::string FrameStats::Report() const {
  std::vector<float> work, present, both, cpu;
  work.reserve(samples_.size());
  present.reserve(samples_.size());
  both.reserve(samples_.size());
  cpu.reserve(samples_.size());
  int over33 = 0, over50 = 0;
  for (const Sample& s : samples_) {
    work.push_back(s.workMs);
    present.push_back(s.presentMs);
    both.push_back(s.workMs + s.presentMs);
    cpu.push_back(s.cpuMs);
    // A comparison adds 0 or 1. A frame of 60 ms counts in both totals, one of 40 ms in the first
    // alone.
    over33 += s.workMs + s.presentMs > 33.3f;
    over50 += s.workMs + s.presentMs > 50.0f;
  }
  // A scene's entry is its first two frames: the one whose end loads it and the one that first draws it.
  // Any other frame that reads a picture file or makes a texture pays for a first use in play.
  nlohmann::ordered_json entries = nlohmann::ordered_json::array();
  int firstUses = 0, usedPictures = 0, usedTextures = 0;
  float firstUseCpu = 0, firstUseFrame = 0;
  // sceneStart is the index where the current run of equal scene names began. For scenes A, A, A,
  // B, B it is 0 and then 3, and entries are added at i = 1 and i = 4.
  for (size_t i = 0, sceneStart = 0; i < samples_.size(); ++i) {
    const Sample& s = samples_[i];
    if (i == 0 || s.scene != samples_[i - 1].scene) sceneStart = i;
    // The entry needs both frames, so a scene that lasted a single frame gets none. Coming back to
    // an earlier scene starts a new run and a second entry.
    if (i - sceneStart == 1) {
      const Sample& load = samples_[sceneStart];
      entries.push_back({{"scene", s.scene},
                         {"frame", load.frame},
                         {"load_ms", std::round((load.workMs + load.presentMs) * 1000.0) / 1000.0},
                         {"first_ms", std::round((s.workMs + s.presentMs) * 1000.0) / 1000.0},
                         {"cpu_ms", std::round((load.cpuMs + s.cpuMs) * 1000.0) / 1000.0},
                         {"pictures_read", load.made.picturesRead + s.made.picturesRead},
                         {"textures_made", load.made.texturesMade + s.made.texturesMade}});
    }
    if (i - sceneStart < 2 || (s.made.picturesRead == 0 && s.made.texturesMade == 0)) continue;
    ++firstUses;
    usedPictures += s.made.picturesRead;
    usedTextures += s.made.texturesMade;
    // The two maxima are kept apart and may come from different frames.
    firstUseCpu = std::max(firstUseCpu, s.cpuMs);
    firstUseFrame = std::max(firstUseFrame, s.workMs + s.presentMs);
  }
  // Pointers spare copying the samples with their scene names; they stay valid because nothing is
  // added to samples_ here.
  std::vector<const Sample*> slowest;
  for (const Sample& s : samples_) slowest.push_back(&s);
  const size_t keep = std::min<size_t>(20, slowest.size());
  // Orders just the first `keep` places, slowest first; the rest stay unsorted and are cut off
  // next.
  std::partial_sort(slowest.begin(), slowest.begin() + ptrdiff_t(keep), slowest.end(), [](const Sample* a, const Sample* b) {
    return a->workMs + a->presentMs > b->workMs + b->presentMs;
  });
  slowest.resize(keep);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Sample* s : slowest)
    list.push_back({{"frame", s->frame},
                    {"scene", s->scene},
                    {"work_ms", std::round(s->workMs * 1000.0) / 1000.0},
                    {"present_ms", std::round(s->presentMs * 1000.0) / 1000.0},
                    {"cpu_ms", std::round(s->cpuMs * 1000.0) / 1000.0},
                    {"chunks_rendered", s->made.chunksRendered},
                    {"marks_stamped", s->made.marksStamped},
                    {"textures_made", s->made.texturesMade},
                    {"pictures_read", s->made.picturesRead}});
  const nlohmann::ordered_json doc = {{"frames", samples_.size()},
                              {"work_ms", Spread(std::move(work))},
                              {"present_ms", Spread(std::move(present))},
                              {"frame_ms", Spread(std::move(both))},
                              {"cpu_ms", Spread(std::move(cpu))},
                              {"over_33ms", over33},
                              {"over_50ms", over50},
                              {"scene_entries", entries},
                              {"first_uses_in_play", {{"frames", firstUses},
                                                      {"pictures_read", usedPictures},
                                                      {"textures_made", usedTextures},
                                                      {"cpu_ms_max", std::round(firstUseCpu * 1000.0) / 1000.0},
                                                      {"frame_ms_max", std::round(firstUseFrame * 1000.0) / 1000.0}}},
                              {"slowest", list}};
  // With the replace handler, a scene name that is not valid UTF-8 gets replacement characters
  // instead of making dump throw.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool FrameStats::Write(const std::string& path, std::string* error) const {
  std::ofstream out(path, std::ios::trunc);
  out << Report();
  // Closing flushes what is still buffered, so the test must come after it. A failed open, write
  // or flush each leaves the stream in a failed state, and one test catches them.
  out.close();
  if (!out) {
    if (error) *error = "cannot write the frame statistics " + path;
    return false;
  }
  return true;
}

}  // namespace rf
