// Windows with one instance: created on first use, dropped when unloaded.
//
//   class ABOUT : public QDialog, public forms::SingleInstance<ABOUT> { ... };
//   ABOUT::instance()   the window, created (and its load step run) when not loaded
//   ABOUT::loaded()     whether it exists
//   ABOUT::unload()     destroys it (its unload step runs in the destructor), and its frame when it
//                       is a child window of the main window
//
// show_modal<T>() creates the window, runs it modally through the dialog runner and unloads it.
// A modeless window that closes itself destroys itself (WA_DeleteOnClose); the pointer here then
// clears on its own.
#pragma once

#include "platform/forms/services.h"

#include <QDialog>
#include <QMdiSubWindow>
#include <QPointer>

namespace forms {

template <class T>
class SingleInstance {
public:
    static T& instance() {
        auto& p = slot();
        if (p.isNull()) p = new T();
        return *p;
    }
    static bool loaded() { return !slot().isNull(); }
    static void unload() {
        T* p = slot().data();
        slot().clear();
        // A child window takes its frame along (left alone the frame would stay, empty, in the MDI
        // area): hidden now, dropped from the event loop, as the window may be unloaded from inside
        // a handler of its own that its frame runs.
        QMdiSubWindow* frame = p != nullptr ? qobject_cast<QMdiSubWindow*>(p->parentWidget()) : nullptr;
        delete p;
        if (frame != nullptr) {
            frame->hide();
            frame->deleteLater();
        }
    }

protected:
    static QPointer<T>& slot() {
        static QPointer<T> p;
        return p;
    }
};

// Shows window T modally and drops it when it closes. Returns the dialog's result code.
template <class T>
int show_modal() {
    T& window = T::instance();
    int result = services().dialogs().run(window);
    T::unload();
    return result;
}

}  // namespace forms
