// Main-window commands of the results: the printed reports, the results workbook, force diagrams,
// reactions and the result display options, and the member windows opened by a pick.

#include "app/shell/CommandAreas.h"
#include "shared/util/ThongBao.h"

#include "analysis/design/ResultWorkbookSheetNames.h"
#include "app/reports/ReportEntry.h"
#include "app/reports/ResultWorkbook.h"
#include "app/reports/TFormLocbaocao.h"
#include "app/project/DesignFingerprint.h"
#include "app/project/DesignResultsCheck.h"
#include "app/project/io/ProjectTables.h"
#include "app/shell/StaleOutputs.h"
#include "platform/ui/Notifier.h"
#include "shared/util/BangCoDuLieu.h"

#include "app/view/ModelViews.h"
#include "app/view/results/MemberForceWindows.h"
#include "app/view/results/ResultDialogs.h"
#include "app/view/results/TFormThongTinThanh.h"
#include "app/view/results/ResultGraphics.h"

#include <QComboBox>
#include <QMenu>

#include <filesystem>
#include <optional>
#include <string>

namespace kp {

namespace {

// The view windows the dialogs offer first: the active one, or both when neither is active.
// The active window decides; without one, the view that last took mouse input.
void cuaSoHoatDong(ViewHost& host, TDoHoa& d, bool& v3D, bool& v2D) {
    v2D = host.LaCuaSoHoatDong("TForm2D");
    v3D = host.LaCuaSoHoatDong("TForm3D");
    if (!v2D && !v3D) {
        v2D = d.ManHinhHoatDong() == 2;
        v3D = d.ManHinhHoatDong() == 1;
    }
    if (!v2D && !v3D) v2D = v3D = true;
}

void danhDauTrangThai(ViewHost& w, const char* item) {
    for (const char* i : {"miTrangThaiBinhThuong", "miTaiTrong_DoHoa", "miNoiLucDH_Thanh", "miPhanLucGoi"})
        w.setItemChecked(i, std::string(i) == item);
}

// The report items: kind, and whether the main window owns the report.
struct ReportItem {
    const char* item;
    reports::ELoaiBaoCao kind;
    bool ownedByWindow;
};
constexpr ReportItem kReportItems[] = {
    {"mikqth", reports::ELoaiBaoCao::eKQToHop, false},
    {"mikqth1", reports::ELoaiBaoCao::eKQToHop, false},
    {"miBaoCaoNoiLucThanh", reports::ELoaiBaoCao::eBCNLThanh, false},
    {"miBaoCaoNoiLucThanh1", reports::ELoaiBaoCao::eBCNLThanh, false},
    {"miNoilucdaihan", reports::ELoaiBaoCao::eBCNLDaiHan, false},
    {"miNoilucdaihan1", reports::ELoaiBaoCao::eBCNLDaiHan, false},
    {"miPhanLucNut", reports::ELoaiBaoCao::eBCPhanLucNut, false},
    {"mikqtkdam", reports::ELoaiBaoCao::eBCTKThepDam, false},
    {"mikqtkdam1", reports::ELoaiBaoCao::eBCTKThepDam, false},
    {"TBkqtkcotPhuong2", reports::ELoaiBaoCao::eBCTKThepCotP2, false},
    {"TBkqtkecotPhuong3", reports::ELoaiBaoCao::eBCTKThepCotP3, false},
    {"miThietkecottron", reports::ELoaiBaoCao::eBCTKThepCotTron, false},
    {"miThepcotlechtamxien", reports::ELoaiBaoCao::eBCTKThepCotLTX, true},
    {"mikqtkcottonghop", reports::ELoaiBaoCao::eBCTKThepCot, true},
    {"mikqtkcot1", reports::ELoaiBaoCao::eBCTKThepCot, true},
    {"miXemchitietphantudam", reports::ELoaiBaoCao::eBCChiTietThepDam, true},
    {"mithepdam", reports::ELoaiBaoCao::eBCChiTietThepDam, true},
    {"miXemchitietphantucot", reports::ELoaiBaoCao::eBCChiTietThepCot, true},
    {"mithepcot", reports::ELoaiBaoCao::eBCChiTietThepCot, true},
};

// The workbook items: the sheet each brings to the front (by the name the run gives it) and, for the column
// items, the result table that must hold rows and the results it holds (for the message when it is empty).
struct WorkbookItem {
    const char* item;
    const char* sheet;
    const char* table;
    const char* results;
};
constexpr WorkbookItem kWorkbookItems[] = {
    {"mnu_baoCaoTongHopXls", design::SheetBia, nullptr, nullptr},
    {"tb_baocaoxls", design::SheetBia, nullptr, nullptr},
    {"mn_NoiLucDaiHan", design::SheetNoiLucDaiHan, nullptr, nullptr},
    {"mn_KetQuaToHopXLS", design::SheetToHopNoiLuc, nullptr, nullptr},
    {"mnu_KetQuaThietKeDam", design::SheetThepDam, nullptr, nullptr},
    {"mnu_KetQuaTKCotP2", design::SheetThepCotM2, "Bangkqthepcotp2", "thiết kế cột phương 2"},
    {"Mnu_KetQuaTKCotP3", design::SheetThepCotM3, "Bangkqthepcotp3", "thiết kế cột phương 3"},
    {"mnu_KqTkeCotTongHopXls", design::SheetThepCotTongHop, "Bangkqthepcottonghop", "thiết kế cột tổng hợp"},
    {"mnu_KqTkeCotLTX", design::SheetThepCotLechTamXien, "Bangkqthepcotlechtamxien", "thiết kế cột nén lệch tâm xiên"},
    {"mnu_KetQuaTKCotTronXls", design::SheetThepCotTron, "Bangkqthepcottron", "thiết kế cột tròn"},
};

// The results a report or a workbook sheet shows: the design of beams, of columns, both (the whole
// workbook), or the forces and combinations of the analysis.
enum class KetQuaCua { Dam, Cot, CaHai, NoiLuc };

KetQuaCua ketQuaCua(reports::ELoaiBaoCao k) {
    using reports::ELoaiBaoCao;
    switch (k) {
    case ELoaiBaoCao::eBCTKThepDam:
    case ELoaiBaoCao::eBCChiTietThepDam: return KetQuaCua::Dam;
    case ELoaiBaoCao::eBCTKThepCotP2:
    case ELoaiBaoCao::eBCTKThepCotP3:
    case ELoaiBaoCao::eBCTKThepCotTron:
    case ELoaiBaoCao::eBCTKThepCotLTX:
    case ELoaiBaoCao::eBCTKThepCot:
    case ELoaiBaoCao::eBCChiTietThepCot: return KetQuaCua::Cot;
    case ELoaiBaoCao::eKQToHop:
    case ELoaiBaoCao::eBCNLThanh:
    case ELoaiBaoCao::eBCNLDaiHan:
    case ELoaiBaoCao::eBCPhanLucNut: return KetQuaCua::NoiLuc;
    default: return KetQuaCua::CaHai;
    }
}

KetQuaCua ketQuaCuaTrang(const char* sheet) {
    const std::string s = sheet;
    if (s == design::SheetThepDam) return KetQuaCua::Dam;
    for (const char* cot : {design::SheetThepCotM2, design::SheetThepCotM3, design::SheetThepCotTongHop,
                            design::SheetThepCotLechTamXien, design::SheetThepCotTron})
        if (s == cot) return KetQuaCua::Cot;
    if (s == design::SheetNoiLucDaiHan || s == design::SheetToHopNoiLuc) return KetQuaCua::NoiLuc;
    return KetQuaCua::CaHai;
}

// Tells the user, before results are printed or shown, that the model has changed since the run that made
// them: the same check the drawings make. Results that are current or missing are not spoken of here (a
// missing table has its own message). The line a printed page's header then carries: "Kết quả thiết kế không
// còn khớp với sơ đồ", or for results of a run not known "Không rõ kết quả thiết kế có còn khớp với sơ đồ";
// empty when the results were not found stale. The forces and combinations have the one verdict the diagrams
// of the same forces have (checkForceResults).
std::string baoKetQuaKhongKhop(ShellHost& w, KetQuaCua cua) {
    std::vector<DesignedKind> kinds;
    if (cua == KetQuaCua::Dam || cua == KetQuaCua::CaHai) kinds.push_back(DesignedKind::Beams);
    if (cua == KetQuaCua::Cot || cua == KetQuaCua::CaHai) kinds.push_back(DesignedKind::Columns);
    if (cua == KetQuaCua::NoiLuc) kinds.push_back(DesignedKind::Beams); // the kind checkForceResults takes
    for (DesignedKind k : kinds) {
        const DesignResultsCheck c = cua == KetQuaCua::NoiLuc
                                         ? checkForceResults(w.project(), w.TepCSDLLamViec(), k)
                                         : checkDesignResults(w.project(), w.TepCSDLLamViec(), k);
        if (c.state != DesignResultsState::Stale) continue;
        ui::notifier().warning(kThongBao, designResultsWarning(c, k) +
                                              "\rKết quả được xem là của lần chạy thiết kế trước; hãy chạy lại "
                                              "Thiết kế cấu kiện để có kết quả của sơ đồ hiện tại.");
        return c.unknownRun ? "Không rõ kết quả thiết kế có còn khớp với sơ đồ"
                            : "Kết quả thiết kế không còn khớp với sơ đồ";
    }
    return {};
}

// The warning that force or reaction diagrams are drawn from stale results (empty when they are current),
// and what their title then adds to the force's name.
struct CanhBaoBieuDo {
    std::string canhBao, duoiTieuDe;
};
CanhBaoBieuDo canhBaoBieuDo(ShellHost& w) {
    DesignedKind kind = DesignedKind::Beams;
    const DesignResultsCheck c = checkForceResults(w.project(), w.TepCSDLLamViec(), kind);
    return {c.state == DesignResultsState::Stale ? designResultsWarning(c, kind) : std::string(),
            duoiTieuDeBieuDo(c)};
}

// What the user is told after stale diagrams are drawn.
void baoBieuDoCu(const std::string& canhBao) {
    if (canhBao.empty()) return;
    ui::notifier().warning(kThongBao, canhBao +
                                          "\rBiểu đồ được vẽ từ kết quả của lần chạy thiết kế trước; hãy chạy lại "
                                          "Thiết kế cấu kiện để có nội lực của sơ đồ hiện tại.");
}

} // namespace

namespace {

// The diagram shown (its kind, load case and force) is one state of the program, which every window that
// shows results draws when it is redrawn: a window already showing reactions or a force diagram takes the
// new one too, so that each window's title names the diagram it shows.
void keoTheoCuaSoKetQua(const TDoHoa& d, bool& a2, bool& a3) {
    const auto ketQua = [](eTheHienSoDo s) { return s == eTheHienSoDo::eNoiLuc || s == eTheHienSoDo::ePhanLuc; };
    if (ketQua(d.HienThiSoDo2D)) a2 = true;
    if (ketQua(d.HienThiSoDo3D)) a3 = true;
}

} // namespace

void ResultCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    for (const ReportItem& r : kReportItems) {
        h[r.item] = [&w, r] {
            const TCongtrinh& ct = w.project().CongTrinh;
            reports::ReportEnvironment env;
            env.KetQuaKhongKhop = baoKetQuaKhongKhop(w, ketQuaCua(r.kind));
            env.TenCT = ct.TenCT;
            env.DVGocLuc = ct.DVGocLuc;
            env.DVGocDai = ct.DVGocDai;
            // The header names the code the results were made with, which a switch since has not changed, or
            // says it is not known.
            const std::optional<TTieuChuanThietKe> maKetQua =
                designCodesOfResults(recordedDesignFingerprint(w.project(), w.TepCSDLLamViec()), ct);
            env.TCTKDam = maKetQua ? maKetQua->Dam : std::string(reports::TieuChuanKhongRo);
            env.TCTKCot = maKetQua ? maKetQua->Cot : std::string(reports::TieuChuanKhongRo);
            env.Version = w.PhienBanChuongTrinh();
            env.ReportsFolder = w.HeThong().Paths.Reports;
            env.SystemDatabase = w.HeThong().Files.TepHeThong;
            env.LogoFile = (std::filesystem::path(w.options().systemPaths.userDataFolder) / "Logo.png").string();
            env.PrintProgress = w.tienTrinhVe();
            env.ChooseSaveFile = [&w](const std::string& title, const std::string& filter) {
                return w.chooseFile(
                    {true, title, std::filesystem::path(w.project().CongTrinh.TepVesk).parent_path().string(), filter});
            };
            reports::XemBaoCao(r.kind, r.ownedByWindow ? w.dialogParent() : nullptr, w.TepCSDLLamViec(),
                               w.project().model.MangThanh, env);
        };
    }
    for (const WorkbookItem& k : kWorkbookItems)
        h[k.item] = [&w, k] { ResultCommands(w).moSoKetQua(k.sheet, k.table, k.results); };
    if (QAction* ketQua = w.item("tbKetqua"); ketQua && ketQua->menu()) {
        QObject::connect(ketQua->menu(), &QMenu::aboutToShow, ketQua->menu(),
                         [&w] { ResultCommands(w).tbKetquaClick(); });
    }
    h["miLocbaocao"] = [&w] {
        reports::TFormLocbaocao f(w.TepCSDLLamViec(), w.dialogParent());
        f.exec();
    };

