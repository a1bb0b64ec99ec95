/*
 * Gathers the project data and the exported database of a structural model and writes them into
 * the import object given by the caller. Choosing a file puts its path in the text field and runs
 * docTep, which lets the detection recognise the program and then derives two further file names
 * into hidden fields. OK checks the entries, repeats the detection when the path differs from the
 * last one read, refuses unsupported programs and only then copies the form into the import
 * object. The member m_tepDaDoc links the two steps: it names the file to which the detected state
 * and the derived names belong. The detection writes to the import object before OK, so its
 * content counts only after the dialog was accepted.
 */
#include "app/project/ui/TFormLayDLTuSAP_ETABS.h"
#include "shared/util/ThongBao.h"

#include "app/project/import/NhapSapEtabs.h"
#include "platform/ui/Notifier.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace kp {

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

} // namespace

// The object name equals the member name, so a field can be found by name from outside. The dialog
// is the first parent; adding the field to a form layout moves it into that layout's group box.
QLineEdit* TFormLayDLTuSAP_ETABS::edit(const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setMinimumWidth(300);
    return e;
}

// CongTrinhNhap is kept as a reference and must outlive the dialog. The private copy gets one
// fixed path, nguon.sqlite in thuMucTam, and the same object serves every detection of this
// dialog, so two dialogs open at once need different folders.
TFormLayDLTuSAP_ETABS::TFormLayDLTuSAP_ETABS(TCongtrinh& CongTrinhNhap, std::string thuMucTam,
                                             std::string ThuMucCuoi, QWidget* parent, ChonTep chonTep)
    : QDialog(parent), m_nhap(CongTrinhNhap), m_thuMucCuoi(std::move(ThuMucCuoi)),
      m_banSao(std::make_shared<sapetabs::BanSaoNguon>((std::filesystem::path(thuMucTam) / "nguon.sqlite").string())),
      m_chonTep(std::move(chonTep)) {
    setObjectName("TFormLayDLTuSAP_ETABS");
    setWindowTitle(q("Lấy công trình từ SAP hoặc ETABS"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* nguoiDung = new QGroupBox(q("Thông tin người sử dụng"), this);
    nguoiDung->setObjectName("GroupBox1");
    auto* f1 = new QFormLayout(nguoiDung);
    TxtTenct = edit("TxtTenct");
    TxtTenct->setText(q("Công trình xây dựng A"));
    TxtChuDT = edit("TxtChuDT");
    TxtDDXD = edit("TxtDDXD");
    TxtNguoitinh = edit("TxtNguoitinh");
    TxtNguoikiem = edit("TxtNguoikiem");
    f1->addRow(q("Tên công trình"), TxtTenct);
    f1->addRow(q("Chủ đầu tư"), TxtChuDT);
    f1->addRow(q("Địa điểm xây dựng"), TxtDDXD);
    f1->addRow(q("Người tính"), TxtNguoitinh);
    f1->addRow(q("Người kiểm"), TxtNguoikiem);

    auto* thietKe = new QGroupBox(q("Thông tin thiết kế"), this);
    thietKe->setObjectName("GroupBox2");
    auto* f2 = new QFormLayout(thietKe);
    auto combo = [this](const char* name, std::initializer_list<const char*> items, int selected) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        for (const char* s : items) c->addItem(q(s));
        c->setCurrentIndex(selected);
        return c;
    };
    // BtnDongyClick relies on the positions in the next two lists: index 0 stores its own text,
    // any other index a fixed name. An item added here would be stored under that fixed name until
    // the mapping there is extended.
    CboTCTK = combo("CboTCTK", {"TCVN 5574-91", "TCVN 5574-2012"}, 1);
    CboTKThep = combo("CboTKThep", {"TCVN 5575-91", "TCVN 5575-2012"}, 1);
    CboTohop = combo("CboTohop", {"TCVN 2737"}, 0);
    f2->addRow(q("Tiêu chuẩn bê tông"), CboTCTK);
    f2->addRow(q("TC thiết kế thép"), CboTKThep);
    f2->addRow(q("Tiêu chuẩn Tổ hợp"), CboTohop);
    OptSap2000 = new QRadioButton(q("&Sap 2000"), this);
    OptSap2000->setObjectName("OptSap2000");
    // The two radio buttons share a parent and exclude each other, so checking one clears the
    // other. That is why docTep can tell the programs apart by looking at OptSap2000 alone.
    OptSap2000->setChecked(true);
    optETABS = new QRadioButton(q("&ETABS"), this);
    optETABS->setObjectName("optETABS");
    auto* chuongTrinh = new QHBoxLayout;
    chuongTrinh->addWidget(OptSap2000);
    chuongTrinh->addWidget(optETABS);
    chuongTrinh->addStretch();
    f2->addRow(q("Chương trình"), chuongTrinh);
    Txtteptinnoiluc = edit("Txtteptinnoiluc");
    BtnOpentepnoiluc = new QPushButton(q("..."), this);
    BtnOpentepnoiluc->setObjectName("BtnOpentepnoiluc");
    BtnOpentepnoiluc->setAutoDefault(false);
    BtnOpentepnoiluc->setFixedWidth(32);
    auto* tep = new QHBoxLayout;
    tep->addWidget(Txtteptinnoiluc);
    tep->addWidget(BtnOpentepnoiluc);
    f2->addRow(q("Tệp nội lực (mdb)"), tep);
    // They carry the derived file names from the file choice to OK; the user never sees them.
    TxtTeptinsolieu = edit("TxtTeptinsolieu");
    TxtTepketqua = edit("TxtTepketqua");
    // They belong to no layout, so if left visible they would be drawn over the top left corner of
    // the dialog.
    TxtTeptinsolieu->hide();
    TxtTepketqua->hide();

    auto* BtnDongy = new QPushButton(q("Đồ&ng ý"), this);
    BtnDongy->setObjectName("BtnDongy");
    auto* BtnHuybo = new QPushButton(q("&Hủy bỏ"), this);
    BtnHuybo->setObjectName("BtnHuybo");
    auto* Cmdtrogiup = new QPushButton(q("&Trợ giúp"), this);
    Cmdtrogiup->setObjectName("Cmdtrogiup");
    // Without this, Enter in a text field would press one of the buttons.
    for (QPushButton* b : {BtnDongy, BtnHuybo, Cmdtrogiup}) b->setAutoDefault(false);
    auto* nut = new QHBoxLayout;
    nut->addStretch();
    nut->addWidget(BtnDongy);
    nut->addWidget(BtnHuybo);
    nut->addWidget(Cmdtrogiup);

    auto* top = new QVBoxLayout(this);
    top->addWidget(nguoiDung);
    top->addWidget(thietKe);
    top->addLayout(nut);
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(BtnOpentepnoiluc, &QPushButton::clicked, this, &TFormLayDLTuSAP_ETABS::BtnOpentepnoilucClick);
    connect(BtnDongy, &QPushButton::clicked, this, &TFormLayDLTuSAP_ETABS::BtnDongyClick);
    connect(BtnHuybo, &QPushButton::clicked, this, &TFormLayDLTuSAP_ETABS::BtnHuyboClick);
}

// The text field must be filled before docTep runs, because the detection takes the path from the
// field and not from the argument. The result of docTep is not needed here: after a failure
// m_tepDaDoc is empty and OK detects again. A cancelled choice leaves the previous file and its
// derived names in place.
void TFormLayDLTuSAP_ETABS::BtnOpentepnoilucClick() {
    const std::string title = "Chọn tệp kết quả nội lực SAP/ETABS(*.mdb, *.accdb)";
    const std::string filter = "File nội lực SAP/ETABS (*.mdb *.accdb)";
    std::string chosen;
    if (m_chonTep) {
        chosen = m_chonTep(m_thuMucCuoi, title, filter);
    } else {
        chosen = QFileDialog::getOpenFileName(this, QString::fromStdString(title), QString::fromStdString(m_thuMucCuoi),
                                              QString::fromStdString(filter))
                     .toStdString();
    }
    if (chosen.empty()) return;
    Txtteptinnoiluc->setText(QString::fromStdString(chosen));
    docTep(chosen);
}

bool TFormLayDLTuSAP_ETABS::docTep(const std::string& path) {
    // Cleared first, so a failed detection leaves no file marked as read. The caller must have put
    // the same `path` into Txtteptinnoiluc.
    m_tepDaDoc.clear();
    if (XacDinhChuongTrinhTinh() != 0) return false;
    m_tepDaDoc = path;
    TxtTeptinsolieu->setEnabled(IsVersion7X());
    // The path with the extension replaced (".mdb" and ".accdb" alike).
    const std::filesystem::path P(path);
    // Only the last extension changes and the folder stays: "nha.v2.accdb" gives "nha.v2.$2k" for
    // SAP or "nha.v2.$et" for ETABS, and "nha.v2.tzk" as project name. replace_extension alters
    // the path it is called on, hence a fresh copy of P each time. The radio button is already
    // right here, since a successful detection has just set it.
    TxtTeptinsolieu->setText(
        QString::fromStdString(std::filesystem::path(P).replace_extension(OptSap2000->isChecked() ? ".$2k" : ".$et").string()));
    TxtTepketqua->setText(QString::fromStdString(std::filesystem::path(P).replace_extension(".tzk").string()));
    return true;
}

int TFormLayDLTuSAP_ETABS::XacDinhChuongTrinhTinh() {
    const sapetabs::KetQuaXacDinh kq =
        sapetabs::XacDinhChuongTrinhTinh(Txtteptinnoiluc->text().toStdString(), *m_banSao, m_nhap);
    if (kq.ma == 0 || !m_nhap.CTTinh.empty()) {
        // The program the file names is shown, also when its units are refused.
        if (kq.etabs) optETABS->setChecked(true);
        else OptSap2000->setChecked(true);
    }
    // Taken over on failure too, so IsVersion7X always speaks of the latest detection.
    m_version7X = kq.version7X;
    return kq.ma;
}

void TFormLayDLTuSAP_ETABS::BtnDongyClick() {
    struct KiemTra {
        QLineEdit* edit;
        const char* message;
        const char* caption;
    };
    // The order of the table is the order of the warnings: the first empty field is reported, gets
    // the focus and ends the attempt. A new mandatory field needs just one more row.
    const KiemTra checks[] = {
        {TxtTenct, "Bạn hãy nhập tên công trình", kThongBao},
        {TxtChuDT, "Bạn hãy nhập tên chủ đầu tư", kThongBao},
        {TxtDDXD, "Bạn hãy nhập địa điểm xây dựng", kThongBao},
        {TxtNguoitinh, "Bạn hãy nhập tên người tính toán", kThongBao},
        {TxtNguoikiem, "Bạn hãy nhập tên người kiểm định", kThongBao},
        {Txtteptinnoiluc, "Chưa có tệp tin nội lực", "Tệp tin không tồn tại!"},
    };
    for (const KiemTra& k : checks) {
        if (k.edit->text().isEmpty()) {
            ui::notifier().warning(k.caption, k.message);
            k.edit->setFocus();
            return;
        }
    }
    const std::string path = Txtteptinnoiluc->text().toStdString();
    // Stored before the file is checked, so the import object holds the path last tried even when
    // the dialog stays open.
    m_nhap.TepNoiLuc = path;
    std::error_code ec;
    // The overload with an error code does not throw; a folder, a missing file and a path that
    // cannot be queried all end in the same warning.
    if (!std::filesystem::is_regular_file(path, ec)) {
        ui::notifier().warning(kThongBao, "Tệp nội lực " + path + " không tồn tại!\rChọn file khác hoặc chạy lại "
                                                                    "nội lực SAP/ETABS");
        return;
    }
    // A path typed or changed by hand is read as a chosen one is; a file that cannot be read keeps the
    // dialog open after the detection's message.
    if (path != m_tepDaDoc && !docTep(path)) {
        Txtteptinnoiluc->setFocus();
        return;
    }
    const std::string& ct = m_nhap.CTTinh;
    // rfind(..., 0) looks at position 0 only and so tests the prefix. A name such as "ETABS9"
    // passes, "ETABS7X" is refused by the exact comparison, and an empty name is refused because
    // it has neither prefix. Unlike the earlier checks this one closes the dialog, as rejected.
    if (ct == "SAP7X" || ct == "ETABS7X" || (ct.rfind("SAP", 0) != 0 && ct.rfind("ETA", 0) != 0)) {
        ui::notifier().warning(kThongBao, "Kelvane không hỗ trợ convert dữ liệu cho tệp tin trên. Vui lòng kiểm tra lại!");
        reject();
        return;
    }
    // At this point the hidden names belong to `path`: either it was the file last read, or docTep
    // has just succeeded for it.
    m_nhap.TepVesk = TxtTepketqua->text().toStdString();
    m_nhap.TepSoLieu = TxtTeptinsolieu->text().toStdString();
    m_nhap.TenCT = TxtTenct->text().toStdString();
    m_nhap.ChuDT = TxtChuDT->text().toStdString();
    m_nhap.DDXD = TxtDDXD->text().toStdString();
    m_nhap.NguoiTinh = TxtNguoitinh->text().toStdString();
    m_nhap.NguoiKiem = TxtNguoikiem->text().toStdString();
    // The first item of a code list stores its own text; the second the program's name of the newer codes.
    const std::string beTong = CboTCTK->currentIndex() == 0 ? CboTCTK->currentText().toStdString() : "TCVN 356-2005";
    // The form has a single choice for concrete, so Dam, Cot and San always receive the same code.
    m_nhap.TCTK.Dam = m_nhap.TCTK.Cot = m_nhap.TCTK.San = beTong;
    m_nhap.TCTK.Thep = CboTKThep->currentIndex() == 0 ? CboTKThep->currentText().toStdString() : "TCVN 356-2005";
    m_nhap.TCTK.ToHop = CboTohop->currentText().toStdString();
    accept();
}

} // namespace kp
