/*
 * Lets the user add, edit and delete the entries of a foundation or soil catalogue, with each
 * change made in a DanhSachMong rather than in the list box. hopThoaiMuc supplies a function that
 * runs the matching entry dialog and returns a record or nothing; the list window passes that
 * record to them or sua and rebuilds its rows from m_ds. Selection travels the other way, from the
 * box into m_ds through chon. OK closes the window only when dongY agrees, and cancelling calls
 * huy first.
 */
#include "app/foundation/TFormDNDanhSachMong.h"

#include "app/foundation/TFormBoTriCoc.h"
#include "app/foundation/TFormThemDNCoc.h"
#include "app/foundation/TFormThemDNMongCoc.h"
#include "app/foundation/TFormThemDNMongBang.h"
#include "app/foundation/TFormThemDNMongDon.h"
#include "app/foundation/TFormThemKieuThepDaiCoc.h"
#include "app/foundation/TFormThemTDGiang.h"
#include "app/input/DialogConventions.h"
#include "shared/util/ThongBao.h"

#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace kp::foundation {

using input::qs;

// The returned function is used after this call ends: DVMoiDai and CaoChu are copied into it, but
// nho is held by reference and boTriCoc as a raw pointer, so both must live as long as the
// function does. Each call builds its dialog on the stack, runs it modally and returns nullopt
// unless it was accepted.
MoHopThoaiMuc hopThoaiMuc(LoaiDanhSach loai, const std::string& DVMoiDai, RememberedDialogValues& nho,
                          TFormBoTriCoc* boTriCoc, double CaoChu) {
    switch (loai) {
    case LoaiDanhSach::MongCoc:
        if (!boTriCoc) return {};
        return [DVMoiDai, &nho, boTriCoc, CaoChu](QWidget* parent, const DanhSachMong& ds,
                                                  bool them) -> std::optional<BanGhi> {
            const FoundationLists& f = ds.duLieu();
            // An add passes -1, which is no row, to tenKhac; an edit passes the selected row. The
            // record is fetched through mucHienTai instead, so the two indices must not be
            // swapped.
            const int dong = them ? -1 : ds.dongChon();
            std::optional<TMongDon_Coc> goc;
            botricoc::TBoTriCoc boTriSua;
            if (!them) {
                // std::get throws when the entry holds another record type, so the function may
                // only be run on a list of the kind given as loai.
                goc = std::get<TMongDon_Coc>(ds.muc(ds.mucHienTai()));
                // The window is loaded with the edited cap; an add finds it as its last use left it.
                boTriCoc->BoTriCoc = boTriCuaMong(*goc, f.DsCoc, boTriCoc->BoTriCoc);
                // Taken after the window is loaded, so the dialog gets the layout this cap started
                // with. An add leaves boTriSua default-built.
                boTriSua = boTriCoc->BoTriCoc;
            }
            std::vector<std::string> kieuThep;
            for (const TKieuThepDai& k : f.DsKieuThepDai) kieuThep.push_back(k.Ten);
            TFormThemDNMongCoc d(goc, ds.tenKhac(dong), kieuThep, DVMoiDai, nho.DLFormThemDNMongCoc,
                                 boTriCoc->opener(f.DsCoc, DVMoiDai, CaoChu), boTriSua, parent);
            if (d.exec() != QDialog::Accepted) return std::nullopt;
            return d.banGhi();
        };
    case LoaiDanhSach::MongDon:
        return [DVMoiDai, &nho](QWidget* parent, const DanhSachMong& ds, bool them) -> std::optional<BanGhi> {
            const int dong = them ? -1 : ds.dongChon();
            std::optional<TMongDon_Coc> goc;
            if (!them) goc = std::get<TMongDon_Coc>(ds.muc(ds.mucHienTai()));
            TFormThemDNMongDon f(goc, ds.tenKhac(dong), ds.dong().empty(), DVMoiDai, nho.DLFormThemDNMongDon, parent);
            if (f.exec() != QDialog::Accepted) return std::nullopt;
            return f.banGhi();
        };
    case LoaiDanhSach::MongBang:
        return [DVMoiDai, &nho](QWidget* parent, const DanhSachMong& ds, bool them) -> std::optional<BanGhi> {
            const int dong = them ? -1 : ds.dongChon();
            std::optional<TMongBang> goc;
            if (!them) goc = std::get<TMongBang>(ds.muc(ds.mucHienTai()));
            TFormThemDNMongBang f(goc, ds.tenKhac(dong), DVMoiDai, nho.DLFormThemDNMongBang, parent);
            if (f.exec() != QDialog::Accepted) return std::nullopt;
            return f.banGhi();
        };
    case LoaiDanhSach::TietDienGiang:
        return [DVMoiDai](QWidget* parent, const DanhSachMong& ds, bool them) -> std::optional<BanGhi> {
            const int dong = them ? -1 : ds.dongChon();
            std::optional<TTietDien> goc;
            if (!them) goc = std::get<TTietDien>(ds.muc(ds.mucHienTai()));
            TFormThemTDGiang f(goc, ds.tenKhac(dong), DVMoiDai, parent, ds.tenAn());
            if (f.exec() != QDialog::Accepted) return std::nullopt;
            return f.banGhi();
        };
    case LoaiDanhSach::Coc:
        return [DVMoiDai](QWidget* parent, const DanhSachMong& ds, bool them) -> std::optional<BanGhi> {
            const int dong = them ? -1 : ds.dongChon();
            std::optional<TCoc> goc;
            if (!them) goc = std::get<TCoc>(ds.muc(ds.mucHienTai()));
            // With no rows in the list, the pile dialog skips its comparison with the other names.
            TFormThemDNCoc f(goc, ds.tenKhac(dong), ds.dong().empty(), DVMoiDai, parent);
            if (f.exec() != QDialog::Accepted) return std::nullopt;
            return f.banGhi();
        };
    case LoaiDanhSach::KieuThepDai:
        return [DVMoiDai](QWidget* parent, const DanhSachMong& ds, bool them) -> std::optional<BanGhi> {
            const int dong = them ? -1 : ds.dongChon();
            std::optional<TKieuThepDai> goc;
            if (!them) goc = std::get<TKieuThepDai>(ds.muc(ds.mucHienTai()));
            TFormThemKieuThepDaiCoc f(goc, ds.tenKhac(dong), ds.dong().empty(), DVMoiDai, parent);
            if (f.exec() != QDialog::Accepted) return std::nullopt;
            return f.banGhi();
        };
    default: return {};
    }
}

