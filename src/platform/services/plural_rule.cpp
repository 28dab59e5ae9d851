/*
 * Turns the value of a gettext Plural-Forms header into an expression tree and evaluates that tree
 * to choose a plural form for a count. HeaderValue cuts the value out of a header, Parse reads the
 * form count and has the parser build the tree, and FormFor evaluates it for one number. The nodes
 * sit in one vector inside the rule and name their operands by index, operands before the node
 * that uses them. In the parser a negative index means failure and is handed up unchanged, so each
 * result must be checked before it becomes an operand.
 */
#include "platform/services/plural_rule.h"

#include <cctype>

namespace rf {

// Recursive descent over the expression, by C's precedence: ?: (right to left), ||, &&, == !=,
// < <= > >=, + -, * / %, unary !, then n, numbers and parentheses.
class PluralRuleParser {
 public:
  PluralRuleParser(std::string_view text, PluralRule& rule) : s_(text), rule_(rule) {}

  int Expression() {
    // Real rules nest a few levels (Arabic's five ?: in a row); a deeper one is refused before it
    // can exhaust the stack.
    Nesting nest(depth_);
    // Parentheses, both branches of ?: and chains of ! share this one counter.
    if (depth_ > 50) return Fail("expression nested too deeply");
    int cond = Binary(0);
    if (cond < 0 || !Eat('?')) return cond;
    int yes = Expression();
    if (yes < 0) return -1;
    if (!Eat(':')) return Fail("':' expected after '?'");
    // Recursing here groups to the right: a ? b : c ? d : e reads as a ? b : (c ? d : e).
    int no = Expression();
    if (no < 0) return -1;
    return Add('?', 0, cond, yes, no);
  }
  bool AtEnd() {
    Space();
    return p_ == s_.size();
  }
  size_t pos() const { return p_; }
  const std::string& error() const { return error_; }
  // Keeps the first message only, and returns -1 so that a caller can fail and return in one
  // statement. Positions count from 1.
  int Fail(const std::string& why) {
    if (error_.empty()) error_ = why + " at character " + std::to_string(p_ + 1);
    return -1;
  }

 private:
  // Restores the depth on every way out, early failure returns included.
  struct Nesting {
    explicit Nesting(int& d) : depth(++d) {}
    ~Nesting() { --depth; }
    int& depth;
  };
  // Binary operators by level, lowest first; two-character ones before their one-character prefixes.
  static constexpr const char* kLevels[][4] = {
      {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
  // Must equal the number of rows in kLevels; at this level Binary hands over to Unary.
  static constexpr int kLevelCount = 6;

  // Each level reads its operands from the next tighter one, so n%10==1 compares the finished n%10
  // with 1. The loop folds to the left: 10-4-3 becomes (10-4)-3.
  int Binary(int level) {
    if (level == kLevelCount) return Unary();
    int left = Binary(level + 1);
    while (left >= 0) {
      Space();
      const char* found = nullptr;
      for (const char* op : kLevels[level]) {  // "<=" is tried before "<"
        // Rows with fewer than four operators are padded with null, hence the test of op.
        if (op && s_.substr(p_, std::char_traits<char>::length(op)) == op) {
          found = op;
          break;
        }
      }
      if (!found) break;
      p_ += std::char_traits<char>::length(found);
      int right = Binary(level + 1);
      if (right < 0) return -1;
      left = Add(Code(found), 0, left, right);
    }
    return left;
  }
  int Unary() {
    Space();
    if (p_ < s_.size() && s_[p_] == '!' && !(p_ + 1 < s_.size() && s_[p_ + 1] == '=')) {
      ++p_;
      // A run of ! recurses without passing through Expression, so it has to count its own depth.
      Nesting nest(depth_);
      if (depth_ > 50) return Fail("expression nested too deeply");
      int a = Unary();
      return a < 0 ? -1 : Add('!', 0, a);
    }
    if (Eat('(')) {
      int e = Expression();
      if (e < 0) return -1;
      if (!Eat(')')) return Fail("')' expected");
      return e;
    }
    // An n that starts a longer word is refused: n%10 passes, nplurals does not.
    if (p_ < s_.size() && s_[p_] == 'n' && (p_ + 1 == s_.size() || !std::isalnum(static_cast<unsigned char>(s_[p_ + 1])))) {
      ++p_;
      return Add('n', 0);
    }
    if (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) {
      uint64_t v = 0;
      while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) {
        // Tested before the multiplication, so v peaks at 10000000009 and cannot overflow.
        if (v > 1000000000u) return Fail("number too large");
        v = v * 10 + static_cast<uint64_t>(s_[p_++] - '0');
      }
      return Add('#', v);
    }
    return Fail(p_ == s_.size() ? "the expression ends too early" : "unexpected '" + std::string(1, s_[p_]) + "'");
  }
  // != and <= need codes of their own, since their first characters already stand for unary ! and
  // <.
  static char Code(std::string_view op) {
    if (op == "||") return '|';
    if (op == "&&") return '&';
    if (op == "==") return '=';
    if (op == "!=") return 'x';
    if (op == "<=") return 'l';
    if (op == ">=") return 'g';
    return op[0];  // < > + - * / %
  }
  void Space() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t')) ++p_;
  }
  // Skips blanks even when it returns false.
  bool Eat(char c) {
    Space();
    if (p_ < s_.size() && s_[p_] == c) {
      ++p_;
      return true;
    }
    return false;
  }
  // The cap also bounds Eval's recursion: a long n+n+n... builds a deep tree without raising
  // depth_.
  int Add(char op, uint64_t value, int a = -1, int b = -1, int c = -1) {
    if (rule_.nodes_.size() > 500) return Fail("expression too long");
    rule_.nodes_.push_back({op, value, a, b, c});
    return static_cast<int>(rule_.nodes_.size()) - 1;
  }

