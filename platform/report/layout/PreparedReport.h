#pragma once
// A prepared report: its pages as display lists, in the template's unit, ready to paint.
//
// Positions are absolute on the page (margins included), in the unit of the template the report was
// prepared from. Nothing here is rendered: text items keep their text and style, pictures their image.
//
// The pages are kept encoded (PageList): a page of a long report holds a thousand items that mostly
// repeat the same few positions, frames and styles, and as separate objects they took about 100 KB a
// page. A page is decoded when it is read, into a small cache of the pages read last. A report that can lay
// a page out again from where it began keeps no items of that page at all: its producer lays the page out
// when it is read.

#include "platform/report/model/Template.h"
#include "platform/report/model/Units.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace report {

// What produced an item and, for text, how it is printed. Shared by the items of a report.
struct ItemStyle {
    QString objectName;
    QString bandName;
    QString fontFamily; // the installed face the template's face resolves to (FontMap)
    double fontSize = 10; // points
    bool bold = false;
    bool italic = false;
    std::uint32_t color = 0xFF000000; // ARGB
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    double padding = 0; // left and right inner gap, template unit
    QString hyperlink;
    bool operator==(const ItemStyle&) const = default;
};

struct TextItem {
    QRectF rect; // the memo's box
    QString text;
    int style = 0; // index into PreparedReport::styles
};

struct FrameItem {
    QRectF rect;
    Frame frame;
    int style = 0;
};

struct LineItem {
    QPointF from, to;
    LineStyle lineStyle = LineStyle::Solid;
    double width = 1; // points
    std::uint32_t color = 0xFF000000;
    int style = 0;
};

struct FillItem {
    QRectF rect;
    std::uint32_t color = 0;
    int style = 0;
};

struct PictureItem {
    QRectF rect;
    QImage image;
    int style = 0;
};

// A page's paper, kept apart from its items: the preview lays the pages out by their paper alone.
struct PageSheet {
    double width = 0, height = 0; // template unit
    double paperWidthMm = 210, paperHeightMm = 297;
    Orientation orientation = Orientation::Portrait;
};

struct PreparedPage : PageSheet {
    std::vector<FillItem> fills;
    std::vector<PictureItem> pictures;
    std::vector<TextItem> texts;
    std::vector<FrameItem> frames;
    std::vector<LineItem> lines;
    // Why a page kept as where it began could not be laid out again when read (its paper alone then, and
    // printing or saving it fails with this reason); empty for every page that reads back whole.
    QString failure;
};

// The pages of a prepared report, encoded one after the other. Read like a vector of pages: a page read
// is decoded into a cache of the last kPagesKept pages read, and the reference stays valid until that many
// other pages have been read after it (or the list changes). Not for use from several threads at once.
class PageList {
public:
    static constexpr std::size_t kPagesKept = 16;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PreparedPage;
        using difference_type = std::ptrdiff_t;
        using pointer = const PreparedPage*;
        using reference = const PreparedPage&;
        const_iterator() = default;
        const_iterator(const PageList* list, std::size_t i) : m_list(list), m_i(i) {}
        reference operator*() const { return (*m_list)[m_i]; }
        pointer operator->() const { return &(*m_list)[m_i]; }
        const_iterator& operator++() {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++m_i;
            return old;
        }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }

    private:
        const PageList* m_list = nullptr;
        std::size_t m_i = 0;
    };

    PageList();
    ~PageList();
    PageList(const PageList&);
    PageList(PageList&&) noexcept;
    PageList& operator=(const PageList&);
    PageList& operator=(PageList&&) noexcept;

    std::size_t size() const { return m_sheets.size(); }
    bool empty() const { return m_sheets.empty(); }
    // Page `i` (from 0), decoded; `at` throws std::out_of_range past the end.
    const PreparedPage& operator[](std::size_t i) const;
    const PreparedPage& at(std::size_t i) const;
    const PreparedPage& front() const { return (*this)[0]; }
    const PreparedPage& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    // The paper of page `i`, without decoding its items.
    const PageSheet& sheet(std::size_t i) const { return m_sheets[i]; }

    // Appends `page`, encoded.
    void push_back(const PreparedPage& page);
    // Appends a page of which only the paper is kept: reading it asks the producer for its items.
    void push_back_again(const PageSheet& sheet);
    // Lays page `i` (from 0) out again into the page it is given (its paper set, its items empty).
    using Producer = std::function<void(std::size_t i, PreparedPage& page)>;
    void setProducer(Producer producer) { m_producer = std::move(producer); }
    // Whether page `i` is laid out again when read.
    bool laidOutAgain(std::size_t i) const { return m_bytes[i].empty(); }
    void clear();
    // The bytes the encoded pages and their shared tables hold (the cache of decoded pages apart).
    std::size_t encodedBytes() const;

private:
    struct Tables;
    struct Cached {
        std::size_t page = static_cast<std::size_t>(-1);
        std::uint64_t used = 0;
        PreparedPage decoded;
    };
    void decode(std::size_t i, PreparedPage& out) const;

    std::vector<PageSheet> m_sheets;
    std::vector<std::vector<std::uint8_t>> m_bytes; // one encoded page each; empty: laid out again when read
    std::unique_ptr<Tables> m_tables;
    Producer m_producer;
    std::vector<std::uint8_t> m_scratch;
    mutable std::array<Cached, kPagesKept> m_cache;
    mutable std::uint64_t m_clock = 0;
};

struct PreparedReport {
    Unit unit = Unit::ReportUnit;
    PageList pages;
    std::vector<ItemStyle> styles;

    int pageCount() const { return static_cast<int>(pages.size()); }
    const ItemStyle& style(int i) const { return styles[static_cast<std::size_t>(i)]; }
    void clear() {
        pages.clear();
        styles.clear();
    }
};

} // namespace report
