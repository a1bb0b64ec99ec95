#include "app/reports/ReportClass.h"

#include "app/reports/ReportEntry.h"
#include "app/reports/ReportOptions.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"

#include <sqlite3.h>

#include <array>
#include <string>
#include <string_view>

namespace kp::reports {

namespace {

struct Column {
    const char* sqlColumn;
    int decimals;              // < 0: text
    bool zeroWhenNull = false; // a null cell reads as 0 (a design force), else it prints empty
};

} // namespace

struct TReportClass::Kind {
    ELoaiBaoCao kind;
    const char* templateName;
    const char* table;      // for messages
    const char* masterBand; // null: the detail list stands alone in this band
    const char* detailBand;
    const char* masterSql; // null: no master list
    const char* comboSql;  // null: no combo box
    const char* detailColumns; // the detail list's columns: the member or node, then F1 .. Fn
    const char* detailWhere;   // null: every row of the table
    const char* detailOrder;   // null: the table's order; the rows of equal keys stay in the table's order
    const char* frameColumn; // the detail column naming the member or node
    int stretchCell;         // 1-based header cell that takes the remaining width
    std::vector<Column> columns; // F1 .. Fn
    bool closingPerNode;     // closing line on each node's last row, else on the last master's last row
    MaTieuChuan designCode = MaTieuChuan::None; // the code printed as TieuChuan
    std::vector<int> merged = {}; // first cell of each merged header pair (4: P4_5 over P4 and P5)
    bool titleWholeWidth = false; // F0 spans the printable width, else the sum of the columns
    const char* layoutPage = "Page1"; // the page whose width the columns fill
    bool sideTables = false;          // the load cases (TTRP) and the combinations (THRP) beside the rows
};

namespace {

const std::array<TReportClass::Kind, 12>& kinds() {
    static const std::array<TReportClass::Kind, 12> k{{
        // Combination results: F1 an empty text that still gets its row line; the load cases and the
        // combinations stand alone beside the member rows.
        {ELoaiBaoCao::eKQToHop, "rptKQToHop.kpr", "Bangkqtohop", "MasterData", "DetailData",
         "SELECT DISTINCT M.ID, M.Frame, D.Tenpt FROM Bangkqtohop AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "SELECT DISTINCT D.Tenpt FROM Bangkqtohop AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "ORDER BY D.Tenpt COLLATE VN_NOCASE",
         // The kinds of value (a list without blanks) get a blank after each comma, so that a long list wraps
         // inside its cell.
         "Frame, '', Station, Load, M3, V2, P, M2, V3, T, REPLACE(KieuGT, ',', ', ')", nullptr, "ID, Station",
         "Frame", 10,
         {{"", -1}, {"Station", 2}, {"Load", -1}, {"M3", 2}, {"V2", 2}, {"P", 2}, {"M2", 2}, {"V3", 2}, {"T", 2},
          {"KieuGT", -1}},
         false, MaTieuChuan::None, {}, false, "Page2", true},
        {ELoaiBaoCao::eBCNLThanh, "rptBCNoiLucThanh.kpr", "FrameForces", "Data1", "DetailData1",
         "SELECT DISTINCT M.ID, M.Frame, D.Tenpt FROM FrameForces AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "SELECT DISTINCT D.Tenpt FROM FrameForces AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "Frame, Station, Load, M3, V2, P, M2, V3, T", nullptr, nullptr,
         "Frame", 2,
         {{"Station", 2}, {"Load", -1}, {"M3", 2}, {"V2", 2}, {"P", 2}, {"M2", 2}, {"V3", 2}, {"T", 2}},
         false},
        {ELoaiBaoCao::eBCNLDaiHan, "rptBCNoiLucDaiHan.kpr", "BangTaiTrongDaiHan", "MasterData", "DetailData",
         "SELECT DISTINCT M.ID, M.Frame, D.Tenpt FROM BangTaiTrongDaiHan AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "WHERE M.XuatBC <> 0 ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "SELECT DISTINCT D.Tenpt FROM BangTaiTrongDaiHan AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "Frame, Station, Taitrong, M3dh, Q2dh, Ndh, M2dh, Q3dh, Gdh", "XuatBC <> 0", nullptr,
         "Frame", 2,
         {{"Station", 2}, {"Taitrong", -1}, {"M3dh", 3}, {"Q2dh", 3}, {"Ndh", 3}, {"M2dh", 3}, {"Q3dh", 3}, {"Gdh", 3}},
         false},
        {ELoaiBaoCao::eBCPhanLucNut, "rptBCPhanLucNut.kpr", "PhanLucNut", nullptr, "MasterData", nullptr, nullptr,
         "TenNut, TenNut, THtai, Fx, Fy, Fz, Mx, My, Mz", nullptr, "CAST(TenNut AS REAL), THtai COLLATE VN_NOCASE DESC",
         "TenNut", 2,
         {{"TenNut", -2}, {"THtai", -1}, {"Fx", 3}, {"Fy", 3}, {"Fz", 3}, {"Mx", 3}, {"My", 3}, {"Mz", 3}},
         true},
        // F7 prints m3min and F8 m3max; the two moments read as 0 when null.
        {ELoaiBaoCao::eBCTKThepDam, "rptBCThietKeThepDam.kpr", "Bangkqthepdam", "MasterData", "DetailData",
         "SELECT DISTINCT M.ID, M.Frame, D.Tenpt FROM Bangkqthepdam AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "WHERE M.XuatBC <> 0 ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "SELECT DISTINCT D.Tenpt FROM Bangkqthepdam AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "Frame, Station, Fat, hamluongt, Fad, hamluongd, kctd, m3min, m3max, v2max, Ghichu", "XuatBC <> 0", nullptr,
         "Frame", 10,
         {{"Station", 2}, {"Fat", 2}, {"hamluongt", 2}, {"Fad", 2}, {"hamluongd", 2}, {"kctd", 2},
          {"m3min", 2, true}, {"m3max", 2, true}, {"v2max", 2}, {"Ghichu", -1}},
         false, MaTieuChuan::Dam},
        // Column steel by direction: the design forces read as 0 when null.
        {ELoaiBaoCao::eBCTKThepCotP2, "rptBCThietKeCotP2.kpr", "Bangkqthepcotp2", "MasterData", "DetailData",
         "SELECT DISTINCT M.ID, M.Frame, D.Tenpt FROM Bangkqthepcotp2 AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "WHERE M.XuatBC <> 0 ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "SELECT DISTINCT D.Tenpt FROM Bangkqthepcotp2 AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "Frame, Station, Fa2t, Muy2t, Fa2p, Muy2p, Kctd, M2, P2, Q, Ghichu", "XuatBC <> 0", nullptr,
         "Frame", 10,
         {{"Station", 2}, {"Fa2t", 2}, {"Muy2t", 2}, {"Fa2p", 2}, {"Muy2p", 2}, {"Kctd", 2},
          {"M2", 2, true}, {"P2", 2, true}, {"Q", 2, true}, {"Ghichu", -1}},
         false, MaTieuChuan::Cot},
        {ELoaiBaoCao::eBCTKThepCotP3, "rptBCThietKeCotP3.kpr", "Bangkqthepcotp3", "MasterData", "DetailData",
         "SELECT DISTINCT M.ID, M.Frame, D.Tenpt FROM Bangkqthepcotp3 AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "WHERE M.XuatBC <> 0 ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "SELECT DISTINCT D.Tenpt FROM Bangkqthepcotp3 AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "Frame, Station, Fa3t, Muy3t, Fa3p, Muy3p, Kctd, M3, P3, Q, Ghichu", "XuatBC <> 0", nullptr,
         "Frame", 10,
         {{"Station", 2}, {"Fa3t", 2}, {"Muy3t", 2}, {"Fa3p", 2}, {"Muy3p", 2}, {"Kctd", 2},
          {"M3", 2, true}, {"P3", 2, true}, {"Q", 2, true}, {"Ghichu", -1}},
         false, MaTieuChuan::Cot},
        // Circular and biaxial columns: the forces read as 0 when null; M3/Q2 and M2/Q3 under merged cells.
        {ELoaiBaoCao::eBCTKThepCotTron, "rptBCThietKeCotTron.kpr", "Bangkqthepcottron", "MasterData", "DetailData",
         "SELECT DISTINCT M.ID, M.Frame, D.Tenpt FROM Bangkqthepcottron AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "WHERE M.XuatBC <> 0 ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "SELECT DISTINCT D.Tenpt FROM Bangkqthepcottron AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "Frame, Station, Fa, Muy, M3, Q2, M2, Q3, N, Kctd, Ghichu", "XuatBC <> 0", nullptr,
         "Frame", 10,
         {{"Station", 2}, {"Fa", 2}, {"Muy", 2}, {"M3", 2, true}, {"Q2", 2, true}, {"M2", 2, true},
          {"Q3", 2, true}, {"N", 2, true}, {"Kctd", 2}, {"Ghichu", -1}},
         false, MaTieuChuan::Cot, {4, 6}},
        {ELoaiBaoCao::eBCTKThepCotLTX, "rptBCThietKeCotLTX.kpr", "Bangkqthepcotlechtamxien", "MasterData", "DetailData",
         "SELECT DISTINCT M.ID, M.Frame, D.Tenpt FROM Bangkqthepcotlechtamxien AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "WHERE M.XuatBC <> 0 ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "SELECT DISTINCT D.Tenpt FROM Bangkqthepcotlechtamxien AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "Frame, Station, Fa, Muy, M3, Q2, M2, Q3, N, Kctd, Ghichu", "XuatBC <> 0", nullptr,
         "Frame", 10,
         {{"Station", 2}, {"Fa", 2}, {"Muy", 2}, {"M3", 2, true}, {"Q2", 2, true}, {"M2", 2, true},
          {"Q3", 2, true}, {"N", 2, true}, {"Kctd", 2}, {"Ghichu", -1}},
         false, MaTieuChuan::Cot, {4, 6}},
        // Column steel in both directions: M3/P3 and M2/P2 under merged cells, the title across the page.
        {ELoaiBaoCao::eBCTKThepCot, "rptBCThietKeCot.kpr", "Bangkqthepcottonghop", "MasterData", "DetailData",
         "SELECT DISTINCT M.ID, M.Frame, D.Tenpt FROM Bangkqthepcottonghop AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "WHERE M.XuatBC <> 0 ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "SELECT DISTINCT D.Tenpt FROM Bangkqthepcottonghop AS M INNER JOIN Frames AS D ON M.ID = D.ID "
         "ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "Frame, Station, Fa3, Muy3, Fa2, Muy2, M3, P3, M2, P2, V, Kctd, Ghichu", "XuatBC <> 0", nullptr,
         "Frame", 12,
         {{"Station", 2}, {"Fa3", 2}, {"Muy3", 2}, {"Fa2", 2}, {"Muy2", 2}, {"M3", 2, true}, {"P3", 2, true},
          {"M2", 2, true}, {"P2", 2, true}, {"V", 2, true}, {"Kctd", 2}, {"Ghichu", -1}},
         false, MaTieuChuan::Cot, {6, 8}, true},
        // The selected members' rows, refilled by the entry in the selection's model order: the members
        // listed by their first row (DISTINCT alone promises no order), the combo joined on FRAMEBC.
        {ELoaiBaoCao::eBCChiTietThepDam, "rptBCChiTietThietKeThepDam.kpr", "Xemchitietdam", "MasterData",
         "DetailData", "SELECT MIN(Sort), Frame FROM Xemchitietdam GROUP BY Frame ORDER BY MIN(Sort)",
         "SELECT DISTINCT D.Tenpt FROM Xemchitietdam AS M INNER JOIN Frames AS D ON M.Frame = D.FRAMEBC "
         "ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "Frame, Station, Fat, hamluongt, Fad, hamluongd, kctd, m3min, m3max, v2max, Ghichu", nullptr, "Sort",
         "Frame", 10,
         {{"Station", 2}, {"Fat", 2}, {"hamluongt", 2}, {"Fad", 2}, {"hamluongd", 2}, {"kctd", 2},
          {"m3min", 2, true}, {"m3max", 2, true}, {"v2max", 2}, {"Ghichu", -1}},
         false, MaTieuChuan::Dam},
        {ELoaiBaoCao::eBCChiTietThepCot, "rptBCChiTietThietKeThepCot.kpr", "Xemchitietcot", "MasterData",
         "DetailData", "SELECT MIN(Sort), Frame FROM Xemchitietcot GROUP BY Frame ORDER BY MIN(Sort)",
         "SELECT DISTINCT D.Tenpt FROM Xemchitietcot AS M INNER JOIN Frames AS D ON M.Frame = D.FRAMEBC "
         "ORDER BY D.Tenpt COLLATE VN_NOCASE",
         "Frame, Station, Fa3, Muy3, Fa2, Muy2, M3, P3, M2, P2, V, Kctd, Ghichu", nullptr, "Sort",
         "Frame", 12,
         {{"Station", 2}, {"Fa3", 2}, {"Muy3", 2}, {"Fa2", 2}, {"Muy2", 2}, {"M3", 2, true}, {"P3", 2, true},
          {"M2", 2, true}, {"P2", 2, true}, {"V", 2, true}, {"Kctd", 2}, {"Ghichu", -1}},
         false, MaTieuChuan::Cot, {6, 8}, true},
    }};
    return k;
}

const TReportClass::Kind& kindOf(ELoaiBaoCao kind) {
    for (const auto& k : kinds())
        if (k.kind == kind)
            return k;
    throw std::invalid_argument("no report class for this report kind");
}

QString textOf(sqlite3_stmt* st, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, i)) : QString();
}

