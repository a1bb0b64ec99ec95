// Numbers typed key by key into the number fields of the load, section, material, storey and grid dialogs:
// a decimal comma is the decimal point, a minus in a field that takes none, a thousands separator and
// letters are refused on OK with a message naming the field, and nothing is changed by a refusal.

#include "app/input/TFormThemTietDien.h"
#include "app/input/TFormThemVatLieu.h"
#include "app/input/edit/StoreyDialogs.h"
#include "app/input/griddialogs/TFormNew.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"
#include "app/input/loads/TFormTaiTrongThanh.h"

#include "InputTestSupport.h"
#include "edit/EditModel.h"
#include "loads/SmallLoadFrame.h"

#include <QRadioButton>

#include <functional>
#include <optional>

namespace kp::input::test {
namespace {

// What OK made of the typed text: the value read, or the message of the refusal (nullopt value).
struct Outcome {
    std::optional<double> value;
    QString message;
};

class TypedNumbers : public InputTest {
protected:
    // Replaces the text of `box` key by key through QTest key events, as a user types it (a key beyond
    // Latin-1, as "−", carries its character).
    static void type(QLineEdit* box, const QString& keys) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        for (const QChar c : keys) {
            if (c.unicode() < 256)
                QTest::keyClick(box, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    std::uint8_t hienHanh = 0, truoc = 0;
    QString lastMessage() const {
        return m_rec.messages().empty() ? QString() : QString::fromStdString(m_rec.messages().back().text);
    }

public:

    // The distributed-load dialog on the small frame, its second exact distance typed.
    Outcome load(const QString& keys) {
        Model m = project.model;
        khungTaiNho(m);
        m.MangThanh[0].select = true;
        std::optional<double> read;
        TFormTaiTrongThanh f(m, TruongHopHienHanh{hienHanh, truoc}, true, ThongSoTaiThanh{},
                             [&read](const ThongSoTaiThanh& s) { read = s.khoangCach[1]; }, {});
        f.show();
        child<QRadioButton>(&f, "RadKCChinhXac")->click();
        type(child<QLineEdit>(&f, "TxtGiaTriTaiPhanBo"), "1");
        type(child<QLineEdit>(&f, "TxtKC2"), keys);
        click(&f, "Bt_DongY");
        return {read, read ? QString() : lastMessage()};
    }
    // A new member section, its width typed (metres).
    Outcome section(const QString& keys) {
        std::vector<TTietDien> list = project.model.DsTietDien;
        const std::size_t before = list.size();
        TFormThemTietDien f(project.model, list, -1, DonViDai::Met);
        f.show();
        type(child<QLineEdit>(&f, "TxtTenTD"), "TDMoi");
        type(child<QLineEdit>(&f, "TxtT2"), keys);
        click(&f, "Bt_DongY");
        if (list.size() == before) return {std::nullopt, lastMessage()};
        return {list.back().Chieurong, {}};
    }
    // A new material, its modulus typed.
    Outcome material(const QString& keys) {
        std::vector<TVatLieu> list = project.model.DsVatLieu;
        const std::size_t before = list.size();
        TFormThemVatLieu f(list, -1, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
        f.show();
        type(child<QLineEdit>(&f, "TxtTenVL"), "VLMoi");
        type(child<QLineEdit>(&f, "TxtModulDH"), keys);
        click(&f, "Bt_DongY");
        if (list.size() == before) return {std::nullopt, lastMessage()};
        return {list.back().E, {}};
    }
    // A storey inserted on a two-storey frame, its height typed.
    Outcome storey(const QString& keys) {
        Model m = khungMau({0, 3.6, 7.2});
        TFormThemTang f(m, 1000, -1, nullptr);
        f.show();
        const std::string ten = child<QLineEdit>(&f, "TxtTenTang")->text().toStdString();
        type(child<QLineEdit>(&f, "TxtChieuCao"), keys);
        f.accept();
        for (const KTang& t : m.MangTang)
            if (t.TenTang == ten) return {t.ChieuCao, {}};
        return {std::nullopt, lastMessage()};
    }
    // The new-project dialog, its span in X typed.
    Outcome grid(const QString& keys) {
        TCongtrinh ct;
        RememberedDialogValues n;
        TfrmSuaLuoiNhip span;
        TFormNew f(ct, n, span);
        f.show();
        type(child<QLineEdit>(&f, "Ed_Lx"), keys);
        click(&f, "BtnOK");
        if (f.result() != QDialog::Accepted) return {std::nullopt, lastMessage()};
        return {n.DLFormNew.kcx, {}};
    }
};

TEST_F(TypedNumbers, ADecimalCommaIsThePointAndEveryOtherSlipIsRefusedByName) {
    struct Dialog {
        const char* name;
        std::function<Outcome(TypedNumbers*, const QString&)> open;
        const char* field; // what the refusal names
    };
    const Dialog dialogs[] = {
        {"load", &TypedNumbers::load, "Khoảng cách 2"},
        {"section", &TypedNumbers::section, "Chiều rộng"},
        {"material", &TypedNumbers::material, "Modul đàn hồi"},
        {"storey", &TypedNumbers::storey, "Chiều cao"},
        {"grid", &TypedNumbers::grid, "Khoảng cách lưới theo X"},
    };
    struct Typed {
        const char* keys;
        std::optional<double> value; // none: a refusal naming the field
    };
    const Typed typed[] = {
        {"2,5", 2.5}, {"0,25", 0.25}, {"\u22120.3", std::nullopt}, {"1,250.5", std::nullopt}, {"abc", std::nullopt},
    };
    for (const Dialog& d : dialogs) {
        for (const Typed& t : typed) {
            SCOPED_TRACE(std::string(d.name) + " <- " + t.keys);
            m_rec.clear();
            const Outcome o = d.open(this, QString::fromUtf8(t.keys));
            if (t.value) {
                ASSERT_TRUE(o.value.has_value()) << o.message.toStdString();
                EXPECT_DOUBLE_EQ(*o.value, *t.value);
                EXPECT_TRUE(m_rec.messages().empty());
            } else {
                EXPECT_FALSE(o.value.has_value());
                EXPECT_TRUE(o.message.contains(QString::fromUtf8(d.field), Qt::CaseInsensitive))
                    << o.message.toStdString();
            }
        }
    }
}

TEST_F(TypedNumbers, ASignedLoadTakesTheMinusAndTheCommaAndShowsThePoint) {
    Model m = project.model;
    khungTaiNho(m);
    m.MangThanh[0].select = true;
    std::optional<double> read;
    TFormTaiTrongThanh f(m, TruongHopHienHanh{hienHanh, truoc}, true, ThongSoTaiThanh{},
                         [&read](const ThongSoTaiThanh& s) { read = s.giaTriDeu; }, {});
    f.show();
    auto* deu = child<QLineEdit>(&f, "TxtGiaTriTaiPhanBo");
    type(deu, QString::fromUtf8("\u22122,5"));
    EXPECT_EQ(deu->text(), "-2.5");
    click(&f, "Bt_DongY");
    ASSERT_TRUE(read.has_value());
    EXPECT_DOUBLE_EQ(*read, -2.5);
}

} // namespace
} // namespace kp::input::test
