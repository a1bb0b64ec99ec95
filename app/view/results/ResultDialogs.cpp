// The result display dialogs.

#include "app/view/results/ResultDialogs.h"
#include "shared/util/ThongBao.h"

#include "analysis/design/CombinationMaxima.h"
#include "app/view/results/ResultGraphics.h"
#include "platform/ui/Notifier.h"
#include "shared/model/Model.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <utility>

namespace kp {

namespace {

// Last entry of the member force dialog's case list, placed after the load cases at the index
// equal to their number.
const char* const kBieuDoBao = "Biểu đồ bao";

// Only the cancel button is connected here. Each dialog looks up the accept button by its object
// name "Bt_DongY" and connects its own action, so that name must not change and the row must exist
// before the lookup.
QHBoxLayout* nutBam(QDialog* d, const char* dongY = "Đồ&ng ý") {
    auto* row = new QHBoxLayout;
    auto* help = new QPushButton(QStringLiteral("&Trợ giúp"), d);
    help->setObjectName("Bt_TroGiup");
    auto* ok = new QPushButton(QString::fromUtf8(dongY), d);
    ok->setObjectName("Bt_DongY");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Hủy bỏ"), d);
    cancel->setObjectName("Bt_Huybo");
    row->addWidget(help);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    return row;
}

// The list is returned empty; each dialog fills it with its own entries.
QComboBox* danhSach(QDialog* d, QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Trường hợp tải trọng"), d));
    auto* cb = new QComboBox(d);
    cb->setObjectName("CbTruonghoptai");
    cb->setMinimumWidth(180);
    row->addWidget(cb, 1);
    layout->addLayout(row);
    return cb;
}

// The factor box's number: its text read with "." (an empty or unreadable text is 0).
double docSo(const QString& s) {
    const std::string t = s.trimmed().toStdString();
    double v = 0;
    const char* b = t.data();
    // std::from_chars does not accept a leading plus sign, so it is skipped here.
    if (!t.empty() && t[0] == '+') ++b;
    // The result code is not needed: on failure v keeps its 0, and text after a valid number is
    // ignored, so "2.5x" reads as 2.5. The decimal point does not depend on the system locale.
    std::from_chars(b, t.data() + t.size(), v);
    return v;
}

// The window choice: 0 the 2D window, 1 the 3D window, 2 both.
QButtonGroup* nhomCuaSo(QDialog* d, QVBoxLayout* layout) {
    auto* box = new QGroupBox(QStringLiteral("Hiển thị trong cửa sổ"), d);
    box->setObjectName("GroupCuaSo");
    auto* row = new QHBoxLayout(box);
    auto* g = new QButtonGroup(d);
    int k = 0;
    for (auto [name, text] : {std::pair{"RadCuaSo2D", "Cửa sổ 2D"}, std::pair{"RadCuaSo3D", "Cửa sổ 3D"},
                              std::pair{"RadCaHaiCuaSo", "Cả hai cửa sổ"}}) {
        auto* r = new QRadioButton(QString::fromUtf8(text), box);
        r->setObjectName(QString::fromUtf8(name));
        // The ids follow the order of the list above; chonNhomCuaSo, veCuaSo2D and veCuaSo3D
        // depend on them.
        g->addButton(r, k++);
        row->addWidget(r);
    }
    g->button(2)->setChecked(true);
    layout->addWidget(box);
    return g;
}

// Only 2D selects id 0 and only 3D selects id 1; both flags set, or neither, select id 2.
void chonNhomCuaSo(QButtonGroup* g, bool v2D, bool v3D) { g->button(v2D && !v3D ? 0 : v3D && !v2D ? 1 : 2)->setChecked(true); }

// A typed decimal comma is the decimal point: "2,5" shows and reads as 2.5 (never 25).
void khongDauPhay(QLineEdit* e) {
    // textEdited is sent for the user's typing but not for setText, so the replacement below does
    // not call this handler again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
        if (!text.contains(',')) return;
        const int pos = e->cursorPosition();
        QString s = text;
        s.replace(',', '.');
        e->setText(s);
        // setText moves the cursor to the end. One character replaces one, so the old position
        // still fits and typing can go on in the middle of the number.
        e->setCursorPosition(pos);
    });
}

} // namespace

// Fixed notation with three decimals and a point in every locale: 2.5 gives "2.500". Negative zero
// is turned into plain zero first, so it shows no minus sign.
std::string soBaLe(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v == 0 ? 0.0 : v, std::chars_format::fixed, 3);
    return std::string(buf, r.ptr);
}

