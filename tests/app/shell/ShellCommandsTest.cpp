// The main window's whole command set as the user sees it: every menu and toolbar item in its place with
// its caption and shortcut, the toolbar pop-up and the looks, the design-code switch and the help items.

#include "ShellFixture.h"

#include "app/view/ModelViews.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <map>
#include <vector>

namespace kp::test {
namespace {

// One row describes one item in one place, and the placement test reads the rows twice: row by row
// to compare the item itself, then grouped by place to compare the order. Only the order of rows
// within one place matters, so {"miFile", "TBnew"} must stand before {"miFile", "TBopen"}, while
// blocks of different places can be moved about freely.
struct ExpectedItem {
    // Apart from "tbMenuBar", the value is first looked up as the objectName of a toolbar and then
    // as an item that carries a menu. That is how "miFile" can be the name of a row in the menu
    // bar and the place of seven other rows.
    const char* place; // "tbMenuBar", the objectName of the menu that holds it, or its toolbar
    const char* name;
    // Compared character for character, so the access mark and the outer spaces count: " &Tệp tin
    // " has a space at both ends and "Xem chi tiết phần tử dầm " has one at the end only. Trimming
    // a caption here makes the comparison fail.
    const char* caption;
    // Written in the portable form that QKeySequence::toString() gives by default, such as
    // "Ctrl+Shift+S", which does not depend on the language of the desktop. An empty string
    // demands that the item has no shortcut; it does not mean that the shortcut is left unchecked.
    const char* shortcut;
    // True demands that the action carries a menu, false that it carries none. A row with true
    // should have rows of its own further down that use its name as their place, because the
    // contents of a submenu without such rows are compared with nothing.
    bool submenu;
};

// The menus and the five toolbars, each place's items in their order.
const ExpectedItem kExpected[] = {
    {"tbMenuBar", "miFile", " &Tệp tin ", "", true},
    {"tbMenuBar", "mihienthi", " &Hiển thị ", "", true},
    {"tbMenuBar", "michon", " &Chọn ", "", true},
    {"tbMenuBar", "miSodo", "&Sơ đồ", "", true},
    {"tbMenuBar", "tbDinhnghia", "Định n&ghĩa", "", true},
    {"tbMenuBar", "tbGan", "Gá&n thông số", "", true},
    {"tbMenuBar", "mitkck", " Thiết &kế ", "", true},
    {"tbMenuBar", "tbKetqua", "Kết &quả", "", true},
    {"tbMenuBar", "mibanve", " &Bản vẽ ", "", true},
    {"tbMenuBar", "tbDam", "&Dầm", "", true},
    {"tbMenuBar", "tbCot", "C&ột", "", true},
    {"tbMenuBar", "tbMongDonVaCoc", "&Móng đơn và cọc", "", true},
    {"tbMenuBar", "miTienich", "T&iện ích", "", true},
    {"tbMenuBar", "mitrogiup", " Trợ giú&p", "", true},
    {"miFile", "TBnew", "Tạo mới", "Ctrl+N", false},
    {"miFile", "TBopen", "Mở tệp đã có", "Ctrl+O", false},
    {"miFile", "TBXSubmenuItem3", "Lấy dữ liệu từ...", "", true},
    {"miFile", "tbGhiTep", "Ghi tệp", "Ctrl+S", false},
    {"miFile", "TBGhiTenKhac", "Ghi với tên khác", "", false},
    {"miFile", "TBThayDoiThongTinCongTrinh", "Chỉnh sửa thông tin công trình", "", false},
    {"miFile", "mn_Thoat", "Thoát khỏi chương trình", "", false},
    {"TBXSubmenuItem3", "tbLayDLtuSAPETABS", "Phần mềm SAP/ETABS", "Ctrl+Shift+S", false},
    {"TBXSubmenuItem3", "tbLayDLtuKELVANE", "Phần mềm KELVANE 4.x", "Ctrl+Shift+V", false},
    {"TBXSubmenuItem3", "tbLayDLtuZRM", "Phần mềm ZRM", "Ctrl+Shift+D", false},
    {"mihienthi", "mirefresh", "Tái sinh màn hình", "F5", false},
    {"mihienthi", "misetElement", "Xác lập thông số hiển thị", "Ctrl+E", false},
    {"mihienthi", "mivungchon", "Xem theo vùng", "Ctrl+V", false},
    {"mihienthi", "miXemtheotang", "Xem theo tầng", "Ctrl+T", false},
    {"mihienthi", "miXemtheokhung", "Xem theo khung", "Ctrl+K", false},
    {"mihienthi", "mi3d", "Hiển thị không gian", "", false},
    {"mihienthi", "mixyplane", "Mặt phẳng XY", "", false},
    {"mihienthi", "miyzPlane", "Mặt phẳng YZ", "", false},
    {"mihienthi", "mixzPlane", "Mặt phẳng XZ", "", false},
    {"mihienthi", "miZoomWindow", "Xem theo cửa sổ", "Ctrl+W", false},
    {"mihienthi", "miZoomOut", "Thu nhỏ", "", false},
    {"mihienthi", "miZoomIn", "Phóng to", "", false},
    {"mihienthi", "miExtends", "Xem toàn bộ", "F4", false},
    {"mihienthi", "mipan", "Dịch chuyển đối tượng", "F8", false},
    {"michon", "miChonnuttonghop", "Chọn nút", "", true},
    {"michon", "miChonthanhtonghop", "Chọn thanh", "", true},
    {"michon", "miChonTam", "Chọn tấm", "", true},
    {"michon", "miChonTatCaNut", "Chọn toàn bộ nút", "", false},
    {"michon", "miChonToanBoThanh", "Chọn toàn bộ thanh", "", false},
    {"michon", "miChonToanBoTam", "Chọn toàn bộ tấm", "", false},
    {"michon", "miBoChonToanBo", "Bỏ chọn toàn bộ", "Ctrl+B", false},
    {"michon", "miTrangThaiChuotBT1", "Trạng thái chuột bình thường", "Ctrl+4", false},
    {"miChonnuttonghop", "miChonNutTrenDoHoa", "Chọn trên cửa sổ đồ họa", "Ctrl+1", false},
    {"miChonnuttonghop", "miChonnuttheomp", "Chọn theo mặt phẳng", "", false},
    {"miChonnuttonghop", "miChontheotennut", "Chọn theo tên nút", "", false},
    {"miChonthanhtonghop", "miChonThanhTrenDoHoa", "Chọn trên cứa sổ đồ họa", "Ctrl+2", false},
    {"miChonthanhtonghop", "mnichontk", "Chọn theo thiết kế", "", false},
    {"miChonthanhtonghop", "mitietdien", "Chọn theo tiết diện", "", false},
    {"miChonthanhtonghop", "michontheoten", "Chọn theo tên thanh", "", false},
    {"miChonthanhtonghop", "misongsongx", "Chọn thanh song song trục X", "Ctrl+X", false},
    {"miChonthanhtonghop", "misongsongy", "Chọn thanh song song trục Y", "Ctrl+Y", false},
    {"miChonthanhtonghop", "misongsongz", "Chọn thanh song song trục Z", "Ctrl+Z", false},
    {"miChonthanhtonghop", "miChonThanhXien", "Chọn các thanh xiên (braces)", "", false},
    {"miChonTam", "miChonTamTheoCuaSo", "Chọn theo cửa sổ", "Ctrl+3", false},
    {"miChonTam", "miChonTheoKieuSan", "Chọn theo kiểu sàn", "", false},
    {"miChonTam", "miChonTheoTietDienSan", "Chọn theo tiết diện", "", false},
    {"miSodo", "miSuaLuoiNhip", "Sửa lưới nhịp", "", false},
    {"miSodo", "miSuaLuoiTang", "Sửa lưới tầng", "", false},
    {"miSodo", "miThemTang", "Thêm tầng", "", false},
    {"miSodo", "miXoaTang", "Xóa tầng", "", false},
    {"miSodo", "miDichChuyen", "Dịch chuyển nút", "", false},
    {"miSodo", "miSaoChepThanh", "Sao chép thanh", "", false},
    {"miSodo", "miGopThanh", "Gộp thanh", "", false},
    {"miSodo", "miChiaCatThanh", "Chia cắt thanh", "", false},
    {"miSodo", "miThemThanh", "Thêm thanh", "", false},
    {"miSodo", "miXoaThanh", "Xóa thanh", "", false},
    {"miSodo", "miThemTam", "Thêm tấm", "", false},
    {"miSodo", "miXoaTam", "Xóa tấm", "", false},
    {"miSodo", "miBatDiemTheoNut1", "Bắt điểm theo nút", "", false},
    {"miSodo", "miBatTheoTrungDiem1", "Bắt theo trung điểm", "", false},
    {"miSodo", "miBatDiemGiao1", "Bắt điểm giao nhau", "", false},
    {"miSodo", "miBatVuongGoc1", "Bắt vuông góc", "", false},
    {"tbDinhnghia", "miDNVatLieu", "Định nghĩa vật liệu", "", false},
    {"tbDinhnghia", "midntk", "Định nghĩa thiết kế thanh", "", false},
    {"tbDinhnghia", "miDNTietDien", "Định nghĩa tiết diện thanh", "", false},
    {"tbDinhnghia", "miDinhNghiaTietDienSan", "Định nghĩa tiết diện sàn", "", false},
    {"tbDinhnghia", "miTruonghoptai", "Trường hợp tải", "", false},
    {"tbDinhnghia", "miDNVungGio", "Định nghĩa vùng gió", "", false},
    {"tbDinhnghia", "miToHopTaiTrong", "Tổ hợp tải trọng", "", false},
    {"tbGan", "miGanThongSoHHNut", "Nút", "", true},
    {"tbGan", "miGanThongSoHHThanh", "Thanh", "", true},
    {"tbGan", "miTaitrongnut", "Tải trọng nút", "", true},
    {"tbGan", "miTaitrongthanh", "Tải trọng thanh", "", true},
    {"tbGan", "miGanThongSoTam", "Gán thông số tấm", "", false},
    {"tbGan", "miTaiTrongTam", "Tải trọng tấm", "", false},
    {"tbGan", "miTuDongDonTai", "Tự động dồn tải", "", true},
    {"miGanThongSoHHNut", "miDKBien", "Điều kiện biên", "", true},
    {"miDKBien", "miDKBien_LKCung", "Liên kết cứng", "", false},
    {"miDKBien", "miDKBien_LKDanhoi", "Liên kết đàn hồi", "", false},
    {"miGanThongSoHHThanh", "miGanTietDien", "Tiết diện", "", false},
    {"miGanThongSoHHThanh", "miSomatcat", "Số mặt cắt", "", false},
    {"miGanThongSoHHThanh", "miTrucToado", "Trục tọa độ địa phương", "", false},
    {"miTaitrongnut", "miTaiTrongNutTapTrung", "Tải trọng tập trung", "", false},
    {"miTaitrongthanh", "miTaiTapTrungThanh", "Tải trọng tập trung", "", false},
    {"miTaitrongthanh", "miTaiPhanBoThanh", "Tải phân bố", "", false},
    {"miTaitrongthanh", "miTaiTrongTuong", "Tải trọng tường", "", false},
    {"miTuDongDonTai", "miTuDongDonTaiGio", "Tự động dồn tải gió", "", false},
    {"mitkck", "mnTcThietKe", "Tiêu chuẩn thiết kế", "", true},
    {"mitkck", "miKhoa1", "Khóa", "", false},
    {"mitkck", "michaytk", "Tính toán", "", false},
    {"mnTcThietKe", "mnTcThietKe5574", "TCVN 5574-1991", "", false},
    {"mnTcThietKe", "mnTcThietKe356", "TCVN 5574-2012", "", false},
    {"tbKetqua", "mikqth", "Kết quả tổ hợp", "", false},
    {"tbKetqua", "miBaoCaoNoiLucThanh", "Kết quả nội lực thanh", "", false},
    {"tbKetqua", "miNoilucdaihan", "Kết quả nội lực dài hạn", "", false},
    {"tbKetqua", "miPhanLucNut", "Kết quả phản lực nút", "", false},
    {"tbKetqua", "mikqtkdam", "Kết quả thiết kế dầm", "", false},
    {"tbKetqua", "TBKqtkCot", "Kết quả thiết kế cột", "", true},
    {"tbKetqua", "miXemchitietphantudam", "Xem chi tiết phần tử dầm ", "", false},
    {"tbKetqua", "miXemchitietphantucot", "Xem chi tiết phần tử cột", "", false},
    {"tbKetqua", "mn_KqThietKe", "Kết quả thiết kế(excel)", "", true},
    {"tbKetqua", "mnu_baoCaoTongHopXls", "Báo cáo tổng hợp(Excel)", "", false},
    {"tbKetqua", "MnuNoiLucDoHoa", "Biểu đồ Nội lực thanh", "", false},
    {"TBKqtkCot", "TBkqtkcotPhuong2", "Kết quả thiết kế cột phương 2", "", false},
    {"TBKqtkCot", "TBkqtkecotPhuong3", "Kết quả thiết kế cột phương 3", "", false},
    {"TBKqtkCot", "miThietkecottron", "Kết quả thiết kế cột tròn", "", false},
    {"TBKqtkCot", "miThepcotlechtamxien", "Kết quả thép cột nén lệch tâm xiên", "", false},
    {"TBKqtkCot", "mikqtkcottonghop", "Kết quả thiết kế cột 2 phương", "", false},
    {"mn_KqThietKe", "mn_KetQuaToHopXLS", "Kết quả tổ hợp nội lực(Excel)", "", false},
    {"mn_KqThietKe", "mn_NoiLucDaiHan", "Kết quả nội lực dài hạn", "", false},
    {"mn_KqThietKe", "mnu_KetQuaThietKeDam", "Kết quả thiết kế dầm(Excel)", "", false},
    {"mn_KqThietKe", "mnu_KetQuaTKCotP2", "Kết quả thiết kế cột phương 2(Excel)", "", false},
    {"mn_KqThietKe", "Mnu_KetQuaTKCotP3", "Kết quả thiết kế cột phương 3(Excel)", "", false},
    {"mn_KqThietKe", "mnu_KqTkeCotTongHopXls", "Kết quả thiết kế cột 2 phương(Excel)", "", false},
    {"mn_KqThietKe", "mnu_KetQuaTKCotTronXls", "Kết quả thiết kế cột tròn(Excel)", "", false},
    {"mn_KqThietKe", "mnu_KqTkeCotLTX", "Kết quả thiết kế cột nén lệch tâm xiên(Excel)", "", false},
    {"mibanve", "miSDKC", "Sơ đồ kết cấu", "", false},
    {"mibanve", "miMBKC", "Mặt bằng kết cấu", "", false},
    {"mibanve", "miBVDam", "Bản vẽ dầm", "", false},
    {"mibanve", "miBVCot", "Bản vẽ cột", "", false},
    {"mibanve", "miBanVeMong", "Bản vẽ móng", "", false},
    {"tbDam", "miChonDam", "Chọn dầm", "", false},
    {"tbDam", "miCanChinhDam", "Căn chỉnh dầm", "", false},
    {"tbDam", "miBoTriThepDam", "Bố trí thép", "", false},
    {"tbDam", "miTuDongBoTriThepDam", "Tự động bố trí thép", "", false},
    {"tbDam", "miDanhLaiSoHieuThepDam", "Đánh lại số hiệu thép", "", false},
    {"tbDam", "miNhomCacDam", "Nhóm các dầm", "", false},
    {"tbDam", "miBoDam", "Bỏ dầm khỏi nhóm", "", false},
    {"tbDam", "miGhepDam", "Ghép dầm", "", false},
    {"tbDam", "miThongKeThepDam", "Thống kê thép", "", false},
    {"tbDam", "miXacLapTSBVDam", "Xác lập thông số bản vẽ", "", false},
    {"tbCot", "miChonCot", "Chọn cột", "", false},
    {"tbCot", "miCanChinhCot", "Căn chỉnh cột", "", false},
    {"tbCot", "miBoTriThepCot", "Bố trí thép", "", false},
    {"tbCot", "miTuDongBoTriThepCot", "Tự động bố trí thép cột", "", false},
    {"tbCot", "miDanhLaiSoHieuThepCot", "Đánh lại số hiệu thép", "", false},
    {"tbCot", "miNhomCacCot", "Nhóm các cột", "", false},
    {"tbCot", "miBoCotKhoiNhom", "Bỏ cột khỏi nhóm", "", false},
    {"tbCot", "miThongKeThepCot", "Thống kê thép", "", false},
    {"tbMongDonVaCoc", "miDNKieuMong", "Định nghĩa kiểu móng", "", true},
    {"tbMongDonVaCoc", "miDNLopDat", "Định nghĩa nền đất", "", false},
    {"tbMongDonVaCoc", "miGanNenDat", "Gán nền đất cho móng", "", false},
    {"tbMongDonVaCoc", "miSoLieuXuyenTinh", "Số liệu xuyên tĩnh (CPT)", "", false},
    {"tbMongDonVaCoc", "miGanSoLieuXuyenTinh", "Gán số liệu xuyên tĩnh", "", false},
    {"tbMongDonVaCoc", "miSoLieuXuyenTC", "Số liệu xuyên tiêu chuẩn (SPT)", "", false},
    {"tbMongDonVaCoc", "miGanSoLieuXuyenTC", "Gán số liệu xuyên tiêu chuẩn", "", false},
    {"tbMongDonVaCoc", "miGanThongSoMongDon", "Gán thông số móng đơn", "", false},
    {"tbMongDonVaCoc", "miGanThongSoMongCoc", "Gán thông số móng cọc", "", false},
    {"tbMongDonVaCoc", "miNhapTSTinhMong", "Nhập thông số tính móng", "", false},
    {"tbMongDonVaCoc", "miChonMong", "Chọn móng", "", false},
    {"tbMongDonVaCoc", "miChonToanBoMong", "Chọn toàn bộ móng", "", false},
    {"tbMongDonVaCoc", "miXoaMong", "Xóa móng", "", false},
    {"tbMongDonVaCoc", "miNhomMongDon", "Nhóm móng đơn", "", false},
    {"tbMongDonVaCoc", "miNhomMongCoc", "Nhóm móng cọc", "", false},
    {"tbMongDonVaCoc", "miBoMong", "Bỏ móng khỏi nhóm", "", false},
    {"tbMongDonVaCoc", "miDNTDGiang", "Định nghĩa tiết diện giằng", "", false},
    {"tbMongDonVaCoc", "miGanTDGiang", "Gán tiết diện giằng", "", false},
    {"tbMongDonVaCoc", "miTheHienBVMong", "Thể hiện bản vẽ móng", "", false},
    {"miDNKieuMong", "miDNMongDon", "Móng đơn", "", false},
    {"miDNKieuMong", "miKhaiBaoCoc", "Khai báo cọc", "", false},
    {"miDNKieuMong", "miKieuThepDaiCoc", "Kiểu thép đài cọc", "", false},
    {"miDNKieuMong", "miDNMongCoc", "Móng cọc", "", false},
    {"miTienich", "miTinhtoanthepdam", "Tính toán thép dầm", "", false},
    {"miTienich", "miTinhtoanthepcot", "Tính toán thép cột", "", false},
    {"miTienich", "miThuVienTaiTrong", "Thư viện tải trọng", "", true},
    {"miTienich", "miBangTraThep", "Bảng tra diện tích thép", "", false},
    {"miTienich", "miThuVienTietDien", "Thư viện tiết diện", "", false},
    {"miThuVienTaiTrong", "miThuVienTaiTuong", "Tải tường", "", false},
    {"miThuVienTaiTrong", "miThuVienTaiSan", "Tải sàn", "", false},
    {"miThuVienTaiTrong", "miTraHoatTaiSan", "Bảng tra hoạt tải sàn", "", false},
    {"mitrogiup", "minoidung", "Theo nội dung", "F1", false},
    {"mitrogiup", "TBUpdate", "Kiểm tra phiên bản mới", "", false},
    {"mitrogiup", "mitructuyen", "Hỗ trợ trực tuyến", "", false},
    {"mitrogiup", "migioithieu", "Giới thiệu chương trình", "", false},
    {"ToolbarFile", "minew", "Tạo mới", "", false},
    {"ToolbarFile", "miopen", "Mở tệp đã có", "", false},
    {"ToolbarFile", "misave", "Ghi tệp", "", false},
    {"ToolbarFile", "miChinhSuaThongTinCongTrinh", "Chỉnh sửa thông tin công trình", "", false},
    {"ToolbarFile", "midxftocad1", "Xuất bản vẽ sang CAD", "", false},
    {"ToolbarFile", "miprint", "In ấn", "", false},
    {"ToolbarFile", "miPrintPreview", "Xem trước khi in", "", false},
    {"ToolbarFile", "tb_baocaoxls", "Báo cáo excel", "", false},
    {"ToolbarFile", "miKhoa", "Khóa", "", false},
    {"ToolbarFile", "michaytk1", "Thiết kế cấu kiện", "", false},
    {"ToolbarFile", "mikqth1", "Kết quả tổ hợp", "", false},
    {"ToolbarFile", "miBaoCaoNoiLucThanh1", "Kết quả nội lực thanh", "", false},
    {"ToolbarFile", "miNoilucdaihan1", "Kết quả nội lực dài hạn", "", false},
    {"ToolbarFile", "mikqtkdam1", "Kết quả thiết kế dầm", "", false},
    {"ToolbarFile", "mikqtkcot1", "Kết quả thiết kế cột", "", false},
    {"ToolbarFile", "mithepdam", "Xem chi tiết phần tử dầm", "", false},
    {"ToolbarFile", "mithepcot", "Xem chi tiết phần tử cột", "", false},
    {"ToolbarFile", "miTrangThaiBinhThuong", "Trạng thái bình thường", "", false},
    {"ToolbarFile", "miTaiTrong_DoHoa", "Tải trọng", "", false},
    {"ToolbarFile", "miNoiLucDH_Thanh", "Nội lực thanh", "", false},
    {"ToolbarFile", "miPhanLucGoi", "Phản lực gối", "", false},
    {"ToolbarFile", "mizoomwindow1", "Zoom Window", "", false},
    {"ToolbarFile", "mizoomout1", "Zoom Out", "", false},
    {"ToolbarFile", "mizoomin1", "Zoom In", "", false},
    {"ToolbarFile", "miExtends1", "Extends", "", false},
    {"ToolbarFile", "miOrbit", "Xoay sơ đồ", "", false},
    {"ToolbarFile", "mipan1", "Pan", "", false},
    {"ToolbarFile", "mirefresh1", "Tái sinh màn hình", "", false},
    {"ToolbarFile", "MnuTangCaoChu", "Tăng chiều cao chữ", "", false},
    {"ToolbarFile", "MnuGiamCaoChu", "Giảm chiều cao chữ", "", false},
    {"ToolbarFile", "minoidung1", "Trợ giúp theo nội dung", "", false},
    {"ToolbarFile", "miVideoHuongDan", "Video", "", false},
    {"ToolbarFile", "mitructuyen1", "Hỗ trợ trực tuyến", "", false},
    {"ToolbarFile", "MiChat", "Chat trực tuyến", "", false},
    {"TBToolbarCT", "michontd", "Chọn thanh theo tiết diện", "", false},
    {"TBToolbarCT", "michontk", "Chọn thanh theo thiết kế", "", false},
    {"TBToolbarCT", "michontenthanh", "Chọn theo tên thanh", "", false},
    {"TBToolbarCT", "miChonTheoTenNut1", "Chọn theo tên nút", "", false},
    {"TBToolbarCT", "mivungchon1", "Giới hạn vùng chọn", "", false},
    {"TBToolbarCT", "misongsongx1", "Chọn thanh song song trục X", "", false},
    {"TBToolbarCT", "misongsongy1", "Chọn thanh song song trục Y", "", false},
    {"TBToolbarCT", "misongsongz1", "Chọn thanh song song trục Z", "", false},
    {"TBToolbarCT", "michonthanhxien1", "Chọn thanh xiên", "", false},
    {"TBToolbarCT", "mibotb1", "Bỏ chọn toàn bộ", "", false},
    {"TBToolbarCT", "michonnut", "Chọn nút", "Ctrl+1", false},
    {"TBToolbarCT", "miChonToanBoNut1", "Chọn toàn bộ nút", "", false},
    {"TBToolbarCT", "michonthanh", "Chọn thanh", "Ctrl+2", false},
    {"TBToolbarCT", "miChonToanBoThanhTB", "Chọn toàn bộ thanh", "", false},
    {"TBToolbarCT", "miChonTamTheoCuaSo1", "Chọn tấm theo cửa sổ", "Ctrl+3", false},
    {"TBToolbarCT", "miChonToanBoTam1", "Chọn toàn bộ tấm", "", false},
    {"TBToolbarCT", "miChonDam1", "Chọn dầm", "", false},
    {"TBToolbarCT", "miChonCot1", "Chọn cột", "", false},
    {"TBToolbarCT", "miTrangThaiChuotBt", "Trạng thái chuột bình thường", "Ctrl+4", false},
    {"TBToolbarCT", "mixyplane1", "Mặt phẳng XY", "", false},
    {"TBToolbarCT", "mixzplane1", "Mặt phẳng XZ", "", false},
    {"TBToolbarCT", "miyzplane1", "Mặt phẳng YZ", "", false},
    {"TBToolbarCT", "mi3d1", "View NE", "", false},
    {"TBToolbarCT", "miSE", "View SE", "", false},
    {"TBToolbarCT", "miXemtheokhung1", "Xem theo khung", "", false},
    {"TBToolbarCT", "miXemtheotang1", "Xem theo tầng", "", false},
    {"TBToolbarCT", "mixuong", "Dịch xuống", "", false},
    {"TBToolbarCT", "mitienlen", "Dịch lên", "", false},
    {"TBToolbarCT", "misetElement1", "Chế độ hiển thị", "", false},
    {"TBToolbarCT", "mihienthidaydu", "Hiển thị đầy đủ", "", false},
    {"TBToolbarCT", "ChkCaTrucChinhVaPhu", "Cả trục chính và phụ", "", false},
    {"ToolbarGanThongSo", "miGanLienKetCung", "Gán liên kết cứng", "", false},
    {"ToolbarGanThongSo", "miGanLienKetDanHoi", "Gán liên đàn hồi", "", false},
    {"ToolbarGanThongSo", "miGanTietDienChoThanh", "Gán tiết diện cho thanh", "", false},
    {"ToolbarGanThongSo", "miGanSoMatCatThanh", "Gán số mặt cắt cho thanh", "", false},
    {"ToolbarGanThongSo", "miTructoadodiaphuong", "Trục tọa độ địa phương", "", false},
    {"ToolbarGanThongSo", "miTaiTTNut", "Tải tập trung nút", "", false},
    {"ToolbarGanThongSo", "miTaiTapTrung", "Tải tập trung thanh", "", false},
    {"ToolbarGanThongSo", "miTaiPhanBo", "Tải phân bố thanh", "", false},
    {"ToolbarGanThongSo", "miGanTaiTrongTuong", "Tải trọng tường", "", false},
    {"ToolbarGanThongSo", "miTuDongDonTaiGio1", "Tự động dồn tải gió", "", false},
    {"ToolbarGanThongSo", "miGanThongSoTam1", "Gán thông số tấm", "", false},
    {"ToolbarGanThongSo", "miTaiTrongTam1", "Tải trọng tấm", "", false},
    {"ToolbarDinhNghia", "miDinhNgiaVatLieu", "Định nghĩa vật liệu", "", false},
    {"ToolbarDinhNghia", "miDinhNghiaTKThanh", "Định nghĩa thiết kế thanh", "", false},
    {"ToolbarDinhNghia", "miDinhNghiaTietDienThanh", "Định nghĩa tiết diện thanh", "", false},
    {"ToolbarDinhNghia", "miDinhNghiaTietDienSan1", "Định nghĩa tiết diện sàn", "", false},
    {"ToolbarDinhNghia", "miDinhNghiaTruongHopTai", "Định nghĩa trường hợp tải", "", false},
    {"ToolbarDinhNghia", "miDinhNghiaVungGio", "Định nghĩa vùng gió", "", false},
    {"ToolbarDinhNghia", "miTHTT", "Tổ hợp tải trọng", "", false},
    {"tbToolBarSoDo", "miSuaLuoiNhip1", "Sửa lưới nhịp", "", false},
    {"tbToolBarSoDo", "miSuaLuoiTang1", "Sửa lưới tầng", "", false},
    {"tbToolBarSoDo", "miThemTang1", "Thêm tầng", "", false},
    {"tbToolBarSoDo", "miXoaTang1", "Xóa tầng", "", false},
    {"tbToolBarSoDo", "miDichChuyen1", "Dịch chuyển nút", "", false},
    {"tbToolBarSoDo", "miSaoChepThanh1", "Sao chép thanh", "", false},
    {"tbToolBarSoDo", "miGopThanh1", "Gộp thanh", "", false},
    {"tbToolBarSoDo", "miChiaCatThanh1", "Chia cắt thanh", "", false},
    {"tbToolBarSoDo", "miThemThanh1", "Thêm thanh", "", false},
    {"tbToolBarSoDo", "miXoaThanh1", "Xóa thanh", "", false},
    {"tbToolBarSoDo", "miThemTam1", "Thêm tấm", "", false},
    {"tbToolBarSoDo", "miXoaTam1", "Xóa tấm", "", false},
    {"tbToolBarSoDo", "miBatDiemTheoNut", "Bắt điểm theo nút", "", false},
    {"tbToolBarSoDo", "miBatTheoTrungDiem", "Bắt theo trung điểm", "", false},
    {"tbToolBarSoDo", "miBatDiemGiao", "Bắt điểm giao nhau", "", false},
    {"tbToolBarSoDo", "miBatVuongGoc", "Bắt vuông góc", "", false},
};

// Hidden items of the command table that have no command of their own.
const char* const kLaterItems[] = {
    "mislth1", "mitileht"};

// The shown items of a menu or toolbar, by objectName, in order (separators and the recent files left out).
std::vector<std::string> shownItems(const QList<QAction*>& actions) {
    // The result lists direct children only: a submenu appears as the name of its own item, and
    // its contents need a further call with that menu's actions.
    std::vector<std::string> names;
    for (QAction* a : actions) {
        // QAction::isVisible() is the action's own setting and does not depend on its menu being
        // open, so closed menus can be listed too. A hidden item between two shown ones leaves the
        // order intact, whereas a shown action without an objectName adds an empty string and
        // makes the comparison fail.
        if (a->isSeparator() || !a->isVisible() || a->objectName().startsWith("MRU")) continue;
        names.push_back(a->objectName().toStdString());
    }
    return names;
}

using ShellCommands = ShellTest;

// The check works in both directions. The first loop starts from the table and finds items that
// are absent or look different; the second starts from the window and finds items that the table
// does not list, since a place's whole list of shown names must equal its rows. A new visible
// command therefore needs a row at the right position in its place's block.
TEST_F(ShellCommands, EveryItemIsInItsPlaceWithItsCaptionAndShortcut) {
    TFormMain& w = start();
    std::map<std::string, std::vector<std::string>> expectedOrder;
    for (const ExpectedItem& e : kExpected) {
        // The same few assertions run for all rows, so a failure would not tell which item it
        // concerns without the name in the trace.
        SCOPED_TRACE(e.name);
        // The first row of a place creates its list and the later ones append to it, which keeps
        // the table's order. The map itself walks the places alphabetically, which does no harm
        // because each place is compared on its own.
        expectedOrder[e.place].push_back(e.name);
        QAction* a = w.item(e.name);
        // The lines below dereference the action, so an unknown name has to end the test here. The
        // other comparisons of the loop only record a failure and go on, which lets one run report
        // all wrong captions and shortcuts.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text().toStdString(), e.caption);
        EXPECT_EQ(a->shortcut().toString().toStdString(), e.shortcut);
        EXPECT_EQ(a->menu() != nullptr, e.submenu);
        EXPECT_TRUE(a->isVisible());
    }
    for (const auto& [place, names] : expectedOrder) {
        SCOPED_TRACE(place);
        if (place == "tbMenuBar") {
            // The menu bar is asked for directly, as it is neither a toolbar nor an item with a
            // menu. Its rows are the fourteen top menus.
            EXPECT_EQ(shownItems(w.menuBar()->actions()), names);
        } else if (auto* bar = w.findChild<QToolBar*>(QString::fromStdString(place))) {
            EXPECT_EQ(shownItems(bar->actions()), names);
        } else {
            // Nested menus are found by name just like the top ones, without walking down from the
            // menu bar: "miDKBien", three levels down, takes the same path as "miFile". A place
            // that is neither a toolbar nor an item with a menu leaves a null pointer, and the
            // next line stops the test.
            QMenu* menu = w.item(place) ? w.item(place)->menu() : nullptr;
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(shownItems(menu->actions()), names);
        }
    }
    // The docks: the menu bar on top, two toolbars below it, two on the left, one on the right, the status
    // toolbar at the bottom.
    const std::pair<const char*, Qt::ToolBarArea> docks[] = {
        {"ToolbarFile", Qt::TopToolBarArea},        {"TBToolbarCT", Qt::TopToolBarArea},
        {"ToolbarGanThongSo", Qt::LeftToolBarArea}, {"ToolbarDinhNghia", Qt::LeftToolBarArea},
        {"tbToolBarSoDo", Qt::RightToolBarArea},    {"TBToolbar1", Qt::BottomToolBarArea}};
    // "TBToolbar1" appears here but has no rows in the table above, so only its dock and the three
    // widgets looked for below are checked, not a list of items.
    for (const auto& [name, area] : docks) {
        auto* bar = w.findChild<QToolBar*>(name);
        ASSERT_NE(bar, nullptr) << name;
        EXPECT_EQ(w.toolBarArea(bar), area) << name;
    }
    // A break before the toolbar makes it start a new line in the top dock. The area alone would
    // also be right if it stood beside "ToolbarFile" on the same line.
    EXPECT_TRUE(w.toolBarBreak(w.findChild<QToolBar*>("TBToolbarCT")));
    // The loop above recognises the menu bar by the fixed text "tbMenuBar" and would pass whatever
    // the bar's real objectName is, so the name is checked separately.
    EXPECT_EQ(w.menuBar()->objectName(), "tbMenuBar");
    // The pointer can be used without a check of its own, because the loop over the docks has
    // already stopped the test if this toolbar does not exist.
    auto* status = w.findChild<QToolBar*>("TBToolbar1");
    for (const char* child : {"StatusBar1", "CbTHTai", "BtnVuongGoc"}) {
        EXPECT_NE(status->findChild<QWidget*>(child), nullptr) << child;
    }
    grabIfAsked("commands");
}

// A keyboard user reaches the top menus by their access letters: no two share one, and each is a letter
// that a keyboard types with Alt. "Cột" has only C and T, which "Chọn" and "Tệp tin" hold: its mark stands
// under "ộ", and Alt with the plain O opens it.
TEST_F(ShellCommands, TopMenusHaveUniqueAccessLetters) {
    TFormMain& w = start();
    // Maps each access letter to the caption that took it first, so that a clash can be reported
    // with both captions.
    std::map<QChar, QString> taken;
    for (QAction* a : w.menuBar()->actions()) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        const QString text = a->text();
        const qsizetype amp = text.indexOf('&');
        ASSERT_GE(amp, 0) << a->objectName().toStdString();
        // The character after the mark is read next, and a caption that ends in "&" would put that
        // read outside the string.
        ASSERT_LT(amp + 1, text.size());
        // Canonical decomposition splits a Vietnamese letter into its base letter followed by its
        // marks, and the first character is kept: "ộ" becomes "o", a dot below and a circumflex,
        // which gives 'O'. "Đ" has no such decomposition, so a mark placed before it stays "Đ" and
        // fails the range check below.
        const QChar letter =
            QString(text.at(amp + 1)).normalized(QString::NormalizationForm_D).at(0).toUpper();
        EXPECT_TRUE(letter >= 'A' && letter <= 'Z') << text.toStdString();
        EXPECT_FALSE(taken.count(letter)) << text.toStdString() << " and " << taken[letter].toStdString();
        taken[letter] = text;
    }
    EXPECT_EQ(taken.size(), 14u);
    EXPECT_EQ(taken[QChar('O')].toStdString(), "C&ột");