// The texts of one column read row after row, as numbers in the rows' table of texts: a text equal to the
// one before is not made again (the rows of a member repeat their load cases' and kinds' names).
class RepeatedTexts {
public:
    std::uint32_t at(DetailRows& rows, sqlite3_stmt* st, int i) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        const std::string_view now = p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(st, i)))
                                       : std::string_view();
        if (!m_known || (p == nullptr) != m_null || now != m_last) {
            m_last.assign(now);
            m_null = p == nullptr;
            m_text = rows.text(p ? QString::fromUtf8(now.data(), static_cast<qsizetype>(now.size())) : QString());
            m_known = true;
        }
        return m_text;
    }

private:
    std::string m_last;
    std::uint32_t m_text = 0;
    bool m_null = true;
    bool m_known = false;
};

// Runs `sql` on the connection and calls `row` for each row. A statement or step that fails raises
// ReportReadError naming `table`; nothing is shown here (the command shows the error once).
template <typename F> void readRows(sqlite3* db, const char* table, const char* sql, F row) {
    sqlite3_stmt* st = nullptr;
    const auto fail = [&] {
        const QString msg = QStringLiteral("Không đọc được bảng %1: %2")
                                .arg(QString::fromUtf8(table), QString::fromStdString(db::engineTextVi(sqlite3_errmsg(db))));
        sqlite3_finalize(st);
        throw ReportReadError(msg.toStdString());
    };
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        fail();
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            fail();
        row(st);
    }
    sqlite3_finalize(st);
}

} // namespace

