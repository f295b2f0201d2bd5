#pragma once
// The lines already priced in one list, by everything the engine reads for a line: the
// train's class and fare plan, the fare distances, the distance, the train's RateTable row
// and the berth setting. A station's list holds many trains of one plan over one stretch
// (a whole timetable of them to the same terminus), and each such line is priced once.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "fares/fare_state.h"

namespace tavra {

class FareMemo {
 public:
  // Forgets every line: a new list begins.
  void Clear();

  // Takes the inputs of state's current line as the key of the calls below; false when
  // this line cannot be recalled or kept (it reads per-station fares, the query has met
  // damage already, the memo is full, or this list's lines seldom repeat).
  bool TakeKey(const FareState& state);
  // The prices of a line kept under the key into `line`: its eleven price texts and the
  // fare distances the engine leaves. False when no such line was kept.
  bool Recall(FareLine& line);
  // Keeps `line`, just priced, under the key, unless pricing it met damage. Recall reads
  // it again: it must stay in place and unchanged until Clear.
  void Keep(const FareState& state, const FareLine& line);
  // Lines recalled since Clear.
  size_t Recalled() const { return hits_; }

  static constexpr size_t kMostLines = 4096;
  // Lines looked up before a list that seldom repeats stops being keyed.
  static constexpr size_t kTrialLines = 64;

 private:
  static constexpr int kRateUnknown = -2;
  // The fields of the train record the fare routines read (class, attributes, fare kind
  // or plan row, air-conditioning; a plan row stands for the plan's whole record), the
  // line's fare distances and distance text, and the engine's settings; zero-filled, so
  // that equal keys are equal bytes.
  struct Key {
    std::array<char16_t, 11> train;
    std::array<char16_t, 8> distance;
    uint16_t distanceLength;
    std::array<int32_t, 7> segmentKm;
    int32_t allBerths, expressMultiple;
    int32_t zero = 0;  // to whole words for the hash
  };
  static_assert(std::has_unique_object_representations_v<Key> && sizeof(Key) % 8 == 0);
  struct Kept {
    uint64_t hash = 0;
    Key key;
    const FareLine* line = nullptr;
    std::u16string_view trainRow;  // the boarding call's TrainTable row
    int rateRow = kRateUnknown;    // its RateTable row, once looked up
  };
  // Whether `kept` has the key's inputs. The RateTable rows are looked up only for keys
  // that are equal otherwise, so that a line priced for the first time searches no table.
  bool Matches(Kept& kept);
  void Grow();

  const TimetableData* data_ = nullptr;
  Key key_{};
  uint64_t keyHash_ = 0;
  std::u16string_view trainRow_;
  int rateRow_ = kRateUnknown;

  std::vector<Kept> lines_;
  std::vector<uint32_t> slots_;    // open addressing: 1 + index into lines_, 0 for none
  size_t lookups_ = 0, hits_ = 0;  // in this list
};

}  // namespace tavra
