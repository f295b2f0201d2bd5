#pragma once
// How connections prints its journeys: a table for people, tsv and json for scripts.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "journeys/journey.h"

namespace tavra::cli {

// One line per leg with its journey's number; a journey with changes adds a line 全程 with
// the whole journey. Only the columns that fit `width` terminal columns (0: every one),
// the journey number, waits, changes and lowest fare always among them. Then 共:N.
void PrintJourneyTable(std::FILE* out, const std::vector<Journey>& journeys, int width);

// One line per leg (see kJourneyTsvColumns in connections_output.cpp), then 共:N.
void PrintJourneyTsv(std::FILE* out, const std::vector<Journey>& journeys, bool header);

// RFC 4180: the tsv's columns, named in camel case as the lists' csv names them
// (journey_depart as journeyDepart), with a header and without the count.
void PrintJourneyCsv(std::FILE* out, const std::vector<Journey>& journeys);

// {"journeys": [...], "count": N, "omitted": M, "maxChanges": K}: each journey with depart,
// arrive ("HH:MM"), days, minutes, km, changes, waits, lowestFare, prices and legs; M the
// journeys found that --limit left out, K the changes the journeys were searched with.
nlohmann::ordered_json JourneysJson(const std::vector<Journey>& journeys, int maxChanges,
                                    size_t omitted);

}  // namespace tavra::cli
