#include "app/input/loads/QuanLyToHop.h"

#include "app/input/loads/ToHopTuDong.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"

namespace kp::input {

std::string textSoToHop(int n) { return "Số tổ hợp: " + std::to_string(n); }

void xacNhanToHop(ProjectTables& p, const std::vector<bool>& chon, CuaSoChinhToHop& w) {
    Model& m = p.model;
    p.CongTrinhThayDoi = true;
    for (std::size_t i = 0; i < m.DsToHop2.size(); ++i)
        m.DsToHop2[i].Chon = i == 0 || (i < chon.size() && chon[i]);
    // The kinds and factors written by "Tạo tổ hợp" are kept also when the list ends empty.
    m.commitEdit(EditedList::TruongHopTai);
    m.commitEdit(EditedList::ToHop);
    const int n = static_cast<int>(m.DsToHop.size());
    p.CongTrinh.SoToHop = n;
    if (n == 0) {
        p.CongTrinh.TTDH.clear();
        p.CongTrinh.Flag.SLTH = false;
        p.Beside.CoSoLieuToHop = false;
        if (w.lenh) {
            BatTatMuc(*w.lenh, "tbGhiTep", p.CongTrinhThayDoi);
            BatTatMuc(*w.lenh, "misave", p.CongTrinhThayDoi);
        }
    } else {
        p.CongTrinh.TTDH = m.DsToHop.front().Tentohop;
        p.CongTrinh.Flag.SLTH = true;
        p.Beside.CoSoLieuToHop = true;
        if (w.lenh) {
            BatTatMuc(*w.lenh, "michaytk1", true);
            BatTatMuc(*w.lenh, "michaytk", true);
            BatTatMenuThietKe(*w.lenh, true, true, true);
        }
    }
    if (w.trangThai2) w.trangThai2(textSoToHop(n));
}

bool docToHopAnTrongCSDL(const std::string& tepCSDL, std::vector<ToHopTrongCSDL>& out) {
    out.clear();
    try {
        std::unique_ptr<db::Connection> c = db::Connection::open(tepCSDL, db::OpenMode::ReadOnly);
        db::DataSet rs;
        rs.open(*c, "SELECT tenth, thanhphan FROM BangSLTHop WHERE hienthi = 0 OR chon = 0 ORDER BY STT");
        for (; !rs.eof(); rs.next()) out.push_back({rs.text("tenth"), rs.text("thanhphan")});
        return true;
    } catch (const db::DbError&) {
        out.clear();
        return false;
    }
}

std::string themToHopTuCSDL(Model& model, const std::vector<ToHopTrongCSDL>& rows, const std::string& tepCSDL) {
    std::string skipped;
    std::vector<std::string> taken;
    for (const ToHopTrongCSDL& r : rows) {
        if (r.ten.empty()) continue;
        if (!kiemTraToHop(model.DsToHop2, -1, r.ten, r.thanhPhan).empty()) {
            skipped += (skipped.empty() ? "" : ", ") + r.ten;
            continue;
        }
        TTohoptaitrong t;
        t.Tentohop = r.ten;
        t.Thanhphan = r.thanhPhan;
        t.Chon = true;
        t.HienThi = true;
        model.DsToHop2.push_back(std::move(t));
        taken.push_back(r.ten);
    }
    if (!taken.empty()) {
        try {
            std::unique_ptr<db::Connection> c = db::Connection::open(tepCSDL, db::OpenMode::ReadWrite);
            // The marking table is made by the import; a project without it has nothing to mark.
            if (c->storedTableName("BangSLTHopTam").has_value())
                for (const std::string& ten : taken)
                    c->execute("UPDATE BangSLTHopTam SET Hienthi = -1 WHERE Tenth = ? COLLATE VN_NOCASE", {ten});
        } catch (const db::DbError&) {
            // Shown by the database layer; the combinations taken stay in the list.
        }
    }
    if (skipped.empty()) return {};
    return "Các tổ hợp sau trùng tên hoặc thành phần với tổ hợp đã có, không được thêm: " + skipped;
}

} // namespace kp::input
