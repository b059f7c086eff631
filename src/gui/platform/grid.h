// The result grid: a table of text cells whose row 0 holds the headings. Rows and columns
// count the heading row and column 0, as the windows expect. Cells are read-only. The headings
// stand in the table's header, so they stay in place while the rows scroll; the grid is one
// Tab stop, arrow keys move inside it, and Ctrl+C copies cells as tab-separated text.
#pragma once

#include <QTableWidget>

#include "core/base/calc_outcome.h"
#include "core/base/sheet.h"

namespace qv {

class Grid : public QTableWidget {
    Q_OBJECT
public:
    // Width of a column before a layout widens it, in twips.
    static constexpr int kDefaultColWidth = kGridColWidth;

    explicit Grid(QWidget* parent = nullptr);

    int Rows() const { return rowCount(); }
    int Cols() const { return columnCount(); }
    void SetRows(int rows);
    void SetCols(int cols);
    // Writes a cell (row 0 is the heading row).
    void SetText(int row, int col, const QString& text);
    QString Text(int row, int col) const;
    // The width a column is laid out with; the column still grows to show every figure whole,
    // and the user may drag it wider.
    void SetColWidth(int col, int twips);
    int ColWidth(int col) const;  // twips, as laid out
    void SetRowHeight(int row, int twips);
    // 1 right, 2 centred; data cells and the heading cell of a column.
    void SetColAlignment(int col, int alignment);
    void SetFixedAlignment(int col, int alignment);
    // Empties every cell from row 1 down and leaves the selection on row 1, column 0.
    void ClearBody();
    // Collapses the selection to the single cell at row 1, column 0.
    void CollapseSelection();
    // A calculator's grid at load: columns, rows, heading row and the selection collapsed.
    void SetLayout(const GridLayout& layout);
    // Applies a calculation's grid changes (row count, clearing, cells).
    void Apply(const CalcOutcome& outcome);
    // All texts of a row, for tests and the command line.
    QStringList RowTexts(int row) const;
    // The selected cells, or every cell when none is selected, with their headings: one line
    // a row, cells separated by tabs.
    QString CopyText() const;
    // Draws widths, heights and the heading face this much larger than their twips.
    void SetScale(double scale);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QTableWidgetItem* Cell(int row, int col);
    void ShowHeading(int col);
    int Px(int twips) const;
    void ToTop();
    // The laid-out width, a dragged one and the widest text of the column, whichever is most.
    void FitColumn(int col);
    // Sets the columns to their widths; room left over in a wide grid goes to the columns the
    // user has not dragged, in proportion, so that the rows reach across the grid.
    void Fill();
    void GrowToShow(int col, const QString& text);
    int TextPx(const QString& text) const;
    QVector<int> colAlign_;
    QVector<int> userTwips_;
    QVector<int> fitPx_;  // each column's own width, before the share of the room
    bool sizing_ = false;
    QVector<int> fixedAlign_;
    QVector<int> colTwips_;
    QHash<int, int> rowTwips_;
    double scale_ = 1.0;
};

}  // namespace qv
