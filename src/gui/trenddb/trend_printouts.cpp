/*
 * Draws a window's controls with painter calls of its own rather than copying its pixels, so a
 * printout or preview gets text and chart vectors at the printer's resolution. PaintWindowImage
 * maps the window's form area onto a target rectangle and walks the widget tree through
 * PaintChildren, which hands each child to the painter for its kind. WindowPage fits that image to
 * a page for PrintPage or PreviewPage. The print entry points hold an hourglass only during the
 * job, and TellWhereItWent then reports a failure or the PDF written.
 */
#include "gui/trenddb/trend_printouts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "core/base/printing.h"
#include "core/trenddb/record_list_report.h"
#include "gui/platform/bar_chart_widget.h"
#include "gui/platform/message_box.h"
#include "gui/platform/print_preview.h"
#include "gui/platform/qt_printer.h"
#include "gui/trenddb/averatios_window.h"
#include "gui/trenddb/trend_graph_window.h"

namespace qv {

namespace {

// The widget's font at the pixel size it has on screen, so the window's scale carries it.
QFont ScreenFont(const QWidget* w) {
    // Setting a pixel size instead of a point size keeps the text in the painter's own units, so
    // the scale set in PaintWindowImage shrinks or grows it with the controls; the floor of 1
    // keeps a zero pixel size out of setPixelSize.
    QFont f = w->font();
    f.setPixelSize(std::max(1, QFontInfo(w->font()).pixelSize()));
    return f;
}

void PaintLabel(QPainter& p, const QLabel* l, const QRectF& r) {
    if (l->autoFillBackground()) p.fillRect(r, l->palette().color(QPalette::Window));
    if (l->frameShape() != QFrame::NoFrame) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset puts a 1-pixel pen fully inside the rectangle rather than
        // straddling its edge.
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (l->text().isEmpty()) return;
    const QRect c = l->contentsRect();
    // contentsRect is relative to the label, so adding it to r keeps the label's frame and margins
    // around the text.
    const QRectF text(r.left() + c.left(), r.top() + c.top(), c.width(), c.height());
    p.setFont(ScreenFont(l));
    p.setPen(l->palette().color(QPalette::WindowText));
    const int wrap = l->wordWrap() ? Qt::TextWordWrap : 0;
    p.drawText(text, static_cast<int>(l->alignment()) | wrap, l->text());
}

void PaintCheckBox(QPainter& p, const QCheckBox* b, const QRectF& r) {
    if (b->autoFillBackground()) p.fillRect(r, b->palette().color(QPalette::Window));
    // The box is 13 units square unless the row is shorter: a row 20 high gets 13, a row 10 high
    // gets 8.
    const double side = std::min(13.0, r.height() - 2);
    const QRectF box(r.left() + 2, r.center().y() - side / 2, side, side);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    if (b->isChecked()) {
        // The tick is two strokes, down from the left middle to the bottom centre, then up to the
        // top right, each kept 2 units inside the box.
        p.drawLine(box.topLeft() + QPointF(2, side / 2), box.bottomLeft() + QPointF(side / 2, -2));
        p.drawLine(box.bottomLeft() + QPointF(side / 2, -2), box.topRight() + QPointF(-2, 2));
    }
    p.setFont(ScreenFont(b));
    p.setPen(b->palette().color(QPalette::WindowText));
    // The caption starts 4 units right of the box and takes the rest of the row's width.
    p.drawText(QRectF(box.right() + 4, r.top(), r.right() - box.right() - 4, r.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, b->text());
}

void PaintButton(QPainter& p, const QPushButton* b, const QRectF& r) {
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(QColor(224, 224, 224));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setFont(ScreenFont(b));
    // A disabled button keeps its frame and fill; only its text turns gray.
    p.setPen(b->isEnabled() ? Qt::black : Qt::gray);
    p.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, b->text());
}

void PaintChildren(QPainter& p, QWidget* parent, QPointF origin, QWidget* window) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // A child that is a window of its own, or hidden relative to the window being printed, is
        // skipped along with everything inside it.
        if (!w || w->isWindow() || !w->isVisibleTo(window)) continue;
        // Geometry is relative to the parent, so origin carries the sum of the parents' offsets
        // down the tree.
        const QRectF r(origin + QPointF(w->geometry().topLeft()), QSizeF(w->size()));
        // save and restore keep each child's clip rectangle and pen from reaching its siblings.
        p.save();
        p.setClipRect(r);
        if (auto* chart = qobject_cast<BarChartWidget*>(w)) {
            chart->Render(p, r);
        } else if (auto* lines = qobject_cast<TrendLineWidget*>(w)) {
            p.setFont(ScreenFont(lines));
            p.setPen(Qt::black);
            lines->Render(p, r);
        } else if (auto* label = qobject_cast<QLabel*>(w))
            PaintLabel(p, label, r);
        else if (auto* check = qobject_cast<QCheckBox*>(w))
            PaintCheckBox(p, check, r);
        else if (auto* button = qobject_cast<QPushButton*>(w))
            PaintButton(p, button, r);
        p.restore();
        // Charts draw their whole area themselves, so their inner widgets are not walked; any
        // other widget, painted or not, has its children painted next, placed from its own
        // top-left corner.
        if (!qobject_cast<BarChartWidget*>(w) && !qobject_cast<TrendLineWidget*>(w))
            PaintChildren(p, w, r.topLeft(), window);
    }
}

