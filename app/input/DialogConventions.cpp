/*
 * Takes the text a user types from keystroke to model value. A filter object on the edit passes,
 * replaces or refuses a typed character, and on OK the readers convert the whole text again and
 * write their result only once it is accepted. The two stages share properties set on the widget:
 * the reason for a refused key, and the mark of a value that must not be negative. Refusals on OK
 * go through a message that names the field or cell and then focuses it. The remaining functions
 * build the button row and the list layout of a dialog and select combo box items.
 */
#include "app/input/DialogConventions.h"

#include "shared/model/TenGiongNhau.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/LocKyTu.h"
#include "shared/util/ThongBao.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <cctype>
#include <cmath>
#include <charconv>
#include <system_error>

namespace kp::input {

namespace {

// The property a key filter sets on its box to say why it refused a character it takes elsewhere.
constexpr const char* kLyDoTuChoi = "kpLyDoTuChoiKyTu";

// Event filter that passes typed printable characters through a KeyFilter. Owned by the edit.
class KeyFilterObject final : public QObject {
public:
    // The edit is also the QObject parent, so the filter dies with it and m_edit never outlives
    // its widget.
    KeyFilterObject(QLineEdit* edit, KeyFilter filter) : QObject(edit), m_edit(edit), m_filter(std::move(filter)) {}

    // Returning false lets the event go on to the edit; returning true swallows it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || watched != m_edit) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Enter arrives here as 13, Backspace as 8 and Delete as 127, so they reach the box
        // whatever the filter says.
        if (text.size() != 1 || text.at(0).unicode() < 32 || text.at(0).unicode() == 127) {
            return false; // control keys and keys without text
        }
        const char16_t c = text.at(0).unicode();
        const char16_t kept = m_filter(m_edit->text(), c);
        // An unchanged character is left to the edit itself, which replaces the selection and
        // emits its signals as usual.
        if (kept == c) return false;
        if (kept == 0) {
            // A refused character is said, never dropped unseen: the user sees which key did not go in, or,
            // when the character is refused for where it would stand, why (the filter leaves the reason on
            // the box).
            const QString why = m_edit->property(kLyDoTuChoi).toString();
            // The reason is cleared once read; otherwise the next key refused without a reason
            // would show this old one.
            m_edit->setProperty(kLyDoTuChoi, QVariant());
            const QString tip = !why.isEmpty() ? why : QStringLiteral("Không dùng được ký tự \"%1\" ở ô này").arg(QChar(c));
            QToolTip::showText(m_edit->mapToGlobal(QPoint(0, m_edit->height())), tip, m_edit);
            return true;
        }
        // The stand-in of the typed character (the decimal point for a comma) is typed in its place, through
        // the box's own key handling (its signals and checks) and this filter again, which keeps it.
        QKeyEvent standIn(QEvent::KeyPress, kept < 128 ? static_cast<int>(kept) : Qt::Key_unknown, key->modifiers(),
                          QString(QChar(kept)), key->isAutoRepeat(), static_cast<quint16>(key->count()));
        // sendEvent runs the handlers before it returns and does not take ownership, so the event
        // can live on the stack. The nested call must find its character kept: "," becomes ".",
        // and "." has to come back as ".". A filter that turned two characters into each other
        // would recurse without end.
        QCoreApplication::sendEvent(m_edit, &standIn);
        // The typed key is swallowed, or the box would receive both the comma and the point.
        return true;
    }

private:
    QLineEdit* m_edit;
    KeyFilter m_filter;
};

// Keeps one filter per edit: two installed together would both judge each key.
void install(QLineEdit* edit, KeyFilter filter) {
    for (QObject* child : edit->children()) {
        // KeyFilterObject has no Q_OBJECT macro, so qobject_cast cannot be used to find it.
        if (auto* old = dynamic_cast<KeyFilterObject*>(child)) {
            edit->removeEventFilter(old);
            delete old;
        }
    }
    edit->installEventFilter(new KeyFilterObject(edit, std::move(filter)));
}

} // namespace