    // Alt+O opens "Cột".
    QAction* cot = w.item("tbCot");
    ASSERT_NE(cot, nullptr);
    w.show();
    w.activateWindow();
    // Access keys are handled for the active window only, and activation is answered by the window
    // system some time after the request. Without the wait the key could arrive too early and the
    // menu would stay closed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_O, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(w.menuBar()->activeAction(), cot);
    EXPECT_TRUE(cot->menu()->isVisible());
    // An open menu takes the keyboard for itself, so it has to be closed before keys are sent to
    // the menu bar in the next part.
    cot->menu()->close();
    QApplication::processEvents();

    // In the menu bar's keyboard mode (Alt pressed and released gives it the keys), O opens "Cột" as D
    // opens "Dầm".
    for (const auto& [key, name] : {std::pair{Qt::Key_O, "tbCot"}, std::pair{Qt::Key_D, "tbDam"}}) {
        SCOPED_TRACE(name);
        QAction* menu = w.item(name);
        // A disabled menu does not open by its key. Enabling it by hand keeps the command states
        // out of a check that is only about the letters.
        menu->setEnabled(true);
        // Giving the bar the focus with this reason stands in for pressing and releasing Alt, so
        // the key that follows is sent to the bar itself and without a modifier. It is repeated
        // for each menu because opening and closing the previous one may have moved the focus.
        w.menuBar()->setFocus(Qt::MenuBarFocusReason);
        QTest::keyClick(w.menuBar(), key);
        QApplication::processEvents();
        EXPECT_EQ(w.menuBar()->activeAction(), menu);
        EXPECT_TRUE(menu->menu()->isVisible());
        menu->menu()->close();
        QApplication::processEvents();
    }
}

TEST_F(ShellCommands, ItemsOfLaterVersionsSaySoWhenClicked) {
    TFormMain& w = start();
    for (const char* name : kLaterItems) {
        SCOPED_TRACE(name);
        // The recorded messages pile up over the whole test, so they are emptied for each item;
        // otherwise the count of one below would fail for the second name.
        notifier.clear();
        QAction* a = w.item(name);
        ASSERT_NE(a, nullptr);
        a->setEnabled(true); // the command states switch them; here only the answer to a click matters
        a->trigger();
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages()[0].caption, "Thông báo");
        EXPECT_EQ(notifier.messages()[0].text, "Chức năng này chưa có trong phiên bản hiện tại.");
    }
}

