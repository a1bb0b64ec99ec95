/*
 * Packs each finished page into a byte string and unpacks it when it is read. push_back replaces
 * coordinates, frames and pictures with indexes into the shared Tables and writes the items list
 * by list; decode must read them in exactly that order, since the bytes carry no tags. An empty
 * byte string marks a page whose items come from the producer instead. Reads go through
 * operator[], which keeps decoded pages in a small cache, so whatever replaces the pages must also
 * reset that cache. Indexes only mean something with the Tables they were made from, so bytes and
 * tables are copied, moved and cleared together.
 */
#include "platform/report/layout/PreparedReport.h"

#include <cstring>
#include <stdexcept>
#include <unordered_map>

namespace report {

// What the pages share: every coordinate, width and height once (a report repeats the same column edges
// and row positions on every page), the frames and the pictures.
struct PageList::Tables {
    std::vector<double> values;
    std::unordered_map<std::uint64_t, std::uint32_t> valueIndex; // key: the value's bits (-0 apart from 0)
    std::vector<Frame> frames;
    std::vector<QImage> images;

    // The index handed out is the table's size before the push, so valueIndex and values must grow
    // together: the first value gets 0, the next different one 1, and a repeat of the first gets 0
    // again without growing anything. Comparing bits rather than numbers returns exactly the
    // double that was stored.
    std::uint32_t value(double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        const auto [it, added] = valueIndex.try_emplace(bits, static_cast<std::uint32_t>(values.size()));
        if (added)
            values.push_back(v);
        return it->second;
    }
    std::uint32_t frame(const Frame& f) {
        // Few distinct frames: the last ones added are the likeliest.
        for (std::size_t i = frames.size(); i-- > 0;)
            if (frames[i] == f)
                return static_cast<std::uint32_t>(i);
        frames.push_back(f);
        return static_cast<std::uint32_t>(frames.size() - 1);
    }
    // Pictures match by cacheKey, not by pixels: copies sharing one QImage's data are stored once,
    // while the same file loaded twice gives two entries.
    std::uint32_t image(const QImage& img) {
        for (std::size_t i = images.size(); i-- > 0;)
            if (images[i].cacheKey() == img.cacheKey())
                return static_cast<std::uint32_t>(i);
        images.push_back(img);
        return static_cast<std::uint32_t>(images.size() - 1);
    }
};

namespace {

// Seven bits a byte, lowest first, with the top bit set while more follow: 5 takes one byte, 300
// becomes 0xAC 0x02. Small table indexes therefore cost one or two bytes.
void putVar(std::vector<std::uint8_t>& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

// Colours have a fixed width because an opaque one has its top bits set and would take five bytes
// in putVar.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A text as one byte a character when every character fits in one (the numbers and most headings of a
// report), else as UTF-16; the length's lowest bit says which.
void putText(std::vector<std::uint8_t>& out, const QString& s) {
    const qsizetype n = s.size();
    const QChar* c = s.constData();
    bool narrow = true;
    for (qsizetype i = 0; i < n && narrow; ++i)
        narrow = c[i].unicode() < 0x100;
    // "abc" gets the head 3 * 2 + 1 = 7 followed by three bytes; an empty text is the single byte
    // 1.
    putVar(out, (static_cast<std::uint64_t>(n) << 1) | (narrow ? 1u : 0u));
    if (narrow) {
        for (qsizetype i = 0; i < n; ++i)
            out.push_back(static_cast<std::uint8_t>(c[i].unicode()));
    } else {
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(n) * 2);
        std::memcpy(out.data() + at, c, static_cast<std::size_t>(n) * 2);
    }
}

// Reads back what the put functions wrote, moving `p` along. It knows no end, so each call must
// match the write made at that place.
struct PageReader {
    const std::uint8_t* p;

    std::uint64_t var() {
        std::uint64_t v = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t b = *p++;
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80))
                return v;
        }
    }
    std::size_t count() { return static_cast<std::size_t>(var()); }
    int index() { return static_cast<int>(var()); }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(*p++) << (8 * i);
        return v;
    }
    QString text() {
        const std::uint64_t head = var();
        const auto n = static_cast<qsizetype>(head >> 1);
        if (head & 1) {
            QString s = QString::fromLatin1(reinterpret_cast<const char*>(p), n);
            p += n;
            return s;
        }
        QString s(n, Qt::Uninitialized);
        std::memcpy(s.data(), p, static_cast<std::size_t>(n) * 2);
        p += n * 2;
        return s;
    }
};

} // namespace