// The factories adapt plain functions to the KeyFilter signature. Those that judge the key alone
// drop the box's text; the two SoThuc ones pass it on.
KeyFilter filterLocKyTuTen() {
    return [](QStringView, char16_t k) { return LocKyTuTen(k); };
}
KeyFilter filterChiNhapSoNguyen() {
    return [](QStringView, char16_t k) { return ChiNhapSoNguyen(k); };
}
KeyFilter filterKhongNhapDauPhay() {
    return [](QStringView, char16_t k) { return KhongNhapDauPhay(k); };
}
KeyFilter filterKhongNhapDauPhayVaTru() {
    return [](QStringView, char16_t k) { return KhongNhapDauPhayVaTru(k); };
}
KeyFilter filterChiNhapSoThuc() {
    return [](QStringView t, char16_t k) { return ChiNhapSoThuc(t, k); };
}
KeyFilter filterChiNhapSoThucCombo() {
    return [](QStringView t, char16_t k) { return ChiNhapSoThucCombo(t, k); };
}

void attachKeyFilter(QLineEdit* edit, KeyFilter filter) {
    if (edit) {
        install(edit, std::move(filter));
    }
}

// A combo box has a line edit only while it is editable, so make it editable before calling;
// otherwise nothing is attached.
void attachKeyFilter(QComboBox* box, KeyFilter filter) {
    if (box && box->lineEdit()) {
        install(box->lineEdit(), std::move(filter));
    }
}

namespace {

class KeyFilterDelegate final : public QStyledItemDelegate {
public:
    KeyFilterDelegate(QObject* parent, KeyFilter filter) : QStyledItemDelegate(parent), m_filter(std::move(filter)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        // The view asks for an editor each time a cell is edited, so each one gets its own copy of
        // the filter. Editors that are not line edits, such as a spin box for an integer cell,
        // stay unfiltered.
        if (auto* e = qobject_cast<QLineEdit*>(w)) attachKeyFilter(e, m_filter);
        return w;
    }

private:
    KeyFilter m_filter;
};

} // namespace

QAbstractItemDelegate* keyFilterDelegate(QObject* parent, KeyFilter filter) {
    return new KeyFilterDelegate(parent, std::move(filter));
}

// The comparison is exact after upper-casing: "mm" gives millimetres, but "mm" with a blank beside
// it falls through to metres. The cast to unsigned char is needed because toupper is undefined for
// negative values.
DonViDai donViDai(const std::string& DVMoiDai) {
    std::string u;
    for (char c : DVMoiDai) {
        u += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (u == "MM") return DonViDai::Mm;
    if (u == "CM") return DonViDai::Cm;
    return DonViDai::Met;
}

int soChuSoLe(DonViDai unit) {
    switch (unit) {
    case DonViDai::Mm: return 0;
    case DonViDai::Cm: return 1;
    case DonViDai::Met: break;
    }
    return 3;
}

// The mark is written in both cases, so setting a box up again with a sign removes an earlier
// mark. The lambda may hold the bare pointer because the filter that stores it belongs to the
// edit.
void setupNumberBox(QLineEdit* edit, int decimals, bool signedValue) {
    edit->setProperty(kKhongAm, !signedValue);
    attachKeyFilter(edit, [edit, decimals](QStringView text, char16_t typed) -> char16_t {
        const char16_t k = KyTuSo(typed); // the comma gives the point
        if (k == 0) return 0;
        // The text as it would be after the keystroke replaces the selection at the cursor.
        QString after = text.toString();
        int at = edit->cursorPosition();
        // The cursor can stand at either end of a selection, so the insertion point is taken from
        // its start. With "2." selected in "12.5", typing 3 is judged as "15" with the 3 going in
        // at 1, giving "135".
        if (edit->hasSelectedText()) {
            at = edit->selectionStart();
            after.remove(at, edit->selectedText().size());
        }
        // The sign goes in front, once, in every box: one whose value must not be negative refuses it on OK
        // by name (readBox), as it does a pasted one, and never reads "-0.3" as 0.3.
        const auto refuse = [edit](const QString& why) {
            edit->setProperty(kLyDoTuChoi, why);
            return char16_t(0);
        };
        if (k == u'-') {
            // The selection is already gone from `after`, so typing "-" over a selected "-5" is
            // accepted.
            if (after.contains(u'-')) return refuse(QStringLiteral("Ô này đã có dấu \"-\""));
            return at == 0 ? k : refuse(QStringLiteral("Dấu \"-\" chỉ đứng ở đầu số"));
        }
        if (k != u'.' && (k < u'0' || k > u'9')) return 0;
        // With the cursor before "-5", a typed 3 would make "3-5".
        if (at == 0 && after.startsWith(u'-')) // nothing before the sign
            return refuse(QStringLiteral("Không nhập được trước dấu \"-\""));
        after.insert(at, QChar(k));
        // A second separator goes in ("1,250.5" is refused on OK, never read as 1.2505), and so does a point
        // in a box of whole numbers ("22.5" mm is read as typed, never as 225); with one point, a box with
        // decimals takes as many as it stands for.
        const qsizetype point = after.indexOf(u'.');
        // With three decimals, a 4 typed after "0.125" leaves 6 - 1 - 1 = 4 digits behind the
        // point and is refused, while a 1 typed in front gives "10.125" and passes. A point is
        // held to the same count: put after the 1 of "12345" it would leave four digits.
        if (decimals > 0 && point >= 0 && after.count(u'.') == 1 && after.size() - point - 1 > decimals)
            return refuse(QStringLiteral("Ô này nhận nhiều nhất %1 chữ số sau dấu thập phân").arg(decimals));
        return k;
    });
}

void setupLengthBox(QLineEdit* edit, DonViDai unit, bool signedValue) {
    setupNumberBox(edit, soChuSoLe(unit), signedValue);
}

QString lengthText(double value, DonViDai unit) { return qs(SoSangChuoi(soChuSoLe(unit), value)); }

QString numberText(double value) {
    // The general form, written without an exponent: a text box shows 2700000 and 0.00001.
    const std::string general = formatNumber(value);
    if (general.find('e') == std::string::npos) return qs(general);
    double rounded = 0;
    // Reading the text back, rather than writing `value` itself, keeps the digits formatNumber
    // chose; only the notation changes.
    std::from_chars(general.data(), general.data() + general.size(), rounded);
    // The longest doubles in fixed notation, near 1e308 or 1e-308, take under 330 characters.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed);
    return r.ec == std::errc() ? QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf)) : qs(general);
}

