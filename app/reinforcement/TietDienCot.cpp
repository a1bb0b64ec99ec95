/*
 * Holds one column section as text rows for bars and stirrups beside a section record, and turns
 * the rows back into a record on request. `mo` fills the rows from a stored section, the entry and
 * edit methods change them, and `ketQua` converts them. The settings in `thongSo` reach the record
 * `mc_` through `capNhatThongSo`, which also rebuilds the grid `luoi_` that snapping and the index
 * conversions read; it has to run after a setting changes and before a point is looked up.
 * `ghiLai` stores a result in a column, and `VeAll` draws the current state.
 */
#include "app/reinforcement/TietDienCot.h"

#include "app/reinforcement/BatDiemLuoi.h"
#include "app/reinforcement/NhapThep.h"

#include "shared/util/ChuoiSo.h"
#include "shared/util/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kp::reinforcement {

const char* const kKieuDaiTuGiac = "Tứ giác";
const char* const kKieuDaiDon = "Đơn";
const char* const kKieuDaiTron = "Tròn";

TrangThaiChungTietDienCot& trangThaiChung() {
    static TrangThaiChungTietDienCot state;
    return state;
}

namespace {

std::uint8_t motByte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Text that is no number counts as 0, so an unreadable cell gives a zero value rather than an
// error.
double soCua(const std::string& text) {
    double v = 0;
    return parseNumber(text, v) ? v : 0;
}

int soNguyenCua(const std::string& text) { return static_cast<int>(std::lround(soCua(text))); }

std::string hai(double v) { return SoSangChuoi(2, v); }

// The placeholder row of an empty bar list. Its running number "0" is a mark by which
// `datHangThepDoc` knows to discard it.
HangThepDoc hangTrong() { return {"0", "0", "0", "0", "0", "0", "0"}; }

} // namespace

// A drawing size taken from the larger side, not a bar's real diameter: a 500 by 500 section gives
// 20.
double TietDienCot::DKThepVe() const { return std::max(mc_.bmc, mc_.hmc) / 25; }

void TietDienCot::mo(const KmcThepCot& section, int kieuNoiThep, double tiLeMC) {
    mc_ = section;
    kieuNoiThep_ = kieuNoiThep;
    tiLeMC_ = tiLeMC;
    hangChonDoc = hangChonDai = -1;
    // The depth is filled in only when the width is missing too. A zero depth beside a real width
    // is left alone, because that is how a round section is stored.
    if (mc_.bmc == 0) {
        mc_.bmc = 500;
        mc_.eb = 110;
        if (mc_.hmc == 0) {
            mc_.hmc = 500;
            mc_.eh = 110;
        }
    }
    const bool tron = laTron();
    const int soThanh = oneBasedCount(mc_.Thep);
    if (tron) thongSo.soThanhTron = std::clamp(soThanh, 6, 255);
    if (mc_.a == 0) mc_.a = 20;
    if (mc_.al == 0) mc_.al = 50;
    if (mc_.slth == 0) mc_.slth = 3;
    if (mc_.sltb == 0) mc_.sltb = 3;
    // The kind is settled before the grids are computed, so that bars of a section stored without one
    // are shown on the grid they are drawn on.
    if (mc_.kbt == 0) mc_.kbt = 1;
    thongSo.a = mc_.a;
    thongSo.al = mc_.al;
    thongSo.slth = mc_.slth;
    thongSo.sltb = mc_.sltb;

    thepDoc.clear();
    if (mc_.sthep < 1 || soThanh < 1) {
        thepDoc.push_back(hangTrong());
        thepDocBat = false;
    } else {
        // The bar grid has to exist before the loop, since `IDCottoX` and `IDHangtoY` read it. A
        // rectangular section's coordinates come from the row and column numbers, so they follow
        // the present section; the stored `x` and `y` count only for a round one.
        luoi_ = drawing::TinhtoadoLuoiThepDoc(mc_, DKThepVe());
        const int n = std::min(mc_.sthep, soThanh);
        for (int i = 1; i <= n; ++i) {
            const KThep& t = mc_.Thep[i];
            const bool chuNhat = mc_.bmc > 0 && mc_.hmc > 0;
            const double x = chuNhat ? IDCottoX(t.idc) : t.x;
            const double y = chuNhat ? IDHangtoY(t.idh) : t.y;
            thepDoc.push_back({std::to_string(i), std::to_string(t.shi), std::to_string(t.dk), std::to_string(t.idh),
                               std::to_string(t.idc), hai(x), hai(y)});
        }
        thepDocBat = true;
    }

    thepDai.clear();
    const int soDai = std::min(mc_.sltd, oneBasedCount(mc_.Thepdai));
    if (soDai < 1) {
        datThepDaiMacDinh();
    } else {
        luoi_ = drawing::TinhtoadoLuoiThepDai(mc_, DKThepVe());
        for (int i = 1; i <= soDai; ++i) {
            const KThepDai& t = mc_.Thepdai[i];
            HangThepDai h;
            h[kDaiSTT] = std::to_string(i);
            h[kDaiSoHieu] = std::to_string(t.shi);
            h[kDaiDuongKinh] = std::to_string(t.dk);
            h[kDaiKhoangCach] = std::to_string(t.kct);
            h[kDaiKieu] = t.kieu == 0 ? kKieuDaiTuGiac : t.kieu == 1 ? kKieuDaiDon : kKieuDaiTron;
            for (int k = 0; k < 4; ++k) {
                const double x = tron ? t.x[k] : IDCottoX(t.idc[k]);
                const double y = tron ? t.y[k] : IDHangtoY(t.idh[k]);
                h[kDaiX1 + 2 * k] = hai(x);
                h[kDaiX1 + 2 * k + 1] = hai(y);
            }
            thepDai.push_back(h);
        }
        thepDaiBat = true;
    }
    // A `kieuNoiThep_` of 2 forces arrangement 2 whatever the section says; `capNhatThongSo` below
    // then carries the choice into the record.
    thongSo.kieuBoTri = kieuNoiThep_ == 2 ? 2 : (mc_.kbt == 2 ? 2 : 1);
    xoaBat = true;
    capNhatThongSo();
}

