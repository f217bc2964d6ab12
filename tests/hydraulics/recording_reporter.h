// The recording reporter now lives with the shared test fixtures; this name stays for the tests
// that still include it from here.
#pragma once

#include "support/recording_reporter.h"
