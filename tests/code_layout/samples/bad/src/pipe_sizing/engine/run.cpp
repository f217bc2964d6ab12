#include <QtCore/QVector>
#include "pipe_sizing/windows/PIPESIZ2.h"
#include "platform/forms/mdi.h"
#include "platform/jet/jet.h"
