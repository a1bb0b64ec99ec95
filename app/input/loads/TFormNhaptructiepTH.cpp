/*
 * Builds one load combination from components, each a factor and a load case name in brackets, and
 * adds it to DsToHop2 or rewrites an existing row there. While the dialog is open the components
 * live only in the m_combo items, which show capitals and carry the user's spelling under
 * Qt::UserRole. The buttons add, remove or re-factor items, and accept joins the carried texts,
 * has them checked and only then writes to the model, so cancelling needs no undo.
 */
#include "app/input/loads/TFormNhaptructiepTH.h"

#include "app/input/LengthBounds.h"
#include "app/input/loads/ThanhPhanToHop.h"
#include "app/input/loads/ToHopTuDong.h"
#include "shared/util/InputLimits.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kp::input {

TFormNhaptructiepTH::TFormNhaptructiepTH(Model& model, int chonGrid, const HelpOpener& help, QWidget* parent)
    : QDialog(parent), m_model(model), m_chonGrid(chonGrid) {
    setObjectName("TFormNhaptructiepTH");
    const bool them = m_chonGrid < 0 || m_chonGrid >= static_cast<int>(m_model.DsToHop2.size());
    // Every index outside the list becomes -1, the one value that means a new combination in
    // accept and in the check it calls.
    if (them) m_chonGrid = -1;
    setWindowTitle(them ? QStringLiteral("Nhập trực tiếp tổ hợp") : QStringLiteral("Sửa tổ hợp"));

    m_ten = new QLineEdit(this);
    m_ten->setObjectName("TxtTenth");
    attachKeyFilter(m_ten, filterLocKyTuTen());
    m_load = new QListWidget(this);
    m_load->setObjectName("LstLoad");
    m_combo = new QListWidget(this);
    m_combo->setObjectName("LstCombo");
    m_combo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_heSo = new QLineEdit(QStringLiteral("1.000"), this);
    m_heSo->setObjectName("TxtHeso");
    setupNumberBox(m_heSo, 3, true);
    m_heSo->setAccessibleName(QStringLiteral("Hệ số TH")); // its label stands above it

    auto* chon = new QPushButton(QStringLiteral(">"), this);
    chon->setObjectName("Cmdchon");
    chon->setToolTip(QStringLiteral("Chuyển sang danh sách chọn"));
    auto* boChon = new QPushButton(QStringLiteral("<"), this);
    boChon->setObjectName("Cmdbochon");
    boChon->setToolTip(QStringLiteral("Chuyển sang trường hợp tải"));
    auto* update = new QPushButton(this);
    update->setObjectName("CmdUpdate");
    update->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    update->setToolTip(QStringLiteral("Cập nhật hệ số"));
    for (QPushButton* b : {chon, boChon, update}) b->setAutoDefault(false);

    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(chon);
    middle->addWidget(boChon);
    middle->addWidget(new QLabel(QStringLiteral("Hệ số TH"), this));
    middle->addWidget(m_heSo);
    middle->addWidget(update);
    middle->addStretch(1);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Tên tổ hợp"), this), 0, 0);
    grid->addWidget(m_ten, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Các trường hợp tải"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Danh sách chọn"), this), 1, 2);
    grid->addWidget(m_load, 2, 0);
    grid->addLayout(middle, 2, 1);
    grid->addWidget(m_combo, 2, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 2);

    const DialogButtons b = makeButtons(this, "BtnDongy", "BitBtn1", "Cmdtrogiup", "Menutohop.htm", help);
    connect(b.ok, &QPushButton::clicked, this, &TFormNhaptructiepTH::accept);
    connect(chon, &QPushButton::clicked, this, &TFormNhaptructiepTH::CmdchonClick);
    connect(boChon, &QPushButton::clicked, this, &TFormNhaptructiepTH::CmdbochonClick);
    connect(update, &QPushButton::clicked, this, &TFormNhaptructiepTH::CmdUpdateClick);
    // The buttons act on the rows remembered in m_loadChon and m_comboChon, not on the lists'
    // highlight, so code that moves the highlight must set these too.
    connect(m_load, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { m_loadChon = m_load->row(it); });
    connect(m_combo, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { chonThanhPhan(m_combo->row(it)); });
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(b.row);
    resize(560, 340);

    // Rows follow DsTruongHopTai2 in order, because CmdchonClick uses the row as an index into it.
    for (const TTruonghoptai& c : m_model.DsTruongHopTai2) m_load->addItem(qs("[" + vietHoaAZ(c.Tentai) + "]"));
    if (m_load->count() > 0) {
        // Selecting from code sends no click, so the remembered row is set by hand.
        m_load->setCurrentRow(0);
        m_loadChon = 0;
    }
    if (!them) {
        const TTohoptaitrong& t = m_model.DsToHop2[static_cast<std::size_t>(m_chonGrid)];
        // The list shows the components in capitals; each keeps the user's text, which OK writes back.
        for (const std::string& item : catThanhPhan(t.Thanhphan)) themThanhPhan(item);
        m_ten->setText(qs(vietHoaAZ(t.Tentohop)));
        if (m_combo->count() > 0) chonThanhPhan(0);
    }
    m_ten->setFocus();
}

// Every item needs both texts: the capitals are for display only, while accept and CmdUpdateClick
// read the carried one. The list owns the item.
void TFormNhaptructiepTH::themThanhPhan(const std::string& item) {
    auto* it = new QListWidgetItem(qs(vietHoaAZ(item)));
    it->setData(Qt::UserRole, qs(item));
    m_combo->addItem(it);
}

