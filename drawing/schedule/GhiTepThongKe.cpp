#include "drawing/schedule/GhiTepThongKe.h"

#include "platform/files/ReplaceTarget.h"
#include "shared/db/Connection.h"
#include "shared/db/Transaction.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace kp::drawing {

namespace fs = std::filesystem;

namespace {

std::string tenTam(const std::string& target) { return target + ".tmp" + std::to_string(::getpid()); }

void xoa(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

// Moves the finished file `temporary` over `target`; on failure the temporary file is removed.
void datVaoCho(const std::string& temporary, const std::string& target) {
    if (const std::string why = files::notReplaceableVi(target); !why.empty()) {
        xoa(temporary);
        throw std::runtime_error("Không ghi được tệp " + target + ": " + why);
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        xoa(temporary);
        throw std::runtime_error("Không ghi được tệp " + target + ": " + ec.message());
    }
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
    const std::string temporary = tenTam(FileName);
    xoa(temporary);
    // A folder that cannot be written is found here, before the database layer would report it a second time.
    if (!std::ofstream(temporary, std::ios::binary | std::ios::trunc))
        throw std::runtime_error("Không ghi được tệp " + FileName);
    try {
        auto c = db::Connection::open(temporary, db::OpenMode::Create);
        c->execute(kichBanTepThongKe());
        c->close();
    } catch (const std::exception& e) {
        xoa(temporary);
        throw std::runtime_error("Không ghi được tệp " + FileName + ": " + e.what());
    }
    datVaoCho(temporary, FileName);
}

void GhiTepThongKe(const std::vector<KBangThongKe>& Bang, const std::string& TenFile, bool& Done) {
    Done = false;
    if (TenFile.empty()) return;
    const std::string temporary = tenTam(TenFile) + "w";
    try {
        GhiTaiNguyenRaFile("MYTEMPT_MDB", "TMP", temporary);
    } catch (const std::exception&) {
        // The message names the file the user chose, not the temporary one.
        xoa(temporary);
        throw std::runtime_error("Không ghi được tệp " + TenFile);
    }
    try {
        auto c = db::Connection::open(temporary, db::OpenMode::ReadWrite);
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
                                   {idCK, r.KTT, r.SoThanh, thayNhay(r.SH), r.DK, r.L1, r.L2, r.L3, r.L4, r.L5,
                                    r.L6, r.L7, r.M, r.ThepNoi, r.R, r.IdBangThep, r.LDC, r.D1, r.D2, r.b, r.h,
                                    r.d, r.LoaiThep});
                    }
                }
            }
            t.commit();
        }
        c->close();
    } catch (const std::exception& e) {
        xoa(temporary);
        throw std::runtime_error("Không ghi được tệp " + TenFile + ": " + e.what());
    }
    datVaoCho(temporary, TenFile);
    Done = true;
}

} // namespace kp::drawing
