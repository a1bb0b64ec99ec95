// The drawing commands of the main window over its services.

#include "app/shell/DrawingCommands.h"
#include "app/shell/TruocKhiVe.h"
#include "shared/util/ThongBao.h"

#include "app/foundation/FoundationRecords.h"
#include "app/foundation/TFormTSTinhMong.h"
#include "app/input/RememberedDialogValues.h"
#include "app/input/display/DisplayDialogCommands.h"
#include "app/input/display/PhatSinhHeMong.h"
#include "app/input/display/TFormXemtheotang.h"
#include "app/project/CommandState.h"
#include "app/project/DesignResultsCheck.h"
#include "app/project/io/ProjectTables.h"
#include "app/reinforcement/StoredDesign.h"
#include "app/shell/ShellSettings.h"
#include "app/shell/StaleOutputs.h"
#include "app/view/CadWindow.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/ViewHost.h"
#include "drawing/Norvikcad.h"
#include "drawing/arrangement/BeamArrangement.h"
#include "drawing/beams/DoiChieuSoLieuDam.h"
#include "drawing/beams/VeLaiDam.h"
#include "drawing/columndata/ColumnArrangement.h"
#include "drawing/columndata/DoiChieuSoLieuCot.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/Termination.h"
#include "shared/db/FileChecks.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"
#include "shared/naming/NhomSauSua.h"

#include <QAction>
#include <QDialog>
#include <QString>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace kp {

namespace fs = std::filesystem;

namespace {
constexpr const char* kDuoiBanVe = ".DXF";

// The chosen name with ".DXF" appended unless it already ends in ".dxf", in any letter case.
std::string voiDuoiBanVe(const std::string& ten) {
    if (QString::fromStdString(ten).endsWith(QString::fromLatin1(kDuoiBanVe), Qt::CaseInsensitive)) return ten;
    return ten + kDuoiBanVe;
}

// Keeps an item disabled while a command runs and enables it again however the command ends.
class MucTamTat {
public:
    explicit MucTamTat(QAction* muc) : m_muc(muc) {
        if (m_muc) m_muc->setEnabled(false);
    }
    ~MucTamTat() {
        if (m_muc) m_muc->setEnabled(true);
    }
    MucTamTat(const MucTamTat&) = delete;
    MucTamTat& operator=(const MucTamTat&) = delete;

private:
    QAction* m_muc;
};

bool chuaCoTep(const std::string& tepVesk) { return tepVesk.empty() || tepVesk == "Untitled"; }

// A level written as a decimal text; NaN when it is none.
double mucCaoDo(const std::string& text) {
    bool ok = false;
    const double v = QString::fromStdString(text).trimmed().toDouble(&ok);
    return ok ? v : std::nan("");
}

// What a drawing with nothing to show tells the user: what is missing and which command gives it.
constexpr const char* kKhongCoDam =
    "Tầng này không có dầm nào để thể hiện. Hãy chọn một tầng có dầm trong hộp thoại Xem theo tầng.";
constexpr const char* kChuaChonDam =
    "Chưa có dầm nào được chọn để thể hiện ở tầng này. Hãy dùng Dầm › Nhóm các dầm và đánh dấu Hiển thị.";
constexpr const char* kKhongCoCot =
    "Công trình không có cột nào để thể hiện. Hãy thêm cột vào sơ đồ kết cấu (Sửa sơ đồ) rồi chạy Thiết kế cấu kiện.";
constexpr const char* kKhongCoCauKien =
    "Tầng này không có dầm hay cột nào để thể hiện mặt bằng kết cấu. Hãy chọn một tầng có cấu kiện trong hộp "
    "thoại Xem theo tầng.";

// Whether plan `mb` holds anything a plan draws: beam spans or column nodes.
bool coCauKien(const drawing::KMatBangKetCau& mb) {
    return !mb.CacNhipDam.CacNhipDamSan.empty() || !mb.CacNutGiaoTruc.CacNutGiaoTruc.empty();
}

// The question before tie beams are added to a project with design results, locked by its run (`khoa`) or not.
std::string cauHoiThemGiang(int soGiang, bool khoa) {
    return std::string(khoa ? "Công trình đang ở trạng thái khóa sau lần chạy thiết kế."
                            : "Công trình đã có kết quả thiết kế.") +
           "\rTự động phát sinh hệ giằng móng sẽ thêm " + std::to_string(soGiang) +
           " thanh giằng móng vào sơ đồ kết cấu; kết quả thiết kế sẽ không còn khớp với sơ đồ cho đến khi chạy lại "
           "Thiết kế cấu kiện.\rBạn có muốn phát sinh hệ giằng móng không?";
}

// What the foundation drawing tells after its generation: the footings placed (`soMong`, -1 when they were
// not generated), the tie beams added to the model (`soGiang`) and, when the project holds design results
// (`coKetQua`), that they no longer match the model. Empty when nothing was generated.
std::string thongBaoPhatSinhMong(int soMong, int soGiang, bool coKetQua) {
    std::string t;
    if (soMong >= 0) t = "Đã phát sinh " + std::to_string(soMong) + " móng tại các nút có liên kết của tầng.";
    if (soGiang > 0) {
        if (!t.empty()) t += "\r";
        t += "Đã thêm " + std::to_string(soGiang) + " thanh giằng móng vào sơ đồ kết cấu.";
        if (coKetQua)
            t += "\rKết quả thiết kế không còn khớp với sơ đồ kết cấu cho đến khi chạy lại Thiết kế cấu kiện.";
    }
    return t;
}

// How a beam or column drawing takes its steel when the design results are not current, as the user agreed.
struct KhongTheoThietKe {
    bool dongY = true;    // draw (true also when the results are current)
    std::string tieuDe;   // the sheet's heading; empty when the results are current
    bool coKetQua = true; // the data built afresh reads the design results
};

// Asks, when the results of `kind` are not current, whether to draw without them. Data built afresh
// (`lamMoi`) then has constructional steel only; kept data is drawn again as it is: without any design
// results it holds constructional steel (or the user's own bars) too, while kept data of a model changed
// since the run may hold the steel of that run.
KhongTheoThietKe hoiKhiKhongCoKetQua(const DesignResultsCheck& kq, DesignedKind kind, bool lamMoi) {
    if (kq.current()) return {};
    const bool dam = kind == DesignedKind::Beams;
    const bool cauTao = lamMoi || kq.state == DesignResultsState::Missing;
    const std::string cauKien = dam ? "dầm" : "cột";
    const std::string hoi = cauTao ? "Bạn có muốn vẽ " + cauKien + " chỉ với thép cấu tạo không?"
                                   : "Bạn có muốn vẽ lại " + cauKien + " theo số liệu vẽ đã lưu không?";
    KhongTheoThietKe k;
    k.coKetQua = false;
    k.dongY = ui::notifier().question(kThongBao, designResultsWarning(kq, kind) + "\r" + hoi, ui::Buttons::YesNo) ==
              ui::Answer::Yes;
    k.tieuDe = std::string(dam ? "BẢN VẼ DẦM " : "BẢN VẼ CỘT ") +
               (cauTao ? "CHỈ CÓ THÉP CẤU TẠO - " : "THEO SỐ LIỆU VẼ ĐÃ LƯU - ") +
               (kq.state == DesignResultsState::Missing ? "CHƯA CÓ KẾT QUẢ THIẾT KẾ"
                : kq.unknownRun                         ? "KHÔNG RÕ KẾT QUẢ THIẾT KẾ ĐƯỢC TÍNH CHO SƠ ĐỒ NÀO"
                                                        : "SƠ ĐỒ ĐÃ THAY ĐỔI SAU LẦN TÍNH THIẾT KẾ CUỐI");
    return k;
}

// What one drawing of the storey view works with: the window, the view object, the chosen storey and the
// drawing target over the detail window. Each drawing first finds out, on copies of the library state and of
// the groups, whether there is anything to draw; only then does it enter the drawing mode and draw, so that a
// drawing with nothing to show leaves the window, the library state and the groups as they were.
struct VeTheoTang {
    ShellHost& w;
    input::DisplayContext& c;
    TDoHoa& d;
    int tang;
    bool khoiTaoLai;
    cad::DrawingTarget target;
    ui::Progress* tienTrinh; // the command's, which remembers a cancel

