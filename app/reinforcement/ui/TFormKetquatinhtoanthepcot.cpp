/*
 * Lays out one column calculation as a report, with an input sheet followed by one result grid.
 * The constructor does all the work in one pass: it picks one of three row sets by tab and section
 * shape, writes them into the sheet, then fills one of two result grids and hides the other. The
 * dialog keeps no data of its own, so another calculation needs another dialog.
 */
#include "app/reinforcement/ui/TFormKetquatinhtoanthepcot.h"

#include "app/reinforcement/ui/MayTinhThep.h"
#include "app/reinforcement/ui/SheetGrid.h"
#include "shared/util/ChuoiSo.h"

#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

namespace kp {

namespace {

QString qCot(const std::string& s) { return QString::fromStdString(s); }

// One body row of GridSL: label and value in columns 0 and 1, label and value in columns 2 and 3.
struct Hang {
    // The labels are string literals, so plain pointers stay valid. Rows with nothing in the right
    // half carry a null `nhan2` and an empty value.
    const char* nhan0;
    std::string giaTri1;
    const char* nhan2;
    std::string giaTri3;
};

// A result in its shortest form after rounding to 3 decimals.
QString so(double v) { return qCot(formatNumber(lamTron(v, 3))); }

} // namespace

TFormKetquatinhtoanthepcot::TFormKetquatinhtoanthepcot(const DuLieuThepCot& du, const KetQuaThepCot& kq,
                                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName("TFormKetquatinhtoanthepcot");
    setWindowTitle(QStringLiteral("Kết quả tính toán thép cột"));

    // The 18 rows are sized for the longest body: the rectangular one has 15 rows and takes rows 3
    // to 17. The biaxial and round ones have 14 and end at row 16.
    QTableWidget* sl = taoLuoiSoLieuThep(this, 18, QStringLiteral("BÁO CÁO TÍNH TOÁN THÉP CỘT"), du.TenCauKien,
                                         du.tieuChuan, du.tenDvLuc, du.tenDvDai);

    // The round flag counts on the compression tab alone; on the other tabs it is ignored, so a
    // leftover setting there cannot change the layout.
    const bool tron = du.tab == TabCot::Nen && du.tron;
    std::vector<Hang> hang;
    if (du.tab == TabCot::LechTamXien) {
        // Biaxial bending: two moments, one distance to the steel for all sides, and no long-term
        // forces. `B` and `H` appear here under the labels T2 and T3.
        hang = {{"* Nội lực tính toán", {}, "* Khoảng cách đến trọng tâm cốt thép", {}},
                {"  Momen M2-2:", du.Momen, "  Khoảng cách:", du.a},
                {"  Momen M3-3:", du.Momen3, "* Thông số tính toán", {}},
                {"  Lực cắt tính toán:", du.LucCat, "  Cách đặt thép:", "Theo chu vi"},
                {"  Lực dọc tính toán:", du.LucDoc, "  Liên kết 2 đầu:", du.LienKet},
                {"* Kích thước tiết diện", {}, "  Hệ số:", du.HeSo},
                {"  Loại tiết diện:", du.LoaiTietDien, "  HS làm việc của Bê-tông:", du.HeSoBT},
                {"  Chiều dài cột:", du.L, "  Hàm lượng tối thiểu:", du.MuyMin},
                {"  T2:", du.B, "  Đường kính thép đai:", du.DuongKinhDai},
                {"  T3:", du.H, "  Số nhánh thép đai:", du.SoNhanh},
                {"* Vật liệu", {}, nullptr, {}},
                {"  Bê tông:", du.BeTong, nullptr, {}},
                {"  Thép chịu lực:", du.ThepChiuLuc, nullptr, {}},
                {"  Thép đai:", du.ThepDai, nullptr, {}}};
    } else if (tron) {
        // A round section has one distance to the steel, so `du.a` is shown for both left and
        // right, and the diameter `D` stands in place of width and height.
        hang = {{"* Nội lực tính toán", {}, "* Kh.cách đến trọng tâm cốt thép", {}},
                {"  Momen tính toán:", du.Momen, "  Bên trái:", du.a},
                {"  Lực cắt tính toán:", du.LucCat, "  Bên phải:", du.a},
                {"  Lực dọc tính toán:", du.LucDoc, "* Thông số tính toán", {}},
                {"  Momen dài hạn:", du.Mdh, "  Cách đặt thép:", "Theo chu vi"},
                {"  Lực dọc dài hạn:", du.Ndh, "  Liên kết 2 đầu:", du.LienKet},
                {"* Kích thước tiết diện", {}, "  Hệ số:", du.HeSo},
                {"  Loại tiết diện:", du.LoaiTietDien, "  HS làm việc của Bê-tông:", du.HeSoBT},
                {"  Chiều dài cột:", du.L, "  Hàm lượng tối thiểu:", du.MuyMin},
                {"  Đường kính:", du.D, "  Đường kính thép đai:", du.DuongKinhDai},
                {"* Vật liệu", {}, "  Số nhánh thép đai:", du.SoNhanh},
                {"  Bê tông:", du.BeTong, nullptr, {}},
                {"  Thép chịu lực:", du.ThepChiuLuc, nullptr, {}},
                {"  Thép đai:", du.ThepDai, nullptr, {}}};
    } else {
        // The compression tab's rectangular steel is always symmetric.
        const std::string cachDat = du.tab == TabCot::Keo ? du.CachDatThep : std::string("Đối xứng");
        // A rectangular section may differ between its sides, so the left shows `a` and the right
        // `aPhay`. Only the tension tab takes the arrangement from the input.
        hang = {{"* Nội lực tính toán", {}, "* Khoảng cách đến trọng tâm cốt thép", {}},
                {"  Momen tính toán:", du.Momen, "  Bên trái:", du.a},
                {"  Lực cắt tính toán:", du.LucCat, "  Bên phải:", du.aPhay},
                {"  Lực dọc tính toán:", du.LucDoc, "* Thông số tính toán", {}},
                {"  Momen dài hạn:", du.Mdh, "  Cách đặt thép:", cachDat},
                {"  Lực dọc dài hạn:", du.Ndh, "  Liên kết 2 đầu:", du.LienKet},
                {"* Kích thước tiết diện", {}, "  Hệ số:", du.HeSo},
                {"  Loại tiết diện:", du.LoaiTietDien, "  HS làm việc của Bê-tông:", du.HeSoBT},
                {"  Chiều dài cột:", du.L, "  Hàm lượng tối thiểu:", du.MuyMin},
                {"  Chiều rộng tiết diện:", du.B, "  Đường kính thép đai:", du.DuongKinhDai},
                {"  Chiều cao tiết diện:", du.H, "  Số nhánh thép đai:", du.SoNhanh},
                {"* Vật liệu", {}, nullptr, {}},
                {"  Bê tông:", du.BeTong, nullptr, {}},
                {"  Thép chịu lực:", du.ThepChiuLuc, nullptr, {}},
                {"  Thép đai:", du.ThepDai, nullptr, {}}};
    }
    for (std::size_t i = 0; i < hang.size(); ++i) {
        // The body starts at row 3, so entry 0 goes to row 3 and entry 14 to row 17. A longer row
        // set would need a larger row count above.
        const int r = 3 + static_cast<int>(i);
        const Hang& h = hang[i];
        ghiHangSoLieuThep(sl, r, h.nhan0, h.giaTri1, h.nhan2, h.giaTri3);
    }
    coDinhLuoi(sl);

    // Layout R: a rectangular section in one plane; layouts C and B: one total area.
    const bool R = !tron && du.tab != TabCot::LechTamXien;
    // Both grids are made whatever the case, and the unused one is hidden. Their 6 and 4 columns
    // must match the number of headings chosen below.
    QTableWidget* kqR = taoLuoiKetQuaThep(this, "GridKQ", 6, 90);
    QTableWidget* kqT = taoLuoiKetQuaThep(this, "GridKQT", 4, 135);
    (R ? kqT : kqR)->hide();
    std::vector<QString> dau;
    std::vector<double> giaTri;
    if (R) {
        dau = {QStringLiteral("Fa trái\n(cm2)"), QStringLiteral("Hàm lượng\n(%)"), QStringLiteral("Fa phải\n(cm2)"),
               QStringLiteral("Hàm lượng\n(%)"), QStringLiteral("KCTĐ\n(mm)"), QStringLiteral("Ghi chú")};
        // Same order as the headings: area and ratio on the left, area and ratio on the right,
        // then `u`. These five values leave the sixth column for the note.
        giaTri = {kq.Fat, kq.Muyt, kq.Fap, kq.Muyp, kq.u};
    } else {
        dau = {QStringLiteral("Fa cột\n(cm2)"), QStringLiteral("Hàm lượng\n(%)"), QStringLiteral("KCTĐ\n(mm)"),
               QStringLiteral("Ghi chú")};
        // Round and biaxial sections share the headings but take their total area and ratio from
        // different result fields. Three values plus the note fill the four columns.
        giaTri = tron ? std::vector<double>{kq.fac, kq.muyc, kq.u} : std::vector<double>{kq.fatong, kq.muytong, kq.u};
    }
    std::vector<QString> chu;
    // Rounded to 3 decimals before formatting, so 12.34567 is shown as 12.346.
    for (double v : giaTri) chu.push_back(so(v));
    // `kq.PPTinh` is handed over apart from the numbers, for the last column, "Ghi chú".
    ghiKetQuaThep(R ? kqR : kqT, dau, chu, kq.PPTinh);
    coDinhLuoi(kqR);
    coDinhLuoi(kqT);

    QVBoxLayout* l = xepBaoCaoThep(this, {sl, kqR, kqT});
    // The dialog takes the size its layout asks for and cannot be resized by hand. A hidden grid
    // takes no room in a layout, so the size fits the grid in use.
    l->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace kp
