#include "platform/forms/placement.h"

#include "platform/forms/mdi.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QMdiArea>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace forms {

namespace {

QRect screen_area(const QWidget* near) {
    QScreen* screen = near != nullptr && near->screen() != nullptr ? near->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QMargins frame_margins(const QWidget& w) {
    const QRect f = w.frameGeometry();
    const QRect g = w.geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

bool framed(const QWidget& w) { return !frame_margins(w).isNull(); }

// The main window, once it is shown.
const QWidget* shown_main_window() {
    const QMdiArea* area = mdi_area();
    return area != nullptr && area->window()->isVisible() ? area->window() : nullptr;
}

// The frame of a top-level window: its own once a window manager has framed it; before that (not
// shown yet, or shown and not yet framed) the main window's, which the window manager framed alike.
QMargins frame_of(const QWidget& outer) {
    if (!outer.isWindow()) return {};
    if (framed(outer) || outer.windowFlags().testFlag(Qt::FramelessWindowHint)) return frame_margins(outer);
    const QWidget* main = shown_main_window();
    return main != nullptr && main != &outer ? frame_margins(*main) : QMargins();
}

// The outer size: with its frame for a top-level window.
QSize outer_size(const QWidget& outer) {
    const QMargins m = frame_of(outer);
    return outer.size().grownBy(m);
}

// The top left that puts a rectangle of `size` whole inside `area`, as near `wanted` as it can;
// one larger than the area goes to the area's top left.
QPoint inside(const QRect& area, QSize size, QPoint wanted) {
    const int x = std::max(area.left(), std::min(wanted.x(), area.left() + area.width() - size.width()));
    const int y = std::max(area.top(), std::min(wanted.y(), area.top() + area.height() - size.height()));
    return {x, y};
}

void shrink_to(QWidget& outer, const QRect& area) {
    const QSize frame = outer_size(outer) - outer.size();
    const QSize room = area.size() - frame;
    const QSize now = outer.size();
    if (now.width() > room.width() || now.height() > room.height())
        outer.resize(std::min(now.width(), room.width()), std::min(now.height(), room.height()));
}

std::map<QString, QPoint>& remembered() {
    static std::map<QString, QPoint> places;
    return places;
}

// Remembers where each followed window moves to, as an offset in its area.
class PlaceFollower : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move) {
            auto* w = static_cast<QWidget*>(watched);
            remembered()[w->objectName()] = offset_in_view(*w);
        }
        return false;
    }
};

// A top-level window placed before it was first shown learns its frame (a window manager's
// decoration) once the window manager has framed it, after it is shown: it is kept in view once
// more when it is shown and again once its own frame is known.
class FrameCheck : public QObject {
public:
    explicit FrameCheck(Oversize oversize) : oversize_(oversize) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = static_cast<QWidget*>(watched);
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || ((type == QEvent::Move || type == QEvent::Resize) && w->isVisible())) {
            // Without a window manager (no frame on the main window) no frame comes.
            const QWidget* main = shown_main_window();
            if (framed(*w) || main == nullptr || !framed(*main)) w->removeEventFilter(this);
            keep_in_view(*w, oversize_);
        }
        return false;
    }

private:
    Oversize oversize_;
};

FrameCheck& frame_check(Oversize oversize) {
    // They live as long as the program.
    static FrameCheck* keep = new FrameCheck(Oversize::Keep);
    static FrameCheck* shrink = new FrameCheck(Oversize::Shrink);
    return oversize == Oversize::Shrink ? *shrink : *keep;
}

std::vector<QPointer<QWidget>>& floating_windows() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

// The shown floating windows, in the coordinates of the parent of a child window's frame.
std::vector<QRect> floating_over(const QWidget& parent) {
    std::vector<QRect> rects;
    auto& windows = floating_windows();
    std::erase_if(windows, [](const QPointer<QWidget>& w) { return w.isNull(); });
    for (const QPointer<QWidget>& w : windows) {
        if (!w->isVisible()) continue;
        const QRect seen = w->frameGeometry();
        rects.emplace_back(parent.mapFromGlobal(seen.topLeft()), seen.size());
    }
    return rects;
}