    ProjectTables& p() { return w.project(); }
    Model& m() { return p().model; }
    double hsmm() { return p().HS.HSmm; }
    double caoChu() { return p().CongTrinh.CaoChu * p().HS.HSmm; }
    drawing::LibraryState& state() { return w.drawingState(); }
    std::string tepCSDL() { return w.viewHost().TepCSDLLamViec(); }
    ui::Progress* progress() { return tienTrinh; }

    // The model of the storey taken in by the library into `s`; its result is not examined (skipped members
    // have been named to the user).
    void docMatBang(drawing::LibraryState& s, std::uint8_t mode, const std::vector<TNhomDam>& nhom) {
        norvikcad::DocDuLieuTuZRM(s, m().MangThanh, m().MangNut, m().MangTam, m().DsTietDienSan, m().MangTrucX,
                                  m().MangTrucY, m().MangTang, m().DsTietDien, tang, mode, hsmm(), caoChu(), nhom);
    }
    void docMatBang(std::uint8_t mode) { docMatBang(state(), mode, p().groups.DsNhomDam); }
    // The structural plan export in a drawing mode (1 floor plan, 3 foundation plan).
    bool veMBKC(std::uint8_t mode) {
        KArrDamLT khongDung;
        return norvikcad::VeMBKC(state(), target, static_cast<std::uint8_t>(tang), mode, 0, tepCSDL(),
                                 khongDung, p().DuLieuCot, progress());
    }
    // The model and the footings as they are now, handed to the library for a foundation drawing.
    void docMong() {
        docMatBang(3);
        norvikcad::DocMongDon_CocTuZRM(state(),
                                       foundation::kieuMongChoBanVe(p().foundations.DsMongDon_Coc,
                                                                    p().foundations.DsKieuThepDai),
                                       p().foundations.DsMangMongDon_Coc, hsmm());
    }
    // The foundation plan: the model, the footings, then the plan.
    bool veMatBangMong() {
        docMong();
        return veMBKC(3);
    }
    bool coTep() {
        if (chuaCoTep(p().CongTrinh.TepVesk)) w.tbGhiTepClick();
        return !chuaCoTep(p().CongTrinh.TepVesk);
    }
    // The drawing now on show: which storey's beam drawing, the foundation item and the items that act on it.
    void daVe(eCheDoBanVe cheDo) {
        d.CheDoVe = cheDo;
        w.setTangBanVeDam(cheDo == eCheDoBanVe::eBVDam ? tang : -1);
        w.viewHost().BatTatMuc("miTheHienBVMong", cheDo == eCheDoBanVe::eMongDon_Coc);
        BatTatMucBanVe(w.commandItems(), BanVeDangHien{cheDo == eCheDoBanVe::eBVDam, cheDo == eCheDoBanVe::eBVCot,
                                                       d.DamDuocChon, d.CotDuocChon});
    }