// --- Phản lực gối

TFormDoHoa_NoiLucNut::TFormDoHoa_NoiLucNut(const Model& m, KetQuaHienThi& kq, int THTaiNow, std::string tepCSDL,
                                           QWidget* parent)
    : QDialog(parent), m_model(m), m_kq(kq), m_tepCSDL(std::move(tepCSDL)), m_chon(THTaiNow) {
    setObjectName("TFormDoHoa_NoiLucNut");
    setWindowTitle(QStringLiteral("Phản lực gối"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    m_cb = danhSach(this, layout);
    m_chk = new QCheckBox(QStringLiteral("Hiển thị giá trị phản lực"), this);
    m_chk->setObjectName("ChkHienThiGiaTri");
    layout->addWidget(m_chk);
    m_cuaSo = nhomCuaSo(this, layout);
    layout->addLayout(nutBam(this));
    for (const TTruonghoptai& t : m.DsTruongHopTai) m_cb->addItem(QString::fromStdString(t.Tentai));
    // Without load cases the list stays empty and the accept button unconnected; coTheHienThi
    // reports this state to the user.
    if (m_model.DsTruongHopTai.empty()) return;
    // The return above guarantees at least one entry, so the upper bound of the clamp is never
    // below 0.
    m_cb->setCurrentIndex(std::clamp(THTaiNow, 0, m_cb->count() - 1));
    m_chk->setChecked(false);
    // Called once by hand because the signal is connected only afterwards; the references are thus
    // read even when the first case stays selected.
    CbTruonghoptaiChange();
    connect(m_cb, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CbTruonghoptaiChange(); });
    connect(findChild<QPushButton*>("Bt_DongY"), &QPushButton::clicked, this, [this] {
        // Until the dialog is accepted m_chon keeps the case it was opened with.
        m_chon = m_cb->currentIndex();
        accept();
    });
}

bool TFormDoHoa_NoiLucNut::coTheHienThi() const {
    if (!m_model.DsTruongHopTai.empty()) return true;
    ui::notifier().warning(kThongBao, "Công trình chưa có trường hợp tải trọng.");
    return false;
}

// Reads the references of all cases at once, whichever is selected, and writes them to m_kq at
// once without waiting for the dialog to be accepted. The returned flag is not used, since
// CapNhatMaxPhanLuc does its own error handling.
void TFormDoHoa_NoiLucNut::CbTruonghoptaiChange() { CapNhatMaxPhanLuc(m_tepCSDL, m_model, m_kq.DsMaxPhanLuc); }

bool TFormDoHoa_NoiLucNut::HienThiGiaTri() const { return m_chk->isChecked(); }

std::string TFormDoHoa_NoiLucNut::tenTruongHop() const { return m_cb->currentText().toStdString(); }

void TFormDoHoa_NoiLucNut::chonCuaSo(bool v2D, bool v3D) { chonNhomCuaSo(m_cuaSo, v2D, v3D); }
// Id 2 means both windows, so each query only rules out the id of the other window alone.
bool TFormDoHoa_NoiLucNut::veCuaSo2D() const { return m_cuaSo->checkedId() != 1; }
bool TFormDoHoa_NoiLucNut::veCuaSo3D() const { return m_cuaSo->checkedId() != 0; }

// --- Hiển thị nội lực thanh

TFormDoHoa_NoiLucThanh::TFormDoHoa_NoiLucThanh(const Model& m, KetQuaHienThi& kq, int Bdnow, int THT_BieuDo,
                                               bool HienThiNL, const std::string& TepVesk, QWidget* parent)
    : QDialog(parent), m_model(m), m_kq(kq), m_tam(kq), m_Bdnow(Bdnow), m_THT(THT_BieuDo), m_hienThiNL(HienThiNL) {
    setObjectName("TFormDoHoa_NoiLucThanh");
    setWindowTitle(QStringLiteral("Hiển thị nội lực thanh"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    m_cb = danhSach(this, layout);

    auto* dang = new QGroupBox(QStringLiteral("Dạng nội lực"), this);
    dang->setObjectName("GroupDangNoiLuc");
    auto* g = new QGridLayout(dang);
    m_dang = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(tenNoiLuc(i)), dang);
        r->setObjectName(QStringLiteral("GroupDangNoiLuc_%1").arg(i));
        // The button id is the component number that m_Bdnow holds and TinhTyLeBieuDoNL receives.
        // The grid has two columns: component 3 goes to row 1, column 1.
        m_dang->addButton(r, i);
        g->addWidget(r, i / 2, i % 2);
    }
    layout->addWidget(dang);

    auto* tyLe = new QGroupBox(QStringLiteral("Tỷ lệ hiển thị"), this);
    auto* t = new QHBoxLayout(tyLe);
    // The two scale buttons need no button group: radio buttons with the same parent widget
    // exclude each other.
    m_tuDong = new QRadioButton(QStringLiteral("Tự động "), tyLe);
    m_tuDong->setObjectName("RadTuDong");
    m_heSo = new QRadioButton(QStringLiteral("Hệ số tỷ lệ"), tyLe);
    m_heSo->setObjectName("RadHSTiLe");
    m_txt = new QLineEdit(QStringLiteral("0.000"), tyLe);
    m_txt->setObjectName("TxtHSTiLe");
    m_txt->setEnabled(false);
    khongDauPhay(m_txt);
    t->addWidget(m_tuDong);
    t->addWidget(m_heSo);
    t->addWidget(m_txt);
    layout->addWidget(tyLe);

    auto* tuyChon = new QGroupBox(QStringLiteral("Tùy chọn hiển thị"), this);
    tuyChon->setObjectName("GroupTuyChonHienThi");
    auto* tc = new QHBoxLayout(tuyChon);
    m_tuyChon = new QButtonGroup(this);
    int k = 0;
    for (const char* s : {"Biểu đồ", "Biểu đồ và giá trị"}) {
        auto* r = new QRadioButton(QString::fromUtf8(s), tuyChon);
        r->setObjectName(QStringLiteral("GroupTuyChonHienThi_%1").arg(k));
        // Id 1 is the choice with values; Bt_DongYClick tests for it.
        m_tuyChon->addButton(r, k++);
        tc->addWidget(r);
    }
    layout->addWidget(tuyChon);
    m_cuaSo = nhomCuaSo(this, layout);
    layout->addLayout(nutBam(this));

    const int soCa = static_cast<int>(m.DsTruongHopTai.size());
    // This return and the next one leave the constructor before the accept button is connected and
    // before m_sanSang is set to true.
    if (soCa == 0) {
        ui::notifier().warning(kThongBao, "Công trình chưa có trường hợp tải trọng.");
        return;
    }
    const std::string tep = design::maximaFileName(TepVesk);
    // The file needs one entry per load case plus one for the envelope: 4 cases need at least 5.
    // It is read into the working copy m_tam, so a missing or short file leaves the force maxima
    // in m_kq as they were.
    if (TepVesk.empty() || !design::readMaximaFile(tep, m_tam.KGTmaxNoiLuc) ||
        static_cast<int>(m_tam.KGTmaxNoiLuc.size()) < soCa + 1) {
        ui::notifier().warning(kThongBao, "Chưa có kết quả tính toán nội lực (tệp " + tep +
                                                " không có hoặc không đủ số liệu). Vui lòng chạy tính toán trước "
                                                "khi xem nội lực thanh.");
        return;
    }
    // Surplus entries are cut off, so that the entries match the list, where index soCa is the
    // envelope.
    m_tam.KGTmaxNoiLuc.resize(static_cast<size_t>(soCa) + 1);
    for (const TTruonghoptai& c : m.DsTruongHopTai) m_cb->addItem(QString::fromStdString(c.Tentai));
    m_cb->addItem(QString::fromUtf8(kBieuDoBao));
    // The upper bound is soCa and not soCa - 1 because the envelope follows the last case. The
    // clamps also keep the index and button lookups below within range when the caller passes old
    // values.
    m_THT = std::clamp(THT_BieuDo, 0, soCa);
    m_Bdnow = std::clamp(Bdnow, 0, 5);
    m_cb->setCurrentIndex(m_THT);
    m_dang->button(m_Bdnow)->setChecked(true);
    m_tuyChon->button(HienThiNL ? 1 : 0)->setChecked(true);
    TinhTyLeBieuDoNL(m_tam, m_Bdnow, m_THT);
    // A factor kept from an earlier use is shown again; one of magnitude 0.001 or less counts as
    // not set, and the automatic scale just computed is shown instead.
    m_txt->setText(QString::fromStdString(soBaLe(std::fabs(m_kq.HeSoTyLe) > 0.001 ? m_kq.HeSoTyLe : m_tam.TyLeBieuDo)));
    (m_kq.TyLeTuDong ? m_tuDong : m_heSo)->setChecked(true);
    // Set directly because the toggled signal is connected only on the next line and would miss
    // the initial choice.
    m_txt->setEnabled(m_heSo->isChecked());
    connect(m_heSo, &QRadioButton::toggled, m_txt, &QLineEdit::setEnabled);
    // Connected after the initial selection on purpose: an earlier connection would run
    // capNhatHeSo and overwrite the factor restored above.
    connect(m_cb, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        m_THT = i;
        capNhatHeSo();
    });
    // idClicked comes from the user's clicks and not from setChecked, so choosing the first
    // component in code does not trigger it.
    connect(m_dang, &QButtonGroup::idClicked, this, [this](int i) {
        m_Bdnow = i;
        capNhatHeSo();
    });
    connect(findChild<QPushButton*>("Bt_DongY"), &QPushButton::clicked, this, [this] { Bt_DongYClick(); });
    m_sanSang = true;
}

