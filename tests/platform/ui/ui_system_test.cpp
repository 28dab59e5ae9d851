// The UI layer: hit-testing order and ray catching, clicks from pointer events, drag and drop
// order, canvas layout in wide windows, and the fill fractions that end up on screen.
#include "platform/ui/ui_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/demo_behaviours.h"
#include "platform/scene/engine.h"
#include "platform/scene/object.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer_sdl.h"

namespace rf {
namespace {

std::vector<std::string>& DragTrace() {
  static std::vector<std::string> t;
  return t;
}

// A slot that can be dragged and dropped on; while dragged it follows the pointer, as an inventory
// picture does, so it lies under the pointer when it is released.
class DragSlot : public Behaviour, public DragSource, public DropTarget {
 public:
  void OnBeginDrag(const PointerEvent&) override { DragTrace().push_back(object().name + ".begin"); }
  void OnDrag(const PointerEvent& e) override {
    DragTrace().push_back(object().name + ".drag");
    if (auto* r = object().Get<UiRect>()) r->SetCanvasPosition(e.x, e.y);
  }
  void OnEndDrag(const PointerEvent&) override { DragTrace().push_back(object().name + ".end"); }
  void OnDrop(const PointerEvent& e) override {
    DragTrace().push_back(object().name + ".drop(" + (e.dragged ? e.dragged->name : "?") + ")");
  }
};
RF_REGISTER_BEHAVIOUR(DragSlot)

std::string Image(const char* name, const char* rect, bool raycast = true, const char* extra = "",
                  const char* children = "") {
  return std::string(R"({"name":")") + name + R"(","behaviours":[{"type":"UiRect",)" + rect +
         R"(},{"type":"UiImage","raycastTarget":)" + (raycast ? "true" : "false") + "}" + extra + "]" +
         (*children ? std::string(R"(,"children":[)") + children + "]" : std::string()) + "}";
}

struct UiFixture : ::testing::Test {
  void SetUp() override { DragTrace().clear(); }
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  UiSystem& ui() { return *engine->GetSystem<UiSystem>(); }
  void Load(const std::string& objects) {
    std::string err;
    ASSERT_TRUE(engine->LoadSceneJson(nlohmann::json::parse(R"({"objects":[)" + objects + "]}"), "Ui", &err)) << err;
    ui().SetScreenSize({1920, 1080});
  }
  std::string HitName(PointF p) {
    GameObject* o = ui().HitTest(p);
    return o ? o->name : "";
  }
  bool Click(PointF p) {
    bool took = ui().PointerDown(1, p);
    ui().PointerUp(1, p);
    return took;
  }
};

TEST_F(UiFixture, HitTestingTakesTheTopmostElementThatCatchesRays) {
  // Canvas "Low": a large back panel; a front panel over its centre; a glass pane above that which
  // lets the pointer through; an inactive panel. Canvas "High" (higher sortOrder, listed first)
  // holds a small panel over the back panel's left part.
  Load(R"({"name":"High","behaviours":[{"type":"Canvas","sortOrder":5}],"children":[)" +
       Image("Top", R"("offset":[-150,0],"size":[60,60])") + R"(]},)" +
       R"({"name":"Low","behaviours":[{"type":"Canvas"}],"children":[)" +
       Image("Back", R"("size":[400,400])", true, "",
             (Image("Front", R"("size":[100,100])") + "," + Image("Glass", R"("size":[100,100])", false) + "," +
              R"({"name":"Hidden","active":false,"behaviours":[{"type":"UiRect","offset":[120,120],"size":[50,50]},)"
              R"({"type":"UiImage"}]})")
                 .c_str()) +
       R"(,{"name":"Label","behaviours":[{"type":"UiRect","offset":[0,170],"size":[200,40]},)"
       R"({"type":"UiText","text":"hi","raycastTarget":true}]}]})");
  struct Case {
    PointF p;
    const char* hit;
  } cases[] = {
      {{960, 540}, "Front"},  // the glass pane on top lets the pointer through
      {{960 + 100, 540 - 100}, "Back"},
      {{960 - 150, 540}, "Top"},         // the higher canvas wins
      {{960 + 120, 540 + 120}, "Back"},  // inactive objects are not hit
      {{960, 540 + 170}, "Label"},       // a text that catches rays
      {{960 + 300, 540}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HitName(c.p), c.hit) << c.p.x << "," << c.p.y;

  // The pointer that misses everything is left to the sticks; one on an element is the UI's.
  EXPECT_FALSE(ui().PointerDown(7, {10, 10}));
  EXPECT_FALSE(ui().HoldsPointer(7));
  EXPECT_TRUE(ui().PointerDown(8, {960, 540}));
  EXPECT_TRUE(ui().HoldsPointer(8));
  EXPECT_TRUE(ui().PointerUp(8, {960, 540}));
  EXPECT_FALSE(ui().PointerUp(7, {10, 10}));
}

TEST_F(UiFixture, WideWindowsKeepAnchoredElementsOnTheirEdges) {
  Load(R"({"name":"C","behaviours":[{"type":"Canvas"}],"children":[)" +
       Image("Corner", R"("anchor":[1,0],"pivot":[1,0],"size":[100,100])") + "," +
       Image("Middle", R"("size":[100,100])") + "," +
       Image("Heal", R"("anchor":[0,1],"offset":[110,-200],"size":[100,100],)"
                     R"("portraitAnchor":[0,1],"portraitOffset":[110,-900])") + "]}");
  // 3840 x 1080: scale 1, the canvas is 3840 reference pixels wide.
  ui().SetScreenSize({3840, 1080});
  EXPECT_EQ(HitName({3790, 50}), "Corner");
  EXPECT_EQ(HitName({1920, 540}), "Middle");
  EXPECT_EQ(HitName({110, 880}), "Heal");
  // 960 x 1080 (tall): scale 0.5, the canvas is 1920 x 2160.
  ui().SetScreenSize({960, 1080});
  EXPECT_EQ(HitName({940, 20}), "Corner");
  EXPECT_EQ(HitName({480, 540}), "Middle");
  EXPECT_EQ(HitName({480, 20}), "");
  // An element with a place of its own for tall windows moves there (900 above the bottom).
  EXPECT_EQ(HitName({55, 630}), "Heal");
  EXPECT_EQ(HitName({55, 980}), "");
}

// The player's interface scale shrinks everything, but never enlarges a canvas past the point where
// its reference area stops fitting the window: a full-width panel keeps its far edges on screen.
TEST_F(UiFixture, TheInterfaceScaleNeverCropsTheReferenceArea) {
  struct Case {
    float user, w, h;
    Vec2 size;  // the canvas, in reference pixels
  };
  const Case cases[] = {
      {1.0f, 1920, 1080, {1920, 1080}}, {1.25f, 1920, 1080, {1920, 1080}}, {1.25f, 1280, 720, {1920, 1080}},
      {2.0f, 1080, 2340, {1920, 4160}}, {1.25f, 2520, 1080, {2520, 1080}}, {0.75f, 1920, 1080, {2560, 1440}},
      {0.1f, 1920, 1080, {3840, 2160}},  // no smaller than half
  };
  const float before = Canvas::userScale;
  for (const Case& c : cases) {
    Canvas::userScale = c.user;
    Canvas canvas;
    canvas.FitTo(c.w, c.h);
    EXPECT_NEAR(canvas.Size().x, c.size.x, 0.5f) << c.user << " at " << c.w << "x" << c.h;
    EXPECT_NEAR(canvas.Size().y, c.size.y, 0.5f) << c.user << " at " << c.w << "x" << c.h;
  }
  Canvas::userScale = before;
}

// Upright, a panel with a portrait scale grows around its place, and everything in it with it;
// wide, it stays as laid out.
TEST_F(UiFixture, APortraitScaleEnlargesAPanelAndItsContentUpright) {
  Load(R"({"name":"C","behaviours":[{"type":"Canvas"}],"children":[)"
       R"({"name":"Panel","behaviours":[{"type":"UiRect","size":[400,200],"portraitScale":2},)"
       R"({"type":"UiImage","raycastTarget":true}],"children":[)" +
       Image("Inner", R"("anchor":[0,0],"pivot":[0,0],"offset":[100,50],"size":[50,50])") + "]}]}");
  GameObject* inner = engine->FindIncludingInactive("Inner");
  ASSERT_NE(inner, nullptr);
  struct Case {
    float w, h;
    UiRect::Box box;  // the inner element, in reference pixels
  };
  const Case cases[] = {
      {1920, 1080, {760 + 100, 440 + 50, 50, 50}},           // wide: as laid out
      {1080, 2340, {960 - 400 + 200, 2080 - 200 + 100, 100, 100}},  // upright: twice the size and offset
  };
  for (const Case& c : cases) {
    ui().SetScreenSize({c.w, c.h});
    for (GameObject* o : engine->AllObjects())
      if (auto* canvas = o->Get<Canvas>()) canvas->FitTo(c.w, c.h);
    UiRect::Box b = inner->Get<UiRect>()->WorldBox();
    EXPECT_NEAR(b.x, c.box.x, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(b.y, c.box.y, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(b.w, c.box.w, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(b.h, c.box.h, 0.01f) << c.w << "x" << c.h;
    // Moving it by its pivot lands it there, zoom or not.
    inner->Get<UiRect>()->SetCanvasPosition(c.box.x + 10, c.box.y + 10);
    b = inner->Get<UiRect>()->WorldBox();
    EXPECT_NEAR(b.x, c.box.x + 10, 0.01f);
    inner->Get<UiRect>()->SetCanvasPosition(c.box.x, c.box.y);
  }
}

TEST_F(UiFixture, AButtonClickNeedsDownAndUpOnTheSameButton) {
  Load(R"({"name":"C","behaviours":[{"type":"Canvas"}],"children":[)"
       R"({"name":"Status","behaviours":[{"type":"UiRect","offset":[0,-300]},{"type":"UiText","text":"a"},)"
       R"({"type":"TextCycler","texts":["a","b","c"]}]},)" +
       Image("Button", R"("size":[300,100])", true,
             R"(,{"type":"UiButton","onClick":[{"target":"Status","op":"Next"}]})",
             R"({"name":"Caption","behaviours":[{"type":"UiRect","size":[280,80]},{"type":"UiText","text":"go"}]})") +
       "," + Image("Other", R"("offset":[0,300],"size":[100,100])") + "]}");
  auto* cycler = engine->Find("Status")->Get<TextCycler>();
  auto* button = engine->Find("Button")->Get<UiButton>();
  std::vector<std::string> heard;  // what a session recorder hears: only clicks that press
  engine->inputHooks().pressed = [&](const std::string& name) { heard.push_back(name); };
  EXPECT_TRUE(Click({960, 540}));  // on the caption, which lets the pointer through to the button
  EXPECT_EQ(cycler->index(), 1);
  // Down on the button, up on another element: no click.
  ui().PointerDown(1, {960, 540});
  ui().PointerUp(1, {960, 840});
  EXPECT_EQ(cycler->index(), 1);
  // Down elsewhere, up on the button: no click either.
  ui().PointerDown(1, {960, 840});
  ui().PointerUp(1, {960, 540});
  EXPECT_EQ(cycler->index(), 1);
  // A button that is not interactable still holds the pointer but does nothing.
  button->interactable = false;
  EXPECT_TRUE(Click({960, 540}));
  EXPECT_EQ(cycler->index(), 1);
  button->interactable = true;
  // An inactive button is neither hit nor pressed.
  engine->Find("Button")->SetActive(false);
  EXPECT_FALSE(Click({960, 540}));
  EXPECT_EQ(cycler->index(), 1);
  EXPECT_EQ(heard, std::vector<std::string>{"Button"});
}

TEST_F(UiFixture, DropComesBeforeEndDragAndIgnoresTheDraggedObject) {
  // B comes first, so A (dragged, following the pointer) lies on top of B when it is let go.
  Load(R"({"name":"C","behaviours":[{"type":"Canvas"}],"children":[)" +
       Image("B", R"("offset":[300,0],"size":[100,100])", true, R"(,{"type":"DragSlot"})") + "," +
       Image("A", R"("offset":[-300,0],"size":[100,100])", true, R"(,{"type":"DragSlot"})",
             R"({"name":"Icon","behaviours":[{"type":"UiRect","size":[80,80]},{"type":"UiImage"}]})") +
       "]}");
  const PointF a{960 - 300, 540}, b{960 + 300, 540};
  ASSERT_TRUE(ui().PointerDown(1, a));  // on A's icon: the drag belongs to A, its nearest DragSource
  ui().PointerMove(1, {a.x + 3, a.y});  // below the threshold: nothing yet
  EXPECT_TRUE(DragTrace().empty());
  ui().PointerMove(1, {a.x + 200, a.y});
  ui().PointerMove(1, b);
  ui().PointerUp(1, b);
  std::vector<std::string> want{"A.begin", "A.drag", "A.drag", "B.drop(A)", "A.end"};
  EXPECT_EQ(DragTrace(), want);

  // A now covers B. Dragged again and let go over nothing: no drop, just the end.
  DragTrace().clear();
  ASSERT_TRUE(ui().PointerDown(2, b));
  ui().PointerMove(2, {b.x, b.y + 400});
  ui().PointerUp(2, {b.x, b.y + 400});
  want = {"A.begin", "A.drag", "A.end"};
  EXPECT_EQ(DragTrace(), want);
}

// Renders the scene's UI on a software surface and counts the pixels of pure red.
int RedPixels(Engine& engine, int w, int h) {
  std::string err;
  auto target = SdlRenderer::Software(w, h, &err);
  EXPECT_TRUE(target) << err;
  if (!target) return -1;
  engine.GetSystem<RenderSystem>()->Draw(*target);
  target->EndFrame();
  SDL_Surface* s = target->TargetSurface();
  int n = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint32 px = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
      Uint8 r, g, b, a;
      SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
      if (r > 200 && g < 60 && b < 60) ++n;
    }
  return n;
}

TEST_F(UiFixture, FillFractionsShowThatShareOfTheImage) {
  struct Case {
    const char* method;
    float amount;
    float expected;  // share of the image's area drawn
  } cases[] = {{"horizontal", 0.25f, 0.25f}, {"horizontal", 1.0f, 1.0f}, {"radial", 0.5f, 0.5f},
               {"radial", 0.125f, 0.125f},   {"radial", 0.0f, 0.0f},     {"none", 0.3f, 1.0f}};
  for (const Case& c : cases) {
    Load(std::string(R"({"name":"C","behaviours":[{"type":"Canvas"}],"children":[{"name":"Bar","behaviours":[)") +
         R"({"type":"UiRect","size":[400,400]},{"type":"UiImage","color":[1,0,0,1],"fillMethod":")" + c.method +
         R"(","fillAmount":)" + std::to_string(c.amount) + "}]}]}");
    // 960 x 540: half the reference size, so the image covers 200 x 200 pixels.
    int red = RedPixels(*engine, 960, 540);
    EXPECT_NEAR(red / 40000.0f, c.expected, 0.02f) << c.method << " " << c.amount;
  }
}

}  // namespace
}  // namespace rf
