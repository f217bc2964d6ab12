#include <QDialog>
#include "pipe_sizing/run.h"