// ds is kept by reference and edited in place, so it must outlive the window.
TFormDNDanhSachMong::TFormDNDanhSachMong(DanhSachMong& ds, MoHopThoaiMuc hopThoai, QWidget* parent)
    : QDialog(parent), m_ds(ds), m_hopThoai(std::move(hopThoai)) {
    const MoTaDanhSach& mt = ds.moTa();
    setObjectName(mt.tenForm);
    setWindowTitle(qs(ds.tieuDe()));
    const input::GroupedList g = input::makeGroupedList(this, QString::fromUtf8(mt.tieuDeNhom), mt.tenList);
    m_list = g.list;
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { CmdSuaClick(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { chonDong(); });
    // The button kept in m_xoa is taken by position: side[2] is the third entry, CmdXoa.
    // Reordering the entries means changing that index too.
    m_xoa = input::layoutListDialog(this, g.group,
                                    {{QStringLiteral("&Thêm"), "CmdThem", [this] { CmdThemClick(); }},
                                     {QStringLiteral("&Sửa"), "CmdSua", [this] { CmdSuaClick(); }},
                                     {QStringLiteral("&Xóa"), "CmdXoa", [this] { CmdXoaClick(); }}},
                                    "Bt_DongY", "Bt_Huybo", "Bt_TroGiup")
                .side[2];
    // Wider where the list's title needs it (as "Danh sách tiết diện giằng móng" does), so that no title is cut.
    setFixedSize(std::max(287, minimumSizeHint().width()), std::max(263, minimumSizeHint().height()));
    // moDau has to come first, because napDanhSach reads the rows and the selection from m_ds.
    m_ds.moDau();
    napDanhSach();
}

// Rebuilds the box from m_ds after opening and after each add, edit or delete, so that the rows
// shown and the selected row come from the list itself.
void TFormDNDanhSachMong::napDanhSach() {
    {
        // Without the block, clear() would move the current row to -1, chonDong would write that
        // into m_ds, and the selection read by setCurrentRow below would be lost.
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (const std::string& line : m_ds.dong()) m_list->addItem(qs(line));
        m_list->setCurrentRow(m_ds.dongChon());
    }
    // chonDong did not run while signals were blocked, so the delete button is brought up to date
    // here.
    m_xoa->setEnabled(m_ds.xoaDuoc());
}

// Runs on a row change made in the box; currentRow is -1 when no row is current, and that value is
// passed on to chon as well.
void TFormDNDanhSachMong::chonDong() {
    m_ds.chon(m_list->currentRow());
    m_xoa->setEnabled(m_ds.xoaDuoc());
}

void TFormDNDanhSachMong::CmdThemClick() {
    if (!m_hopThoai) {
        ThongBao("Chức năng này chưa có trong phiên bản hiện tại.");
        return;
    }
    if (std::optional<BanGhi> b = m_hopThoai(this, m_ds, true)) {
        m_ds.them(std::move(*b));
        napDanhSach();
    }
}

void TFormDNDanhSachMong::CmdSuaClick() {
    // Reached from the button and from a double click; with no current entry it returns silently,
    // before the test for a missing dialog.
    if (m_ds.mucHienTai() < 0) return;
    if (!m_hopThoai) {
        ThongBao("Chức năng này chưa có trong phiên bản hiện tại.");
        return;
    }
    if (std::optional<BanGhi> b = m_hopThoai(this, m_ds, false)) {
        m_ds.sua(std::move(*b));
        napDanhSach();
    }
}

void TFormDNDanhSachMong::CmdXoaClick() {
    // The box is rebuilt only when xoa reports that something was deleted.
    if (m_ds.xoa()) napDanhSach();
}

void TFormDNDanhSachMong::accept() {
    // When dongY returns false the window stays open with its rows as they were.
    if (m_ds.dongY()) QDialog::accept();
}

void TFormDNDanhSachMong::reject() {
    // Escape and the window's close button also end in reject, so huy runs for them too.
    m_ds.huy();
    QDialog::reject();
}

} // namespace kp::foundation