void DetailRows::reset(std::vector<bool> textFields) {
    *this = DetailRows();
    m_textField = std::move(textFields);
}

void DetailRows::clear() {
    if (m_blocks.size() > 1)
        m_blocks.resize(1);
    m_rows = 0;
    m_filled = 0;
    m_nulls.clear();
    m_closing.clear();
    m_texts.clear();
    m_textNumbers.clear();
}

QVariant DetailRows::value(std::size_t row, std::size_t field) const {
    const std::size_t k = row * fields() + field;
    if ((m_nulls[k / 64] >> (k % 64)) & 1u)
        return {};
    const std::uint64_t c = cell(row, field);
    if (m_textField[field])
        return m_texts[static_cast<std::size_t>(c)];
    return std::bit_cast<double>(c);
}

std::uint32_t DetailRows::text(const QString& text) {
    const auto it = m_textNumbers.constFind(text);
    if (it != m_textNumbers.cend())
        return it.value();
    const auto n = static_cast<std::uint32_t>(m_texts.size());
    m_texts.push_back(text);
    m_textNumbers.insert(text, n);
    return n;
}

void DetailRows::beginRow() {
    if (m_rows % kBlockRows == 0 && m_rows / kBlockRows == m_blocks.size())
        m_blocks.push_back(std::make_unique_for_overwrite<std::uint64_t[]>(kBlockRows * fields()));
    if (m_rows % 64 == 0)
        m_closing.push_back(0);
    while (m_nulls.size() * 64 < (m_rows + 1) * fields())
        m_nulls.push_back(0);
    ++m_rows;
    m_filled = 0;
}

void DetailRows::add(std::uint64_t c) {
    m_blocks[(m_rows - 1) / kBlockRows][((m_rows - 1) % kBlockRows) * fields() + m_filled] = c;
    ++m_filled;
}

void DetailRows::addNull() {
    const std::size_t k = (m_rows - 1) * fields() + m_filled;
    m_nulls[k / 64] |= std::uint64_t{1} << (k % 64);
    add(0);
}

std::size_t DetailRows::bytes() const {
    return m_blocks.size() * kBlockRows * fields() * sizeof(std::uint64_t) +
           (m_nulls.capacity() + m_closing.capacity()) * sizeof(std::uint64_t) +
           m_texts.capacity() * sizeof(QString) +
           static_cast<std::size_t>(m_textNumbers.capacity()) * (sizeof(QString) + sizeof(std::uint32_t));
}

void DetailIndex::clear() { *this = DetailIndex(); }

