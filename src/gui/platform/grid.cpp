#include "gui/platform/grid.h"

#include <QHeaderView>

#include "gui/platform/controls.h"
#include "gui/platform/window_model.h"

namespace qv {

Grid::Grid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(true);
    verticalHeader()->setDefaultSectionSize(Tw(255));
    horizontalHeader()->setDefaultSectionSize(Tw(kDefaultColWidth));
    setAccessibleName("Results");
    // The grid's own font: the window's larger one would cut the eight comparison columns.
    setFont(SansFont(8.25, true));
}

void Grid::SetRows(int rows) {
    int old = rowCount();
    setRowCount(rows);
    for (int r = old; r < rows; ++r)
        for (int c = 0; c < columnCount(); ++c) Cell(r, c);
}

void Grid::SetCols(int cols) {
    int old = columnCount();
    setColumnCount(cols);
    colAlign_.resize(cols);
    fixedAlign_.resize(cols);
    for (int c = old; c < cols; ++c) {
        colAlign_[c] = 0;
        fixedAlign_[c] = 0;
        for (int r = 0; r < rowCount(); ++r) Cell(r, c);
    }
}

QTableWidgetItem* Grid::Cell(int row, int col) {
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        int a = row == 0 ? fixedAlign_.value(col) : colAlign_.value(col);
        Qt::Alignment h = a == 1 ? Qt::AlignRight : (a == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        it->setTextAlignment(h | Qt::AlignVCenter);
        if (row == 0) {
            it->setBackground(QColor(192, 192, 192));
            // Headings wrap into narrow columns; a smaller face keeps whole words visible.
            it->setFont(SansFont(7.5, true));
        }
        setItem(row, col, it);
    }
    return it;
}

void Grid::SetText(int row, int col, const QString& text) {
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
    Cell(row, col)->setText(text);
}

QString Grid::Text(int row, int col) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void Grid::SetColWidth(int col, int twips) {
    setColumnWidth(col, Tw(twips));
}
int Grid::ColWidth(int col) const {
    return columnWidth(col) * 15;
}
void Grid::SetRowHeight(int row, int twips) {
    setRowHeight(row, Tw(twips));
}

void Grid::SetColAlignment(int col, int alignment) {
    if (col < 0 || col >= columnCount()) return;
    colAlign_[col] = alignment;
    Qt::Alignment h = alignment == 1 ? Qt::AlignRight : (alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    for (int r = 1; r < rowCount(); ++r) Cell(r, col)->setTextAlignment(h | Qt::AlignVCenter);
}

void Grid::SetFixedAlignment(int col, int alignment) {
    if (col < 0 || col >= columnCount() || rowCount() == 0) return;
    fixedAlign_[col] = alignment;
    Qt::Alignment h = alignment == 1 ? Qt::AlignRight : (alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    Cell(0, col)->setTextAlignment(h | Qt::AlignVCenter);
}

void Grid::ClearBody() {
    for (int r = 1; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c)) it->setText(QString());
    CollapseSelection();
}

void Grid::CollapseSelection() {
    clearSelection();
    if (rowCount() > 1 && columnCount() > 0) setCurrentCell(1, 0);
}

void Grid::SetLayout(const GridLayout& layout) {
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
    if (o.clearGrid || !o.writes.empty()) CollapseSelection();
}

QStringList Grid::RowTexts(int row) const {
    QStringList out;
    for (int c = 0; c < columnCount(); ++c) out << Text(row, c);
    return out;
}

}  // namespace qv
