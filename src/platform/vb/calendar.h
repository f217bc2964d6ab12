// Civil dates (proleptic Gregorian) as day numbers, and the runtime's date serial epoch.
#pragma once

namespace vb {

// Days from 1 January 1970 to the civil date y-m-d (m 1..12, d 1..31), and back.
long long days_from_civil(long long y, unsigned m, unsigned d);
void civil_from_days(long long z, long long& y, unsigned& m, unsigned& d);

// A date serial counts days from 30 December 1899; this is that day in days from 1 January 1970.
constexpr long long SERIAL_EPOCH = -25569;

}  // namespace vb
