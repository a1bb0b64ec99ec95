// The database-bound combination generator: load cases from BangLoadCases, generated combinations
// appended to BangSLTHopTam as candidate rows "THTD" + index, skipping those already shown there.

#include "CombinationGenerator.h"
#include "Norvikcsdl.h"

#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/Transaction.h"
#include "shared/util/ThongBao.h"

#include <set>

namespace norvikcsdl {
namespace {


// Reads a factor column; a Null counts as 0. Returns false for a value that is not a number.
bool readFactor(const db::DataSet& rs, const char* column, double& out) {
    const db::DbValue& v = rs.fieldByName(column);
    if (v.isNull()) {
        out = 0;
        return true;
    }
    return v.tryDouble(out);
}

// Every row of BangLoadCases, in table order. False (after telling the user) when a factor is not a number.
bool readLoadCases(db::Connection& cn, std::vector<Ktentai>& cases) {
    db::DataSet rs;
    rs.open(cn, "SELECT * FROM BangLoadCases");
    for (; !rs.eof(); rs.next()) {
        Ktentai c;
        c.TenTai = rs.text("TenTHTai");
        c.KieuTai = rs.text("KieuTaiTrong");
        if (!readFactor(rs, "HSCB1", c.hs1) || !readFactor(rs, "HSCB2", c.hs2) || !readFactor(rs, "HSDB1", c.hs3) ||
            !readFactor(rs, "HSDB2", c.hs4)) {
            ui::notifier().warning(kp::kThongBao,
                                   "Hệ số tổ hợp của trường hợp tải " + c.TenTai + " không phải là số.");
            return false;
        }
        cases.push_back(std::move(c));
    }
    return true;
}

// Appends the combinations that BangSLTHopTam does not already show, all in one transaction.
void writeCombinations(db::Connection& cn, const std::vector<Knhomtai>& combinations) {
    db::DataSet rs;
    rs.open(cn, "SELECT Chon, TenTH, KieuTH, ThanhPhan, ThemMoi, STT, HienThi FROM BangSLTHopTam");
    std::set<std::string> shown;
    for (; !rs.eof(); rs.next())
        if (rs.yesNo("HienThi"))
            shown.insert(rs.text("ThanhPhan"));
    rs.close();

    db::Transaction transaction(cn);
    for (std::size_t i = 0; i < combinations.size(); ++i) {
        const std::string text = componentsText(combinations[i]);
        if (!shown.insert(text).second)
            continue; // a duplicate keeps its index free: names may show gaps
        cn.execute("INSERT INTO BangSLTHopTam (Chon, TenTH, KieuTH, ThanhPhan, ThemMoi, HienThi) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {true, "THTD" + std::to_string(i + 1), "ADD", text, true, true});
    }
    transaction.commit();
}

} // namespace

void TuDongTimToHop(const std::string& TepCSDL, bool GioDoiChieu, bool& KetQua) {
    KetQua = false;
    try {
        std::unique_ptr<db::Connection> cn = db::Connection::open(TepCSDL, db::OpenMode::ReadWrite);
        std::vector<Ktentai> cases;
        if (!readLoadCases(*cn, cases))
            return;
        const std::vector<Knhomtai> combinations = generateCombinations(cases, GioDoiChieu);
        if (!combinations.empty())
            writeCombinations(*cn, combinations);
        cn->close();
        KetQua = true;
    } catch (const db::DbError&) {
        // Already shown by the database layer.
    } catch (const std::exception& e) {
        try {
            ui::notifier().error(kp::kThongBao, std::string("Exception message = ") + e.what());
        } catch (...) {
        }
    } catch (...) {
    }
}

} // namespace norvikcsdl
