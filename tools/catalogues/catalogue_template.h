#pragma once
// The translators' template, assets/i18n/refugio.pot: every text the player reads, collected from
// the scenes and templates as the game loads them, items.json, the code's Tr, TrFormat and
// TrPlural calls, and the packaging templates (desktop entry, metainfo). Each entry names where it is used (the object path in its scene or template, the
// item, the source line) and says, in a translator comment, where it is shown and how much room it
// has. scripts/update-catalogues.sh writes it; the content tests check it is up to date.
#include <string>
#include <vector>

namespace rf::catalogues {

/// One use of a text.
struct TextUse {
  std::string reference;  ///< "assets/scenes/MenuInicio.json:CanvasMenu/BotonContinuar/Texto", "src/app/app.cpp:31"
  std::string comment;    ///< where it is shown and how much room it has
  std::string context;    ///< msgctxt; usually empty
  std::string id;         ///< the Spanish source text
  bool plural = false;    ///< shown with a number: an entry with plural forms
};

/// Where to read from.
struct Sources {
  std::string contentDir;  ///< the game's content folder (scenes/, templates/, items.json), as the game sees it
  std::string sourceDir;   ///< the repository (src/ for the code; references are made relative to it)
};

/// Every use of a translatable text, in a fixed order: scenes, templates (each by file name), items,
/// code (by path and line). Files that do not parse are skipped (their own tests report them).
std::vector<TextUse> CollectTexts(const Sources& from);

/// The .pot text for those uses: one entry per (context, text), its references and comments in
/// order of use.
std::string TemplateText(const std::vector<TextUse>& uses);

/// The plain UiText labels of the scenes and templates (reference and text), which show the same
/// words in every language.
std::vector<TextUse> PlainTexts(const Sources& from);

}  // namespace rf::catalogues