void DetailIndex::add(std::uint32_t group, std::int64_t rowid) {
    if (group == m_rows.size()) {
        m_rows.push_back(0);
        m_building.emplace_back();
        m_open.emplace_back();
    }
    Open& o = m_open[group];
    if (o.length > 0 && rowid == o.first + o.length) {
        ++o.length;
    } else {
        if (o.length > 0)
            close(m_building[group], o);
        o = {rowid, 1};
    }
    ++m_rows[group];
    ++m_total;
}

// A run ended: it continues the last entry when it has that entry's length and stands at its distance.
void DetailIndex::close(std::vector<Runs>& runs, const Open& open) {
    if (!runs.empty()) {
        Runs& last = runs.back();
        if (last.length == open.length) {
            if (last.repeat == 1 && open.first != last.first) {
                last.step = open.first - last.first;
                last.repeat = 2;
                return;
            }
            if (last.repeat > 1 && last.repeat < UINT32_MAX &&
                open.first == last.first + static_cast<std::int64_t>(last.repeat) * last.step) {
                ++last.repeat;
                return;
            }
        }
    }
    runs.push_back({open.first, open.length, 1, 0});
}

void DetailIndex::finish() {
    m_start.assign(m_rows.size() + 1, 0);
    std::size_t n = 0;
    for (std::size_t g = 0; g < m_rows.size(); ++g) {
        if (m_open[g].length > 0)
            close(m_building[g], m_open[g]);
        n += m_building[g].size();
    }
    m_runs.clear();
    m_runs.reserve(n);
    for (std::size_t g = 0; g < m_rows.size(); ++g) {
        m_start[g] = static_cast<std::uint32_t>(m_runs.size());
        m_runs.insert(m_runs.end(), m_building[g].begin(), m_building[g].end());
    }
    m_start.back() = static_cast<std::uint32_t>(m_runs.size());
    m_building = {};
    m_open = {};
}

std::size_t DetailIndex::bytes() const {
    return m_runs.capacity() * sizeof(Runs) + (m_start.capacity() + m_rows.capacity()) * sizeof(std::uint32_t);
}

bool HasReportClass(ELoaiBaoCao kind) {
    for (const auto& k : kinds())
        if (k.kind == kind)
            return true;
    return false;
}

// The member list: the cursor walks it row by row.
class TReportClass::MasterSet : public report::DataSet {
public:
    explicit MasterSet(TReportClass& owner) : m_o(owner) {}
    void First() override { cursor = 0; }
    void Next() override { ++cursor; }
    void Prior() override { --cursor; }
    bool EndTest() const override { return cursor < 0 || cursor >= static_cast<long>(m_o.m_masters.size()); }
    QVariant GetValue(const QString& name) override {
        if (EndTest() || name.compare(QLatin1String("F0"), Qt::CaseInsensitive) != 0)
            return {};
        return m_o.m_masters[static_cast<std::size_t>(cursor)].Frame;
    }
    std::optional<int> RecordCount() const override { return static_cast<int>(m_o.m_masters.size()); }
    std::optional<std::int64_t> position() const override { return cursor; }
    void setPosition(std::int64_t row) override { cursor = static_cast<long>(row); }
    long cursor = 0;

private:
    TReportClass& m_o;
};

// The detail list: under a master it walks that member's rows (through the index built at load), alone it
// walks every row.
namespace {

// The number n of a field named "Fn" (either case, n from 1 without leading zeros); 0 for any other name.
std::size_t detailFieldNumber(const QString& name) {
    if (name.size() < 2 || name.size() > 7 || (name[0] != QLatin1Char('F') && name[0] != QLatin1Char('f')) ||
        name[1] == QLatin1Char('0'))
        return 0;
    std::size_t n = 0;
    for (qsizetype k = 1; k < name.size(); ++k) {
        const char16_t c = name[k].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + static_cast<std::size_t>(c - u'0');
    }
    return n;
}

} // namespace

class TReportClass::DetailSet : public report::DataSet {
public:
    DetailSet(TReportClass& owner, report::Report& r) : m_o(owner), m_r(r) {}
    void First() override {
        const MasterSet& m = *m_o.m_masterSet;
        select(m_o.m_kind.masterBand && !m.EndTest() ? m.cursor : -1);
        m_pos = 0;
    }
    // The master row (its high 32 bits, -1: none) and the row under it.
    std::optional<std::int64_t> position() const override {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(m_master)) << 32) |
               static_cast<std::uint32_t>(m_pos);
    }
    // Nothing is read here: the rows are read when a value is asked for.
    void setPosition(std::int64_t p) override {
        select(static_cast<long>(p >> 32));
        m_pos = static_cast<std::int32_t>(static_cast<std::uint32_t>(p & 0xFFFFFFFF));
    }
    void Next() override { ++m_pos; }
    void Prior() override { --m_pos; }
    bool EndTest() const override { return m_pos < 0 || m_pos >= m_count; }
    // The row (from 0) among the rows of the master row's member.
    long row() const { return m_pos; }
    QVariant GetValue(const QString& name) override {
        if (EndTest())
            return {};
        const std::size_t i = detailFieldNumber(name);
        if (i == 0 || i > m_o.Fields())
            return {};
        const std::size_t r = m_o.rowAtHand(m_master, static_cast<std::size_t>(m_pos));
        // The memo of the field, found once a master row (the rows of a member name the same memos).
        if (m_memos.size() < i)
            m_memos.resize(i, nullptr);
        report::ReportObject*& memo = m_memos[i - 1];
        if (!memo)
            memo = m_r.findObject(name);
        if (memo)
            m_o.DinhDangDong(*memo, m_o.m_window.closing(r));
        return m_o.m_window.value(r, i - 1);
    }
    std::optional<int> RecordCount() const override { return static_cast<int>(m_o.AllRows()); }

private:
    // Walks the rows of master row `master`'s member (none when it has none), or every row when the kind
    // has no masters.
    void select(long master) {
        m_master = master;
        m_memos.clear();
        m_count = static_cast<long>(m_o.RowCount(master));
    }

    TReportClass& m_o;
    report::Report& m_r;
    long m_master = -1;
    long m_count = 0;
    long m_pos = 0;
    std::vector<report::ReportObject*> m_memos; // by field number - 1
};