// One quadrilateral set in by `a` from the faces. With 500 by 500 and `a` 20 the corners run (20,
// 20), (480, 20), (480, 480), (20, 480). `thongSo.a` must be set before the call.
void TietDienCot::datThepDaiMacDinh() {
    const double a = thongSo.a;
    thepDai = {{"1", "1", "8", "100", kKieuDaiTuGiac, formatNumber(a), formatNumber(a), formatNumber(mc_.bmc - a),
                formatNumber(a), formatNumber(mc_.bmc - a), formatNumber(mc_.hmc - a), formatNumber(a),
                formatNumber(mc_.hmc - a)}};
    thepDaiBat = true;
}

// Pushes the settings and stirrup rows into the record, then rebuilds the grid of the current
// mode. Bar rows are not written to `mc_.Thep` here; `ketQua` does that for its result. The grid
// comes last because it is computed from the record.
void TietDienCot::capNhatThongSo() {
    if (!laTron()) {
        mc_.slth = motByte(thongSo.slth);
        mc_.sltb = motByte(thongSo.sltb);
        mc_.al = motByte(thongSo.al);
        mc_.kbt = thongSo.kieuBoTri == 2 ? 2 : 1;
    } else {
        mc_.slth = mc_.sltb = mc_.al = 0;
        mc_.sthep = thongSo.soThanhTron;
        mc_.kbt = 2;
    }
    mc_.a = motByte(thongSo.a);
    mc_.Thepdai = thepDaiTuDanhSach();
    mc_.sltd = oneBasedCount(mc_.Thepdai);
    if (thongSo.cheDoThepDai)
        tinhLuoiThepDai();
    else
        tinhLuoiThepDoc();
}

void TietDienCot::tinhLuoiThepDoc() { luoi_ = drawing::TinhtoadoLuoiThepDoc(mc_, DKThepVe()); }
void TietDienCot::tinhLuoiThepDai() { luoi_ = drawing::TinhtoadoLuoiThepDai(mc_, DKThepVe()); }

// The first point of a row gives its level, so column 1 must exist. An index outside the grid
// gives 0, which a caller can't tell from a real level of 0.
double TietDienCot::IDHangtoY(int id) const {
    if (id < 0 || id >= static_cast<int>(luoi_.size()) || luoi_[id].size() < 2) return 0;
    return luoi_[id][1].y;
}

double TietDienCot::IDCottoX(int id) const {
    if (luoi_.size() < 2 || id < 0 || id >= static_cast<int>(luoi_[1].size())) return 0;
    return luoi_[1][id].x;
}

// Compares the texts `hai` gives, not doubles, so that a coordinate that went through a row's text
// still finds its grid row. Gives the first row that fits, 0 when none does.
int TietDienCot::YtoIDHang(double y) const {
    const std::string t = hai(y);
    for (int r = 1; r <= mc_.slth; ++r)
        if (hai(IDHangtoY(r)) == t) return r;
    return 0;
}

int TietDienCot::XtoIDCot(double x) const {
    const std::string t = hai(x);
    for (int c = 1; c <= mc_.sltb; ++c)
        if (hai(IDCottoX(c)) == t) return c;
    return 0;
}

