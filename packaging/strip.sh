#!/bin/sh
# strip FILE...: strips as Debian's dh_strip does, also the .comment and .note sections (the
# compiler's name, nothing the program needs), which plain strip keeps.
exec strip --remove-section=.comment --remove-section=.note "$@"