  std::string_view s_;
  size_t p_ = 0;
  PluralRule& rule_;
  std::string error_;
  int depth_ = 0;
};

uint64_t PluralRule::Eval(int node, uint64_t n) const {
  const Node& d = nodes_[static_cast<size_t>(node)];
  switch (d.op) {
    case 'n': return n;
    case '#': return d.value;
    case '!': return Eval(d.a, n) == 0;
    // Handled before both operands are computed below, so only the chosen branch runs.
    case '?': return Eval(d.a, n) != 0 ? Eval(d.b, n) : Eval(d.c, n);
    case '|': return Eval(d.a, n) != 0 || Eval(d.b, n) != 0;
    case '&': return Eval(d.a, n) != 0 && Eval(d.b, n) != 0;
    default: break;
  }
  uint64_t a = Eval(d.a, n), b = Eval(d.b, n);
  switch (d.op) {
    case '=': return a == b;
    case 'x': return a != b;
    case '<': return a < b;
    case '>': return a > b;
    case 'l': return a <= b;
    case 'g': return a >= b;
    case '+': return a + b;
    // Unsigned: n-2 for n=1 wraps to 2^64-1.
    case '-': return a - b;
    case '*': return a * b;
    case '/': return b == 0 ? 0 : a / b;  // gettext's rules never divide by zero; a bad one picks form 0
    case '%': return b == 0 ? 0 : a % b;
    default: return 0;
  }
}

int PluralRule::FormFor(uint64_t n) const {
  if (root_ < 0) return 0;
  uint64_t form = Eval(root_, n);
  // Parse tries only counts below 1200. With two forms, n/1000 passes there, yet gives 2 for
  // n=2000, which falls back to form 0 here.
  return form < static_cast<uint64_t>(forms_) ? static_cast<int>(form) : 0;
}

std::optional<PluralRule> PluralRule::Parse(std::string_view value, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<PluralRule> {
    if (error) *error = "Plural-Forms: " + why;
    return std::nullopt;
  };
  size_t np = value.find("nplurals");
  // Starts past the 8 letters of "nplurals", which itself contains "plural". The count must
  // therefore come before the expression.
  size_t pl = value.find("plural", np == std::string_view::npos ? 0 : np + 8);
  if (np == std::string_view::npos) return fail("no nplurals=");
  if (pl == std::string_view::npos) return fail("no plural=");
  // For "nplurals=2; plural=(n != 1);" this yields "2" and "(n != 1)". Without a closing ';' the
  // text runs to the end.
  auto after = [&](size_t at) {  // the text after "key =" up to the next ';'
    size_t eq = value.find('=', at);
    size_t end = value.find(';', eq == std::string_view::npos ? at : eq);
    if (eq == std::string_view::npos) return std::string_view{};
    return value.substr(eq + 1, end == std::string_view::npos ? std::string_view::npos : end - eq - 1);
  };
  std::string_view count = after(np), expr = after(pl);
  while (!count.empty() && count.front() == ' ') count.remove_prefix(1);
  while (!count.empty() && count.back() == ' ') count.remove_suffix(1);
  if (count.empty() || count.size() > 1 || count[0] < '1' || count[0] > '9')
    return fail("nplurals must be a number from 1 to 9, not \"" + std::string(count) + "\"");
  PluralRule rule;
  rule.forms_ = count[0] - '0';
  PluralRuleParser parser(expr, rule);
  rule.root_ = parser.Expression();
  // Expression stops at the first thing it cannot use, so "n n" would otherwise pass as plain n.
  if (rule.root_ >= 0 && !parser.AtEnd()) rule.root_ = parser.Fail("unexpected text after the expression");
  if (rule.root_ < 0) return fail("plural=" + std::string(expr) + ": " + parser.error());
  // Every number must pick one of the forms the header promises; the rules repeat every 1000.
  for (uint64_t n = 0; n < 1200; ++n) {
    // Uses Eval because FormFor would hide a bad form as 0. With nplurals=2, plural=n is refused
    // at n=2.
    uint64_t form = rule.Eval(rule.root_, n);
    if (form >= static_cast<uint64_t>(rule.forms_))
      return fail("plural= gives form " + std::to_string(form) + " for n=" + std::to_string(n) + " but nplurals=" +
                  std::to_string(rule.forms_));
  }
  return rule;
}

// The result is a view into `header` and lives only as long as that text; it is empty when the
// field is absent.
std::string_view PluralRule::HeaderValue(std::string_view header) {
  size_t at = header.find("Plural-Forms:");
  if (at == std::string_view::npos) return {};
  std::string_view rest = header.substr(at + 13);
  size_t nl = rest.find('\n');
  return rest.substr(0, nl);
}

}  // namespace rf