    h["miNoiLucDH_Thanh"] = [&w] {
        w.viewHost().CancelCmdNew();
        TDoHoa* d = w.views().DoHoa();
        if (!d) return;
        TFormDoHoa_NoiLucThanh f(w.project().model, w.ketQua().ketQua(), d->Bdnow, d->THT_BieuDo, d->HienThiNL,
                                 w.project().CongTrinh.TepVesk, w.dialogParent());
        // The dialog offers the active view, or both when neither view window is active.
        bool a3 = true, a2 = true;
        cuaSoHoatDong(w.viewHost(), *d, a3, a2);
        f.chonCuaSo(a2, a3);
        if (!f.coTheHienThi() || f.exec() != QDialog::Accepted) return;
        a2 = f.veCuaSo2D();
        a3 = f.veCuaSo3D();
        keoTheoCuaSoKetQua(*d, a2, a3);
        d->Bdnow = f.Bdnow();
        d->THT_BieuDo = f.THT_BieuDo();
        d->HienThiNL = f.HienThiNL();
        const CanhBaoBieuDo cu = canhBaoBieuDo(w);
        w.setBieuDo(f.tenTruongHop(), tenNoiLucDonVi(f.Bdnow()) + cu.duoiTieuDe);
        ViewControl& v3 = w.views().Vdraw3D();
        ViewControl& v2 = w.views().Vdraw2D();
        d->ThayDoiTrangThaiSoDo(v3, v2, eTheHienSoDo::eNoiLuc, a2, a3);
        d->DrawFrameForce(true, 0, &v3, &v2, a3, a2, true, d->HienThiNL);
        danhDauTrangThai(w.viewHost(), "miNoiLucDH_Thanh");
        baoBieuDoCu(cu.canhBao);
    };
    // The results menu's "Biểu đồ Nội lực thanh" is the same command as the toolbar's "Nội lực thanh".
    h["MnuNoiLucDoHoa"] = h["miNoiLucDH_Thanh"];
    h["miPhanLucGoi"] = [&w] {
        w.viewHost().CancelCmdNew();
        TDoHoa* d = w.views().DoHoa();
        if (!d) return;
        TFormDoHoa_NoiLucNut f(w.project().model, w.ketQua().ketQua(), w.project().Beside.THTaiHienHanh,
                               w.TepCSDLLamViec(), w.dialogParent());
        bool a3 = true, a2 = true;
        cuaSoHoatDong(w.viewHost(), *d, a3, a2);
        f.chonCuaSo(a2, a3);
        if (!f.coTheHienThi() || f.exec() != QDialog::Accepted) return;
        a2 = f.veCuaSo2D();
        a3 = f.veCuaSo3D();
        keoTheoCuaSoKetQua(*d, a2, a3);
        w.project().Beside.THTaiHienHanh = f.THTaiNow();
        d->THT_BieuDo = f.THTaiNow();
        if (f.THTaiNow() < static_cast<int>(w.project().model.DsTruongHopTai.size()))
            w.commandItems().setCurrentLoadCase(f.THTaiNow());
        const CanhBaoBieuDo cu = canhBaoBieuDo(w);
        w.setBieuDo(f.tenTruongHop(), tenPhanLucDonVi() + cu.duoiTieuDe);
        ViewControl& v3 = w.views().Vdraw3D();
        ViewControl& v2 = w.views().Vdraw2D();
        d->ThayDoiTrangThaiSoDo(v3, v2, eTheHienSoDo::ePhanLuc, a2, a3);
        d->HienThiNL = f.HienThiGiaTri();
        d->DrawJointForce(true, 0, &v3, &v2, a3, a2, true, d->HienThiNL);
        danhDauTrangThai(w.viewHost(), "miPhanLucGoi");
        baoBieuDoCu(cu.canhBao);
    };
    h["miKQChuyenVi"] = [&w] {
        TFormDoHoa_ChuyenVi f(w.dialogParent());
        f.exec();
    };
}