// The rectangles of `area` clear of every floating rectangle: for each floating rectangle that
// cuts a part, the part's pieces left of, right of, above and below it (overlapping; together
// they hold every largest free rectangle).
std::vector<QRect> free_parts(const QRect& area, const std::vector<QRect>& floating) {
    std::vector<QRect> parts{area};
    for (const QRect& f : floating) {
        std::vector<QRect> next;
        for (const QRect& p : parts) {
            if (!p.intersects(f)) {
                next.push_back(p);
                continue;
            }
            for (const QRect& piece : {QRect(QPoint(p.left(), p.top()), QPoint(f.left() - 1, p.bottom())),
                                       QRect(QPoint(f.right() + 1, p.top()), QPoint(p.right(), p.bottom())),
                                       QRect(QPoint(p.left(), p.top()), QPoint(p.right(), f.top() - 1)),
                                       QRect(QPoint(p.left(), f.bottom() + 1), QPoint(p.right(), p.bottom()))})
                if (piece.isValid()) next.push_back(piece);
        }
        parts = std::move(next);
    }
    return parts;
}

// The shown floating windows a child window's frame keeps clear of; none for a top-level window.
std::vector<QRect> floating_for(const QWidget& outer) {
    if (outer.isWindow() || outer.parentWidget() == nullptr) return {};
    return floating_over(*outer.parentWidget());
}

bool holds(const QRect& part, QSize size) { return part.width() >= size.width() && part.height() >= size.height(); }

QPoint centred_in(const QRect& area, QSize size, double divisor) {
    return area.topLeft() + QPoint((area.width() - size.width()) / 2,
                                   static_cast<int>(std::lround(area.height() / divisor - size.height() / 2.0)));
}

PlaceFollower& follower() {
    static PlaceFollower* f = new PlaceFollower;   // lives as long as the program
    return *f;
}

// The floating windows go with the main window's visible area when the main window moves (a window
// manager moves it after it is shown; the user drags it) and when it is shown (windows placed while
// it was hidden were placed in the screen's area), keeping their places in it.
class MainFollower : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void start(QWidget& main) {
        if (followed_ == &main) return;
        if (followed_) followed_->removeEventFilter(this);
        followed_ = &main;
        main.installEventFilter(this);
        last_ = visible_area();
    }

private:
    QPointer<QWidget> followed_;
    QRect last_;
};

void follow_main_window() {
    static MainFollower* f = new MainFollower;   // lives as long as the program
    if (QMdiArea* area = mdi_area()) f->start(*area->window());
}

}  // namespace

bool MainFollower::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched != followed_ || (type != QEvent::Move && type != QEvent::Show)) return false;
    const QRect now = visible_area();
    const QPoint by = now.topLeft() - last_.topLeft();
    last_ = now;
    if (by.isNull()) return false;
    auto& windows = floating_windows();
    std::erase_if(windows, [](const QPointer<QWidget>& w) { return w.isNull(); });
    for (const QPointer<QWidget>& w : windows) {
        w->move(w->pos() + by);
        keep_in_view(*w);
    }
    return false;
}

