/*
 * Turns an item name into an icon through a fixed table whose entries name either a picture built
 * in as a resource or an icon of the desktop theme. A theme entry is tried in three steps: the
 * theme lookup, Adwaita's file on disk, then the picture named after "|". An unknown name, or one
 * for which none of the steps finds a picture, ends as a null icon. The table and the choice of
 * theme are made at their first use and kept for the rest of the run.
 */
#include "app/shell/ToolbarIcons.h"

#include <QFile>

#include <map>

namespace kp {

namespace {

// objectName → a theme icon name ("theme:…", with our own picture after "|" in its place when the theme has
// none) or the name of our own picture.
const std::map<std::string, const char*>& pictures() {
    // Built at the first call and shared by later ones. Names match exactly, upper and lower case
    // included ("minew", but "MnuTangCaoChu"). If a name is listed twice, the map keeps the first
    // entry and drops the other without a warning.
    static const std::map<std::string, const char*> m = {
        // Tệp tin
        {"minew", "theme:document-new-symbolic"},
        {"miopen", "theme:document-open-symbolic"},
        {"misave", "theme:document-save-symbolic"},
        {"miChinhSuaThongTinCongTrinh", "theme:document-properties-symbolic|info"},
        {"midxftocad1", "cad"},
        {"miprint", "theme:document-print-symbolic"},
        {"miPrintPreview", "theme:document-print-preview-symbolic"},
        {"tb_baocaoxls", "excel"},
        {"miKhoa", "lock"},
        {"miMoKhoa", "unlock"}, // the open padlock of "Khóa" while the project is not locked
        {"michaytk1", "run"},
        {"mikqth1", "resultscombo"},
        {"miBaoCaoNoiLucThanh1", "resultsforce"},
        {"miNoilucdaihan1", "resultslong"},
        {"mikqtkdam1", "resultsbeam"},
        {"mikqtkcot1", "resultscolumn"},
        {"mithepdam", "detailbeam"},
        {"mithepcot", "detailcolumn"},
        {"miTrangThaiBinhThuong", "normal"},
        {"miTaiTrong_DoHoa", "loads"},
        {"miNoiLucDH_Thanh", "diagram"},
        {"miPhanLucGoi", "reaction"},
        {"mizoomwindow1", "zoomwindow"},
        {"mizoomout1", "theme:zoom-out-symbolic"},
        {"mizoomin1", "theme:zoom-in-symbolic"},
        {"miExtends1", "theme:zoom-fit-best-symbolic"},
        {"miOrbit", "orbit"},
        {"mipan1", "pan"},
        {"mirefresh1", "theme:view-refresh-symbolic"},
        {"MnuTangCaoChu", "textbigger"},
        {"MnuGiamCaoChu", "textsmaller"},
        {"minoidung1", "theme:help-contents-symbolic|info"},
        {"miVideoHuongDan", "video"},
        {"mitructuyen1", "support_online"},
        {"MiChat", "chat"},
        // Công trình
        {"michontd", "bysection"},
        {"michontk", "bydesign"},
        {"michontenthanh", "byname"},
        {"miChonTheoTenNut1", "bynodename"},
        {"mivungchon1", "region"},
        {"misongsongx1", "parallelx"},
        {"misongsongy1", "parallely"},
        {"misongsongz1", "parallelz"},
        {"michonthanhxien1", "brace"},
        {"mibotb1", "deselect"},
        {"michonnut", "selectnode"},
        {"miChonToanBoNut1", "selectallnodes"},
        {"michonthanh", "selectmember"},
        {"miChonToanBoThanhTB", "selectallmembers"},
        {"miChonTamTheoCuaSo1", "selectslab"},
        {"miChonToanBoTam1", "selectallslabs"},
        {"miChonDam1", "selectbeam"},
        {"miChonCot1", "selectcolumn"},
        {"miTrangThaiChuotBt", "pointer"},
        {"mixyplane1", "planexy"},
        {"mixzplane1", "planexz"},
        {"miyzplane1", "planeyz"},
        {"mi3d1", "view3dne"},
        {"miSE", "view3dse"},
        {"miXemtheokhung1", "viewframe"},
        {"miXemtheotang1", "viewstorey"},
        {"mixuong", "planedown"},
        {"mitienlen", "planeup"},
        {"misetElement1", "display"},
        {"mihienthidaydu", "fullview"},
        {"ChkCaTrucChinhVaPhu", "axes"},
        // Gán thông số thiết kế
        {"miGanLienKetCung", "rigid"},
        {"miGanLienKetDanHoi", "spring"},
        {"miGanTietDienChoThanh", "assignsection"},
        {"miGanSoMatCatThanh", "stations"},
        {"miTructoadodiaphuong", "localaxes"},
        {"miTaiTTNut", "loadnode"},
        {"miTaiTapTrung", "loadpoint"},
        {"miTaiPhanBo", "loaddist"},
        {"miGanTaiTrongTuong", "wall"},
        {"miTuDongDonTaiGio1", "autowind"},
        {"miGanThongSoTam1", "slabparam"},
        {"miTaiTrongTam1", "slabload"},
        // Định nghĩa thiết kế
        {"miDinhNgiaVatLieu", "material"},
        {"miDinhNghiaTKThanh", "design"},
        {"miDinhNghiaTietDienThanh", "section"},
        {"miDinhNghiaTietDienSan1", "slabsection"},
        {"miDinhNghiaTruongHopTai", "loadcase"},
        {"miDinhNghiaVungGio", "windzone"},
        {"miTHTT", "combination"},
        // Sơ đồ
        {"miSuaLuoiNhip1", "grid"},
        {"miSuaLuoiTang1", "storeygrid"},
        {"miThemTang1", "storeyadd"},
        {"miXoaTang1", "storeydel"},
        {"miDichChuyen1", "movenode"},
        {"miSaoChepThanh1", "copymember"},
        {"miGopThanh1", "merge"},
        {"miChiaCatThanh1", "split"},
        {"miThemThanh1", "addmember"},
        {"miXoaThanh1", "delmember"},
        {"miThemTam1", "addslab"},
        {"miXoaTam1", "delslab"},
        {"miBatDiemTheoNut", "snapnode"},
        {"miBatTheoTrungDiem", "snapmid"},
        {"miBatDiemGiao", "snapcross"},
        {"miBatVuongGoc", "snapperp"},
    };
    return m;
}

// "cad" becomes ":/icons/cad.svg". The existence test makes a missing resource come back as a null
// icon, which callers can detect with isNull().
QIcon ownPicture(const std::string& name) {
    const QString path = QStringLiteral(":/icons/%1.svg").arg(QString::fromStdString(name));
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

// The standard pictures come from Adwaita unless the desktop has chosen an icon theme; the theme is
// chosen once, at the first theme picture asked for.
void useAdwaitaWhenNoThemeIsSet() {
    // The initialiser of a local static runs once, so a theme set later in the run is not
    // overridden by the next toolbar item.
    static const bool chosen = [] {
        // "hicolor" is the freedesktop fallback theme, so it counts as no choice, like an empty
        // name. Another theme name is left as it is.
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
            QIcon::setThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    (void)chosen;
}

} // namespace

// For "miChinhSuaThongTinCongTrinh" the entry is "theme:document-properties-symbolic|info": the
// prefix is cut, p ends as "document-properties-symbolic" and fallback as "info".
QIcon toolbarIcon(const std::string& name) {
    auto it = pictures().find(name);
    if (it == pictures().end()) return {};
    std::string p = it->second;
    // rfind with position 0 can match only at the start, so this is a prefix test. Entries such as
    // "cad" leave here and never cause a theme to be chosen.
    if (p.rfind("theme:", 0) != 0) return ownPicture(p);
    // 6 is the length of "theme:"; the two must change together.
    p = p.substr(6);
    std::string fallback;
    if (const std::size_t bar = p.find('|'); bar != std::string::npos) {
        // The fallback is copied out before resize cuts it off together with the bar.
        fallback = p.substr(bar + 1);
        p.resize(bar);
    }
    // Must come before fromTheme, which searches the theme that is current at that moment.
    useAdwaitaWhenNoThemeIsSet();
    QIcon icon = QIcon::fromTheme(QString::fromStdString(p));
    // Where the platform offers no theme lookup (the offscreen platform), the theme's file is read directly.
    if (icon.isNull()) {
        // The path is Adwaita's even when the desktop has another theme, so an icon missing from
        // that theme can still be found here.
        const QString file =
            QStringLiteral("/usr/share/icons/Adwaita/scalable/actions/%1.svg").arg(QString::fromStdString(p));
        if (QFile::exists(file)) icon = QIcon(file);
    }
    // Tried last, so the program's own picture appears only when both theme sources failed.
    // Entries without "|" leave fallback empty and may return a null icon.
    if (icon.isNull() && !fallback.empty()) icon = ownPicture(fallback);
    return icon;
}

} // namespace kp
