#pragma once
// Cold loads: the operating system keeps the files a load read in its page cache, so a second load
// reads memory, not the disk. Between repetitions the benchmarks of a first entry drop the cached
// pages of every content file (the pictures, scenes, maps, templates, catalogues), as after a reboot
// or a long time away; no privileges needed (the pages are clean, the kernel just forgets them).
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace rf::bench {

/// Drops the page cache of every file under `dir` (links followed); returns the files dropped.
inline int DropCachedFiles(const std::string& dir) {
  namespace fs = std::filesystem;
  int dropped = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, fs::directory_options::follow_directory_symlink, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    if (::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0) ++dropped;
    ::close(fd);
  }
  return dropped;
}

}  // namespace rf::bench