// A table standing alone (kind 0's load cases and combinations): F1_k .. Fn_k of the row at the cursor.
class TReportClass::SideSet : public report::DataSet {
public:
    SideSet(TReportClass& owner, report::Report& r, const std::vector<SideRecord>& rows, int table)
        : m_o(owner), m_r(r), m_rows(rows), m_table(table) {}
    void First() override { m_pos = 0; }
    void Next() override { ++m_pos; }
    void Prior() override { --m_pos; }
    bool EndTest() const override { return m_pos < 0 || m_pos >= static_cast<long>(m_rows.size()); }
    QVariant GetValue(const QString& name) override {
        if (EndTest())
            return {};
        const SideRecord& rec = m_rows[static_cast<std::size_t>(m_pos)];
        for (std::size_t i = 0; i < rec.value.size(); ++i)
            if (name.compare(QStringLiteral("F%1_%2").arg(i + 1).arg(m_table), Qt::CaseInsensitive) == 0) {
                m_o.DinhDangDong(m_r, name, rec.LastRowofPage);
                return rec.value[i];
            }
        return {};
    }
    std::optional<int> RecordCount() const override { return static_cast<int>(m_rows.size()); }
    std::optional<std::int64_t> position() const override { return m_pos; }
    void setPosition(std::int64_t row) override { m_pos = static_cast<long>(row); }

private:
    TReportClass& m_o;
    report::Report& m_r;
    const std::vector<SideRecord>& m_rows;
    int m_table;
    long m_pos = 0;
};

TReportClass::TReportClass(ELoaiBaoCao kind) : m_kind(kindOf(kind)) {}
TReportClass::~TReportClass() { closeRows(); }

void TReportClass::closeRows() {
    sqlite3_finalize(m_read);
    m_read = nullptr;
    m_db.reset();
}

QString TReportClass::TemplateName() const { return QString::fromLatin1(m_kind.templateName); }

void TReportClass::SetModePreview(bool preview) {
    m_lineStyle = preview ? report::LineStyle::AltDot : report::LineStyle::Solid;
    m_lineWidth = preview ? 1.0 : 0.3;
}

namespace {

// Whether two texts read from the database are the same text once made into Qt's texts (a null reads as
// the empty text).
bool sameText(std::string_view a, bool aNull, std::string_view b, bool bNull) {
    if (aNull == bNull && a == b)
        return true;
    const auto qt = [](std::string_view t, bool null) {
        return null ? QString() : QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    };
    return qt(a, aNull) == qt(b, bNull);
}

} // namespace

void TReportClass::DocDuLieu(const std::string& workingDatabase, QStringList* combo) {
    closeRows();
    m_masters.clear();
    m_index.clear();
    m_masterGroup.clear();
    m_closing.clear();
    m_window.reset({});
    m_atMaster = -2;
    m_atStart.clear();
    m_taiTrong.clear();
    m_toHop.clear();
    // Used by one thread at a time: the report's layout runs on a thread of its own only while the caller
    // waits for it.
    m_db = db::Connection::open(workingDatabase, db::OpenMode::ReadOnly, db::Threading::OneThreadAtATime);
    sqlite3* db = m_db->handle();
    if (m_kind.masterSql) {
        readRows(db, m_kind.table, m_kind.masterSql, [&](sqlite3_stmt* st) { m_masters.push_back({false, textOf(st, 1)}); });
        if (combo)
            readRows(db, m_kind.table, m_kind.comboSql, [&](sqlite3_stmt* st) { combo->append(textOf(st, 0)); });
    }
    if (m_kind.sideTables) {
        DocTaiTrong(db);
        DocToHop(db);
    }
    std::vector<bool> textFields;
    for (const Column& c : m_kind.columns)
        textFields.push_back(c.decimals < 0);
    m_window.reset(std::move(textFields));

    // Where the rows lie, in the report's order: the rows of each member text (the kinds with members),
    // or every row. The rows of equal keys keep the table's order, so that reading them again by their
    // row numbers gives them in the same order.
    const std::string where = m_kind.detailWhere ? std::string(" WHERE ") + m_kind.detailWhere : std::string();
    const std::string order = m_kind.detailOrder ? std::string(m_kind.detailOrder) + ", rowid" : "rowid";
    const std::string scan = std::string("SELECT rowid, ") + m_kind.frameColumn + " FROM " + m_kind.table + where +
                             " ORDER BY " + order;
    QHash<QString, std::uint32_t> groups;
    std::string last;
    bool lastNull = true, any = false;
    std::uint32_t group = 0;
    std::uint64_t lastRow = 0; // group << 32 | the row in its group
    readRows(db, m_kind.table, scan.c_str(), [&](sqlite3_stmt* st) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        const std::string_view now = p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(st, 1)))
                                       : std::string_view();
        const bool same = any && lastNull == (p == nullptr) && now == last;
        if (m_kind.masterBand && !same) {
            const QString text = p ? QString::fromUtf8(now.data(), static_cast<qsizetype>(now.size())) : QString();
            auto it = groups.constFind(text);
            if (it == groups.cend())
                it = groups.insert(text, static_cast<std::uint32_t>(groups.size()));
            group = it.value();
        }
        // A node's last row closes its table with a solid line.
        if (m_kind.closingPerNode && any && !same && !sameText(last, lastNull, now, p == nullptr))
            m_closing.push_back(lastRow);
        if (!same) {
            last.assign(now);
            lastNull = p == nullptr;
        }
        any = true;
        lastRow = std::uint64_t{group} << 32 | (group < m_index.groups() ? m_index.rows(group) : 0);
        m_index.add(group, sqlite3_column_int64(st, 0));
    });
    m_index.finish();
    if (m_kind.closingPerNode && any)
        m_closing.push_back(lastRow);
    if (m_kind.masterBand) {
        m_masterGroup.reserve(m_masters.size());
        for (const MasterRecord& m : m_masters) {
            const auto it = groups.constFind(m.Frame);
            m_masterGroup.push_back(it == groups.cend() ? -1 : static_cast<std::int32_t>(it.value()));
        }
        // The last member's last row closes the report's table.
        if (!m_masterGroup.empty() && m_masterGroup.back() >= 0) {
            const auto g = static_cast<std::uint32_t>(m_masterGroup.back());
            m_closing.push_back(std::uint64_t{g} << 32 | (m_index.rows(g) - 1));
        }
    } else if (!m_kind.closingPerNode && any) {
        m_closing.push_back(m_index.rows(0) - 1);
    }
    std::sort(m_closing.begin(), m_closing.end());
}

