// The unit conversions of the pipe sizing run, in one place. The run computes in US customary
// units (ft, ft², acres, cfs, ft/s, minutes, in/hr); a metric project's values are converted where
// they enter and leave with these factors. They are the run's own, rounded as the run has always
// rounded them (3.2808, not 1 / 0.3048), so that its results do not shift; the storm tabulation
// keeps its own factors.
#pragma once

namespace pz::pipe_sizing {

inline constexpr double FEET_PER_METRE = 3.2808;             // m -> ft, and m/s -> ft/s
inline constexpr double SQUARE_FEET_PER_SQUARE_METRE = 10.7639;  // m² -> ft²
inline constexpr double ACRES_PER_HECTARE = 2.471;           // ha -> acres
inline constexpr double CFS_PER_CMS = 35.31467;              // m³/s -> cfs
inline constexpr double CMS_PER_CFS = 0.028317;              // cfs -> m³/s, inlet capacity check
inline constexpr double CMS_PER_CFS_LISTING = 0.02832;       // cfs -> m³/s, the sizing listing's Q column
inline constexpr double METRES_PER_FOOT = 0.3048;            // ft -> m, clearance

// Manning's equation in US customary units: V = (1.486 / n) R^(2/3) S^(1/2).
inline constexpr double MANNING_US = 1.486;

}  // namespace pz::pipe_sizing
