/*
 * Adapts stored report layouts to the data and settings of one run, driven by a table with one row
 * per layout. A Designer loads its layout file and hooks three report events; bind() then attaches
 * the rows and run() builds the pages, during which the events call back. reportStart moves
 * columns and fills in texts from moduleState().ThongTinBaoCao, format counts members and picks
 * the separator style for the row, and beforePrint fits boxes to the row's height. Objects are
 * found by name, and in most places a missing one is simply skipped. The viewer form in
 * moduleState() is shared state: it is locked at the start and released at the report footer.
 */
#include "com/framerep/ui/Designers.h"

#include "com/framerep/Framerep.h"
#include "com/framerep/ui/Frmkqthnoiluc.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace framerep {

namespace {

using SR = SeparatorRule;

// Each row is a label name, its text under "TCVN 5574-91" and its text under any other design
// code: PH2 reads "Fa trên" under the first and "As trên" otherwise. These lists must stay above
// kDesigners, which uses them at start-up, since objects of one source file are initialised in
// order of definition.
const std::vector<CodeCaption> kBeamCaptions = {
    {"PH2", "Fa trên\n(Cm  )", "As trên\n(Cm  )"},
    {"PH4", "Fa dưới\n(Cm  )", "As dưới\n(Cm  )"},
    {"PH3", "Hàm lượng\n(%)", "Muy trên\n(%)"},
    {"PH5", "Hàm lượng\n(%)", "Muy dưới\n(%)"},
};
const std::vector<CodeCaption> kDirection2Captions = {
    {"PH2", "Fa2-\n(Cm  )", "As2-\n(Cm  )"},
    {"PH4", "Fa2+\n(Cm  )", "As2+\n(Cm  )"},
    {"PH3", "Hàm lượng\n(%)", "Muy -\n(%)"},
    {"PH5", "Hàm lượng\n(%)", "Muy +\n(%)"},
};
const std::vector<CodeCaption> kDirection3Captions = {
    {"PH2", "Fa3-\n(Cm  )", "As3-\n(Cm  )"},
    {"PH4", "Fa3+\n(Cm  )", "As3+\n(Cm  )"},
    {"PH3", "Hàm lượng\n(%)", "  Muy -\n(%)"},
    {"PH5", "Hàm lượng\n(%)", "  Muy +\n(%)"},
};
const std::vector<CodeCaption> kRoundCaptions = {
    {"PH2", "Tổng Fa \n(Cm  )", "Tổng As \n(Cm  )"},
    {"PH3", "Hàm lượng\n(%)", "Muy  \n(%)"},
};
const std::vector<CodeCaption> kBiaxialCaptions = {
    {"PH2", "Tổng Fa \n(Cm  )", "Tổng As \n(Cm  )"},
    {"PH3", "Hàm lượng(%)", "Muy  \n(%)"},
};
// PH2 and PH3 belong to direction 3 here, PH4 and PH5 to direction 2.
const std::vector<CodeCaption> kSummaryCaptions = {
    {"PH2", "Tổng Fa3\n(Cm  )", "Tổng As3\n(Cm  )"},
    {"PH4", "Tổng Fa2\n(Cm  )", "Tổng As2\n(Cm  )"},
    {"PH3", "Hàm lượng\n(%)", "Muy 3\n(%)"},
    {"PH5", "Hàm lượng\n(%)", "Muy 2\n(%)"},
};

const char* const kMaxMinTitle = "Talmirex Report - Kết quả tổ hợp theo giá trị Max/Min";

// The values are positional and many neighbours are plain booleans, so a swapped or missing one
// can still compile; check a new row against the legend below. The name is also the layout's file
// name and is compared literally in spansOf and reportStart, so renaming a row means changing
// those too. A first left of -1 keeps the position stored in the layout.
const std::vector<DesignerInfo> kDesigners = {
    // name, title, stored source, caption, stored window title,
    // caption, row counter, first left, Ton, project, code, program, design code,
    // rule, stretched, member count, restore on key, restore on tool, connection on tool, captions
    {"RptNoiLucMaxMin", "Báo cáo tổ hợp nội lực", "Select * From Bangkqtohop Order By ID, Station, KieuGT", "",
     "Brantel Report - Kết quả tổ hợp theo giá trị Max/Min", false, true, -1, true, 1, false, true, false,
     SR::RowCounter, 10, true, false, false, false, {}},
    {"RptNoiLuc", "Bảng tổ hợp nội lực", "Select * from BangInTemp Order by Sort", "",
     "Brantel Report - Ket qua to hop", false, false, -1, false, 1, false, false, false, SR::Sbline, 7, true, false,
     false, false, {}},
    {"RptNoiLucMaxMinNew", "Bảng tổ hợp nội lực", "Select * from Bangkqtohop Order by Sort", "", kMaxMinTitle, false,
     false, -1, true, 1, false, false, false, SR::Sbline, 10, true, false, false, false, {}},
    {"RptNoiLucMaxMinOnly", "Bảng tổ hợp nội lực", "Select * from BangInTemp Order by Sort", "", kMaxMinTitle,
     false, false, -1, false, 1, false, false, false, SR::RowCounter, 13, true, false, false, false, {}},
    {"RptNoiLucThanh", "báo cáo nội lực thanh", "Select * from BangTaiTrongDaiHan Order by ID,Station",
     "Báo cáo nội lực thanh", "", true, true, -1, true, 0, false, true, false, SR::RowCounter, 8, false, false, false,
     false, {}},
    {"RptNoiLucDaiHan", "báo cáo nội lực dài hạn", "Select * from BangTaiTrongDaiHan Order by ID,Station",
     "Báo cáo nội lực dài hạn", "", true, true, -1, true, 0, false, true, false, SR::RowCounter, 8, false, false,
     false, false, {}},
    {"RptPhanLucNut", "báo cáo phản lực nút", "Select * From PhanLucNut Order By TenNut", "báo cáo phản lực nút", "",
     true, false, -1, true, 0, false, true, false, SR::NodeName, 8, false, false, false, false, {}},
    {"RptThepDam", "báo cáo thiết kế dầm", "Select * from Bangkqthepdam Order by ID,Station", "", "", false, true, -1,
     true, 0, true, true, true, SR::RowCounter, 10, false, false, false, false, kBeamCaptions},
    {"RptThepDamChitiet", "Báo cáo chi tiết thiết kế dầm", "Select * from Xemchitietdam Order by Sort",
     "Báo cáo thiết kế thép dầm chi tiết", "", true, true, -1, true, 0, true, true, true, SR::RowCounter, 10, false,
     false, true, true, kBeamCaptions},
    {"RptThepCotP", "diện tích thép cột", "Select * from BangInTemp Order by Sort", "Báo cáo thiết kế cột phẳng", "",
     true, false, -1, false, 0, false, true, true, SR::RowCounter, 7, false, true, true, false, {}},
    {"RptThepCotPhuong2", "Báo cáo thiết kế cột Phương 2", "Select * From Bangkqthepcotp2 Order By ID,Station",
     "Báo cáo thiết kế cột phương 2", "", true, true, 1, true, 0, true, true, true, SR::RowCounter, 7, false, false,
     false, false, kDirection2Captions},
    {"RptThepCotPhuong3", "Báo cáo thiết kế cột Phương 3", "Select * From Bangkqthepcotp3 Order By ID,Station",
     "Báo cáo thiết kế cột phương 3", "", true, true, 1, true, 0, true, true, true, SR::RowCounter, 7, false, false,
     false, false, kDirection3Captions},
    {"RptThepCotTron", "báo cáo thiết kế cột tròn", "Select * From Bangkqthepcottron Order By ID,Station",
     "Báo cáo thiết kế cột tròn", "", true, true, 200, true, 0, true, true, true, SR::RowCounter, 7, false, true,
     true, true, kRoundCaptions},
    {"RptThepCotLechTamXien", "báo cáo thiết kế cột lệch tâm xiên",
     "Select * From Bangkqthepcotlechtamxien Order By ID,Station", "", "", false, true, 200, true, 0, true, true, true,
     SR::RowCounter, 7, false, false, false, false, kBiaxialCaptions},
    {"RptThepCottonghop", "báo cáo thiết kế cột", "Select * From Bangkqthepcottonghop Order By ID,Station", "", "",
     false, true, 1, true, 0, true, true, true, SR::RowCounter, 7, false, false, false, false, kSummaryCaptions},
    {"RptThepCotTonghopchitiet", "báo cáo chi tiết thiết kế cột", "Select * from Xemchitietcot Order by Sort",
     "Báo cáo thiết kế thép cột tổng hợp chi tiết", "", true, false, 1, true, 0, true, true, true,
     SR::AlwaysDotted, 7, false, false, false, true, kSummaryCaptions},
};

// A local static is created on first use, so the setting can be read or written at any point of
// start-up. Empty means that the default folder applies.
QString& folderSetting() {
    static QString folder;
    return folder;
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// Height of one row of the header lists of the envelope layout.
constexpr double kListRow = 315;

// Empty lines are not counted: "1\n2\n" gives 2 and an empty text gives 0.
int lineCount(const QString& text) {
    int n = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.isEmpty()) ++n;
    return n;
}

// Faces that print capitals only.
bool upperCaseFace(const QString& face) {
    // addVietnameseFaces maps both of these to Liberation Serif, which has small letters, so the
    // text itself has to be turned into capitals to look as intended.
    return face.compare(QStringLiteral(".VnTimeH"), Qt::CaseInsensitive) == 0 ||
           face.compare(QStringLiteral(".VnCentury SchoolbookH"), Qt::CaseInsensitive) == 0;
}

// The bottom-row column header labels of the page header (those reaching lowest), in column order.
std::vector<report::ReportObject*> headerChain(report::Band& header) {
    static const QRegularExpression ph(QStringLiteral("^PH\\d+$"), QRegularExpression::CaseInsensitiveOption);
    // Two passes: the first finds the lowest bottom edge among the PH labels, the second keeps
    // those within 0.5 of it. Labels ending at 300 are dropped when others end at 600, which
    // removes the upper row of a two-row header.
    double bottom = 0;
    for (const report::ReportObject& o : header.objects)
        if (ph.match(o.name).hasMatch()) bottom = std::max(bottom, o.top + o.height);
    std::vector<report::ReportObject*> out;
    // The result follows the order of the objects in the band and is not sorted by position, so
    // that order decides which label pairs with F1, F2 and so on. The pointers lead into
    // header.objects and are valid only while no object is added or removed.
    for (report::ReportObject& o : header.objects)
        if (ph.match(o.name).hasMatch() && o.top + o.height >= bottom - 0.5) out.push_back(&o);
    return out;
}

// Names an upper label and the two lower labels it covers. reportStart adds just the widths of
// first and last, so a column between them would not be counted.
struct Span {
    const char* label;
    const char* first;
    const char* last;
};

// Upper-row labels that head two columns of the lower row.
std::vector<Span> spansOf(const QString& designer) {
    if (designer == QLatin1String("RptThepCottonghop") || designer == QLatin1String("RptThepCotTonghopchitiet"))
        return {{"PH10", "PH6", "PH7"}, {"PH11", "PH8", "PH9"}};
    if (designer == QLatin1String("RptThepCotP")) return {{"PH8", "PH6", "PH7"}};
    // Six pairs side by side: PH14 covers PH2 and PH3, and so on up to PH19 over PH12 and PH13.
    // PH1 has no label above it.
    if (designer == QLatin1String("RptNoiLucMaxMinOnly"))
        return {{"PH14", "PH2", "PH3"},   {"PH15", "PH4", "PH5"},   {"PH16", "PH6", "PH7"},
                {"PH17", "PH8", "PH9"},   {"PH18", "PH10", "PH11"}, {"PH19", "PH12", "PH13"}};
    if (designer == QLatin1String("RptThepCotTron") || designer == QLatin1String("RptThepCotLechTamXien"))
        return {{"PH8", "PH4", "PH5"}, {"PH9", "PH6", "PH7"}};
    return {};
}

} // namespace

