const std::string q = R"(SELECT *
  FROM NODE WHERE SYSTEM = ')" + system;
#include "pipe_sizing/engine/run.h"