long TReportClass::MasterOf(const QString& frame) const {
    for (std::size_t k = 0; k < m_masters.size(); ++k)
        if (m_masters[k].Frame == frame)
            return static_cast<long>(k);
    return -1;
}

int TReportClass::PageBefore(const report::Report& r, const QString& frame) const {
    const long k = MasterOf(frame);
    if (k < 0 || !m_kind.masterBand)
        return 0;
    for (int page = r.pageCount(); page-- > 0;)
        if (const std::optional<std::int64_t> row = r.pageStartRow(page, QStringLiteral("MasterRP")); row && *row < k)
            return page;
    return 0;
}

bool TReportClass::PagesPast(const report::Report& r, const QString& frame) const {
    const long k = MasterOf(frame);
    if (k < 0 || !m_kind.masterBand)
        return true;
    const std::optional<std::int64_t> row = r.pageStartRow(r.pageCount() - 1, QStringLiteral("MasterRP"));
    return row && *row > k;
}

std::int64_t TReportClass::groupOf(long master) const {
    if (master < 0 || static_cast<std::size_t>(master) >= m_masterGroup.size())
        return -1;
    return m_masterGroup[static_cast<std::size_t>(master)];
}

std::size_t TReportClass::Fields() const { return m_kind.columns.size(); }

std::size_t TReportClass::RowCount(long master) const {
    const std::int64_t g = m_kind.masterBand ? groupOf(master) : (m_index.groups() > 0 ? 0 : -1);
    return g < 0 ? 0 : m_index.rows(static_cast<std::uint32_t>(g));
}

QVariant TReportClass::RowValue(long master, std::size_t row, std::size_t field) {
    return m_window.value(rowAtHand(master, row), field);
}

bool TReportClass::RowClosing(long master, std::size_t row) { return m_window.closing(rowAtHand(master, row)); }

namespace {

// A read of the database's rows as one transaction: the engine takes its lock on the file and checks the
// file once for all the statements, not once for each.
class ReadTransaction {
public:
    explicit ReadTransaction(sqlite3* db)
        : m_db(db), m_open(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {}
    ~ReadTransaction() {
        if (m_open)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;
    bool open() const { return m_open; }

private:
    sqlite3* m_db;
    bool m_open = false;
};

} // namespace

// The rows at hand are up to kAtHand rows: those of the master row asked for and of the master rows after
// it (the report walks them in order), or a part of a longer member's rows, or of a kind's rows without
// members. The table's rows are read by their row numbers, a stretch of consecutive rows at a time.
std::size_t TReportClass::rowAtHand(long master, std::size_t row) {
    constexpr std::size_t kAtHand = 4096;
    const bool byMaster = m_kind.masterBand != nullptr;
    const long key = byMaster ? master : -1;
    if (m_atStart.size() > 1 && key >= m_atMaster && key - m_atMaster < static_cast<long>(m_atStart.size() - 1)) {
        const auto k = static_cast<std::size_t>(key - m_atMaster);
        const std::size_t first = k == 0 ? m_atFirst : 0;
        if (row >= first && row - first < m_atStart[k + 1] - m_atStart[k])
            return m_atStart[k] + (row - first);
    }
    const std::int64_t group = byMaster ? groupOf(master) : (m_index.groups() > 0 ? 0 : -1);
    if (group < 0 || row >= m_index.rows(static_cast<std::uint32_t>(group)))
        throw std::out_of_range("no such detail row");

    // What to read: (group, first row, rows) for each master row held.
    struct Part {
        std::int64_t group;
        std::size_t first, count;
    };
    std::vector<Part> parts;
    const std::size_t rows = m_index.rows(static_cast<std::uint32_t>(group));
    std::size_t first = 0, total = 0;
    if (rows > kAtHand) {
        first = row - row % kAtHand;
        total = std::min(kAtHand, rows - first);
        parts.push_back({group, first, total});
    } else {
        parts.push_back({group, 0, rows});
        total = rows;
        for (long next = master + 1; byMaster && static_cast<std::size_t>(next) < m_masterGroup.size(); ++next) {
            const std::int64_t g = groupOf(next);
            const std::size_t n = g < 0 ? 0 : m_index.rows(static_cast<std::uint32_t>(g));
            if (total + n > kAtHand)
                break;
            parts.push_back({g, 0, n});
            total += n;
        }
    }

    m_atMaster = -2;
    m_atStart.clear();
    m_window.clear();
    const auto fail = [&](const QString& why) {
        throw ReportReadError(QStringLiteral("Không đọc được bảng %1: %2").arg(QString::fromUtf8(m_kind.table), why)
                                  .toStdString());
    };
    sqlite3* db = m_db ? m_db->handle() : nullptr;
    if (!db)
        fail(QStringLiteral("cơ sở dữ liệu đã đóng"));
    if (!m_read) {
        const std::string sql = std::string("SELECT ") + m_kind.detailColumns + " FROM " + m_kind.table +
                                " WHERE rowid BETWEEN ?1 AND ?2 ORDER BY rowid";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_read, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_read);
            m_read = nullptr;
            fail(QString::fromStdString(db::engineTextVi(sqlite3_errmsg(db))));
        }
    }
    const ReadTransaction transaction(db);
    if (!transaction.open())
        fail(QString::fromStdString(db::engineTextVi(sqlite3_errmsg(db))));
    std::vector<RepeatedTexts> texts(m_kind.columns.size()); // the fields' texts; statement column i + 1
    std::vector<std::uint32_t> start;
    for (const Part& part : parts) {
        start.push_back(static_cast<std::uint32_t>(m_window.size()));
        if (part.group < 0)
            continue;
        const auto g = static_cast<std::uint32_t>(part.group);
        m_index.stretches(g, part.first, part.count, [&](std::int64_t from, std::size_t n) {
            sqlite3_bind_int64(m_read, 1, from);
            sqlite3_bind_int64(m_read, 2, from + static_cast<std::int64_t>(n) - 1);
            std::size_t got = 0;
            for (;;) {
                const int rc = sqlite3_step(m_read);
                if (rc == SQLITE_DONE)
                    break;
                if (rc != SQLITE_ROW) {
                    const QString why = QString::fromStdString(db::engineTextVi(sqlite3_errmsg(db)));
                    sqlite3_reset(m_read);
                    fail(why);
                }
                if (++got > n)
                    break;
                m_window.beginRow();
                for (std::size_t i = 0; i < m_kind.columns.size(); ++i) {
                    const int col = static_cast<int>(i) + 1;
                    const int d = m_kind.columns[i].decimals;
                    if (sqlite3_column_type(m_read, col) == SQLITE_NULL && m_kind.columns[i].zeroWhenNull)
                        m_window.addNumber(0.0);
                    else if (sqlite3_column_type(m_read, col) == SQLITE_NULL)
                        m_window.addNull(); // printed empty; the rest of the report follows
                    else if (d == -2) // a node's number as text
                        m_window.addText(m_window.text(QString::number(sqlite3_column_int64(m_read, col))));
                    else if (d < 0)
                        m_window.addText(texts[i].at(m_window, m_read, col));
                    else
                        m_window.addNumber(RoundHalfEven(sqlite3_column_double(m_read, col), d));
                }
            }
            sqlite3_reset(m_read);
            // The rows were counted when the report was prepared; others now mean the table has changed.
            if (got != n)
                fail(QStringLiteral("các dòng đã thay đổi từ khi lập báo cáo"));
        });
        const std::uint64_t lo = std::uint64_t{g} << 32 | part.first;
        for (auto it = std::lower_bound(m_closing.begin(), m_closing.end(), lo);
             it != m_closing.end() && *it < lo + part.count; ++it)
            m_window.setClosing(start.back() + static_cast<std::size_t>(*it - lo));
    }
    start.push_back(static_cast<std::uint32_t>(m_window.size()));
    m_atStart = std::move(start);
    m_atMaster = key;
    m_atFirst = first;
    return row - first;
}

