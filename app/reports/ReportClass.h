#pragma once
// The report classes of the printed reports: one class serving the kinds through a table per kind
// (template, data sets and bands, header cells with the stretch column, the column variables with their
// record fields and decimals, the readers' SQL). It reads the kind's member list from the working database
// and where each member's detail rows lie in their table, feeds the report through two data sets that read
// the rows from the database around the row asked for (a long report's rows are never all in memory),
// draws the line under every row, and lays the columns out on the printable width once per preparation.

#include "app/reports/ReportEntry.h"
#include "platform/report/layout/Report.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {
class Connection;
}

namespace kp::reports {

// A table or column of the working database that cannot be read ("Không đọc được bảng " + table + ": "
// + the database's message). The report is not shown.
class ReportReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MasterRecord {
    bool LastRowofPage = false;
    QString Frame;
};

// A stretch of detail rows read from the database, kept compactly: one 8-byte cell a field (a number, or
// the number of a text in the table of the distinct texts read), a bit a cell for the nulls and a bit a row
// for the closing rows. Rows are kept in blocks, so that reading them never copies the rows read before.
class DetailRows {
public:
    // Empties the rows; `textFields[k]` tells whether field k holds texts (else numbers).
    void reset(std::vector<bool> textFields);
    // Empties the rows, keeping their fields and the memory of their first block.
    void clear();

    std::size_t size() const { return m_rows; }
    std::size_t fields() const { return m_textField.size(); }
    // Field `field` (from 0) of row `row`: a number (double), a text (QString), or an invalid variant for a
    // cell that prints empty.
    QVariant value(std::size_t row, std::size_t field) const;
    // The last row of a member or node that closes the table with a solid line.
    bool closing(std::size_t row) const { return (m_closing[row / 64] >> (row % 64)) & 1u; }
    void setClosing(std::size_t row) { m_closing[row / 64] |= std::uint64_t{1} << (row % 64); }

    // The number of `text` in the table of texts, added when new.
    std::uint32_t text(const QString& text);

    // Appends a row; its fields follow in order, through the adders.
    void beginRow();
    void addNumber(double value) { add(std::bit_cast<std::uint64_t>(value)); }
    void addText(std::uint32_t text) { add(text); }
    void addNull();

    // The bytes the rows and their texts hold (the texts' characters apart).
    std::size_t bytes() const;

private:
    static constexpr std::size_t kBlockRows = 4096;
    void add(std::uint64_t cell);
    std::uint64_t cell(std::size_t row, std::size_t field) const {
        return m_blocks[row / kBlockRows][(row % kBlockRows) * fields() + field];
    }

    std::vector<bool> m_textField;
    std::size_t m_rows = 0;
    std::vector<std::unique_ptr<std::uint64_t[]>> m_blocks; // kBlockRows rows of fields() cells each (some
                                                             // past the rows, kept by clear)
    std::size_t m_filled = 0;                                // cells of the last row added so far
    std::vector<std::uint64_t> m_nulls;                      // a bit a cell, row by row
    std::vector<std::uint64_t> m_closing;                    // a bit a row
    std::vector<QString> m_texts;
    QHash<QString, std::uint32_t> m_textNumbers;
};

// Where the detail rows of each group (a member, or every row of a kind without members) lie in their
// table, in the report's order: the rows' numbers in the table (rowid) as runs of consecutive numbers, and
// runs of one length at a constant distance (a member's rows under each load case, written case after
// case) as one entry. A member's rows take an entry or a few (24 bytes each) instead of the rows
// themselves.
class DetailIndex {
public:
    void clear();
    // The next row of group `group` (groups numbered from 0 as they first come), table row `rowid`.
    void add(std::uint32_t group, std::int64_t rowid);
    // Ends the adding: the groups' runs laid side by side.
    void finish();

