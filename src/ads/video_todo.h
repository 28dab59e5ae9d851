#pragma once
// The rewarded-advert controller. Four places offer a reward for watching an advert: the house
// table (kind 1, its item), the television (kind 2, money), the bed (kind 3, full health) and the
// death screen (kind 4, revival). A request names the kind; when the network reports the reward
// earned, the kind last requested is granted, once per shown advert. After every advert closes a
// fresh one loads, so one is ready for the next request.
//
// A load or show that fails is retried after a growing delay (1, 2, 4 s of real time), at most
// three times, with a fresh allowance in every scene; a control pressed while no advert is ready
// tells the player so and, when nothing is loading, starts a load.
//
// The network's events may come from any thread; they are handed to the main thread first.
// The object survives scene loads; a later copy removes itself, so one advert loads at a time.
#include <memory>
#include <string>

#include "core/shared_instance.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/refs.h"
#include "platform/scene/registry.h"
#include "platform/services/adverts.h"

namespace rf {

class VideoTodo : public Behaviour {
 public:
  static inline SharedInstance<VideoTodo> sharedInstance;

  std::unique_ptr<RewardedAd> rewardedAd;  ///< the advert loading, loaded or shown
  std::string adUnitId;                    ///< the rewarded unit (a build setting), set at start
  ObjectRef avisoSinAnuncio;               ///< scene-set: "no advert available" notice
  float segundosAviso = 2.5f;              ///< scene-set: how long the notice stays (real time)

  /// Reward kinds.
  static constexpr int kMesaObjeto = 1, kTele = 2, kCama = 3, kMuerte = 4;
  /// Extra loads after failures allowed per scene.
  static constexpr int kRecargasMaximas = 3;

  void UserChoseToWatchAdMesaObjeto();
  void UserChoseToWatchAdTele();
  void UserChoseToWatchAdCama();
  void UserChoseToWatchAdMuerte();
  /// Creates and loads a fresh rewarded advert (the previous one is dropped).
  void CargarAnuncio();

  // Event handlers, run on the main thread.
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const AdError& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const AdError& error);
  void HandleUserEarnedReward(const AdReward& reward);
  void HandleRewardedAdClosed();

  int tipoRecompensa() const { return tipoRecompensa_; }
  int cantidad() const { return cantidad_; }
  int recargasVideosExtra() const { return recargasVideosExtra_; }
  /// Seconds of real time until the next retry load, or a negative number when none is waiting.
  float reintentoEn() const { return reintentoEn_; }
  bool cargando() const { return cargando_; }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<VideoTodo>& t);

 private:
  void Pedir(int kind);
  void Reintentar();
  void MostrarAviso();
  bool EsCompartido() const { return sharedInstance.get() == this; }

  int tipoRecompensa_ = 0;
  int cantidad_ = 500;
  int recargasVideosExtra_ = 0;
  int generacion_ = 0;         // of rewardedAd; events of a replaced advert are dropped
  bool cargando_ = false;      // a load is under way
  bool mostrando_ = false;     // the advert is on screen
  bool recompensaDada_ = false;  // the shown advert's reward was granted
  float reintentoEn_ = -1;
  float avisoQueda_ = 0;
  uint32_t escena_ = 0;
};

}  // namespace rf
