#include "app/project/SystemLibraries.h"

#include "app/project/TableText.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"

#include <memory>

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

bool docThuVienSan(Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "TVSan")) {
        thongBao("Có lỗi khi mở bảng thư viện sàn, vui lòng kiểm tra lại");
        return false;
    }
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM TVSan", &c);
    ItemCounter dem;
    for (; !ds.eof(); ds.next()) {
        TThuVienTaiSan t;
        t.Ten = ds.text("Ten");
        t.ID = dem.next(t.Ten);
        t.LopVL = ds.text("Lop");
        t.ChieuDay = ds.number("ChieuDay");
        t.TLRieng = ds.number("TLRieng");
        t.HSVT = ds.number("HSVT");
        t.TTTC = ds.number("TTTC");
        t.TTTT = ds.number("TTTT");
        model.DsThuVienTaiSan.push_back(std::move(t));
    }
    return true;
}

void docThuVienTuong(Model& model, db::Connection& c) {
    if (!db::TableExists(&c, "TVTuong")) {
        thongBao("Có lỗi khi mở bảng thư viện tường, vui lòng kiểm tra lại");
        return;
    }
    db::DataSet ds;
    db::OpenSqlDataSet(ds, "SELECT * FROM TVTuong", &c);
    ItemCounter dem;
    for (; !ds.eof(); ds.next()) {
        TThuVienTaiTuong t;
        t.Ten = ds.text("Ten");
        t.ID = dem.next(t.Ten);
        t.LopVL = ds.text("Lop");
        t.ChieuDay = ds.number("ChieuDay");
        t.TLRieng = ds.number("Gamma");
        t.HSVT = ds.number("HSVuotTai");
        t.HSCua = ds.number("HSCua");
        t.TTTC = ds.number("TaiTrongTC");
        t.TTTT = ds.number("TaiTrongTT");
        model.DsThuVienTaiTuong.push_back(std::move(t));
    }
}

} // namespace

void DocThuVienTaiTuongSan(Model& model, const std::string& heThongFile) {
    model.DsThuVienTaiSan.clear();
    model.DsThuVienTaiTuong.clear();
    std::unique_ptr<db::Connection> c;
    if (!db::OpenJetConnection(c, heThongFile)) {
        thongBao("Có lỗi khi mở tệp hệ thống, vui lòng kiểm tra lại");
        return;
    }
    try {
        if (docThuVienSan(model, *c)) {
            docThuVienTuong(model, *c);
        }
    } catch (const db::DbError&) {
        // Already shown by the database layer; the libraries read so far are kept.
    }
    c->close();
}

} // namespace kp
