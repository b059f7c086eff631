/*
 * Builds the result grid on QTableWidget. Row 0 of the table is hidden, and its texts are copied
 * into a custom header that paints grey, word-wrapped headings; data cells are read-only items
 * that Cell creates when first needed. Each column's width comes from three values: the laid-out
 * twips (colTwips_), a user's drag (userTwips_) and the widest text. FitColumn stores the largest
 * in fitPx_, and Fill sets the real widths, sharing spare viewport room among the columns that
 * were not dragged. sizing_ is raised around every width change the code makes, so only real drags
 * reach userTwips_, and SetScale rebuilds every size from the stored twips.
 */
#include "gui/platform/grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <cmath>
#include <utility>

#include "gui/platform/controls.h"
#include "gui/platform/window_model.h"

namespace qv {

namespace {
constexpr int kRowTwips = 255;
constexpr double kHeadingPoints = 7.5;

// The heading row: grey cells whose words wrap inside the cell.
class HeadingRow : public QHeaderView {
public:
    explicit HeadingRow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        // Clicking a heading does not select its column.
        setSectionsClickable(false);
        setHighlightSections(false);
        // A column can be dragged wider; the grid keeps what the user chose. The laid-out
        // widths hold, however narrow (a dragged column never goes below them).
        setSectionResizeMode(QHeaderView::Interactive);
        setMinimumSectionSize(4);
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int section) const override {
        p->save();
        // Only the right and bottom edges get a line, so neighbouring sections draw one dividing
        // line between them.
        p->fillRect(rect, kGrey);
        p->setPen(QColor(128, 128, 128));
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        p->setPen(Qt::black);
        p->setFont(font());
        // Alignment and text are read from the header item that ShowHeading fills from row 0.
        const auto align = model()->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        const QString text = model()->headerData(section, Qt::Horizontal).toString();
        // The text is inset 2 pixels at the sides and 1 at the top and bottom, and it wraps at
        // word breaks inside the cell.
        p->drawText(rect.adjusted(2, 1, -2, -1), align | Qt::TextWordWrap, text);
        p->restore();
    }
};

Qt::Alignment Horizontal(int alignment) {
    // 1 is right, 2 is centred, and any other value, 0 included, is left.
    return alignment == 1 ? Qt::AlignRight : (alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
}
}  // namespace

Grid::Grid(QWidget* parent) : QTableWidget(parent) {
    setHorizontalHeader(new HeadingRow(this));
    verticalHeader()->hide();
    // No edit triggers, so the cells stay read-only.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Contiguous selection allows a single block only, which CopyText relies on.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(true);
    // One Tab stop: Tab leaves the grid, arrows and Page Up/Down move inside it.
    setTabKeyNavigation(false);
    setAccessibleName("Results");
    // The grid's own font: the window's larger one would cut the eight comparison columns.
    setFont(SansFont(8.25, true));
    // Headings wrap into narrow columns; a smaller face keeps whole words visible.
    horizontalHeader()->setFont(SansFont(kHeadingPoints, true));
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int px) {
        // Resizes made by the code itself and resizes of columns not yet in the vectors are
        // ignored.
        if (sizing_ || col >= userTwips_.size()) return;
        // A dragged column keeps what the user gave it, and takes no share of the room.
        userTwips_[col] = static_cast<int>(std::lround(px / scale_ * 15));
        fitPx_[col] = px;
    });
    // Sets the default row and column sizes and the heading face for zoom 1.
    SetScale(1.0);
}

int Grid::TextPx(const QString& text) const {
    if (text.isEmpty()) return 0;
    // The cell's own margins on either side, and a pixel to spare against rounding.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fontMetrics().horizontalAdvance(line));
    // Measures the widest line of text that holds several lines, then adds a margin on both sides
    // and two more pixels.
    return widest + 2 * margin + 2;
}

void Grid::GrowToShow(int col, const QString& text) {
    const int need = TextPx(text);
    // Only widens: a shorter text never narrows the column; ClearBody refits it.
    if (col >= fitPx_.size() || need <= fitPx_[col]) return;
    fitPx_[col] = need;
    Fill();
}

void Grid::FitColumn(int col) {
    int px = Px(col < colTwips_.size() && colTwips_[col] > 0 ? colTwips_[col] : kDefaultColWidth);
    if (col < userTwips_.size() && userTwips_[col] > 0) px = std::max(px, Px(userTwips_[col]));
    // Starts at row 1, because headings wrap in the header and do not widen a column.
    for (int r = 1; r < rowCount(); ++r)
        if (const QTableWidgetItem* it = item(r, col)) px = std::max(px, TextPx(it->text()));
    if (col < fitPx_.size()) fitPx_[col] = px;
}