// A window drawn larger than its layout prints its form, not the margins around it.
QRectF FormArea(QWidget* window) {
    // A Panel can be larger than its form, and only the form rectangle is printed; any other
    // widget prints its whole rectangle.
    if (auto* panel = qobject_cast<Panel*>(window)) return panel->FormRect();
    return window->rect();
}

void TellWhereItWent(const WindowPrintout& result, QWidget* parent) {
    if (!result.ok) {
        ShowMessage(PrintFailedMessage(result.error.toStdString()), parent);
        return;
    }
    // A successful job with no PDF path went to a real printer, and nothing more is shown.
    if (!result.pdfPath.isEmpty())
        ShowFileMessage(SavedAsMessage("report", result.pdfPath), result.pdfPath, parent);
}

}  // namespace

void PaintWindowImage(QPainter& p, QWidget* window, const QRectF& rect) {
    const QRectF area = FormArea(window);
    const QSizeF size = area.size();
    // An empty form would make the scale below a division by zero, so nothing is drawn.
    if (size.isEmpty()) return;
    p.save();
    p.translate(rect.topLeft());
    p.scale(rect.width() / size.width(), rect.height() / size.height());
    // The three steps map the form's top-left onto rect's top-left: a form of 800 by 600 drawn
    // into 400 by 300 is scaled by 0.5 on each axis.
    p.translate(-area.topLeft());
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(area, window->palette().color(QPalette::Window));
    PaintChildren(p, window, QPointF(0, 0), window);
    p.restore();
}

namespace {

// The window's image as wide as the page, in the window's proportions.
std::function<void(QPainter&, const QSizeF&)> WindowPage(QWidget* window) {
    return [window](QPainter& p, const QSizeF& page) {
        double width = page.width();
        const QRectF area = FormArea(window);
        // The page's full width is tried first with the form's proportions; a form too tall for it
        // is shrunk on both axes. On a page of 600 by 800, a form of 1000 by 2000 would be 1200
        // high, so it becomes 400 by 800.
        double height = width * area.height() / std::max(1.0, area.width());
        if (height > page.height()) {
            width *= page.height() / height;
            height = page.height();
        }
        PaintWindowImage(p, window, QRectF(0, 0, width, height));
    };
}

}  // namespace

WindowPrintout PrintWindowImage(QWidget* window, const QString& jobName) {
    return PrintPage(jobName, WindowPage(window));
}

void PreviewWindowImage(QWidget* window, const QString& jobName) {
    PreviewPage(jobName, WindowPage(window), window);
}

void PrintRecordListFromWindow(AppState& s, QWidget* parent) {
    auto printer = QtPrinter::ForReport("records");
    std::optional<Hourglass> busy;
    // The report turns the busy state on and off through this callback, and the optional holds an
    // Hourglass exactly while it is on.
    const ReportStatus status = PrintRecordList(s, *printer, MessageAsker(parent), [&busy](bool on) {
        if (on)
            busy.emplace();
        else
            busy.reset();
    });
    // Cancelled or failed reports show nothing here.
    if (status == ReportStatus::Printed) TellWhereItWent({true, printer->PdfPath(), {}}, parent);
}

void PrintAveragesWindow(AppState& s, Averatios& window, bool preview) {
    const Asker ask = MessageAsker(&window);
    if (s.RecordCount == 0) {
        ask(Message{kNoDataTrend.text, kNoDataTrend.title, Buttons::Ok, Icon::None});
        return;
    }
    // Both the preview and the printout are preceded by the same question; declining it stops
    // both.
    if (!AskContinuePrintout(ask)) return;
    if (preview) {
        // The printout colours are set only around the preview or print call and put back right
        // after it.
        window.SetPrintColours(true);
        PreviewWindowImage(&window, "averages");
        window.SetPrintColours(false);
        return;
    }
    WindowPrintout result;
    {
        // The hourglass lives in this inner block, so it is gone before any message box from
        // TellWhereItWent appears.
        Hourglass busy;
        window.SetPrintColours(true);
        result = PrintWindowImage(&window, "averages");
        window.SetPrintColours(false);
    }
    TellWhereItWent(result, &window);
}

void PrintTrendChartWindow(TrendGraph& window) {
    WindowPrintout result;
    {
        Hourglass busy;
        // The same scoped hourglass as for the averages window, without the questions or the
        // colour switch.
        result = PrintWindowImage(&window, "trend-chart");
    }
    TellWhereItWent(result, &window);
}

}  // namespace qv
