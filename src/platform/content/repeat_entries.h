#pragma once
// Repeated object entries in scene and template files: one entry of a `children` list written once
// and copied with numbered names, grid positions and per-copy values (assets/README.md, "Repeats").
//
//   {"repeat": RUN or [RUN, ...], "with": {name: value}, "entry": ENTRY}
//   RUN: {"from": 0, "count": 20, "grid": {"columns": 5, "origin": [x, y], "step": [dx, dy]},
//         "with": {name: value}, "each": [{name: value}, ...]}
//
// Each copy sees the variables `i` (its number: `from`, else one more than the copy before), `x` and
// `y` (its grid cell), then the repeat's `with`, the run's `with` and its row of `each`, later ones
// winning. In the copy's strings `{name}` becomes the variable's value; a string that is only
// `{name}` takes the value itself (a number stays a number). `{0}` and other non-names are left as
// they are (the placeholders of translated words).
#include <string>

#include "platform/scene/registry.h"

namespace rf {

/// True when `entry` (an element of a children list) is a repeat rather than one object.
bool IsRepeatEntry(const Json& entry);

/// What is wrong with a repeat: the field, as a path from the list ("[3].repeat[1].grid.columns"),
/// and why.
struct RepeatError {
  std::string field;
  std::string message;
};

/// The plain entries `list` (a children list) stands for, into `out` (an array): its repeats, nested
/// ones too, replaced by their copies, in order; other entries as they are. False on a malformed
/// repeat, with `*error` set.
bool ExpandRepeats(const Json& list, Json& out, RepeatError* error);

/// Expands every repeat in a whole scene or template document (its `objects` and `children` lists),
/// in place: for tools and tests that read the files without building them. False on a malformed
/// repeat, with `*error` as "children[2].children[3].repeat.count: ..." from the document's root.
bool ExpandRepeatsInDocument(Json& doc, std::string* error);

}  // namespace rf
