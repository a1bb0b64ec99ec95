#include "app/input/loads/QuanLyToHop.h"

#include "app/input/loads/ToHopTuDong.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"

#include <algorithm>

namespace kp::input {

std::string textSoToHop(int n) { return "Số tổ hợp: " + std::to_string(n); }

namespace {

// Whether two load cases or two combinations are alike in what the project saves of them (the dialog's own
// marks, Chon and CoSD of a case and TuDong of a combination, are not saved).
bool giongNhau(const TTruonghoptai& a, const TTruonghoptai& b) {
    return a.Tentai == b.Tentai && a.Kieutai == b.Kieutai && a.HesoTLBT == b.HesoTLBT && a.HSCB1 == b.HSCB1 &&
           a.HSCB2 == b.HSCB2 && a.HSDB1 == b.HSDB1 && a.HSDB2 == b.HSDB2 && a.MaxTTPB == b.MaxTTPB &&
           a.MaxTTTT == b.MaxTTTT;
}
bool giongNhau(const TTohoptaitrong& a, const TTohoptaitrong& b) {
    return a.Tentohop == b.Tentohop && a.HienThi == b.HienThi && a.Chon == b.Chon && a.Thanhphan == b.Thanhphan;
}
template <class T> bool giongNhau(const std::vector<T>& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const T& x, const T& y) { return giongNhau(x, y); });
}

} // namespace

bool giongNhauDaLuu(const std::vector<TTruonghoptai>& a, const std::vector<TTruonghoptai>& b) {
    return giongNhau(a, b);
}

bool xacNhanToHop(ProjectTables& p, const std::vector<bool>& chon, CuaSoChinhToHop& w) {
    Model& m = p.model;
    for (std::size_t i = 0; i < m.DsToHop2.size(); ++i)
        m.DsToHop2[i].Chon = i == 0 || (i < chon.size() && chon[i]);
    // Only a change of the cases' kinds and factors or of the combinations makes the project modified: the
    // fields below only restate the list (an older file may lack the long-term combination's name), and the
    // run reads the list.
    const bool doi = !giongNhau(m.DsTruongHopTai, m.DsTruongHopTai2) || !giongNhau(m.DsToHop, m.DsToHop2);
    if (doi) p.CongTrinhThayDoi = true;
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
    return doi;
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