// The widths of the two views serve as the measure of the layout: they are taken with all toolbars
// shown, must grow when the right-hand toolbar goes, and the 2D view must return to exactly its
// old width when the toolbar comes back. The last part hides the other four toolbars and starts
// again to see that none of this is remembered.
TEST_F(ShellCommands, ThePopupShowsAndHidesToolbarsAndRearrangesTheViews) {
    TFormMain& w = start();
    QApplication::processEvents();
    auto* popup = w.findChild<QMenu*>("pmToolbar");
    ASSERT_NE(popup, nullptr);
    const auto entries = popup->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text().toStdString(), "Ẩn/hiện thanh công cụ");
    EXPECT_EQ(entries[1]->text().toStdString(), "Kiểu hiển thị ");
    EXPECT_EQ(shownItems(entries[0]->menu()->actions()),
              (std::vector<std::string>{"TbarTepTin", "TbarCongTrinh", "TbarGanThongSo", "TbarDinhNghia", "TbarSoDo"}));
    for (QAction* a : entries[0]->menu()->actions()) EXPECT_TRUE(a->isChecked()) << a->objectName().toStdString();
    // The status toolbar has no pop-up of its own.
    EXPECT_EQ(w.findChild<QToolBar*>("TBToolbar1")->contextMenuPolicy(), Qt::PreventContextMenu);

    // The baseline has to be read before the first toggle. "tbToolBarSoDo" is used for this
    // because it is docked on the right: hiding it frees width, while hiding a toolbar at the top
    // would free height.
    const int width2D = w.views().form2D().width();
    const int width3D = w.views().form3D().width();
    w.item("TbarSoDo")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(w.findChild<QToolBar*>("tbToolBarSoDo")->isVisible());
    EXPECT_GT(w.views().form2D().width(), width2D);
    EXPECT_GT(w.views().form3D().width(), width3D);
    // The same item switches the toolbar back on, so its tick and the toolbar must agree again
    // afterwards, and the views must give the width back.
    w.item("TbarSoDo")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(w.item("TbarSoDo")->isChecked());
    EXPECT_TRUE(w.findChild<QToolBar*>("tbToolBarSoDo")->isVisible());
    EXPECT_EQ(w.views().form2D().width(), width2D);

    // Each toggle its own toolbar.
    const std::pair<const char*, const char*> toggles[] = {{"TbarTepTin", "ToolbarFile"},
                                                           {"TbarCongTrinh", "TBToolbarCT"},
                                                           {"TbarGanThongSo", "ToolbarGanThongSo"},
                                                           {"TbarDinhNghia", "ToolbarDinhNghia"}};
    // "TbarSoDo" is left out because the steps above have covered it. These four toolbars stay
    // hidden at the end of the loop, which is what gives the following restart something to prove.
    for (const auto& [toggle, bar] : toggles) {
        w.item(toggle)->trigger();
        EXPECT_FALSE(w.findChild<QToolBar*>(bar)->isVisible()) << bar;
    }
    // Not stored: the next start shows them all.
    destroyWindow();
    // A new reference is needed, since the one taken at the top belongs to the window that has
    // just been destroyed.
    TFormMain& again = start();
    for (const auto& [toggle, bar] : toggles) {
        EXPECT_TRUE(again.item(toggle)->isChecked()) << toggle;
        EXPECT_TRUE(again.findChild<QToolBar*>(bar)->isVisible()) << bar;
    }
}

