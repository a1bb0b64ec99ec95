#include "app/shell/RunLogDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kp {

namespace {

constexpr int kLeNgang = 3; // pixels left and right of a row's parts
constexpr int kLeDoc = 1;   // pixels above and below a row's text
// The end column is as wide as a time of day at least, so that the ends of all rows line up on the right.
constexpr const char* kMauDuoi = "00:00:00";

// The width of a row's text beside its end (pixels): the row's width less its margins and, when the row has
// an end, the end's column and a gap of two blanks. `tailPlace` (may be null) is set to the end's place.
int textRoom(const QFontMetrics& fm, int width, const QString& tail, QRect* tailPlace) {
    int room = width - 2 * kLeNgang;
    if (!tail.isEmpty()) {
        const int tailWidth = std::max(fm.horizontalAdvance(QString::fromLatin1(kMauDuoi)), fm.horizontalAdvance(tail));
        room -= tailWidth + 2 * fm.horizontalAdvance(QLatin1Char(' '));
        if (tailPlace) *tailPlace = QRect(width - kLeNgang - tailWidth, kLeDoc, tailWidth, fm.height());
    }
    // Never narrower than a few characters, whatever the list's width.
    return std::max(room, 8 * fm.averageCharWidth());
}

// `text` with a word joiner after every "/" between two letters or digits: the line breaking of the text
// would otherwise break after the slash and split a short term such as "(P/H)" over two lines. A longer
// word (a path) still breaks anywhere when it does not fit a line.
QString keptTogether(const QString& text) {
    if (!text.contains(QLatin1Char('/')))
        return text;
    QString out;
    out.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == QLatin1Char('/') && i > 0 && i + 1 < text.size() && text[i - 1].isLetterOrNumber() &&
            text[i + 1].isLetterOrNumber())
            out += QChar(0x2060);
    }
    return out;
}

struct LaidRow {
    std::unique_ptr<QTextLayout> layout;
    QPointF origin; // of the layout in the row
    RunLogDelegate::Placement placement;
};

LaidRow layRow(const QFont& font, int width, const QString& text, const QString& tail) {
    const QFontMetrics fm(font);
    LaidRow r;
    const int textWidth = textRoom(fm, width, tail, &r.placement.tail);

    r.layout = std::make_unique<QTextLayout>(keptTogether(text), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    r.layout->setTextOption(option);
    r.layout->setCacheEnabled(true);
    r.origin = QPointF(kLeNgang, kLeDoc);
    // The lines after the first stand under the text of the first, after its indent and bullet ("  + ").
    static const QRegularExpression bullet(QStringLiteral("^\\s*([-+*]\\s+)?"));
    const int hang = std::min(fm.horizontalAdvance(bullet.match(text).captured(0)), textWidth / 2);
    double y = 0;
    r.layout->beginLayout();
    for (QTextLine line = r.layout->createLine(); line.isValid(); line = r.layout->createLine()) {
        const int indent = y > 0 ? hang : 0;
        line.setLineWidth(textWidth - indent);
        line.setPosition(QPointF(indent, y));
        const int top = kLeDoc + static_cast<int>(std::floor(y));
        const int height = static_cast<int>(std::ceil(line.height()));
        r.placement.lines.emplace_back(kLeNgang + indent, top, static_cast<int>(std::ceil(line.naturalTextWidth())),
                                       height);
        y += line.height();
    }
    r.layout->endLayout();
    const int textHeight = std::max(static_cast<int>(std::ceil(y)), fm.height());
    r.placement.height = textHeight + 2 * kLeDoc;
    return r;
}

} // namespace

RunLogDelegate::Placement RunLogDelegate::place(const QFont& font, int width, const QString& text,
                                                const QString& tail) {
    LaidRow r = layRow(font, width, text, tail);
    // The lines' texts are read back here only: painting needs the layout, not them.
    for (int i = 0; i < r.layout->lineCount(); ++i) {
        const QTextLine line = r.layout->lineAt(i);
        r.placement.texts.push_back(r.layout->text().mid(line.textStart(), line.textLength()).remove(QChar(0x2060)));
    }
    return r.placement;
}

bool RunLogDelegate::oneLine(const QFont& font, int width, const QString& text, const QString& tail) {
    const QFontMetrics fm(font);
    return static_cast<qint64>(fm.maxWidth()) * text.size() <= textRoom(fm, width, tail, nullptr);
}

int RunLogDelegate::rowWidth(const QAbstractItemView& view) {
    const int bar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view.verticalScrollBar());
    return std::max(1, view.maximumViewportSize().width() - bar);
}

int RunLogDelegate::rowWidth(const QStyleOptionViewItem& option) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    return view ? rowWidth(*view) : option.rect.width();
}

void RunLogDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString text = opt.text;
    const QString tail = index.data(kDuoiDong).toString();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The row's background and selection, without its text.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    QColor colour = opt.palette.color(QPalette::Text);
    if (opt.state & QStyle::State_Selected)
        colour = opt.palette.color(QPalette::HighlightedText);
    else if (const QVariant fg = index.data(Qt::ForegroundRole); fg.canConvert<QBrush>())
        colour = fg.value<QBrush>().color();

    // Laid out in the width its height was measured in.
    const LaidRow r = layRow(opt.font, std::min(rowWidth(opt), option.rect.width()), text, tail);
    painter->save();
    painter->setClipRect(option.rect);
    painter->setPen(colour);
    r.layout->draw(painter, option.rect.topLeft() + r.origin);
    if (!tail.isEmpty()) {
        painter->setFont(opt.font);
        painter->drawText(r.placement.tail.translated(option.rect.topLeft()), Qt::AlignRight | Qt::AlignTop, tail);
    }
    painter->restore();
}

void RunLogDelegate::forget(int row) {
    if (row >= 0 && row < static_cast<int>(m_heights.size()))
        m_heights[static_cast<std::size_t>(row)] = 0;
}

void RunLogDelegate::forgetAll() {
    m_heights.clear();
}

int RunLogDelegate::kept(const QFont& font, int width, int row) const {
    if (width != m_width || font != m_font) {
        m_heights.clear();
        m_width = width;
        m_font = font;
    }
    return row >= 0 && row < static_cast<int>(m_heights.size()) ? m_heights[static_cast<std::size_t>(row)] : 0;
}

int RunLogDelegate::height(const QFont& font, int width, int row, const QString& text, const QString& tail) const {
    if (const int h = kept(font, width, row); h > 0)
        return h;
    // The short rows are measured without laying them out.
    const int h = oneLine(font, width, text, tail) ? QFontMetrics(font).height() + 2 * kLeDoc
                                                   : place(font, width, text, tail).height;
    if (row >= 0) {
        if (row >= static_cast<int>(m_heights.size()))
            m_heights.resize(static_cast<std::size_t>(row) + 1, 0);
        m_heights[static_cast<std::size_t>(row)] = h;
    }
    return h;
}

int RunLogDelegate::measure(const QAbstractItemView& view, int row, const QString& text, const QString& tail) {
    forget(row);
    return height(view.font(), rowWidth(view), row, text, tail);
}

QSize RunLogDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Asked for every row whenever the list lays its rows out: the kept height, found without the style's
    // options of the row.
    const int width = rowWidth(option);
    if (const int h = kept(option.font, width, index.row()); h > 0)
        return {width, h};
    return {width, height(option.font, width, index.row(), index.data(Qt::DisplayRole).toString(),
                          index.data(kDuoiDong).toString())};
}

} // namespace kp
