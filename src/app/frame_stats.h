#pragma once
// --frame-stats FILE: what each frame of a run cost, written as JSON at exit so anyone can measure a
// window run (or a headless one). A frame's work is everything from one frame's start to the next
// but the present (events, the bot, the steps, drawing) and the time slept to keep the pace; the
// present is SDL's hand-over of the frame to the display. The slowest frames are listed with what
// they did (scene, floor chunks drawn anew, marks drawn, textures made, picture files read) and the
// processor time the game's thread got in them: a slow frame whose processor time is short was a frame
// the system gave to others (a loaded machine), not one the game spent.
#include <string>
#include <vector>

namespace rf {

/// Running totals the frame's causes are read from (RenderStats, BakedStats).
struct FrameCounts {
  int chunksRendered = 0;
  int marksStamped = 0;
  int texturesMade = 0;
  int picturesRead = 0;  ///< picture files read (decoded)
};

/// Processor time this thread has used, in seconds (0 where the system does not tell).
double ThreadCpuSeconds();

class FrameStats {
 public:
  /// Remembers one frame; `counts` are the running totals after it (the frame's share is the
  /// difference from the last frame's).
  void Add(int frame, double workSeconds, double presentSeconds, double cpuSeconds, const FrameCounts& counts,
           const std::string& scene);
  size_t Count() const { return samples_.size(); }
  /// The summary as JSON text: frames; mean, percentiles (50, 90, 99) and the worst of work, present
  /// and both; frames over 33 and 50 ms; each scene's entry (the frame that loads it and the one
  /// that first draws it); the frames of play that read a picture file or made a texture; the 20
  /// slowest frames with their causes.
  std::string Report() const;
  /// Writes the report to `path`; false with `error` naming the file.
  bool Write(const std::string& path, std::string* error) const;

 private:
  struct Sample {
    int frame;
    float workMs, presentMs, cpuMs;
    FrameCounts made;
    std::string scene;
  };
  std::vector<Sample> samples_;
  FrameCounts last_;
};

}  // namespace rf