TEST_F(ShellCommands, ARightClickOnAToolbarDockOpensThePopup) {
    TFormMain& w = start();
    // A look is chosen through its menu item first, so that each pop-up can be checked for the
    // style sheet of the menu bar and for the tick on the chosen look.
    w.item("mnuStyleStrip")->trigger();
    QApplication::processEvents();
    for (const char* bar : {"ToolbarFile", "TBToolbarCT", "ToolbarGanThongSo", "ToolbarDinhNghia", "tbToolBarSoDo",
                            "TBToolbar1"}) {
        SCOPED_TRACE(bar);
        auto* toolbar = w.findChild<QToolBar*>(bar);
        // The event carries the position twice, in the toolbar's own coordinates and on the
        // screen. Sending it straight to the toolbar takes the same route through its context menu
        // policy as a real right-click, without moving the mouse pointer.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), toolbar->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(toolbar, &click);
        QApplication::processEvents();
        // With no pop-up open this yields a null pointer, and the cast keeps it null. That is the
        // expected answer for "TBToolbar1", and it is why the remaining checks are skipped for
        // that toolbar.
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (std::string(bar) == "TBToolbar1") {
            EXPECT_EQ(shown, nullptr);
            continue;
        }
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->actions().size(), 2);
        EXPECT_EQ(shown->actions()[0]->text().toStdString(), "Ẩn/hiện thanh công cụ");
        EXPECT_EQ(shown->actions()[1]->text().toStdString(), "Kiểu hiển thị ");
        EXPECT_EQ(shown->styleSheet(), w.menuBar()->styleSheet());
        EXPECT_TRUE(w.item("mnuStyleStrip")->isChecked());
        // The pop-up must be gone before the next toolbar gets its click. If it stayed open,
        // activePopupWidget() would still return it, and the next pass could succeed, or fail for
        // "TBToolbar1", because of the wrong menu.
        shown->close();
        QApplication::processEvents();
    }
}

