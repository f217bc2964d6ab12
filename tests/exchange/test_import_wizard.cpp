// The import wizard and its link window, offscreen.
#include "exchange/IPORTGPK.h"

#include <gtest/gtest.h>
