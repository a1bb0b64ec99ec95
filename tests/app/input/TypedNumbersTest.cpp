// Numbers typed key by key into the number fields of the load, section, material, storey and grid dialogs:
// a decimal comma is the decimal point, a minus in a field that takes none, a thousands separator and
// letters are refused on OK with a message naming the field, and nothing is changed by a refusal. The
// minus, typed as "-" or as "−", always reaches the box: it is refused by name, never dropped at the key
// (which read "-0.3" as 0.3).

#include "app/input/TFormBeamDesign.h"
#include "app/input/TFormThemTVTD.h"
#include "app/input/TFormThemTietDien.h"
#include "app/input/TFormThemVatLieu.h"
#include "app/input/edit/SplitMoveCopyDialogs.h"
#include "app/input/edit/StoreyDialogs.h"
#include "app/input/edit/TFormChonThongSoKhiThemThanh.h"
#include "app/input/edit/SupportDialogs.h"
#include "app/input/griddialogs/TFormNew.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"
#include "app/input/griddialogs/TfrmSualuoitang.h"
#include "app/input/loads/TFormTaiTrongThanh.h"
#include "app/input/loads/TFormTraHoatTaiSan.h"

#include "InputTestSupport.h"
#include "edit/EditModel.h"
#include "loads/SmallLoadFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTableWidget>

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
    // A new material, its unit weight typed (0.25 T/m2 is no modulus: the modulus starts at 1).
    Outcome material(const QString& keys) {
        std::vector<TVatLieu> list = project.model.DsVatLieu;
        const std::size_t before = list.size();
        TFormThemVatLieu f(list, -1, heThong, "TCVN 356-2005", nho.VatLieuMacDinh);
        f.show();
        type(child<QLineEdit>(&f, "TxtTenVL"), "VLMoi");
        type(child<QLineEdit>(&f, "TxtTLRieng"), keys);
        click(&f, "Bt_DongY");
        if (list.size() == before) return {std::nullopt, lastMessage()};
        return {list.back().TLRieng, {}};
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
        {"material", &TypedNumbers::material, "Trọng lượng riêng"},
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

// The three slips of a sign typed key by key: the ASCII minus, the typographic minus (U+2212) and zero.
const char* const kAm[] = {"-0.3", "\u22120.3"};

// Types `keys` into cell (r, c) of `g` through its cell editor, as a user does, and ends the edit with Enter.
void typeCell(QTableWidget* g, int r, int c, const QString& keys) {
    g->setFocus();
    g->setCurrentCell(r, c);
    g->editItem(g->item(r, c));
    auto* e = qobject_cast<QLineEdit*>(g->indexWidget(g->model()->index(r, c)));
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    for (const QChar ch : keys) {
        if (ch.unicode() < 256)
            QTest::keyClick(e, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits the editor's text from its event queue
}

// "Sửa lưới tầng": the grid of a two-storey frame, its rows "Tầng 2", "Tầng 1", "Base" from the top.
class StoreyGridTyped : public TypedNumbers {
protected:
    void SetUp() override {
        TypedNumbers::SetUp();
        model = khungMau({0, 3.6, 7.2});
        form = std::make_unique<TfrmSualuoitang>(model, nhoTang);
        form->show();
        grid = child<QTableWidget>(form.get(), "GridZ");
        ASSERT_EQ(grid->rowCount(), 3);
    }
    void ok() { click(form.get(), "BtnOk"); }
    // The model's storeys as level/height pairs: the dialog never writes them.
    std::vector<std::pair<double, double>> tang() const {
        std::vector<std::pair<double, double>> v;
        for (const KTang& t : model.MangTang) v.emplace_back(t.ToaDo, t.ChieuCao);
        return v;
    }
    Model model;
    TDLfrmSualuoitang nhoTang;
    std::unique_ptr<TfrmSualuoitang> form;
    QTableWidget* grid = nullptr;
};

TEST_F(StoreyGridTyped, ATypedMinusInAHeightGoesInAndOkRefusesItNamingTheCell) {
    const auto before = tang();
    for (const char* keys : kAm) {
        SCOPED_TRACE(keys);
        m_rec.clear();
        typeCell(grid, 1, 2, QString::fromUtf8(keys));
        EXPECT_EQ(grid->item(1, 2)->text(), "-0.3") << "the sign is kept, never dropped";
        EXPECT_TRUE(m_rec.messages().empty());
        ok();
        EXPECT_NE(form->result(), QDialog::Accepted);
        ASSERT_EQ(m_rec.messages().size(), 1u);
        EXPECT_EQ(m_rec.messages()[0].text, "Tọa độ tầng Tầng 1 nhỏ hơn tầng Base\r\nBạn hãy nhập lại !\r"
                                            "Ô nhập: Chiều cao của Tầng 1");
        EXPECT_EQ(grid->currentRow(), 1);
        EXPECT_EQ(grid->currentColumn(), 2);
        EXPECT_TRUE(form->ArrZTam.empty());
        EXPECT_EQ(tang(), before);
        grid->item(1, 2)->setText("3.6");
    }
}

TEST_F(StoreyGridTyped, AZeroHeightIsPutBackAndAThousandsSeparatorRefusedEachNamingTheCell) {
    const auto before = tang();
    typeCell(grid, 0, 2, "0");
    ASSERT_EQ(m_rec.messages().size(), 1u);
    EXPECT_EQ(m_rec.messages()[0].text,
              "Chiều cao tầng không được nhỏ hơn hoặc bằng 0\rÔ nhập: Chiều cao của Tầng 2");
    EXPECT_EQ(grid->item(0, 2)->text(), "3.6");
    m_rec.clear();
    typeCell(grid, 0, 2, "1,250.5");
    EXPECT_EQ(grid->item(0, 2)->text(), "1.250.5");
    ok();
    EXPECT_NE(form->result(), QDialog::Accepted);
    ASSERT_EQ(m_rec.messages().size(), 1u);
    EXPECT_EQ(m_rec.messages()[0].text, "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: Chiều cao của Tầng 2\r"
                                         "Chiều cao của Tầng 2 phải nhỏ hơn hoặc bằng 1000 m");
    EXPECT_TRUE(form->ArrZTam.empty());
    EXPECT_EQ(tang(), before);
}

TEST_F(StoreyGridTyped, ALevelBelowZeroIsTakenAsTyped) {
    typeCell(grid, 2, 1, QString::fromUtf8("\u22121,5"));
    EXPECT_EQ(grid->item(2, 1)->text(), "-1.5");
    ok();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    ASSERT_EQ(form->ArrZTam.size(), 3u);
    EXPECT_DOUBLE_EQ(form->ArrZTam[0].ToaDo, -1.5);
    EXPECT_DOUBLE_EQ(form->ArrZTam[2].ToaDo, 5.7);
}

// "Tạo mới": a length typed with a minus is refused by its field, a zero spacing or storey height the grid
// needs likewise (3 storeys with a typical height of 0 gave 1 storey), and nothing is kept.
TEST_F(TypedNumbers, TheNewProjectRefusesANegativeOrNeededZeroLengthNamingItsField) {
    struct Typed {
        const char* box;
        const char* keys;
        const char* storeys; // "Tổng số tầng"
        const char* message; // nullptr: accepted
    };
    const Typed cases[] = {
        {"Ed_ht", "-0.3", "3", "Chiều cao tầng điển hình phải là một số không âm"},
        {"Ed_ht", "\u22120.3", "3", "Chiều cao tầng điển hình phải là một số không âm"},
        {"Ed_h1", "-0.3", "3", "Chiều cao tầng 1 phải là một số không âm"},
        {"Ed_Ly", "\u22124", "3", "Khoảng cách lưới theo Y phải là một số không âm"},
        {"Ed_ht", "0", "3", "Chiều cao tầng điển hình phải lớn hơn 0"},
        {"Ed_h1", "0", "3", "Chiều cao tầng 1 phải lớn hơn 0"},
        {"Ed_Lx", "0", "3", "Khoảng cách lưới theo X phải lớn hơn 0"},
        {"Ed_ht", "0", "1", nullptr}, // one storey needs no typical height
        // Lengths in metres from 0 to 1,000 m; what is no finite number is said to be none.
        {"Ed_h1", "1e300", "3", "Chiều cao tầng 1 phải nhỏ hơn hoặc bằng 1000 m"},
        {"Ed_h1", "3600", "3", "Chiều cao tầng 1 phải nhỏ hơn hoặc bằng 1000 m"},
        {"Ed_Lx", "1000.001", "3", "Khoảng cách lưới theo X phải nhỏ hơn hoặc bằng 1000 m"},
        {"Ed_Lx", "200", "3", nullptr}, // five spans to 1,000 m
        {"Ed_h1", "1e309", "3", "Chiều cao tầng 1 không phải là số"},
        {"Ed_h1", "1,250.5", "3", "Chiều cao tầng 1 không phải là số"},
        {"Ed_ht", "abc", "3", "Chiều cao tầng điển hình không phải là số"},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.keys + " with " + c.storeys + " storeys");
        m_rec.clear();
        TCongtrinh ct;
        RememberedDialogValues n;
        const TDLFormNew before = n.DLFormNew;
        TfrmSuaLuoiNhip span;
        TFormNew f(ct, n, span);
        f.show();
        type(child<QLineEdit>(&f, "Ed_st"), c.storeys);
        type(child<QLineEdit>(&f, c.box), QString::fromUtf8(c.keys));
        click(&f, "BtnOK");
        if (!c.message) {
            EXPECT_EQ(f.result(), QDialog::Accepted) << lastMessage().toStdString();
            continue;
        }
        EXPECT_NE(f.result(), QDialog::Accepted);
        ASSERT_EQ(m_rec.messages().size(), 1u);
        EXPECT_EQ(m_rec.messages()[0].text, c.message);
        EXPECT_TRUE(focused(child<QLineEdit>(&f, c.box)));
        EXPECT_EQ(n.DLFormNew.st, before.st);
        EXPECT_EQ(n.DLFormNew.hdh, before.hdh);
        EXPECT_EQ(ct.TenCT, TCongtrinh{}.TenCT);
    }
}

// The other boxes that took no sign at the key: each takes a typed minus and its dialog refuses it on OK
// with the box's name, keeping what it would have written.
struct SignBox {
    const char* name;
    // Opens the dialog, types `keys` into its box, presses OK; returns whether anything was written.
    std::function<bool(const QString& keys)> run;
    const char* message; // the refusal
};

TEST_F(TypedNumbers, EveryBoxWithoutSignRefusesATypedMinusByName) {
    const SignBox boxes[] = {
        {"storey height",
         [this](const QString& keys) {
             Model m = khungMau({0, 3.6, 7.2});
             TFormThemTang f(m, 1000, -1, nullptr);
             f.show();
             type(child<QLineEdit>(&f, "TxtChieuCao"), keys);
             f.accept();
             return m.MangTang.size() != 3;
         },
         "Chiều cao"},
        {"storey count",
         [this](const QString& keys) {
             Model m = khungMau({0, 3.6, 7.2});
             TFormThemTang f(m, 1000, -1, nullptr);
             f.show();
             type(child<QLineEdit>(&f, "TxtSoLuong"), QString(keys).replace(".", ""));
             f.accept();
             return m.MangTang.size() != 3;
         },
         "Số lượng"},
        {"section count",
         [this](const QString& keys) {
             TDLFormSoMatCatThanh n;
             const int before = n.TxtSoMC;
             TFormSoMatCatThanh f(n);
             f.show();
             type(child<QLineEdit>(&f, "TxtSoMC"), QString(keys).replace(".", ""));
             click(&f, "Cmddongy");
             return n.TxtSoMC != before || f.result() == QDialog::Accepted;
         },
         "Số mặt cắt thanh không được âm"},
        {"copy count",
         [this](const QString& keys) {
             Model m = khungMau({0, 3.6});
             for (TGraphLine& g : m.MangThanh) g.select = true;
             const std::size_t before = m.MangThanh.size();
             TDLFormSaoChepPhanTu n;
             TFormSaoChepPhanTu f(m, 1000, n);
             f.show();
             type(child<QLineEdit>(&f, "TxtSoLan"), QString(keys).replace(".", ""));
             f.accept();
             return m.MangThanh.size() != before;
         },
         "không được âm"},
        {"room live load",
         [this](const QString& keys) {
             TFormThemSuaHoatTaiSan f({}, -1, HoatTaiSan{});
             f.show();
             type(child<QLineEdit>(&f, "TxtTenPhong"), "P1");
             type(child<QLineEdit>(&f, "TxtTaiTC"), keys);
             f.accept();
             return f.result() == QDialog::Accepted;
         },
         "Tải tiêu chuẩn không được âm"},
        {"design type cover",
         [this](const QString& keys) {
             std::vector<TKieuThietKe> list;
             TFormBeamDesign f(list, -1, heThong, "TCVN 356-2005");
             f.show();
             type(child<QLineEdit>(&f, "TxtTenTK"), "T1");
             type(child<QLineEdit>(&f, "TxtBV"), keys);
             f.accept();
             return !list.empty();
         },
         "Chiều dày lớp BV(cm) không được âm"},
        {"library tie-beam offset",
         [this](const QString& keys) {
             std::vector<TTietDien> list;
             TFormThemTVTD f(list, -1, true, heThong);
             f.show();
             type(child<QLineEdit>(&f, "TxtTenTD"), "GMX");
             child<QCheckBox>(&f, "ChkGiangMong")->setChecked(true);
             type(child<QLineEdit>(&f, "Txtb1"), keys);
             f.accept();
             return f.result() == QDialog::Accepted;
         },
         "không được âm"},
    };
    for (const SignBox& b : boxes) {
        for (const char* keys : kAm) {
            SCOPED_TRACE(std::string(b.name) + " <- " + keys);
            m_rec.clear();
            EXPECT_FALSE(b.run(QString::fromUtf8(keys))) << "nothing written";
            ASSERT_EQ(m_rec.messages().size(), 1u);
            EXPECT_NE(m_rec.messages()[0].text.find(b.message), std::string::npos) << m_rec.messages()[0].text;
        }
    }
}

// The new-member window has no OK: a negative count is refused when the box is left, by its name, and the
// count in effect stays and is shown again.
TEST_F(TypedNumbers, TheNewMemberWindowRefusesANegativeSectionCountWhenItsBoxIsLeft) {
    Model m = khungMau({0, 3.6});
    ThongSoThanhMoi thamSo;
    TDLFormChonThongSoKhiThemThanh n;
    n.ThemThanhSoMC = 3;
    TFormChonThongSoKhiThemThanh f(m, thamSo, n);
    f.show();
    auto* mc = child<QComboBox>(&f, "CbMC");
    ASSERT_EQ(thamSo.SoMatCatThanhMoi, 3);
    for (const char* keys : {"-4", "\u22124"}) {
        SCOPED_TRACE(keys);
        m_rec.clear();
        type(mc->lineEdit(), QString::fromUtf8(keys));
        EXPECT_EQ(mc->currentText(), "-4");
        QTest::keyClick(mc->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(m_rec.messages().size(), 1u);
        EXPECT_EQ(m_rec.messages()[0].text, "Số mặt cắt không được âm");
        EXPECT_EQ(mc->currentText(), "3");
        EXPECT_EQ(thamSo.SoMatCatThanhMoi, 3);
    }
    // A count past what the member table keeps (one byte), pasted, is refused the same way, naming the range.
    for (const char* keys : {"256", "999999999"}) {
        SCOPED_TRACE(keys);
        m_rec.clear();
        mc->lineEdit()->setText(QString::fromUtf8(keys));
        QTest::keyClick(mc->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(m_rec.messages().size(), 1u);
        EXPECT_EQ(m_rec.messages()[0].text, "Số mặt cắt phải từ 0 đến 255");
        EXPECT_EQ(mc->currentText(), "3");
        EXPECT_EQ(thamSo.SoMatCatThanhMoi, 3);
    }
    mc->lineEdit()->setText(QStringLiteral("255"));
    QTest::keyClick(mc->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(thamSo.SoMatCatThanhMoi, 255);
}

} // namespace
} // namespace kp::input::test