// The style sheet of the menu bar serves as the reference throughout: it must change with the
// look, be equal on a toolbar, a menu and the pop-up, and be the same text again after a restart.
// The starting sheet is kept to show that the choice really made a difference.
TEST_F(ShellCommands, AThemeAppliesToMenusAndToolbarsAndIsInForceAtTheNextStart) {
    TFormMain& w = start();
    EXPECT_EQ(w.property("menuTheme").toString(), "OfficeXP");
    const QString xp = w.menuBar()->styleSheet();
    EXPECT_FALSE(xp.isEmpty());
    w.item("mnustyle2003")->trigger();
    // The ticks are read only after the pop-up's own routine has run, as they would be seen by a
    // user who opens it. The same call is made again after the restart.
    w.pmToolbarPopup();
    const char* const styles[] = {"mnuStyle2007", "mnustyle2003", "mnuStyleXP",     "mnuStylePro",
                                  "mnuStyleStrip", "mnuStyleAlubimin", "mnuStyleDefaut"};
    // One comparison covers both cases: the chosen look must be ticked and the six others must
    // not. The name is turned into a std::string because comparing two char pointers would compare
    // addresses, not text.
    for (const char* s : styles) EXPECT_EQ(w.item(s)->isChecked(), std::string(s) == "mnustyle2003") << s;
    const QString office2003 = w.menuBar()->styleSheet();
    EXPECT_NE(office2003, xp);
    // Every menu and toolbar at once.
    EXPECT_EQ(w.findChild<QToolBar*>("tbToolBarSoDo")->styleSheet(), office2003);
    EXPECT_EQ(w.item("mitrogiup")->menu()->styleSheet(), office2003);
    EXPECT_EQ(w.findChild<QMenu*>("pmToolbar")->styleSheet(), office2003);

    destroyWindow();
    TFormMain& again = start();
    // The stored value is the name of the look, "Office2003", and not the name of the menu item,
    // "mnustyle2003". The property, the style sheet and the tick checked below must all follow
    // from it.
    EXPECT_EQ(again.shellSettings().Theme, "Office2003");
    EXPECT_EQ(again.property("menuTheme").toString(), "Office2003");
    EXPECT_EQ(again.menuBar()->styleSheet(), office2003);
    again.pmToolbarPopup();
    EXPECT_TRUE(again.item("mnustyle2003")->isChecked());
    EXPECT_FALSE(again.item("mnuStyleXP")->isChecked());
    grabIfAsked("theme-office2003");

    // "Default" leaves the menus to the desktop's style.
    again.item("mnuStyleDefaut")->trigger();
    // "Default" is expressed by an empty style sheet, while the setting holds the word itself, so
    // the choice differs from having no setting at all.
    EXPECT_TRUE(again.menuBar()->styleSheet().isEmpty());
    EXPECT_EQ(again.shellSettings().Theme, "Default");
    grabIfAsked("theme-default");
}