// The finite check stops an infinity or NaN from reaching the model. On failure `out` keeps its
// old value.
bool readNumber(const QString& text, double& out) {
    double v = 0;
    if (!parseNumber(ss(VanBanSo(text)), v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The result does not tell a typed 0 from unreadable text; use readNumber where that matters.
double readNumberOrZero(const QString& text) {
    double v = 0;
    return readNumber(text, v) ? v : 0;
}

// toInt also fails on an empty text and on a value outside the range of int, such as 3000000000,
// so neither is cut to a wrong number.
bool readWholeNumber(const QString& text, int& out) {
    const QString t = VanBanSo(text);
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (!ok) return false;
    out = v;
    return true;
}

std::string tenTruong(const QWidget* field) {
    if (!field) return {};
    if (!field->accessibleName().isEmpty()) return ss(field->accessibleName());
    if (!field->parentWidget()) return {};
    // Blanks are trimmed before the colon is looked for and again after it is cut, so "&Tên :"
    // gives "Tên".
    auto clean = [](QString t) {
        t.remove(QLatin1Char('&'));
        t = t.trimmed();
        if (t.endsWith(QLatin1Char(':'))) t.chop(1);
        return ss(t.trimmed());
    };
    // A label whose buddy is the field.
    for (const QLabel* l : field->parentWidget()->findChildren<QLabel*>()) {
        if (l->buddy() == field && !l->text().isEmpty()) return clean(l->text());
    }
    // The label left of the field in the layout that holds it.
    for (const QLayout* layout : field->parentWidget()->findChildren<QLayout*>()) {
        // findChildren also returns nested layouts, while indexOf looks only at a layout's own
        // items, so the search settles on the layout that holds the field directly.
        const int at = layout->indexOf(const_cast<QWidget*>(field));
        if (at < 0) continue;
        if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
            // The walk passes over empty cells and other widgets, so in a row of one label and two
            // boxes both boxes take that label's name.
            for (int c = column - 1; c >= 0; --c) {
                const QLayoutItem* item = grid->itemAtPosition(row, c);
                if (const auto* l = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr)
                    return clean(l->text());
            }
        } else if (at > 0) {
            // In other layouts only the item just before the field counts; a spacer or another box
            // there leaves the field without a name.
            const QLayoutItem* item = layout->itemAt(at - 1);
            if (const auto* l = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr) return clean(l->text());
        }
        break;
    }
    return {};
}

std::string tenOLuoi(const QTableWidget* grid, int row, int column) {
    // A null grid or a column without a head item falls back to the column's number: column 2
    // becomes "Cột 3".
    const QTableWidgetItem* head = grid ? grid->horizontalHeaderItem(column) : nullptr;
    QString ten = head ? head->text().trimmed() : QString();
    if (ten.isEmpty()) ten = QStringLiteral("Cột ") + QString::number(column + 1);
    return ss(ten + QStringLiteral(" ở hàng ") + QString::number(row + 1));
}

void warnAtCell(QTableWidget* grid, int row, int column, const std::string& text) {
    ThongBao(text + "\rÔ nhập: " + tenOLuoi(grid, row, column));
    if (!grid) return;
    grid->setFocus();
    grid->setCurrentCell(row, column);
}

bool readCell(QTableWidget* grid, int row, int column, double& out, bool notNegative) {
    const QTableWidgetItem* item = grid->item(row, column);
    double v = 0;
    // A cell that was never filled has no item at all, so a null item is treated as a wrong entry.
    if (!item || !readNumber(item->text(), v)) {
        warnAtCell(grid, row, column, GiaTriNhapLoi);
        return false;
    }
    if (notNegative && v < 0) {
        // This message already starts with the cell's name, so it bypasses warnAtCell, which would
        // add the name again.
        ThongBao(tenOLuoi(grid, row, column) + " không được âm");
        grid->setFocus();
        grid->setCurrentCell(row, column);
        return false;
    }
    out = v;
    return true;
}

bool requireNotNegative(QWidget* field, double value) {
    // Negative zero is not below zero, so "-0" passes.
    if (!(value < 0)) return true;
    const std::string ten = tenTruong(field);
    warnAt(field, (ten.empty() ? std::string("Giá trị") : ten) + " không được âm", true);
    return false;
}

void markNotNegative(QWidget* field) {
    if (field) field->setProperty(kKhongAm, true);
}

// A property that was never set reads as false, so an unmarked box accepts negative values.
bool khongAm(const QWidget* field) { return field && field->property(kKhongAm).toBool(); }

bool readBox(QLineEdit* edit, double& out) {
    double v = 0;
    if (!readNumber(edit->text(), v)) {
        warnAt(edit, GiaTriNhapLoi, true);
        return false;
    }
    if (khongAm(edit) && !requireNotNegative(edit, v)) return false;
    out = v;
    return true;
}

// Negative values are refused whether or not the box is marked. The limit itself is accepted: with
// 5000 and "mm", 5000 passes and 5001 is refused. The caller must give `lonNhat` in the unit the
// box shows, since nothing is converted here.
bool readLength(QLineEdit* field, double lonNhat, const std::string& donVi, double& out) {
    const std::string ten = tenTruong(field);
    const std::string truong = ten.empty() ? std::string("Giá trị") : ten;
    double v = 0;
    if (!readNumber(field->text(), v)) {
        warnAt(field, truong + " không phải là số", true);
        return false;
    }
    if (v < 0) {
        warnAt(field, truong + " phải là một số không âm", true);
        return false;
    }
    if (v > lonNhat) {
        warnAt(field, truong + " phải nhỏ hơn hoặc bằng " + ss(numberText(lonNhat)) + " " + donVi, true);
        return false;
    }
    out = v;
    return true;
}

// The test is written as "above zero", so a NaN is refused along with zero.
bool requirePositive(QWidget* field, double value) {
    if (value > 0) return true;
    const std::string ten = tenTruong(field);
    warnAt(field, (ten.empty() ? std::string("Giá trị") : ten) + " phải lớn hơn 0", true);
    return false;
}

std::string oNhap(const QWidget* field) {
    const std::string ten = tenTruong(field);
    return ten.empty() ? std::string() : "\rÔ nhập: " + ten;
}

void warnAt(QWidget* field, const std::string& text, bool selectAll) {
    // The text is compared by content. Other messages are shown as given, so their callers put the
    // field's name in themselves.
    ThongBao(text == GiaTriNhapLoi ? text + oNhap(field) : text);
    if (!field) return;
    field->setFocus();
    QLineEdit* edit = qobject_cast<QLineEdit*>(field);
    if (!edit) {
        // A combo box that is not editable gives no line edit; it is focused and nothing is
        // selected.
        if (auto* box = qobject_cast<QComboBox*>(field)) edit = box->lineEdit();
    }
    if (edit && selectAll) edit->selectAll();
}

bool requireFilled(std::initializer_list<RequiredField> fields) {
    for (const RequiredField& f : fields) {
        QString text;
        if (auto* edit = qobject_cast<QLineEdit*>(f.field)) {
            text = edit->text();
        } else if (auto* box = qobject_cast<QComboBox*>(f.field)) {
            text = box->currentText();
        } else {
            // A null field fails both casts and lands here, which is how a field that does not
            // apply is skipped.
            continue;
        }
        if (text.trimmed().isEmpty()) {
            warnAt(f.field, f.message);
            return false;
        }
    }
    return true;
}

namespace {
HelpOpener& programHelpOpener() {
    // Created on first use and kept for the whole run; it is empty until an opener is installed.
    static HelpOpener opener;
    return opener;
}
} // namespace

void setProgramHelpOpener(HelpOpener opener) { programHelpOpener() = std::move(opener); }

DialogButtons makeButtons(QDialog* dialog, const char* okName, const char* cancelName, const char* helpName,
                          const std::string& helpTopic, const HelpOpener& help) {
    DialogButtons b;
    b.ok = new QPushButton(QStringLiteral("Đồ&ng ý"), dialog);
    b.ok->setObjectName(okName);
    b.ok->setDefault(true);
    b.ok->setAutoDefault(true);
    b.cancel = new QPushButton(QStringLiteral("&Hủy bỏ"), dialog);
    b.cancel->setObjectName(cancelName);
    // Push buttons in a dialog are auto-default unless told otherwise, and a focused one takes
    // Enter over from the default button.
    b.cancel->setAutoDefault(false);
    b.help = new QPushButton(QStringLiteral("&Trợ giúp"), dialog);
    b.help->setObjectName(helpName);
    b.help->setAutoDefault(false);
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    if (!helpTopic.empty()) {
        // The topic and opener are captured by copy because the click comes long after these
        // reference parameters may be gone.
        QObject::connect(b.help, &QPushButton::clicked, dialog, [help, helpTopic] {
            if (help) {
                help(helpTopic);
            } else if (const HelpOpener& program = programHelpOpener()) {
                program(helpTopic);
            }
        });
    }
    // The row has no parent yet; the caller must add it to a layout, which then owns it.
    b.row = new QHBoxLayout;
    b.row->addStretch(1);
    b.row->addWidget(b.ok);
    b.row->addWidget(b.cancel);
    b.row->addWidget(b.help);
    return b;
}

GroupedList makeGroupedList(QDialog* dialog, const QString& title, const char* listName) {
    GroupedList g;
    auto* group = new QGroupBox(title, dialog);
    g.group = group;
    auto* gl = new QVBoxLayout(group);
    // The list starts as a child of the dialog and moves under the group box when added to its
    // layout. The caller still has to place the group itself.
    g.list = new QListWidget(dialog);
    g.list->setObjectName(listName);
    gl->addWidget(g.list);
    return g;
}

ListDialogParts layoutListDialog(QDialog* dialog, QWidget* main, const std::vector<SideButton>& side,
                                 const char* okName, const char* cancelName, const char* helpName,
                                 const std::string& helpTopic, const HelpOpener& help) {
    ListDialogParts parts;
    auto* column = new QVBoxLayout;
    for (const SideButton& s : side) {
        auto* button = new QPushButton(s.text, dialog);
        button->setObjectName(s.name);
        button->setAutoDefault(false);
        // An empty function would throw when called, so a button without an action stays
        // unconnected.
        if (s.clicked) QObject::connect(button, &QPushButton::clicked, dialog, s.clicked);
        column->addWidget(button);
        parts.side.push_back(button);
    }
    column->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(main, 1);
    body->addLayout(column);
    parts.buttons = makeButtons(dialog, okName, cancelName, helpName, helpTopic, help);
    // accept is virtual, so a dialog that overrides it runs its own checks on this click.
    QObject::connect(parts.buttons.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    // This becomes the dialog's own layout, so the dialog must not have one already.
    auto* top = new QVBoxLayout(dialog);
    top->addLayout(body);
    top->addLayout(parts.buttons.row);
    return parts;
}

int selectItem(QComboBox* box, const QString& text) {
    const std::string t = ss(text);
    for (int i = 0; i < box->count(); ++i) {
        if (TenGiongNhau(ss(box->itemText(i)), t)) {
            // When the selection changes, slots connected to the box run before this function
            // returns.
            box->setCurrentIndex(i);
            return i;
        }
    }
    return -1;
}

} // namespace kp::input