const std::vector<DesignerInfo>& designers() { return kDesigners; }

// Square brackets mark an expression in a report text. A text containing "[" is therefore quoted
// as a whole and put in brackets, so that it prints as written; a project name with brackets in it
// would otherwise be evaluated.
QString literalText(const QString& text) {
    if (!text.contains(QLatin1Char('['))) return text;
    return QLatin1Char('[') + report::Report::quoted(text) + QLatin1Char(']');
}

// The pointer leads into the constant table and stays valid for the whole run; an unknown name
// gives null, which the caller must test.
const DesignerInfo* designerInfo(const QString& name) {
    for (const DesignerInfo& d : kDesigners)
        if (name.compare(QLatin1String(d.name), Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

QString layoutFolder() {
    if (!folderSetting().isEmpty()) return folderSetting();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Reports/framerep"));
}

// Call this before creating a Designer: the constructor reads the folder once for the layout and
// its pictures, so a later change does not reach layouts already loaded. An empty folder brings
// back the default.
void setLayoutFolder(const QString& folder) { folderSetting() = folder; }

void addVietnameseFaces(report::FontMap& map) {
    map.addFace(QStringLiteral(".VnTime"), QStringLiteral("Liberation Serif"));
    map.addFace(QStringLiteral(".VnTimeH"), QStringLiteral("Liberation Serif"));
    map.addFace(QStringLiteral(".VnArial"), QStringLiteral("Liberation Sans"));
    map.addFace(QStringLiteral(".VnCentury SchoolbookH"), QStringLiteral("Liberation Serif"));
    map.addFace(QStringLiteral("CD Tahoma"), QStringLiteral("DejaVu Sans"));
    map.addFace(QStringLiteral("VK sans serif"), QStringLiteral("DejaVu Sans"));
    map.addFace(QStringLiteral("VnMono"), QStringLiteral("Liberation Mono"));
}

// ---- RecordSetData ----

void RecordSetData::First() { m_rs.first(); }
// Moves the data set itself, not a copy of its position. Designer::format looks at the same set
// through m_source, so both see the same row.
void RecordSetData::Next() { m_rs.next(); }
bool RecordSetData::EndTest() const { return m_rs.eof(); }
std::optional<int> RecordSetData::RecordCount() const { return m_rs.recordCount(); }

// Null and blob cells both become an invalid QVariant. Integers are widened to qlonglong, so large
// values keep their digits.
QVariant RecordSetData::GetValue(const QString& name) {
    const db::DbValue& v = m_rs.fieldByName(name.toStdString()); // throws for a column the source lacks
    switch (v.type()) {
    case db::DbValue::Type::Null: return {};
    case db::DbValue::Type::Integer: return QVariant(qlonglong(v.toInt()));
    case db::DbValue::Type::Real: return QVariant(v.toDouble());
    case db::DbValue::Type::Text: return QVariant(q(v.toString()));
    case db::DbValue::Type::Blob: return {};
    }
    return {};
}

// ---- Designer ----

Designer::Designer(const DesignerInfo& info) : m_info(info) {
    m_report.load(QDir(layoutFolder()).filePath(QLatin1String(info.name) + QStringLiteral(".kpr")));
    // The stored pictures (logo, section sketches) lie beside the layouts.
    const QDir folder(layoutFolder());
    // Only relative names are joined to the layout folder: "logo.png" becomes a path inside it.
    // Absolute paths and names starting with ":", which are Qt resources, stay as they are.
    for (report::Page& page : m_report.tmpl().pages)
        for (report::Band& band : page.bands)
            for (report::ReportObject& o : band.objects)
                if (o.kind == report::ObjectKind::Picture && !o.pictureFile.isEmpty() &&
                    QDir::isRelativePath(o.pictureFile) && !o.pictureFile.startsWith(QLatin1Char(':')))
                    o.pictureFile = folder.filePath(o.pictureFile);
    addVietnameseFaces(m_report.fontMap());
    report::ReportEvents& ev = m_report.events();
    // The handlers capture this, so the Designer must stay at one address and outlive any run of
    // its report.
    ev.reportStart = [this](report::Report&) { reportStart(); };
    ev.format = [this](report::Report&, report::Band& b) { format(b); };
    ev.bandBeforePrint = [this](report::Report&, report::Band& b, double& h) { beforePrint(b, h); };
}

Designer::~Designer() = default;

// The set is not owned and must live as long as rows are read from it. The report engine reads
// through the adapter in m_data, while format uses m_source directly; null detaches both.
void Designer::bind(db::DataSet* source) {
    m_source = source;
    m_data = source ? std::make_unique<RecordSetData>(*source) : nullptr;
    m_report.setDataSet(QStringLiteral("Dao"), m_data.get());
}

void Designer::run() { m_report.prepare(); }

void Designer::reportStart() {
    const ThongTinBaoCaoRecord& info = moduleState().ThongTinBaoCao;
    report::Report& r = m_report;
    // 1. Window caption.
    m_startCaption = m_info.setCaption ? QString::fromUtf8(m_info.caption) : QString();
    // 2. Row counter, and the other run state of a fresh showing.
    if (m_info.resetRowCounter) m_rowCounter = 0;
    m_memberCounter = 0;
    m_rememberedNode.clear();
    m_haveNode = false;
    // The combination layouts keep the viewer form from closing until their report footer.
    if (m_info.memberCount && QLatin1String(m_info.name) != QLatin1String("RptNoiLucMaxMinNew"))
        if (Frmkqthnoiluc* viewer = moduleState().viewer) {
            // Paired with the ReportFooter branch of format, which sets both flags back to true.
            // Any change to the condition here has to keep that release reachable.
            viewer->ChoPhepUnLoad = false;
            viewer->ClickEnabled = false;
        }
    // 4a. The load-case and combination lists of the envelope layout.
    if (QLatin1String(m_info.name) == QLatin1String("RptNoiLucMaxMin")) placeHeaderLists();
    // 3. to 7. Columns chained from the first header label by the stored widths.
    report::Band* header = r.findBand(QStringLiteral("PageHeader"));
    double total = 0;
    double firstLeft = 0;
    // The two circular/biaxial layouts give each moment's sub-column the width of its neighbour.
    if (QLatin1String(m_info.name) == QLatin1String("RptThepCotTron") ||
        QLatin1String(m_info.name) == QLatin1String("RptThepCotLechTamXien")) {
        // PH5 takes the width of PH4, and PH7 that of PH6. This has to come before the chaining
        // below, since positions, total width and spanning labels are all computed from these
        // widths.
        for (const auto& [to, from] : {std::pair{"PH5", "PH4"}, std::pair{"PH7", "PH6"}}) {
            report::ReportObject* a = r.findObject(QLatin1String(to));
            const report::ReportObject* b = r.findObject(QLatin1String(from));
            if (a && b) a->width = b->width;
        }
    }
    if (header) {
        std::vector<report::ReportObject*> chain = headerChain(*header);
        if (!chain.empty()) {
            // Negative means keep the stored left. RptThepCotTron, with 200, starts its columns
            // there whatever the layout says.
            if (m_info.firstLeft >= 0) chain.front()->left = m_info.firstLeft;
            firstLeft = chain.front()->left;
            // Each label starts where the one before it ends: with a first left of 200 and widths
            // 900, 700 and 800, the lefts become 200, 1100 and 1800. The widths themselves are not
            // changed.
            for (std::size_t i = 1; i < chain.size(); ++i) chain[i]->left = chain[i - 1]->left + chain[i - 1]->width;
            for (std::size_t i = 0; i < chain.size(); ++i) {
                total += chain[i]->width;
                // The index is zero-based and the box names start at 1, so the first label sets
                // F1. This keeps the row boxes exactly under their headers; a box the layout lacks
                // still counts towards the total width.
                if (report::ReportObject* f = r.findObject(QStringLiteral("F%1").arg(i + 1))) {
                    f->left = chain[i]->left;
                    f->width = chain[i]->width;
                }
            }
        }
    }
    // 5. Spanning labels over their two columns.
    for (const Span& span : spansOf(QLatin1String(m_info.name))) {
        // Must follow the chaining, because it reads the final positions. With PH6 at 1100 and the
        // widths 700 and 800, the label above goes to 1100 with width 1500. If one of the three is
        // missing, the label stays as stored.
        report::ReportObject* label = r.findObject(QLatin1String(span.label));
        const report::ReportObject* first = r.findObject(QLatin1String(span.first));
        const report::ReportObject* last = r.findObject(QLatin1String(span.last));
        if (!label || !first || !last) continue;
        label->left = first->left;
        label->width = first->width + last->width;
    }
    if (report::ReportObject* line = r.findObject(QStringLiteral("sLine"))) {
        const report::ReportObject* f1 = r.findObject(QStringLiteral("F1"));
        // F1 already has the position of the first header label; firstLeft serves when the layout
        // has no F1. With a left of 200 and a total of 2400 the width is 2200.
        line->left = f1 ? f1->left : firstLeft;
        line->width = total - line->left; // the line ends at the sum of the widths, as a coordinate
    }
    for (const char* gh : {"GH1", "GH2"})
        if (report::ReportObject* g = r.findObject(QLatin1String(gh))) {
            g->left = firstLeft;
            g->width = total;
        }
    // 8. Units and project.
    if (report::ReportObject* units = r.findObject(QStringLiteral("TxtDonVi"))) {
        // The comparison is exact, so only "Ton" is translated, and only in layouts with the
        // tonCase flag. "Ton" and "m" then give "( Đơn vị: Tấn-m)"; without the flag the unit
        // prints as entered.
        const bool ton = m_info.tonCase && info.Donvimoiluc == "Ton";
        units->text = literalText(QStringLiteral("( Đơn vị: ") + (ton ? QStringLiteral("Tấn") : q(info.Donvimoiluc)) +
                                  QStringLiteral("-") + q(info.Donvimoidai) + QStringLiteral(")"));
    }
    if (m_info.projectName)
        if (report::ReportObject* p = r.findObject(QStringLiteral("TxtTenCT")))
            p->text = literalText(QStringLiteral("Công trình: ") + q(info.TenCT).trimmed());
    // 9. Design-code captions and sketches.
    if (m_info.codeCaptions) {
        // An exact match is needed. Any other value, an empty one included, selects the As
        // captions and shows Image2 instead of Image1.
        const bool fa = info.TieuchuanTKcot == "TCVN 5574-91";
        for (const CodeCaption& c : m_info.captions)
            if (report::ReportObject* o = r.findObject(QLatin1String(c.label)))
                o->text = QString::fromUtf8(fa ? c.fa : c.as);
        if (report::ReportObject* i1 = r.findObject(QStringLiteral("Image1"))) i1->visible = fa;
        if (report::ReportObject* i2 = r.findObject(QStringLiteral("Image2"))) i2->visible = !fa;
    }
    // 10. Program name, website, logo.
    if (m_info.programInfo) {
        if (report::ReportObject* v = r.findObject(QStringLiteral("TxtVersion"))) {
            QString program = q(info.TenChuongTrinh);
            // Only the program name is put in capitals; the version is appended afterwards and
            // keeps its letters.
            if (QLatin1String(m_info.name) == QLatin1String("RptNoiLucMaxMin")) program = program.toUpper();
            v->text = literalText(program + QStringLiteral(" ") + q(info.Version));
        }
        if (report::ReportObject* w = r.findObject(QStringLiteral("TxtWeb"))) w->text = literalText(q(info.Website));
        // An empty link keeps the picture stored in the layout. A given link is used as it stands,
        // since the joining to the layout folder was done once in the constructor.
        if (!info.LinkLogo.empty())
            if (report::ReportObject* logo = r.findObject(QStringLiteral("ImgLogo"))) logo->pictureFile = q(info.LinkLogo);
    }
    // 11. Design code.
    if (m_info.designCode)
        if (report::ReportObject* t = r.findObject(QStringLiteral("TxtTieuchuan"))) t->text = literalText(q(info.TieuchuanTKcot));
    // 12. The separator is shown.
    if (report::ReportObject* line = r.findObject(QStringLiteral("sLine"))) line->visible = true;
    // Texts in a capitals-only face print in capitals.
    for (report::Page& page : r.tmpl().pages)
        for (report::Band& band : page.bands)
            for (report::ReportObject& o : band.objects)
                if (o.kind == report::ObjectKind::Memo && upperCaseFace(o.fontFamily)) o.text = o.text.toUpper();
}

// Lays out two small tables in the report header, load cases first and combinations below, then
// stretches them to their rows. The row count comes from the texts present at that moment, so they
// must be filled in before run().
void Designer::placeHeaderLists() {
    report::Report& r = m_report;
    const auto o = [&r](const char* name) { return r.findObject(QLatin1String(name)); };
    report::ReportObject* ph1 = o("PH1");
    report::ReportObject* lb1 = o("LB1");
    report::ReportObject* lb2 = o("LB2");
    report::ReportObject* lb10 = o("LB10");
    report::ReportObject* stt = o("TxtSTT");
    report::ReportObject* stt1 = o("TxtSTT1");
    // All six anchors are needed; if one is missing, the whole header keeps its stored arrangement
    // rather than being moved in part.
    if (!ph1 || !lb1 || !lb2 || !lb10 || !stt || !stt1) return;
    // Load cases: the labels in one row chained from LB2, the value boxes one row lower under them.
    lb1->left = ph1->left;
    lb2->left = lb1->left;
    const char* labels[] = {"LB3", "LB4", "LB5", "LB6", "LB7", "LB8"};
    const char* values[] = {"TxtTentai", "TxtKieutai", "TxtTHCB1", "TxtTHCB2", "TxtTHCB3", "TxtTHCB4"};
    report::ReportObject* previous = lb2;
    stt->top = lb2->top + lb2->height;
    stt->left = lb2->left;
    std::vector<report::ReportObject*> caseBoxes{stt};
    for (int i = 0; i < 6; ++i) {
        report::ReportObject* l = o(labels[i]);
        report::ReportObject* v = o(values[i]);
        // A pair with a missing label or box is left out, and previous is not advanced, so the
        // next pair closes the gap.
        if (!l || !v) continue;
        l->top = lb2->top;
        l->left = previous->left + previous->width;
        v->top = stt->top;
        v->left = l->left;
        v->width = l->width;
        caseBoxes.push_back(v);
        previous = l;
    }
    // Combinations.
    if (report::ReportObject* lb9 = o("LB9")) lb9->left = ph1->left;
    lb10->left = lb2->left;
    previous = lb10;
    for (const char* name : {"LB11", "LB12"})
        if (report::ReportObject* l = o(name)) {
            l->top = lb10->top;
            l->left = previous->left + previous->width;
            previous = l;
        }
    stt1->left = lb10->left;
    stt1->width = lb10->width;
    stt1->top = lb10->top + lb10->height;
    std::vector<report::ReportObject*> comboBoxes{stt1};
    // Starts at the right edge of the number column, which is also where LB11 was put above, and
    // takes LB11's width so that the box sits under its label.
    if (report::ReportObject* name = o("TxtTentohop")) {
        name->top = stt1->top;
        name->left = stt1->left + stt1->width;
        if (const report::ReportObject* lb11 = o("LB11")) name->width = lb11->width;
        comboBoxes.push_back(name);
    }
    if (report::ReportObject* parts = o("TxtThanhphan")) {
        parts->top = stt1->top;
        if (const report::ReportObject* lb12 = o("LB12")) parts->left = lb12->left;
        comboBoxes.push_back(parts);
    }
    // Each list is as high as its rows; what lies below a list moves down by what it grew, so that the
    // lists never print over each other or over the units text.
    report::Band* header = r.findBand(QStringLiteral("ReportHeader"));
    if (!header) return;
    // The first box alone decides the height, so its text needs one line per row of the list. With
    // four lines and a stored height of 315, the height becomes 4 × 315 = 1260 and extra is 945. A
    // box already high enough changes nothing.
    const auto grow = [&](const std::vector<report::ReportObject*>& boxes) {
        const double stored = boxes.front()->height;
        const double top = boxes.front()->top;
        const double height = std::max(stored, lineCount(boxes.front()->text) * kListRow);
        const double extra = height - stored;
        if (extra <= 0) return;
        for (report::ReportObject* b : boxes) b->height = height;
        // The comparison is strict, so the list's own boxes, which share one top, stay in place
        // while objects lower down move. The old top was copied before the loop and does not shift
        // during it.
        for (report::ReportObject& other : header->objects)
            if (other.top > top) other.top += extra;
        // Without this the objects moved down could end up beyond the band's lower edge.
        header->height += extra;
    };
    // The load cases go first: growing them pushes the combination boxes down, and the second call
    // then reads their new top.
    grow(caseBoxes);
    grow(comboBoxes);
}

// Dispatches on the band's name, ignoring letter case. Bands not named here, and Detail bands
// while no set is bound, pass through unchanged.
void Designer::format(report::Band& band) {
    report::Report& r = m_report;
    if (band.name.compare(QStringLiteral("PageFooter"), Qt::CaseInsensitive) == 0) {
        if (report::ReportObject* p = r.findObject(QStringLiteral("pagenum")))
            p->value = QStringLiteral("Trang ") + QString::number(r.currentPage());
        return;
    }
    if (band.name.compare(QStringLiteral("ReportHeader"), Qt::CaseInsensitive) == 0) {
        m_memberCounter = 0;
        return;
    }
    if (band.name.compare(QStringLiteral("GHFrame"), Qt::CaseInsensitive) == 0) {
        // Counts the GHFrame bands formatted since the report header; the footer publishes that
        // number as the member count.
        ++m_memberCounter;
        return;
    }
    if (band.name.compare(QStringLiteral("ReportFooter"), Qt::CaseInsensitive) == 0) {
        // Publishes the count, to the callback if one is set and to the viewer if one exists, and
        // then releases the viewer that reportStart locked. The counter is cleared last because
        // both of them need its value.
        if (m_info.memberCount) {
            m_lastMemberCount = m_memberCounter;
            if (onReportFooter) onReportFooter(m_memberCounter);
            if (Frmkqthnoiluc* viewer = moduleState().viewer) {
                viewer->setPanel(4, QStringLiteral("Số phần tử: ") + QString::number(m_memberCounter));
                viewer->ChoPhepUnLoad = true;
                viewer->ClickEnabled = true;
            }
            m_memberCounter = 0;
        }
        return;
    }
    if (band.name.compare(QStringLiteral("Detail"), Qt::CaseInsensitive) != 0 || !m_source) return;
    report::ReportObject* line = r.findObject(QStringLiteral("sLine"));
    if (!line) return;
    const bool atEnd = m_source->eof();
    switch (m_info.rule) {
    case SeparatorRule::RowCounter:
        // A null cell prints empty: the texts of the row before are never written into it.
        if (!atEnd) {
            // The counter rises once for each row, so it equals the record count on the last one:
            // of three rows, the first two get a dotted line and the third a solid one. Dot is set
            // again on each row because the line is one shared object that keeps its last style.
            ++m_rowCounter;
            line->lineStyle = report::LineStyle::Dot;
        }
        if (m_source->recordCount() == m_rowCounter) line->lineStyle = report::LineStyle::Solid;
        break;
    case SeparatorRule::AlwaysDotted:
        if (!atEnd) line->lineStyle = report::LineStyle::Dot;
        break;
    case SeparatorRule::Sbline:
        if (!atEnd) {
            const db::DbValue& v = m_source->fieldByName("Sbline");
            // Only a stored 0 gives a dotted line; null and any other number give a solid one.
            line->lineStyle = !v.isNull() && v.toInt() == 0 ? report::LineStyle::Dot : report::LineStyle::Solid;
        }
        break;
    case SeparatorRule::NodeName: {
        if (atEnd) break;
        report::ReportObject* f1 = r.findObject(QStringLiteral("F1"));
        if (!f1) break;
        const bool isNull = m_source->fieldByName(f1->dataField.toStdString()).isNull();
        const QString shown = f1->value;
        // A node's name is printed only on the first row of its run: the nodes 5, 5, 6 print as
        // "5", blank, "6". m_haveNode lets the first row count as new even when its text equals
        // the empty initial value of m_rememberedNode.
        if (!isNull && (!m_haveNode || m_rememberedNode != shown)) {
            m_rememberedNode = shown;
            m_haveNode = true;
        } else {
            f1->value.clear();
        }
        // The value is compared after the possible clearing above, so a blanked repeat differs
        // from the remembered name and gets a dotted line, while a row showing its name gets a
        // solid one.
        line->lineStyle = m_rememberedNode != f1->value ? report::LineStyle::Dot : report::LineStyle::Solid;
        break;
    }
    }
}

void Designer::beforePrint(report::Band& band, double& height) {
    if (band.name.compare(QStringLiteral("Detail"), Qt::CaseInsensitive) != 0) return;
    // Boxes F1 up to the layout's own count take the full height of the row, so that short and
    // long cells end on the same level. For RptThepCotTron that is F1 to F7.
    for (int i = 1; i <= m_info.stretchedBoxes; ++i)
        if (report::ReportObject* f = m_report.findObject(QStringLiteral("F%1").arg(i))) f->height = height;
    if (report::ReportObject* line = m_report.findObject(QStringLiteral("sLine"))) {
        // Puts the separator just inside the lower edge: a row 300 high gets it at 298. The zero
        // height keeps it horizontal.
        line->top = height - 2;
        line->height = 0;
    }
}

} // namespace framerep