// Constructor and destructor are defined here because Tables is incomplete in the header and
// unique_ptr needs the full type to delete it.
PageList::PageList() : m_tables(std::make_unique<Tables>()) {}
PageList::~PageList() = default;
// A copy holds every page encoded: the pages `o` lays out again are laid out once more and encoded, so that
// the copy does not depend on the report that laid them out.
PageList::PageList(const PageList& o)
    : m_sheets(o.m_sheets), m_bytes(o.m_bytes), m_tables(std::make_unique<Tables>(*o.m_tables)) {
    // The producer is not copied, so no page may stay empty here. push_back appends the encoded
    // page at the end; its bytes then move into slot i and the extra sheet is dropped, as sheet i
    // was already copied. Encoded bytes are never empty: even a blank page writes five zero
    // counts.
    for (std::size_t i = 0; i < m_bytes.size(); ++i)
        if (m_bytes[i].empty()) {
            const PreparedPage& page = o[i];
            push_back(page);
            m_bytes[i] = std::move(m_bytes.back());
            m_bytes.pop_back();
            m_sheets.pop_back();
        }
}
PageList::PageList(PageList&& o) noexcept
    : m_sheets(std::move(o.m_sheets)), m_bytes(std::move(o.m_bytes)), m_tables(std::move(o.m_tables)),
      m_producer(std::move(o.m_producer)), m_cache(std::move(o.m_cache)), m_clock(o.m_clock) {
    o.m_tables = std::make_unique<Tables>();
    // Moving a slot leaves its page number behind, so without this reset `o` would take an emptied
    // slot for a cached page.
    o.m_cache = {};
}

PageList& PageList::operator=(const PageList& o) {
    if (this != &o) {
        // Copying first leaves this list as it was if the copy throws. The list ends up without a
        // producer, which it does not need, as the copy is fully encoded.
        PageList copy(o);
        *this = std::move(copy);
    }
    return *this;
}

PageList& PageList::operator=(PageList&& o) noexcept {
    if (this != &o) {
        m_sheets = std::move(o.m_sheets);
        m_bytes = std::move(o.m_bytes);
        m_tables = std::move(o.m_tables);
        m_producer = std::move(o.m_producer);
        m_cache = std::move(o.m_cache);
        m_clock = o.m_clock;
        o.m_sheets.clear();
        o.m_bytes.clear();
        o.m_tables = std::make_unique<Tables>();
        o.m_cache = {};
    }
    return *this;
}

// The producer stays set, so pages added afterwards can still be laid out again. The cache must
// go, or page 0 of the next report would be answered with the old one.
void PageList::clear() {
    m_sheets.clear();
    m_bytes.clear();
    m_tables = std::make_unique<Tables>();
    m_cache = {};
}

std::size_t PageList::encodedBytes() const {
    // An estimate: capacities rather than sizes, a flat 32 bytes for each hash entry, and pictures
    // left out.
    std::size_t n = m_sheets.capacity() * sizeof(PageSheet) + m_bytes.capacity() * sizeof(m_bytes[0]);
    for (const auto& b : m_bytes)
        n += b.capacity();
    n += m_tables->values.capacity() * sizeof(double) + m_tables->valueIndex.size() * 32 +
         m_tables->frames.capacity() * sizeof(Frame);
    return n;
}

