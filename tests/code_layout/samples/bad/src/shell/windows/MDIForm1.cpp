#include "shell/windows/hooks.h"
#include "editor/windows/EDIT_NR.h"
#include "hydraulics/engine/results.h"
