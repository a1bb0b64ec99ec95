#pragma once
// What every model input dialog shares: the keystroke filters attached to edits and editable combo boxes,
// the number boxes that follow the project's length unit, the button row ("Đồ&ng ý" the default button,
// "&Hủy bỏ", "&Trợ giúp"), warnings that focus the field at fault, and the text conversions between the
// model's UTF-8 strings and the widgets' QStrings.
//
// A dialog is a QDialog built in code with layouts; every control's objectName is its control name. It
// edits a copy of what it shows and gives it back on OK, so that Cancel (the button, Escape or closing the
// window) changes nothing.

#include "shared/util/InputLimits.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QAbstractItemDelegate;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QObject;
class QPushButton;
class QTableWidget;
class QWidget;

namespace kp::input {

// Opens one topic of the program's help ("MenuThietke.htm", ...). The shell hands its help opener to the
// commands; an empty opener makes the help buttons do nothing.
using HelpOpener = std::function<void(const std::string& topic)>;

// The program's help opener, installed once by the main window; help buttons given no opener of their own
// use it. Installing an empty opener removes it.
void setProgramHelpOpener(HelpOpener opener);

// The message of a number text that passes the emptiness checks but is not a number.
inline constexpr const char* GiaTriNhapLoi = "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!";

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }

// ---- keystroke filters -----------------------------------------------------------------------------

// A keystroke filter: given the box's current text and the typed character, the character the box
// receives (the typed one or its stand-in: the point for a typed decimal comma, "-" for "−") or 0 to refuse
// the keystroke, which the box then says in a tip naming the character. The number filters keep the minus
// in every box; a box whose value must not be negative refuses it on OK, naming the box. Only typed
// printable characters pass through a filter; control keys (Enter, Escape, Backspace, arrows) always reach
// the box and the dialog.
// Pasted text is not filtered, which is why every number is converted again on OK.
using KeyFilter = std::function<char16_t(QStringView text, char16_t key)>;

// The filters of shared/util/LocKyTu.h as KeyFilters.
KeyFilter filterLocKyTuTen();
KeyFilter filterChiNhapSoNguyen();
KeyFilter filterKhongNhapDauPhay();
KeyFilter filterKhongNhapDauPhayVaTru();
KeyFilter filterChiNhapSoThuc();
KeyFilter filterChiNhapSoThucCombo();

// Attaches `filter` to the edit, or to the edit of an editable combo box. A later call replaces it.
void attachKeyFilter(QLineEdit* edit, KeyFilter filter);
void attachKeyFilter(QComboBox* box, KeyFilter filter);

// An item delegate for a grid (the whole grid or some of its columns) whose cell editors take `filter`;
// otherwise a plain styled delegate. Owned by `parent`, usually the grid.
QAbstractItemDelegate* keyFilterDelegate(QObject* parent, KeyFilter filter);

// ---- number boxes ----------------------------------------------------------------------------------

// Length unit of the project (TCongtrinh::DVMoiDai, compared upper-cased): "MM" millimetres, "CM"
// centimetres, anything else metres.
enum class DonViDai { Met, Cm, Mm };
DonViDai donViDai(const std::string& DVMoiDai);
// Decimals a length box shows and accepts: metres 3, centimetres 1, millimetres 0 (whole numbers).
int soChuSoLe(DonViDai unit);

// Makes `edit` a number box: digits, the decimal point "." (a typed comma gives it), a minus sign in front
// and, when `decimals` is above 0, at most `decimals` digits after the point. A second point goes in, and a
// point in a box of whole numbers, so that such a text is read as typed or refused on OK, never read as
// another number. Without `signedValue` the box stands for a value that must not be negative: the typed
// minus still goes in (dropping it would read "-0.3" as 0.3) and readBox refuses the value on OK by the
// box's name. Whatever the user's locale, the point is ".". A refused key is named in a tip.
void setupNumberBox(QLineEdit* edit, int decimals, bool signedValue);
// A number box for a length in the project's unit.
void setupLengthBox(QLineEdit* edit, DonViDai unit, bool signedValue = false);
// `value` written with the decimals of `unit` ("0.220", "22.0", "220").
QString lengthText(double value, DonViDai unit);
// `value` in the program's shortest form with "." and without an exponent ("0.22", "2700000", "0.00001").
QString numberText(double value);

// Reads the text of a number box as a finite number: the decimal point ".", or a single decimal comma
// ("2,5" is 2.5), "−" or "-" as the minus sign, blanks around; false when it is none, thousands
// separators included ("1,250.5").
bool readNumber(const QString& text, double& out);
// Reads a whole number (an optional sign, "−" included, and digits only); false otherwise.
bool readWholeNumber(const QString& text, int& out);
// The number of `text` as readNumber reads it, 0 when it is none.
double readNumberOrZero(const QString& text);

// ---- messages --------------------------------------------------------------------------------------

// Shows `text` with ThongBao (caption "Thông báo") and focuses `field`; with `selectAll` the field's whole
// text is selected. The dialog stays open. GiaTriNhapLoi is followed by the name of the field
// ("\rÔ nhập: " and tenTruong), so that the user knows which value to correct.
void warnAt(QWidget* field, const std::string& text, bool selectAll = false);

// The name a user sees for `field`: its accessible name when it has one (a field whose label is a column
// head or a row number), else the text of the label whose buddy it is, else of the label left of it in its
// grid or row; without "&", blanks and a trailing ":". Empty when there is none.
std::string tenTruong(const QWidget* field);

