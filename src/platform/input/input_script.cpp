/*
 * Reads JSON input scripts, replays them frame by frame into the engine, and writes a session back
 * out in the same format. Parse and Load differ only in where the text comes from: both run
 * ParseStream, which hands each event to ReadEvent, and then sort the events by frame. Apply
 * depends on that order, because it finds a frame's events by binary search. InputRecorder
 * collects finished JSON lines as it is called, and Document wraps them into text that Parse
 * accepts.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/ui/ui_system.h"

namespace rf {

namespace {
// Clamps each axis on its own, not the length: [3, -0.5] becomes (1, -0.5), and [1, 1] stays as it
// is, longer than 1. On false, `out` is untouched.
bool ReadStick(const nlohmann::json& v, Vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {std::clamp(v[0].get<float>(), -1.0f, 1.0f), std::clamp(v[1].get<float>(), -1.0f, 1.0f)};
  return true;
}
}  // namespace

namespace {

// Larger files are refused: a recorded session of several hours stays far below this.
constexpr std::uintmax_t kMaxScriptBytes = 256u * 1024u * 1024u;
// The last frame an event may name (about 230 days of 0.02 s frames); frame counters stay in range.
constexpr std::int64_t kMaxFrame = 1'000'000'000;

// Not derived from std::exception, so it passes out of the JSON parser's callback to its own
// handler in ParseStream, which turns it into *error.
struct ScriptError {
  std::string text;
};

// Reads one event object; throws ScriptError naming `where`.
ScriptEvent ReadEvent(const nlohmann::json& e, const std::string& where) {
  if (!e.is_object() || !e.contains("at") || !e["at"].is_number_integer())
    throw ScriptError{where + ": field 'at' must be a frame number >= 0"};
  const nlohmann::json& at = e["at"];
  // The parser stores non-negative integers as unsigned, so those are compared as unsigned, before
  // a huge value could wrap in a signed read. Once this check passes, the narrowing to int below
  // loses nothing.
  const bool inRange = at.is_number_unsigned() ? at.get<std::uint64_t>() <= std::uint64_t(kMaxFrame)
                                               : at.get<std::int64_t>() >= 0 && at.get<std::int64_t>() <= kMaxFrame;
  if (!inRange)
    throw ScriptError{where + ": field 'at' must be a frame number from 0 to " + std::to_string(kMaxFrame) + ", not " +
                      at.dump()};
  ScriptEvent ev;
  ev.at = int(at.get<std::int64_t>());
  for (auto& [k, v] : e.items()) {
    if (k == "at") continue;
    Vec2 st;
    if (k == "move" || k == "aim" || k == "face") {
      if (!ReadStick(v, st)) throw ScriptError{where + ": field '" + k + "' must be [x, y]"};
      (k == "move" ? ev.move : k == "aim" ? ev.aim : ev.face) = st;
    } else if (k == "press") {
      if (!v.is_string()) throw ScriptError{where + ": field 'press' must be an object name"};
      ev.press = v.get<std::string>();
    } else if (k == "back") {
      if (!v.is_boolean()) throw ScriptError{where + ": field 'back' must be true or false"};
      ev.back = v.get<bool>();
    } else if (k == "drag") {
      // Reading each slot as 64-bit and as int shows whether it fits: 4294967297 reads as 1 in an
      // int, so the two differ and the event is refused.
      if (!v.is_object() || !v.contains("from") || !v.contains("to") || !v["from"].is_number_integer() ||
          !v["to"].is_number_integer() || v["from"].get<std::int64_t>() != v["from"].get<int>() ||
          v["to"].get<std::int64_t>() != v["to"].get<int>())
        throw ScriptError{where + ": field 'drag' must be {\"from\": SLOT, \"to\": SLOT}"};
      ev.drag = std::make_pair(v["from"].get<int>(), v["to"].get<int>());
    } else {
      // A misspelt field stops the whole script instead of being dropped silently.
      throw ScriptError{where + ": unknown field '" + k + "'"};
    }
  }
  return ev;
}

// Parses a script from `in` one event at a time: each event is turned into a ScriptEvent as soon as
// it is read and dropped from the document, so memory holds the events, never the whole text's tree.
bool ParseStream(std::istream& in, const std::string& file, std::vector<ScriptEvent>& events, std::string* error) {
  using Json = nlohmann::json;
  bool sawEvents = false;
  int index = 0;
  bool inEvents = false;
  // Depth 1 is the root object's keys and the start of their arrays; depth 2 is the elements of
  // such an array. `inEvents` follows the latest root key, so elements under other keys are not
  // taken for events. A plain value such as 5 inside "events" also goes to ReadEvent, which
  // refuses it.
  auto keep = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (depth == 1 && event == Json::parse_event_t::key) inEvents = parsed == "events";
    if (depth == 1 && event == Json::parse_event_t::array_start && inEvents) sawEvents = true;
    if (depth == 2 && inEvents && (event == Json::parse_event_t::object_end || event == Json::parse_event_t::value)) {
      events.push_back(ReadEvent(parsed, file + ": events[" + std::to_string(index++) + "]"));
      return false;  // read: not kept in the document
    }
    return true;
  };
  try {
    Json doc = Json::parse(in, keep, true);
    // The array itself stays in the document after its events are dropped, so {"events": []}
    // passes as an empty script.
    if (!doc.is_object() || !sawEvents || !doc.contains("events") || !doc["events"].is_array()) {
      *error = file + ": an input script is {\"events\": [ ... ]}";
      return false;
    }
  } catch (const ScriptError& e) {
    *error = e.text;
    return false;
  } catch (const Json::parse_error& e) {
    std::string_view why = e.what();  // "[json.exception.parse_error.101] parse error at ..."
    if (const auto close = why.find("] "); close != std::string_view::npos) why.remove_prefix(close + 2);
    *error = file + ": not valid JSON at byte " + std::to_string(e.byte) + ": " + std::string(why);
    return false;
  } catch (const Json::exception& e) {
    *error = file + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& file, std::string* error) {
  std::istringstream in(text);
  InputScript s;
  if (!ParseStream(in, file, s.events_, error)) return std::nullopt;
  // Stable, so events of the same frame keep their order in the text and Apply runs them in that
  // order.
  std::stable_sort(s.events_.begin(), s.events_.end(), [](auto& a, auto& b) { return a.at < b.at; });
  return s;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
  // With an error code, file_size reports a missing file through `ec` instead of throwing.
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (ec || !in) {
    *error = path + ": cannot be read";
    return std::nullopt;
  }
  if (bytes > kMaxScriptBytes) {
    *error = path + ": " + std::to_string(bytes / (1024 * 1024)) + " MB is larger than an input script may be (" +
             std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MB)";
    return std::nullopt;
  }
  InputScript s;
  if (!ParseStream(in, path, s.events_, error)) return std::nullopt;
  std::stable_sort(s.events_.begin(), s.events_.end(), [](auto& a, auto& b) { return a.at < b.at; });
  return s;
}

// Runs the events of exactly this frame; those of a frame number that is never passed in are not
// caught up later. With events at 0, 5, 5 and 9, frame 5 starts at the first 5 and runs two, while
// frame 6 lands on 9 and runs none. A press, back or drag that fails is logged and the rest still
// run.
void InputScript::Apply(Engine& engine, int frame, const std::function<bool(int, int)>& drag) const {
  auto lo = std::lower_bound(events_.begin(), events_.end(), frame, [](const ScriptEvent& e, int f) { return e.at < f; });
  for (auto it = lo; it != events_.end() && it->at == frame; ++it) {
    if (it->move) engine.input().move = *it->move;
    if (it->aim) engine.input().aim = *it->aim;
    if (it->face) engine.input().face = *it->face;
    if (!it->press.empty() && !engine.Press(it->press))
      LogLine("Input script: frame " + std::to_string(frame) + ": no active control named '" + it->press + "'");
    if (it->back) {
      UiSystem* ui = engine.GetSystem<UiSystem>();
      if (!ui || !ui->PressBack())
        LogLine("Input script: frame " + std::to_string(frame) + ": no screen with a back choice is open");
    }
    if (it->drag && (!drag || !drag(it->drag->first, it->drag->second)))
      LogLine("Input script: frame " + std::to_string(frame) + ": drag from slot " + std::to_string(it->drag->first) +
              " to slot " + std::to_string(it->drag->second) + " could not be made");
  }
}

// One handler for the whole program, empty until a caller assigns through the reference. Being
// local, it is constructed on the first call, whatever the start-up order of other statics.
std::function<bool(int, int)>& SlotDragHandler() {
  static std::function<bool(int, int)> handler;
  return handler;
}

// Writes a stick only when it changed, except that frame 0 always writes move and aim, giving a
// replay a definite start. The comparison uses the full floats but the text has three decimals, so
// going from 0.5001 to 0.5002 adds a line that repeats [0.500, ...].
void InputRecorder::Frame(int frame, Vec2 move, Vec2 aim, Vec2 face) {
  auto fmt = [](Vec2 v) {
    char b[64];
    std::snprintf(b, sizeof b, "[%.3f,%.3f]", v.x, v.y);
    return std::string(b);
  };
  if (frame == 0 || !(move == move_)) lines_.push_back("{\"at\":" + std::to_string(frame) + ",\"move\":" + fmt(move) + "}");
  if (frame == 0 || !(aim == aim_)) lines_.push_back("{\"at\":" + std::to_string(frame) + ",\"aim\":" + fmt(aim) + "}");
  if (!(face == face_)) lines_.push_back("{\"at\":" + std::to_string(frame) + ",\"face\":" + fmt(face) + "}");
  move_ = move;
  aim_ = aim;
  face_ = face;
}

// Dumping the name through the JSON library escapes quotes and backslashes, so Door "A" still
// parses back. The name must be valid UTF-8, or dump throws.
void InputRecorder::Press(int frame, const std::string& objectName) {
  lines_.push_back("{\"at\":" + std::to_string(frame) + ",\"press\":" + nlohmann::json(objectName).dump() + "}");
}

void InputRecorder::Drag(int frame, int from, int to) {
  lines_.push_back("{\"at\":" + std::to_string(frame) + ",\"drag\":{\"from\":" + std::to_string(from) +
                   ",\"to\":" + std::to_string(to) + "}}");
}

// The last line gets no comma, which JSON would reject. Lines stay in call order, and with none
// recorded the result is still a valid, empty script.
std::string InputRecorder::Document() const {
  std::string out = "{\"events\":[\n";
  for (size_t i = 0; i < lines_.size(); ++i) out += "  " + lines_[i] + (i + 1 < lines_.size() ? ",\n" : "\n");
  return out + "]}\n";
}

}  // namespace rf
