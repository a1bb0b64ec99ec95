#include "app/input/LengthBounds.h"

#include "shared/util/ThongBao.h"

#include <QTableWidget>

namespace kp::input {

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

std::string ngoaiKhoang(const std::string& ten, double tu, double den, const std::string& donVi) {
    const std::string cuoi = ss(numberText(den)) + " " + donVi;
    if (tu == 0) return ten + " phải nhỏ hơn hoặc bằng " + cuoi;
    return ten + " phải từ " + ss(numberText(tu)) + " đến " + cuoi;
}

bool cellInRange(QTableWidget* grid, int row, int column, const std::string& ten, double value, double tu,
                 double den, const std::string& donVi) {
    if (value >= tu && value <= den) return true;
    ThongBao(ngoaiKhoang(ten, tu, den, donVi));
    grid->setFocus();
    grid->setCurrentCell(row, column);
    return false;
}

} // namespace kp::input
