// Program entry: starts the application and its main window.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pymo Zq v3");
    return 0;
}
