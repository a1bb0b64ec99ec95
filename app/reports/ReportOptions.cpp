#include "app/reports/ReportOptions.h"

#include "platform/report/layout/Report.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

// The resources of this library (the built-in logo) are linked in statically: register them once.
static void initReportResources() { Q_INIT_RESOURCE(reports); }

namespace kp::reports {

QString DuongDanLogoMacDinh() {
    static const bool registered = (initReportResources(), true);
    (void)registered;
    return QStringLiteral(":/kp/reports/Logo.png");
}

QImage LogoMacDinh() { return QImage(DuongDanLogoMacDinh()); }

namespace {

// The margins of `s` in mm as they lie on the page, the binding side placed.
PageMargins marginsPlaced(const KPageSetting& s, double paperWidthMm, double paperHeightMm) {
    PageMargins m;
    const bool swap = (s.IsDongGayDoc && paperHeightMm < paperWidthMm) || (!s.IsDongGayDoc && paperHeightMm > paperWidthMm);
    m.left = (swap ? s.TopMargin : s.LeftMargin) * 10;
    m.top = (swap ? s.LeftMargin : s.TopMargin) * 10;
    m.right = s.RightMargin * 10;
    m.bottom = s.BottomMargin * 10;
    return m;
}

bool marginsFit(const PageMargins& m, double paperWidthMm, double paperHeightMm) {
    return MarginsFitPage(m.left, m.top, m.right, m.bottom, paperWidthMm, paperHeightMm);
}

} // namespace

PageMargins MarginsForPage(const KPageSetting& s, double paperWidthMm, double paperHeightMm) {
    const PageMargins m = marginsPlaced(s, paperWidthMm, paperHeightMm);
    if (marginsFit(m, paperWidthMm, paperHeightMm))
        return m;
    KPageSetting macDinh = s;
    macDinh.GetDefaultSetting(s.PrinterName);
    macDinh.IsDongGayDoc = s.IsDongGayDoc;
    return marginsPlaced(macDinh, paperWidthMm, paperHeightMm);
}

bool MarginsFitReportPaper(const KPageSetting& s) {
    return marginsFit(marginsPlaced(s, ReportPaperWidthMm, ReportPaperHeightMm), ReportPaperWidthMm, ReportPaperHeightMm);
}

QString DonViTinhText(const std::string& force, const std::string& length) {
    const QString f = QString::fromStdString(force), l = QString::fromStdString(length);
    if (f.toLower() == QLatin1String("ton"))
        return QStringLiteral("Đơn vị tính: Tấn-") + l;
    return QStringLiteral("Đơn vị tính: ") + f + QLatin1Char('-') + l;
}

double RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale; // the default rounding mode rounds ties to even
}

report::PrintOptions MapPrintOptions(const PrintChoice& c, const KPageSetting& settings, int currentPage) {
    report::PrintOptions o;
    o.printerName = QString::fromStdString(settings.PrinterName);
    o.copies = c.copies;
    if (c.vung == PrintChoice::Vung::TrangHienTai) {
        o.parity = report::PageParity::All;
        o.pageList = QString::number(currentPage);
        return o;
    }
    if (c.vung == PrintChoice::Vung::Tu)
        o.pageList = QStringLiteral("%1-%2").arg(c.tuTrang).arg(c.denTrang);
    o.parity = c.trangIn == 1 ? report::PageParity::Even : c.trangIn == 2 ? report::PageParity::Odd : report::PageParity::All;
    return o;
}

namespace {

void assignVariable(report::Report& r, const QString& name, const QString& text) {
    if (r.hasVariable(name))
        r.setVariable(name, report::Report::quoted(text));
}

void setVisible(report::Report& r, const QString& name, bool visible) {
    if (report::ReportObject* o = r.findObject(name))
        o->visible = visible;
    else if (report::Band* b = r.findBand(name))
        b->visible = visible;
}

report::HAlign alignmentOf(CanLe c) {
    switch (c) {
    case CanLe::Trai: return report::HAlign::Left;
    case CanLe::Giua: return report::HAlign::Center;
    default: return report::HAlign::Right;
    }
}

// The line "the results no longer match the model" in every page header, over no row: a red memo as wide as
// the page's body, in a strip of its own above the table's column captions (the cells P1, P2 ...), whatever
// lies from there down (the captions, the line of a member continued from the page before) moving down by the
// strip and the header growing by it; a header without captions takes it at its foot. Set once per report: a
// second call finds the memo already there and changes its text only.
void ghiKetQuaKhongKhop(report::Report& r, const QString& text) {
    static const QString ten = QStringLiteral("TxtKetQuaKhongKhop");
    constexpr double kCao = 18; // report units
    const auto laO = [](const QString& name) {
        if (name.size() < 2 || name[0].toUpper() != u'P') return false;
        bool so = false;
        name.mid(1).section(u'_', 0, 0).toInt(&so);
        return so;
    };
    for (report::Page& page : r.tmpl().pages) {
        const double W = (page.paperWidth - (page.leftMargin + page.rightMargin)) * report::kReportUnitsPerMm;
        for (report::Band& band : page.bands) {
            if (band.kind != report::BandKind::PageHeader) continue;
            report::ReportObject* o = nullptr;
            for (report::ReportObject& x : band.objects)
                if (x.name == ten) o = &x;
            if (!o) {
                double dinh = band.height;
                for (const report::ReportObject& x : band.objects)
                    if (laO(x.name)) dinh = std::min(dinh, x.top);
                for (report::ReportObject& x : band.objects)
                    if (x.top >= dinh) x.top += kCao;
                o = &band.objects.emplace_back();
                o->name = ten;
                o->top = dinh;
                band.height += kCao;
            }
            o->text = text;
            o->left = 0;
            o->width = W;
            o->height = kCao;
            o->fontFamily = QStringLiteral("Times New Roman");
            o->fontSize = 10;
            o->bold = true;
            o->color = 0xFFFF0000;
            o->hAlign = report::HAlign::Center;
        }
    }
}

} // namespace

