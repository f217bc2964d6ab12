#include <QWidget>

// findChildren<Bare*>() would match every widget: Bare has no Q_OBJECT, so it is never looked up.
class Bare : public QWidget {
public:
    Bare() = default;
};

class Preview : public QWidget {
    Q_OBJECT

public:
    Preview() = default;
};

void close_previews(QWidget& main) {
    for (auto* p : main.findChildren<Preview*>()) p->close();
    if (auto* w = qobject_cast<QWidget*>(main.parentWidget())) (void)w;
    const char* text = "findChildren<Bare*>";
    (void)text;
}
