// The report preview window: one page at a time at a chosen zoom, paging buttons, Print (Qt's
// print dialog, run through the window layer's modal runner so tests can answer it) and Save as
// PDF (file name through the file dialog service). It paints with ReportDocument::paint_page, the
// routine the printer and the PDF use. A top-level window that deletes itself when closed; it opens
// over its parent window's window area, within what is seen of it.
#pragma once

#include "platform/report/report_document.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace report {

// Q_OBJECT gives the window its own meta-object, so that findChildren<ReportPreview*> and
// qobject_cast find previews alone and not every widget.
class ReportPreview : public QWidget {
    Q_OBJECT

public:
    // Object name of the print dialog, for scripted dialogs in tests.
    static constexpr const char* PRINT_DIALOG_NAME = "ReportPrintDialog";

    ReportPreview(std::shared_ptr<const ReportDocument> document, const std::string& caption,
                  QWidget* parent = nullptr);

    const ReportDocument& document() const { return *document_; }
    int page() const { return page_; }                 // 0-based
    int zoom_percent() const { return zoom_; }

    // Handlers of the buttons and the zoom list.
    void first_page();
    void previous_page();
    void next_page();
    void last_page();
    void set_zoom_percent(int percent);                // 25 to 400
    void zoom_changed(int index);
    void print_report();
    void save_as_pdf();

    QPushButton* first_button = nullptr;
    QPushButton* previous_button = nullptr;
    QPushButton* next_button = nullptr;
    QPushButton* last_button = nullptr;
    QLabel* page_label = nullptr;
    QComboBox* zoom_box = nullptr;
    QPushButton* print_button = nullptr;
    QPushButton* pdf_button = nullptr;
    QPushButton* close_button = nullptr;

private:
    class PageView;
    std::shared_ptr<const ReportDocument> document_;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    int page_ = 0;
    int zoom_ = 100;

    void show_page(int page);
    // A file the report was not written to: the message, after a beep.
    void refuse(const std::string& message);
    // Sized and placed within the visible part of the parent's window (when it has one), within its
    // window area when it holds the main window's MDI area.
    void place_over_parent();
};

}  // namespace report
