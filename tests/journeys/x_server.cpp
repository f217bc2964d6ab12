#include "journeys/x_server.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace pz::journey::x {

namespace {

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, Free>;

struct Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;

    explicit Connection(const std::string& display) {
        int screen_number = 0;
        c = xcb_connect(display.empty() ? nullptr : display.c_str(), &screen_number);
        if (xcb_connection_has_error(c) != 0) return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < screen_number && it.rem > 0; ++i) xcb_screen_next(&it);
        if (it.rem > 0) root = it.data->root;
    }
    ~Connection() {
        if (c != nullptr) xcb_disconnect(c);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool ok() const { return c != nullptr && xcb_connection_has_error(c) == 0 && root != 0; }

    xcb_atom_t atom(const char* name) const {
        Reply<xcb_intern_atom_reply_t> r(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
        return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // The window (or windows) a property of type WINDOW holds.
    std::vector<std::uint32_t> windows(xcb_window_t w, const char* property) const {
        const xcb_atom_t a = atom(property);
        if (a == XCB_ATOM_NONE) return {};
        Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, a, XCB_ATOM_WINDOW, 0, 4096), nullptr));
        if (!r || r->format != 32) return {};
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
        return {v, v + xcb_get_property_value_length(r.get()) / 4};
    }
};

// The connection of the journey's own display (DISPLAY), made on first use.
Connection& journey_display() {
    static Connection connection(std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "");
    return connection;
}

bool managed(const Connection& x) {
    if (!x.ok()) return false;
    const auto check = x.windows(x.root, "_NET_SUPPORTING_WM_CHECK");
    if (check.empty()) return false;
    const auto self = x.windows(check.front(), "_NET_SUPPORTING_WM_CHECK");
    return !self.empty() && self.front() == check.front();
}

}  // namespace

bool window_manager_running(const std::string& display) {
    const Connection x(display);
    return managed(x);
}

bool wait_for_window_manager(const std::string& display, int ms) {
    const Connection x(display);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!managed(x)) {
        if (!x.ok() || std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::vector<std::uint32_t> stacking_order() {
    Connection& x = journey_display();
    if (!x.ok()) return {};
    if (managed(x)) return x.windows(x.root, "_NET_CLIENT_LIST_STACKING");
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x.c, xcb_query_tree(x.c, x.root), nullptr));
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

bool real_click(QPoint global) {
    Connection& x = journey_display();
    if (!x.ok()) return false;
    const auto px = static_cast<std::int16_t>(global.x());
    const auto py = static_cast<std::int16_t>(global.y());
    xcb_test_fake_input(x.c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, x.root, px, py, 0);
    xcb_test_fake_input(x.c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(x.c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // A round trip: the server has taken the click when it answers.
    Reply<xcb_get_input_focus_reply_t> sync(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr));
    return sync != nullptr;
}

}  // namespace pz::journey::x
