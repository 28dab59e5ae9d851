// Pictures drawn from pre-rendered chunks: floor tiles (baked) and marks on the floor (blood). They
// must look as if drawn one by one, follow their objects when switched off, moved or changed, keep
// the drawing order of depths, and marks must cost the same whatever their number.
#include "platform/render/baked_layers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_system.h"
#include "platform/render/renderer_sdl.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/log.h"
#include "platform/scene/object.h"

namespace rf {
namespace {

// The pitch is in bytes and a pixel takes 4, so pitch / 4 is the length of a row in pixels,
// padding included. Works for 32-bit surfaces only, and x and y must lie inside: nothing checks
// them.
uint32_t PixelAt(SDL_Surface* s, int x, int y) {
  return static_cast<const uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
}

int Channel(uint32_t p, int shift) { return int((p >> shift) & 0xFF); }

struct Difference {
  double mean = 0;        // per channel, 0..255
  double farShare = 0;    // share of pixels with a channel off by more than 40
};

// Over the whole picture, or over `area` of it.
Difference Compare(SDL_Surface* a, SDL_Surface* b, SDL_Rect area = {0, 0, 0, 0}) {
  if (area.w == 0) area = {0, 0, a->w, a->h};
  Difference d;
  size_t far = 0, n = 0;
  double sum = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) {
      const uint32_t p = PixelAt(a, x, y), q = PixelAt(b, x, y);
      int worst = 0;
      for (int shift : {0, 8, 16}) {
        const int diff = std::abs(Channel(p, shift) - Channel(q, shift));
        sum += diff;
        worst = std::max(worst, diff);
      }
      if (worst > 40) ++far;
      ++n;
    }
  d.mean = sum / double(3 * n);
  d.farShare = double(far) / double(n);
  return d;
}

struct BakeFixture : ::testing::Test {
  void SetUp() override { SetLogToStderr(false); }
  // Members are destroyed in reverse order, targets before engines, so each render system must let
  // go of its renderer here or it would hold a dangling pointer while its engine is torn down.
  void TearDown() override {
    for (auto& e : engines)
      if (auto* r = e->GetSystem<RenderSystem>()) r->SetRenderer(nullptr);
  }
  std::vector<std::unique_ptr<Engine>> engines;
  std::vector<std::unique_ptr<SdlRenderer>> targets;