// The name a user sees for the cell (row, column) of `grid`: its column's head and its row, counted from 1
// ("Chiều dài ở hàng 2").
std::string tenOLuoi(const QTableWidget* grid, int row, int column);
// Shows `text` with ThongBao followed by "\rÔ nhập: " and the cell's name (tenOLuoi), and makes the cell
// current with the grid focused. The dialog stays open.
void warnAtCell(QTableWidget* grid, int row, int column, const std::string& text);
// Reads the number of a grid cell on OK: an empty cell or a text that is no number is refused with
// GiaTriNhapLoi naming the cell, a negative value with `notNegative` with "<cell> không được âm"; `out` is
// written only when the value is accepted.
bool readCell(QTableWidget* grid, int row, int column, double& out, bool notNegative);

// The line that names `field` under a message: "\rÔ nhập: " and tenTruong, empty when it has no name.
std::string oNhap(const QWidget* field);

// The largest distance, level or storey height the program takes, in metres: no building comes near it,
// and a number beyond it (1e300) would break the grid built from it.
inline constexpr double kDoDaiLonNhatMet = MaxDistanceMetres;

// Reads a length box on OK as a number from 0 to `lonNhat` (in the box's unit, named `donVi` in the
// message): a text that is no finite number ("1e309", "1,250.5", "abc") is refused with "<tenTruong> không
// phải là số", a negative number with "<tenTruong> phải là một số không âm", a larger one with
// "<tenTruong> phải nhỏ hơn hoặc bằng <lonNhat> <donVi>"; `out` is written only when the value is accepted.
bool readLength(QLineEdit* field, double lonNhat, const std::string& donVi, double& out);

// A quantity that must be positive (a modulus, a strength, a size): a value at or below zero is refused at
// `field` with "<tenTruong> phải lớn hơn 0" and false is returned.
bool requirePositive(QWidget* field, double value);

// A quantity that must not be negative (a distance, a factor, a count): a value below zero is refused at
// `field` with "<tenTruong> không được âm" and false is returned.
bool requireNotNegative(QWidget* field, double value);

// The mark of a box whose value must not be negative: number boxes set up without a sign carry it
// (setupNumberBox), other boxes (an edit with a plain key filter, an editable combo box) are marked with
// markNotNegative. Readers (readBox and the dialogs' own) refuse a negative value in a marked box by its
// name.
inline constexpr const char* kKhongAm = "kpKhongAm";
void markNotNegative(QWidget* field);
bool khongAm(const QWidget* field);

// Reads the number of a number box on OK: a text that is no number is refused with GiaTriNhapLoi naming
// the box, a negative value in a box set up without a sign with requireNotNegative; `out` is written only
// when the value is accepted.
bool readBox(QLineEdit* edit, double& out);

// A field that must not be left blank and the warning shown when it is.
struct RequiredField {
    QWidget* field = nullptr; // a QLineEdit or a QComboBox; null when the field does not apply
    std::string message;
};
// Checks the fields in order: warns at the first whose text is blank once trimmed and returns false;
// true when every field is filled.
bool requireFilled(std::initializer_list<RequiredField> fields);

// ---- buttons ---------------------------------------------------------------------------------------

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* help = nullptr;
    QHBoxLayout* row = nullptr; // the three buttons, right-aligned
};

// The button row of a dialog: "Đồ&ng ý" (default button, Enter), "&Hủy bỏ" (rejects the dialog, as
// Escape does) and "&Trợ giúp", named `okName`, `cancelName`, `helpName`. The OK button is left
// unconnected for the dialog to connect its checks. With a non-empty `helpTopic` the help button calls
// `help` with it (the program's help opener when `help` is empty); otherwise it has no action.
DialogButtons makeButtons(QDialog* dialog, const char* okName, const char* cancelName, const char* helpName,
                          const std::string& helpTopic = {}, const HelpOpener& help = {});

// ---- definition lists ------------------------------------------------------------------------------

// A button of the column beside a definition list: its text, its objectName and what a click does.
struct SideButton {
    QString text;
    const char* name = nullptr;
    std::function<void()> clicked;
};

struct ListDialogParts {
    std::vector<QPushButton*> side; // the side buttons, in the order given
    DialogButtons buttons;
};

// The framed list of a definition dialog: a group box titled `title` holding a list named `listName`.
struct GroupedList {
    QWidget* group = nullptr; // the frame, a QGroupBox
    QListWidget* list = nullptr;
};
GroupedList makeGroupedList(QDialog* dialog, const QString& title, const char* listName);

// Lays a definition dialog out: `main` (the framed list or a grid) on the left taking the spare width,
// the `side` buttons stacked at the top beside it (never default buttons, so Enter stays with OK), and
// the button row of makeButtons below; OK accepts the dialog. Create `main` before calling, so that Tab
// runs from it through the side buttons to the button row.
ListDialogParts layoutListDialog(QDialog* dialog, QWidget* main, const std::vector<SideButton>& side,
                                 const char* okName, const char* cancelName, const char* helpName,
                                 const std::string& helpTopic = {}, const HelpOpener& help = {});

// Selects the first item of `box` equal to `text` ignoring case (Vietnamese letters included) and returns
// its position; no change and -1 when none is equal.
int selectItem(QComboBox* box, const QString& text);

} // namespace kp::input
