// Storey insertion and deletion dialogs.

#include "app/input/edit/StoreyDialogs.h"

#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "app/input/edit/ThemXoaTang.h"
#include "shared/util/ThongBao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace kp::input {

// Collects what is needed to insert or delete storeys and passes it to ThemTang or XoaTang when
// the user presses OK. The storey lists run from the last array entry down to the first, so a row
// and a storey index are converted by N - 1 - value in both directions. Filling, preselecting and
// reading the lists all depend on that order and must change together. A step that returns a
// message leaves the dialog open with a warning; an empty message closes it with OK.
QString TenTangHienThi(const KTang& tang) {
    if (!tang.TenTang.empty()) return qs(tang.TenTang);
    return QStringLiteral("(Tầng tọa độ:") + numberText(std::round(tang.ToaDo * 1000.0) / 1000.0) +
           QStringLiteral(")");
}

// The result is a list row and not a storey index: with 5 storeys, storey 1 gives row 5 - 1 - 1 =
// 3.
int DongTangMacDinh(const Model& model, int tangMatBang) {
    const int N = static_cast<int>(model.MangTang.size());
    // Without a valid plan storey the first row is used, which is the last storey of the array. An
    // empty array also returns 0 here, so callers must check for an empty list.
    if (tangMatBang < 0 || tangMatBang >= N) return 0;
    const double z = model.MangTang[tangMatBang].ToaDo;
    for (int i = 0; i < N; ++i)
        if (std::fabs(model.MangTang[i].ToaDo - z) < 0.001) return N - 1 - i;
    return 0;
}

namespace {

void napDanhSachTang(const Model& model, QComboBox* box) {
    // The condition lowers i before the body runs, so the body sees N - 1 down to 0 and an empty
    // model adds nothing.
    for (int i = static_cast<int>(model.MangTang.size()); i-- > 0;) box->addItem(TenTangHienThi(model.MangTang[i]));
}

} // namespace