void PageList::push_back(const PreparedPage& page) {
    Tables& t = *m_tables;
    // The scratch buffer keeps its capacity from page to page; the stored copy made at the end is
    // allocated once, at its final length.
    std::vector<std::uint8_t>& out = m_scratch;
    out.clear();
    const auto rect = [&](const QRectF& r) {
        putVar(out, t.value(r.x()));
        putVar(out, t.value(r.y()));
        putVar(out, t.value(r.width()));
        putVar(out, t.value(r.height()));
    };
    // Going through 32 bits keeps a negative index to five bytes instead of ten, and index() turns
    // it back into the same int.
    const auto style = [&](int s) { putVar(out, static_cast<std::uint64_t>(static_cast<std::uint32_t>(s))); };

    putVar(out, page.fills.size());
    for (const FillItem& f : page.fills) {
        rect(f.rect);
        putU32(out, f.color);
        style(f.style);
    }
    putVar(out, page.pictures.size());
    for (const PictureItem& p : page.pictures) {
        rect(p.rect);
        putVar(out, t.image(p.image));
        style(p.style);
    }
    putVar(out, page.texts.size());
    for (const TextItem& x : page.texts) {
        rect(x.rect);
        style(x.style);
        putText(out, x.text);
    }
    putVar(out, page.frames.size());
    for (const FrameItem& f : page.frames) {
        rect(f.rect);
        putVar(out, t.frame(f.frame));
        style(f.style);
    }
    putVar(out, page.lines.size());
    for (const LineItem& l : page.lines) {
        putVar(out, t.value(l.from.x()));
        putVar(out, t.value(l.from.y()));
        putVar(out, t.value(l.to.x()));
        putVar(out, t.value(l.to.y()));
        putVar(out, static_cast<std::uint64_t>(l.lineStyle));
        putVar(out, t.value(l.width));
        putU32(out, l.color);
        style(l.style);
    }
    // Keeps only the PageSheet part; `failure` is not stored.
    m_sheets.push_back(page);
    m_bytes.emplace_back(out.begin(), out.end());
}

void PageList::push_back_again(const PageSheet& sheet) {
    m_sheets.push_back(sheet);
    m_bytes.emplace_back();
}

void PageList::decode(std::size_t i, PreparedPage& pg) const {
    const Tables& t = *m_tables;
    static_cast<PageSheet&>(pg) = m_sheets[i];
    // The slot may still hold another page; clearing keeps the lists' capacity for reuse.
    pg.fills.clear();
    pg.pictures.clear();
    pg.texts.clear();
    pg.frames.clear();
    pg.lines.clear();
    pg.failure.clear();
    // Without a producer the page comes back with its paper alone.
    if (m_bytes[i].empty()) {
        if (m_producer)
            m_producer(i, pg);
        return;
    }
    PageReader in{m_bytes[i].data()};
    const auto value = [&] { return t.values[in.count()]; };
    const auto rect = [&] {
        // Declarators are initialized left to right, whereas the order of function arguments is
        // unspecified; reading inside the QRectF call could swap the coordinates.
        const double x = value(), y = value(), w = value(), h = value();
        return QRectF(x, y, w, h);
    };
    pg.fills.resize(in.count());
    for (FillItem& f : pg.fills) {
        f.rect = rect();
        f.color = in.u32();
        f.style = in.index();
    }
    pg.pictures.resize(in.count());
    for (PictureItem& p : pg.pictures) {
        p.rect = rect();
        p.image = t.images[in.count()];
        p.style = in.index();
    }
    pg.texts.resize(in.count());
    for (TextItem& x : pg.texts) {
        x.rect = rect();
        x.style = in.index();
        x.text = in.text();
    }
    pg.frames.resize(in.count());
    for (FrameItem& f : pg.frames) {
        f.rect = rect();
        f.frame = t.frames[in.count()];
        f.style = in.index();
    }
    pg.lines.resize(in.count());
    for (LineItem& l : pg.lines) {
        const double x1 = value(), y1 = value(), x2 = value(), y2 = value();
        l.from = QPointF(x1, y1);
        l.to = QPointF(x2, y2);
        l.lineStyle = static_cast<LineStyle>(in.var());
        l.width = value();
        l.color = in.u32();
        l.style = in.index();
    }
}

// Replaces the page read longest ago. Unused slots have `used` 0 and are taken first; once pages 0
// to 15 have been read in order, reading page 16 overwrites page 0. The index is not checked here,
// only in at().
const PreparedPage& PageList::operator[](std::size_t i) const {
    Cached* slot = &m_cache[0];
    for (Cached& c : m_cache) {
        if (c.page == i) {
            c.used = ++m_clock;
            return c.decoded;
        }
        if (c.used < slot->used)
            slot = &c;
    }
    // Should decode throw, the half-filled slot must not pass for its former page.
    slot->page = static_cast<std::size_t>(-1);
    decode(i, slot->decoded);
    // A page that could not be laid out again is not kept: the next read tries again.
    slot->page = slot->decoded.failure.isEmpty() ? i : static_cast<std::size_t>(-1);
    // Stamped even after a failure, so that the returned reference lasts as long as any other.
    slot->used = ++m_clock;
    return slot->decoded;
}

const PreparedPage& PageList::at(std::size_t i) const {
    if (i >= size())
        throw std::out_of_range("report page out of range");
    return (*this)[i];
}

} // namespace report