// Position `u` runs from 0, starts on the left and goes over the top. With `bmc` 500, `a` 20 and a
// drawn diameter of 20 the radius is 250 - 20 - 15 = 215; of 4 bars, number 0 lies at (-215, 0)
// and number 1 at (0, 215). A count of 0 is divided as 1.
drawing::DiemLuoi TietDienCot::viTriTron(int u, int n) const {
    const double r = mc_.bmc / 2 - mc_.a - 0.75 * DKThepVe();
    const double goc = 2 * std::numbers::pi * u / std::max(n, 1) + 3 * std::numbers::pi / 2;
    return {r * std::sin(goc), r * std::cos(goc)};
}

int TietDienCot::XYtoIDHang(double x, double y) const {
    const std::string tx = hai(x);
    const std::string ty = hai(y);
    for (int u = 0; u < mc_.sthep; ++u) {
        const drawing::DiemLuoi p = viTriTron(u, mc_.sthep);
        if (hai(p.x) == tx && hai(p.y) == ty) return u + 1;
    }
    return 0;
}

std::vector<DiemBat> TietDienCot::diemBat() const {
    std::vector<DiemBat> out;
    if (laTron()) {
        for (int u = 0; u < mc_.sthep; ++u) {
            const drawing::DiemLuoi p = viTriTron(u, mc_.sthep);
            out.push_back({p.x, p.y, u + 1, 0});
        }
        return out;
    }
    // The inner points are offered only for bars in arrangement 1. Otherwise just the rim remains:
    // a grid of 4 rows and 4 columns then gives 12 points instead of 16.
    const bool tatCa = !thongSo.cheDoThepDai && mc_.kbt == 1;
    for (int r = 1; r <= mc_.slth && r < static_cast<int>(luoi_.size()); ++r)
        for (int c = 1; c <= mc_.sltb && c < static_cast<int>(luoi_[r].size()); ++c)
            if (tatCa || r == 1 || r == mc_.slth || c == 1 || c == mc_.sltb)
                out.push_back({luoi_[r][c].x, luoi_[r][c].y, r, c});
    return out;
}

namespace {

// The pickable points as the editor draws them: point figures of colour 250 carrying their "idh" and "idc".
void themDiemBat(cad::Document& doc, const std::vector<DiemBat>& diem) {
    for (const DiemBat& p : diem) {
        cad::Entity& e = doc.addPoint({p.x, p.y, 0});
        e.color = 250;
        e.xdata.addInt32("idh", p.idh);
        e.xdata.addInt32("idc", p.idc);
    }
}

} // namespace

bool TietDienCot::batDiem(double x, double y, DiemBat& out) const {
    const std::vector<DiemBat> diem = diemBat();
    if (diem.empty()) return false;
    // The grid snapping of the reinforcement editors, on the points as the editor draws them; its marker is
    // not wanted here (the window draws its own).
    cad::Document doc;
    themDiemBat(doc, diem);
    TrangThaiBatDiem st;
    st.DangBatDiemLuoi = true;
    int idh = 0;
    int idc = 0;
    BatDiemLuoiThepMC(doc, st, x, y, idh, idc, false);
    out = {x, y, idh, idc};
    return true;
}

bool TietDienCot::coThepTai(const std::string& hang, const std::string& cot) const {
    if (!thepDocBat) return false;
    return std::any_of(thepDoc.begin(), thepDoc.end(),
                       [&](const HangThepDoc& h) { return h[kHang] == hang && h[kCot] == cot; });
}

void TietDienCot::datHangThepDoc(int r, int c, double x, double y, const std::string& sh, const std::string& dk) {
    // Drops the placeholder before appending; otherwise the first bar would be numbered 2.
    if (!thepDocBat || thepDoc.empty() || thepDoc.back()[kSTT] == "0") thepDoc.clear();
    thepDoc.push_back({std::to_string(thepDoc.size() + 1), sh, dk, std::to_string(r), std::to_string(c), hai(x),
                       hai(y)});
    thepDocBat = true;
    xoaBat = true;
}