// Builds the controls first and fills them at the end, from the model and the storey of the plan
// view. Nothing in the model changes until accept.
TFormThemTang::TFormThemTang(Model& model, double HSmm, int tangMatBang, QWidget* parent)
    : QDialog(parent), m_model(model), m_HSmm(HSmm) {
    setObjectName("TFormThemTang");
    setWindowTitle(QStringLiteral("Thêm tầng"));
    auto* top = new QVBoxLayout(this);

    auto* g = new QGridLayout;
    m_ten = new QLineEdit(this);
    m_ten->setObjectName("TxtTenTang");
    attachKeyFilter(m_ten, filterLocKyTuTen());
    m_chieuCao = new QLineEdit(this);
    m_chieuCao->setObjectName("TxtChieuCao");
    setupNumberBox(m_chieuCao, 3, false);
    // A typed minus goes in: OK refuses a height that is not positive, naming it.
    attachKeyFilter(m_chieuCao, filterKhongNhapDauPhay());
    m_soLuong = new QLineEdit(this);
    m_soLuong->setObjectName("TxtSoLuong");
    setupNumberBox(m_soLuong, 0, false);
    g->addWidget(new QLabel(QStringLiteral("Tên tầng"), this), 0, 0);
    g->addWidget(m_ten, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Chiều cao"), this), 1, 0);
    g->addWidget(m_chieuCao, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Số lượng tầng thêm"), this), 2, 0);
    g->addWidget(m_soLuong, 2, 1);
    top->addLayout(g);

    auto* viTri = new QGroupBox(QStringLiteral("Vị trí thêm tầng"), this);
    auto* gv = new QGridLayout(viTri);
    m_viTri = new QComboBox(this);
    m_viTri->setObjectName("CbViTri");
    gv->addWidget(new QLabel(QStringLiteral("Phía trên tầng"), this), 0, 0);
    gv->addWidget(m_viTri, 0, 1);
    top->addWidget(viTri);

    auto* layTheo = new QGroupBox(QStringLiteral("Lấy theo"), this);
    auto* gl = new QGridLayout(layTheo);
    m_radTang = new QRadioButton(QStringLiteral("Tầng"), this);
    m_radTang->setObjectName("RadTang");
    // This is checked before the handlers are connected, so they do not run during construction;
    // m_layTheo is enabled by default, which matches the checked button.
    m_radTang->setChecked(true);
    m_layTheo = new QComboBox(this);
    m_layTheo->setObjectName("CbLayTheo");
    m_radNone = new QRadioButton(QStringLiteral("Trống"), this);
    m_radNone->setObjectName("RadNone");
    m_radNone->setEnabled(false);
    m_tuyChon = new QPushButton(QStringLiteral("Tùy &Chọn"), this);
    m_tuyChon->setObjectName("Cmd_TuyChon");
    m_tuyChon->setEnabled(false);
    // Push buttons in a dialog are automatic default buttons unless told otherwise; without this,
    // Enter could open the options instead of confirming.
    m_tuyChon->setAutoDefault(false);
    gl->addWidget(m_radTang, 0, 0);
    gl->addWidget(m_layTheo, 0, 1);
    gl->addWidget(m_radNone, 1, 0);
    gl->addWidget(m_tuyChon, 1, 1, Qt::AlignRight);
    top->addWidget(layTheo);
    connect(m_radTang, &QRadioButton::toggled, this, [this](bool on) {
        m_layTheo->setEnabled(on);
    });
    connect(m_radNone, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        m_layTheo->setEnabled(false);
        m_tuyChon->setEnabled(false);
    });
    connect(m_tuyChon, &QPushButton::clicked, this, [this] {
        TFormTuyChonThemTang f(this);
        f.exec();
    });

    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    b.help->hide();
    connect(b.ok, &QPushButton::clicked, this, &TFormThemTang::accept);
    top->addLayout(b.row);

    // Showing: the lists, the default name and the storey of the plan view.
    napDanhSachTang(model, m_viTri);
    napDanhSachTang(model, m_layTheo);
    // The suggested number is the present count of storeys: a model with 4 entries proposes "Tầng
    // 4".
    m_ten->setText(QStringLiteral("Tầng ") + QString::number(model.MangTang.size()));
    m_chieuCao->setText(QStringLiteral("3.600"));
    m_soLuong->setText(QStringLiteral("1"));
    // Both lists were filled in the same order, so one row selects the same storey as the
    // insertion place and as the source.
    const int dong = DongTangMacDinh(model, tangMatBang);
    m_viTri->setCurrentIndex(dong);
    m_layTheo->setCurrentIndex(dong);
    m_ten->setFocus();
}

// Input is checked from top to bottom, and the first problem stops with a warning at its box. The
// text checks are made here, while rules that depend on the model are left to ThemTang, whose
// message is then matched to a box.
void TFormThemTang::accept() {
    const int N = static_cast<int>(m_model.MangTang.size());
    ThamSoThemTang ts;
    ts.TenTang = ss(m_ten->text());
    // A name of nothing but spaces and tabs counts as missing. Otherwise the name is passed on as
    // typed, outer spaces included.
    if (ts.TenTang.find_first_not_of(" \t") == std::string::npos) {
        warnAt(m_ten, ThongBaoChuaDatTenTang);
        return;
    }
    if (!readNumber(m_chieuCao->text(), ts.ChieuCao)) {
        warnAt(m_chieuCao, GiaTriNhapLoi, true);
        return;
    }
    // Only the upper bound is tested here; a height that is not positive goes on to ThemTang, and
    // its message is shown at the height box below.
    if (const double lonNhat = metTheoDonVi(kDoDaiLonNhatMet, m_HSmm); ts.ChieuCao > lonNhat) {
        warnAt(m_chieuCao, ngoaiKhoang(tenTruong(m_chieuCao), 0, lonNhat, tenDonViDai(m_HSmm)), true);
        return;
    }
    if (!readWholeNumber(m_soLuong->text(), ts.SoLuong)) {
        warnAt(m_soLuong, GiaTriNhapLoi, true);
        return;
    }
    // Rows are turned back into storey indices: with N = 5, row 0 is storey 4 and row 3 is storey
    // 1. No selection becomes -1. N must be the count from before ThemTang, because the lists were
    // filled from that state.
    ts.ViTri = m_viTri->currentIndex() < 0 ? -1 : N - 1 - m_viTri->currentIndex();
    ts.LayTheo = m_layTheo->currentIndex() < 0 ? -1 : N - 1 - m_layTheo->currentIndex();
    const std::string loi = ThemTang(m_model, ts, m_HSmm, &m_khongSaoChep);
    if (!loi.empty()) {
        // Only the start of the message is compared, so values that follow the fixed text do not
        // matter.
        const auto batDau = [&loi](const char* dau) { return loi.rfind(dau, 0) == 0; };
        // The message decides which box receives the warning. A text that matches none of the
        // cases goes to the name box, so a new message about the height or the count needs its own
        // case here. The casts give the branches one common pointer type, as the boxes are of
        // different classes.
        QWidget* o = loi == ThongBaoChieuCaoTang || batDau(ThongBaoCaoDoDinh) || batDau(ThongBaoChieuCaoTangKhoang)
                         ? static_cast<QWidget*>(m_chieuCao)
                     : loi == ThongBaoSoLuongTang || batDau(ThongBaoSoLuongTangToiDa) || batDau("Sơ đồ có quá nhiều nút")
                         ? static_cast<QWidget*>(m_soLuong)
                     : loi == ThongBaoChonTang    ? static_cast<QWidget*>(m_viTri)
                                                  : static_cast<QWidget*>(m_ten);
        warnAt(o, loi, true);
        return;
    }
    QDialog::accept();
}

// Builds one group of check boxes for nodes and one for members from a table, so another option
// needs only another table entry. All boxes start checked, and OK just closes the dialog.
TFormTuyChonThemTang::TFormTuyChonThemTang(QWidget* parent) : QDialog(parent) {
    setObjectName("TFormTuyChonThemTang");
    setWindowTitle(QStringLiteral("Tùy chọn"));
    auto* top = new QVBoxLayout(this);
    // One group: its title, the object name and text of its master box, then the object name and
    // text of each dependent box.
    struct Nhom {
        const char* tieuDe;
        const char* ten;
        const char* chu;
        std::vector<std::pair<const char*, const char*>> con;
    };
    const std::vector<Nhom> nhom{
        {"Nút", "ChkNut", "Nút",
         {{"ChkLKCung", "Liên kết cứng"}, {"ChkLKDanHoi", "Liên kết đàn hồi"}, {"ChkTaiTrongNut", "Tải trọng"},
          {"ChkChuyenViNut", "Chuyển vị"}}},
        {"Thanh", "ChkThanh", "Thanh",
         {{"ChkTietDien", "Tiết diện"}, {"ChkSoMC", "Số mặt cắt"}, {"ChkTrucToaDo", "Trục tọa độ địa phương"},
          {"ChkTaiTrong", "Tải trọng "}, {"ChkTaiGio", "Tải gió"}}},
    };
    for (const Nhom& n : nhom) {
        auto* box = new QGroupBox(QString::fromUtf8(n.tieuDe), this);
        auto* v = new QVBoxLayout(box);
        auto* chu = new QCheckBox(QString::fromUtf8(n.chu), box);
        chu->setObjectName(n.ten);
        chu->setChecked(true);
        v->addWidget(chu);
        std::vector<QCheckBox*> con;
        for (const auto& [ten, chuCon] : n.con) {
            auto* c = new QCheckBox(QString::fromUtf8(chuCon), box);
            c->setObjectName(ten);
            c->setChecked(true);
            c->setContentsMargins(16, 0, 0, 0);
            v->addWidget(c);
            con.push_back(c);
        }
        // The master box enables the boxes of its group.
        connect(chu, &QCheckBox::toggled, box, [con](bool on) {
            // The list is captured by value because the local vector is gone when the loop moves
            // on, while this handler lives as long as the group. Switching the master off only
            // disables the boxes; their ticks are kept and return with it.
            for (QCheckBox* c : con) c->setEnabled(on);
        });
        top->addWidget(box);
    }
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    b.help->hide();
    connect(b.ok, &QPushButton::clicked, this, &QDialog::accept);
    top->addLayout(b.row);
}

// The list shows the storeys as they are when the dialog is built, and accept counts on the array
// not changing in between.
TFormXoaTang::TFormXoaTang(Model& model, double HSmm, int tangMatBang, QWidget* parent)
    : QDialog(parent), m_model(model), m_HSmm(HSmm) {
    setObjectName("TFormXoaTang");
    setWindowTitle(QStringLiteral("Xóa tầng"));
    auto* top = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Chọn tầng cần xóa"), this);
    auto* v = new QVBoxLayout(box);
    m_list = new QListWidget(this);
    m_list->setObjectName("LstTang");
    v->addWidget(m_list);
    top->addWidget(box);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormXoaTang::accept);
    top->addLayout(b.row);
    for (int i = static_cast<int>(model.MangTang.size()); i-- > 0;) m_list->addItem(TenTangHienThi(model.MangTang[i]));
    // The default row is 0 even for an empty model, where no such row exists, hence the check.
    // With no storeys the current row stays -1.
    if (m_list->count() > 0) m_list->setCurrentRow(DongTangMacDinh(model, tangMatBang));
}

// Deletes the chosen storey and closes only if XoaTang reports no error; otherwise its message is
// shown at the list and another storey can be chosen.
void TFormXoaTang::accept() {
    const int N = static_cast<int>(m_model.MangTang.size());
    // The selected row is converted as in the insertion dialog: with 4 storeys, row 1 is storey 2.
    // No selection is passed on as -1, and XoaTang has to deal with it.
    const int D = m_list->currentRow() < 0 ? -1 : N - 1 - m_list->currentRow();
    std::string giuCaoDo;
    const std::string loi = XoaTang(m_model, D, m_HSmm, true, &giuCaoDo);
    if (!loi.empty()) {
        warnAt(m_list, loi);
        return;
    }
    // This text comes with a successful deletion, so it informs the user without stopping the
    // dialog from ending with OK.
    if (!giuCaoDo.empty()) ThongBao(giuCaoDo);
    QDialog::accept();
}

} // namespace kp::input