QRect visible_area() {
    QMdiArea* area = mdi_area();
    if (area == nullptr || !area->isVisible()) return screen_area(area);
    const QWidget* viewport = area->viewport();
    const QRect seen(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    const QRect on_screen = seen.intersected(screen_area(area));
    return on_screen.isEmpty() ? screen_area(area) : on_screen;
}

QRect placement_area(const QWidget& outer) {
    if (!outer.isWindow() && outer.parentWidget() != nullptr) return outer.parentWidget()->rect();
    return visible_area();
}

void place_in_view(QWidget& outer, QPoint offset, Oversize oversize) {
    const QRect area = placement_area(outer);
    if (area.isEmpty()) return;
    if (oversize == Oversize::Shrink) shrink_to(outer, area);
    outer.move(inside(area, outer_size(outer), area.topLeft() + offset));
    if (outer.isWindow() && !outer.isVisible()) {
        for (Oversize o : {Oversize::Keep, Oversize::Shrink}) outer.removeEventFilter(&frame_check(o));
        outer.installEventFilter(&frame_check(oversize));
    }
}

void keep_in_view(QWidget& outer, Oversize oversize) { place_in_view(outer, offset_in_view(outer), oversize); }

void centre_in_view(QWidget& outer, double divisor, Oversize oversize) {
    const QRect area = placement_area(outer);
    if (oversize == Oversize::Shrink) shrink_to(outer, area);
    const QSize size = outer_size(outer);
    place_in_view(outer, centred_clear_of(area, size, floating_for(outer), divisor) - area.topLeft(), oversize);
}

void keep_clear_after_growing(QWidget& outer) {
    const QRect area = placement_area(outer);
    const QRect now(outer.pos(), outer_size(outer));
    place_in_view(outer, nearest_clear_of(area, now, floating_for(outer)) - area.topLeft());
}

void keep_clear_of(QWidget& floating) {
    auto& windows = floating_windows();
    if (std::find(windows.begin(), windows.end(), &floating) == windows.end()) windows.emplace_back(&floating);
    follow_main_window();
}

QPoint centred_clear_of(const QRect& area, QSize size, const std::vector<QRect>& floating, double divisor) {
    const QRect* best = nullptr;
    const std::vector<QRect> parts = free_parts(area, floating);
    for (const QRect& p : parts) {
        if (holds(p, size) && (best == nullptr || p.width() * p.height() > best->width() * best->height())) best = &p;
    }
    if (best == nullptr) return centred_in(area, size, divisor);
    return inside(*best, size, centred_in(*best, size, divisor));
}

QPoint nearest_clear_of(const QRect& area, const QRect& window, const std::vector<QRect>& floating) {
    QPoint best = inside(area, window.size(), window.topLeft());
    long long best_distance = -1;
    for (const QRect& p : free_parts(area, floating)) {
        if (!holds(p, window.size())) continue;
        const QPoint at = inside(p, window.size(), window.topLeft());
        const QPoint d = at - window.topLeft();
        const long long distance = 1LL * d.x() * d.x() + 1LL * d.y() * d.y();
        if (best_distance < 0 || distance < best_distance) {
            best = at;
            best_distance = distance;
        }
    }
    return best;
}

void place_bottom_right(QWidget& outer) {
    const QRect area = placement_area(outer);
    place_in_view(outer, QPoint(area.width(), area.height()));
}

void open_in_view(QWidget& window) {
    if (window.testAttribute(Qt::WA_Moved)) {
        keep_in_view(window);
        return;
    }
    if (window.layout() != nullptr) window.adjustSize();
    centre_in_view(window);
}

QPoint offset_in_view(const QWidget& outer) { return outer.pos() - placement_area(outer).topLeft(); }

bool restore_place(QWidget& window) {
    window.removeEventFilter(&follower());
    const auto it = remembered().find(window.objectName());
    if (it != remembered().end()) place_in_view(window, it->second);
    window.installEventFilter(&follower());
    return it != remembered().end();
}

void forget_places() { remembered().clear(); }

namespace {

// Runs its action once, at the first exposure of the window it watches or when its time is up.
class SettleWatch : public QObject {
public:
    SettleWatch(QWidget& window, std::function<void()> then, int ms) : QObject(&window), then_(std::move(then)) {
        if (QWindow* handle = window.windowHandle()) {
            if (handle->isExposed()) {
                run();
                return;
            }
            handle->installEventFilter(this);
        }
        QTimer::singleShot(ms, this, [this] { run(); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) run();
        return false;
    }

private:
    void run() {
        if (done_) return;
        done_ = true;
        // From the event loop, not inside the exposure's handling.
        QTimer::singleShot(0, this, [this] {
            auto then = std::move(then_);
            deleteLater();
            if (then) then();
        });
    }
    std::function<void()> then_;
    bool done_ = false;
};

}  // namespace

void when_settled(QWidget& window, std::function<void()> then, int ms) { new SettleWatch(window, std::move(then), ms); }

}  // namespace forms