    std::size_t groups() const { return m_rows.size(); }
    std::size_t rows(std::uint32_t group) const { return m_rows[group]; }
    std::size_t totalRows() const { return m_total; }
    // Calls `f(first rowid, count)` for each stretch of consecutive table rows that holds rows `from` up to
    // `from + count` of `group` (from 0, in the report's order), in order.
    template <typename F> void stretches(std::uint32_t group, std::size_t from, std::size_t count, F f) const {
        for (std::uint32_t k = m_start[group]; k < m_start[group + 1] && count > 0; ++k) {
            const Runs& r = m_runs[k];
            const std::size_t all = std::size_t{r.length} * r.repeat;
            if (from >= all) {
                from -= all;
                continue;
            }
            for (std::size_t j = from / r.length; j < r.repeat && count > 0; ++j) {
                const std::size_t skip = j == from / r.length ? from % r.length : 0;
                const std::size_t n = std::min<std::size_t>(r.length - skip, count);
                f(r.first + static_cast<std::int64_t>(j) * r.step + static_cast<std::int64_t>(skip), n);
                count -= n;
            }
            from = 0;
        }
    }
    // The bytes the index holds.
    std::size_t bytes() const;

private:
    // `repeat` runs of `length` consecutive rows, the first beginning at `first`, each `step` after the last.
    struct Runs {
        std::int64_t first = 0;
        std::uint32_t length = 0;
        std::uint32_t repeat = 1;
        std::int64_t step = 0;
    };
    struct Open {
        std::int64_t first = 0;
        std::uint32_t length = 0;
    };
    static void close(std::vector<Runs>& runs, const Open& open);

    std::vector<std::vector<Runs>> m_building; // while adding
    std::vector<Open> m_open;                  // while adding: each group's run under way
    std::vector<Runs> m_runs;
    std::vector<std::uint32_t> m_start; // group g's runs: m_runs[m_start[g]] up to m_runs[m_start[g + 1]]
    std::vector<std::uint32_t> m_rows;
    std::size_t m_total = 0;
};

// A row of a table that stands alone beside the members' rows (kind 0: a load case, a combination).
struct SideRecord {
    bool LastRowofPage = false;
    std::vector<QVariant> value; // F1_k .. Fn_k in order; F1_k the running number
};

// The kinds built here: 0 to 11.
bool HasReportClass(ELoaiBaoCao kind);

// The design code a kind prints: none, the beam code or the column code.
enum class MaTieuChuan { None, Dam, Cot };

// The design-code text of the report footer: the code upper-cased when it names TCVN 5574, "không rõ" for
// TieuChuanKhongRo (results of a run not known), else "TCVN 5574-2012" (the later code that replaced
// TCVN 356-2005).
QString TieuChuanText(const std::string& code);

// Sets the style and the width of the bottom line of `memo`'s frame; whether it shows, and the other
// sides, stay as they are.
void DatDuongVienDuoi(report::ReportObject& memo, report::LineStyle style, double width);

class TReportClass {
public:
    explicit TReportClass(ELoaiBaoCao kind);
    ~TReportClass();
    TReportClass(const TReportClass&) = delete;
    TReportClass& operator=(const TReportClass&) = delete;

    // The template's file name ("rptBCNoiLucThanh.kpr") in the reports folder.
    QString TemplateName() const;

    // Preview mode draws the rows' lines as alternating dots of width 1; print mode solid 0.3.
    void SetModePreview(bool preview);
    bool DaDinhDangHeader = false;
    bool SetLaiData = false;

    // Reads the kind's lists from `workingDatabase`, and where each member's detail rows lie; `combo`
    // receives the member names for the preview's member jump. The database stays open for the rows, which
    // are read when the report asks for them. Throws ReportReadError naming the table that cannot be read.
    void DocDuLieu(const std::string& workingDatabase, QStringList* combo);

