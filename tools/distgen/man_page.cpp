/*
 * Builds the manual page as one roff string, section by section in reading order. Fixed prose
 * carries its roff escapes already, while long option names, value names, help texts and exit
 * meanings from the game's tables pass through Roff first. Those tables are read on each call, so
 * the page follows a change there without an edit here.
 */
#include "app/option_table.h"
#include "packaging_files.h"

namespace distgen {

namespace {
// Text for roff: backslashes and minus signs escaped, a line break read as a space.
std::string Roff(const std::string& s) {
  // Working character by character keeps the added backslashes from being escaped again: a-b\c
  // becomes a\-b\ec.
  std::string o;
  for (char c : s) {
    if (c == '\\') o += "\\e";
    else if (c == '-') o += "\\-";
    else if (c == '\n') o += ' ';
    else o += c;
  }
  // A line may not start with a control character.
  if (!o.empty() && (o[0] == '.' || o[0] == '\'')) o = "\\&" + o;
  // Guarding the first character is enough, because the loop has turned line breaks into spaces
  // and the result is one line.
  return o;
}
}  // namespace

std::string ManPage(const std::string& version, const std::string& date) {
  std::string m;
  m += ".TH REFUGIO 6 \"" + date + "\" \"refugio " + version + "\" \"Games\"\n";
  m += ".SH NAME\nrefugio \\- top\\-down zombie\\-survival shooter\n";
  m += ".SH SYNOPSIS\n.B refugio\n[\\fIOPTION\\fR]...\n";
  // The literals join without separators, so a piece that stops mid-sentence needs its trailing
  // space, and a request such as .PP needs a line break before it, since roff sees requests only
  // at the start of a line.
  m += ".SH DESCRIPTION\n"
       "Refugio is a single\\-player survival shooter seen from above: find food, weapons and medicine in "
       "the houses, shops and schools of a town overrun by zombies, fight your way through them and bring "
       "what you find back to your shelter.\n"
       ".PP\n"
       "It plays with keyboard and mouse (WASD walks, the mouse aims while its button is held), with a "
       "gamepad (left stick walks, right stick aims) or with touch. F11 or Alt+Enter switches to full screen.\n"
       ".PP\n"
       "Without a window (\\fB\\-\\-headless\\fR) the game runs on simulated time, which is how input "
       "scripts are replayed and the bot plays for tests and measurements.\n";
  m += ".SH OPTIONS\n";
  // .TP takes the next line as the tag and what follows as the indented text, so head must stay on
  // one line. Short name h, long name help and no value give \fB\-h\fR, \fB\-\-help\fR.
  for (const rf::OptionSpec& o : rf::OptionTable()) {
    m += ".TP\n";
    std::string head = o.shortName ? "\\fB\\-" + std::string(1, o.shortName) + "\\fR, " : std::string();
    head += "\\fB\\-\\-" + Roff(o.name) + "\\fR";
    if (o.value) head += " \\fI" + Roff(o.value) + "\\fR";
    m += head + "\n" + Roff(o.help) + "\n";
  }
  m += ".PP\nAn option that takes a value accepts both \\fB\\-\\-option\\fR \\fIVALUE\\fR and "
       "\\fB\\-\\-option\\fR=\\fIVALUE\\fR.\n";
  m += ".SH EXIT STATUS\n";
  for (const rf::ExitCodeSpec& e : rf::ExitCodeTable()) m += ".TP\n.B " + std::to_string(e.code) + "\n" + Roff(e.meaning) + "\n";
  m += ".SH ENVIRONMENT\n"
       ".TP\n.BR LANGUAGE \", \" LC_ALL \", \" LC_MESSAGES \", \" LANG\n"
       "The display language until one is chosen in the game: the first of the preferred languages the "
       "game has (for example LANGUAGE=de:fr gives French).\n"
       ".TP\n.BR XDG_DATA_HOME \", \" XDG_STATE_HOME \", \" XDG_CONFIG_HOME\n"
       "Where the save, the logs and the player's own files are (see FILES).\n";
  m += ".SH FILES\n"
       ".TP\n.I $XDG_DATA_HOME/refugio/settings.db\n"
       "The saved game and the options (default \\fI~/.local/share/refugio/settings.db\\fR).\n"
       ".TP\n.I $XDG_STATE_HOME/refugio/refugio.log\n"
       "The debug log of the last run; \\fIrefugio.log.1\\fR and on are the runs before it "
       "(default folder \\fI~/.local/state/refugio\\fR).\n"
       ".TP\n.I $XDG_STATE_HOME/refugio/crash\\-*.txt\n"
       "What happened when the game crashed, with a backtrace; the game names the file when it happens.\n"
       ".TP\n.I $XDG_CONFIG_HOME/refugio/gamecontrollerdb.txt\n"
       "Extra gamepad mappings in SDL's format, read at start (default folder \\fI~/.config/refugio\\fR).\n";
  m += ".SH COPYRIGHT\nThe game's code, pictures and sounds are under the MIT licence; see "
       "\\fI/usr/share/doc/refugio/copyright\\fR.\n";
  return m;
}

}  // namespace distgen