    // The check of the design results of `kind`: it compares every member with its rows, so it runs under the
    // progress window (`tieuDe`) and asks whether to stop as it goes; nothing when "Huỷ bỏ" or a termination
    // signal ended it (the caller puts back what was on show).
    std::optional<DesignResultsCheck> kiemKetQua(DesignedKind kind, const char* tieuDe) {
        ui::Progress* tt = progress();
        if (!tt) return checkDesignResults(p(), tepCSDL(), kind);
        std::optional<DesignResultsCheck> daKiem;
        tt->begin(tieuDe, 0);
        try {
            daKiem = checkDesignResults(p(), tepCSDL(), kind, [tt] { return ui::stopRequested(tt); });
        } catch (const DesignResultsCheckStopped&) {
        }
        tt->end();
        if (tt->cancelled()) return std::nullopt;
        return daKiem;
    }

    bool matBang();
    void mong(bool phatSinhMong, bool phatSinhGiang);
    bool dam();
    bool cot();
};

} // namespace

bool VeTheoTang::matBang() {
    drawing::LibraryState s = state();
    docMatBang(s, 1, p().groups.DsNhomDam);
    const auto& mbs = s.CacMatBangKetCau.MBKC;
    if (std::none_of(mbs.begin(), mbs.end(), coCauKien)) {
        ui::notifier().information(kThongBao, kKhongCoCauKien);
        return false;
    }
    state() = std::move(s);
    input::VaoCheDoBanVe(c);
    input::VeLaiMatPhang2D(c, eCheDoBanVe::eMBKC);
    veMBKC(1);
    daVe(eCheDoBanVe::eMBKC);
    return true;
}

void VeTheoTang::mong(bool phatSinhMong, bool phatSinhGiang) {
    // The tie beams are made on a copy of the model first: the user learns how many members they add to the
    // analysis model before it changes, and a project with design results (locked by its run or unlocked to
    // place its footings) changes only when the user agrees (the results no longer match a model with more
    // members); "Không" draws the plan without them.
    int soGiang = 0;
    std::optional<Model> coGiang;
    if (phatSinhGiang) {
        coGiang = m();
        ThongSoThanhMoi thanhMoi = w.thongSoThanhMoi();
        const std::string loi = input::PhatSinhGiang(*coGiang, tang, hsmm(), thanhMoi, &soGiang);
        if (!loi.empty()) ui::notifier().warning(kThongBao, loi);
        const TFlags& co = p().CongTrinh.Flag;
        const bool coKetQua = p().DaChayThietKe || co.KQTK_Dam || co.KQTK_Cot || co.FlgDaChayTK;
        const bool tuChoi =
            soGiang > 0 && coKetQua &&
            ui::notifier().question(kThongBao, cauHoiThemGiang(soGiang, p().DaChayThietKe), ui::Buttons::YesNo) !=
                ui::Answer::Yes;
        if (tuChoi) {
            soGiang = 0; // the model and the new-member values stay as they are
        } else if (loi.empty()) {
            // The new-member values are those of the tie beams, even when no crossing was joined.
            if (soGiang > 0) {
                const TenTruocSua truoc = GhiTenTruocSua(m());
                m() = std::move(*coGiang);
                NhomTheoTenSauSua(m(), p().groups, truoc); // the tie beams get groups of their own
            }
            w.thongSoThanhMoi() = thanhMoi;
        }
    }

    input::VaoCheDoBanVe(c);
    d.CheDoVe = eCheDoBanVe::eMongDon_Coc;
    bool phatSinh = false;
    int soMong = 0;
    if (phatSinhMong) {
        soMong = input::PhatSinhMong(m(), p().foundations, tang, hsmm());
        phatSinh = true;
    }
    if (soGiang > 0) phatSinh = true;
    if (phatSinh) p().CongTrinhThayDoi = true;
    d.Cp.Plane = "XY";
    d.Cp.CposZ = tang;
    if (phatSinh) d.Create3DView();
    input::VeLaiMatPhang2D(c, eCheDoBanVe::eMongDon_Coc);

    // The footings to detail: the first three groups, then placements, when none is marked yet.
    FoundationLists& f = p().foundations;
    std::vector<TNhomMongDon_Coc>& nhom = p().groups.DsNhomMong;
    bool coDanhDau = false;
    for (const TNhomMongDon_Coc& n : nhom) coDanhDau = coDanhDau || n.HienThi;
    for (const TMangMongDon_Coc& m : f.DsMangMongDon_Coc) coDanhDau = coDanhDau || m.HienThi;
    if (!coDanhDau) {
        int con = 3;
        for (std::size_t i = 0; i < nhom.size() && con > 0; ++i, --con) nhom[i].HienThi = true;
        for (std::size_t i = 0; i < f.DsMangMongDon_Coc.size() && con > 0; ++i, --con)
            f.DsMangMongDon_Coc[i].HienThi = true;
    }
    veMatBangMong();
    daVe(eCheDoBanVe::eMongDon_Coc);
    const TFlags& co = p().CongTrinh.Flag;
    const std::string baoCao =
        thongBaoPhatSinhMong(phatSinhMong ? soMong : -1, soGiang, co.KQTK_Dam || co.KQTK_Cot || co.FlgDaChayTK);
    // A cancelled drawing puts back the model and the footings it generated: it tells nothing of them.
    if (!baoCao.empty() && !(tienTrinh && tienTrinh->cancelled())) ui::notifier().information(kThongBao, baoCao);
}

