#include "platform/report/report_preview.h"

#include "platform/forms/mdi.h"
#include "platform/forms/message_box.h"
#include "platform/forms/services.h"
#include "platform/printer/painter_printer.h"
#include "platform/report/crystal_error_text.h"
#include "platform/report/report_error.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace report {

namespace {

constexpr double TWIPS_PER_SCREEN_PIXEL = 15.0;
constexpr int ZOOMS[] = {50, 75, 100, 125, 150, 200};

}  // namespace

// The page at the window's zoom: 15 twips to a pixel at 100 %.
class ReportPreview::PageView : public QWidget {
public:
    PageView(const ReportDocument& document, QWidget* parent) : QWidget(parent), document_(document) {}

    void set_page(int page, int zoom) {
        page_ = page;
        const QSizeF s = document_.page_size() / TWIPS_PER_SCREEN_PIXEL * (zoom / 100.0);
        setFixedSize(s.toSize());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        document_.paint_page(p, page_, QRectF(rect()));
    }

private:
    const ReportDocument& document_;
    int page_ = 0;
};

ReportPreview::ReportPreview(std::shared_ptr<const ReportDocument> document, const std::string& caption,
                             QWidget* parent)
    // A dialog-type window (not modal): kept above the window it opens over, as a plain window of
    // its own is not (a click on the main window would hide it there).
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      document_(std::move(document)) {
    setObjectName(QStringLiteral("ReportPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(caption.empty() ? document_->title() : caption));

    first_button = new QPushButton(QStringLiteral("|<"), this);
    first_button->setToolTip(QStringLiteral("First page"));
    previous_button = new QPushButton(QStringLiteral("<"), this);
    previous_button->setToolTip(QStringLiteral("Previous page"));
    next_button = new QPushButton(QStringLiteral(">"), this);
    next_button->setToolTip(QStringLiteral("Next page"));
    last_button = new QPushButton(QStringLiteral(">|"), this);
    last_button->setToolTip(QStringLiteral("Last page"));
    page_label = new QLabel(this);
    zoom_box = new QComboBox(this);
    for (int z : ZOOMS) zoom_box->addItem(QStringLiteral("%1%").arg(z), z);
    zoom_box->setCurrentIndex(2);
    print_button = new QPushButton(QStringLiteral("Print..."), this);
    pdf_button = new QPushButton(QStringLiteral("Save as PDF..."), this);
    close_button = new QPushButton(QStringLiteral("Close"), this);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{first_button, previous_button, next_button, last_button})
        bar->addWidget(w);
    bar->addWidget(page_label);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    bar->addWidget(zoom_box);
    bar->addStretch();
    bar->addWidget(print_button);
    bar->addWidget(pdf_button);
    bar->addWidget(close_button);

    view_ = new PageView(*document_, this);
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setWidget(view_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(first_button, &QPushButton::clicked, this, &ReportPreview::first_page);
    connect(previous_button, &QPushButton::clicked, this, &ReportPreview::previous_page);
    connect(next_button, &QPushButton::clicked, this, &ReportPreview::next_page);
    connect(last_button, &QPushButton::clicked, this, &ReportPreview::last_page);
    connect(zoom_box, &QComboBox::currentIndexChanged, this, &ReportPreview::zoom_changed);
    connect(print_button, &QPushButton::clicked, this, &ReportPreview::print_report);
    connect(pdf_button, &QPushButton::clicked, this, &ReportPreview::save_as_pdf);
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);

    const QSizeF page_px = document_->page_size() / TWIPS_PER_SCREEN_PIXEL;
    resize(static_cast<int>(page_px.width()) + 60, std::min(900, static_cast<int>(page_px.height()) + 90));
    place_over_parent();
    show_page(0);
}

void ReportPreview::place_over_parent() {
    if (parentWidget() == nullptr) return;
    // Within what is seen of the parent window's window area (below its menus and tool bar, which
    // stay in reach): a page larger than that scrolls. The preview's frame is taken to be as wide as
    // the parent's.
    const QWidget* top = parentWidget()->window();
    QRect area = top->geometry();
    if (const QMdiArea* windows = forms::mdi_area(); windows != nullptr && windows->window() == top)
        area = QRect(windows->viewport()->mapToGlobal(QPoint(0, 0)), windows->viewport()->size());
    if (const QScreen* screen = top->screen()) area &= screen->availableGeometry();
    const QSize frame = top->frameGeometry().size() - top->geometry().size();
    const QSize room = area.size() - frame;
    if (room.isEmpty()) return;
    resize(size().boundedTo(room));
    move(area.left() + std::max(0, (room.width() - width()) / 2), area.top() + std::max(0, (room.height() - height()) / 2));
}

void ReportPreview::show_page(int page) {
    page_ = std::clamp(page, 0, std::max(0, document_->page_count() - 1));
    view_->set_page(page_, zoom_);
    page_label->setText(QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(document_->page_count()));
    first_button->setEnabled(page_ > 0);
    previous_button->setEnabled(page_ > 0);
    next_button->setEnabled(page_ + 1 < document_->page_count());
    last_button->setEnabled(page_ + 1 < document_->page_count());
}

void ReportPreview::first_page() { show_page(0); }
void ReportPreview::previous_page() { show_page(page_ - 1); }
void ReportPreview::next_page() { show_page(page_ + 1); }
void ReportPreview::last_page() { show_page(document_->page_count() - 1); }

void ReportPreview::set_zoom_percent(int percent) {
    zoom_ = std::clamp(percent, 25, 400);
    show_page(page_);
}

void ReportPreview::zoom_changed(int index) {
    if (index >= 0) set_zoom_percent(zoom_box->itemData(index).toInt());
}

void ReportPreview::print_report() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(document_->orientation() == Orientation::Landscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
    printer.setDocName(QString::fromStdString(document_->title()));
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QString::fromLatin1(PRINT_DIALOG_NAME));
    dialog.setMinMax(1, document_->page_count());
    if (forms::services().dialogs().run(dialog) != QDialog::Accepted) return;
    // Printed to a file: never over the open project or the seed.
    if (const std::string kept = prn::kept_output_refusal(printer); !kept.empty()) {
        refuse(kept);
        return;
    }
    try {
        document_->print(printer);
    } catch (const OutputFileError& e) {
        refuse(e.message());
    } catch (const ReportError& e) {
        CRYSTAL_ERROR_TEXT(e.number(), document_->title());
    }
}

void ReportPreview::save_as_pdf() {
    forms::FileDialogRequest request;
    request.mode = forms::FileDialogMode::Save;
    request.title = "Save Report as PDF";
    request.filter = "PDF Files (*.pdf)|*.pdf|All files (*.*)|*.*";
    request.file_name = document_->title() + ".pdf";
    request.default_ext = "pdf";
    request.overwrite_prompt = true;
    auto path = forms::services().file_dialog().choose(request);
    if (!path) return;
    try {
        document_->write_pdf(*path);
    } catch (const OutputFileError& e) {
        refuse(e.message());
    } catch (const ReportError& e) {
        CRYSTAL_ERROR_TEXT(e.number(), document_->title());
    }
}

void ReportPreview::refuse(const std::string& message) {
    forms::Beep();
    forms::MsgBox(message, forms::Buttons::OkOnly, forms::Icon::Exclamation, document_->title());
}

}  // namespace report
