/*
 * Turns priced legs into a journey's prices: for each class, the sum of every leg's price, and a
 * lowest fare made of each leg's cheapest carried price. Sum decides whether a class is carried
 * from a leg's shown field but adds the price field it is given, so a sleeper's composite gates
 * the sums of its separate berth prices. PriceJourneys builds one row per ride of each plan, in
 * ride order, and prices those rows.
 */
#include "journeys/journey_prices.h"

#include <algorithm>
#include <limits>

#include "fares/fare_text.h"

namespace tavra {
namespace {

constexpr char16_t kNotCarried[] = u"－";

bool Carried(std::u16string_view text) {
  // An empty field or "－" means the leg does not carry that class.
  return !text.empty() && text != kNotCarried;
}

// The sum of one price of every leg; "－" unless every leg carries the class, told by
// `carried` (a berth's shown composite says whether a leg has the berths at all).
std::u16string Sum(const std::vector<ResultRow>& legs, std::u16string ResultRow::*shown,
                   std::u16string ResultRow::*price) {
  double sum = 0;
  for (const ResultRow& leg : legs) {
    // One leg without the class makes the whole journey's price for it "－"; the remaining legs are
    // not read.
    if (!Carried(leg.*shown)) return kNotCarried;
    sum += ReadAmount(leg.*price);
  }
  return PriceText(sum);
}

}  // namespace

JourneyPrices SumPrices(const std::vector<ResultRow>& legs) {
  using R = ResultRow;
  JourneyPrices p;
  p.hardSeat = Sum(legs, &R::hardSeat, &R::hardSeat);
  p.softSeat = Sum(legs, &R::softSeat, &R::softSeat);
  p.secondClass = Sum(legs, &R::secondClass, &R::secondClass);
  p.firstClass = Sum(legs, &R::firstClass, &R::firstClass);
  // All three berth sums test the same hardSleeper composite, so they are either all carried or
  // all "－"; the middle and lower sums are appended only when carried, giving
  // "upper/middle/lower".
  p.hardSleeper = Sum(legs, &R::hardSleeper, &R::hardSleeperUpper);
  if (p.hardSleeper != kNotCarried)
    p.hardSleeper += u"/" + Sum(legs, &R::hardSleeper, &R::hardSleeperMiddle) + u"/" +
                     Sum(legs, &R::hardSleeper, &R::hardSleeperLower);
  p.softSleeper = Sum(legs, &R::softSleeper, &R::softSleeperUpper);
  if (p.softSleeper != kNotCarried)
    p.softSleeper += u"/" + Sum(legs, &R::softSleeper, &R::softSleeperLower);

  double lowest = 0;
  for (const ResultRow& leg : legs) {
    // Stays at the maximum only when the leg carries no class or berth at all.
    double cheapest = std::numeric_limits<double>::max();
    auto consider = [&](const std::u16string& shown, const std::u16string& price) {
      if (Carried(shown)) cheapest = std::min(cheapest, ReadAmount(price));
    };
    consider(leg.hardSeat, leg.hardSeat);
    consider(leg.softSeat, leg.softSeat);
    consider(leg.secondClass, leg.secondClass);
    consider(leg.firstClass, leg.firstClass);
    for (const std::u16string* berth :
         {&leg.hardSleeperUpper, &leg.hardSleeperMiddle, &leg.hardSleeperLower})
      consider(leg.hardSleeper, *berth);
    for (const std::u16string* berth : {&leg.softSleeperUpper, &leg.softSleeperLower})
      consider(leg.softSleeper, *berth);
    if (cheapest == std::numeric_limits<double>::max()) {
      // -1 marks a leg with no fare, so no journey-wide lowest fare exists. For example, leg 1
      // with hardSeat 50 and secondClass 80 gives 50, and leg 2 with only soft berths 200 and 220
      // gives 200, so the lowest fare is 250.
      lowest = -1;
      break;
    }
    lowest += cheapest;
  }
  // With no legs the loop never runs and lowest stays 0, which is shown as "－" rather than as a
  // zero price.
  p.lowest = legs.empty() || lowest < 0 ? std::u16string(kNotCarried) : PriceText(lowest);
  return p;
}

std::vector<Journey> PriceJourneys(const std::vector<JourneyPlan>& plans,
                                   const RideRowBuilder& build) {
  std::vector<Journey> journeys;
  journeys.reserve(plans.size());
  for (const JourneyPlan& plan : plans) {
    Journey& j = journeys.emplace_back();
    j.plan = plan;
    for (const Ride& ride : plan.rides) j.rows.push_back(build(ride));
    j.prices = SumPrices(j.rows);
  }
  return journeys;
}

}  // namespace tavra
