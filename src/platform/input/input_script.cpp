#include "platform/input/input_script.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/scene/engine.h"
#include "platform/scene/log.h"

namespace rf {

namespace {
bool ReadStick(const nlohmann::json& v, Vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {std::clamp(v[0].get<float>(), -1.0f, 1.0f), std::clamp(v[1].get<float>(), -1.0f, 1.0f)};
  return true;
}
}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& file, std::string* error) {
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
    *error = file + ": an input script is {\"events\": [ ... ]}";
    return std::nullopt;
  }
  InputScript s;
  int i = 0;
  for (const auto& e : doc["events"]) {
    std::string where = file + ": events[" + std::to_string(i++) + "]";
    if (!e.is_object() || !e.contains("at") || !e["at"].is_number_integer() || e["at"].get<int>() < 0) {
      *error = where + ": field 'at' must be a frame number >= 0";
      return std::nullopt;
    }
    ScriptEvent ev;
    ev.at = e["at"].get<int>();
    for (auto& [k, v] : e.items()) {
      if (k == "at") continue;
      Vec2 st;
      if (k == "move" || k == "aim" || k == "face") {
        if (!ReadStick(v, st)) {
          *error = where + ": field '" + k + "' must be [x, y]";
          return std::nullopt;
        }
        (k == "move" ? ev.move : k == "aim" ? ev.aim : ev.face) = st;
      } else if (k == "press") {
        if (!v.is_string()) {
          *error = where + ": field 'press' must be an object name";
          return std::nullopt;
        }
        ev.press = v.get<std::string>();
      } else if (k == "drag") {
        if (!v.is_object() || !v.contains("from") || !v.contains("to") || !v["from"].is_number_integer() ||
            !v["to"].is_number_integer()) {
          *error = where + ": field 'drag' must be {\"from\": SLOT, \"to\": SLOT}";
          return std::nullopt;
        }
        ev.drag = std::make_pair(v["from"].get<int>(), v["to"].get<int>());
      } else {
        *error = where + ": unknown field '" + k + "'";
        return std::nullopt;
      }
    }
    s.events_.push_back(std::move(ev));
  }
  std::stable_sort(s.events_.begin(), s.events_.end(), [](auto& a, auto& b) { return a.at < b.at; });
  return s;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path, error);
}

void InputScript::Apply(Engine& engine, int frame, const std::function<bool(int, int)>& drag) const {
  auto lo = std::lower_bound(events_.begin(), events_.end(), frame, [](const ScriptEvent& e, int f) { return e.at < f; });
  for (auto it = lo; it != events_.end() && it->at == frame; ++it) {
    if (it->move) engine.input().move = *it->move;
    if (it->aim) engine.input().aim = *it->aim;
    if (it->face) engine.input().face = *it->face;
    if (!it->press.empty() && !engine.Press(it->press))
      LogLine("Input script: frame " + std::to_string(frame) + ": no active control named '" + it->press + "'");
    if (it->drag && (!drag || !drag(it->drag->first, it->drag->second)))
      LogLine("Input script: frame " + std::to_string(frame) + ": drag from slot " + std::to_string(it->drag->first) +
              " to slot " + std::to_string(it->drag->second) + " could not be made");
  }
}

std::function<bool(int, int)>& SlotDragHandler() {
  static std::function<bool(int, int)> handler;
  return handler;
}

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

void InputRecorder::Press(int frame, const std::string& objectName) {
  lines_.push_back("{\"at\":" + std::to_string(frame) + ",\"press\":" + nlohmann::json(objectName).dump() + "}");
}

void InputRecorder::Drag(int frame, int from, int to) {
  lines_.push_back("{\"at\":" + std::to_string(frame) + ",\"drag\":{\"from\":" + std::to_string(from) +
                   ",\"to\":" + std::to_string(to) + "}}");
}

std::string InputRecorder::Document() const {
  std::string out = "{\"events\":[\n";
  for (size_t i = 0; i < lines_.size(); ++i) out += "  " + lines_[i] + (i + 1 < lines_.size() ? ",\n" : "\n");
  return out + "]}\n";
}

}  // namespace rf
