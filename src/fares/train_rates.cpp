#include "fares/train_rates.h"

#include <algorithm>
#include <cstdint>

#include "data/checked_record.h"
#include "data/record_fields.h"
#include "data/text_compare.h"
#include "fares/fare_text.h"

namespace tavra {
namespace {

void Raise(RunningPrice& price, double factor) {
  if (!price.Empty()) price.SetWhole(TruncToInt(RoundYuan(price.Amount() * factor)));
}

// A key of four units, as the train rows are, as one number: such keys order as their
// units do.
bool PackedKey(std::u16string_view t, uint64_t& packed) {
  if (t.size() != 4) return false;
  packed = uint64_t{t[0]} << 48 | uint64_t{t[1]} << 32 | uint64_t{t[2]} << 16 | t[3];
  return true;
}

}  // namespace

// Rows are sorted by key.
int FindTrainRate(const TimetableData& data, std::u16string_view trainRow) {
  const RecordTable& rates = data.Table(RateTable);
  int low = 0, high = std::min(data.rateCount, rates.size()) - 1;
  uint64_t wanted = 0, key4 = 0;
  const bool packed = PackedKey(trainRow, wanted);
  while (low <= high) {
    int mid = low + (high - low) / 2;
    std::u16string_view record = rates.Record(mid);
    std::u16string_view key = Field(record, rate_record::kTrain);
    bool greater;
    if (packed && PackedKey(key, key4)) {
      if (wanted == key4) return mid;
      greater = wanted > key4;
    } else {
      if (key == trainRow) return mid;
      greater = TextGreater(trainRow, key);
    }
    if (greater)
      low = mid + 1;
    else
      high = mid - 1;
  }
  return -1;
}

void ApplyTrainRates(FareState& q, std::u16string_view trainRow) {
  const int row = FindTrainRate(q.m_data, trainRow);
  if (row < 0) return;
  const CheckedRecord rate(q.m_data, RateTable, row, q.m_damage);
  // A common percentage above 0 applies to every class and overrides the other three.
  const double common = ReadAmount(rate.Digits(rate_record::kCommon));
  double hard = 1 + common * 0.01, soft = hard, berth = hard;
  if (!(common > 0)) {
    hard = PercentFactor(rate.Digits(rate_record::kHardSeat));
    soft = PercentFactor(rate.Digits(rate_record::kSoftSeat));
    berth = PercentFactor(rate.Digits(rate_record::kBerth));
  }
  q.m_prices.ForSeatsAndBerths(hard, soft, berth, berth, Raise);
}

}  // namespace tavra
