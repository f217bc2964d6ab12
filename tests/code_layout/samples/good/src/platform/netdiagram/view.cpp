#include <QGraphicsView>
#include "platform/forms/mdi.h"
#include "palette/engine/file.h"
