#pragma once
// Names of the store room's types, for headers that only point at them.

namespace rf {

class SettingsStore;
class StoreSystem;

}  // namespace rf
