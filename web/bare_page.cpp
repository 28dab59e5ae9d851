// The browser test's yardstick: a page that does nothing but clear and present an SDL canvas each
// frame, built like the game's page. Its frame's work and its first frame are measured as the
// game's are (refugio_test_state gives the same fields).
#include <SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

SDL_Renderer* g_renderer = nullptr;
std::vector<double> g_workMs;
double g_firstFrameAt = -1;
int g_frame = 0;

void Frame() {
  const double t0 = emscripten_get_now();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(g_renderer, 20, 24, 32, 255);
  SDL_RenderClear(g_renderer);
  SDL_RenderPresent(g_renderer);
  if (g_workMs.size() < 600) g_workMs.push_back(emscripten_get_now() - t0);
  if (g_firstFrameAt < 0) g_firstFrameAt = emscripten_get_now();
  ++g_frame;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* refugio_test_state() {
  static std::string text;
  std::vector<double> w = g_workMs;
  std::sort(w.begin(), w.end());
  double sum = 0;
  for (double v : w) sum += v;
  auto at = [&](size_t i) { return w.empty() ? 0.0 : w[std::min(i, w.size() - 1)]; };
  text = "{\"scene\":\"bare\",\"frame\":" + std::to_string(g_frame) + ",\"frames\":" + std::to_string(w.size()) +
         ",\"workMean\":" + std::to_string(w.empty() ? 0.0 : sum / double(w.size())) +
         ",\"workMedian\":" + std::to_string(at(w.size() / 2)) + ",\"workP90\":" + std::to_string(at(w.size() * 9 / 10)) +
         ",\"firstMenuAt\":" + std::to_string(g_firstFrameAt) + "}";
  return text.c_str();
}

int main() {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE);
  g_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  emscripten_set_main_loop(Frame, 0, true);
  return 0;
}