  // A scene on a software target of 480 x 270 (27 pixels per unit: chunk sides are not whole units).
  Engine& Make(const std::string& objects) {
    // Engines live on the heap behind unique_ptr, so the reference returned stays good when a
    // later Make grows the vector. Tests rely on this when they hold two scenes at once.
    engines.push_back(std::make_unique<Engine>());
    Engine& e = *engines.back();
    std::string err;
    // EXPECT and not ASSERT: the fatal form returns without a value, which a function returning a
    // reference cannot do.
    EXPECT_TRUE(e.LoadSceneJson(nlohmann::json::parse(R"({"objects":[)" + objects + "]}"), "B", &err)) << err;
    std::string terr;
    targets.push_back(SdlRenderer::Software(480, 270, &terr));
    e.GetSystem<RenderSystem>()->SetRenderer(targets.back().get());
    return e;
  }
  // Two frames: marks made in the first are drawn into the floor and their objects gone by the second.
  SDL_Surface* Shot(Engine& e) {
    e.Frame(0.02f);
    e.Frame(0.02f);
    // The cast holds because Make gives its engines no other kind of renderer. The surface belongs
    // to that renderer, so callers must not free it.
    return static_cast<SdlRenderer*>(e.GetSystem<RenderSystem>()->renderer())->TargetSurface();
  }
};

// With size 5 the view is 10 units high, which on 270 rows gives the 27 pixels per unit that the
// tests count with, and about 17.8 units wide.
std::string Camera(float x, float y) {
  return R"({"name":"Cam","position":[)" + std::to_string(x) + "," + std::to_string(y) +
         R"(],"behaviours":[{"type":"ViewCamera","size":5,"background":[0.1,0.1,0.12,1]}]})";
}

// A floor of 20 x 12 tiles of three pictures, some mirrored or turned, one tinted.
std::string Floor(bool baked) {
  const char* pics[] = {"Mundo/Suelo/Asfalto", "Mundo/Suelo/AsfaltoLinea", "Mundo/Suelo/Acera"};
  std::string out;
  for (int y = -6; y < 6; ++y)
    for (int x = -10; x < 10; ++x) {
      // The 100 keeps the sum positive, since % of a negative number would give a negative index.
      // The lowest case is x = -10, y = -6: -70 - 18 + 100 = 12, picture 0.
      const int k = (x * 7 + y * 3 + 100) % 3;
      std::string sr = std::string(R"({"type":"SpriteRenderer","sprite":")") + pics[k] + R"(","size":[1,1])";
      if ((x + y) % 5 == 0) sr += R"(,"flipX":true)";
      if (x == 2 && y == 1) sr += R"(,"color":[1,0.5,0.5,1])";
      if (baked) sr += R"(,"baked":true)";
      sr += "}";
      // Positions are tile centres, hence the 0.5. Each object ends with a comma, so the caller
      // must append another object after the floor; Blood keeps to the same rule.
      out += R"({"name":"T)" + std::to_string(x) + "_" + std::to_string(y) + R"(","depth":5,"position":[)" +
             std::to_string(x + 0.5f) + "," + std::to_string(y + 0.5f) + R"(],"rotation":)" +
             std::to_string((x * y) % 4 == 1 ? 90 : 0) + R"(,"behaviours":[)" + sr + "]},";
    }
  return out;
}

// Blood at scattered places and angles, partly over each other and over chunk borders.
std::string Blood(bool mark) {
  std::string out;
  for (int i = 0; i < 40; ++i) {
    const float x = -8.0f + float((i * 37) % 160) / 10.0f, y = -4.0f + float((i * 53) % 80) / 10.0f;
    out += R"({"name":"Sangre","depth":0.3,"position":[)" + std::to_string(x) + "," + std::to_string(y) +
           R"(],"rotation":)" + std::to_string((i * 47) % 360) +
           R"(,"behaviours":[{"type":"SpriteRenderer","sprite":"Efectos/Sangre)" + std::to_string(1 + i % 7) +
           R"(","size":[0.9,0.9],"order":-1)" + (mark ? R"(,"mark":true)" : "") + "}]},";
  }
  // A large one where a test puts a car.
  out += R"({"name":"Sangre","depth":0.3,"position":[-5,-1.5],"rotation":30,"behaviours":[{"type":"SpriteRenderer",)"
         R"("sprite":"Efectos/Sangre4","size":[3,3],"order":-1)" + std::string(mark ? R"(,"mark":true)" : "") + "}]},";
  return out;
}

