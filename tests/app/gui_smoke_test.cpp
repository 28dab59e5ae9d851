// The real window under Xvfb: the test scene opens, a key held through xdotool walks the survivor
// (its position in --dump-state moves), and a screenshot of the screen is not blank; the settings
// panel's vsync and frame-rate rows reach the running window at once.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool OnPath(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts a program with `env` added to the environment, stdout and stderr to files.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& out,
            const std::string& err) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  if (!out.empty()) freopen(out.c_str(), "w", stdout);
  if (!err.empty()) freopen(err.c_str(), "w", stderr);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct XServer {
  pid_t pid = -1;
  std::string display;
  ~XServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// Starts Xvfb on a free display. Empty when it could not start (the reason in *why). Window tests run
// in parallel, so the server picks the display itself (-displayfd: it takes the first free one under
// its own lock and writes its number once it listens); choosing a number here raced with other tests.
std::string StartX(XServer& x, const fs::path& dir, std::string* why) {
  const fs::path number = dir / "xvfb-display.txt";
  x.pid = Spawn({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {}, number.string(),
                (dir / "xvfb.txt").string());
  std::string n;
  for (int i = 0; i < 200 && (n.empty() || n.back() != '\n'); ++i) {
    if (waitpid(x.pid, nullptr, WNOHANG) != 0) {
      x.pid = -1;
      break;
    }
    std::this_thread::sleep_for(50ms);
    n = Read(number);
  }
  if (n.empty() || n.back() != '\n') {
    *why = Read(dir / "xvfb.txt");
    return {};
  }
  n.pop_back();
  x.display = ":" + n;
  return x.display;
}

// The environment of the windowed game. The X11 and D-Bus client libraries keep a few allocations
// until exit; under the sanitizers the windowed child would report them as leaks of ours.
std::vector<std::string> GameEnv(const XServer& x) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return {"DISPLAY=" + x.display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
          std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0"};
}

// Runs xdotool on the test's display; its exit status.
int Xdo(const XServer& x, const std::string& args) {
  return std::system(("DISPLAY=" + x.display + " xdotool " + args + " >/dev/null 2>&1").c_str());
}

// Waits up to 10 s for the game's window to appear (seconds on a busy machine; it ends as soon as it is up).
bool WaitForWindow(const XServer& x) {
  for (int i = 0; i < 200; ++i) {
    if (Xdo(x, "search --name Refugio") == 0) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// Distinct colours in a screen grab (every fourth pixel); a blank screen has one or two.
size_t Colours(const fs::path& png) {
  SDL_Surface* img = IMG_Load(png.string().c_str());
  if (!img) return 0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(img);
  if (!rgba) return 0;
  std::set<Uint32> colours;
  for (int yy = 0; yy < rgba->h; yy += 4)
    for (int xx = 0; xx < rgba->w; xx += 4) colours.insert(static_cast<Uint32*>(rgba->pixels)[yy * (rgba->pitch / 4) + xx]);
  SDL_FreeSurface(rgba);
  return colours.size();
}

TEST(GuiSmoke, StartMenuNewGameReachesTheLevelAndKeysWalk) {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool missing (scripts/install-deps.sh installs them)";
  fs::path dir = fs::temp_directory_path() / ("refugio_gui_menu_" + std::to_string(getpid()));
  fs::create_directories(dir);
  XServer x;
  std::string why;
  if (StartX(x, dir, &why).empty()) GTEST_SKIP() << "Xvfb did not start: " << why;
  pid_t game = Spawn({REFUGIO_BINARY, "--seconds", "14", "--dump-state", "--seed", "1", "--save", (dir / "store.db").string()},
                     GameEnv(x), (dir / "state.json").string(), (dir / "log.txt").string());
  auto xdo = [&](const std::string& args) { return Xdo(x, args); };
  auto grab = [&](const fs::path& shot) {
    return OnPath("import") && std::system(("DISPLAY=" + x.display + " import -window root " + shot.string() +
                                             " >/dev/null 2>&1").c_str()) == 0;
  };
  ASSERT_TRUE(WaitForWindow(x)) << Read(dir / "log.txt");
  std::this_thread::sleep_for(1500ms);
  const bool menuShot = grab(dir / "menu.png");
  // New game: the button at 58% of the height of a 1280x720 window, then Normal in the panel it opens.
  xdo("mousemove 640 418");
  xdo("click 1");
  std::this_thread::sleep_for(500ms);
  xdo("mousemove 640 273");
  xdo("click 1");
  std::this_thread::sleep_for(4000ms);
  xdo("search --name Refugio windowfocus");
  xdo("mousemove 640 120");
  xdo("keydown d");
  std::this_thread::sleep_for(2500ms);
  xdo("keyup d");
  // On a loaded machine the level may still be coming out of its black opening: look again.
  bool levelShot = grab(dir / "level.png");
  for (int i = 0; i < 4 && levelShot && Colours(dir / "level.png") <= 50; ++i) {
    std::this_thread::sleep_for(700ms);
    levelShot = grab(dir / "level.png");
  }
  int status = 0;
  waitpid(game, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << Read(dir / "log.txt");
  EXPECT_EQ(WEXITSTATUS(status), 0) << Read(dir / "log.txt");
  auto state = nlohmann::json::parse(Read(dir / "state.json"), nullptr, false);
  ASSERT_FALSE(state.is_discarded()) << Read(dir / "state.json");
  EXPECT_EQ(state["scene"], "SampleScene") << Read(dir / "log.txt");
  float px = 0;
  for (const auto& o : state["objects"])
    if (o["name"] == "Player") px = o["position"][0].get<float>();
  EXPECT_GT(px, 3.5f + 1.0f) << "holding D should walk the survivor right from his start";
  if (menuShot && levelShot) {
    EXPECT_GT(Colours(dir / "menu.png"), 50u) << "the start menu looks blank";
    EXPECT_GT(Colours(dir / "level.png"), 50u) << "the level looks blank";
  } else {
    std::cout << "[ note ] ImageMagick's import is missing: screenshot checks skipped\n";
  }
  fs::remove_all(dir);
}

TEST(GuiSmoke, KeyHeldInTheRealWindowWalksTheSurvivor) {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool missing (scripts/install-deps.sh installs them)";
  fs::path dir = fs::temp_directory_path() / ("refugio_gui_" + std::to_string(getpid()));
  fs::create_directories(dir);

  XServer x;
  std::string why;
  if (StartX(x, dir, &why).empty()) GTEST_SKIP() << "Xvfb did not start: " << why;
  pid_t game = Spawn({REFUGIO_DEV_BINARY, "--assets", REFUGIO_DEV_ASSETS_DIR, "--scene", "Pruebas", "--seconds", "8", "--dump-state", "--seed", "1", "--save",
                      (dir / "store.db").string()},
                     GameEnv(x), (dir / "state.json").string(), (dir / "log.txt").string());
  auto xdo = [&](const std::string& args) { return Xdo(x, args); };
  // Wait for the window, put the pointer in it (no window manager: focus follows the pointer).
  ASSERT_TRUE(WaitForWindow(x)) << Read(dir / "log.txt");
  std::this_thread::sleep_for(1500ms);
  xdo("search --name Refugio windowfocus");
  xdo("mousemove 640 300");
  xdo("keydown d");
  std::this_thread::sleep_for(2500ms);
  xdo("keyup d");
  const fs::path shot = dir / "screen.png";
  int grabbed = OnPath("import") ? std::system(("DISPLAY=" + x.display + " import -window root " + shot.string() +
                                                " >/dev/null 2>&1").c_str())
                                 : -1;
  int status = 0;
  waitpid(game, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << Read(dir / "log.txt");
  EXPECT_EQ(WEXITSTATUS(status), 0) << Read(dir / "log.txt");

  auto state = nlohmann::json::parse(Read(dir / "state.json"), nullptr, false);
  ASSERT_FALSE(state.is_discarded()) << Read(dir / "state.json");
  float x0 = -1.5f, x1 = x0;
  for (const auto& o : state["objects"])
    if (o["name"] == "Superviviente") x1 = o["position"][0].get<float>();
  EXPECT_GT(x1, x0 + 1.0f) << "holding D should walk the survivor right; log:\n" << Read(dir / "log.txt");

  if (grabbed != 0) {
    std::cout << "[ note ] ImageMagick's import is missing: screenshot check skipped\n";
  } else {
    EXPECT_GT(Colours(shot), 50u) << "the screen looks blank: " << shot;
  }
  fs::remove_all(dir);
}

TEST(GuiSmoke, EachControlKeyPressesItsControlInTheRealWindow) {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool missing (scripts/install-deps.sh installs them)";
  fs::path dir = fs::temp_directory_path() / ("refugio_gui_keys_" + std::to_string(getpid()));
  fs::create_directories(dir);
  XServer x;
  std::string why;
  if (StartX(x, dir, &why).empty()) GTEST_SKIP() << "Xvfb did not start: " << why;
  const fs::path record = dir / "record.json";
  // The road: the first level hides the interface while its opening lines play, so no key reaches it.
  pid_t game = Spawn({REFUGIO_BINARY, "--scene", "Carretera_3", "--seconds", "12", "--seed", "1", "--save",
                      (dir / "store.db").string(), "--record", record.string()},
                     GameEnv(x), "", (dir / "log.txt").string());
  ASSERT_TRUE(WaitForWindow(x)) << Read(dir / "log.txt");
  std::this_thread::sleep_for(2000ms);
  Xdo(x, "search --name Refugio windowfocus");
  Xdo(x, "mousemove 900 300");
  // Each key once, with time for a frame between them: the backpack opens and closes with Tab and I,
  // the pause menu opens with P and closes with Escape.
  for (const char* key : {"r", "q", "h", "Tab", "Tab", "i", "i", "p", "Escape"}) {
    Xdo(x, std::string("key ") + key);
    std::this_thread::sleep_for(300ms);
  }
  int status = 0;
  waitpid(game, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << Read(dir / "log.txt");
  EXPECT_EQ(WEXITSTATUS(status), 0) << Read(dir / "log.txt");
  auto doc = nlohmann::json::parse(Read(record), nullptr, false);
  ASSERT_FALSE(doc.is_discarded()) << Read(record);
  std::vector<std::string> presses;
  for (const auto& e : doc["events"])
    if (e.contains("press")) presses.push_back(e["press"].get<std::string>());
  // One press per key. Two keys may share a slow frame, so only the order within each kind is fixed.
  EXPECT_EQ(presses.size(), 9u) << Read(record) << "\nlog:\n" << Read(dir / "log.txt");
  auto count = [&](const char* name) { return std::count(presses.begin(), presses.end(), name); };
  EXPECT_EQ(count("BotonRecargar"), 1) << Read(record);
  EXPECT_EQ(count("BotonMedicina"), 2) << Read(record);
  // P pauses; Escape over the pause menu presses its back choice, Continue.
  EXPECT_EQ(count("BotonPausa"), 1) << Read(record);
  EXPECT_EQ(count("BotonReanudar"), 1) << Read(record);
  EXPECT_EQ(count("BotonMochila") + count("botonCerrarMochila"), 4) << Read(record);
  EXPECT_GE(count("botonCerrarMochila"), 1) << "Tab or I should close the open backpack: " << Read(record);
  fs::remove_all(dir);
}

// The settings rows for vsync and the frame-rate cap change how the running window paces its frames
// the moment they are pressed (the window logs each change), and are stored.
TEST(GuiSmoke, TheVsyncAndFrameRateRowsApplyAtOnceInTheRealWindow) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb missing (scripts/install-deps.sh installs it)";
  fs::path dir = fs::temp_directory_path() / ("refugio_gui_frames_" + std::to_string(getpid()));
  fs::create_directories(dir);
  XServer x;
  std::string why;
  if (StartX(x, dir, &why).empty()) GTEST_SKIP() << "Xvfb did not start: " << why;
  // Early frames, and time to spare: a loaded machine draws few frames a second.
  std::ofstream(dir / "script.json") << R"({"events": [{"at": 2, "press": "BotonOpciones"},
      {"at": 4, "press": "BotonAjustes"}, {"at": 6, "press": "BotonCambiarSincronia"},
      {"at": 8, "press": "BotonBajarLimiteFps"}, {"at": 10, "press": "BotonBajarLimiteFps"}]})";
  pid_t game = Spawn({REFUGIO_BINARY, "--seconds", "8", "--dump-store", "--save", (dir / "store.db").string(),
                      "--script", (dir / "script.json").string()},
                     GameEnv(x), (dir / "store.json").string(), (dir / "log.txt").string());
  int status = 0;
  waitpid(game, &status, 0);
  const std::string log = Read(dir / "log.txt");
  ASSERT_TRUE(WIFEXITED(status)) << log;
  EXPECT_EQ(WEXITSTATUS(status), 0) << log;
  // In order: the defaults at start, then each press.
  size_t at = 0;
  for (const char* line : {"Frames: vsync on, no cap", "Frames: vsync off, no cap", "Frames: vsync off, at most 240 a second",
                           "Frames: vsync off, at most 144 a second"}) {
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << "no '" << line << "' (in order) in the log:\n" << log;
  }
  auto store = nlohmann::json::parse(Read(dir / "store.json"), nullptr, false);
  ASSERT_FALSE(store.is_discarded()) << Read(dir / "store.json");
  EXPECT_EQ(store.dump().find("\"OpcionSincroniaVertical\":0") == std::string::npos, false) << store.dump();
  EXPECT_EQ(store.dump().find("\"OpcionLimiteFps\":144") == std::string::npos, false) << store.dump();
  fs::remove_all(dir);
}

// Every size change lays the game out again, in a real window under Xvfb without a window manager:
// fullscreen and back (where nobody resizes the window for the fullscreen state), and resizes to a
// phone's upright and sideways shapes. The window's real size (as X has it) and the size the game
// laid out for (its log) agree after each.
TEST(GuiSmoke, EverySizeChangeLaysTheGameOutAgain) {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool missing (scripts/install-deps.sh installs them)";
  fs::path dir = fs::temp_directory_path() / ("refugio_gui_sizes_" + std::to_string(getpid()));
  fs::create_directories(dir);
  XServer x;
  std::string why;
  if (StartX(x, dir, &why).empty()) GTEST_SKIP() << "Xvfb did not start: " << why;
  pid_t game = Spawn({REFUGIO_BINARY, "--size", "960x540", "--seconds", "16", "--seed", "1", "--save",
                      (dir / "store.db").string(), "--log", (dir / "game.log").string()},
                     GameEnv(x), "", (dir / "log.txt").string());
  ASSERT_TRUE(WaitForWindow(x)) << Read(dir / "log.txt");
  std::this_thread::sleep_for(1500ms);
  Xdo(x, "search --name Refugio windowfocus");
  Xdo(x, "mousemove 640 360");
  // The window's size as the X server has it.
  auto real = [&] {
    const std::string cmd = "DISPLAY=" + x.display + " xdotool search --name Refugio getwindowgeometry 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[256];
      while (fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    const auto at = out.find("Geometry: ");
    return at == std::string::npos ? std::string("?") : out.substr(at + 10, out.find('\n', at) - at - 10);
  };
  // The size the game last laid out for.
  auto laidOut = [&] {
    const std::string log = Read(dir / "game.log");
    const std::string mark = "Window: laid out for ";
    const auto at = log.rfind(mark);
    return at == std::string::npos ? std::string("?") : log.substr(at + mark.size(), log.find('\n', at) - at - mark.size());
  };
  struct Step {
    const char* what;
    std::string xdo;
    const char* size;
  };
  const Step steps[] = {{"fullscreen", "key F11", "1280x720"},
                        {"windowed again", "key F11", "960x540"},
                        {"upright", "search --name Refugio windowsize 540 1000", "540x1000"},
                        {"sideways", "search --name Refugio windowsize 1000 540", "1000x540"}};
  for (const Step& s : steps) {
    Xdo(x, s.xdo);
    std::this_thread::sleep_for(1200ms);
    EXPECT_EQ(real(), s.size) << s.what << ": the window";
    EXPECT_EQ(laidOut(), s.size) << s.what << ": the game's layout; log:\n" << Read(dir / "game.log");
  }
  int status = 0;
  waitpid(game, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << Read(dir / "log.txt");
  EXPECT_EQ(WEXITSTATUS(status), 0) << Read(dir / "log.txt");
  fs::remove_all(dir);
}

}  // namespace