void SetReportOptionsAndVariables(report::Report& r, const KPageSetting& s, const ReportContext& ctx) {
    for (const char* name : {"Page1", "Page2"}) {
        report::Page* p = r.findPage(QString::fromLatin1(name));
        if (!p)
            continue;
        const PageMargins m = MarginsForPage(s, p->paperWidth, p->paperHeight);
        p->leftMargin = m.left;
        p->topMargin = m.top;
        p->rightMargin = m.right;
        p->bottomMargin = m.bottom;
        r.setVariable(QStringLiteral("PageNumber"), QString::number(s.StartPageNumber - 1));
        if (r.hasVariable(QStringLiteral("PageNumber1")))
            r.setVariable(QStringLiteral("PageNumber1"), QString::number(s.StartPageNumber - 1));
    }
    for (const char* name : {"TxtPagenumber", "TxtPagenumber1"})
        if (report::ReportObject* o = r.findObject(QString::fromLatin1(name)))
            o->hAlign = alignmentOf(s.CanLeDanhSoTrang);
    assignVariable(r, QStringLiteral("TenCongTrinh"),
                   QStringLiteral("CÔNG TRÌNH: ") + QString::fromStdString(ctx.TenCT).toUpper());
    // The reports print the result tables, which hold forces in tonnes and lengths in metres whatever the
    // project's units (as the result views and the results workbook say): the unit line names those.
    assignVariable(r, QStringLiteral("DonViTinh"), DonViTinhText("Ton", "m"));
    assignVariable(r, QStringLiteral("Version"), QStringLiteral("Kelvane ") + QString::fromStdString(ctx.Version));

    setVisible(r, QStringLiteral("PicLogo"), s.HienThiLogo);
    if (report::ReportObject* logo = r.findObject(QStringLiteral("PicLogo")); logo && s.HienThiLogo) {
        const QString file = QString::fromStdString(s.DuongDanLogo);
        logo->pictureFile = (!file.isEmpty() && QFileInfo(file).isFile()) ? file : DuongDanLogoMacDinh();
    }
    if (s.HienThiTenWeb)
        if (report::ReportObject* web = r.findObject(QStringLiteral("txtWebsite"))) {
            web->text = QString::fromStdString(s.TenWeb);
            web->hyperlink = web->text;
        }
    setVisible(r, QStringLiteral("txtWebsite"), s.HienThiTenWeb);
    setVisible(r, QStringLiteral("txtVersion"), s.HienThiTenPM);
    for (const char* name : {"TxtPagenumber", "TxtPagenumber1", "PageFooter", "PageFooter1"})
        setVisible(r, QString::fromLatin1(name), s.HienThiDanhSoTrang);
    if (!ctx.KetQuaKhongKhop.empty()) ghiKetQuaKhongKhop(r, QString::fromStdString(ctx.KetQuaKhongKhop));
}

void ArrangePageHeader(report::Report& r) {
    const report::Page* page = r.findPage(QStringLiteral("Page1"));
    if (!page)
        return;
    const double W = (page->paperWidth - (page->leftMargin + page->rightMargin)) * report::kReportUnitsPerMm;
    double L = 0;
    for (const char* name : {"PicLogo", "txtWebsite", "txtVersion"})
        if (report::ReportObject* o = r.findObject(QString::fromLatin1(name)); o && o->visible) {
            o->left = 0;
            if (L == 0)
                L = o->width;
        }
    double R = 0;
    if (report::ReportObject* o = r.findObject(QStringLiteral("PicMinhHoa"))) {
        o->left = W - o->width;
        R = o->width;
    }
    report::ReportObject* title = r.findObject(QStringLiteral("TxtTieuDeBang"));
    if (!title)
        return;
    title->left = L;
    title->width = W - L - R;
    // The project line and the unit line (right-aligned) span the title's width, so that the unit line ends
    // at the table's right edge whatever the margins.
    for (const char* n : {"TxtTenCongTrinh", "TxtDonViTinh"})
        if (report::ReportObject* o = r.findObject(QString::fromLatin1(n))) {
            o->left = title->left;
            o->width = title->width;
        }
    // The texts that span a page's printable width (its second title and unit line, the page number, the
    // line naming the member continued from the page before) end at the right margin of their page.
    for (const char* pageName : {"Page1", "Page2"}) {
        report::Page* p = r.findPage(QString::fromLatin1(pageName));
        if (!p)
            continue;
        const double width = (p->paperWidth - (p->leftMargin + p->rightMargin)) * report::kReportUnitsPerMm;
        for (report::Band& b : p->bands)
            for (report::ReportObject& o : b.objects)
                for (const char* n : {"TxtTieuDe2", "TxtDonViTinh2", "TxtPagenumber", "TxtPagenumber1", "TxtTiepTheo"})
                    if (o.name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                        o.width = width - o.left;
    }
}

} // namespace kp::reports