TietDienCot::KetQuaNhap TietDienCot::nhapThepDoc(double x, double y) {
    // The grid may still belong to older settings or to the other mode, so it is brought up to
    // date before the snap.
    capNhatThongSo();
    DiemBat p;
    if (!batDiem(x, y, p)) return KetQuaNhap::KhongThem;
    if (coThepTai(std::to_string(p.idh), std::to_string(p.idc))) return KetQuaNhap::DaTonTai;
    // Copied before the number moves on below, so that the bar and its mirror images share one
    // number.
    const std::string sh = thongSo.soHieu;
    const std::string dk = thongSo.duongKinh;
    datHangThepDoc(p.idh, p.idc, p.x, p.y, sh, dk);
    if (thongSo.tuSinhThep) {
        // A round section has no grid rows or columns to mirror about.
        if (!laTron()) {
            const int r = p.idh;
            const int c = p.idc;
            const int slth = mc_.slth;
            const int sltb = mc_.sltb;
            // Mirrors through the centre, across the rows and across the columns. With 4 rows and
            // 3 columns, (1, 1) gives (4, 3), (4, 1) and (1, 3). A bar on a middle line maps onto
            // itself or repeats, which the test in the loop filters out: (1, 2) in a 3 by 3 grid
            // adds only (3, 2).
            const std::array<std::pair<int, int>, 3> guong{
                {{slth - r + 1, sltb - c + 1}, {slth - r + 1, c}, {r, sltb - c + 1}}};
            for (const auto& [gr, gc] : guong)
                if (!coThepTai(std::to_string(gr), std::to_string(gc)))
                    datHangThepDoc(gr, gc, IDCottoX(gc), IDHangtoY(gr), sh, dk);
        }
        bool& lat = trangThaiChung().LatSoHieu;
        const int so = soNguyenCua(thongSo.soHieu);
        if (thongSo.kieuBoTri == 2)
            thongSo.soHieu = std::to_string(so + 1);
        else {
            // The flag delays the first step by one placement. Starting at "1" with `lat` clear,
            // successive placements get 1, 1, 2, 3; with `lat` set they get 1, 2, 3.
            if (lat || thongSo.soHieu != "1") thongSo.soHieu = std::to_string(so + 1);
            lat = !lat;
        }
    }
    hangChonDoc = static_cast<int>(thepDoc.size()) - 1;
    return KetQuaNhap::DaThem;
}

TietDienCot::KetQuaNhap TietDienCot::nhapThepDai(const std::vector<drawing::DiemLuoi>& goc) {
    const bool don = thongSo.kieuDai == 1;
    const size_t can = don ? 2 : 4;
    if (goc.size() < can) return KetQuaNhap::KhongThem;
    std::array<std::string, 8> o;
    for (size_t k = 0; k < 4; ++k) {
        o[2 * k] = k < can ? formatNumber(goc[k].x) : "0";
        o[2 * k + 1] = k < can ? formatNumber(goc[k].y) : "0";
    }
    const size_t soSanh = 2 * can;
    for (const HangThepDai& h : thepDai) {
        bool trung = true;
        for (size_t i = 0; i < soSanh && trung; ++i) trung = h[kDaiX1 + i] == o[i];
        if (trung) return KetQuaNhap::DaTonTai;
    }
    if (!thepDai.empty() && thepDai.back()[kDaiSTT] == "0") thepDai.pop_back();
    HangThepDai h;
    h[kDaiSTT] = std::to_string(thepDai.size() + 1);
    h[kDaiSoHieu] = thongSo.soHieu;
    h[kDaiDuongKinh] = thongSo.duongKinh;
    h[kDaiKhoangCach] = thongSo.khoangCach;
    h[kDaiKieu] = don ? kKieuDaiDon : kKieuDaiTuGiac;
    for (size_t i = 0; i < 8; ++i) h[kDaiX1 + i] = o[i];
    thepDai.push_back(h);
    thepDaiBat = true;
    xoaBat = true;
    hangChonDai = static_cast<int>(thepDai.size()) - 1;
    capNhatThongSo();
    return KetQuaNhap::DaThem;
}

int TietDienCot::timThepDai(const HangThepDai& hang) const {
    for (size_t i = 0; i < thepDai.size(); ++i) {
        bool trung = true;
        for (size_t k = 1; k < hang.size() && trung; ++k) trung = thepDai[i][k] == hang[k];
        if (trung) return static_cast<int>(i);
    }
    return -1;
}

// Bars are renumbered only while there are some, so that the placeholder keeps its "0".
void TietDienCot::danhSoLai() {
    for (size_t i = 0; i < thepDoc.size(); ++i)
        if (thepDocBat) thepDoc[i][kSTT] = std::to_string(i + 1);
    for (size_t i = 0; i < thepDai.size(); ++i) thepDai[i][kDaiSTT] = std::to_string(i + 1);
}

// Deletes the chosen row of the current mode. Removing the last bar leaves the placeholder, while
// the stirrup list is not emptied here: its first row can't be deleted.
void TietDienCot::xoa() {
    if (!thongSo.cheDoThepDai) {
        if (!thepDocBat) return;
        if (thepDoc.size() >= 2) {
            if (hangChonDoc < 0 || hangChonDoc >= static_cast<int>(thepDoc.size())) return;
            thepDoc.erase(thepDoc.begin() + hangChonDoc);
            hangChonDoc = std::min(hangChonDoc, static_cast<int>(thepDoc.size()) - 1);
        } else {
            thepDoc = {hangTrong()};
            thepDocBat = false;
            xoaBat = false;
            hangChonDoc = -1;
        }
    } else {
        if (thepDai.size() >= 2) {
            if (hangChonDai < 1 || hangChonDai >= static_cast<int>(thepDai.size())) return;
            thepDai.erase(thepDai.begin() + hangChonDai);
            hangChonDai = std::min(hangChonDai, static_cast<int>(thepDai.size()) - 1);
        } else {
            xoaBat = false;
        }
    }
    danhSoLai();
    capNhatThongSo();
}

