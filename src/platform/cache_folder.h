#pragma once
// The user's cache folder: what the program may forget and work out again.
#include <string>

namespace tavra {

// $XDG_CACHE_HOME/tavra when that is an absolute path, else $HOME/.cache/tavra when HOME
// is one; empty when neither is (nothing is cached). A relative folder would depend on
// where the program happens to be started. The folder is not made here.
std::string UserCacheFolder();

}  // namespace tavra
