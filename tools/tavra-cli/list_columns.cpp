/*
 * Maps the shown names of the result, stop and transfer lists' columns to English keys and display
 * priorities. All three functions look the name up in one table. An unknown column keeps its shown
 * name as its key, gets the last priority and is no price column.
 */
#include "list_columns.h"

#include "platform/utf8.h"

namespace tavra::cli {
namespace {

struct KnownColumn {
  std::u16string_view shown;
  const char* key;
  int priority;
};

// IsPriceColumn recognises prices only by this priority, so a non-price column given priority 1
// would be treated as a price.
constexpr int kPricePriority = 1;
constexpr int kLastPriority = 5;

// Keys need not be unique: 里程 and 总里程 are both km, so turning a key back into a column takes the
// first match among the columns a list has.
constexpr KnownColumn kColumns[] = {
    // The result list.
    {u"车次", "train", 0},
    {u"发站", "from", 0},
    {u"发时", "depart", 0},
    {u"到站", "to", 0},
    {u"到时", "arrive", 0},
    {u"始发-终到", "originTerminus", 4},
    {u"列车等级", "class", 3},
    {u"里程", "km", 2},
    {u"历时", "duration", 0},
    {u"硬座", "hardSeat", kPricePriority},
    {u"软座", "softSeat", kPricePriority},
    {u"二等", "secondClass", kPricePriority},
    {u"一等", "firstClass", kPricePriority},
    {u"硬卧上中下", "hardSleeper", kPricePriority},
    {u"软卧上/下", "softSleeper", kPricePriority},
    // The stop list.
    {u"序", "stop", 0},
    {u"车站", "station", 0},
    {u"天数", "day", kLastPriority},
    {u"时速", "speed", kLastPriority},
    // The transfer list.
    {u"总里程", "km", kLastPriority},
    {u"里程1", "kmFirstLeg", kLastPriority},
    {u"里程2", "kmSecondLeg", kLastPriority},
    {u"中转到达", "trainsFirstLeg", kLastPriority},
    {u"中转出发", "trainsSecondLeg", kLastPriority},
};

// Linear search by exact shown name; lists are short enough that no index is kept.
const KnownColumn* Find(std::u16string_view shown) {
  for (const KnownColumn& c : kColumns)
    if (c.shown == shown) return &c;
  return nullptr;
}

}  // namespace

std::string ColumnKey(std::u16string_view shown) {
  const KnownColumn* c = Find(shown);
  // Unknown names are converted to UTF-8 unchanged, so CSV and JSON still get a usable name.
  return c ? c->key : Utf16ToUtf8(shown);
}

int ColumnPriority(std::u16string_view shown) {
  const KnownColumn* c = Find(shown);
  return c ? c->priority : kLastPriority;
}

bool IsPriceColumn(std::u16string_view shown) {
  const KnownColumn* c = Find(shown);
  return c && c->priority == kPricePriority;
}

}  // namespace tavra::cli
