// SPDX-License-Identifier: MIT
#include "widgets/swatch_grid.h"

#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace quendrix {

namespace {

// Moves the keyboard focus among widgets laid out in rows. arrangeSwatchGrid chains the cells in
// tab order and installs one shared event filter on them; the filter turns a plain arrow key into
// an index step, looks up the watched cell in its own copy of the list and focuses the next cell
// in that direction that is visible and enabled.
class GridKeys : public QObject {
public:
    GridKeys(QWidget* owner, QList<QWidget*> cells, int columns)
        : QObject(owner), cells_(std::move(cells)), columns_(columns) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // The keypad flag is masked out because the arrows of a numeric keypad carry it; with
        // Shift, Ctrl or Alt held the key goes on to the cell.
        if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        int step = 0;
        switch (key.key()) {
            case Qt::Key_Left:
                step = -1;
                break;
            case Qt::Key_Right:
                step = 1;
                break;
            case Qt::Key_Up:
                step = -columns_;
                break;
            case Qt::Key_Down:
                step = columns_;
                break;
            default:
                return false;
        }
        const auto at = cells_.indexOf(static_cast<QWidget*>(watched));
        if (at < 0) return false;
        // With 8 columns, Down from cell 3 tries 11, then 19, so cells are skipped within the
        // column.
        for (qsizetype next = at + step; next >= 0 && next < cells_.size(); next += step) {
            QWidget* cell = cells_.at(next);
            if (cell->isVisible() && cell->isEnabled()) {
                cell->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
        // Taken also at the edge: an arrow key never leaves the grid.
        return true;
    }

private:
    QList<QWidget*> cells_;
    int columns_;
};

}  // namespace

void arrangeSwatchGrid(const QList<QWidget*>& cells, int columns) {
    if (cells.isEmpty() || columns < 1) return;
    for (qsizetype i = 1; i < cells.size(); ++i) QWidget::setTabOrder(cells.at(i - 1), cells.at(i));
    // One watcher for the grid, owned by its first cell, which lives as long as the others.
    auto* keys = new GridKeys(cells.first(), cells, columns);
    cells.first()->installEventFilter(keys);
    for (qsizetype i = 1; i < cells.size(); ++i) cells.at(i)->installEventFilter(keys);
}

}  // namespace quendrix