// Each change of case or component replaces the text with the new automatic scale, in manual mode
// too, so a factor has to be typed after those choices.
void TFormDoHoa_NoiLucThanh::capNhatHeSo() {
    TinhTyLeBieuDoNL(m_tam, m_Bdnow, m_THT);
    m_txt->setText(QString::fromStdString(soBaLe(m_tam.TyLeBieuDo)));
}

// The choices reach m_kq only here, so rejecting the dialog leaves its scale and maxima unchanged.
void TFormDoHoa_NoiLucThanh::Bt_DongYClick() {
    m_Bdnow = m_dang->checkedId();
    m_THT = m_cb->currentIndex();
    m_hienThiNL = m_tuyChon->checkedId() == 1;
    const double heSo = docSo(m_txt->text());
    m_kq.KGTmaxNoiLuc = m_tam.KGTmaxNoiLuc;
    // In automatic mode the scale comes from m_tam in full precision and not from the text, which
    // is rounded to three decimals.
    m_kq.TyLeBieuDo = m_heSo->isChecked() ? heSo : m_tam.TyLeBieuDo;
    // The number in the box is stored in both modes, and the next opening shows it again if it is
    // large enough.
    m_kq.HeSoTyLe = heSo;
    m_kq.TyLeTuDong = m_tuDong->isChecked();
    accept();
}

