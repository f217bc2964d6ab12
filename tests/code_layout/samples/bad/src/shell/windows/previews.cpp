#include <QWidget>

class Preview : public QWidget {
public:
    Preview() = default;
};

void close_previews(QWidget& main) {
    for (auto* p : main.findChildren<Preview*>()) p->close();
    if (auto* p = qobject_cast<const Preview*>(main.parentWidget())) (void)p;
}
