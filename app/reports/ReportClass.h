#pragma once
// The report classes of the printed reports: one class serving the kinds through a table per kind
// (template, data sets and bands, header cells with the stretch column, the column variables with their
// record fields and decimals, the readers' SQL). It reads the kind's rows from the working database into
// a master list and a detail list, feeds them to the report through two data sets, draws the line under
// every row, and lays the columns out on the printable width once per preparation.

#include "app/reports/ReportEntry.h"
#include "platform/report/layout/Report.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <bit>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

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

// The detail rows of a kind, kept compactly: one 8-byte cell a field (a number, or the number of a text in
// the table of the distinct texts read), a bit a cell for the nulls and a bit a row for the closing rows,
// the member (kinds 1, 2) or node (kind 3) of a row by the number of its text. Rows are kept in blocks, so
// that reading them never copies the rows read before. A long report's rows took about 370 bytes each as a
// list of variants per row; here they take about 80.
class DetailRows {
public:
    // Empties the rows; `textFields[k]` tells whether field k holds texts (else numbers).
    void reset(std::vector<bool> textFields);

    std::size_t size() const { return m_rows; }
    std::size_t fields() const { return m_textField.size(); }
    // Field `field` (from 0) of row `row`: a number (double), a text (QString), or an invalid variant for a
    // cell that prints empty.
    QVariant value(std::size_t row, std::size_t field) const;
    // The member or node the row belongs to, and the number of its text.
    const QString& frame(std::size_t row) const { return m_texts[m_frames[row]]; }
    std::uint32_t frameText(std::size_t row) const { return m_frames[row]; }
    // The last row of a member or node that closes the table with a solid line.
    bool closing(std::size_t row) const { return (m_closing[row / 64] >> (row % 64)) & 1u; }
    void setClosing(std::size_t row) { m_closing[row / 64] |= std::uint64_t{1} << (row % 64); }

    // The number of `text` in the table of texts, added when new.
    std::uint32_t text(const QString& text);
    // The number of `text` when some row holds it; -1 when none.
    std::int64_t findText(const QString& text) const;
    const QString& textAt(std::uint32_t n) const { return m_texts[n]; }
    std::size_t textCount() const { return m_texts.size(); }

    // Appends a row of member or node text `frame`; its fields follow in order, through the adders.
    void beginRow(std::uint32_t frame);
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
    std::vector<std::unique_ptr<std::uint64_t[]>> m_blocks; // kBlockRows rows of fields() cells each
    std::size_t m_filled = 0;                                // cells of the last row added so far
    std::vector<std::uint64_t> m_nulls;                      // a bit a cell, row by row
    std::vector<std::uint64_t> m_closing;                    // a bit a row
    std::vector<std::uint32_t> m_frames;
    std::vector<QString> m_texts;
    QHash<QString, std::uint32_t> m_textNumbers;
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

// The design-code text of the report footer: the code upper-cased when it names TCVN 5574, else
// "TCVN 5574-2012" (the later code that replaced TCVN 356-2005).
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

    // Reads the kind's lists from `workingDatabase`; `combo` (kinds 1, 2) receives the member names for
    // the preview's member jump. Throws ReportReadError naming the table that cannot be read.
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
    // The page header of a page whose first rows continue the member of the page before shows
    // "TxtTiepTheo" with that member's name under its cells; other pages hide it and its room.
    void DinhDangDauTrang(report::Band& header);

    const std::vector<MasterRecord>& Masters() const { return m_masters; }
    const DetailRows& Details() const { return m_details; }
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
    const Kind& m_kind;
    std::vector<MasterRecord> m_masters;
    DetailRows m_details;
    // The detail rows of each member or node text, in order: those of text t are m_byFrame[m_frameStart[t]]
    // up to m_byFrame[m_frameStart[t + 1]].
    std::vector<std::uint32_t> m_byFrame;
    std::vector<std::uint32_t> m_frameStart;
    std::unique_ptr<MasterSet> m_masterSet;
    std::unique_ptr<DetailSet> m_detailSet;
    std::vector<SideRecord> m_taiTrong;
    std::vector<SideRecord> m_toHop;
    std::unique_ptr<SideSet> m_taiTrongSet;
    std::unique_ptr<SideSet> m_toHopSet;
    report::LineStyle m_lineStyle = report::LineStyle::AltDot;
    double m_lineWidth = 1.0;
    bool m_dongTiepTheo = false; // the band last about to be placed was a member's row
};

} // namespace kp::reports