TEST_F(BakeFixture, BakedFloorsAndMarksLookAsIfDrawnOneByOne) {
  struct Case {
    const char* what;
    float camX, camY;
    bool madeOutOfView;  // the camera looks elsewhere while the marks are made, then comes
  };
  const Case cases[] = {{"camera on a chunk corner", 0.0f, 0.0f, false},
                        {"camera between pixels", 0.37f, -0.61f, false},
                        {"camera far off the middle", 3.9f, 2.2f, false},
                        {"marks made out of view, then seen", 0.37f, -0.61f, true}};
  for (const Case& c : cases) {
    // A live zombie-sized picture over both, so the order of depths shows too, and a car-sized one
    // between the floor and the blood, which the blood covers.
    const std::string live = R"({"name":"Live","position":[0.2,0.1],"behaviours":[{"type":"SpriteRenderer",)"
                             R"("sprite":"Efectos/Sangre2","size":[2,2],"color":[0,0,1,1]}]},)"
                             R"({"name":"Car","depth":1,"position":[-5,-1.5],"behaviours":[{"type":"SpriteRenderer",)"
                             R"("sprite":"Mundo/Suelo/Acera","size":[4,3],"color":[0,1,0,1]}]})";
    Engine& plain = Make(Floor(false) + Blood(false) + live + "," + Camera(c.camX, c.camY));
    Engine& baked = Make(Floor(true) + Blood(true) + live + "," + Camera(c.camX, c.camY));
    SDL_Surface* a = Shot(plain);
    if (c.madeOutOfView) {
      GameObject* cam = baked.Find("Cam");
      cam->SetPosition({60.0f, 0.0f});
      Shot(baked);
      cam->SetPosition({c.camX, c.camY});
    }
    SDL_Surface* b = Shot(baked);
    const Difference d = Compare(a, b);
    EXPECT_LT(d.mean, 2.0) << c.what;
    EXPECT_LT(d.farShare, 0.02) << c.what << ": edges may move by a pixel, nothing more";
    // The blood over the car is still over it.
    const int carX = int(240 + (-7.0f - c.camX) * 27), carY = int(135 - (0.0f - c.camY) * 27);
    const SDL_Rect car = SDL_Rect{carX, carY, 4 * 27, 3 * 27};
    SDL_Rect onScreen{};
    const SDL_Rect screen{0, 0, a->w, a->h};
    if (SDL_IntersectRect(&car, &screen, &onScreen)) {
      EXPECT_LT(Compare(a, b, onScreen).farShare, 0.08) << c.what << ": blood over the car (its edges may move by a pixel)";
    }
    RenderSystem& rs = *baked.GetSystem<RenderSystem>();
    EXPECT_GT(rs.baked().stats().chunksDrawn, 0) << c.what;
    EXPECT_GT(rs.baked().stats().chunksMerged, 0) << c.what << ": the floor is drawn with its blood in it";
    EXPECT_EQ(rs.visibilityStats().registered, 2) << c.what << ": only the live pictures are drawn on their own";
    EXPECT_EQ(baked.Find("Sangre"), nullptr) << c.what << ": marks leave no objects behind";
  }
}

TEST_F(BakeFixture, KeptPicturesFollowTheirObjects) {
  // One red tile on a dark background, its chunk drawn; then each change must show.
  Engine& e = Make(Camera(0, 0) + "," +
                   R"({"name":"Tile","depth":5,"position":[0.5,0.5],"behaviours":[{"type":"SpriteRenderer",)"
                   R"("sprite":"Mundo/Suelo/Asfalto","size":[1,1],"color":[1,0,0,1],"baked":true}]})");
  // Takes a fresh shot, so every call also advances the engine by two frames. World to pixel
  // assumes the camera at the origin and turns y over: (0.5, 0.5) falls on pixel (253, 121),
  // inside the tile.
  auto redAt = [&](float wx, float wy) {
    SDL_Surface* s = Shot(e);
    const int px = int(240 + wx * 27), py = int(135 - wy * 27);
    const uint32_t p = PixelAt(s, px, py);
    // Limits instead of exact values, because the tint is multiplied with the tile's picture. The
    // background is near black and blue-tinged, so it fails the red limit.
    return Channel(p, 16) > 40 && Channel(p, 8) < 30 && Channel(p, 0) < 30;
  };
  ASSERT_TRUE(redAt(0.5f, 0.5f));
  GameObject* tile = e.Find("Tile");
  struct Change {
    const char* what;
    std::function<void()> apply;
    float x, y;
    bool red;
    // Spent in calls of redAt, each of which runs two engine frames.
    int frames;  // frames allowed before it shows
  };
  // The changes build on each other and must keep this order: the recoloured tile is looked for
  // where the move left it, and the destroyed one must come last because the pointer is not usable
  // afterwards.
  const Change changes[] = {
      {"switched off", [&] { tile->SetActive(false); }, 0.5f, 0.5f, false, 1},
      {"switched on again", [&] { tile->SetActive(true); }, 0.5f, 0.5f, true, 1},
      {"moved", [&] { tile->SetPosition({-2.5f, 1.5f}); }, -2.5f, 1.5f, true, 3},
      {"recoloured", [&] { tile->Get<SpriteRenderer>()->color = {0, 1, 0, 1}; }, -2.5f, 1.5f, false, 3},
      {"destroyed", [&] { e.Destroy(tile); }, -2.5f, 1.5f, false, 2},
  };
  for (const Change& c : changes) {
    c.apply();
    // Starting from the opposite of what is wanted makes the loop take at least one shot; it then
    // stops at the first shot that shows the change.
    bool red = !c.red;
    for (int i = 0; i < c.frames && red != c.red; ++i) red = redAt(c.x, c.y);
    EXPECT_EQ(red, c.red) << c.what;
  }
  EXPECT_EQ(e.GetSystem<RenderSystem>()->baked().KeptCount(), 0u);
}

