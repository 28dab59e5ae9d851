/*
 * Keeps typed settings in one sorted map. A setter replaces whatever the key held, its type
 * included, and a getter gives back the caller's default when the key is absent or holds another
 * type.
 */
#pragma once
// TEMPORARY in-memory stand-in; replaced by the SQLite store.
#include <nlohmann/json.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
namespace rf {
class SettingsStore {
 public:
  static std::unique_ptr<SettingsStore> InMemory() { return std::make_unique<SettingsStore>(); }
  // Types are not converted: after SetFloat("x", 2.0f), GetInt("x", 7) returns 7 although
  // HasKey("x") is true.
  int GetInt(std::string_view k, int d = 0) const { auto it = m_.find(k); return it != m_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : d; }
  float GetFloat(std::string_view k, float d = 0) const { auto it = m_.find(k); return it != m_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : d; }
  std::string GetString(std::string_view k, std::string_view d = "") const { auto it = m_.find(k); return it != m_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second) : std::string(d); }
  void SetInt(std::string_view k, int v) { m_[std::string(k)] = v; }
  void SetFloat(std::string_view k, float v) { m_[std::string(k)] = v; }
  void SetString(std::string_view k, std::string_view v) { m_[std::string(k)] = std::string(v); }
  bool HasKey(std::string_view k) const { return m_.find(k) != m_.end(); }
  void DeleteKey(std::string_view k) { auto it = m_.find(k); if (it != m_.end()) m_.erase(it); }
  void DeleteAll() { m_.clear(); }
  void Commit() {}
  // Keys come out in byte order, because the map is walked sorted and ordered_json keeps insertion
  // order.
  nlohmann::ordered_json Dump() const { nlohmann::ordered_json j = nlohmann::ordered_json::object(); for (auto& [k, v] : m_) std::visit([&](auto& x) { j[k] = x; }, v); return j; }
 private:
  // The transparent std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, std::variant<int, float, std::string>, std::less<>> m_;
};
}  // namespace rf
