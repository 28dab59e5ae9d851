/*
 * Saves a settings store at the end of each frame and reports when failures start, change or stop.
 */
#include "platform/store/store_system.h"

#include "platform/scene/log.h"

namespace rf {

StoreSystem::StoreSystem(Engine& engine, SettingsStore* store) : engine_(engine), store_(store) {
  if (!store_) {
    own_ = SettingsStore::InMemory();
    store_ = own_.get();
  }
}

void StoreSystem::EndFrame() {
  if (std::string msg; !store_->Commit(&msg)) {
    // A lasting failure returns here each frame; comparing reasons keeps it from flooding the log.
    if (msg != lastCommitError_) LogLine(msg);
    if (!toldSaveFailure_) engine_.Notify(engine_.NoticeText(EngineNotice::kSaveFailing, {}), 8.0f);
    toldSaveFailure_ = true;
    lastCommitError_ = msg;
  } else {
    if (!lastCommitError_.empty()) LogLine("settings store: saving again, nothing was lost");
    lastCommitError_.clear();
    toldSaveFailure_ = false;
  }
}

// Dump sorts the keys, so equal contents give equal text whatever the hash table's order.
std::string StoreSystem::StateText() const { return store_->Dump().dump(); }

}  // namespace rf
