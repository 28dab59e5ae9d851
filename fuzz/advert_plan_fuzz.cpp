// The advert plan reader (--adverts FILE) on arbitrary bytes: it answers a plan or an error naming the
// file, never crashes, and a plan it accepts holds only values the network can use.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/local_ad_network.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto plan = rf::LocalAdPlan::Parse(text, "fuzz.json", &error);
  if (!plan) {
    if (error.rfind("fuzz.json: ", 0) != 0) __builtin_trap();  // every refusal names the file
    return 0;
  }
  for (float s : {plan->loadSeconds, plan->rewardedSeconds, plan->interstitialSeconds})
    if (!std::isfinite(s) || s < 0) __builtin_trap();
  for (double c : {plan->noFill, plan->loadFailure, plan->showFailure})
    if (!(c >= 0 && c <= 1)) __builtin_trap();
  return 0;
}
