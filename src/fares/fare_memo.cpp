#include "fares/fare_memo.h"

#include <algorithm>
#include <cstring>

#include "fares/train_fare_attributes.h"
#include "fares/train_rates.h"
#include "format/record_layouts.h"

namespace tavra {
namespace {

// The price texts the engine writes, in one order for keeping and recalling.
constexpr std::array<std::u16string FareLine::*, 11> kPriceTexts = {
    &FareLine::hardSeat,          &FareLine::softSeat,         &FareLine::firstClass,
    &FareLine::secondClass,       &FareLine::hardSleeper,      &FareLine::hardSleeperUpper,
    &FareLine::hardSleeperMiddle, &FareLine::hardSleeperLower, &FareLine::softSleeper,
    &FareLine::softSleeperUpper,  &FareLine::softSleeperLower};

// A hash of the key's bytes, eight at a time.
uint64_t HashKey(const void* key, size_t bytes) {
  uint64_t hash = 0x9E3779B97F4A7C15u;
  for (size_t at = 0; at < bytes; at += 8) {
    uint64_t word;
    std::memcpy(&word, static_cast<const char*>(key) + at, sizeof word);
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 32;
  }
  return hash;
}

// Copies `field` of `record` to `out`; the caller has checked the record's length.
template <const RecordField& field>
char16_t* CopyField(std::u16string_view record, char16_t* out) {
  constexpr size_t length = field.Length();
  std::memcpy(out, record.data() + field.pos, length * sizeof(char16_t));
  return out + length;
}

}  // namespace

void FareMemo::Clear() {
  if (!lines_.empty()) std::fill(slots_.begin(), slots_.end(), 0);
  lines_.clear();
  lookups_ = hits_ = 0;
}

bool FareMemo::TakeKey(const FareState& state) {
  // A line priced after damage may have read wrong amounts; the query is void anyway.
  if (state.m_damage.Found() || lines_.size() >= kMostLines) return false;
  // A list whose lines seldom repeat is priced line by line, without keys.
  if (lookups_ >= kTrialLines && hits_ * 4 < lookups_) return false;
  const TrainInfo& train = state.m_train;
  // Kinds 7 and 8 read fixed fares by station and train; such lines are priced each time.
  for (int k = 0; k < 6; ++k) {
    const std::u16string_view kind = FareKind(train, k);
    if (kind.size() == 1 && (kind[0] == u'7' || kind[0] == u'8')) return false;
  }

  const std::u16string_view record =
      train.row >= 0 ? state.m_data.Table(TrainTable).Record(train.row) : std::u16string_view();
  const FareLine& line = *state.m_pLine;
  using namespace train_record;
  static_assert(kClass.Length() + kAttributes.Length() + kFareKind.Length() + kFarePlan.Length() +
                    kAirCon.Length() ==
                std::tuple_size_v<decltype(key_.train)>);
  if (record.size() < kAirCon.pos + kAirCon.Length() ||
      line.distanceText.size() > key_.distance.size())
    return false;
  char16_t* at = key_.train.data();
  at = CopyField<kClass>(record, at);
  at = CopyField<kAttributes>(record, at);
  at = CopyField<kFareKind>(record, at);
  at = CopyField<kFarePlan>(record, at);
  CopyField<kAirCon>(record, at);
  key_.distance.fill(0);
  std::copy(line.distanceText.begin(), line.distanceText.end(), key_.distance.begin());
  key_.distanceLength = static_cast<uint16_t>(line.distanceText.size());
  key_.segmentKm = line.segmentKm;
  key_.allBerths = state.m_nAllBerths;
  key_.expressMultiple = state.m_nExpressMultiple;
  keyHash_ = HashKey(&key_, sizeof key_);
  // The train's own percentages apply by its RateTable row, which Matches compares.
  data_ = &state.m_data;
  trainRow_ = state.m_fromStop.train;
  rateRow_ = kRateUnknown;
  return true;
}

bool FareMemo::Matches(Kept& kept) {
  if (kept.hash != keyHash_ || std::memcmp(&kept.key, &key_, sizeof key_) != 0) return false;
  if (kept.trainRow == trainRow_) return true;
  if (rateRow_ == kRateUnknown) rateRow_ = FindTrainRate(*data_, trainRow_);
  if (kept.rateRow == kRateUnknown) kept.rateRow = FindTrainRate(*data_, kept.trainRow);
  return kept.rateRow == rateRow_;
}

bool FareMemo::Recall(FareLine& line) {
  ++lookups_;
  if (slots_.empty()) return false;
  const size_t mask = slots_.size() - 1;
  for (size_t s = keyHash_ & mask; slots_[s] != 0; s = (s + 1) & mask) {
    Kept& kept = lines_[slots_[s] - 1];
    if (!Matches(kept)) continue;
    ++hits_;
    for (std::u16string FareLine::*text : kPriceTexts) line.*text = kept.line->*text;
    line.segmentKm = kept.line->segmentKm;
    return true;
  }
  return false;
}

void FareMemo::Grow() {
  // At most half full, so that a search ends soon at an empty slot.
  slots_.assign(std::max<size_t>(64, slots_.size() * 2), 0);
  const size_t mask = slots_.size() - 1;
  for (size_t i = 0; i < lines_.size(); ++i) {
    size_t s = lines_[i].hash & mask;
    while (slots_[s] != 0) s = (s + 1) & mask;
    slots_[s] = static_cast<uint32_t>(i + 1);
  }
}

void FareMemo::Keep(const FareState& state, const FareLine& line) {
  if (state.m_damage.Found()) return;
  if ((lines_.size() + 1) * 2 > slots_.size()) Grow();
  // Lines of one key but other RateTable rows are kept side by side.
  const size_t mask = slots_.size() - 1;
  size_t s = keyHash_ & mask;
  while (slots_[s] != 0) s = (s + 1) & mask;
  lines_.push_back({keyHash_, key_, &line, trainRow_, rateRow_});
  slots_[s] = static_cast<uint32_t>(lines_.size());
}

}  // namespace tavra