void Grid::Fill() {
    const int cols = std::min<int>(columnCount(), fitPx_.size());
    int total = 0, shared = 0;
    for (int c = 0; c < cols; ++c) {
        total += fitPx_[c];
        // userTwips_ is resized together with fitPx_, so it holds an entry for every column
        // counted here.
        if (userTwips_[c] == 0) shared += fitPx_[c];
    }
    // Room is never negative: when the columns are wider than the viewport, the grid scrolls
    // instead of shrinking them.
    const int room = std::max(0, viewport()->width() - total);
    // Restores the earlier flag instead of clearing it, so a call from SetScale keeps its own
    // guard up.
    const bool wasSizing = std::exchange(sizing_, true);
    int given = 0, lastShared = -1;
    for (int c = 0; c < cols; ++c)
        if (userTwips_[c] == 0) lastShared = c;
    for (int c = 0; c < cols; ++c) {
        int share = 0;
        if (userTwips_[c] == 0 && shared > 0)
            share = c == lastShared ? room - given : static_cast<int>(int64_t(room) * fitPx_[c] / shared);
        given += share;
        if (columnWidth(c) != fitPx_[c] + share) setColumnWidth(c, fitPx_[c] + share);
    }
    sizing_ = wasSizing;
}

bool Grid::viewportEvent(QEvent* event) {
    const bool done = QTableWidget::viewportEvent(event);
    // The grid grew, or a scroll bar came or went.
    if (event->type() == QEvent::Resize) Fill();
    return done;
}

int Grid::Px(int twips) const {
    // At zoom 1 Tw's result is used as it is, without rounding.
    return scale_ == 1.0 ? Tw(twips) : static_cast<int>(std::lround(Tw(twips) * scale_));
}

void Grid::SetScale(double scale) {
    // Only the user's own drags count as chosen widths.
    const bool wasSizing = sizing_;
    sizing_ = true;
    scale_ = scale;
    verticalHeader()->setDefaultSectionSize(Px(kRowTwips));
    horizontalHeader()->setDefaultSectionSize(Px(kDefaultColWidth));
    QFont heading = horizontalHeader()->font();
    heading.setPointSizeF(kHeadingPoints * scale);
    horizontalHeader()->setFont(heading);
    // Columns are refitted before Fill so that the shares are worked out from the scaled widths.
    for (int c = 0; c < colTwips_.size(); ++c) FitColumn(c);
    Fill();
    // Row heights set in twips are applied again at the new scale; the header gets the default
    // height only if row 0 has none of its own.
    for (auto it = rowTwips_.cbegin(); it != rowTwips_.cend(); ++it) SetRowHeight(it.key(), it.value());
    if (!rowTwips_.contains(0)) horizontalHeader()->setFixedHeight(Px(kRowTwips));
    sizing_ = wasSizing;
}

void Grid::SetRows(int rows) {
    int old = rowCount();
    setRowCount(rows);
    for (int r = old; r < rows; ++r)
        for (int c = 0; c < columnCount(); ++c) Cell(r, c);
    // Row 0 is drawn by the header.
    if (rows > 0) setRowHidden(0, true);
}

void Grid::SetCols(int cols) {
    int old = columnCount();
    // Resizes while the columns are made are not user drags.
    sizing_ = true;
    setColumnCount(cols);
    sizing_ = false;
    colAlign_.resize(cols);
    fixedAlign_.resize(cols);
    colTwips_.resize(cols);
    userTwips_.resize(cols);
    fitPx_.resize(cols);
    for (int c = old; c < cols; ++c) {
        colAlign_[c] = 0;
        fixedAlign_[c] = 0;
        colTwips_[c] = 0;
        userTwips_[c] = 0;
        fitPx_[c] = Px(kDefaultColWidth);
        // A new column gets items for every existing row and a header item.
        for (int r = 0; r < rowCount(); ++r) Cell(r, c);
        ShowHeading(c);
    }
}

QTableWidgetItem* Grid::Cell(int row, int col) {
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // value() returns 0 for a column outside the vector, so the cell is aligned left.
        int a = row == 0 ? fixedAlign_.value(col) : colAlign_.value(col);
        it->setTextAlignment(Horizontal(a) | Qt::AlignVCenter);
        if (row == 0) {
            it->setBackground(kGrey);
            it->setFont(SansFont(kHeadingPoints, true));
        }
        setItem(row, col, it);
    }
    return it;
}

void Grid::ShowHeading(int col) {
    QTableWidgetItem* h = horizontalHeaderItem(col);
    if (!h) {
        h = new QTableWidgetItem;
        setHorizontalHeaderItem(col, h);
    }
    // Blanks that pushed words onto the next line of the old cell: the header wraps words
    // itself.
    h->setText(Text(0, col).simplified());
    h->setTextAlignment(Horizontal(fixedAlign_.value(col)) | Qt::AlignVCenter);
}

void Grid::SetText(int row, int col, const QString& text) {
    // Writes outside the grid are ignored.
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
    Cell(row, col)->setText(text);
    if (row == 0)
        ShowHeading(col);
    else
        GrowToShow(col, text);
}