// A project on "TCVN 5574-91" whose materials are given by grade, and one name no table knows; the columns,
// the beams and the slab each use one of the concrete materials (the switch names only materials in use).
ProjectTables projectOn5574() {
    ProjectTables p = shellProject();
    p.CongTrinh.TCTK.Dam = p.CongTrinh.TCTK.Cot = "TCVN 5574-91";
    // This has to be a copy and has to be taken before the list is cleared, because it supplies
    // the values that are not set below. The base project must hold at least one material, two bar
    // sections and one slab section, or at() throws.
    TVatLieu base = p.model.DsVatLieu.at(0);
    p.model.DsVatLieu.clear();
    const std::pair<const char*, const char*> materials[] = {
        {"BT250", "250"}, {"BT150", "150"}, {"BT700", "700"}, {"THEP", "Thép"}};
    for (const auto& [name, grade] : materials) {
        TVatLieu v = base;
        v.TenVatLieu = name;
        v.LoaiVatLieu = grade;
        // The steel is marked with 1 and the concretes with 0. In the switch test its text "Thép"
        // stays the same and no message names it, even though no grade of concrete is called that.
        v.Kieuthietke = std::string(name) == "THEP" ? 1 : 0;
        p.model.DsVatLieu.push_back(v);
    }
    // The field has the same name as in the material but another content: a section holds the name
    // of its material, here "BT700", while a material holds its grade, here "700". Entering the
    // grade would leave the section without a matching material.
    p.model.DsTietDien.at(0).LoaiVatLieu = "BT700";
    p.model.DsTietDien.at(1).LoaiVatLieu = "BT250";
    p.model.DsTietDienSan.at(0).LoaiVL = "BT150";
    return p;
}