TEST_F(BakeFixture, MarksCostTheSameWhateverTheirNumber) {
  Engine& e = Make(Camera(0, 0));
  RenderSystem& rs = *e.GetSystem<RenderSystem>();
  const Template* blood = e.FindTemplate("Sangre3", nullptr);
  ASSERT_NE(blood, nullptr);
  // Nine columns and five rows share no factor, so the marks go round 45 different spots. A frame
  // after every 50 lets marks be drawn into the floor along the way, and the two at the end do the
  // same for the remainder.
  auto shoot = [&](int n) {
    for (int i = 0; i < n; ++i) {
      e.Instantiate(*blood, {float(i % 9) - 4.0f, float(i % 5) - 2.0f}, float(i * 13 % 360));
      if (i % 50 == 49) e.Frame(0.02f);
    }
    e.Frame(0.02f);
    e.Frame(0.02f);
  };
  // The first 100 marks already visit all 45 spots, so the counts taken now are the full cost of
  // the area and 3000 more may add nothing.
  shoot(100);
  const size_t objects = e.AllObjects().size(), chunks = rs.baked().stats().chunks;
  const size_t bytes = rs.baked().stats().chunkBytes;
  EXPECT_GT(chunks, 0u);
  shoot(3000);
  EXPECT_EQ(e.AllObjects().size(), objects) << "every mark's object is gone";
  EXPECT_EQ(rs.baked().stats().chunks, chunks) << "the same area, the same chunks";
  EXPECT_EQ(rs.baked().stats().chunkBytes, bytes);
  EXPECT_EQ(rs.visibilityStats().registered, 0);
  // Nothing may be left in the queue either, or the cost would only have moved there.
  EXPECT_EQ(rs.marksWaiting(), 0u);

  // A new scene starts with a clean floor.
  std::string err;
  ASSERT_TRUE(e.LoadSceneJson(nlohmann::json::parse("{\"objects\":[" + Camera(0, 0) + "]}"), "B2", &err)) << err;
  e.Frame(0.02f);
  EXPECT_EQ(rs.baked().stats().chunks, 0u);
}

// Marks wait to be drawn until their chunk is (or a few hundred a frame); a run that never draws
// keeps no more of them waiting than the bound.
TEST_F(BakeFixture, MarksWaitingToBeDrawnStayWithinTheirBound) {
  auto engine = std::make_unique<Engine>();
  std::string err;
  ASSERT_TRUE(engine->LoadSceneJson(nlohmann::json::parse("{\"objects\":[" + Camera(0, 0) + "]}"), "B", &err)) << err;
  RenderSystem& rs = *engine->GetSystem<RenderSystem>();
  rs.baked().SetPendingLimit(100);
  const Template* blood = engine->FindTemplate("Sangre3", nullptr);
  ASSERT_NE(blood, nullptr);
  for (int i = 0; i < 500; ++i) engine->Instantiate(*blood, {float(i % 50) - 25.0f, float(i / 50) * 3.0f - 15.0f}, float(i));
  engine->Frame(0.02f);
  engine->Frame(0.02f);
  EXPECT_EQ(rs.marksWaiting(), 0u);
  EXPECT_GT(rs.baked().PendingMarks(), 0u);
  EXPECT_LE(rs.baked().PendingMarks(), 100u) << "headless, the oldest are drawn at once past the bound";
  EXPECT_GT(rs.baked().stats().chunkBytes, 0u);
}

