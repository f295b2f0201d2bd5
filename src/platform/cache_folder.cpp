/*
 * Picks the per-user cache folder from XDG_CACHE_HOME, then HOME, taking only absolute paths.
 */
#include "platform/cache_folder.h"

#include <cstdlib>

namespace tavra {

std::string UserCacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return std::string(cache) + "/tavra";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/tavra";
  return {};
}

}  // namespace tavra
