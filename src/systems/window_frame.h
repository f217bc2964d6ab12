// Window sizes as the systems windows give them: the outer size in twips, title bar and borders
// included (the client area is 120 twips narrower and 405 lower), and the open project's database
// for a window's own data controls.
#pragma once

#include "platform/jet/jet.h"

#include <QSize>

#include <memory>
#include <string>

class QWidget;

namespace pz {

constexpr int FRAME_WIDTH_TWIPS = 120;
constexpr int FRAME_HEIGHT_TWIPS = 405;

QSize outer_twips_size(const QWidget& window);
void set_outer_twips_size(QWidget& window, int width, int height);

// The main window's database when it holds that file, else the file opened anew.
std::shared_ptr<jet::Database> project_database(const std::string& path);

}  // namespace pz
