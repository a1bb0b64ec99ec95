/*
 * Switches menu and toolbar items on and off by name, and sets the whole state for two moments: no
 * project open, and a project just read. Small routines each handle groups of item names, taking
 * one flag per group or a vector of flags by position, and the two long routines at the end call
 * them in sequence. Some items belong to several groups, so the last call to reach an item decides
 * its state and the order of calls matters. A caption containing VESK selects different groups in
 * some routines. A separate lookup gives the hint for an item that waits for an earlier step.
 */
#include "app/project/CommandState.h"

#include "app/project/io/ProjectTables.h"

#include <initializer_list>
#include <utility>

namespace kp {

namespace {

// The names are passed on as they stand, so twins such as miDichChuyen and miDichChuyen1 are
// separate items and both must be listed to switch together.
void setAll(CommandItems& w, std::initializer_list<const char*> items, bool enabled) {
    for (const char* item : items) w.setItemEnabled(item, enabled);
}

// A position past the end of the vector counts as false, so a short vector switches the remaining
// items off instead of being read out of range: with 3 flags, position 5 gives false.
bool flag(const std::vector<bool>& flags, std::size_t k) { return k < flags.size() && flags[k]; }

// The caption is read again at each call, so it must already have its final text when the routines
// that depend on it run. The search is case-sensitive and finds VESK anywhere in it.
bool captionHasVesk(const CommandItems& w) { return w.caption().find("VESK") != std::string::npos; }

} // namespace

void BatTatMuc(CommandItems& w, const std::string& item, bool enabled) { w.setItemEnabled(item, enabled); }

void BatTatGhiTepVaThongTin(CommandItems& w, bool Enabled) {
    setAll(w, {"tbGhiTep", "TBGhiTenKhac", "TBThayDoiThongTinCongTrinh", "miChinhSuaThongTinCongTrinh"}, Enabled);
}

// Here saving has its own flag, while BatTatGhiTepVaThongTin drives the same four items with a
// single one.
void BatTatNutGhiTepVaThongTin(CommandItems& w, bool, bool, bool Save, bool SaveAsAndInfo) {
    setAll(w, {"tbGhiTep"}, Save);
    setAll(w, {"TBGhiTenKhac", "TBThayDoiThongTinCongTrinh", "miChinhSuaThongTinCongTrinh"}, SaveAsAndInfo);
}

void BatTatMenuHienThi(CommandItems& w, bool Enabled) {
    setAll(w,
           {"mirefresh", "misetElement", "mivungchon", "miXemtheotang", "miXemtheokhung", "mi3d", "mixyplane",
            "miyzPlane", "mixzPlane", "miZoomWindow", "miZoomOut", "miZoomIn", "miExtends", "mipan"},
           Enabled);
}

// Only the group of the current caption is touched; an item found only in the other group keeps
// its state. miChonToanBoThanh, miBoChonToanBo and miTrangThaiChuotBT1 stand in both groups and
// are set under either caption.
void BatTatMenuChon(CommandItems& w, bool Enabled) {
    if (captionHasVesk(w)) {
        setAll(w,
               {"miChonThanhTrenDoHoa", "mnichontk", "mitietdien", "michontheoten", "misongsongx", "misongsongy",
                "misongsongz", "miChonThanhXien", "miChonToanBoThanh", "miBoChonToanBo", "miTrangThaiChuotBT1"},
               Enabled);
    } else {
        setAll(w,
               {"miChonnuttonghop", "miChonthanhtonghop", "miChonTatCaNut", "miBoChonTatCaNut", "miChonToanBoThanh",
                "mibotb", "miChonToanBo", "miBoChonToanBo", "miChonTam", "miChonToanBoTam", "miBoChonToanBoTam",
                "miTrangThaiChuotBT1"},
               Enabled);
    }
}

namespace {

// The item sets of BatTatMenuGanThuocTinh and BatTatMenuSuaSoDo, one per flag.
constexpr std::initializer_list<const char*> kGanThanh = {
    "miGanThongSoHHThanh", "miTaitrongthanh", "miGanTietDienChoThanh", "miGanSoMatCatThanh",
    "miTructoadodiaphuong", "miTaiTapTrung",  "miTaiPhanBo",           "miGanTaiTrongTuong"};
constexpr std::initializer_list<const char*> kGanNut = {"miGanThongSoHHNut",  "miTaitrongnut", "miGanLienKetCung",
                                                        "miGanLienKetDanHoi", "miTaiTTNut",    "TBXItem2"};
constexpr std::initializer_list<const char*> kGanTam = {"miGanThongSoTam", "miGanThongSoTam1", "miTaiTrongTam",
                                                        "miTaiTrongTam1"};
constexpr std::initializer_list<const char*> kTuDongDonTai = {"miTuDongDonTai", "miTuDongDonTaiGio1"};
constexpr std::initializer_list<const char*> kSuaLuoi = {
    "miSuaLuoiNhip", "miSuaLuoiNhip1", "miSuaLuoiTang",     "miSuaLuoiTang1",     "miThemTang",
    "miThemTang1",   "miXoaTang",      "miXoaTang1",        "miThemThanh",        "miThemThanh1",
    "miThemTam",     "miThemTam1",     "miBatDiemTheoNut",  "miBatDiemTheoNut1",  "miBatTheoTrungDiem",
    "miBatTheoTrungDiem1", "miBatDiemGiao", "miBatDiemGiao1", "miBatVuongGoc",    "miBatVuongGoc1"};
constexpr std::initializer_list<const char*> kDichNut = {"miDichChuyen", "miDichChuyen1"};
constexpr std::initializer_list<const char*> kSuaThanh = {"miSaoChepThanh", "miSaoChepThanh1", "miGopThanh",
                                                          "miGopThanh1",    "miChiaCatThanh",  "miChiaCatThanh1",
                                                          "miXoaThanh",     "miXoaThanh1"};
constexpr std::initializer_list<const char*> kXoaTam = {"miXoaTam", "miXoaTam1"};

} // namespace

// The four lists are shared with MucTatKhiKhoa and BuocCanLamTruoc, so an item added to one of
// them also joins the list returned there and gets that list's hint.
void BatTatMenuGanThuocTinh(CommandItems& w, bool Members, bool Nodes, bool Slabs, bool AutoLoad) {
    setAll(w, kGanThanh, Members);
    setAll(w, kGanNut, Nodes);
    setAll(w, kGanTam, Slabs);
    setAll(w, kTuDongDonTai, AutoLoad);
}

void BatTatMenuSuaSoDo(CommandItems& w, bool Grid, bool MoveNode, bool MemberEdit, bool SlabDelete) {
    setAll(w, kSuaLuoi, Grid);
    setAll(w, kDichNut, MoveNode);
    setAll(w, kSuaThanh, MemberEdit);
    setAll(w, kXoaTam, SlabDelete);
}

// Joins the eight lists above, 52 names, and adds two that stand in none of them, which gives 54
// names without duplicates. A new list must be added to the loop by hand, or its items will be
// absent from the result.
std::vector<std::string> MucTatKhiKhoa() {
    std::vector<std::string> out;
    // Copying an initializer_list copies only a reference to its elements; that is sound here
    // because the lists are at namespace scope and their elements live as long as the program.
    for (const auto& set : {kGanThanh, kGanNut, kGanTam, kTuDongDonTai, kSuaLuoi, kDichNut, kSuaThanh, kXoaTam})
        out.insert(out.end(), set.begin(), set.end());
    for (const char* item : {"miGanTietDien", "miGanTDGiang"})
        out.emplace_back(item);
    return out;
}

// Looks the item up by exact name, first in the shared lists and then in the table, and returns
// the first match. miXoaTam1 is found in kXoaTam and gives the slab hint; miSuaLuoiNhip is in
// neither place and gives an empty text, which a caller has to read as "no hint".
std::string BuocCanLamTruoc(const std::string& item) {
    // The items that follow the selection wait for it; the result items wait for the design run.
    constexpr const char* kChonThanh = "Cần chọn thanh trước: Chọn › Chọn toàn bộ thanh (hoặc chọn thanh trên hình)";
    constexpr const char* kChonNut = "Cần chọn nút trước: Chọn › Chọn toàn bộ nút (hoặc chọn nút trên hình)";
    constexpr const char* kChonTam = "Cần chọn tấm trước: Chọn › Chọn toàn bộ tấm (hoặc chọn tấm trên hình)";
    constexpr const char* kChonDam = "Cần chọn dầm trước: chọn dầm trên hình (hoặc Chọn › Chọn toàn bộ thanh)";
    constexpr const char* kChonCot = "Cần chọn cột trước: chọn cột trên hình (hoặc Chọn › Chọn toàn bộ thanh)";
    constexpr const char* kChonGiang =
        "Cần chọn giằng móng trước: chọn trên hình các thanh nối hai nút chân cột";
    constexpr const char* kChayTinhToan = "Cần chạy tính toán trước: Thiết kế › Tính toán";
    // A project just opened keeps the automatic load items greyed until the first selection.
    constexpr const char* kChonPhanTu =
        "Cần chọn phần tử trước: Chọn › Chọn toàn bộ thanh (hoặc chọn phần tử trên hình)";
    // kSuaLuoi is the one list left out, so the grid items have no hint. Because the lists are
    // searched before the table, an item present in both, such as miGanTietDienChoThanh, takes its
    // text from here; a different text in the table would have no effect.
    for (const auto& [set, buoc] : {std::pair{kGanThanh, kChonThanh}, std::pair{kSuaThanh, kChonThanh},
                                    std::pair{kGanNut, kChonNut}, std::pair{kDichNut, kChonNut},
                                    std::pair{kGanTam, kChonTam}, std::pair{kXoaTam, kChonTam},
                                    std::pair{kTuDongDonTai, kChonPhanTu}})
        for (const char* ten : set)
            if (item == ten) return buoc;
    // Built on the first call and kept. It holds pointers to string literals, which stay valid for
    // the whole run, so entries must not point to temporary strings.
    static const std::pair<const char*, const char*> kBuoc[] = {
        {"miGanTietDien", kChonThanh},
        {"miGanTietDienChoThanh", kChonThanh},
        {"migantk1", kChonThanh},
        {"miGanTDGiang", kChonGiang},
        {"miCanChinhDam", kChonDam},
        {"miBoDam", kChonDam},
        {"miGhepDam", kChonDam},
        {"miCanChinhCot", kChonCot},
        {"miBoCotKhoiNhom", kChonCot},
        {"mikqth", kChayTinhToan},
        {"miBaoCaoNoiLucThanh", kChayTinhToan},
        {"miNoilucdaihan", kChayTinhToan},
        {"miPhanLucNut", kChayTinhToan},
        {"mikqtkdam", kChayTinhToan},
        {"TBKqtkCot", kChayTinhToan},
        {"miXemchitietphantudam", kChayTinhToan},
        {"miXemchitietphantucot", kChayTinhToan},
        {"mn_KqThietKe", kChayTinhToan},
        {"mnu_baoCaoTongHopXls", kChayTinhToan},
        {"MnuNoiLucDoHoa", kChayTinhToan},
        {"miLocbaocao", kChayTinhToan},
        {"tb_baocaoxls", kChayTinhToan},
        {"mikqth1", kChayTinhToan},
        {"miBaoCaoNoiLucThanh1", kChayTinhToan},
        {"miNoilucdaihan1", kChayTinhToan},
        {"mikqtkdam1", kChayTinhToan},
        {"mikqtkcot1", kChayTinhToan},
        {"mithepdam", kChayTinhToan},
        {"mithepcot", kChayTinhToan},
        {"miKQChuyenVi", kChayTinhToan},
        {"miTheHienNoiLucDoHoa", kChayTinhToan},
        {"miNoiLucDH_Thanh", kChayTinhToan},
        {"miPhanLucGoi", kChayTinhToan},
        {"michaytk", "Cần xác nhận các tổ hợp trước: Định nghĩa › Tổ hợp tải trọng, nút Đồng ý"},
        {"michaytk1", "Cần xác nhận các tổ hợp trước: Định nghĩa › Tổ hợp tải trọng, nút Đồng ý"},
        {"miBoTriThepDam", "Cần hiện bản vẽ dầm (Bản vẽ › Bản vẽ dầm) và chọn một dầm trên bản vẽ"},
        {"miTuDongBoTriThepDam", "Cần hiện bản vẽ dầm trước: Bản vẽ › Bản vẽ dầm"},
        {"miXacLapTSBVDam", "Cần hiện bản vẽ dầm trước: Bản vẽ › Bản vẽ dầm"},
        {"miDanhLaiSoHieuThepDam", "Cần hiện bản vẽ dầm trước: Bản vẽ › Bản vẽ dầm"},
        {"miThongKeThepDam", "Cần hiện bản vẽ dầm trước: Bản vẽ › Bản vẽ dầm"},
        {"miBoTriThepCot", "Cần hiện bản vẽ cột (Bản vẽ › Bản vẽ cột) và chọn một cột trên bản vẽ"},
        {"miTuDongBoTriThepCot", "Cần hiện bản vẽ cột trước: Bản vẽ › Bản vẽ cột"},
        {"miDanhLaiSoHieuThepCot", "Cần hiện bản vẽ cột trước: Bản vẽ › Bản vẽ cột"},
        {"miThongKeThepCot", "Cần hiện bản vẽ cột trước: Bản vẽ › Bản vẽ cột"},
        {"miTheHienBVMong", "Cần vẽ mặt bằng móng trước: Bản vẽ › Bản vẽ móng"},
        {"miGanThongSoMongDon", "Cần chọn trước các nút chân cột sẽ đặt móng"},
        {"miGanThongSoMongCoc", "Cần chọn trước các nút chân cột sẽ đặt móng"},
        {"miGanNenDat", "Cần chọn trước các móng đã đặt (Chọn toàn bộ móng)"},
        {"miGanSoLieuXuyenTinh", "Cần chọn trước các móng đã đặt (Chọn toàn bộ móng)"},
        {"miGanSoLieuXuyenTC", "Cần chọn trước các móng đã đặt (Chọn toàn bộ móng)"},
        {"miXoaMong", "Cần chọn trước các móng đã đặt (Chọn toàn bộ móng)"},
        {"miBoMong", "Cần chọn trước các móng đã đặt (Chọn toàn bộ móng)"},
        {"miNhapTSTinhMong", "Cần chọn trước các móng đã đặt (Chọn toàn bộ móng)"},
    };
    for (const auto& [ten, buoc] : kBuoc)
        if (item == ten) return buoc;
    return {};
}

void BatTatMenuDinhNghia(CommandItems& w, bool Definitions, bool Combinations) {
    setAll(w,
           {"miDNVatLieu", "miDinhNgiaVatLieu", "miDNTietDien", "miDinhNghiaTietDienThanh", "midntk",
            "miDinhNghiaTKThanh", "miTruonghoptai", "miDinhNghiaTruongHopTai", "miDNVungGio", "miDinhNghiaVungGio",
            "miDinhNghiaTietDienSan", "miDinhNghiaTietDienSan1"},
           Definitions);
    setAll(w, {"miToHopTaiTrong", "miTHTT"}, Combinations);
}

// Under a VESK caption this also sets midntk, miDNTietDien and miToHopTaiTrong, which
// BatTatMenuDinhNghia sets too. Whichever of the two runs last decides: after
// BatTatMenuDinhNghia(w, true, false), a call here with Enabled true turns miToHopTaiTrong on
// again.
void BatTatMenuThietKe(CommandItems& w, bool Enabled, bool AssignSection, bool RunDesign) {
    setAll(w, {"mnTcThietKe", "miKhoa1"}, Enabled);
    setAll(w, {"michaytk"}, RunDesign);
    if (captionHasVesk(w)) {
        setAll(w, {"midntk", "miDNTietDien", "miToHopTaiTrong"}, Enabled);
        setAll(w, {"miGanTietDien"}, AssignSection);
    }
}

// Covers the first ten items of BatTatMenuKetQua with two flags. miLocbaocao, the eleventh there,
// is not in these groups and keeps whatever state it had.
void BatTatMenuKetQuaHaiNhom(CommandItems& w, bool Combinations, bool Others) {
    setAll(w, {"mikqth"}, Combinations);
    setAll(w,
           {"miBaoCaoNoiLucThanh", "miNoilucdaihan", "miPhanLucNut", "mikqtkdam", "TBKqtkCot",
            "miXemchitietphantudam", "miXemchitietphantucot", "mn_KqThietKe", "mnu_baoCaoTongHopXls"},
           Others);
}

// Flag k belongs to the item at position k of the table, so the order of the table is part of the
// contract with callers: inserting a name in the middle shifts the meaning of every flag after it.
void BatTatMenuKetQua(CommandItems& w, const std::vector<bool>& flags) {
    static const char* const items[] = {"mikqth",
                                        "miBaoCaoNoiLucThanh",
                                        "miNoilucdaihan",
                                        "miPhanLucNut",
                                        "mikqtkdam",
                                        "TBKqtkCot",
                                        "miXemchitietphantudam",
                                        "miXemchitietphantucot",
                                        "mn_KqThietKe",
                                        "mnu_baoCaoTongHopXls",
                                        "miLocbaocao"};
    for (std::size_t k = 0; k < std::size(items); ++k) w.setItemEnabled(items[k], flag(flags, k));
}

// Sets toolbar items by five groups, where BatTatThanhCongCu takes a flag for each position. The
// groups are not the same items: migantk1 and miGanTietDienChoThanh are set only here, mitileht
// only there. miGanTietDienChoThanh is also in kGanThanh, so a later BatTatMenuGanThuocTinh
// overrides the Assignment flag for it.
void BatTatThanhCongCuNhom(CommandItems& w, bool FileAndHelp, bool Editing, bool Assignment, bool RunDesign,
                           bool Results) {
    setAll(w, {"minew", "miopen", "minoidung1", "mitructuyen1"}, FileAndHelp);
    setAll(w,
           {"misave", "midxftocad1", "miprint", "miPrintPreview", "midntk1", "miDinhNghiaTietDienThanh", "mislth1",
            "miKhoa", "miTrangThaiBinhThuong", "miTaiTrong_DoHoa", "MnuTangCaoChu", "MnuGiamCaoChu"},
           Editing);
    setAll(w, {"migantk1", "miGanTietDienChoThanh"}, Assignment);
    setAll(w, {"michaytk1"}, RunDesign);
    setAll(w,
           {"tb_baocaoxls", "mikqth1", "miBaoCaoNoiLucThanh1", "miNoilucdaihan1", "mikqtkdam1", "mikqtkcot1",
            "mithepdam", "mithepcot", "miKQChuyenVi", "miTheHienNoiLucDoHoa", "miNoiLucDH_Thanh", "MnuNoiLucDoHoa",
            "miPhanLucGoi"},
           Results);
}

// Twenty-five positions, counted from 0. Position 19 stands for four items that share one flag, so
// positions and item names do not correspond one to one; new names for an existing flag go into
// its inner list, new flags at the end.
void BatTatThanhCongCu(CommandItems& w, const std::vector<bool>& flags) {
    static const std::vector<std::vector<const char*>> items = {
        {"minew"},
        {"miopen"},
        {"misave"},
        {"midxftocad1"},
        {"miprint"},
        {"miPrintPreview"},
        {"tb_baocaoxls"},
        {"miKhoa"},
        {"michaytk1"},
        {"mikqth1"},
        {"miBaoCaoNoiLucThanh1"},
        {"miNoilucdaihan1"},
        {"mikqtkdam1"},
        {"mikqtkcot1"},
        {"mithepdam"},
        {"mithepcot"},
        {"miTrangThaiBinhThuong"},
        {"miTaiTrong_DoHoa"},
        {"miKQChuyenVi"},
        {"miTheHienNoiLucDoHoa", "miNoiLucDH_Thanh", "MnuNoiLucDoHoa", "miPhanLucGoi"},
        {"mitileht"},
        {"MnuTangCaoChu"},
        {"MnuGiamCaoChu"},
        {"minoidung1"},
        {"mitructuyen1"}};
    for (std::size_t k = 0; k < items.size(); ++k) {
        for (const char* item : items[k]) w.setItemEnabled(item, flag(flags, k));
    }
}

void BatTatMenuChonVaXem(CommandItems& w, bool Enabled) {
    setAll(w,
           {"miChonTheoTenNut1", "michontd",          "michontk",          "michontenthanh",        "mivungchon1",
            "misongsongx1",      "misongsongy1",      "misongsongz1",      "michonthanhxien1",      "miChonToanBoThanhTB",
            "miChonToanBoNut1",  "miChonToanBoPhanTu", "michonnut",        "minoithanh",            "michonthanh",
            "mibochon",          "mibotb1",           "mizoomwindow1",     "mizoomout1",            "mizoomin1",
            "miExtends1",        "mipan1",            "mirefresh1",        "mixyplane1",            "mixzplane1",
            "miyzplane1",        "mi3d1",             "miSE",              "miOrbit",               "mixuong",
            "mitienlen",         "miXemtheokhung1",   "miXemtheotang1",    "misetElement1",         "mihienthidaydu",
            "miChonToanBoTam1",  "miBoChonToanBoTam1", "miBoChonToanBoThanh1", "miChonDam1",         "miChonCot1",
            "miBoChonToanBoNut1", "miChonTamTheoCuaSo1", "miBoChonTamTheoCuaSo1", "miTrangThaiChuotBt"},
           Enabled);
}

// Disabling also empties the list of cases, and enabling does not fill it again: the caller has to
// add the cases afterwards, as CapNhatLenhSauKhiDoc does.
void BatTatChonTruongHopTai(CommandItems& w, bool Enabled) {
    setAll(w, {"CbTHTai", "BtnVuongGoc"}, Enabled);
    if (!Enabled) w.clearLoadCases();
}

void BatTatMenuDam(CommandItems& w, bool Select, bool Steel, bool GroupEdit) {
    setAll(w, {"miChonDam", "miNhomCacDam"}, Select);
    setAll(w, {"miTuDongBoTriThepDam", "miThongKeThepDam"}, Steel);
    setAll(w, {"miBoDam", "miGhepDam", "miCanChinhDam"}, GroupEdit);
    // Needs both conditions, so it is set apart from the two groups above: with Steel true and
    // GroupEdit false, miTuDongBoTriThepDam is on while this item stays off.
    setAll(w, {"miBoTriThepDam"}, Steel && GroupEdit);
}

// Follows the same pattern as BatTatMenuDam, with miBoTriThepCot needing both Steel and GroupEdit.
void BatTatMenuCot(CommandItems& w, bool Select, bool Steel, bool GroupEdit) {
    setAll(w, {"miChonCot", "miNhomCacCot"}, Select);
    setAll(w, {"miThongKeThepCot", "miTuDongBoTriThepCot"}, Steel);
    setAll(w, {"miBoCotKhoiNhom", "miCanChinhCot"}, GroupEdit);
    setAll(w, {"miBoTriThepCot"}, Steel && GroupEdit);
}

namespace {

// The items of BatTatMenuBanVeDam and BatTatMenuBanVeCot, item k at index k - 1.
const std::vector<std::vector<const char*>> kMucBanVeDam = {{"miDNTDThanh_Dam"},
                                                            {"miChonDam"},
                                                            {"miBoChonDam"},
                                                            {"miGanTDDam"},
                                                            {"miBoTriThepDam"},
                                                            {"miTuDongBoTriThepDam", "miXacLapTSBVDam"},
                                                            {"miDanhLaiSoHieuThepDam"},
                                                            {"miChuyenDoiKieuDam"},
                                                            {"miNhomCacDam"},
                                                            {"miBoDam"},
                                                            {"miGhepDam"},
                                                            {"miThongKeThepDam"},
                                                            {"miCanChinhDam"}};
// Each position holds a single name here, so a flat array is enough; in the beam list position 5
// holds two. The two lists also differ in length and order, so a beam position cannot be used for
// a column.
const char* const kMucBanVeCot[] = {"miDNTDThanh_Cot",        "miChonCot",       "miBoChonCot",
                                    "miGanTDCot",             "miBoTriThepCot",  "miTuDongBoTriThepCot",
                                    "miDanhLaiSoHieuThepCot", "miNhomCacCot",    "miBoCotKhoiNhom",
                                    "miThongKeThepCot",       "miCanChinhCot"};

} // namespace

// Expects up to 13 flags in the order of kMucBanVeDam. Missing flags switch their items off, so an
// empty vector turns the whole group off.
void BatTatMenuBanVeDam(CommandItems& w, const std::vector<bool>& flags) {
    for (std::size_t k = 0; k < kMucBanVeDam.size(); ++k) {
        for (const char* item : kMucBanVeDam[k]) w.setItemEnabled(item, flag(flags, k));
    }
}

void BatTatMenuBanVeCot(CommandItems& w, const std::vector<bool>& flags) {
    for (std::size_t k = 0; k < std::size(kMucBanVeCot); ++k) w.setItemEnabled(kMucBanVeCot[k], flag(flags, k));
}

// Updates just the drawing items that depend on which drawing is shown and leaves the rest of both
// lists alone. Taking a callback instead of CommandItems lets the same rules drive any receiver of
// item names; the overload below binds it to setItemEnabled.
void BatTatMucBanVe(const std::function<void(const std::string&, bool)>& batTat, const BanVeDangHien& banVe) {
    // Item k of a routine at index k - 1.
    const std::pair<std::size_t, bool> dam[] = {
        {4, banVe.dam && banVe.damDuocChon}, {5, banVe.dam}, {6, banVe.dam}, {11, banVe.dam}};
    // The positions are fixed numbers into kMucBanVeDam: 4 is miBoTriThepDam, which also needs a
    // chosen beam, 5 covers two items, 6 is miDanhLaiSoHieuThepDam and 11 is miThongKeThepDam.
    // Reordering that list without changing these numbers would switch the wrong items.
    for (const auto& [k, bat] : dam)
        for (const char* item : kMucBanVeDam[k]) batTat(item, bat);
    const std::pair<std::size_t, bool> cot[] = {
        {4, banVe.cot && banVe.cotDuocChon}, {5, banVe.cot}, {6, banVe.cot}, {9, banVe.cot}};
    // Position 9 is miThongKeThepCot, the counterpart of position 11 in the beam list, because the
    // column list is shorter. Position 4, miBoTriThepCot, again needs a chosen column as well as
    // the drawing.
    for (const auto& [k, bat] : cot) batTat(kMucBanVeCot[k], bat);
}

void BatTatMucBanVe(CommandItems& w, const BanVeDangHien& banVe) {
    BatTatMucBanVe([&w](const std::string& item, bool bat) { w.setItemEnabled(item, bat); }, banVe);
}

void BatTatMenuMong(CommandItems& w, bool Define, bool Assign) {
    setAll(w,
           {"miDNKieuMong", "miDNLopDat", "miSoLieuXuyenTinh", "miSoLieuXuyenTC", "miChonMong", "miBoChonMong",
            "miChonToanBoMong", "miDNTDGiang", "miNhomMongDon", "miNhomMongCoc", "miTheHienBVMong"},
           Define);
    setAll(w,
           {"miGanNenDat", "miGanSoLieuXuyenTinh", "miGanSoLieuXuyenTC", "miNhapTSTinhMong", "miGanThongSoMongDon",
            "miGanThongSoMongCoc", "miXoaMong", "miBoMong", "miGanTDGiang"},
           Assign);
}

void BatTatMenuBanVe(CommandItems& w, bool Enabled) {
    setAll(w, {"miSDKC", "miMBKC", "miBVDam", "miBVCot", "miBanVeMong"}, Enabled);
}

// The flag vectors are as long as the tables they address: 11, 13, 11 and 25. BatTatMenuChon and
// BatTatMenuThietKe go by the caption, so the caption has to be set before this runs for the right
// groups to be switched off.
void TrangThaiKhongCoCongTrinh(CommandItems& w) {
    BatTatNutGhiTepVaThongTin(w, true, true, false, false);
    BatTatMenuHienThi(w, false);
    BatTatMenuChon(w, false);
    BatTatMenuSuaSoDo(w, false, false, false, false);
    BatTatMenuDinhNghia(w, false, false);
    BatTatMenuGanThuocTinh(w, false, false, false, false);
    BatTatMenuThietKe(w, false, false, false);
    BatTatMenuKetQua(w, std::vector<bool>(11, false));
    BatTatMenuBanVeDam(w, std::vector<bool>(13, false));
    BatTatMenuBanVeCot(w, std::vector<bool>(11, false));
    BatTatMenuMong(w, false, false);
    BatTatMenuBanVe(w, false);
    // Everything starts off and just four positions are raised, so a position added to the toolbar
    // list is off without a project unless it is raised here as well.
    std::vector<bool> toolbar(25, false);
    toolbar[0] = toolbar[1] = true;    // new, open
    toolbar[23] = toolbar[24] = true; // the two help items
    BatTatThanhCongCu(w, toolbar);
    BatTatMenuChonVaXem(w, false);
    setAll(w, {"tb_baocaoxls", "miNoilucdaihan1", "miXemtheokhung1", "miXemtheotang1"}, false);
}

// Sets broad groups first and corrects them at the end, so the last calls must stay last. The
// state comes from the project's flags (SLTH opens the combination and design-run items,
// FlgDaChayTH and FlgDaChayTK the result items) and from the current view.
void CapNhatLenhSauKhiDoc(CommandItems& w, const ProjectTables& project, const ViewCommandState& view,
                          bool CuTruocDinhNghia) {
    const TFlags& f = project.CongTrinh.Flag;
    BatTatThanhCongCuNhom(w, true, view.coDoHoa, false, f.SLTH, f.FlgDaChayTK);
    BatTatMenuChonVaXem(w, true);
    BatTatGhiTepVaThongTin(w, true);
    BatTatMenuHienThi(w, true);
    BatTatMenuChon(w, true);
    // What is set here for the assignment and grid items is provisional: the closing calls set
    // both groups again. The definition items are not repeated there, so their state from this
    // step carries on into BatTatMenuThietKe.
    if (CuTruocDinhNghia) {
        BatTatMenuSuaSoDo(w, true, false, false, false);
        BatTatMenuDinhNghia(w, true, f.SLTH);
        BatTatMenuGanThuocTinh(w, false, false, false, true);
    } else {
        BatTatMenuDinhNghia(w, true, f.SLTH);
        BatTatMenuGanThuocTinh(w, false, false, false, true);
        BatTatMenuSuaSoDo(w, true, false, false, false);
    }
    BatTatMenuThietKe(w, true, false, f.SLTH);
    // The beam steel items need CheDoVe equal to 6 and the column ones 7, so at most one of the
    // two groups is on. The chosen beam or column then opens the group-edit items, and both
    // together open miBoTriThepDam or miBoTriThepCot.
    BatTatMenuDam(w, true, view.CheDoVe == 6, view.DamDuocChon);
    BatTatMenuCot(w, true, view.CheDoVe == 7, view.CotDuocChon);
    BatTatMenuMong(w, true, false);
    BatTatMenuBanVe(w, true);
    BatTatMenuKetQuaHaiNhom(w, f.FlgDaChayTH, f.FlgDaChayTK);
    BatTatChonTruongHopTai(w, true);

    const auto& cases = project.model.DsTruongHopTai;
    if (!cases.empty()) {
        // Emptied before refilling, so that the cases of a project read earlier do not stay in the
        // list. The current case is set after the names have been added, because it refers to one
        // of them.
        w.clearLoadCases();
        for (const auto& c : cases) w.addLoadCase(c.Tentai);
        w.setCurrentLoadCase(project.Beside.THTaiHienHanh);
    }

    // A finished design run counts as locked. Both lock items get the same image so that menu and
    // toolbar agree.
    const bool khoa = f.FlgDaChayTK;
    w.setItemImage("miKhoa", khoa ? 88 : 90);
    w.setItemImage("miKhoa1", khoa ? 88 : 90);
    // These calls overrule the earlier ones: the automatic load items go off again, and the grid
    // items stay on only while the project is not locked. Run before the branch above, they would
    // leave the grid items on in a locked project.
    BatTatMenuGanThuocTinh(w, false, false, false, false);
    BatTatMenuSuaSoDo(w, !khoa, false, false, false);
    BatTatMenuMong(w, true, false);
}

} // namespace kp