bool VeTheoTang::dam() {
    if (!coTep()) return false;

    // The beams shown at this level: single beams marked, and marked groups whose representative is a single
    // beam of this level. None: the first three single beams of the level are marked.
    const double z = m().MangTang[static_cast<std::size_t>(tang)].ToaDo;
    const double saiSo = 1.0 / hsmm();
    std::vector<TNhomDam> nhom = p().groups.DsNhomDam;
    auto oMuc = [&](const TNhomDam& n) { return std::fabs(mucCaoDo(n.CaoDo) - z) <= saiSo; };
    auto daiDienOMuc = [&](const std::string& ten) {
        const QString t = QString::fromStdString(ten);
        for (const TNhomDam& n : nhom)
            if (!n.KieuNhom && oMuc(n) && QString::fromStdString(n.Ten).compare(t, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    bool coDam = false;
    for (const TNhomDam& n : nhom)
        if (n.HienThi && (n.KieuNhom ? daiDienOMuc(n.DaiDien) : oMuc(n))) coDam = true;
    if (!coDam) {
        int con = 3;
        for (TNhomDam& n : nhom)
            if (con > 0 && !n.KieuNhom && oMuc(n)) {
                n.HienThi = true;
                --con;
            }
    }

    const std::optional<DesignResultsCheck> daKiem = kiemKetQua(DesignedKind::Beams, "Đang kiểm tra kết quả thiết kế dầm...");
    if (!daKiem) return false;
    const DesignResultsCheck& ketQua = *daKiem;
    // The storey's detailing data, built afresh or kept, and the groups to draw, on copies.
    drawing::LibraryState s = state();
    const bool coLuu = static_cast<std::size_t>(tang) < p().DuLieuDamLT.size() &&
                       !p().DuLieuDamLT[static_cast<std::size_t>(tang)].empty();
    const bool lamMoi = !coLuu || khoiTaoLai;
    KArrDamLT dl;
    if (coLuu) dl = p().DuLieuDamLT[static_cast<std::size_t>(tang)];
    // The storey's beams as the model gives them now, built into `ls`; only the data is built, the document
    // the export empties is not the window's. False when the library failed (it has told what).
    const auto damTheoSoDo = [&](drawing::LibraryState& ls, KArrDamLT& moi) {
        docMatBang(ls, 1, nhom);
        cad::Document nhap;
        KDuLieuCot khongDung;
        return norvikcad::VeMBKC(ls, cad::DrawingTarget(nhap), static_cast<std::uint8_t>(tang), 4, 1,
                                 ketQua.current() ? tepCSDL() : std::string(), moi, khongDung, progress());
    };
    if (lamMoi) {
        KArrDamLT moi;
        if (!damTheoSoDo(s, moi)) return false;
        dl = std::move(moi);
    } else {
        // The stored data are drawn only while they still match the model: the beams the model gives now are
        // built on a copy and compared. Where they differ the user chooses between rebuilding the data of the
        // changed beams and drawing nothing; geometry the model no longer has is never drawn.
        drawing::LibraryState theoSoDo = s;
        KArrDamLT moi;
        if (!damTheoSoDo(theoSoDo, moi)) return false;
        const drawing::DoiChieuDam doiChieu = drawing::DoiChieuSoLieuDam(dl, moi);
        if (doiChieu.khop()) {
            norvikcad::DocLaiNhomDamTuZRM(s, m().MangTang, tang, hsmm(), nhom);
        } else {
            if (ui::notifier().question(kThongBao, drawing::CauHoiDamThayDoi(doiChieu), ui::Buttons::YesNo) !=
                ui::Answer::Yes)
                return false;
            try {
                dl = drawing::GhepSoLieuDam(theoSoDo, dl, std::move(moi), doiChieu);
            } catch (const std::exception& e) {
                ui::notifier().error(kThongBao, std::string("Có lỗi khi khởi tạo lại số liệu vẽ dầm: ") + e.what());
                return false;
            }
            // What the arrangement of the rebuilt beams could not do, for every beam at once.
            if (const std::string text = drawing::ThongBaoBoTriDam(theoSoDo); !text.empty())
                ui::notifier().warning(kThongBao, text);
            s = std::move(theoSoDo);
            // The storey's data are the rebuilt ones from now on, as the user agreed.
            if (p().DuLieuDamLT.size() <= static_cast<std::size_t>(tang))
                p().DuLieuDamLT.resize(static_cast<std::size_t>(tang) + 1);
            p().DuLieuDamLT[static_cast<std::size_t>(tang)] = dl;
        }
    }
    if (dl.empty() || !drawing::CoDamDuocVe(s, dl)) {
        ui::notifier().information(kThongBao, dl.empty() ? kKhongCoDam : kChuaChonDam);
        return false;
    }
    const KhongTheoThietKe theo = hoiKhiKhongCoKetQua(ketQua, DesignedKind::Beams, lamMoi);
    if (!theo.dongY) return false;
    // Bars kept from an earlier arrangement, checked against the current design: the sections they no longer
    // carry are marked on the elevation and named after the drawing; arranging them again stays the user's choice.
    std::vector<std::string> thieuTheoThietKeMoi;
    if (!lamMoi) {
        // The stored beams take the design's stirrups and failed sections again before they are drawn
        // (their arrangement unchanged: the copy drawn is taken again).
        takeBeamDesign(p(), s, tepCSDL(), tang, &ketQua);
        dl = p().DuLieuDamLT[static_cast<std::size_t>(tang)];
        for (Kdamlt& dam : dl) {
            std::vector<std::string> thieu = drawing::KiemTraThepDamTheoThietKeMoi(dam);
            if (drawing::CoDamDuocVe(s, KArrDamLT{dam}))
                for (std::string& t : thieu)
                    thieuTheoThietKeMoi.push_back(std::move(t));
        }
    }

    // Drawn: the copies become the program's.
    s.GhiChuBanVeDam = theo.tieuDe;
    state() = std::move(s);
    p().groups.DsNhomDam = std::move(nhom);
    if (!m().MangTang.empty()) p().DuLieuDamLT.resize(m().MangTang.size());
    KArrDamLT& luu = p().DuLieuDamLT[static_cast<std::size_t>(tang)];
    luu = std::move(dl);
    input::VaoCheDoBanVe(c);
    input::VeLaiMatPhang2D(c, d.CheDoVe);
    const std::uint8_t moi = lamMoi ? 1 : 0;
    if (!norvikcad::VeLaiDam(state(), target, moi, moi, moi, luu, progress())) {
        // The library has named the beam it could not draw; nothing of a beam drawing is on show.
        daVe(eCheDoBanVe::eSoDoKC);
        return true;
    }
    p().CongTrinh.Flag.DaCoSLVeDam = true;
    daVe(eCheDoBanVe::eBVDam);
    // A sheet that leaves out groups of the storey says which, and where they are ticked.
    if (const std::string boQua = drawing::ThongBaoNhomDamKhongVe(state(), luu); !boQua.empty())
        ui::notifier().information(kThongBao, boQua);
    if (!thieuTheoThietKeMoi.empty()) {
        std::string tb = "Thép của các dầm sau được bố trí cho lần thiết kế trước và không đủ theo kết quả thiết kế "
                         "hiện tại (các mặt cắt thiếu được đánh dấu \"P/H\" trên bản vẽ). Chọn \"Khởi tạo lại số liệu "
                         "vẽ\" trong Xem theo tầng hoặc \"Tự động bố trí thép\" để bố trí lại:";
        for (const std::string& t : thieuTheoThietKeMoi)
            tb += "\n - " + t;
        ui::notifier().warning(kThongBao, tb);
    }
    return true;
}

bool VeTheoTang::cot() {
    if (!coTep()) return false;
    const std::optional<DesignResultsCheck> daKiem = kiemKetQua(DesignedKind::Columns, "Đang kiểm tra kết quả thiết kế cột...");
    if (!daKiem) return false;
    const DesignResultsCheck& ketQua = *daKiem;
    KDuLieuCot& dl = p().DuLieuCot;
    const bool lamMoi = oneBasedCount(dl.mtcot) == 0 || khoiTaoLai;
    drawing::LibraryState s = state();
    if (lamMoi) {
        norvikcad::DocSLCotTuZRM(s, m().MangThanh, m().MangNut, m().MangTrucX, m().MangTrucY, m().MangTang,
                                 m().DsTietDien, hsmm(), caoChu(), p().groups.DsNhomDam);
        const auto& mbs = s.CacMatBangKetCau.MBKC;
        if (std::none_of(mbs.begin(), mbs.end(), [](const drawing::KMatBangKetCau& mb) {
                return !mb.CacNutGiaoTruc.CacNutGiaoTruc.empty();
            })) {
            ui::notifier().information(kThongBao, kKhongCoCot);
            return false;
        }
    }
    // The stacks rebuilt from the model (none when the stored data match it or are drawn afresh).
    std::vector<bool> lamLai;
    if (!lamMoi) {
        // The stored data are drawn only while they still match the model (its storeys, its columns and their
        // sections): the columns the model gives now are built on a copy, without a sheet, and compared first.
        drawing::LibraryState theoSoDo = s;
        norvikcad::DocSLCotTuZRM(theoSoDo, m().MangThanh, m().MangNut, m().MangTrucX, m().MangTrucY, m().MangTang,
                                 m().DsTietDien, hsmm(), caoChu(), p().groups.DsNhomDam);
        KDuLieuCot moi;
        if (!norvikcad::LapSoLieuCot(theoSoDo, ketQua.current() ? tepCSDL() : std::string(), moi, progress()))
            return false; // the library has told what failed, or the user cancelled
        const drawing::DoiChieuCot doiChieu = drawing::DoiChieuSoLieuCot(dl, moi);
        if (!doiChieu.khop()) {
            if (ui::notifier().question(kThongBao, drawing::CauHoiCotThayDoi(doiChieu), ui::Buttons::YesNo) !=
                ui::Answer::Yes)
                return false;
            dl = drawing::GhepSoLieuCot(dl, std::move(moi), doiChieu);
            s = std::move(theoSoDo);
            lamLai.assign(dl.mtcot.size(), false);
            for (std::size_t c = 1; c < dl.mtcot.size(); ++c)
                lamLai[c] = c >= doiChieu.giuLai.size() || doiChieu.giuLai[c] == 0;
        }
    }
    const KhongTheoThietKe theo = hoiKhiKhongCoKetQua(ketQua, DesignedKind::Columns, lamMoi);
    if (!theo.dongY) return false;

    s.GhiChuBanVeCot = theo.tieuDe;
    state() = std::move(s);
    input::VaoCheDoBanVe(c);
    input::VeLaiMatPhang2D(c, d.CheDoVe);
    if (lamMoi) {
        KArrDamLT khongDung;
        if (!norvikcad::VeMBKC(state(), target, static_cast<std::uint8_t>(tang), 5, 0,
                               theo.coKetQua ? tepCSDL() : std::string(), khongDung, dl, progress())) {
            daVe(eCheDoBanVe::eSoDoKC); // the library has told what failed
            return true;
        }
    } else {
        // The stored sections take the design's stirrups and biaxial design again before they are drawn.
        takeColumnDesign(p(), state(), tepCSDL(), &ketQua);
        if (!norvikcad::VeLaiToanBoCot(state(), target, dl, progress())) {
            daVe(eCheDoBanVe::eSoDoKC);
            return true;
        }
        // The rebuilt stacks keep the label settings their sections stored in the sheet just drawn, as stacks
        // built afresh keep them.
        const KDuLieuCot& ve = state().DuLieuCotVe;
        for (std::size_t c = 1; c < lamLai.size() && c < ve.mtcot.size() && c < dl.mtcot.size(); ++c)
            if (lamLai[c]) dl.mtcot[c] = ve.mtcot[c];
    }
    p().CongTrinh.Flag.DaCoSLVeCot = true;
    daVe(eCheDoBanVe::eBVCot);
    if (oneBasedCount(dl.mtcot) == 0) ui::notifier().information(kThongBao, kKhongCoCot);
    // Bars kept from an earlier arrangement that the current design asks more of are named (each section carries
    // its note on the sheet); arranging them again stays the user's choice.
    if (!lamMoi)
        if (const std::vector<std::string> thieu = drawing::ThieuThepTheoThietKeMoi(dl); !thieu.empty()) {
            std::string tb = "Thép của các tiết diện cột sau được bố trí cho lần thiết kế trước và không đủ theo kết "
                             "quả thiết kế hiện tại (có ghi chú trên bản vẽ). Chọn \"Khởi tạo lại số liệu vẽ\" "
                             "trong Xem theo tầng hoặc \"Tự động bố trí thép cột\" để bố trí lại:";
            for (const std::string& t : thieu)
                tb += "\n" + t;
            ui::notifier().warning(kThongBao, tb);
        }
    // Members designed as columns that the sheet and its schedule leave out are named, with the reason.
    if (const std::string boQua = ThongBaoCotKhongVe(ThanhThietKeCotKhongDung(m(), hsmm())); !boQua.empty())
        ui::notifier().information(kThongBao, boQua);
    return true;
}

void DrawingCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    // "Xem theo tầng", and the drawing items that preset its mode first.
    h.insert({"miXemtheotang", [&w] { DrawingCommands(w).xemTheoTang(-1); }});
    h.insert({"miXemtheotang1", [&w] { DrawingCommands(w).xemTheoTang(-1); }});
    h.insert({"miMBKC", [&w] { DrawingCommands(w).xemTheoTang(static_cast<int>(input::KieuBanVe::MatBangKC)); }});
    h.insert({"miBanVeMong", [&w] { DrawingCommands(w).xemTheoTang(static_cast<int>(input::KieuBanVe::Mong)); }});
    h.insert({"miBVDam", [&w] { DrawingCommands(w).xemTheoTang(static_cast<int>(input::KieuBanVe::Dam)); }});
    h.insert({"miBVCot", [&w] { DrawingCommands(w).xemTheoTang(static_cast<int>(input::KieuBanVe::Cot)); }});
    h.insert({"miSDKC", [&w] {
                  if (TDoHoa* d = w.views().DoHoa()) {
                      input::DisplayContext c{w.project(), *d, w.DuLieuForm(), w.helpOpener(), w.dialogParent()};
                      input::VeSoDoKetCau(c);
                      w.setTangBanVeDam(-1);
                  }
              }});
    h.insert({"miTheHienBVMong", [&w] { DrawingCommands(w).miTheHienBVMongClick(); }});
    h.insert({"midxftocad1", [&w] { DrawingCommands(w).midxftocad1Click(); }});
}

void DrawingCommands::veLaiBanVeDamTheoNhom() {
    ViewHost& host = m_w.viewHost();
    const TDoHoa* d = m_w.views().DoHoa();
    if (!host.DangCheDoBanVe() || !d || d->CheDoVe != eCheDoBanVe::eBVDam) return;
    ProjectTables& p = m_w.project();
    const int tang = m_w.TangBanVeDam();
    if (tang < 0 || static_cast<std::size_t>(tang) >= p.DuLieuDamLT.size()) return;
    KArrDamLT& dams = p.DuLieuDamLT[static_cast<std::size_t>(tang)];
    // The groups taken in on a copy: with no group left to show, the sheet on show stays as it is.
    drawing::LibraryState s = m_w.drawingState();
    // The representatives of the changed groups take their new groups' design.
    takeBeamDesign(p, s, host.TepCSDLLamViec(), tang);
    norvikcad::DocLaiNhomDamTuZRM(s, p.model.MangTang, tang, p.HS.HSmm, p.groups.DsNhomDam);
    if (!drawing::CoDamDuocVe(s, dams)) {
        ui::notifier().information(kThongBao, kChuaChonDam);
        return;
    }
    cad::DrawingTarget target = m_w.banVe();
    TienTrinhLenhVe tienTrinh(m_w.tienTrinhVe());
    TruocKhiVe truoc(m_w, target);
    m_w.drawingState() = std::move(s);
    // A beam the library cannot draw is named in its own message; what it drew stays on show.
    norvikcad::VeLaiDam(m_w.drawingState(), target, 0, 0, 0, dams, &tienTrinh);
    if (tienTrinh.cancelled()) {
        truoc.datLai();
        return;
    }
    target.redraw();
    p.CongTrinhThayDoi = true;
}

void DrawingCommands::veLaiBanVeCotTheoNhom() {
    ViewHost& host = m_w.viewHost();
    TDoHoa* d = m_w.views().DoHoa();
    if (!host.DangCheDoBanVe() || !d || d->CheDoVe != eCheDoBanVe::eBVCot) return;
    ProjectTables& p = m_w.project();
    Model& m = p.model;
    if (d->Cp.CposZ < 0 || d->Cp.CposZ >= static_cast<int>(m.MangTang.size())) return;
    const double hsmm = p.HS.HSmm;
    cad::DrawingTarget target = m_w.banVe();
    TienTrinhLenhVe tienTrinh(m_w.tienTrinhVe());
    TruocKhiVe truoc(m_w, target);
    norvikcad::DocSLCotTuZRM(m_w.drawingState(), m.MangThanh, m.MangNut, m.MangTrucX, m.MangTrucY, m.MangTang,
                             m.DsTietDien, hsmm, p.CongTrinh.CaoChu * hsmm, p.groups.DsNhomDam);
    KArrDamLT khongDung;
    // A sheet drawn without the design results (its heading says so) stays without them.
    const std::string ketQua = m_w.drawingState().GhiChuBanVeCot.empty() ? host.TepCSDLLamViec() : std::string();
    norvikcad::VeMBKC(m_w.drawingState(), target, static_cast<std::uint8_t>(d->Cp.CposZ), 5, 0, ketQua, khongDung,
                      p.DuLieuCot, &tienTrinh);
    if (tienTrinh.cancelled()) {
        truoc.datLai();
        return;
    }
    target.redraw();
    p.CongTrinhThayDoi = true;
}

void DrawingCommands::xemTheoTang(int kieu) {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    RememberedDialogValues& nho = m_w.DuLieuForm();
    if (kieu >= 0) nho.DLFormXemtheotang.KieuBanVeChon = kieu;
    input::TFormXemtheotang& hop = m_w.xemTheoTangDialog();
    input::DisplayContext c{m_w.project(), *d, nho, m_w.helpOpener(), m_w.dialogParent()};
    const CurrentPlane truoc = d->Cp;
    const std::optional<input::KieuBanVe> k = input::XemTheoTang(c, hop);
    const int tang = hop.tangChon();
    if (!k || tang < 0 || tang >= static_cast<int>(m_w.project().model.MangTang.size())) return;
    if (*k == input::KieuBanVe::SoDoKC) m_w.setTangBanVeDam(-1);
    const TuyChonVeTheoTang tuyChon{hop.khoiTaoLai(), hop.mongDonCoc(), hop.phatSinhMong(), hop.phatSinhGiang()};
    if (!veTheoTang(c, *k, tang, tuyChon)) {
        // Nothing was drawn: the working plane the dialog chose goes back with the drawing still on show.
        d->Cp = truoc;
        // A cancelled drawing had drawn the plane of the storey chosen: it is drawn again as it was.
        if (m_daHuy)
            input::VeLaiMatPhang2D(c, d->CheDoVe);
        return;
    }
    input::SauKieuBanVe(c);
}

bool DrawingCommands::veTheoTang(input::DisplayContext& c, input::KieuBanVe kieu, int tang,
                                 const TuyChonVeTheoTang& tuyChon) {
    m_daHuy = false;
    TienTrinhLenhVe tienTrinh(m_w.tienTrinhVe());
    const cad::DrawingTarget target = m_w.banVe();
    TruocKhiVe truoc(m_w, target);
    VeTheoTang ve{m_w, c, c.doHoa, tang, tuyChon.khoiTaoLai, target, &tienTrinh};
    bool daVe = true;
    switch (kieu) {
    case input::KieuBanVe::MatBangKC:
        daVe = ve.matBang();
        break;
    case input::KieuBanVe::Mong:
        if (tuyChon.mongDonCoc) {
            if (tuyChon.phatSinhMong || tuyChon.phatSinhGiang) truoc.giuSoDoVaMong();
            ve.mong(tuyChon.phatSinhMong, tuyChon.phatSinhGiang);
        }
        break;
    case input::KieuBanVe::Dam:
        daVe = ve.dam();
        break;
    case input::KieuBanVe::Cot:
        daVe = ve.cot();
        break;
    default: break; // the scheme has been shown by the dialog's command
    }
    if (tienTrinh.cancelled()) {
        truoc.datLai();
        m_daHuy = true;
        return false;
    }
    return daVe;
}

void DrawingCommands::miTheHienBVMongClick() {
    TDoHoa* d = m_w.views().DoHoa();
    if (!d) return;
    foundation::TFormTheHienBanVeMong dlg(m_w.dialogParent());
    if (dlg.exec() != QDialog::Accepted) return;
    const int tang = d->Cp.CposZ;
    if (tang < 0 || tang >= static_cast<int>(m_w.project().model.MangTang.size())) return;
    input::DisplayContext c{m_w.project(), *d, m_w.DuLieuForm(), m_w.helpOpener(), m_w.dialogParent()};
    TienTrinhLenhVe tienTrinh(m_w.tienTrinhVe());
    const cad::DrawingTarget target = m_w.banVe();
    TruocKhiVe truoc(m_w, target);
    VeTheoTang ve{m_w, c, *d, tang, false, target, &tienTrinh};
    bool daVeMatBang = false;
    if (dlg.matBang()) {
        if (!ve.veMatBangMong()) {
            if (tienTrinh.cancelled())
                truoc.datLai(); // else the library has told what failed
            return;
        }
        daVeMatBang = true;
    }
    if (dlg.chiTiet()) {
        // Details alone are drawn from the footings and types as they are now, not as the last plan had them
        // (a footing or cap type changed since would otherwise be drawn with its old sizes).
        if (!daVeMatBang)
            ve.docMong();
        norvikcad::VeToanBoChiTietMongDon(m_w.drawingState(), daVeMatBang ? 1 : 0, target, &tienTrinh);
    }
    if (tienTrinh.cancelled()) {
        truoc.datLai();
        return;
    }
    ve.target.redraw();
}

void DrawingCommands::midxftocad1Click() {
    m_w.viewHost().CancelCmdNew();
    MucTamTat tamTat(m_w.item("midxftocad1"));
    // The dialog opens in the last folder with the project file's name and the drawing extension.
    ShellSettings& caiDat = m_w.shellSettings();
    fs::path goiY(caiDat.ThuMucCuoi);
    const fs::path tepDuAn(m_w.project().CongTrinh.TepVesk);
    if (!tepDuAn.empty()) goiY /= tepDuAn.stem().string() + kDuoiBanVe;
    const std::string chon =
        m_w.chooseFile({true, "Xuất kết quả sang tệp tin AutoCAD", goiY.string(), "Tệp tin AutoCAD(*.dxf)"});
    if (chon.empty()) return;
    const std::string ten = voiDuoiBanVe(chon);
    caiDat.ThuMucCuoi = fs::path(ten).parent_path().string();
    std::error_code ec;
    if (fs::exists(ten, ec)) {
        if (ui::notifier().question(kThongBao, "Tệp " + ten + " đã tồn tại\rBạn có muốn ghi đè hay không?",
                                    ui::Buttons::YesNo) != ui::Answer::Yes)
            return;
        if (db::IsFileLocked(ten)) {
            ui::notifier().warning(kThongBao, "Tệp " + ten + " đang mở không thể ghi đè được");
            return;
        }
    }
    CadWindow* cuaSo = nullptr;
    switch (m_w.cuaSoDangChon()) {
    case 1: cuaSo = &m_w.views().form3D(); break;
    case 2: cuaSo = &m_w.views().form2D(); break;
    case 3: cuaSo = &m_w.views().formBanVe(); break;
    default: return; // no drawing window is active: nothing to write
    }
    // The writer escapes the non-ASCII texts as it writes and unlocks the layers in the file only, so the
    // document itself is never changed and the views keep the locks their modes rely on.
    cad::DxfOptions tuyChon;
    tuyChon.unlockAllButFirstLayer = true;
    // A termination signal stops the export within a moment, leaving no file (or the old one).
    tuyChon.stop = [] { return ui::stopRequested(nullptr); };
    cuaSo->ProgressBarPercent(1);
    // Results that are stale at this moment are said so in the file (a note over the drawing, where it does not
    // carry one already) and to the user.
    const std::string cu = canhBaoKetQuaCuaSo(m_w, m_w.cuaSoDangChon());
    const cad::Document& banVe = std::as_const(cuaSo->control()).document();
    const cad::DxfResult kq =
        cu.empty() || coGhiChuKetQuaCu(banVe, cu)
            ? cad::saveDxf(banVe, ten, tuyChon)
            : cad::saveDxf(voiGhiChuKetQuaCu(banVe, cu, m_w.project().CongTrinh.CaoChu * m_w.project().HS.HSmm), ten,
                           tuyChon);
    cuaSo->ProgressBarPercent(91);
    if (kq.stopped) return; // the program is ending
    if (kq.ok && !cu.empty()) {
        ui::notifier().warning(kThongBao, "Xuất bản vẽ thành công!\r" + cu + "\rBản vẽ đã ghi chú điều này.");
    } else if (kq.ok) {
        ui::notifier().information(kThongBao, "Xuất bản vẽ thành công!");
    } else {
        std::string loi = "Có lỗi khi xuất bản vẽ sang Autocad! Vui lòng thử lại.";
        if (!kq.error.empty()) loi += "\r" + kq.error;
        ui::notifier().error(kThongBao, loi);
    }
}

} // namespace kp
