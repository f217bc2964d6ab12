#include "platform/forms/mdi.h"
#include "shell/windows/hooks.h"