void ResultCommands::tbKetquaClick() {
    // The workbook belongs to the results the project holds: a workbook file left by a run whose results
    // were not kept is not offered.
    const bool coSo = m_w.DaMoCongTrinh() && m_w.project().CongTrinh.Flag.FlgDaChayTK;
    kp::BatTatMuc(m_w.commandItems(), "mn_KqThietKe", coSo);
    kp::BatTatMuc(m_w.commandItems(), "mnu_baoCaoTongHopXls", coSo);
    if (!m_w.DaMoCongTrinh()) {
        kp::BatTatMuc(m_w.commandItems(), "mikqth", false);
        kp::BatTatMuc(m_w.commandItems(), "miNoilucdaihan", false);
    }
}

bool ResultCommands::moSoKetQua(const char* sheet, const char* table, const char* results) {
    if (!m_w.DaMoCongTrinh()) return false;
    if (!m_w.project().CongTrinh.Flag.FlgDaChayTK) {
        ui::notifier().information(kThongBao, "Chưa có kết quả thiết kế\r\nVui lòng chạy lại công trình");
        return false;
    }
    baoKetQuaKhongKhop(m_w, ketQuaCuaTrang(sheet));
    const std::string workbook = reports::TepKetQuaExcel(m_w.project().CongTrinh.TepVesk);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(workbook, ec)) {
        ui::notifier().warning(kThongBao,
                               "Không tìm thấy tệp kết quả " + workbook + "\r\nVui lòng chạy lại công trình");
        return false;
    }
    if (table && !BangCoDuLieu(m_w.TepCSDLLamViec(), table)) {
        ui::notifier().information(kThongBao, std::string("Chưa có kết quả ") + results + ": trang \"" + sheet +
                                                  "\" của tệp kết quả không có số liệu");
        return false;
    }
    // A workbook whose sheet cannot be chosen (no such sheet, read-only, held elsewhere) is shown as it is,
    // after the user is told.
    if (std::string why; !reports::KichHoatSheet(workbook, sheet, &why))
        ui::notifier().information(kThongBao, std::string("Không chọn được trang \"") + sheet +
                                                  "\" trong tệp kết quả " + workbook +
                                                  (why.empty() ? std::string() : ": " + why) +
                                                  "\r\nTệp được mở ở trang đã lưu trong tệp");
    return reports::MoTepExcel(workbook);
}

void ResultCommands::ThongTinThanh(int IDThanh) {
    TFormThongTinThanh f(m_w.project(), IDThanh, m_w.dialogParent());
    f.exec();
}

void ResultCommands::NoiLucQ2M3(int phantuqr) {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    TFrmNoiLucQ2M3 f(m_w.project(), d->HS.HSmm, phantuqr, d->THT_BieuDo, d->Bdnow, m_w.dialogParent());
    f.exec();
}

void ResultCommands::NoiLucKhac(int phantuqr) {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    TFrmNoiLucKhac f(m_w.project(), d->HS.HSmm, phantuqr, d->THT_BieuDo, d->Bdnow, m_w.dialogParent());
    f.exec();
}

} // namespace kp