TEST_F(BakeFixture, MarksAreDrawnHeadlessTooAndAMarkWithMoreThanAPictureStays) {
  // No renderer is ever set here, so the engine can be a local one that TearDown does not need to
  // know about.
  auto engine = std::make_unique<Engine>();
  std::string err;
  ASSERT_TRUE(engine->LoadSceneJson(
      nlohmann::json::parse(
          "{\"objects\":[" + Camera(0, 0) +
          R"(,{"name":"Plain","position":[1,1],"behaviours":[{"type":"SpriteRenderer","sprite":"Efectos/Sangre1","mark":true}]},)"
          R"({"name":"WithChild","position":[2,1],"behaviours":[{"type":"SpriteRenderer","sprite":"Efectos/Sangre1","mark":true}],)"
          R"("children":[{"name":"Kid"}]}]})"),
      "B", &err))
      << err;
  engine->Frame(0.02f);
  engine->Frame(0.02f);
  EXPECT_EQ(engine->Find("Plain"), nullptr) << "drawn into the floor without a window";
  ASSERT_NE(engine->Find("WithChild"), nullptr) << "its child would be lost";
  RenderSystem& rs = *engine->GetSystem<RenderSystem>();
  EXPECT_EQ(rs.baked().KeptCount(), 1u) << "kept as a baked picture instead";
  // Chunks are made even though there is no target to show them on.
  EXPECT_GT(rs.baked().stats().chunks, 0u);
}

// A picture drawn into (PixelsChanged) shows its new pixels on every path of the renderer.
TEST(SdlRendererImages, AnImageDrawnIntoShowsItsNewPixels) {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  auto image = std::make_shared<SpriteImage>(src);
  // SDL_FillRect writes straight to the surface, which the image cannot notice, so PixelsChanged
  // must follow every write. The flag says whether the new pixels are all opaque.
  auto fill = [&](uint32_t argb, bool opaque) {
    SDL_FillRect(src, nullptr, argb);
    image->PixelsChanged(opaque);
  };
  std::string err;
  auto r = SdlRenderer::Software(64, 64, &err);
  ASSERT_TRUE(r) << err;
  struct Case {
    const char* path;
    RectF dst;
    float rotation;
  };
  const Case cases[] = {{"own size", {0, 0, 32, 32}, 0}, {"scaled", {0, 0, 48, 48}, 0}, {"turned", {8, 8, 32, 32}, 30}};
  for (const Case& c : cases) {
    // Red comes first so that any copy the renderer keeps is made from it; if that copy were used
    // again, the green pass would fail.
    for (uint32_t colour : {0xFFFF0000u, 0xFF00FF00u}) {
      fill(colour, true);
      r->BeginFrame({0, 0, 0, 255});
      r->DrawSprite(Sprite(image), c.dst, c.rotation);
      // Pixel (24, 24) lies inside all three destinations and is the centre of the turned one, so
      // no edge blending touches it and the colour must match exactly.
      const uint32_t p = PixelAt(r->TargetSurface(), 24, 24);
      EXPECT_EQ(p & 0xFFFFFF, colour & 0xFFFFFF) << c.path;
    }
  }
}