QString Grid::Text(int row, int col) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void Grid::SetColWidth(int col, int twips) {
    if (col < 0 || col >= colTwips_.size()) return;
    colTwips_[col] = twips;
    FitColumn(col);
    Fill();
}
int Grid::ColWidth(int col) const {
    // Reports the laid-out width, not the fitted or dragged one.
    if (col >= 0 && col < colTwips_.size() && colTwips_[col] > 0) return Tw(colTwips_[col]) * 15;
    return Tw(kDefaultColWidth) * 15;
}
void Grid::SetRowHeight(int row, int twips) {
    // The height is stored in twips so that SetScale can apply it again; row 0 sets the header
    // height instead.
    rowTwips_.insert(row, twips);
    if (row == 0)
        horizontalHeader()->setFixedHeight(Px(twips));
    else
        setRowHeight(row, Px(twips));
}

void Grid::SetColAlignment(int col, int alignment) {
    if (col < 0 || col >= columnCount()) return;
    colAlign_[col] = alignment;
    // Row 0 is skipped; later cells take the alignment from colAlign_ when Cell creates them.
    for (int r = 1; r < rowCount(); ++r)
        Cell(r, col)->setTextAlignment(Horizontal(alignment) | Qt::AlignVCenter);
}

void Grid::SetFixedAlignment(int col, int alignment) {
    // Needs row 0 to exist, since it updates the heading cell.
    if (col < 0 || col >= columnCount() || rowCount() == 0) return;
    fixedAlign_[col] = alignment;
    Cell(0, col)->setTextAlignment(Horizontal(alignment) | Qt::AlignVCenter);
    ShowHeading(col);
}

void Grid::ToTop() {
    scrollToTop();
    horizontalScrollBar()->setValue(0);
}

void Grid::ClearBody() {
    for (int r = 1; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c)) it->setText(QString());
    // Refitting lets columns widened by long figures shrink back to their laid-out width.
    for (int c = 0; c < columnCount(); ++c) FitColumn(c);
    Fill();
    CollapseSelection();
}

void Grid::CollapseSelection() {
    clearSelection();
    // The current cell is set only when there is at least one data row and one column.
    if (rowCount() > 1 && columnCount() > 0) setCurrentCell(1, 0);
    ToTop();
}

void Grid::SetLayout(const GridLayout& layout) {
    // Columns come first, so SetRows makes cells for every column; the heading text is set last,
    // after its alignment.
    SetCols(static_cast<int>(layout.columns.size()));
    SetRows(layout.rows);
    SetRowHeight(0, layout.headingTwips);
    for (int c = 0; c < Cols(); ++c) {
        const GridColumn& column = layout.columns[static_cast<size_t>(c)];
        SetColWidth(c, column.widthTwips);
        SetColAlignment(c, static_cast<int>(column.align));
        SetFixedAlignment(c, static_cast<int>(Align::Centre));
        SetText(0, c, QString::fromStdString(column.heading));
    }
    CollapseSelection();
}

void Grid::Apply(const CalcOutcome& o) {
    if (o.gridRows) SetRows(*o.gridRows);
    if (o.clearGrid) ClearBody();
    for (const GridWrite& w : o.writes) SetText(w.row, w.col, QString::fromStdString(w.text));
    // The selection is collapsed only when the calculation changed a cell.
    if (o.clearGrid || !o.writes.empty()) CollapseSelection();
}

QStringList Grid::RowTexts(int row) const {
    QStringList out;
    for (int c = 0; c < columnCount(); ++c) out << Text(row, c);
    return out;
}

QString Grid::CopyText() const {
    int top = 1, bottom = rowCount() - 1, left = 0, right = columnCount() - 1;
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        // The selection is one block.
        const QTableWidgetSelectionRange& r = ranges.first();
        // Row 0 is already the first line of output, so a selection is clamped to start at row 1.
        top = std::max(1, r.topRow());
        bottom = r.bottomRow();
        left = r.leftColumn();
        right = r.rightColumn();
    }
    QString out;
    auto line = [&](int row) {
        QStringList cells;
        // simplified() turns tabs and line breaks inside a cell into spaces, so each cell stays
        // one field on one line.
        for (int c = left; c <= right; ++c) cells << Text(row, c).simplified();
        out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    };
    // The heading line covers the same columns as the selection: selecting rows 3 to 4 and columns
    // 1 to 2 gives three lines of two cells each.
    if (rowCount() > 0) line(0);
    for (int r = top; r <= bottom; ++r) line(r);
    return out;
}

void Grid::keyPressEvent(QKeyEvent* event) {
    // Matches the platform's copy keys; every other key goes to the table for moving inside it.
    if (event == QKeySequence::Copy) {
        QApplication::clipboard()->setText(CopyText());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace qv
