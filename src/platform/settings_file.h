#pragma once
// Where the settings file is written: through its symbolic links, so that a linked file
// stays a link and its target gets the content, and after the temporary files that killed
// writers left beside it are gone.
#include <string>

namespace tavra {

// `path` with its symbolic links followed (relative links against the link's folder); the
// path itself when it is no link or does not exist, the last link's target when that does
// not exist yet. False with `error` set for a loop of links.
bool FollowLinks(const std::string& path, std::string& out, std::string& error);

// Removes the files "<name of file>.tmp<PID>" beside `file` (those WriteFileAtomically
// writes) whose PID is no living process, or that are older than a few minutes (a killed
// writer's PID may be in use again).
void RemoveStaleTempFiles(const std::string& file);

}  // namespace tavra
