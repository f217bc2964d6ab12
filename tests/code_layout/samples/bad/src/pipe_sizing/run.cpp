#include <QtCore/QVector>