// A renderer moved to another caller's surface draws there exactly what a new one would, without
// turning its pictures again; it refuses a surface it cannot draw into, and keeps drawing where it was.
TEST(SdlRendererImages, AMovedRendererDrawsLikeANewOneAndKeepsItsTurnedCopies) {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 24, 12, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(src, nullptr, 0xC0FF4020u);
  Sprite sprite = Sprite::FromSurface(src);
  auto surface = [] { return SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888); };
  SDL_Surface *a = surface(), *b = surface(), *fresh = surface();
  SDL_Surface* wrong = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA8888);
  std::string err;
  auto moved = SdlRenderer::OnSurface(a, &err);
  auto other = SdlRenderer::OnSurface(fresh, &err);
  ASSERT_TRUE(moved && other) << err;
  auto draw = [&](SdlRenderer& r) {
    r.DrawSprite(sprite, {10, 20, 40, 20}, 37.0f, {255, 255, 255, 255}, true);
    r.DrawSprite(sprite, {5, 5, 30, 15}, 0.0f);
    r.EndFrame();
  };
  draw(*moved);
  const size_t copies = moved->ScaledCacheCount();
  ASSERT_TRUE(moved->Retarget(b, &err)) << err;
  draw(*moved);
  draw(*other);
  EXPECT_EQ(moved->ScaledCacheCount(), copies) << "nothing scaled or turned again";
  EXPECT_EQ(std::memcmp(b->pixels, fresh->pixels, size_t(b->pitch) * size_t(b->h)), 0);
  EXPECT_EQ(std::memcmp(a->pixels, fresh->pixels, size_t(a->pitch) * size_t(a->h)), 0);
  EXPECT_FALSE(moved->Retarget(wrong, &err));
  EXPECT_FALSE(err.empty());
  auto own = SdlRenderer::Software(64, 64, &err);
  EXPECT_FALSE(own->Retarget(a, &err)) << "a renderer's own surface stays its own";
  SDL_FillRect(b, nullptr, 0);
  draw(*moved);
  EXPECT_EQ(std::memcmp(b->pixels, fresh->pixels, size_t(b->pitch) * size_t(b->h)), 0) << "still drawing into b";
  moved.reset();
  other.reset();
  for (SDL_Surface* s : {a, b, fresh, wrong}) SDL_FreeSurface(s);
}

// Turned copies are made once per image, size and whole degree, and look like SDL's own turn.
TEST(SdlRendererImages, TurnedSpritesAreTurnedOnceAndLookLikeSdlsTurn) {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      static_cast<uint32_t*>(src->pixels)[y * (src->pitch / 4) + x] =
          (x < 20 ? 0xFFFF0000u : 0xC000FF00u) | uint32_t(y * 10) ;
  Sprite sprite = Sprite::FromSurface(src);
  std::string err;
  auto cached = SdlRenderer::Software(120, 120, &err);
  auto plain = SdlRenderer::Software(120, 120, &err);
  ASSERT_TRUE(cached && plain) << err;
  plain->SetScaledCache(false);
  struct Case {
    float rotation;
    bool flip;
    Rgba tint;
  };
  const Case cases[] = {{30, false, {}}, {-75, true, {}}, {181, false, {255, 128, 128, 200}}, {90, false, {}}};
  for (const Case& c : cases) {
    for (SdlRenderer* r : {cached.get(), plain.get()}) {
      r->BeginFrame({30, 30, 30, 255});
      r->DrawSprite(sprite, {30, 40, 60, 30}, c.rotation, c.tint, c.flip);
      r->EndFrame();
    }
    const Difference d = Compare(cached->TargetSurface(), plain->TargetSurface());
    EXPECT_LT(d.mean, 1.5) << c.rotation;
    EXPECT_LT(d.farShare, 0.02) << c.rotation;
  }
  const size_t copies = cached->ScaledCacheCount();
  EXPECT_EQ(copies, 5u) << "four turns and the one stretch to the drawn size they share";
  cached->BeginFrame({0, 0, 0, 255});
  cached->DrawSprite(sprite, {30, 40, 60, 30}, 30.2f);  // the same whole degree
  cached->DrawSprite(sprite, {10, 10, 60, 30}, 30.0f);  // elsewhere on the target
  EXPECT_EQ(cached->ScaledCacheCount(), copies) << "no image is turned twice";
  // Bounded: a tiny budget keeps only what fits.
  cached->SetScaledCacheBudget(64 * 1024);
  for (int a = 0; a < 360; a += 3) cached->DrawSprite(sprite, {30, 40, 60, 30}, float(a));
  EXPECT_LE(cached->ScaledCacheBytes(), 64u * 1024u);
}

