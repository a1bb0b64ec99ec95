#pragma once
// How the run window draws a row of the run's log: the row's text wrapped to the width of the list (a long
// failure sentence reads without a sideways scroll), and the end of a padded row (its time, "OK", "Có lỗi",
// held in the item's role kDuoiDong) right-aligned in a column of its own on the row's first line, so that a
// long text never runs into it. A row without such an end uses the whole width.
//
// A row's height is measured once for the list's width and kept: the list lays out all its rows whenever
// rows are added, which then takes a look-up per row rather than a measure, whatever the log's length. The
// window says which rows it rewrote (forget); a new width measures the rows again.

#include <QFont>
#include <QRect>
#include <QStyledItemDelegate>

#include <vector>

class QAbstractItemView;

namespace kp {

class RunLogDelegate final : public QStyledItemDelegate {
public:
    // The item role that holds the end of a padded row (QString; empty when the row has none).
    static constexpr int kDuoiDong = Qt::UserRole + 1;

    // Where the parts of a row go in a row rectangle: its text's lines and its end, in the row's
    // coordinates (pixels, origin at the row's top left).
    struct Placement {
        std::vector<QRect> lines; // one per wrapped line of the text, top to bottom
        std::vector<QString> texts; // the text of each of those lines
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
    // Row `row` was rewritten (its height is measured again when it is next asked for); forgetAll: every row.
    void forget(int row);
    void forgetAll();
    // The height row `row` of `text` and `tail` has in `view` (pixels), measured now and kept.
    int measure(const QAbstractItemView& view, int row, const QString& text, const QString& tail);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static int rowWidth(const QStyleOptionViewItem& option);
    // The kept height of `row` (0 when none) for rows `width` pixels wide in `font`; forgets every row first
    // when the width or the font changed.
    int kept(const QFont& font, int width, int row) const;
    int height(const QFont& font, int width, int row, const QString& text, const QString& tail) const;

    // The kept heights, by row (0: not measured), for rows `m_width` pixels wide in `m_font`.
    mutable std::vector<int> m_heights;
    mutable int m_width = -1;
    mutable QFont m_font;
};

} // namespace kp
