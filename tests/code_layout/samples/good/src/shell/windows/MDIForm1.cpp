#include <QMainWindow>
#include "shell/windows/hooks.h"
#include "export/engine/export_engine.h"
