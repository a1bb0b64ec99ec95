/*
 * Builds one fixed project in memory, stores it in a copy of the template and compares two
 * projects, so that the writer and reader tests share the same data. mauCongTrinh assembles the
 * project from small builders and returns a new object on each call, so a test may alter its own
 * freely. savedSample sends that object through GhiCongTrinh into a database file, and
 * expectSameProject then compares what was written with what was read. Records refer to each other
 * by name or number, so renaming a section, group or node here means changing its users too.
 * labelsWithPositions is separate and turns recorded progress into plain strings.
 */
#pragma once
// A small project with every kind of record the project tables hold, already in the form the writer
// leaves a model in (members oriented, sorted by zm and named by position, every node used), and a
// comparison of two projects table by table.

#include "KpBuildPaths.h"
#include "app/project/io/ProjectTables.h"
#include "app/project/io/ProjectWriter.h"

#include "../ProjectDbFixture.h"
#include "../SampleRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kp::test {

// Only builds the path; the file has to exist in the build directory before the tests run.
inline std::string heThongFile() {
    return (std::filesystem::path(KP_BINARY_DIR) / "Templates" / "HeThong.mdb").string();
}
// Tests copy this file before changing anything, so that one test cannot affect the next.
inline std::string templateFile() {
    return (std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb").string();
}

// Text height of the system settings used by the tests, mm.
inline constexpr double TextHeight = 250;

// Makes a member from node a to node b with its midpoint at (xm, ym, zm). The caller works out the
// midpoint, and nothing here checks it against the nodes: beam 6 between (6, 0) and (6, 5) at
// level 3.5 passes 6, 2.5, 3.5.
inline TGraphLine thanh(int ten, int a, int b, std::uint8_t parallel, double xm, double ym, double zm, const char* td) {
    TGraphLine t;
    t.Ten = ten;
    t.StartPoint = a;
    t.StopPoint = b;
    t.Parallel = parallel;
    t.xm = xm;
    t.ym = ym;
    t.zm = zm;
    t.TD = td;
    // The columns pass parallel 3 and get 2; the beams pass 1 or 2 and get 3.
    t.SoMC = parallel == 3 ? 2 : 3;
    t.LechTKTB = -2;
    return t;
}

// A beam with one span and two supports. Only SttDam, TenDam_Don and Ten depend on k, so two beams
// made here differ in nothing else and a mix-up between them shows in those fields.
inline Kdamlt mauDam(int k) {
    Kdamlt d;
    d.LopBVDam = 25;
    d.KCLopThep = 40;
    d.SttDam = k;
    d.CaoDoDam = "3.5";
    d.TenDam_Don = "D" + std::to_string(k);
    d.Ten = "Nhóm dầm " + std::to_string(k);
    d.TenNSD = "Dầm trục A";
    d.sld = 1;
    d.kd = 1;
    d.loaidam = 2;
    d.xd = 0;
    d.yd = 6000;
    d.anpha = 0.5;
    d.sonhip = 1;
    // Counts are separate fields beside the lists and are set by hand: sogoi is 2 for the two
    // entries of Goi, and sdp, sthepDuoi, sthepTren, sothepCT and sthepdai likewise match their
    // lists. Adding an entry means raising its count.
    d.sogoi = 2;
    KNhip n;
    n.STTNhip = 0;
    n.ChieuDaiNhip = 6000;
    n.vtNhip = 1;
    n.CanMatDam = -50;
    n.LoaiTietDien = KTietDienDam{0, 220, 1.5, 0, 500, 10, 100, 10, 120};
    n.damphu = {KDamPhu{{3, 3, 8, 50}, 3000, 220, 400, 0.25}};
    n.sdp = 1;
    // Three values here and one below, including 1.25e-5 and a trailing 0, so the round trip must
    // keep list lengths, very small numbers and zeros at the end.
    n.DTThepMCTren = {1.25e-5, 402.1, 0};
    n.DTThepMCDuoi = {603.2};
    d.Nhip = {n};
    Kgoi g;
    g.lg = 1;
    g.DinhDangGoi = 2;
    // One name with a space and one without; the space has to survive storage.
    g.TenGoiTren = "C 1";
    g.TenGoiDuoi = "C2";
    g.KCotTren = 1;
    g.KCotDuoi = 1;
    g.TKT = "A";
    g.bgt = 300;
    g.bgd = 300;
    g.dxgt = -150;
    g.dxgd = 150;
    g.cgt = 3500;
    g.cgd = 3500;
    g.vtgoi = 1;
    // Both supports are copies of g, and the next line gives the second its own vtgoi.
    d.Goi = {g, g};
    d.Goi[1].vtgoi = 2;
    KThepDC duoi;
    duoi.SH = 1;
    duoi.LoaiThep = "CHU";
    duoi.Lop = 1;
    duoi.VT = 1;
    duoi.ST = 2;
    duoi.DK = 18;
    duoi.Goc = 0;
    // The two points lie at 0 and 6000, the full ChieuDaiNhip of the only span.
    duoi.TDThep = {KTDThep{1, 0}, KTDThep{1, 6000}};
    duoi.TDThepVB = {KTDThep{1, 100}, KTDThep{1, 500}, KTDThep{1, 5500}, KTDThep{1, 5900}};
    duoi.ktt = 5;
    duoi.lneo = {360, 540};
    duoi.Rneo = {0.5, 1.5};
    // The upper bar starts as a copy of the lower one, so a change to duoi above this line also
    // reaches tren and ct, and the bars in d.ThepTren and d.ThepCT.
    KThepDC tren = duoi;
    tren.SH = 2;
    tren.ktt = 1;
    // An empty list next to the four points of the lower bar: it must come back empty rather than
    // with a neighbour's points.
    tren.TDThepVB = {};
    KThepDC ct = tren;
    ct.SH = 3;
    d.ThepDuoi = {duoi};
    d.ThepTren = {tren, tren};
    // SH stays distinct within the beam: 1 for the lower bar, 2 and 4 for the upper ones, 3 for
    // the one in ThepCT.
    d.ThepTren[1].SH = 4;
    d.sthepDuoi = 1;
    d.sthepTren = 2;
    d.ThepCT = {ct};
    d.sothepCT = 1;
    d.ThDai = {KThDaiMC{5, 8, 150, 1, {1, 2, 3, 4}, {KTDThep{1, 0}, KTDThep{1, 1500}}}};
    d.sthepdai = 1;
    // Filled by position, so inserting or reordering fields in the struct shifts these values
    // without a compile error in many cases. The run 1 to 7 makes swapped fields visible.
    d.ThongSoVe = KThongSoVe{50, 20, true, 1, 2, 3, 4, 5, 6, 7, 250, 2.5, true, false, 30, 1, 1, 100, 200};
    d.KeoThepQuaGoiDuoi = true;
    d.ThongSoThietKe = KThietKeDam{2500, 2000, 28, 16, 16, false, true, 8, 16, 1, 1.1, 100, 200, 700, 8, 50, 4};
    d.HienDam = true;
    d.SoLuoiThepTren = 3;
    d.SoLuoiThepDuoi = 2;
    d.SoLuoiThepDoc = 1;
    return d;
}

// Column detailing with one column over two storeys. Several lists here carry a blank entry at
// index 0 and hold their data from index 1, so their size is one more than the matching count.
inline KDuLieuCot mauCot() {
    KDuLieuCot c;
    c.CaoDoChanCot = -1.5;
    c.KieuNoiThep = 2;
    c.sotang = 2;
    c.socot = 1;
    c.CaoChu = 250;
    c.DkThep = 1.5;
    c.TiLeMC = 20;
    // sotang is 2, yet the list has three entries; the first storey is mttang[1].
    c.mttang = {Ktang{}, Ktang{"Tầng 1", 1, 3500}, Ktang{"Tầng 2", 1, 3500}};
    KCOT col;
    col.tencot = "C1";
    col.tentkt1 = "A";
    col.tentkt2 = "1";
    col.sl = 4;
    // Same indexing as mttang: the blank comes first, then one grade for each storey.
    col.mbt = {"", "B20", "B 25"};
    col.nhthep = {"", "CII", "CII"};
    col.nhthepdai = {"", "CI", "CI"};
    KmcThepCot m;
    m.DTThepMax = {1, 2.5, 3, 1e-5};
    m.bmc = 300;
    m.hmc = 400;
    m.GocBeTa = 15;
    m.eb = 1;
    m.eh = 2;
    m.mbt = "B20";
    m.nhthep = "CII";
    m.nhthepdai = "CI";
    m.slth = 3;
    m.sltb = 2;
    m.sthep = 2;
    // sthep is 2, with the bars at indexes 1 and 2.
    m.Thep = {KThep{}, KThep{1, 1, 25, 25, 10, 10, 18, 1, true}, KThep{2, 1, 275, 25, 110, 10, 18, 1, false}};
    m.sltd = 1;
    KThepDai dai;
    dai.kieu = 1;
    // The coordinate lists have no blank entry. Read in pairs with y, they go round the tie: (25,
    // 25), (25, 375), (475, 375), (475, 25).
    dai.x = {25, 25, 475, 475};
    dai.y = {25, 375, 375, 25};
    dai.xVe = {1, 2, 3, 4.5};
    dai.yVe = {4, 3, 2, 1};
    dai.idh = {1, 1, 3, 3};
    dai.idc = {1, 2, 2, 1};
    dai.dk = 8;
    dai.kct = 200;
    dai.shi = 3;
    // The only tie sits at index 1, in line with sltd = 1.
    m.Thepdai = {KThepDai{}, dai};
    m.kbt = 2;
    m.al = 50;
    m.a = 25;
    m.KieuVe2 = true;
    m.KieuNoiThepCot = 1;
    m.ChieuCaoTang1 = 3500;
    m.TKTX = "A";
    m.TKTY = "1";
    col.MCthep = {KmcThepCot{}, m, m};
    // Until here both storeys share the same section; 250 instead of 300 lets a test notice if the
    // two are swapped or merged.
    col.MCthep[2].bmc = 250;
    col.KcDimX = 1;
    col.KcDimY = 2;
    col.DaiGC = 3;
    col.CaoGC = 4;
    col.GocNghieng = 5;
    col.ThongSoThietKe = KThongSoTKCot{0.5, 0.8, 25, 14, 18, true, 8, 12, 1.1, 200, 700, true};
    // socot is 1, and the column stands at index 1 behind a blank one.
    c.mtcot = {KCOT{}, col};
    return c;
}

// The sample project in metres and tonnes.
inline ProjectTables mauCongTrinh() {
    ProjectTables p;
    TCongtrinh& ct = p.CongTrinh;
    // The quotation marks, and the letters outside ASCII here and below, check that text is stored
    // without being cut or altered.
    ct.TenCT = "Nhà làm việc \"A\"";
    ct.DDXD = "Hà Nội";
    ct.ChuDT = "Công ty Đ";
    ct.NguoiTinh = "Nguyễn Văn Ư";
    ct.NguoiKiem = "Trần Thị Ầ";
    ct.TepNoiLuc = "None";
    ct.TepSoLieu = "None";
    ct.CTTinh = "ZRM";
    ct.DVGocDai = "M";
    ct.DVGocLuc = "TON";
    ct.DVMoiDai = "M";
    ct.DVMoiLuc = "TON";
    ct.KieuBaiToan = "KG";
    ct.TTDH = "TH1";
    ct.CaoChu = 0.25;
    // Has to equal the program's PhienBan constant: after a save the round-trip test expects the
    // project to carry that constant and still to match a fresh sample.
    ct.PhienBan = 52;
    ct.FontName = "Arial";
    ct.TCTK.Dam = "TCVN 356-2005";
    ct.TCTK.Cot = "TCVN 356-2005";
    ct.TCTK.ToHop = "TCVN 2737-95";
    // This count and the four below repeat list sizes and must follow them: one combination, two
    // design types, two load cases, eight members, one panel.
    ct.SoToHop = 1;
    ct.SoKieuTK = 2;
    ct.SoTHTai = 2;
    ct.SoThanh = 8;
    ct.SoTam = 1;
    ct.Flag.SLTH = true;
    ct.Flag.FlgDaChayTH = true;
    ct.Flag.DaCoSLVeDam = true;
    ct.Flag.DaCoSLVeCot = true;
    p.Beside.CoSoLieuToHop = true;

    Model& m = p.model;
    for (int i = 0; i < 2; ++i) {
        KTrucKT x;
        x.ID = i + 1;
        x.TenKT = std::to_string(i + 1);
        x.ToaDo = 6.0 * i;
        // KhoangCach is the distance to the next axis, 6 from 0 to 6, and 0 on the last one.
        x.KhoangCach = i == 0 ? 6 : 0;
        x.TrucChinh = true;
        x.HienThi = true;
        x.Mau = 8;
        m.MangTrucX.push_back(x);
        // The Y axis starts as a copy of the X axis and keeps its ID, colour and visibility; only
        // name, position, spacing and side change.
        KTrucKT y = x;
        y.TenKT = i == 0 ? "A" : "B";
        y.ToaDo = 5.0 * i;
        y.KhoangCach = i == 0 ? 5 : 0;
        y.TraiDuoi = true;
        m.MangTrucY.push_back(y);
    }
    for (int i = 0; i < 2; ++i) {
        KTang t;
        t.ID = i + 1;
        t.TenTang = i == 0 ? "Tầng 1" : "Tầng 2";
        t.ToaDo = i == 0 ? 0 : 3.5;
        t.ChieuCao = 3.5;
        t.HienThi = true;
        t.TrucChinh = true;
        m.MangTang.push_back(t);
    }
    // Nodes 1-4 at the base, 5-8 at level 3.5.
    const double xy[4][2] = {{0, 0}, {6, 0}, {6, 5}, {0, 5}};
    // Node number is index plus one, and the corners run round the 6 by 5 rectangle.
    for (int i = 0; i < 4; ++i) {
        m.MangNut.push_back(nut(i + 1, xy[i][0], xy[i][1], 0));
    }
    // Node i + 5 stands directly above node i + 1; the columns below rely on that pairing.
    for (int i = 0; i < 4; ++i) {
        m.MangNut.push_back(nut(i + 5, xy[i][0], xy[i][1], 3.5));
    }
    for (int i = 0; i < 4; ++i) {
        m.MangNut[static_cast<std::size_t>(i)].DKB = "111111";
    }
    // Node 2 alone differs at the base: the third value of DKDH is 1000 and the third digit of DKB
    // becomes 0, so a reader that gives the base nodes the same condition is caught.
    m.MangNut[1].DKDH = TTaiNut{0, 0, 1000, 0, 0, 0};
    m.MangNut[1].DKB = "110111";
    // Equals the highest node number; adding nodes means raising it.
    m.TenNutLonNhat = 8;

    // Columns (zm 1.75) then beams (zm 3.5), named by position.
    for (int i = 0; i < 4; ++i) {
        // Column 1 joins nodes 1 and 5, and its zm of 1.75 is half of the 3.5 between the two
        // levels.
        TGraphLine c = thanh(i + 1, i + 1, i + 5, 3, xy[i][0], xy[i][1], 1.75, "C30x30");
        // Gives C1 to C4, the names listed in column group CN1 further down.
        c.TenCotMe = "C" + std::to_string(i + 1);
        c.TenNhomCot = c.TenCotMe;
        c.CanMatDam = -2;
        m.MangThanh.push_back(c);
    }
    m.MangThanh.push_back(thanh(5, 5, 6, 1, 3, 0, 3.5, "D22x50"));
    m.MangThanh.push_back(thanh(6, 6, 7, 2, 6, 2.5, 3.5, "D22x50"));
    // Runs from node 8 to node 7, not 7 to 8, so that x grows from 0 to 6 along the member. The
    // writer orients members, and a reversed one would no longer match the sample after a save.
    m.MangThanh.push_back(thanh(7, 8, 7, 1, 3, 5, 3.5, "D22x50"));
    // An empty section name is allowed and must come back empty.
    m.MangThanh.push_back(thanh(8, 5, 8, 2, 0, 2.5, 3.5, ""));
    for (std::size_t i = 4; i < 8; ++i) {
        // Index 4 gives "D1", so member 5 is beam D1 and member 8 is D4.
        m.MangThanh[i].TenDamMe = "D" + std::to_string(i - 3);
        // Members 5 and 6 belong to group DN1; 7 and 8 have no group.
        m.MangThanh[i].TenNhomDam = i < 6 ? "DN1" : "";
        m.MangThanh[i].TenTD = "Dầm " + std::to_string(i);
        m.MangThanh[i].beta = 0;
    }
    m.DemThanh = 8;

    TShell s;
    s.Ten = 1;
    s.DinhSan = {5, 6, 7, 8};
    // These offsets are 1000 times the node coordinates, 6000 for 6. In TamShell below, x and y
    // use that larger scale while the level stays at 3.5.
    s.DinhOffSet = {KDiem{0, 0, 0}, KDiem{6000, 0, 0}, KDiem{6000, 5000, 0}, KDiem{0, 5000, 0}};
    s.kieusan = 1;
    s.TamShell = KDiem{3000, 2500, 3.5};
    s.TD = "SAN10";
    m.MangTam.push_back(s);
    m.DemTam = 1;

    m.DsVatLieu.push_back(beTongBTB20(2750000, 1150, 0.5));

    TTietDien c30;
    c30.TenTietDien = "C30x30";
    c30.TenTietDienCu = "C30x30";
    c30.LoaiVatLieu = "BTB20";
    c30.Kieuthietke = "COT1";
    c30.Chieurong = 0.3;
    c30.Chieucao = 0.3;
    // Copied from the column section, so d22 keeps its material. Kieuthietke has to name one of
    // the design types added further down, COT1 or DAM1.
    TTietDien d22 = c30;
    d22.TenTietDien = d22.TenTietDienCu = "D22x50";
    d22.Kieuthietke = "DAM1";
    d22.Chieurong = 0.22;
    d22.Chieucao = 0.5;
    // A section that no member uses; it must be saved all the same, with its GiangMong flag.
    TTietDien gm = d22;
    gm.GiangMong = true;
    gm.TenTietDien = gm.TenTietDienCu = "GM22x45";
    gm.Chieucao = 0.45;
    m.DsTietDien = {c30, d22, gm};

    TTietDienSan san;
    san.TenTietDien = "SAN10";
    san.LoaiVL = "BTB20";
    san.KieuTK = "SAN";
    san.ChieuDay = 0.1;
    m.DsTietDienSan.push_back(san);

    TKieuThietKe dam = damDAM1("CII", "CI");
    // The column type keeps the steel grades and other settings of the beam type and changes only
    // the four fields below.
    TKieuThietKe cot = dam;
    cot.TenTK = "COT1";
    cot.KieuTK = "COT";
    cot.KieuLK = "N-N";
    cot.Heso = 0.7;
    m.DsKieuThietKe = {dam, cot};

    const TTruonghoptai tt{
        .Tentai = "TT", .Kieutai = "TT", .HesoTLBT = 1.1, .HSCB1 = 1, .HSCB2 = 1, .HSDB1 = 1, .HSDB2 = 1};
    // The second case differs in its names and in HesoTLBT, 0 against 1.1.
    TTruonghoptai ht = tt;
    ht.Tentai = "HT1";
    ht.Kieutai = "HT1";
    ht.HesoTLBT = 0;
    m.DsTruongHopTai = {tt, ht};
    TTohoptaitrong th;
    th.Tentohop = "TH1";
    th.HienThi = true;
    th.Chon = true;
    // The bracketed names have to match Tentai of the two load cases above.
    th.Thanhphan = "1.00 [TT] + 1.00 [HT1]";
    m.DsToHop.push_back(th);
    m.VungGioCT = TVunggio{"Hà Nội", "Nội thành", "II.BA", 1.2};

    // Must come after the load cases and after the nodes, members and panels exist, and before the
    // loads below, which are written by load case index: 0 for TT, 1 for HT1.
    m.capNhatSoTruongHopTai();
    // Index 5 is node 6, as nodes are numbered from 1.
    m.MangNut[5].TT[0] = TTaiNut{1, 0, -2.5, 0, 0.5, 0};
    m.MangNut[6].TT[1] = TTaiNut{0, 3, 0, 0, 0, 0};
    m.MangNut[0].CV[0] = TTaiNut{0, 0, -0.01, 0, 0, 0};
    TTThanh& tl = m.MangThanh[4].TT[0];
    tl.SoTTT = 1;
    // With SoTTT = 1 the single load goes into slot 1, not slot 0.
    tl.Tai[1] = TTaiThanh{20, 0, -1.5, 1, -1.5, 0, 0, 0, 0};
    m.MangTam[0].TT_S[1] = TTaiSan{-0.4};

    // Groups.
    TNhomDam nd;
    nd.Ten = "DN1";
    nd.CaoDo = "3.5";
    nd.KieuNhom = true;
    nd.HienThi = true;
    nd.DanhSachDam = {"D 1", "D2"};
    nd.DaiDien = "D 1";
    // A group with no beams and no representative, to check that it is kept rather than dropped
    // for having no members.
    TNhomDam trong = nd;
    trong.Ten = "DN rỗng";
    trong.KieuNhom = false;
    trong.DaNhom = true;
    trong.DanhSachDam = {};
    trong.DaiDien = "";
    p.groups.DsNhomDam = {nd, trong};
    TNhomCot nc;
    nc.Ten = "CN1";
    nc.KieuNhom = true;
    nc.DanhSachCot = {"C1", "C2", "C3", "C4"};
    nc.DaiDien = "C1";
    p.groups.DsNhomCot = {nc};
    TNhomMongDon_Coc nm;
    nm.Ten = "M1";
    nm.NhomMongDon = true;
    nm.HienThi = true;
    nm.DanhSachMong = {"Đ1", "Đ2"};
    nm.DaiDien = "Đ1";
    p.groups.DsNhomMong = {nm};

    // Foundations.
    FoundationLists& f = p.foundations;
    TMongDon_Coc md;
    md.KieuMongDon = true;
    md.Ten = "MD1";
    md.XMong = 1.8;
    md.YMong = 1.2;
    md.CotDayMong = -1.2;
    md.CotSanNen = -0.45;
    md.DLot = 0.1;
    md.CaoMong = 0.35;
    md.H1 = 0.2;
    md.KieuVL = "BTB20";
    md.KieuTK = "DAM1";
    md.LechTrucX = 3;
    md.DolechX = 0.05;
    md.DKThepX = 12;
    md.KCThepX = 0.15;
    md.DKThepY = 14;
    md.KCThepY = 0.2;
    TMongDon_Coc mc;
    mc.Ten = "MC1";
    mc.XMong = 1.8;
    mc.YMong = 1.8;
    mc.CotDayMong = -2.45;
    mc.CaoMong = 0.8;
    // Names the ThepDai1 entry of DsKieuThepDai; LoaiCoc names the pile "Cọc 30" in DsCoc in the
    // same way.
    mc.KieuThepDai = "ThepDai1";
    mc.HChonCoc = 0.15;
    mc.LoaiCoc = "Cọc 30";
    mc.BoTriCoc = {{-0.6, 0.6}, {0.6, -0.6}};
    TMongDon_Coc mcRong = mc;
    mcRong.Ten = "MC2";
    // A pile foundation without piles: the record must survive although it has no positions to
    // store.
    mcRong.BoTriCoc = {};
    f.DsMongDon_Coc = {md, mc, mcRong};
    TMangMongDon_Coc pm;
    pm.Ten = 40000; // beyond a 16-bit column of the old layout
    pm.ToaDoX = 6;
    pm.TenMong = "Đ1";
    pm.TenNhom = "M1";
    // This name and those below point to records built in this function: MD1, soil HK1 and
    // soundings CPT1 and SPT1.
    pm.KieuMong = "MD1";
    pm.HienThi = true;
    pm.NenDatM = "HK1";
    pm.XuyenTinhM = "CPT1";
    pm.XuyenTCM = "SPT1";
    pm.TuZRM = true;
    pm.Nz = 120;
    pm.Mx = 3;
    pm.My = -2;
    pm.Qx = 1;
    pm.Qy = 0.5;
    pm.HSVT = 1.15;
    pm.TLRieng = 2;
    pm.BeDay = 0.2;
    pm.DoLun = 8;
    pm.Rtc = 15;
    pm.Fs = 2;
    pm.TheoTerzaghi = true;
    pm.TheoChieuCaoTB = true;
    // Sets only four fields, so the default values of the remaining ones have to come back as
    // well.
    TMangMongDon_Coc pm2;
    pm2.Ten = 3;
    pm2.TenMong = "Đ2";
    pm2.TenNhom = "@CHUADATTEN";
    pm2.KieuMong = "MC1";
    f.DsMangMongDon_Coc = {pm, pm2};
    TCoc coc;
    coc.Ten = "Cọc 30";
    coc.Lcoc = 12;
    coc.Bcoc = 0.3;
    coc.Hcoc = 0.3;
    coc.KieuVL = "BTB20";
    coc.KieuTK = "COT1";
    coc.CDayBV = 0.03;
    coc.LNoiCoc = 0.2;
    coc.SoThanhCotDoc = 8;
    coc.DKCotDoc = 18;
    coc.DKCotDai = 6;
    coc.DKMocCau = 16;
    coc.DKThepMuiCoc = 25;
    coc.LThepMuiCoc = 0.5;
    coc.DKLuoiThep = 8;
    // The two segments of 6 add up to the pile's Lcoc of 12.
    coc.DoanCoc = {TDoanCoc{1, 6, 0.5, 1, 0, 0.5, 1, 0}, TDoanCoc{2, 6, 0.4, 0.9, 0.1, 0.4, 0.9, 0.1}};
    f.DsCoc = {coc};
    f.DsKieuThepDai = {TKieuThepDai{"ThepDai1", 22, 20, 0.15, 0.2, 16, 16, 0.2, 0.2, 14, 0.15, 20, 0.15, {}}};
    // Designated initializers must follow the order in which the struct declares its fields, or
    // this does not compile.
    const TMongBang mb{.Ten = "MB1",
                       .BMong = 1.2,
                       .HMong = 0.5,
                       .H1 = 0.3,
                       .CotDayMong = -1.5,
                       .CotSanNen = -0.4,
                       .DLot = 0.1,
                       .RongCanh = 0.35,
                       .CaoCanh = 0.25,
                       .H2 = 0.15,
                       .B2 = 0.45,
                       .KieuVL = "BTB20",
                       .KieuTK = "DAM1",
                       .DKThepCanh = 12,
                       .KCThepCanh = 0.2,
                       .LechTrucBct = 2,
                       .DolechBct = 0.05,
                       .LechTrucBcp = 1,
                       .DolechBcp = 0.07,
                       .LechTKTB1 = 3,
                       .DolechTKT = 0.1};
    // Same strip foundation without material or design type, so empty references are stored too.
    TMongBang mbRong = mb;
    mbRong.Ten = "MB2";
    mbRong.KieuVL = "";
    mbRong.KieuTK = "";
    f.DsMongBang = {mb, mbRong};
    TNenDat hk1{"HK1", "HK1", {}};
    // Two layers here and one in HK2, so a layer attached to the wrong soil profile changes both
    // lists.
    hk1.LopDat = {TLopDat{0, "Sét pha", 2.5, false, 0, 0.4, 12, 1.85, 800, 1.2, 14},
                  TLopDat{1, "Cát hạt trung", 6, true, 1, 0, 0, 1.9, 2500, 0, 30}};
    TNenDat hk2{"HK2", "HK2", {TLopDat{0, "Đất lấp", 1, false, 0, 0.8, 10, 1.7, 300, 0.5, 8}}};
    f.DsNenDat = {hk1, hk2};
    // The second sounding has no points; its name alone must be enough to bring it back.
    f.DsXuyenTinh = {TXuyenTinh{"CPT1", "CPT1", {TMuiKhoan{1, 1, 250, 0.5, 40}, TMuiKhoan{2, 2, 300, 0.5, 60}}},
                     TXuyenTinh{"CPT rỗng", "CPT rỗng", {}}};
    f.DsXuyenTC = {TXuyenTC{"SPT1", "SPT1", {TCocDong{1, -1.5, 12, 0.3}, TCocDong{2, -3, 25, 0.3}}}};

    // Detailing: two beams on the first storey, none on the second.
    p.DuLieuDamLT = {{mauDam(0), mauDam(1)}, {}};
    p.DuLieuCot = mauCot();

    p.DaChayThietKe = false;
    return p;
}

// Sizes are checked with ASSERT before a loop indexes both lists. A failed ASSERT leaves only this
// function, so expectSameProject still goes on to compare the groups, foundations and detailing.
inline void expectSameModel(const Model& a, const Model& b) {
    ASSERT_EQ(a.MangTrucX.size(), b.MangTrucX.size());
    for (std::size_t i = 0; i < a.MangTrucX.size(); ++i) {
        EXPECT_EQ(a.MangTrucX[i].TenKT, b.MangTrucX[i].TenKT);
        EXPECT_DOUBLE_EQ(a.MangTrucX[i].ToaDo, b.MangTrucX[i].ToaDo);
        EXPECT_EQ(a.MangTrucY[i].TenKT, b.MangTrucY[i].TenKT);
        EXPECT_EQ(a.MangTrucY[i].TraiDuoi, b.MangTrucY[i].TraiDuoi);
    }
    ASSERT_EQ(a.MangTang.size(), b.MangTang.size());
    for (std::size_t i = 0; i < a.MangTang.size(); ++i) {
        EXPECT_EQ(a.MangTang[i].TenTang, b.MangTang[i].TenTang);
        EXPECT_DOUBLE_EQ(a.MangTang[i].ToaDo, b.MangTang[i].ToaDo);
    }
    ASSERT_EQ(a.MangNut.size(), b.MangNut.size());
    for (std::size_t i = 0; i < a.MangNut.size(); ++i) {
        const T3DPoint& x = a.MangNut[i];
        const T3DPoint& y = b.MangNut[i];
        EXPECT_EQ(x.Ten, y.Ten);
        // EXPECT_DOUBLE_EQ accepts a difference of up to 4 units in the last place, while the
        // restraints and loads below go through their own equality.
        EXPECT_DOUBLE_EQ(x.x, y.x);
        EXPECT_DOUBLE_EQ(x.y, y.y);
        EXPECT_DOUBLE_EQ(x.z, y.z);
        EXPECT_EQ(x.DKB, y.DKB) << "node " << x.Ten;
        EXPECT_EQ(x.DKDH, y.DKDH) << "node " << x.Ten;
        EXPECT_EQ(x.TT, y.TT) << "node " << x.Ten;
        EXPECT_EQ(x.CV, y.CV) << "node " << x.Ten;
    }
    ASSERT_EQ(a.MangThanh.size(), b.MangThanh.size());
    for (std::size_t i = 0; i < a.MangThanh.size(); ++i) {
        const TGraphLine& x = a.MangThanh[i];
        const TGraphLine& y = b.MangThanh[i];
        EXPECT_EQ(x.Ten, y.Ten);
        EXPECT_EQ(x.StartPoint, y.StartPoint);
        EXPECT_EQ(x.StopPoint, y.StopPoint);
        EXPECT_EQ(x.TenTD, y.TenTD);
        EXPECT_EQ(x.TenDamMe, y.TenDamMe);
        EXPECT_EQ(x.TenNhomDam, y.TenNhomDam);
        EXPECT_EQ(x.TenCotMe, y.TenCotMe);
        EXPECT_EQ(x.TenNhomCot, y.TenNhomCot);
        EXPECT_EQ(x.Parallel, y.Parallel);
        EXPECT_DOUBLE_EQ(x.zm, y.zm);
        EXPECT_EQ(x.TD, y.TD);
        EXPECT_EQ(x.SoMC, y.SoMC);
        EXPECT_DOUBLE_EQ(x.LechTKTB, y.LechTKTB);
        EXPECT_DOUBLE_EQ(x.CanMatDam, y.CanMatDam);
        EXPECT_EQ(x.TT, y.TT) << "member " << x.Ten;
    }
    ASSERT_EQ(a.MangTam.size(), b.MangTam.size());
    for (std::size_t i = 0; i < a.MangTam.size(); ++i) {
        EXPECT_EQ(a.MangTam[i].Ten, b.MangTam[i].Ten);
        EXPECT_EQ(a.MangTam[i].DinhSan, b.MangTam[i].DinhSan);
        EXPECT_EQ(a.MangTam[i].TD, b.MangTam[i].TD);
        EXPECT_EQ(a.MangTam[i].TT_S, b.MangTam[i].TT_S);
    }
    ASSERT_EQ(a.DsVatLieu.size(), b.DsVatLieu.size());
    EXPECT_EQ(a.DsVatLieu[0].TenVatLieu, b.DsVatLieu[0].TenVatLieu);
    EXPECT_DOUBLE_EQ(a.DsVatLieu[0].E, b.DsVatLieu[0].E);
    ASSERT_EQ(a.DsTietDien.size(), b.DsTietDien.size());
    for (std::size_t i = 0; i < a.DsTietDien.size(); ++i) {
        EXPECT_EQ(a.DsTietDien[i].TenTietDien, b.DsTietDien[i].TenTietDien);
        EXPECT_EQ(a.DsTietDien[i].GiangMong, b.DsTietDien[i].GiangMong);
        EXPECT_EQ(a.DsTietDien[i].Kieuthietke, b.DsTietDien[i].Kieuthietke);
        EXPECT_DOUBLE_EQ(a.DsTietDien[i].Chieucao, b.DsTietDien[i].Chieucao);
    }
    ASSERT_EQ(a.DsTietDienSan.size(), b.DsTietDienSan.size());
    ASSERT_EQ(a.DsKieuThietKe.size(), b.DsKieuThietKe.size());
    for (std::size_t i = 0; i < a.DsKieuThietKe.size(); ++i) {
        EXPECT_EQ(a.DsKieuThietKe[i].TenTK, b.DsKieuThietKe[i].TenTK);
        EXPECT_EQ(a.DsKieuThietKe[i].KieuLK, b.DsKieuThietKe[i].KieuLK);
    }
    ASSERT_EQ(a.DsTruongHopTai.size(), b.DsTruongHopTai.size());
    for (std::size_t i = 0; i < a.DsTruongHopTai.size(); ++i) {
        EXPECT_EQ(a.DsTruongHopTai[i].Tentai, b.DsTruongHopTai[i].Tentai);
        EXPECT_DOUBLE_EQ(a.DsTruongHopTai[i].HesoTLBT, b.DsTruongHopTai[i].HesoTLBT);
    }
    ASSERT_EQ(a.DsToHop.size(), b.DsToHop.size());
    for (std::size_t i = 0; i < a.DsToHop.size(); ++i) {
        EXPECT_EQ(a.DsToHop[i].Tentohop, b.DsToHop[i].Tentohop);
        EXPECT_EQ(a.DsToHop[i].Thanhphan, b.DsToHop[i].Thanhphan);
        EXPECT_EQ(a.DsToHop[i].Chon, b.DsToHop[i].Chon);
    }
    EXPECT_EQ(a.VungGioCT.VungAL, b.VungGioCT.VungAL);
    EXPECT_EQ(a.VungGioCT.Tinh, b.VungGioCT.Tinh);
    EXPECT_EQ(a.DemThanh, b.DemThanh);
    EXPECT_EQ(a.DemTam, b.DemTam);
}

// Everything the project tables hold, compared between two projects.
inline void expectSameProject(const ProjectTables& a, const ProjectTables& b) {
    // The modified flag and the design fingerprint are not compared here; tests that depend on
    // them check them separately.
    EXPECT_EQ(a.CongTrinh, b.CongTrinh);
    EXPECT_EQ(a.Beside.CoSoLieuToHop, b.Beside.CoSoLieuToHop);
    expectSameModel(a.model, b.model);
    EXPECT_EQ(a.groups, b.groups);
    EXPECT_EQ(a.foundations, b.foundations);
    EXPECT_EQ(a.DuLieuDamLT, b.DuLieuDamLT);
    EXPECT_EQ(a.DuLieuCot, b.DuLieuCot);
    EXPECT_EQ(a.DaChayThietKe, b.DaChayThietKe);
}

// Tests on working databases that can hold the sample project as this program saves it.
class SampleDbTest : public DbTest {
protected:
    // A copy of the template at `name` in the test folder, with the sample project saved into it.
    std::string savedSample(const std::string& name = "work_cache_mem") {
        const std::string p = path(name);
        // Throws if the target already exists, so a name can be used once per test folder.
        std::filesystem::copy_file(templateFile(), p);
        // The save may change the project it is given, so it gets an object of its own.
        ProjectTables s = mauCongTrinh();
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(GhiCongTrinh(s, p, WriterSettings{}));
        return p;
    }
    // Runs one statement on the database file, outside any open connection of the test.
    void sql(const std::string& file, const std::string& text) {
        // The connection closes when this function returns, before the test opens the file again.
        auto c = db::Connection::open(file);
        c->execute(text);
    }
};

// The labels of a recorded progress, each with the position set right after it: "position label"
// (position -1 when the label is not followed by a position).
inline std::vector<std::string> labelsWithPositions(const ui::RecordingProgress& progress) {
    const std::vector<ui::ProgressEvent>& e = progress.events();
    std::vector<std::string> out;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (e[i].kind != ui::ProgressEvent::Kind::Text) {
            continue;
        }
        // Only the event directly after the label counts. A label followed by a Step of 7 gives "7
        // label"; one followed by another kind of event, or standing last, gives "-1 label".
        const bool step = i + 1 < e.size() && e[i + 1].kind == ui::ProgressEvent::Kind::Step;
        out.push_back(std::to_string(step ? e[i + 1].value : -1) + " " + e[i].text);
    }
    return out;
}

} // namespace kp::test