// Nine-slice frames on the software renderer: pieces at their own size blended from the image, the
// others stretched once and kept; the frame looks as SDL draws it.
TEST(SdlRendererImages, SlicedFramesLookAsSdlDrawsThem) {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  // A 12 pixel opaque frame round a translucent middle. The colour shifts by x in the frame and by
  // y in the middle, so a piece that is misplaced or stretched wrongly changes the picture.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const bool frame = x < 12 || y < 12 || x >= 36 || y >= 36;
      static_cast<uint32_t*>(src->pixels)[y * (src->pitch / 4) + x] =
          frame ? 0xFF203040u + uint32_t(x * 3) : 0x80A0B0C0u + uint32_t(y);
    }
  Sprite sprite = Sprite::FromSurface(src);
  std::string err;
  auto cached = SdlRenderer::Software(200, 150, &err);
  auto plain = SdlRenderer::Software(200, 150, &err);
  ASSERT_TRUE(cached && plain) << err;
  plain->SetScaledCache(false);
  struct Case {
    const char* what;
    RectF dst;
    float drawnBorder;
    Rgba tint;
  };
  // The second frame runs from x = -20 to 240 on a target 200 wide, so it is cut on both sides.
  // The third is 18 x 14, less than the 24 that two borders of 12 need.
  const Case cases[] = {{"corners at their own size", {10, 10, 150, 100}, 12, {}},
                        {"a wider frame, tinted and translucent", {-20, 30, 260, 90}, 20, {255, 200, 100, 160}},
                        {"smaller than its frame", {50, 50, 18, 14}, 12, {}}};
  for (const Case& c : cases) {
    for (int pass = 0; pass < 2; ++pass)  // the second draw comes from the kept pieces
      for (SdlRenderer* r : {cached.get(), plain.get()}) {
        r->BeginFrame({90, 40, 40, 255});
        r->DrawSpriteSliced(sprite, c.dst, 12, c.drawnBorder, c.tint);
        r->EndFrame();
        const Difference d = Compare(cached->TargetSurface(), plain->TargetSurface());
        // Compared only once plain has drawn as well; after cached alone, the other target still
        // holds the previous picture.
        if (r == plain.get()) {
          EXPECT_LT(d.mean, 0.5) << c.what;
          EXPECT_EQ(d.farShare, 0.0) << c.what;
        }
      }
  }
  EXPECT_GT(cached->ScaledCacheCount(), 0u);
}

// Circles (the on-screen sticks) drawn from kept pictures look as SDL draws them.
TEST(SdlRendererImages, KeptCirclesLookAsSdlDrawsThem) {
  std::string err;
  auto cached = SdlRenderer::Software(160, 160, &err);
  auto plain = SdlRenderer::Software(160, 160, &err);
  ASSERT_TRUE(cached && plain) << err;
  plain->SetScaledCache(false);
  struct Case {
    PointF at;
    float radius;
    Rgba color;
    bool filled;
  };
  // The second circle has a fractional centre and radius, so a kept picture placed on whole pixels
  // must still come close to SDL's.
  const Case cases[] = {{{80, 80}, 50, {255, 255, 255, 90}, true},
                        {{40.4f, 70.6f}, 23.3f, {20, 200, 40, 255}, true},
                        {{80, 80}, 60, {255, 255, 255, 200}, false},
                        {{150, 10}, 30, {200, 30, 30, 160}, true}};  // over the target's corner
  // Translucent circles add up when drawn twice, so an error in either the first draw or the kept
  // picture stays visible in the result.
  for (const Case& c : cases) {
    for (SdlRenderer* r : {cached.get(), plain.get()}) {
      r->BeginFrame({40, 60, 80, 255});
      r->DrawCircle(c.at, c.radius, c.color, c.filled);
      r->DrawCircle(c.at, c.radius, c.color, c.filled);  // the second from the kept picture
      r->EndFrame();
    }
    const Difference d = Compare(cached->TargetSurface(), plain->TargetSurface());
    EXPECT_LT(d.mean, 1.0) << c.radius;
    EXPECT_LT(d.farShare, 0.01) << c.radius;
  }
  // Eight draws but four pictures: the second draw of each circle made no new one.
  EXPECT_EQ(cached->ScaledCacheCount(), 4u);
}