std::string TFormDoHoa_NoiLucThanh::tenTruongHop() const { return m_cb->currentText().toStdString(); }

void TFormDoHoa_NoiLucThanh::chonCuaSo(bool v2D, bool v3D) { chonNhomCuaSo(m_cuaSo, v2D, v3D); }
bool TFormDoHoa_NoiLucThanh::veCuaSo2D() const { return m_cuaSo->checkedId() != 1; }
bool TFormDoHoa_NoiLucThanh::veCuaSo3D() const { return m_cuaSo->checkedId() != 0; }

// --- Hiển thị chuyển vị phần tử

TFormDoHoa_ChuyenVi::TFormDoHoa_ChuyenVi(QWidget* parent) : QDialog(parent) {
    setObjectName("TFormDoHoa_ChuyenVi");
    setWindowTitle(QStringLiteral("Hiển thị chuyển vị phần tử"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    QComboBox* cb = danhSach(this, layout);
    for (const char* s : {"Tĩnh tải", "Hoạt tải 1", "Hoạt tải 2", "Gió phương X+", "Gió phương X-", "Gió phương Y+",
                          "Gió phương Y-", "Gió động X", "Gió động Y", "Động đất X", "Động đất Y", "Không tổ hợp"})
        cb->addItem(QString::fromUtf8(s));
    auto* tyLe = new QGroupBox(QStringLiteral("Tỷ lệ hiển thị"), this);
    auto* t = new QHBoxLayout(tyLe);
    auto* tuDong = new QRadioButton(QStringLiteral("Tự động "), tyLe);
    tuDong->setObjectName("RadTuDong");
    tuDong->setChecked(true);
    auto* heSo = new QRadioButton(QStringLiteral("Hệ số tỷ lệ"), tyLe);
    heSo->setObjectName("RadHSTiLe");
    auto* txt = new QLineEdit(QStringLiteral("0.000"), tyLe);
    txt->setObjectName("TxtHSTiLe");
    t->addWidget(tuDong);
    t->addWidget(heSo);
    t->addWidget(txt);
    layout->addWidget(tyLe);
    // Must come before the lookup below, which finds the accept button created here by its name.
    layout->addLayout(nutBam(this));
    // Displacements are not drawn: "Đồng ý" only closes the dialog.
    connect(findChild<QPushButton*>("Bt_DongY"), &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace kp
