#pragma once
// What the terminal program knows of the columns of its lists (the result list, the stop
// list, the transfer list) by their shown names: the English name that csv, json and
// --columns use, and how much a reader on a narrow terminal needs the column.
#include <string>
#include <string_view>

namespace tavra::cli {

// The English name of a column ("train" for 车次); a column not known keeps its name.
std::string ColumnKey(std::u16string_view shown);

// 0: always shown (train, stations, times, running time); then the prices, the distance,
// the class, origin and terminus; the rest last.
int ColumnPriority(std::u16string_view shown);

// True for the price columns of the result list.
bool IsPriceColumn(std::u16string_view shown);

}  // namespace tavra::cli
