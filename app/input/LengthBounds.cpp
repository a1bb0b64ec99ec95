/*
 * Converts lengths between metres and the project's unit and checks typed numbers against a range,
 * showing a refusal when they fall outside. The box readers share one path: parse the text, test
 * the bounds, warn at the box and return false, or write `out` and return true. A caller can
 * therefore keep its old value on false. cellInRange does the bounds step alone, for a grid value
 * parsed elsewhere.
 */
#include "app/input/LengthBounds.h"

#include "app/input/UnitLabels.h"
#include "shared/util/InputLimits.h"
#include "shared/util/ThongBao.h"

#include <QLineEdit>
#include <QTableWidget>

namespace kp::input {

// 10 m at 10 mm per unit gives 10 * 1000 / 10 = 1000 cm. A factor that is zero or negative counts
// as metres, which also avoids a division by zero.
double metTheoDonVi(double met, double HSmm) { return met * 1000.0 / (HSmm > 0 ? HSmm : 1000.0); }

std::string tenDonViDai(double HSmm) {
    if (HSmm == 1000) return "m";
    if (HSmm == 10) return "cm";
    return "mm";
}

double HSmmCua(DonViDai unit) {
    switch (unit) {
    case DonViDai::Met: return 1000;
    case DonViDai::Cm: return 10;
    case DonViDai::Mm: return 1;
    }
    return 1000;
}

// With a lower bound of 0 the text names the upper limit only; an empty `donVi` leaves no trailing
// space.
std::string ngoaiKhoang(const std::string& ten, double tu, double den, const std::string& donVi) {
    const std::string cuoi = ss(numberText(den)) + (donVi.empty() ? "" : " " + donVi);
    if (tu == 0) return ten + " phải nhỏ hơn hoặc bằng " + cuoi;
    return ten + " phải từ " + ss(numberText(tu)) + " đến " + cuoi;
}

std::string ngoaiKhoangTren(const std::string& ten, double tu, double den, const std::string& donVi) {
    return ten + " phải lớn hơn " + ss(numberText(tu)) + " và nhỏ hơn hoặc bằng " + ss(numberText(den)) +
           (donVi.empty() ? "" : " " + donVi);
}

namespace {

std::string tenHoacGiaTri(const QWidget* field) {
    const std::string ten = tenTruong(field);
    return ten.empty() ? std::string("Giá trị") : ten;
}

} // namespace

bool readInRange(QLineEdit* field, double tu, double den, const std::string& donVi, double& out, bool tuLoaiTru) {
    double v = 0;
    if (!readNumber(field->text(), v)) {
        warnAt(field, GiaTriNhapLoi, true);
        return false;
    }
    // A box that takes no sign says so of a negative value, as every such box does.
    if (v < 0 && khongAm(field)) return requireNotNegative(field, v);
    // The comparisons are written negated so that a NaN would count as outside. For 0 to 10 a
    // typed 0 passes, but with `tuLoaiTru` it is refused; the upper bound is allowed in both
    // cases.
    const bool duoi = tuLoaiTru ? !(v > tu) : !(v >= tu);
    if (duoi || !(v <= den)) {
        const std::string ten = tenHoacGiaTri(field);
        warnAt(field,
               tuLoaiTru ? ngoaiKhoangTren(ten, tu, den, donVi)
                         : ten + " phải từ " + ss(numberText(tu)) + " đến " + ss(numberText(den)) +
                               (donVi.empty() ? "" : " " + donVi),
               true);
        return false;
    }
    out = v + 0.0; // a typed -0 is kept as 0
    return true;
}

bool docTai(QLineEdit* edit, const std::string& DVMoiLuc, const std::string& DVMoiDai, int mu, double& out,
            bool perRadian) {
    const std::string luc = DVMoiLuc.empty() ? std::string("Ton") : DVMoiLuc;
    const std::string dai = DVMoiDai.empty() ? std::string("m") : DVMoiDai;
    // The limit is taken for the same force and length units that the message names, after the
    // defaults are filled in. `perRadian` changes only the unit text, not the limit.
    const double lonNhat = maxLoadInUnits(luc, dai, mu);
    double v = 0;
    if (!readNumber(edit->text(), v)) {
        warnAt(edit, GiaTriNhapLoi, true);
        return false;
    }
    // A box without sign names its range for a negative value too (a spring: 0 is free, nothing is below).
    const double tu = khongAm(edit) ? 0.0 : -lonNhat;
    if (!(v >= tu && v <= lonNhat)) {
        warnAt(edit,
               tenHoacGiaTri(edit) + " phải từ " + ss(numberText(tu)) + " đến " + ss(numberText(lonNhat)) + " " +
                   ss(donViTai(luc, dai, mu, perRadian)),
               true);
        return false;
    }
    out = v + 0.0; // a typed -0 is kept as 0
    return true;
}

bool readWholeInRange(QLineEdit* field, int tu, int den, int& out) {
    int v = 0;
    if (!readWholeNumber(field->text().trimmed(), v)) {
        warnAt(field, GiaTriNhapLoi, true);
        return false;
    }
    if (v < tu || v > den) {
        warnAt(field, tenHoacGiaTri(field) + " phải từ " + std::to_string(tu) + " đến " + std::to_string(den), true);
        return false;
    }
    out = v;
    return true;
}

bool cellInRange(QTableWidget* grid, int row, int column, const std::string& ten, double value, double tu,
                 double den, const std::string& donVi) {
    // Both bounds are allowed, and a NaN fails the test and is refused like a value outside.
    if (value >= tu && value <= den) return true;
    ThongBao(ngoaiKhoang(ten, tu, den, donVi));
    grid->setFocus();
    grid->setCurrentCell(row, column);
    return false;
}

} // namespace kp::input
