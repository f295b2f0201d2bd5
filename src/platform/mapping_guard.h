#pragma once
// A file mapped into memory that another program cuts short while it is mapped would end
// this one with SIGBUS at the first read past its new end. A page of a guarded mapping that
// faults so is replaced by a cleared one and the mapping marked cut, so that what was made
// of it can be refused; any other SIGBUS goes where it went before.
#include <cstddef>

namespace tavra {

// Guards the `bytes` at `begin`; returns the guard's number, or -1 when the guards are all
// taken or the handler cannot be installed (the caller then reads the file instead).
int GuardMapping(const void* begin, size_t bytes);
// True when a page of the guarded mapping was found cut off its file.
bool MappingCut(int guard);
// Ends the guard, before the mapping goes.
void EndGuard(int guard);

}  // namespace tavra