// Makes `row` the component the buttons act on and shows its factor, the text before the first
// space: "1.2 [TT]" gives "1.2". The row is stored before the range check, so the other methods
// check m_comboChon again before using it.
void TFormNhaptructiepTH::chonThanhPhan(int row) {
    m_comboChon = row;
    if (row < 0 || row >= m_combo->count()) return;
    // The list allows several highlighted rows; clearing leaves just the one the buttons act on.
    m_combo->clearSelection();
    m_combo->setCurrentRow(row);
    const QString text = m_combo->item(row)->text();
    m_heSo->setText(text.left(text.indexOf(u' ')));
}

// Negative factors are allowed, down to -MaxLoadFactor. On false `heSo` must not be used, and the
// callers return without changing the list.
bool TFormNhaptructiepTH::docHeSo(double& heSo) {
    // A factor within what a combination means; a number past it would make forces no member has.
    return readInRange(m_heSo, -MaxLoadFactor, MaxLoadFactor, "", heSo);
}

void TFormNhaptructiepTH::CmdchonClick() {
    if (m_loadChon < 0 || m_loadChon >= m_load->count()) return;
    double heSo = 0;
    if (!docHeSo(heSo)) return;
    // The name comes from the model and not from the list's text, which is in capitals and would
    // lose the user's spelling.
    const std::string item = m_model.DsTruongHopTai2.size() > static_cast<std::size_t>(m_loadChon)
                                 ? thanhPhan(heSo, m_model.DsTruongHopTai2[static_cast<std::size_t>(m_loadChon)].Tentai)
                                 : std::string();
    themThanhPhan(item);
    // The new component is last, and selecting it lets the update button change its factor at
    // once.
    chonThanhPhan(m_combo->count() - 1);
}

void TFormNhaptructiepTH::CmdbochonClick() {
    if (m_comboChon < 0 || m_comboChon >= m_combo->count()) return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete m_combo->takeItem(m_comboChon);
    // The component above becomes the chosen one: removing row 2 chooses row 1, removing row 0
    // chooses the new first row. Once the list is empty the index stays 0 and the range checks
    // stop both buttons.
    const int next = m_comboChon > 0 ? m_comboChon - 1 : 0;
    m_comboChon = next;
    if (m_combo->count() > 0) chonThanhPhan(next);
}

void TFormNhaptructiepTH::CmdUpdateClick() {
    if (m_comboChon < 0 || m_comboChon >= m_combo->count()) return;
    double heSo = 0;
    if (!docHeSo(heSo)) return;
    QListWidgetItem* it = m_combo->item(m_comboChon);
    const QString text = it->data(Qt::UserRole).toString();
    // Only the factor is replaced; everything from the bracket on is kept. From "1.1 [Gio]" the
    // part "[Gio]" remains, and the new factor and a space go in front of it.
    const std::string item = norvikcsdl::formatFactor(heSo) + ' ' + ss(text.mid(text.indexOf(u'[')));
    it->setText(qs(vietHoaAZ(item)));
    it->setData(Qt::UserRole, qs(item));
    // Choosing the row again shows the factor as it was formatted into the component.
    chonThanhPhan(m_comboChon);
}

void TFormNhaptructiepTH::accept() {
    std::string ten = ss(m_ten->text());
    // The name shown in capitals and left as it was keeps the user's spelling.
    if (m_chonGrid >= 0 && static_cast<std::size_t>(m_chonGrid) < m_model.DsToHop2.size()) {
        // A combination stored as "Th1" is shown as "TH1"; if the field still reads "TH1", "Th1"
        // is put back before the check and the write.
        const std::string& cu = m_model.DsToHop2[static_cast<std::size_t>(m_chonGrid)].Tentohop;
        if (ten == vietHoaAZ(cu)) ten = cu;
    }
    // Joins the components in list order, for example "1.1 [TT] + 1.2 [HT]", the form that
    // catThanhPhan splits again when the combination is next opened.
    std::string text;
    for (int i = 0; i < m_combo->count(); ++i)
        text += (i ? " + " : "") + ss(m_combo->item(i)->data(Qt::UserRole).toString());
    const std::string msg = kiemTraToHop(m_model.DsToHop2, m_chonGrid, ten, text);
    if (!msg.empty()) {
        // The start of the message decides where the warning appears: "Bạn chưa" or "Tên tổ hợp"
        // points at the name, anything else at the components. Keep these beginnings in step with
        // kiemTraToHop. Returning without QDialog::accept leaves the dialog open with the entries
        // intact.
        const bool tenLoi = msg.rfind("Bạn chưa", 0) == 0 || msg.rfind("Tên tổ hợp", 0) == 0;
        warnAt(tenLoi ? static_cast<QWidget*>(m_ten) : m_combo, msg, tenLoi);
        return;
    }
    if (m_chonGrid < 0) {
        TTohoptaitrong t;
        t.Tentohop = ten;
        t.Thanhphan = text;
        // A new combination starts shown and ticked. The edit branch below leaves these marks as
        // they were and replaces only name and components.
        t.HienThi = t.Chon = t.TuDong = true;
        m_model.DsToHop2.push_back(std::move(t));
    } else {
        TTohoptaitrong& t = m_model.DsToHop2[static_cast<std::size_t>(m_chonGrid)];
        t.Tentohop = ten;
        t.Thanhphan = text;
    }
    QDialog::accept();
}

} // namespace kp::input
