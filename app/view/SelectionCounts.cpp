// Selection counts and the command state that depends on them.

#include "app/project/io/ProjectTables.h"
#include "shared/model/NameIndex.h"
#include "app/view/ElementCounts.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewHost.h"

#include <cmath>
#include <exception>
#include <optional>

namespace kp {

namespace {
// Model length units: a node within this of storey 0 stands at the foundation level.
constexpr double kDungSaiMong = 0.001;
} // namespace

void TDoHoa::CountSelectedFrames() {
    try {
        const Model& m = m_project.model;
        DamDuocChon = CotDuocChon = NutMongDuocChon = GiangDuocChon = false;
        const bool coTang = !m.MangTang.empty();
        const double zMong = coTang ? m.MangTang.front().ToaDo : 0.0;
        auto taiMong = [&](double z) { return coTang && std::fabs(z - zMong) <= kDungSaiMong; };

        int nut = 0;
        for (const T3DPoint& p : m.MangNut) {
            if (!p.select) continue;
            ++nut;
            if (!NutMongDuocChon && taiMong(p.z)) NutMongDuocChon = true;
        }
        int thanh = 0;
        std::optional<NameIndex> nutTheoTen; // built at the first selected member that needs it
        for (const TGraphLine& t : m.MangThanh) {
            if (!t.select) continue;
            ++thanh;
            if (t.Parallel != 3) DamDuocChon = true;
            else CotDuocChon = true;
            if (!GiangDuocChon && coTang) {
                if (!nutTheoTen) nutTheoTen.emplace(m.MangNut);
                const int a = (*nutTheoTen)(t.StartPoint), b = (*nutTheoTen)(t.StopPoint);
                if (a >= 0 && b >= 0 && taiMong(m.MangNut[static_cast<size_t>(a)].z) &&
                    taiMong(m.MangNut[static_cast<size_t>(b)].z))
                    GiangDuocChon = true;
            }
        }
        int tam = 0;
        for (const TShell& s : m.MangTam)
            if (s.select) ++tam;
        int mong = 0;
        for (const TMangMongDon_Coc& f : m_project.foundations.DsMangMongDon_Coc)
            if (f.Select) ++mong;

        const bool dangBanVe = m_host.DangCheDoBanVe();
        const bool veDam = CheDoVe == eCheDoBanVe::eBVDam;
        const bool veCot = CheDoVe == eCheDoBanVe::eBVCot;
        m_host.BatTatMuc("miBoTriThepDam", DamDuocChon && dangBanVe && veDam);
        m_host.BatTatMuc("miBoTriThepCot", CotDuocChon && dangBanVe && veCot);
        m_host.BatTatMuc("miBoCotKhoiNhom", CotDuocChon);
        m_host.BatTatMuc("miBoDam", DamDuocChon);

        Sophantuchon = thanh + nut + tam + mong;

        if (!m_host.CongTrinhDaKhoa()) {
            m_host.BatTatMenuSuaSoDo(true, nut > 0, thanh > 0, tam > 0);
            m_host.BatTatMenuDam(true, veDam, DamDuocChon);
            m_host.BatTatMenuCot(true, veCot, CotDuocChon);
            m_host.BatTatMenuGanThuocTinh(thanh > 0, nut > 0, tam > 0, true);
            m_host.BatTatMuc("miGanTietDien", thanh != 0);
            m_host.BatTatMuc("miGanTietDienChoThanh", thanh != 0);
            m_host.BatTatMuc("miGanTDGiang", GiangDuocChon);
        }
        // Footings are placed and described on a locked project too: the design run reads none of it, and
        // the footings need the reactions of the run.
        m_host.BatTatMuc("miGanThongSoMongDon", NutMongDuocChon);
        m_host.BatTatMuc("miGanThongSoMongCoc", NutMongDuocChon);
        for (const char* item :
             {"miGanNenDat", "miGanSoLieuXuyenTinh", "miGanSoLieuXuyenTC", "miXoaMong", "miBoMong", "miNhapTSTinhMong"})
            m_host.BatTatMuc(item, mong > 0);

        m_host.setStatusText(0, Sophantuchon != 0 ? "Số phần tử đã chọn: " + std::to_string(Sophantuchon)
                                                  : std::string("Sẵn sàng"));
        TinhTongPhanTu();
    } catch (const std::exception&) {
        // The recount is advisory: a failure leaves what was set so far and reports nothing.
    }
}

void TDoHoa::TinhTongPhanTu() {
    const Model& m = m_project.model;
    TCongtrinh& ct = m_project.CongTrinh;
    ct.SoThanh = static_cast<int>(m.MangThanh.size());
    ct.SoTam = SoTamThat(m);
    ct.SoNut = static_cast<int>(m.MangNut.size());
    m_host.setStatusText(1, DongSoPhanTu(m));
}

} // namespace kp
