#pragma once
// How the run window draws a row of the run's log: the row's text wrapped to the width of the list (a long
// failure sentence reads without a sideways scroll), and the end of a padded row (its time, "OK", "Có lỗi",
// held in the item's role kDuoiDong) right-aligned in a column of its own on the row's first line, so that a
// long text never runs into it. A row without such an end uses the whole width.

#include <QRect>
#include <QStyledItemDelegate>

#include <vector>

class QAbstractItemView;
class QFont;

namespace kp {

class RunLogDelegate final : public QStyledItemDelegate {
public:
    // The item role that holds the end of a padded row (QString; empty when the row has none).
    static constexpr int kDuoiDong = Qt::UserRole + 1;

    // Where the parts of a row go in a row rectangle: its text's lines and its end, in the row's
    // coordinates (pixels, origin at the row's top left).
    struct Placement {
        std::vector<QRect> lines; // one per wrapped line of the text, top to bottom
        QRect tail;               // empty when the row has no end
        int height = 0;           // of the whole row
    };
    // The placement of a row of `text` and `tail` drawn in `font` in a row `width` pixels wide.
    static Placement place(const QFont& font, int width, const QString& text, const QString& tail);

    // True when a row of `text` and `tail` in `font` is surely one line in a row `width` pixels wide (every
    // character taken as wide as the font's widest); found without laying the text out.
    static bool oneLine(const QFont& font, int width, const QString& text, const QString& tail);
    // The width the rows of `view` are laid out in (pixels): the room beside a vertical scroll bar, whether
    // it shows or not, so that the rows keep their layout when the log grows past the list's height.
    static int rowWidth(const QAbstractItemView& view);

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static int rowWidth(const QStyleOptionViewItem& option);
};

} // namespace kp
