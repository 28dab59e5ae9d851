#pragma once
// The settings store as an engine system: it commits the frame's writes in one transaction at the
// end of every frame and gives the store's keys to the state hash.
#include <memory>
#include <string>

#include "platform/scene/engine.h"
#include "platform/store/settings_store.h"

namespace rf {

class StoreSystem final : public EngineSystem {
 public:
  /// Uses `store` (not owned); null = an in-memory store of its own.
  StoreSystem(Engine& engine, SettingsStore* store);
  SettingsStore& store() { return *store_; }

  /// Commits the frame's writes. A failed save stays pending and is tried again next frame; the log
  /// hears of each new reason, the player once for each time saving stops (again if it stops after
  /// it had recovered).
  void EndFrame() override;
  std::string StateText() const override;

 private:
  Engine& engine_;
  std::unique_ptr<SettingsStore> own_;
  SettingsStore* store_;
  std::string lastCommitError_;
  bool toldSaveFailure_ = false;  // the player was told that progress is not being saved
};

}  // namespace rf