    // Registers the data sets with `r` under their names and binds the kind's bands to them.
    void SetDatasetToBand(report::Report& r);
    // SetDatasetToBand, and the report's before-print call hooked to BeforePrint.
    void HookTo(report::Report& r);
    // Before each object: re-binds when SetLaiData, then lays the columns out once per preparation.
    void BeforePrint(report::Report& r);
    // The design code the kind prints (MaTieuChuan::None: none).
    MaTieuChuan DesignCode() const;
    // Sets TieuChuan (when the template declares it) to TieuChuanText(designCode) as a quoted literal.
    void SetReportVaiable(report::Report& r, const std::string& designCode);
    // The column layout on the printable width of the kind's page.
    void DinhDangHeader(report::Report& r);
    // The bottom line of memo `name`: solid width 1 on a closing row, the mode's line otherwise.
    void DinhDangDong(report::Report& r, const QString& name, bool lastRow);
    void DinhDangDong(report::ReportObject& memo, bool lastRow);
    // The page header of a page whose first rows continue the member of the page before (its body begins
    // with a row of the member after the first, r.pageOpener()) shows "TxtTiepTheo" with that member's
    // name under its cells; other pages hide it and its room.
    void DinhDangDauTrang(const report::Report& r, report::Band& header);

    const std::vector<MasterRecord>& Masters() const { return m_masters; }
    // The master row whose member is `frame`; -1 when none.
    long MasterOf(const QString& frame) const;
    // The page (from 0) of `r`'s prepared pages from which a search finds member `frame`'s title first:
    // the last page known to begin before that member's master row (the title may close it); 0 when no
    // such page is known.
    int PageBefore(const report::Report& r, const QString& frame) const;
    // Whether `r`'s prepared pages hold every page of member `frame`'s rows: a page begins after them (or
    // the member is not in the list).
    bool PagesPast(const report::Report& r, const QString& frame) const;
    // The detail rows under master row `master` (-1: every row, for a kind without a member list): their
    // number, and field `field` (from 0; a number, a text, or an invalid variant for a cell that prints
    // empty) and the closing line of row `row`, read from the database around that row when it is not at
    // hand. Throws ReportReadError when the rows cannot be read any more.
    std::size_t RowCount(long master) const;
    std::size_t Fields() const;
    QVariant RowValue(long master, std::size_t row, std::size_t field);
    bool RowClosing(long master, std::size_t row);
    std::size_t AllRows() const { return m_index.totalRows(); }
    // The bytes the rows' index and the rows at hand hold.
    std::size_t RowBytes() const { return m_index.bytes() + m_window.bytes(); }
    // Kind 0: the load cases and the combinations.
    const std::vector<SideRecord>& LoadCases() const { return m_taiTrong; }
    const std::vector<SideRecord>& Combinations() const { return m_toHop; }

    struct Kind;

private:
    class MasterSet;
    class DetailSet;
    class SideSet;
    void DocTaiTrong(::sqlite3* db);
    void DocToHop(::sqlite3* db);
    // The group of the rows under master row `master`; -1: none.
    std::int64_t groupOf(long master) const;
    // The rows at hand holding row `row` under master row `master` (any for a kind without masters), read
    // when they are not; the row's index in them.
    std::size_t rowAtHand(long master, std::size_t row);
    void closeRows();
    const Kind& m_kind;
    std::vector<MasterRecord> m_masters;
    DetailIndex m_index;
    std::vector<std::int32_t> m_masterGroup; // by master row: the group of its member's rows, -1: none
    // The rows that close with a solid line: (group << 32 | row) in order.
    std::vector<std::uint64_t> m_closing;
    std::unique_ptr<db::Connection> m_db; // the working database, open while the report may read its rows
    ::sqlite3_stmt* m_read = nullptr;     // the rows of a stretch of table rows
    // The rows at hand: those of master rows m_atMaster, m_atMaster + 1 … (the first from its row
    // m_atFirst on), master m_atMaster + k's from m_window's row m_atStart[k]; for a kind without masters,
    // every row's from m_atFirst on, as master -1.
    DetailRows m_window;
    long m_atMaster = -2;
    std::size_t m_atFirst = 0;
    std::vector<std::uint32_t> m_atStart;
    std::unique_ptr<MasterSet> m_masterSet;
    std::unique_ptr<DetailSet> m_detailSet;
    std::vector<SideRecord> m_taiTrong;
    std::vector<SideRecord> m_toHop;
    std::unique_ptr<SideSet> m_taiTrongSet;
    std::unique_ptr<SideSet> m_toHopSet;
    report::LineStyle m_lineStyle = report::LineStyle::AltDot;
    double m_lineWidth = 1.0;
};

} // namespace kp::reports
