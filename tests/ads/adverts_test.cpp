// The rewarded-advert controller and the house's reward stations on the shipped house, with the
// local advert network: what each reward grants and when, closing early, the network's failures
// and the retries after them, and the table's draw.
#include <algorithm>
#include <functional>
#include <thread>

#include "ads/intersicial.h"
#include "ads/mesa_obeto_anuncio.h"
#include "ads/sacar_boton_mesa_objeto_anuncio.h"
#include "ads/video_todo.h"
#include "support/adverts_fixture.h"
#include "core/settings_keys.h"
#include "hud/guis.h"
#include "items/inventory_equipo.h"
#include "platform/scene/random.h"
#include "player/joystick_player.h"

namespace rf::test {
namespace {

// Each accessor reads the shared instance afresh, so a test that loads another scene or restarts
// the fixture does not go on using a pointer from before.
struct AdvertsTest : AdvertsFixture {
  VideoTodo* video() const { return VideoTodo::sharedInstance.get(); }
  MesaObetoAnuncio* mesa() const { return MesaObetoAnuncio::sharedInstance.get(); }
  InventoryEquipo* inv() const { return InventoryEquipo::sharedInstanceInv.get(); }
  JoystickPlayer* player() const { return JoystickPlayer::sharedInstance.get(); }
  GUIS* gui() const { return GUIS::sharedInstance.get(); }
  /// Puts the survivor on a station so its use button shows.
  void StandAt(const char* station) {
    GameObject* s = engine->Find(station);
    ASSERT_NE(s, nullptr) << station;
    // The survivor is placed directly, without walking; the frames that follow give the station
    // time to notice him before a test presses its button.
    player()->object().SetPosition(s->Position());
    Frames(3);
  }
};

// The television pays 500 on top of the stored 125, so the store, the inventory and its label must
// all read 625. The advert's own event reports 10 coins, which is not the amount granted.
TEST_F(AdvertsTest, TheTelevisionPaysAfterTheWholeAdvertAndANewOneLoadsOnClosing) {
  Start();
  store().SetInt(keys::kDinero, 125);
  StandAt("Television");
  ASSERT_TRUE(Press("BotonUsarTele"));
  EXPECT_EQ(engine->timeScale, 0.0f);
  ASSERT_TRUE(Press("BotonVerAnuncioTele"));
  Seconds(0.4f);
  EXPECT_EQ(store().GetInt(keys::kDinero), 125);  // not yet watched to its end
  EXPECT_FALSE(Shown("PanelRecompensaTele"));
  // Counted while the advert is still running, so a higher count afterwards belongs to a load
  // started from here on.
  const int loads = net->loadsStarted();
  WatchToTheEnd();
  EXPECT_EQ(store().GetInt(keys::kDinero), 625);
  EXPECT_EQ(inv()->dinero, 625);
  EXPECT_EQ(inv()->dineroText->text, "625");
  EXPECT_TRUE(Shown("PanelRecompensaTele"));
  EXPECT_GT(net->loadsStarted(), loads);
  EXPECT_EQ(Logged("HandleRewardedAdRewarded event received for 10 coins"), 1);
  // Closing the reward leaves the television's panel open and the game paused.
  ASSERT_TRUE(Press("BotonAceptarRecompensaTele"));
  EXPECT_FALSE(Shown("PanelRecompensaTele"));
  EXPECT_TRUE(Shown("PanelVideosRewardTele"));
  EXPECT_EQ(engine->timeScale, 0.0f);
  ASSERT_TRUE(Press("BotonCerrarTele"));
  EXPECT_EQ(engine->timeScale, 1.0f);
  // Time for the replacement advert to finish loading.
  Seconds(0.2f);
  EXPECT_TRUE(VideoTodo::sharedInstance->rewardedAd->IsLoaded());
}

TEST_F(AdvertsTest, ClosingEarlyGivesNothingAndLoadsAgain) {
  Start();
  store().SetInt(keys::kDinero, 0);
  // Calls the request directly, so neither the station nor its panel has to be opened first.
  video()->UserChoseToWatchAdTele();
  Seconds(0.3f);
  ASSERT_TRUE(Press("AdvertClose"));
  Seconds(0.5f);
  EXPECT_EQ(store().GetInt(keys::kDinero), 0);
  EXPECT_FALSE(Shown("PanelRecompensaTele"));
  EXPECT_EQ(Logged("HandleRewardedAdClosed event received"), 1);
  EXPECT_TRUE(video()->rewardedAd->IsLoaded());
}

// Each row prepares a state that its reward must visibly change, requests the advert through a
// member pointer, and checks the result after a full watch.
TEST_F(AdvertsTest, EachKindGrantsItsOwnReward) {
  struct Case {
    const char* name;
    void (VideoTodo::*request)();
    // Both callbacks take the fixture as an argument, since the lambdas in the table capture
    // nothing.
    std::function<void(AdvertsTest&)> before, check;
  };
  const Case cases[] = {
      {"table", &VideoTodo::UserChoseToWatchAdMesaObjeto, [](AdvertsTest& t) { t.mesa()->idObjetoASumar = 60; },
       [](AdvertsTest& t) {
         EXPECT_NE(t.inv()->FindItemInInventory(60), nullptr);
         EXPECT_TRUE(t.Shown("PanelRecompensaMesaObjeto"));
         // The reward must have reached the stored inventory text too, not just the one in memory.
         EXPECT_NE(t.store().GetString(keys::kInventory).find("\"itemId\":60"), std::string::npos);
       }},
      {"bed", &VideoTodo::UserChoseToWatchAdCama, [](AdvertsTest& t) { t.player()->vidaPlayer = 12; },
       [](AdvertsTest& t) {
         EXPECT_FLOAT_EQ(t.player()->vidaPlayer, t.player()->maxVidaPlayer);
         EXPECT_FLOAT_EQ(t.store().GetFloat(keys::kVidaPlayer), t.player()->maxVidaPlayer);
         EXPECT_TRUE(t.Shown("PanelRecompensaCama"));
       }},
      {"death", &VideoTodo::UserChoseToWatchAdMuerte,
       [](AdvertsTest& t) {
         // No health and a stopped clock imitate a death; the check wants both undone.
         t.player()->vidaPlayer = 0;
         t.engine->timeScale = 0;
       },
       [](AdvertsTest& t) {
         // No death screen is open in the house: the revival happens all the same.
         EXPECT_FLOAT_EQ(t.player()->vidaPlayer, t.player()->maxVidaPlayer);
         EXPECT_TRUE(t.player()->revivido);
         EXPECT_EQ(t.engine->timeScale, 1.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    c.before(*this);
    (video()->*c.request)();
    WatchToTheEnd();
    c.check(*this);
    // Gives the next row a fresh fixture. The order keeps the pairs balanced: the framework has
    // already called SetUp once, and the SetUp after the last row leaves something for its final
    // TearDown to take down.
    TearDown();
    SetUp();
  }
}

TEST_F(AdvertsTest, TheTableRewardReplacesTheOfferAndAFullBackpackKeepsIt) {
  Start();
  StandAt("Mesa");
  ASSERT_TRUE(Press("BotonUsarMesa"));
  ASSERT_NE(mesa()->objetoMesa(), nullptr);
  EXPECT_EQ(mesa()->objetoMesa()->tag, "Untagged");  // shown, not picked up for free
  // Backpack full of rifles: the offered medicine cannot go in.
  for (int s = 0; s < 20; ++s) ASSERT_TRUE(inv()->AddItem(5));
  // Fixes the offer at item 60 whatever was drawn, so the later inventory checks know what to look
  // for.
  mesa()->idObjetoASumar = 60;
  const std::string saved = store().GetString(keys::kInventory);
  // Kept for its address: the same pointer afterwards means the offer was left lying, a different
  // one that it was replaced.
  const GameObject* lying = mesa()->objetoMesa();
  ASSERT_TRUE(Press("BotonVerAnuncioMesa"));
  WatchToTheEnd();
  EXPECT_EQ(mesa()->idObjetoASumar, 60);
  EXPECT_EQ(mesa()->objetoMesa(), lying);
  EXPECT_FALSE(Shown("PanelRecompensaMesaObjeto"));
  EXPECT_TRUE(Shown("AvisoObjetoMesa"));
  // A refused reward must not write to the store either.
  EXPECT_EQ(store().GetString(keys::kInventory), saved);
  // Room made: the next advert hands it over, draws again and closes both panels together.
  inv()->RemoveItem(5);
  // Lets the advert that replaces the watched one load; without it the next press could find none
  // ready.
  Seconds(0.2f);
  ASSERT_TRUE(Press("BotonVerAnuncioMesa"));
  WatchToTheEnd();
  EXPECT_NE(inv()->FindItemInInventory(60), nullptr);
  EXPECT_TRUE(Shown("PanelRecompensaMesaObjeto"));
  EXPECT_NE(mesa()->objetoMesa(), lying);
  ASSERT_TRUE(Press("BotonAceptarRecompensaMesa"));
  EXPECT_FALSE(Shown("PanelRecompensaMesaObjeto"));
  EXPECT_FALSE(Shown("PanelVideoObjetoMesa"));
}

// Unlike the television, whose own panel stays open after its reward is accepted, the bed closes
// both panels with one press.
TEST_F(AdvertsTest, TheBedRewardPanelClosesTheBedPanelToo) {
  Start();
  StandAt("Cama");
  ASSERT_TRUE(Press("BotonUsarCama"));
  ASSERT_TRUE(Press("BotonVerAnuncioCama"));
  WatchToTheEnd();
  ASSERT_TRUE(Press("BotonAceptarRecompensaCama"));
  EXPECT_FALSE(Shown("PanelRecompensaCama"));
  EXPECT_FALSE(Shown("PantallaDormirCamaVideo"));
}

TEST_F(AdvertsTest, ATableButtonHeldOpenStaysHiddenAtTheTable) {
  Start();
  StandAt("Mesa");
  // The button is seen first, so its absence below comes from `abierto` and not from the
  // survivor's position.
  EXPECT_TRUE(Shown("BotonUsarMesa"));
  SacarBotonMesaObjetoAnuncio::sharedInstance->abierto = true;
  Frames(2);
  EXPECT_FALSE(Shown("BotonUsarMesa"));
}

TEST_F(AdvertsTest, APressWithoutAnAdvertSaysSoAndKeepsTheLastKind) {
  LocalAdPlan plan = QuickAdverts();
  // A load of 5 s is still under way when the button is pressed, which makes this the case of no
  // advert being ready.
  plan.loadSeconds = 5;
  Start(plan);
  StandAt("Television");
  ASSERT_TRUE(Press("BotonUsarTele"));
  ASSERT_TRUE(Press("BotonVerAnuncioTele"));
  EXPECT_TRUE(Shown("AvisoSinAnuncio"));
  // The request records its kind even though nothing could be shown.
  EXPECT_EQ(video()->tipoRecompensa(), VideoTodo::kTele);
  EXPECT_FALSE(net->showing());
  Seconds(3);
  EXPECT_FALSE(Shown("AvisoSinAnuncio"));  // the notice goes on real time, paused or not
}

// The first failure is followed by a wait of 1 s and the second by one of 2 s, so the third load,
// which succeeds, starts a little after 3 s. The waits below add up to 3.5 s, which leaves some
// room for the loads themselves.
TEST_F(AdvertsTest, FailedLoadsAreRetriedWithGrowingDelaysWithinTheirAllowance) {
  LocalAdPlan plan = QuickAdverts();
  plan.rewardedLoads = {"fail", "fail", "ok"};
  Start(plan, "Casa2", false);
  Seconds(0.2f);
  EXPECT_EQ(Logged("HandleRewardedAdFailedToLoad event received with message: Network error"), 1);
  // The first wait is 1 s and part of it may have passed already, hence a range and not an exact
  // value.
  EXPECT_GT(video()->reintentoEn(), 0.5f);
  EXPECT_LE(video()->reintentoEn(), 1.0f);
  Seconds(1.1f);  // the retry after 1 s fails too; the next waits 2 s
  EXPECT_EQ(Logged("HandleRewardedAdFailedToLoad"), 2);
  EXPECT_FALSE(VideoTodo::sharedInstance->rewardedAd->IsLoaded());
  Seconds(2.2f);
  EXPECT_TRUE(video()->rewardedAd->IsLoaded());
  EXPECT_EQ(video()->recargasVideosExtra(), 2);
}

TEST_F(AdvertsTest, ASpentAllowanceComesBackWithAPressOrTheNextScene) {
  LocalAdPlan plan = QuickAdverts();
  // Eight failures make two rounds of four, each a load and its three retries; the `ok` is left
  // for the scene change.
  plan.rewardedLoads = {"fail", "fail", "fail", "fail", "fail", "fail", "fail", "fail", "ok"};
  Start(plan, "Casa2", false);
  Seconds(20);
  EXPECT_EQ(Logged("HandleRewardedAdFailedToLoad"), 4);  // the first load and three retries
  // -1 means that no retry is pending.
  EXPECT_EQ(video()->reintentoEn(), -1.0f);
  // A press tells the player and starts over.
  video()->UserChoseToWatchAdCama();
  EXPECT_TRUE(Shown("AvisoSinAnuncio"));
  Seconds(1.5f);
  // The press's own load is the fifth failure and its first retry, about 1 s later, the sixth, so
  // the delays start over as well as the count. The two retries left bring the total to eight.
  EXPECT_EQ(Logged("HandleRewardedAdFailedToLoad"), 6);
  Seconds(20);
  EXPECT_EQ(Logged("HandleRewardedAdFailedToLoad"), 8);
  // The next scene brings a fresh allowance; the ninth load succeeds.
  ASSERT_TRUE(engine->RequestSceneLoad("Casa2"));
  Seconds(0.5f);
  EXPECT_TRUE(video()->rewardedAd->IsLoaded());
}

TEST_F(AdvertsTest, AFailedShowTellsThePlayerAndLoadsAnother) {
  LocalAdPlan plan = QuickAdverts();
  plan.rewardedShows = {"fail"};
  Start(plan);
  store().SetInt(keys::kDinero, 0);
  video()->UserChoseToWatchAdTele();
  Frames(2);
  EXPECT_EQ(Logged("HandleRewardedAdFailedToShow event received with message: The advert could not be shown"), 1);
  EXPECT_TRUE(Shown("AvisoSinAnuncio"));
  Seconds(1.3f);
  ASSERT_TRUE(video()->rewardedAd->IsLoaded());
  video()->UserChoseToWatchAdTele();
  WatchToTheEnd();
  // The 500 comes from the second show alone: the failed one granted nothing, and left the
  // controller able to show another.
  EXPECT_EQ(store().GetInt(keys::kDinero), 500);
}

// An advert kit of the test's own: the test fires its events from a thread of its own.
struct HandFiredAd : RewardedAd {
  // Both pointers lead to the service's fields and are not owned, so the test can reach the
  // handlers and the loaded flag after the advert itself has been handed over.
  RewardedAdEvents* events;
  bool* loaded;
  HandFiredAd(RewardedAdEvents* e, bool* l) : events(e), loaded(l) {}
  void SetEvents(RewardedAdEvents e) override { *events = std::move(e); }
  void Load(const AdRequest&) override {}
  bool IsLoaded() const override { return *loaded; }
  // Uses up the advert but fires no event; the test decides when and from which thread they come.
  void Show() override { *loaded = false; }
};
struct HandFiredService : AdService {
  RewardedAdEvents events;
  bool loaded = false;
  // Reports completion at once, on the caller's thread.
  void Initialise(std::function<void()> done) override { done(); }
  std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string&) override {
    return std::make_unique<HandFiredAd>(&events, &loaded);
  }
  std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string&) override { return nullptr; }
};

TEST_F(AdvertsTest, EventsFromAnotherThreadWaitForTheMainThreadAndARewardComesOnce) {
  Start();
  HandFiredService kit;
  // The kit is installed after the start, so a new load has to be requested for the controller to
  // create its advert from it.
  SetAdService(&kit);
  video()->CargarAnuncio();
  // The kit's Load does nothing, so the flag is raised by hand before the request asks for it.
  kit.loaded = true;
  store().SetInt(keys::kDinero, 0);
  video()->UserChoseToWatchAdTele();
  // Joining at once means both handlers have returned before the next check: money still at 0
  // shows that they only left work for a later frame.
  std::thread([&kit] {
    kit.events.earnedReward(AdReward{"coins", 10});
    kit.events.earnedReward(AdReward{"coins", 10});
  }).join();
  EXPECT_EQ(store().GetInt(keys::kDinero), 0);  // not yet: it waits for the main thread
  Frames(1);
  EXPECT_EQ(store().GetInt(keys::kDinero), 500);
  // Both events are logged but one pays: 500, not 1000. The close that follows must not pay again
  // either.
  EXPECT_EQ(Logged("HandleRewardedAdRewarded"), 2);
  std::thread([&kit] { kit.events.closed(); }).join();
  Frames(1);
  EXPECT_EQ(store().GetInt(keys::kDinero), 500);
  EXPECT_EQ(Logged("HandleRewardedAdClosed"), 1);
}

TEST_F(AdvertsTest, TheInterstitialNeverHoldsUpTheWayHome) {
  LocalAdPlan plan = QuickAdverts();
  // The first request and the three extra ones use up four of these failures, so no advert is
  // ready when the way home is taken.
  plan.interstitialLoads = {"fail", "fail", "fail", "fail", "fail", "ok"};
  Start(plan);
  Seconds(1);
  EXPECT_EQ(Logged("HandleFailedToReceiveAd event received with message: "), 4);  // three extra requests
  EXPECT_EQ(Intersicial::sharedInstanceInv->recargasIntersicialExtra(), 3);
  gui()->GestorEscenas(1);
  EXPECT_TRUE(engine->sceneLoadPending());  // the load goes on in this frame, with no advert
  EXPECT_FALSE(net->showing());
  Frames(2);
  EXPECT_EQ(engine->activeSceneName(), "Casa2");
}

TEST_F(AdvertsTest, ALoadedInterstitialShowsOnTheWayHomeAndIsReplaced) {
  Start();
  gui()->GestorEscenas(1);
  EXPECT_TRUE(net->showing());
  Frames(2);
  // The scene changes during these two frames while the advert is still up.
  EXPECT_TRUE(Shown("AdvertScreen"));  // kept across the load
  Seconds(0.4f);
  EXPECT_FALSE(net->showing());
  EXPECT_EQ(Logged("HandleAdClosed event received"), 1);
  Seconds(0.2f);
  EXPECT_TRUE(Intersicial::sharedInstanceInv->loaded());
}

// Checks the draw twice over: by sampling for the shares of the groups, and by walking the table
// for the place of item 15.
TEST(TableDrawTest, GroupsComeInTheirSharesAndTheRarestItemOnlyLast) {
  // A fixed seed makes the sampled shares the same on each run.
  Random random(20240611);
  const std::vector<int> ids = MesaObetoAnuncio::ObjetosPosibles();
  ASSERT_EQ(ids.size(), 48u);
  auto groupOf = [&](int id) {
    auto at = std::find(ids.begin(), ids.end(), id) - ids.begin();
    // The id's position in the list gives its group, the groups holding 7, 30, 4 and 7 items. An
    // id that is not listed gets position 48 and so -1, which the loop below rejects.
    return at < 7 ? 0 : at < 37 ? 1 : at < 41 ? 2 : at < 48 ? 3 : -1;
  };
  int counts[4] = {};
  const int draws = 200000;
  for (int i = 0; i < draws; ++i) {
    const int g = groupOf(MesaObetoAnuncio::Sortear(random));
    ASSERT_GE(g, 0);
    ++counts[g];
  }
  const double expected[4] = {0.20, 0.65, 0.14, 0.01};
  // The margin is absolute. For the rarest group, about 2000 of the 200000 draws are expected and
  // roughly 1000 to 3000 accepted.
  for (int g = 0; g < 4; ++g) EXPECT_NEAR(double(counts[g]) / draws, expected[g], 0.005) << "group " << g;
  for (int n = 1; n <= 100; ++n)
    for (int k = 1; k <= MesaObetoAnuncio::TamanoGrupo(n); ++k)
      EXPECT_EQ(MesaObetoAnuncio::ObjetoDelGrupo(n, k) == 15, n == 100 && k == 7) << n << "," << k;
  // Arguments out of range give -1: n starts at 1, and k 31 is one past a group of 30.
  EXPECT_EQ(MesaObetoAnuncio::ObjetoDelGrupo(0, 1), -1);
  EXPECT_EQ(MesaObetoAnuncio::ObjetoDelGrupo(21, 31), -1);
}

TEST_F(AdvertsTest, TheShippedTableShowsEveryItemItCanOffer) {
  Start();
  for (int id : MesaObetoAnuncio::ObjetosPosibles()) {
    // The id is used directly as an index into `loot`, so its range is asserted before the access.
    // The name check then catches a template sitting in the wrong slot.
    ASSERT_LT(size_t(id), mesa()->loot.size()) << id;
    const TemplateRef& t = mesa()->loot[size_t(id)];
    ASSERT_TRUE(t) << "loot" << id;
    EXPECT_EQ(t.tmpl->name, "Loot " + std::to_string(id));
  }
}

}  // namespace
}  // namespace rf::test
