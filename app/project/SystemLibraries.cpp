#include "app/project/SystemLibraries.h"

#include "app/project/SystemDatabase.h"
#include "app/project/TableText.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"

#include <memory>
#include <string>

namespace kp {

using namespace tabletext;

namespace {

// Counts items: the first row is item 0; a row whose Ten differs from the previous row's starts the next.
class ItemCounter {
public:
    int next(const std::string& ten) {
        if (m_first) {
            m_first = false;
        } else if (ten != m_previous) {
            ++m_n;
        }
        m_previous = ten;
        return m_n;
    }

private:
    bool m_first = true;
    int m_n = 0;
    std::string m_previous;
};

// Reads a library table in stored order: the name, item number, layer and thickness every library row
// has, then `readRest` for the table's own columns. False when the table is missing.
template <typename Item, typename ReadRest>
bool docThuVien(db::Connection& c, const char* table, std::vector<Item>& out, const ReadRest& readRest) {
    out.clear();
    if (!db::TableExists(&c, table)) {
        return false;
    }
    db::DataSet ds;
    db::OpenSqlDataSet(ds, std::string("SELECT * FROM ") + table + " ORDER BY rowid", &c);
    ItemCounter dem;
    for (; !ds.eof(); ds.next()) {
        Item t;
        t.Ten = ds.text("Ten");
        t.ID = dem.next(t.Ten);
        t.LopVL = ds.text("Lop");
        t.ChieuDay = readNumber(ds, table, "ChieuDay");
        readRest(ds, t);
        out.push_back(std::move(t));
    }
    return true;
}

} // namespace

bool docBangTVSan(db::Connection& c, std::vector<TThuVienTaiSan>& out) {
    return docThuVien(c, "TVSan", out, [](const db::DataSet& ds, TThuVienTaiSan& t) {
        t.TLRieng = readNumber(ds, "TVSan", "TLRieng");
        t.HSVT = readNumber(ds, "TVSan", "HSVT");
        t.TTTC = readNumber(ds, "TVSan", "TTTC");
        t.TTTT = readNumber(ds, "TVSan", "TTTT");
    });
}

bool docBangTVTuong(db::Connection& c, std::vector<TThuVienTaiTuong>& out) {
    return docThuVien(c, "TVTuong", out, [](const db::DataSet& ds, TThuVienTaiTuong& t) {
        t.TLRieng = readNumber(ds, "TVTuong", "Gamma");
        t.HSVT = readNumber(ds, "TVTuong", "HSVuotTai");
        t.HSCua = readNumber(ds, "TVTuong", "HSCua");
        t.TTTC = readNumber(ds, "TVTuong", "TaiTrongTC");
        t.TTTT = readNumber(ds, "TVTuong", "TaiTrongTT");
    });
}

void DocThuVienTaiTuongSan(Model& model, const std::string& heThongFile) {
    model.DsThuVienTaiSan.clear();
    model.DsThuVienTaiTuong.clear();
    // One message names the file and why it could not be opened; the database layer's own is kept back.
    std::string loi;
    const std::unique_ptr<db::Connection> c = moTepHeThong(heThongFile, loi, "Vui lòng kiểm tra lại");
    if (!c) {
        thongBao(loi);
        return;
    }
    try {
        if (!docBangTVSan(*c, model.DsThuVienTaiSan)) {
            thongBao("Có lỗi khi mở bảng thư viện sàn, vui lòng kiểm tra lại");
        } else if (!docBangTVTuong(*c, model.DsThuVienTaiTuong)) {
            thongBao("Có lỗi khi mở bảng thư viện tường, vui lòng kiểm tra lại");
        }
    } catch (const db::DbError&) {
        // Already shown by the database layer; the libraries read so far are kept.
    }
    c->close();
}

} // namespace kp
