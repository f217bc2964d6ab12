#include <QDialog>
#include "pipe_sizing/engine/run.h"
#include "shell/windows/hooks.h"
#include "hydraulics/engine/results.h"
#include "renumber/engine/run.h"