namespace {

// A number rounded to `decimals`, or an empty cell for a null.
QVariant roundedOrEmpty(sqlite3_stmt* st, int col, int decimals) {
    if (sqlite3_column_type(st, col) == SQLITE_NULL)
        return {};
    return RoundHalfEven(sqlite3_column_double(st, col), decimals);
}

} // namespace

// The load cases numbered 1, 2, 3 … in ID order, their factors to 1 decimal; the last one closes the table.
void TReportClass::DocTaiTrong(sqlite3* db) {
    readRows(db, "BangLoadCases",
             "SELECT ID, TenTHTai, KieuTaiTrong, HSCB1, HSCB2, HSDB1, HSDB2 FROM BangLoadCases ORDER BY ID",
             [&](sqlite3_stmt* st) {
                 SideRecord rec;
                 rec.value = {static_cast<int>(m_taiTrong.size() + 1), textOf(st, 1), textOf(st, 2),
                              roundedOrEmpty(st, 3, 1), roundedOrEmpty(st, 4, 1), roundedOrEmpty(st, 5, 1),
                              roundedOrEmpty(st, 6, 1)};
                 m_taiTrong.push_back(std::move(rec));
             });
    if (!m_taiTrong.empty())
        m_taiTrong.back().LastRowofPage = true;
}

// The combinations numbered 1, 2, 3 … in STT order; the last one closes the table.
void TReportClass::DocToHop(sqlite3* db) {
    readRows(db, "BangSLTHop", "SELECT tenth, thanhphan FROM BangSLTHop ORDER BY STT", [&](sqlite3_stmt* st) {
        SideRecord rec;
        rec.value = {static_cast<int>(m_toHop.size() + 1), textOf(st, 0), textOf(st, 1)};
        m_toHop.push_back(std::move(rec));
    });
    if (!m_toHop.empty())
        m_toHop.back().LastRowofPage = true;
}

void TReportClass::SetDatasetToBand(report::Report& r) {
    m_masterSet = std::make_unique<MasterSet>(*this);
    m_detailSet = std::make_unique<DetailSet>(*this, r);
    r.setDataSet(QStringLiteral("MasterRP"), m_kind.masterBand ? m_masterSet.get() : nullptr);
    r.setDataSet(QStringLiteral("DetailRP"), m_detailSet.get());
    if (m_kind.masterBand)
        if (report::Band* b = r.findBand(QString::fromLatin1(m_kind.masterBand)))
            b->dataSet = QStringLiteral("MasterRP");
    if (report::Band* b = r.findBand(QString::fromLatin1(m_kind.detailBand)))
        b->dataSet = QStringLiteral("DetailRP");
    if (m_kind.sideTables) {
        m_taiTrongSet = std::make_unique<SideSet>(*this, r, m_taiTrong, 1);
        m_toHopSet = std::make_unique<SideSet>(*this, r, m_toHop, 2);
        r.setDataSet(QStringLiteral("TTRP"), m_taiTrongSet.get());
        r.setDataSet(QStringLiteral("THRP"), m_toHopSet.get());
        if (report::Band* b = r.findBand(QStringLiteral("DataPhu1")))
            b->dataSet = QStringLiteral("TTRP");
        if (report::Band* b = r.findBand(QStringLiteral("DataPhu2")))
            b->dataSet = QStringLiteral("THRP");
    }
}

