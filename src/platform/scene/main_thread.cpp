/*
 * Keeps one queue of calls per engine, keyed by its address, behind a single mutex. Posting
 * appends, running takes the whole batch at once, and dropping removes the entry.
 */
#include "platform/scene/main_thread.h"

#include <map>
#include <mutex>
#include <vector>

namespace rf {
namespace {

std::mutex g_mutex;
std::map<Engine*, std::vector<std::function<void()>>>& Queues() {
  static std::map<Engine*, std::vector<std::function<void()>>> queues;
  return queues;
}

}  // namespace

void PostToMainThread(Engine& engine, std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  Queues()[&engine].push_back(std::move(fn));
}

void RunPostedCalls(Engine& engine) {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = Queues().find(&engine);
    if (it == Queues().end() || it->second.empty()) return;
    // Taking the batch out lets the calls run unlocked, so they can post again without deadlock.
    batch.swap(it->second);
  }
  for (auto& fn : batch) fn();
}

void DropPostedCalls(Engine& engine) {
  // Declared before the lock, so the dropped calls are destroyed after it is released and their
  // destructors may post.
  std::vector<std::function<void()>> dropped;
  std::lock_guard<std::mutex> lock(g_mutex);
  if (auto it = Queues().find(&engine); it != Queues().end()) {
    dropped.swap(it->second);
    Queues().erase(it);
  }
}

}  // namespace rf