// The frame's clear waits for the first pictures drawn at their own size (the floor's chunks) and
// leaves what they cover; whatever comes first, the frame is the one a plain clear would give.
TEST(SdlRendererImages, TheClearWaitsForTheFirstPicturesAndLeavesWhatTheyCover) {
  auto make = [](uint32_t argb, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return s;
  };
  auto opaque = std::make_shared<SpriteImage>(make(0xFF336699u, 40, 30));
  opaque->PixelsChanged(true);
  // The two ways a picture can meet the waiting clear: solid is declared opaque and hides what is
  // below, while glass has alpha 0x80 and needs the cleared colour under it.
  const Sprite solid(opaque), glass = Sprite::FromSurface(make(0x80FF8000u, 30, 30));
  std::string err;
  auto waiting = SdlRenderer::Software(100, 80, &err);
  auto plain = SdlRenderer::Software(100, 80, &err);
  ASSERT_TRUE(waiting && plain) << err;
  plain->SetScaledCache(false);
  struct Draw {
    const Sprite* sprite;
    RectF dst;
    Rgba tint;
  };
  struct Case {
    const char* what;
    std::vector<Draw> draws;
    bool rect;  // a rectangle drawn after them
  };
  // At 40 x 30 the solid picture is at its own size; 60 x 45 is 1.5 times that. In the side by
  // side case the glass crosses the seam at x = 40 and hangs below the solids' bottom edge at y =
  // 30, so it blends over both pictures and over cleared background.
  const Case cases[] = {
      {"nothing drawn", {}, false},
      {"an opaque picture, then a rectangle", {{&solid, {10, 10, 40, 30}, {}}}, true},
      {"a translucent one first", {{&glass, {60, 40, 30, 30}, {}}}, false},
      {"side by side, then over both", {{&solid, {0, 0, 40, 30}, {}}, {&solid, {40, 0, 40, 30}, {}}, {&glass, {30, 10, 30, 30}, {}}}, false},
      {"tinted, partly off the target", {{&solid, {-20, 60, 40, 30}, {255, 100, 100, 180}}}, false},
      {"scaled, so drawn after the clear", {{&solid, {5, 5, 60, 45}, {}}}, false},
  };
  for (const Case& c : cases) {
    for (SdlRenderer* r : {waiting.get(), plain.get()}) {
      // A strong green, so that a spot the clear missed, or cleared too late over a picture,
      // stands out in farShare.
      r->BeginFrame({20, 200, 40, 255});
      for (const Draw& d : c.draws) r->DrawSprite(*d.sprite, d.dst, 0.0f, d.tint);
      // Half transparent and reaching past the picture, so both the picture and the cleared
      // background must already be in place beneath it.
      if (c.rect) r->DrawRect({30, 20, 50, 40}, {255, 255, 255, 128}, true);
      // With nothing drawn, this is the last chance for a waiting clear to happen before the
      // target is read.
      r->EndFrame();
    }
    const Difference d = Compare(waiting->TargetSurface(), plain->TargetSurface());
    EXPECT_LT(d.mean, 0.5) << c.what;
    EXPECT_EQ(d.farShare, 0.0) << c.what;
  }
}

}  // namespace
}  // namespace rf
