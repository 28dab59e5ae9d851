// The generated sprites: every manifest entry exists as a readable PNG, and every
// picture path the game asks for by id is in the manifest.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

const std::string kSprites = std::string(REFUGIO_ASSETS_DIR) + "/sprites/";

// Reads one path per line, skipping blank lines and merging duplicates. A manifest that cannot be
// opened gives an empty set, not an error.
std::set<std::string> readManifest() {
  std::ifstream in(kSprites + "manifest.txt");
  std::set<std::string> paths;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) paths.insert(line);
  return paths;
}

TEST(Sprites, EveryManifestEntryIsAReadablePng) {
  std::set<std::string> paths = readManifest();
  // Without this, a missing or empty manifest would pass, as the loop below would check nothing.
  ASSERT_FALSE(paths.empty()) << "no entries in " << kSprites << "manifest.txt";
  for (const std::string& p : paths) {
    // Entries carry no extension: "Armas/AK" is looked up as Armas/AK.png under the sprites
    // folder.
    std::string file = kSprites + p + ".png";
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr) << file << ": " << IMG_GetError();
    EXPECT_GT(s->w, 0) << file;
    EXPECT_GT(s->h, 0) << file;
    SDL_FreeSurface(s);
  }
}

// Looks only for the names in the manifest; that each entry has a loadable PNG is checked by the
// test above.
TEST(Sprites, ItemPicturesOfTheHudAreDrawn) {
  const char* required[] = {
      "Armas/M16", "Armas/SKS", "Armas/M4A1", "Armas/AK", "Armas/AK74", "Armas/AR15", "Armas/AN94",
      "Armas/Colt1911", "Armas/DESERT EAGLE", "Armas/PistolaDefault", "Armas/SVD", "Armas/FAMAS",
      "Armas/FN F2000", "Armas/FN FAL", "Armas/FN MINIMI", "Armas/GALIL", "Armas/HK23", "Armas/M72",
      "Armas/M32", "Armas/M79", "Armas/Mosin Nagant", "Armas/Bizon", "Armas/RPG7", "Armas/RPD", "Armas/RPK",
      "Armas/RPK74", "Armas/M1903", "Armas/Winchester_1300", "Armas/Zastava M72",
      "Medicinas/BolsaSangre", "Medicinas/Jeringuilla", "Medicinas/Pastillas", "Medicinas/Pizza",
      "Medicinas/Burguer", "Medicinas/Salchichas", "Medicinas/Frankfurt", "Medicinas/Pescado",
      "Medicinas/Ampollas", "Medicinas/Sandwich", "Medicinas/Filete", "Medicinas/Sushi",
      "Medicinas/Bote Pastillas", "Medicinas/Antiestaminico", "Medicinas/Bolsa Patatas", "Medicinas/Botiquin",
      "Medicinas/Wrap", "Medicinas/Pollo", "Medicinas/Nachos", "Medicinas/Lata Atun", "Medicinas/Vacio",
  };
  std::set<std::string> paths = readManifest();
  for (const char* p : required) EXPECT_TRUE(paths.count(p)) << p << " is missing from the manifest";
}

TEST(Sprites, EmptyMedicinePictureIsFullyTransparent) {
  std::string file = kSprites + "Medicinas/Vacio.png";
  SDL_Surface* s = IMG_Load(file.c_str());
  ASSERT_NE(s, nullptr) << file << ": " << IMG_GetError();
  // Whatever format the PNG was loaded in, this gives four bytes per pixel in the order R, G, B,
  // A, so alpha is at offset 3. The result is a new surface, so the loaded one can be freed at
  // once.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  ASSERT_NE(rgba, nullptr);
  const auto* px = static_cast<const uint8_t*>(rgba->pixels);
  // Counts every pixel whose alpha is not 0, so even a faint one fails the test. Rows are stepped
  // by pitch, in bytes, because a row may be padded beyond w * 4: with a pitch of 64, the alpha of
  // x 2, y 1 is at 64 + 8 + 3 = 75.
  int opaque = 0;
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x) opaque += px[y * rgba->pitch + x * 4 + 3] != 0;
  SDL_FreeSurface(rgba);
  EXPECT_EQ(opaque, 0);
}

}  // namespace
