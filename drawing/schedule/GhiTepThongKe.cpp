#include "drawing/schedule/GhiTepThongKe.h"

#include "platform/files/StagedFile.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "shared/db/Transaction.h"
#include "shared/util/ChuoiSo.h"

#include <cstdlib>
#include <stdexcept>

namespace kp::drawing {

namespace {

// Opens the private temporary file of `target`: refused for a target that is not a regular file.
void batDau(files::StagedFile& staged, const std::string& target) {
    if (std::string why; !staged.begin(target, why))
        throw std::runtime_error("Không ghi được tệp " + target + ": " + why);
}

// Writes the empty schedule database at `path` (a new name in a private folder).
void taoTepTrong(const std::string& path) {
    auto c = db::Connection::open(path, db::OpenMode::Create);
    c->execute(kichBanTepThongKe());
    c->close();
}

// A length as the schedule drawing writes it (formatNumber: at most 15 significant digits), so that the file
// holds 3400 where the conversion of a storey height left 3400.000000000002.
double nhuBanVe(double v) {
    return std::strtod(formatNumber(v).c_str(), nullptr);
}

// Moves the finished file of `staged` over its target.
void datVaoCho(files::StagedFile& staged) {
    if (std::string why; !staged.commit(why))
        throw std::runtime_error("Không ghi được tệp " + staged.target() + ": " + why);
}

// Apostrophes are stored as "@@@": readers of schedule files expect it.
std::string thayNhay(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\'')
            out += "@@@";
        else
            out += c;
    }
    return out;
}

} // namespace

void GhiTaiNguyenRaFile(const std::string& ResName, const std::string& ResType, const std::string& FileName) {
    if (ResName != "MYTEMPT_MDB" || ResType != "TMP")
        throw std::runtime_error("Không có tài nguyên " + ResName + " kiểu " + ResType);
    // Written under a private name beside the file and renamed over it when whole (StagedFile.h).
    files::StagedFile staged;
    batDau(staged, FileName);
    try {
        db::QuietErrors quiet;
        taoTepTrong(staged.path());
    } catch (const std::exception& e) {
        throw std::runtime_error("Không ghi được tệp " + FileName + ": " + db::failureReasonVi(e));
    }
    datVaoCho(staged);
}

void GhiTepThongKe(const std::vector<KBangThongKe>& Bang, const std::string& TenFile, bool& Done) {
    Done = false;
    if (TenFile.empty()) return;
    // Written under a private name beside the file and renamed over it when whole (StagedFile.h): a kill
    // leaves the old file, and the next write removes what the killed one left.
    files::StagedFile staged;
    batDau(staged, TenFile);
    try {
        db::QuietErrors quiet;
        taoTepTrong(staged.path());
        auto c = db::Connection::open(staged.path(), db::OpenMode::ReadWrite);
        {
            db::Transaction t(*c);
            for (const KBangThongKe& bang : Bang) {
                c->execute("INSERT INTO BangThongKe (YCKBatDau) VALUES (?)", {200.0});
                const long long idBang = c->lastInsertRowId();
                for (const KCauKien& ck : bang.ArrCauKien) {
                    c->execute("INSERT INTO BangCauKien (IDThongKe, TenCauKien, SoluongCK, YThepCuoi) "
                               "VALUES (?, ?, ?, ?)",
                               {idBang, thayNhay(ck.TenCauKien), ck.SoluongCK, ck.YThepCuoi});
                    const long long idCK = c->lastInsertRowId();
                    for (const KThanhThep& r : ck.ArrThanhThep) {
                        c->execute("INSERT INTO BangThanhThep (IDCauKien, KTT, SoThanh, SH, DK, L1, L2, L3, L4, L5, "
                                   "L6, L7, M, ThepNoi, R, IdBangThep, LDC, D1, D2, b, h, d, LoaiThep) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                   {idCK,           r.KTT,          r.SoThanh,      thayNhay(r.SH),      r.DK,
                                    nhuBanVe(r.L1), nhuBanVe(r.L2), nhuBanVe(r.L3), nhuBanVe(r.L4),      nhuBanVe(r.L5),
                                    nhuBanVe(r.L6), nhuBanVe(r.L7), nhuBanVe(r.M),  nhuBanVe(r.ThepNoi), nhuBanVe(r.R),
                                    r.IdBangThep,   r.LDC,          nhuBanVe(r.D1), nhuBanVe(r.D2),      nhuBanVe(r.b),
                                    nhuBanVe(r.h),  nhuBanVe(r.d),  r.LoaiThep});
                    }
                }
            }
            t.commit();
        }
        c->close();
    } catch (const std::exception& e) {
        throw std::runtime_error("Không ghi được tệp " + TenFile + ": " + db::failureReasonVi(e));
    }
    datVaoCho(staged);
    Done = true;
}

} // namespace kp::drawing
