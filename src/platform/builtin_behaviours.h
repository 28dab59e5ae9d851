#pragma once
// The engine's own behaviour types register themselves by name when their file is linked in. The
// platform library is an ordinary archive, so a program links a file only when it uses something
// defined there; this function uses every such file, so scene files can name them all.
namespace rf {
/// Called by the engine's constructor; does nothing at run time.
void LinkBuiltinBehaviours();
}  // namespace rf