std::vector<std::string> concreteNames(TFormMain& w) {
    // In spite of the name, the grades or classes of all materials are returned in the order of
    // the list, the steel's "Thép" included. The tests compare the whole list and so notice a
    // change of order or a touched steel as well.
    std::vector<std::string> names;
    for (const TVatLieu& v : w.project().model.DsVatLieu) names.push_back(v.LoaiVatLieu);
    return names;
}

TEST_F(ShellCommands, SwitchingTheDesignCodeConvertsTheMaterials) {
    const fs::path file = makeProjectFile(projects() / "ma.tzk", projectOn5574());
    TFormMain& w = start();
    ASSERT_TRUE(kp::ProjectLifeCycle(w).OpenExittingFileFromMRU(file.string()));
    ASSERT_EQ(concreteNames(w), (std::vector<std::string>{"250", "150", "700", "Thép"}));
    notifier.clear();
    // Opening the submenu ticks the project's code.
    emit w.item("mnTcThietKe")->menu()->aboutToShow();
    EXPECT_TRUE(w.item("mnTcThietKe5574")->isChecked());
    EXPECT_FALSE(w.item("mnTcThietKe356")->isChecked());
    ASSERT_TRUE(w.item("mnTcThietKe356")->isEnabled());

    w.item("mnTcThietKe356")->trigger();
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(notifier.messages()[0].caption, "Chuyển đổi lại mác bê tông cho kiểu thiết kế");
    // "700" is no grade of the strength table: the material is named and kept as it is. Both B10 and B12,5
    // lead to "150": nothing tells which the material had, so the class chosen is named.
    EXPECT_EQ(notifier.messages()[0].text,
              "Vật liệu sẽ được quy đổi tương đương theo tiêu chuẩn TCVN 5574-2012\r"
              "Các vật liệu sau không có mác tương đương trong bảng cường độ bê tông của tiêu chuẩn TCVN 5574-2012, "
              "được giữ nguyên; hãy chọn lại mác trong Định nghĩa › Định nghĩa vật liệu:\r"
              "  - BT700 (mác \"700\")\r"
              "Các vật liệu sau có mác tương đương với nhiều mác của tiêu chuẩn TCVN 5574-2012 và công trình không "
              "lưu mác của chúng trước lần đổi tiêu chuẩn, đã chọn:\r"
              "  - BT150: mác \"150\" thành \"B12,5\" (có thể là: B10, B12,5)");
    // "250" became "B20" and "150" became "B12,5", while "700" and the steel kept their text. The
    // message above names the two doubtful concretes only; the clear conversion of BT250 is not
    // listed.
    EXPECT_EQ(concreteNames(w), (std::vector<std::string>{"B20", "B12,5", "700", "Thép"}));
    // The newer code goes by two names: the project stores "TCVN 356-2005", while the status bar,
    // the menu item and the messages say "TCVN 5574-2012". Code that compares the stored value has
    // to use the former.
    EXPECT_EQ(w.project().CongTrinh.TCTK.Dam, "TCVN 356-2005");
    EXPECT_EQ(w.project().CongTrinh.TCTK.Cot, "TCVN 356-2005");
    EXPECT_EQ(w.statusText(3).toStdString(), "TCVN 5574-2012");
    EXPECT_TRUE(w.CongTrinhThayDoi());
    EXPECT_TRUE(w.item("mnTcThietKe356")->isChecked());
    EXPECT_FALSE(w.item("mnTcThietKe5574")->isChecked());

    // The code in force: nothing shown, nothing changed.
    w.setCongTrinhThayDoi(false);
    w.item("mnTcThietKe356")->trigger();
    // The messages were not cleared after the first switch, so a count that is still one means
    // that the second click added none.
    EXPECT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(concreteNames(w), (std::vector<std::string>{"B20", "B12,5", "700", "Thép"}));
    EXPECT_FALSE(w.CongTrinhThayDoi());
    EXPECT_TRUE(w.item("mnTcThietKe356")->isChecked());

    // And back: classes to grades; "700" is named again.
    w.item("mnTcThietKe5574")->trigger();
    ASSERT_EQ(notifier.messages().size(), 2u);
    // rfind with position 0 can only match at the very start, so a result of 0 means that the text
    // begins with this passage. The material's own line is then looked for separately, and the
    // rest of the message is left open.
    EXPECT_EQ(notifier.messages()[1].text.rfind("Vật liệu sẽ được quy đổi tương đương theo tiêu chuẩn TCVN 5574-91\r"
                                                "Các vật liệu sau không có mác tương đương",
                                                0),
              0u);
    EXPECT_NE(notifier.messages()[1].text.find("BT700 (mác \"700\")"), std::string::npos);
    EXPECT_EQ(concreteNames(w), (std::vector<std::string>{"250", "150", "700", "Thép"}));
    EXPECT_EQ(w.project().CongTrinh.TCTK.Dam, "TCVN 5574-91");
    EXPECT_EQ(w.project().CongTrinh.TCTK.Cot, "TCVN 5574-91");
    EXPECT_EQ(w.statusText(3).toStdString(), "TCVN 5574-91");
    EXPECT_TRUE(w.CongTrinhThayDoi());
}