// Keeps one diameter for each number. Changing a number renames the rows that shared the old one,
// then the edited row's diameter goes to the rows with its number. With (1, 16), (1, 16), (2, 20),
// setting the first number to 2 gives three bars numbered 2 with diameter 16. Other columns are
// refused.
void TietDienCot::suaO(int row, int col, const std::string& text) {
    if (!thepDocBat || row < 0 || row >= static_cast<int>(thepDoc.size())) return;
    if (col != kSoHieu && col != kDuongKinh) return;
    const std::string cu = thepDoc[row][kSoHieu];
    thepDoc[row][col] = text;
    if (col == kSoHieu)
        for (size_t i = 0; i < thepDoc.size(); ++i)
            if (static_cast<int>(i) != row && thepDoc[i][kSoHieu] == cu) thepDoc[i][kSoHieu] = text;
    const std::string sh = thepDoc[row][kSoHieu];
    for (size_t i = 0; i < thepDoc.size(); ++i)
        if (static_cast<int>(i) != row && thepDoc[i][kSoHieu] == sh) thepDoc[i][kDuongKinh] = thepDoc[row][kDuongKinh];
}

bool TietDienCot::canHoiXoaThep() const {
    // Nothing to lose: no bar and only the default stirrup (a round section's hoop included).
    if (thepDocBat || thepDai.empty()) return thepDocBat;
    const HangThepDai& h = thepDai.front();
    const bool macDinh = h[kDaiSoHieu] == "1" && h[kDaiDuongKinh] == "8" && h[kDaiKhoangCach] == "100" &&
                         (h[kDaiKieu] == kKieuDaiTron || h[kDaiKieu] == kKieuDaiTuGiac);
    // Further stirrups lie on the old grid: they are lost too, so the change is confirmed first.
    return !macDinh || thepDai.size() > 1;
}

void TietDienCot::xoaHetThep() {
    thepDoc = {hangTrong()};
    thepDocBat = false;
    hangChonDoc = hangChonDai = -1;
    datThepDaiMacDinh();
    capNhatThongSo();
}

