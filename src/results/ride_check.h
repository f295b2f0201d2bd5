#pragma once
// The ride check lives with the other data rules (the loader applies it to every run).
#include "data/ride_rules.h"