// A project on "TCVN 5574-2012" whose beams use B10 and whose columns use B50, each with values of its own:
// classes whose equivalent grades of TCVN 5574-91 lead back to other classes.
ProjectTables projectOn2012() {
    ProjectTables p = shellProject();
    p.CongTrinh.TCTK.Dam = p.CongTrinh.TCTK.Cot = "TCVN 356-2005";
    TVatLieu base = p.model.DsVatLieu.at(0);
    p.model.DsVatLieu.clear();
    struct BeTong {
        const char* ten;
        const char* cap;
        double Rn, Rk, E, Anpha;
    };
    // All these numbers can be held exactly in binary, such as 0.8125 = 13/16 and 57.25 = 229/4,
    // so the exact comparison in sameMaterials is not upset by rounding. Being the materials' own
    // values, they also reveal a switch that restores the class name but fills in other strengths.
    for (const BeTong& b : {BeTong{"BTB10", "B10", 612.5, 57.25, 1.875e6, 0.8125},
                            BeTong{"BTB50", "B50", 2187.5, 142.5, 3.625e6, 0.5625}}) {
        TVatLieu v = base;
        v.TenVatLieu = b.ten, v.LoaiVatLieu = b.cap, v.Kieuthietke = 0;
        v.Rn = b.Rn, v.Rk = b.Rk, v.E = b.E, v.Anpha = b.Anpha;
        p.model.DsVatLieu.push_back(v);
    }
    // The order matters: the loop gives all bar sections BTB50 and the next line then changes the
    // second one to BTB10. The other way round, the loop would overwrite it. Both materials have
    // to be in use, because the switch names only those in its message.
    for (TTietDien& td : p.model.DsTietDien) td.LoaiVatLieu = "BTB50";
    p.model.DsTietDien.at(1).LoaiVatLieu = "BTB10";
    for (TTietDienSan& s : p.model.DsTietDienSan) s.LoaiVL = "BTB10";
    return p;
}

// Materials are compared by position and their numbers without a tolerance, so a reordered list or
// a value off by the last digit counts as different. Eleven fields take part; a field added to the
// material must be added here too, or its loss in a switch goes unnoticed.
bool sameMaterials(const std::vector<TVatLieu>& a, const std::vector<TVatLieu>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const TVatLieu& x = a[i];
        const TVatLieu& y = b[i];
        if (x.TenVatLieu != y.TenVatLieu || x.LoaiVatLieu != y.LoaiVatLieu || x.Kieuthietke != y.Kieuthietke ||
            x.E != y.E || x.Rn != y.Rn || x.Rk != y.Rk || x.Anpha != y.Anpha || x.HSPoatxong != y.HSPoatxong ||
            x.KLRieng != y.KLRieng || x.TLRieng != y.TLRieng || x.HSGianno != y.HSGianno)
            return false;
    }
    return true;
}

// 2012 -> 91, saved, opened again, 91 -> 2012: what the first switch replaced is saved with the project, so B10
// and B50 come back exactly (not B12,5 and B45). A project that does not hold them (as one saved before they
// were kept reads) names each material whose grade more than one class leads to, with the class chosen.
TEST_F(ShellCommands, ACodeSwitchAndBackAcrossASaveGivesTheMaterialsBack) {
    const fs::path file = makeProjectFile(projects() / "b10.tzk", projectOn2012());
    // A pointer instead of the reference used in the other tests, because the window is replaced
    // twice and the lambda below points it at the new one.
    TFormMain* w = &start();
    ASSERT_TRUE(kp::ProjectLifeCycle(*w).OpenExittingFileFromMRU(file.string()));
    // A copy, not a reference: the switch changes the list in the project, and the window that
    // holds it is destroyed before the comparison.
    const std::vector<TVatLieu> goc = w->project().model.DsVatLieu;
    ASSERT_EQ(concreteNames(*w), (std::vector<std::string>{"B10", "B50"}));
    w->item("mnTcThietKe5574")->trigger();
    const std::vector<std::string> mac91 = concreteNames(*w);
    EXPECT_NE(mac91, (std::vector<std::string>{"B10", "B50"}));
    ASSERT_TRUE(w->tbGhiTepClick());
    destroyWindow();

    // Both passes open the same file, which was saved under the old code. The first pass switches
    // back without saving, so the second finds the file as it was, which the comparison with mac91
    // confirms. With true, the record of the replaced materials is emptied in memory before the
    // switch, and the file keeps it.
    const auto moLaiVaDoiVe = [&](bool khongCoBanGhi) {
        w = &start();
        EXPECT_TRUE(kp::ProjectLifeCycle(*w).OpenExittingFileFromMRU(file.string()));
        EXPECT_EQ(concreteNames(*w), mac91);
        if (khongCoBanGhi) w->project().vatLieuTruocDoiTieuChuan.clear();
        notifier.clear();
        w->item("mnTcThietKe356")->trigger();
    };
    moLaiVaDoiVe(false);
    EXPECT_EQ(concreteNames(*w), (std::vector<std::string>{"B10", "B50"}));
    EXPECT_TRUE(sameMaterials(w->project().model.DsVatLieu, goc));
    ASSERT_EQ(notifier.messages().size(), 1u);
    // The whole text is compared: since both classes come back from the record, no list of
    // unconvertible or ambiguous materials may follow the first sentence.
    EXPECT_EQ(notifier.messages()[0].text, "Vật liệu sẽ được quy đổi tương đương theo tiêu chuẩn TCVN 5574-2012");
    destroyWindow();

    moLaiVaDoiVe(true);
    ASSERT_EQ(notifier.messages().size(), 1u);
    const std::string& text = notifier.messages()[0].text;
    EXPECT_NE(text.find("Các vật liệu sau có mác tương đương với nhiều mác của tiêu chuẩn TCVN 5574-2012 và công "
                        "trình không lưu mác của chúng trước lần đổi tiêu chuẩn, đã chọn:"),
              std::string::npos)
        << text;
    const std::vector<std::string> chon = concreteNames(*w);
    ASSERT_EQ(chon.size(), 2u);
    for (std::size_t i = 0; i < chon.size(); ++i) {
        // The expected line is put together from the three states of one material: its name, the
        // grade after the first switch and the class chosen on the way back. For the first one it
        // reads BTB10: mác "150" thành "B12,5". The shared index works because a switch keeps the
        // order of the materials.
        const std::string dong = "  - " + goc[i].TenVatLieu + ": mác \"" + mac91[i] + "\" thành \"" + chon[i] + "\"";
        EXPECT_NE(text.find(dong), std::string::npos) << dong << "\n" << text;
    }
}

TEST_F(ShellCommands, WithoutAProjectTheDesignCodeItemsDoNothing) {
    TFormMain& w = start();
    for (const char* n : {"mnTcThietKe356", "mnTcThietKe5574"}) {
        // Switched on by hand, so that a disabled item is not the reason why nothing happens.
        w.item(n)->setEnabled(true);
        w.item(n)->trigger();
        // The handlers are also called directly, past the menu items. The kp:: in front is needed
        // because within this namespace the bare name ShellCommands means the test fixture.
        kp::ShellCommands(w).mnTcThietKe356Click();
        kp::ShellCommands(w).mnTcThietKe5574Click();
    }
    EXPECT_TRUE(notifier.messages().empty());
    // A click can flip the tick of a checkable item by itself, so the ticks are checked as well as
    // the messages: with no project open, neither code may appear to be in force.
    EXPECT_FALSE(w.item("mnTcThietKe356")->isChecked());
    EXPECT_FALSE(w.item("mnTcThietKe5574")->isChecked());
    EXPECT_FALSE(w.CongTrinhThayDoi());
    EXPECT_TRUE(w.statusText(3).isEmpty());
}

} // namespace
} // namespace kp::test