// Replaces all bars and stirrups by `n` evenly spaced bars and a hoop. Numbers alternate around
// the circle: with `soHieu` 3 the bars get 3, 4, 3, 4. The hoop's coordinates are zero because its
// size follows from the section.
void TietDienCot::doiSoThanhTron(int n) {
    if (!laTron()) return;
    thongSo.soThanhTron = std::clamp(n, 1, 255);
    thepDai = {{"1", "1", "8", "100", kKieuDaiTron, "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}};
    thepDaiBat = true;
    // Sets `mc_.sthep`, on which the loop and the bar positions below rely.
    capNhatThongSo();
    const int m = soNguyenCua(thongSo.soHieu);
    thepDoc.clear();
    for (int i = 1; i <= mc_.sthep; ++i) {
        const drawing::DiemLuoi p = viTriTron(i - 1, mc_.sthep);
        thepDoc.push_back({std::to_string(i), i % 2 == 1 ? thongSo.soHieu : std::to_string(m + 1), thongSo.duongKinh,
                           std::to_string(i), "0", hai(p.x), hai(p.y)});
    }
    thepDocBat = !thepDoc.empty();
    if (!thepDocBat) thepDoc = {hangTrong()};
}

void TietDienCot::chonCheDo(bool thepDaiMode) {
    thongSo.cheDoThepDai = thepDaiMode;
    thongSo.duongKinh = thepDaiMode ? "8" : "16";
    capNhatThongSo();
}

// Entry 0 is a filler, so row `i` of the list becomes entry `i + 1`. A kind other than the two
// texts tested here becomes a hoop without corners.
KArrThepDai TietDienCot::thepDaiTuDanhSach() const {
    KArrThepDai out = oneBasedList<KThepDai>();
    if (!thepDaiBat) return out;
    for (const HangThepDai& h : thepDai) {
        KThepDai t;
        t.shi = soNguyenCua(h[kDaiSoHieu]);
        t.dk = soNguyenCua(h[kDaiDuongKinh]);
        t.kct = soNguyenCua(h[kDaiKhoangCach]);
        const int soGoc = h[kDaiKieu] == kKieuDaiTuGiac ? 4 : h[kDaiKieu] == kKieuDaiDon ? 2 : 0;
        t.kieu = soGoc == 4 ? 0 : soGoc == 2 ? 1 : 2;
        for (int k = 0; k < soGoc; ++k) {
            t.x[k] = soCua(h[kDaiX1 + 2 * k]);
            t.y[k] = soCua(h[kDaiX1 + 2 * k + 1]);
        }
        out.push_back(t);
    }
    return out;
}

// `hang` tells for each outline which row it came from. The two lists can differ in length because
// hoops give no outline, so an outline's index must not be used as a row index.
std::vector<DuongDai> TietDienCot::duongDai(std::vector<int>* hang) const {
    std::vector<DuongDai> out;
    if (hang) hang->clear();
    const KArrThepDai dai = thepDaiTuDanhSach();
    const double d = DKThepVe();
    for (int i = 1; i < static_cast<int>(dai.size()); ++i) {
        const KThepDai& t = dai[i];
        DuongDai p{};
        if (t.kieu == 0) {
            std::array<drawing::DiemLuoi, 4> g;
            for (int k = 0; k < 4; ++k) g[k] = {t.x[k], t.y[k]};
            double minX = g[0].x, maxX = g[0].x, minY = g[0].y, maxY = g[0].y;
            for (const auto& q : g) {
                minX = std::min(minX, q.x);
                maxX = std::max(maxX, q.x);
                minY = std::min(minY, q.y);
                maxY = std::max(maxY, q.y);
            }
            // A first side that is neither level nor upright marks a turned stirrup, such as a
            // diamond. Its extreme corners move outwards: a corner (250, 20) with the lowest `y`
            // goes down by `e`.
            const bool xoay = g[0].x != g[1].x && g[0].y != g[1].y;
            if (xoay) {
                const double e = 0.15 * d * tiLeMC_;
                for (auto& q : g) {
                    if (q.x == maxX) q.x += e;
                    else if (q.x == minX) q.x -= e;
                    if (q.y == maxY) q.y += e;
                    else if (q.y == minY) q.y -= e;
                }
            }
            // The open polyline starts and ends in the middle of the closing side, so the join
            // falls on a straight run and all four corners are drawn as bends.
            const drawing::DiemLuoi m{(g[0].x + g[3].x) / 2, (g[0].y + g[3].y) / 2};
            p = {m, g[0], g[1], g[2], g[3], m};
            // Axis-parallel stirrups after the first are widened, sideways when they take the full
            // height and otherwise up and down. With `hmc` 500, `a` 20 and `d` 20 the limit is
            // 450, so one of height 460 spanning x 180 to 320 is drawn from 165 to 335. The first
            // keeps its own coordinates.
            if (!xoay && i > 1) {
                const bool caoHet = maxY - minY > mc_.hmc - 2.0 * mc_.a - 10;
                for (auto& q : p) {
                    if (caoHet) {
                        if (q.x == maxX) q.x += 0.75 * d;
                        else if (q.x == minX) q.x -= 0.75 * d;
                    } else {
                        if (q.y == maxY) q.y += 0.75 * d;
                        else if (q.y == minY) q.y -= 0.75 * d;
                    }
                }
            }
        } else if (t.kieu == 1) {
            // A tie is one leg with a short return at both ends. With x 250, y from 20 to 480 and
            // `d` 20 it runs (265, 60), (265, 20), (235, 20), (235, 480), (265, 480), (265, 440).
            const double e = 0.75 * d;
            if (std::nearbyint(t.x[0]) == std::nearbyint(t.x[1])) {
                const double x = t.x[0];
                const double lo = std::min(t.y[0], t.y[1]);
                const double hi = std::max(t.y[0], t.y[1]);
                p = {{{x + e, lo + 2 * d}, {x + e, lo}, {x - e, lo}, {x - e, hi}, {x + e, hi}, {x + e, hi - 2 * d}}};
            } else {
                const double y = t.y[1];
                const double lo = std::min(t.x[0], t.x[1]);
                const double hi = std::max(t.x[0], t.x[1]);
                p = {{{lo + 2 * d, y - e}, {lo, y - e}, {lo, y + e}, {hi, y + e}, {hi, y - e}, {hi - 2 * d, y - e}}};
            }
        } else {
            continue;
        }
        out.push_back(p);
        if (hang) hang->push_back(i - 1);
    }
    return out;
}

// Works on a copy, because the stirrup grid and the record have to change while this object must
// stay as it is. The copy's record is built up in order: settings, bars, then the grid, then
// stirrups.
KmcThepCot TietDienCot::ketQua() const {
    TietDienCot w = *this;
    KmcThepCot& m = w.mc_;
    m.a = motByte(thongSo.a);
    if (!laTron()) {
        m.sltb = motByte(thongSo.sltb);
        m.slth = motByte(thongSo.slth);
        if (thongSo.kieuBoTri == 2) {
            const double d = DKThepVe();
            // Spreads the rows evenly over the depth. With `hmc` 500, `a` 20, `d` 20 and 3 rows:
            // (500 - 40 - 30) / 2 = 215. One row divides by 1 instead of 0, and a result above 255
            // is stored as 255.
            const double al = roundHalfEven((m.hmc - 2.0 * m.a - 1.5 * d) / std::max(thongSo.slth - 1, 1), 0);
            m.al = motByte(static_cast<int>(al));
            m.kbt = 2;
        } else {
            m.al = motByte(thongSo.al);
            m.kbt = 1;
        }
    } else {
        m.slth = m.sltb = m.al = 0;
        m.kbt = 2;
    }
    // Bars: rows whose coordinate text is "0" hold no bar and are left out.
    m.Thep = oneBasedList<KThep>();
    if (thepDocBat) {
        for (const HangThepDoc& h : thepDoc) {
            if (!laTron() && (h[kToaDoX] == "0" || h[kToaDoY] == "0")) continue;
            KThep t;
            t.shi = soNguyenCua(h[kSoHieu]);
            t.dk = soNguyenCua(h[kDuongKinh]);
            t.idh = motByte(soNguyenCua(h[kHang]));
            t.idc = laTron() ? 0 : motByte(soNguyenCua(h[kCot]));
            t.x = soCua(h[kToaDoX]);
            t.y = soCua(h[kToaDoY]);
            m.Thep.push_back(t);
        }
    }
    m.sthep = oneBasedCount(m.Thep);
    // Rows and columns of the corners are looked up on the stirrup grid, and a round section's by
    // `sthep`; both must be settled before the loop below.
    w.tinhLuoiThepDai();
    m.Thepdai = oneBasedList<KThepDai>();
    if (thepDaiBat) {
        for (const HangThepDai& h : thepDai) {
            KThepDai t;
            const std::string& kieu = h[kDaiKieu];
            const int soGoc = kieu == kKieuDaiTuGiac ? 4 : kieu == kKieuDaiDon ? 2 : 0;
            if (laTron() || soGoc > 0) {
                t.shi = soNguyenCua(h[kDaiSoHieu]);
                t.dk = soNguyenCua(h[kDaiDuongKinh]);
                t.kct = soNguyenCua(h[kDaiKhoangCach]);
                t.kieu = soGoc == 4 ? 0 : soGoc == 2 ? 1 : 2;
                for (int k = 0; k < soGoc; ++k) {
                    t.x[k] = soCua(h[kDaiX1 + 2 * k]);
                    t.y[k] = soCua(h[kDaiX1 + 2 * k + 1]);
                    if (laTron()) {
                        t.idh[k] = motByte(w.XYtoIDHang(t.x[k], t.y[k]));
                    } else {
                        t.idh[k] = motByte(w.YtoIDHang(t.y[k]));
                        t.idc[k] = motByte(w.XtoIDCot(t.x[k]));
                    }
                }
            }
            // A row of unknown kind still adds an entry, so that entry numbers keep step with the
            // row numbers.
            m.Thepdai.push_back(t);
        }
    }
    m.sltd = oneBasedCount(m.Thepdai);
    return m;
}

void TietDienCot::ghiLai(KCOT& cot, int idTang, const KmcThepCot& s) {
    if (idTang < 1) return;
    if (static_cast<int>(cot.MCthep.size()) <= idTang) cot.MCthep.resize(static_cast<size_t>(idTang) + 1);
    cot.MCthep[idTang] = s;
    // Unset values of the storeys where the column stands take the edited section's; entry 0 holds no
    // storey, and a storey without the column (width 0) stays without it. A round section keeps its zero depth.
    for (size_t j = 1; j < cot.MCthep.size(); ++j) {
        KmcThepCot& m = cot.MCthep[j];
        if (m.bmc <= 1) continue;
        if (m.GocBeTa == 0) m.GocBeTa = s.GocBeTa;
        if (m.eb == 0) m.eb = s.eb;
        if (m.eh == 0) m.eh = s.eh;
        if (m.kbt == 0) m.kbt = s.kbt;
        if (m.TKTX.empty()) m.TKTX = s.TKTX;
        if (m.TKTY.empty()) m.TKTY = s.TKTY;
    }
}

namespace {

cad::Point3 P(double x, double y) { return {x, y, 0}; }

cad::Entity& datLop(cad::Entity& e, const char* layer, int color) {
    e.layer = layer;
    e.color = color;
    return e;
}

} // namespace

// Rebuilds the whole drawing from the section's state, so figures added by other code are lost. A
// rectangular section has its lower left corner at the origin, a round one its centre.
void VeAll(cad::Document& doc, const TietDienCot& t, double h) {
    doc.eraseAll();
    KhoiTaoBanVeNhapThep(doc, h, 300);
    const KmcThepCot& m = t.matCat();
    const double d = t.DKThepVe();
    // Outline and axes: `eh` places the vertical axis from the left face, `eb` the horizontal one from the
    // bottom face, as the section drawings read them.
    if (!t.laTron()) {
        datLop(doc.addPolyline({P(0, 0), P(m.bmc, 0), P(m.bmc, m.hmc), P(0, m.hmc)}, true), "Border", 0);
        datLop(doc.addLine(P(m.eh, -m.hmc / 10), P(m.eh, 1.1 * m.hmc)), "Axis", 0).lineTypeScale = 0.25;
        datLop(doc.addLine(P(-m.bmc / 10, m.eb), P(1.1 * m.bmc, m.eb)), "Axis", 0).lineTypeScale = 0.25;
    } else {
        datLop(doc.addCircle(P(0, 0), m.bmc / 2), "Border", 0);
        // The origin is the centre here, so half the width is taken off `eh`: 250 on a width of
        // 500 puts the axis through the centre.
        datLop(doc.addLine(P(m.eh - m.bmc / 2, -0.6 * m.bmc), P(m.eh - m.bmc / 2, 0.6 * m.bmc)), "Axis", 0)
            .lineTypeScale = 0.25;
        datLop(doc.addLine(P(-0.6 * m.bmc, m.eb - m.bmc / 2), P(0.6 * m.bmc, m.eb - m.bmc / 2)), "Axis", 0)
            .lineTypeScale = 0.25;
    }
    // Grid: the pickable points, then the grid lines.
    themDiemBat(doc, t.diemBat());
    const drawing::LuoiThep& g = t.luoi();
    if (!t.laTron()) {
        const int slth = std::min<int>(m.slth, static_cast<int>(g.size()) - 1);
        const int sltb = slth >= 1 ? std::min<int>(m.sltb, static_cast<int>(g[1].size()) - 1) : 0;
        for (int r = 1; r <= slth && sltb >= 1; ++r)
            doc.addLine(P(g[r][1].x, g[r][1].y), P(g[r][sltb].x, g[r][sltb].y)).color = 8;
        for (int c = 1; c <= sltb && slth >= 1; ++c)
            doc.addLine(P(g[1][c].x, g[1][c].y), P(g[slth][c].x, g[slth][c].y)).color = 8;
    } else {
        const double r = m.bmc / 2 - m.a - 0.75 * d;
        doc.addCircle(P(0, 0), r).color = 8;
        for (const DiemBat& p : t.diemBat()) doc.addLine(P(0, 0), P(p.x, p.y)).color = 8;
    }
    // Bars.
    if (t.thepDocBat)
        for (const HangThepDoc& row : t.thepDoc) {
            if (row[kToaDoY] == "0") continue;
            cad::Entity& e = datLop(doc.addCircle(P(soCua(row[kToaDoX]), soCua(row[kToaDoY])), d / 2), "Steel", 6);
            e.fill.style = cad::FillStyle::Solid;
            e.fill.color = 6;
        }
    // Stirrups.
    if (t.laTron()) datLop(doc.addCircle(P(0, 0), m.bmc / 2 - m.a), "Steel", 0);
    std::vector<int> hang;
    const std::vector<DuongDai> duong = t.duongDai(&hang);
    static const char* const kTen[8] = {"X1", "Y1", "X2", "Y2", "X3", "Y3", "X4", "Y4"};
    for (size_t i = 0; i < duong.size(); ++i) {
        std::vector<cad::Point3> v;
        for (const drawing::DiemLuoi& q : duong[i]) v.push_back(P(q.x, q.y));
        cad::Entity& e = datLop(doc.addPolyline(std::move(v)), "Steel", 0);
        if (auto* pl = e.as<cad::PolylineData>()) pl->width = d / 2;
        const HangThepDai& row = t.thepDai[static_cast<size_t>(hang[i])];
        e.xdata.add("SH", row[kDaiSoHieu]);
        e.xdata.add("DK", row[kDaiDuongKinh]);
        e.xdata.add("KCT", row[kDaiKhoangCach]);
        e.xdata.add("KIEU", row[kDaiKieu]);
        for (int k = 0; k < 8; k += 2) e.xdata.add(kTen[k], row[kDaiX1 + k]);
        for (int k = 1; k < 8; k += 2) e.xdata.add(kTen[k], row[kDaiX1 + k]);
    }
}

} // namespace kp::reinforcement
