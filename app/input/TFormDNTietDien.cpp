#include "app/input/TFormDNTietDien.h"

#include "app/input/TFormThemTietDien.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ThongBao.h"

#include <QListWidget>
#include <QPushButton>

namespace kp::input {

TFormDNTietDien::TFormDNTietDien(Model& model, CheDo cheDo, LoaiTietDien loai, DonViDai unit, QWidget* parent)
    : QDialog(parent), m_model(model), m_cheDo(cheDo), m_loai(loai), m_unit(unit) {
    setObjectName("TFormDNTietDien");
    setWindowTitle(cheDo == CheDo::Gan ? QStringLiteral("Gán tiết diện thanh")
                                       : QStringLiteral("Định nghĩa tiết diện thanh"));
    const GroupedList g = makeGroupedList(this, QStringLiteral("Danh sách tiết diện thanh"), "LstTietDien");
    m_list = g.list;
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { CmdSuaClick(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { LstTietDienClick(); });
    m_xoa = layoutListDialog(this, g.group,
                             {{QStringLiteral("&Thêm"), "CmdThem", [this] { CmdThemClick(); }},
                              {QStringLiteral("&Sửa"), "CmdSua", [this] { CmdSuaClick(); }},
                              {QStringLiteral("&Xóa"), "CmdXoa", [this] { CmdXoaClick(); }}},
                             "Bt_DongY", "Bt_Huybo", "Bt_TroGiup")
                .side[2];

    Capnhatds();
    select(m_indexNow);
}

bool TFormDNTietDien::dangDung(const Model& model, const TTietDien& entry) {
    for (const TGraphLine& t : model.MangThanh) {
        if ((!entry.TenTietDienCu.empty() && TenGiongNhau(t.TD, entry.TenTietDienCu)) ||
            TenGiongNhau(t.TD, entry.TenTietDien)) {
            return true;
        }
    }
    return false;
}

void TFormDNTietDien::Capnhatds() {
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_index.clear();
    auto loaiKieu = [this](const std::string& kieuTK) {
        for (const TKieuThietKe& k : m_model.DsKieuThietKe) {
            if (TenGiongNhau(k.TenTK, kieuTK)) return k.KieuTK == "DAM" ? LoaiTietDien::Dam : LoaiTietDien::Cot;
        }
        return LoaiTietDien::TatCa; // names no design type
    };
    int none = -1;
    const auto& list = m_model.DsTietDien2;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TTietDien& t = list[i];
        if (TenGiongNhau(t.TenTietDien, "None")) {
            if (none < 0) none = static_cast<int>(i);
            continue;
        }
        if (t.GiangMong) continue;
        if (m_loai != LoaiTietDien::TatCa && loaiKieu(t.Kieuthietke) != m_loai) continue;
        m_list->addItem(qs(t.TenTietDien));
        m_index.push_back(static_cast<int>(i));
    }
    m_list->addItem("None");
    m_index.push_back(none);
}

bool TFormDNTietDien::laNone(int position) const { return position == m_list->count() - 1; }

void TFormDNTietDien::select(int position) {
    if (position >= m_list->count()) position = m_list->count() - 1;
    m_indexNow = position;
    m_list->setCurrentRow(position);
    LstTietDienClick();
}

void TFormDNTietDien::LstTietDienClick() {
    const int r = m_list->currentRow();
    if (r >= 0) m_indexNow = r;
    const int i = r >= 0 ? m_index[static_cast<std::size_t>(r)] : -1;
    m_xoa->setEnabled(r >= 0 && !laNone(r) && m_list->count() > 1 && i >= 0 &&
                      !dangDung(m_model, m_model.DsTietDien2[static_cast<std::size_t>(i)]));
}

void TFormDNTietDien::CmdThemClick() {
    if (!TFormThemTietDien::coTheMo(m_model)) return;
    TFormThemTietDien f(m_model, m_model.DsTietDien2, -1, m_unit, this);
    if (f.exec() == QDialog::Accepted) {
        Capnhatds();
        select(m_list->count() - 1);
    }
}

void TFormDNTietDien::CmdSuaClick() {
    const int r = m_list->currentRow();
    if (m_list->count() == 0 || (r >= 0 && laNone(r))) return;
    if (r < 0) {
        ThongBao("Bạn hãy chọn tiết diện cần sửa");
        return;
    }
    if (!TFormThemTietDien::coTheMo(m_model)) return;
    m_indexNow = r;
    TFormThemTietDien f(m_model, m_model.DsTietDien2, m_index[static_cast<std::size_t>(r)], m_unit, this);
    if (f.exec() == QDialog::Accepted) {
        Capnhatds();
        select(m_indexNow);
    }
}

void TFormDNTietDien::CmdXoaClick() {
    const int r = m_list->currentRow();
    if (m_model.DsTietDien2.empty() || r < 0 || laNone(r)) return;
    const int i = m_index[static_cast<std::size_t>(r)];
    if (i < 0 || dangDung(m_model, m_model.DsTietDien2[static_cast<std::size_t>(i)])) return;
    m_model.DsTietDien2.erase(m_model.DsTietDien2.begin() + i);
    Capnhatds();
    select(m_indexNow);
}

void TFormDNTietDien::accept() {
    m_chiSoChon = -1;
    if (m_cheDo == CheDo::Gan && m_list->count() > 0) {
        const int r = m_list->currentRow();
        if (r < 0) {
            ThongBao("Bạn hãy chọn tiết diện cần gán");
            return;
        }
        m_chiSoChon = m_index[static_cast<std::size_t>(r)];
    }
    QDialog::accept();
}

} // namespace kp::input