void TReportClass::HookTo(report::Report& r) {
    SetDatasetToBand(r);
    r.events().beforePrint = [this](report::Report& rep, report::ReportObject&) { BeforePrint(rep); };
    r.events().format = [this](report::Report& rep, report::Band& b) {
        if (b.kind == report::BandKind::PageHeader)
            DinhDangDauTrang(rep, b);
    };
    // What a page's layout depends on besides the rows: whether the columns are laid out yet. Every band's
    // lines, the continued member's line and the header's height are set anew for each band, so that a long
    // report keeps its pages as where they began and lays them out again when they are shown. (The data sets
    // are bound anew only by the preparation's first object, never by a page laid out again: the layout in
    // progress walks them.)
    r.events().saveState = [this] { return std::uint64_t{DaDinhDangHeader}; };
    r.events().restoreState = [this](std::uint64_t s) { DaDinhDangHeader = (s & 1u) != 0; };
}

void TReportClass::DinhDangDauTrang(const report::Report& r, report::Band& header) {
    report::ReportObject* line = nullptr;
    for (report::ReportObject& o : header.objects)
        if (o.name.compare(QLatin1String("TxtTiepTheo"), Qt::CaseInsensitive) == 0)
            line = &o;
    if (!line)
        return;
    // The page goes on with a member's rows when its body begins with a row of the member that is not its
    // first (a member's heading is kept with its first row, so a page that begins with the heading names
    // no member).
    const MasterSet* m = m_masterSet.get();
    const report::Band* opener = r.pageOpener();
    const bool continued = m && !m->EndTest() && m_detailSet && m_kind.masterBand && opener &&
                           opener->kind == report::BandKind::DetailData &&
                           opener->name.compare(QLatin1String(m_kind.detailBand), Qt::CaseInsensitive) == 0 &&
                           m_detailSet->row() > 0;
    line->visible = continued;
    if (continued)
        line->value = m_masters[static_cast<std::size_t>(m->cursor)].Frame + QStringLiteral(" (tiếp theo)");
    // The line sits under the header's cells and takes room only on the pages it shows on.
    header.height = continued ? line->top + line->height : line->top;
}

void TReportClass::BeforePrint(report::Report& r) {
    if (SetLaiData) {
        SetDatasetToBand(r);
        SetLaiData = false;
    }
    if (!DaDinhDangHeader) {
        DinhDangHeader(r);
        DaDinhDangHeader = true;
    }
}

void TReportClass::DinhDangHeader(report::Report& r) {
    const report::Page* page = r.findPage(QString::fromLatin1(m_kind.layoutPage));
    if (!page)
        return;
    const double W = (page->paperWidth - page->leftMargin - page->rightMargin) * report::kReportUnitsPerMm;
    const int n = static_cast<int>(m_kind.columns.size());
    const auto cell = [&](int i) { return r.findObject(QStringLiteral("P%1").arg(i)); };
    double others = 0;
    for (int i = 1; i <= n; ++i)
        if (report::ReportObject* p = cell(i); p && i != m_kind.stretchCell)
            others += p->width;
    if (report::ReportObject* s = cell(m_kind.stretchCell))
        s->width = W - others;
    double left = 0, total = 0;
    for (int i = 1; i <= n; ++i) {
        report::ReportObject* p = cell(i);
        if (!p)
            continue;
        p->left = left;
        if (report::ReportObject* f = r.findObject(QStringLiteral("F%1").arg(i))) {
            f->left = left;
            f->width = p->width;
            DatDuongVienDuoi(*f, m_lineStyle, m_lineWidth);
        }
        left += p->width;
        total += p->width;
    }
    // A merged cell spans its two cells.
    for (int first : m_kind.merged) {
        report::ReportObject* m = r.findObject(QStringLiteral("P%1_%2").arg(first).arg(first + 1));
        report::ReportObject* a = cell(first);
        report::ReportObject* b = cell(first + 1);
        if (m && a && b) {
            m->left = a->left;
            m->width = a->width + b->width;
        }
    }
    if (report::ReportObject* f0 = r.findObject(QStringLiteral("F0"))) {
        f0->left = 0;
        f0->width = m_kind.titleWholeWidth ? W : total;
        if (report::ReportObject* tiep = r.findObject(QStringLiteral("TxtTiepTheo"))) {
            tiep->left = f0->left;
            tiep->width = f0->width;
        }
    }
}

MaTieuChuan TReportClass::DesignCode() const { return m_kind.designCode; }

QString TieuChuanText(const std::string& code) {
    if (code == TieuChuanKhongRo) return QString::fromUtf8(TieuChuanKhongRo);
    const QString c = QString::fromStdString(code);
    return c.contains(QLatin1String("5574")) ? c.toUpper() : QStringLiteral("TCVN 5574-2012");
}

void TReportClass::SetReportVaiable(report::Report& r, const std::string& designCode) {
    if (m_kind.designCode == MaTieuChuan::None || !r.hasVariable(QStringLiteral("TieuChuan")))
        return;
    r.setVariable(QStringLiteral("TieuChuan"), report::Report::quoted(TieuChuanText(designCode)));
}

void TReportClass::DinhDangDong(report::Report& r, const QString& name, bool lastRow) {
    if (report::ReportObject* o = name.isEmpty() ? nullptr : r.findObject(name))
        DinhDangDong(*o, lastRow);
}

void TReportClass::DinhDangDong(report::ReportObject& o, bool lastRow) {
    if (o.kind != report::ObjectKind::Memo)
        return;
    if (lastRow) {
        o.frame.bottom.shown = true;
        DatDuongVienDuoi(o, report::LineStyle::Solid, 1.0);
    } else {
        DatDuongVienDuoi(o, m_lineStyle, m_lineWidth);
    }
}

void DatDuongVienDuoi(report::ReportObject& memo, report::LineStyle style, double width) {
    memo.frame.bottom.style = style;
    memo.frame.bottom.width = width;
}

} // namespace kp::reports
