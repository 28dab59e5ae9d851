#pragma once
// The plural rule of a language as a catalogue's header states it:
//   "Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);"
// The expression is the C subset gettext uses: n, whole numbers, ( ), ! * / % + - < <= > >= == !=
// && || and ?:. It is read once and evaluated for each number shown.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

class PluralRule {
 public:
  /// One form, for every n (a language without plurals, or a catalogue without the header line).
  PluralRule() = default;
  /// Reads the value of a Plural-Forms header ("nplurals=2; plural=(n != 1);"). Null, with the
  /// reason in `error`, when it does not read or a number it gives would pick no form.
  static std::optional<PluralRule> Parse(std::string_view value, std::string* error);

  /// How many forms an entry of this language has.
  int forms() const { return forms_; }
  /// The form to show for `n`: 0 .. forms() - 1.
  int FormFor(uint64_t n) const;

  /// The value of "Plural-Forms:" in a catalogue header, or empty when the header has none.
  static std::string_view HeaderValue(std::string_view header);

 private:
  struct Node {
    char op = 'n';  // 'n' the number, '#' a constant, else an operator (see Eval)
    uint64_t value = 0;
    int a = -1, b = -1, c = -1;  // operands, indices into nodes_
  };
  uint64_t Eval(int node, uint64_t n) const;
  int forms_ = 1;
  std::vector<Node> nodes_;
  int root_ = -1;
  friend class PluralRuleParser;
};

}  // namespace rf
