-- System database (HeThong.mdb): the settings the program reads at start-up, the libraries that new
-- projects, imports and the calculators take their data from, the reference tables the user edits, and
-- the foundation types that projects of the oldest layouts take from here. The installed file is read-only;
-- the program copies it to the user's data folder on first start and works on that copy.
--
-- Column types follow the project template (project.sql): TEXT(n) text, MEMO TEXT long text, BYTE,
-- SMALLINT (16-bit), INTEGER (32-bit, or INTEGER PRIMARY KEY AUTOINCREMENT for an AutoNumber), SINGLE,
-- DOUBLE, and BOOLEAN stored -1 (Yes) / 0 (No), never Null. No column carries a COLLATE clause.
-- Units: library strengths, moduli and loads in tons and metres (T/m2, T/m3, m), as the project tables
-- hold them; section and foundation dimensions in metres (the readers convert them to the project's unit).

PRAGMA foreign_keys = OFF;
BEGIN;

-- ---------------------------------------------------------------------------------------------------
-- Settings read at start-up. One row each, except ThietKe (one row per design code, keyed by the code
-- name TenTieuChuan) and KieuChu (one row per text kind, keyed by Loai).

-- Design limits per concrete code: HSGiamCD strength reduction factor (1 = none), DTThepCotMax largest
-- reinforcement ratio of a column (%), DomanhGHK / DomanhGHN limiting slenderness l0/i of members in
-- tension / compression, SaisochonNuy tolerance when the reinforcement ratio is chosen (%).
CREATE TABLE ThietKe (
    TenTieuChuan TEXT(50),
    HSGiamCD DOUBLE,
    DTThepCotMax DOUBLE,
    DomanhGHK DOUBLE,
    DomanhGHN DOUBLE,
    SaisochonNuy DOUBLE
);
INSERT INTO ThietKe VALUES ('TCVN 5574-91', 1, 6, 400, 120, 5);
INSERT INTO ThietKe VALUES ('TCVN 356-2005', 1, 6, 400, 120, 5);

-- Dimension style of drawings: TextHeight (mm; the 2D model views show texts of this height),
-- ArrowSize, TextDistance (gap between dimension line and text), ExtLD1 / ExtLD2 (extension-line offset
-- and overshoot), all in mm; PointMode (CAD point display mode), GripColor (colour index, 1 red),
-- GripSize (pixels), TextVerJust (0 centred, 1 above the dimension line), DecimalPre (decimal places).
CREATE TABLE KichThuoc (
    TextHeight DOUBLE,
    ArrowSize DOUBLE,
    TextDistance DOUBLE,
    ExtLD1 DOUBLE,
    ExtLD2 DOUBLE,
    PointMode DOUBLE,
    GripColor DOUBLE,
    GripSize DOUBLE,
    TextVerJust DOUBLE,
    DecimalPre DOUBLE
);
INSERT INTO KichThuoc VALUES (200, 100, 50, 100, 100, 0, 1, 5, 1, 0);

-- Fonts of drawing texts per kind: "TenPT" element names, "CauKien" members, "VatLieu" materials,
-- "ThietKe" design texts, "GhiChu" notes. FontSize in points.
CREATE TABLE KieuChu (
    Loai TEXT(50),
    FontType TEXT(255),
    FontSize DOUBLE
);
INSERT INTO KieuChu VALUES ('TenPT', 'Arial', 10);
INSERT INTO KieuChu VALUES ('CauKien', 'Arial', 10);
INSERT INTO KieuChu VALUES ('VatLieu', 'Arial', 10);
INSERT INTO KieuChu VALUES ('ThietKe', 'Arial', 10);
INSERT INTO KieuChu VALUES ('GhiChu', 'Arial', 9);

-- Default user and project information (empty until the user fills it in).
CREATE TABLE NguoiDung (
    TenCongTrinh TEXT(255),
    HangMuc TEXT(255),
    DVCQ TEXT(255),
    TenCongTy TEXT(255),
    KysuTK TEXT(255),
    NguoiTD TEXT(255)
);
INSERT INTO NguoiDung VALUES ('', '', '', '', '', '');

-- Work folders. Empty: no folder chosen yet (the program's own folders apply).
CREATE TABLE PathInfo (
    PathInput TEXT(255),
    PathOutput TEXT(255),
    PathDrawing TEXT(255),
    PathTemplate TEXT(255)
);
INSERT INTO PathInfo VALUES ('', '', '', '');

-- Object snaps: to nodes only.
CREATE TABLE BatDiem (
    BatTheoNut BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    BatTheoTrungDiem BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    BatTheoGiaoDiem BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    BatVuongGoc BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0
);
INSERT INTO BatDiem VALUES (-1, 0, 0, 0);

-- Print settings of the reports: one row, 19 columns in this order (the program inserts by position).
-- Margins in cm; CanLeDanhSoTrang 0 left, 1 right, 2 centre. The installed row gives every side 15 mm,
-- clear of what printers cannot print at the paper's edge, and no printer name (the system's default).
-- Without a row the reports use their reset defaults until the settings are first stored.
CREATE TABLE ThietLapInAn (
    PrinterName TEXT(255),
    LeftMargin DOUBLE,
    TopMargin DOUBLE,
    RightMargin DOUBLE,
    BottomMargin DOUBLE,
    StartPageNumber INTEGER,
    IsDongGayDoc BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    CheDoIn BYTE,
    FromPage INTEGER,
    ToPage INTEGER,
    "Collate" BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    Copies INTEGER,
    CanLeDanhSoTrang BYTE,
    IsForcePrepare BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    HienThiDanhSoTrang BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    HienThiLogo BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    HienThiTenWeb BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    TenWeb TEXT(255),
    HienThiTenPM BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0
);
INSERT INTO ThietLapInAn VALUES (NULL, 1.5, 1.5, 1.5, 1.5, 1, -1, 0, 1, 1, 0, 1, 2, 0, -1, -1, -1, '', -1);

-- ---------------------------------------------------------------------------------------------------
-- Strength libraries. Their rows are those of the project template, read from strength_libraries.sql.
CREATE TABLE TVBetong (
    TieuChuan TEXT(255),
    Mac TEXT(50),
    Rn SINGLE DEFAULT 0,
    Rk SINGLE DEFAULT 0,
    E SINGLE DEFAULT 0,
    LoaiBT TEXT(255),
    Anpha SINGLE DEFAULT 0
);
CREATE TABLE TVCotthep (
    TieuChuan TEXT(255),
    Nhomct TEXT(10),
    Rn SINGLE DEFAULT 0,
    Rk SINGLE DEFAULT 0,
    Rd SINGLE DEFAULT 0,
    E SINGLE DEFAULT 0
);

.read strength_libraries.sql

-- ---------------------------------------------------------------------------------------------------
-- Materials and design types that a new project (and an import) starts with, per design code: the
-- tables ...5574 for TCVN 5574-91, ...356 for TCVN 356-2005. Columns as the project's VatLieuZRM and
-- BangSLTK. Materials: Kieuthietke 0 (concrete), Loaivatlieu the grade or class of the TVBetong row whose
-- E, Rn, Rk and Anpha they carry (T/m2), Poisson's ratio 0.2, mass and unit weight 2.5 (t/m3, T/m3),
-- thermal expansion coefficient 1e-5 per degree C (TCVN 356-2005).
CREATE TABLE VatLieuZRM5574 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Tenvatlieu TEXT(255),
    Kieuthietke BYTE,
    Loaivatlieu TEXT(255),
    E DOUBLE,
    HSPoatXong DOUBLE,
    KLRieng DOUBLE,
    TLRieng DOUBLE,
    HSGianno DOUBLE,
    Rn SINGLE DEFAULT 0,
    Rk SINGLE DEFAULT 0,
    Anpha SINGLE DEFAULT 0
);
INSERT INTO VatLieuZRM5574 (Tenvatlieu, Kieuthietke, Loaivatlieu, E, HSPoatXong, KLRieng, TLRieng, HSGianno, Rn, Rk, Anpha) VALUES ('BTB150', 0, '150', 2100000, 0.2, 2.5, 2.5, 1e-05, 650, 60, 0);
INSERT INTO VatLieuZRM5574 (Tenvatlieu, Kieuthietke, Loaivatlieu, E, HSPoatXong, KLRieng, TLRieng, HSGianno, Rn, Rk, Anpha) VALUES ('BTB200', 0, '200', 2400000, 0.2, 2.5, 2.5, 1e-05, 900, 75, 0);
INSERT INTO VatLieuZRM5574 (Tenvatlieu, Kieuthietke, Loaivatlieu, E, HSPoatXong, KLRieng, TLRieng, HSGianno, Rn, Rk, Anpha) VALUES ('BTB250', 0, '250', 2650000, 0.2, 2.5, 2.5, 1e-05, 1100, 88, 0);
INSERT INTO VatLieuZRM5574 (Tenvatlieu, Kieuthietke, Loaivatlieu, E, HSPoatXong, KLRieng, TLRieng, HSGianno, Rn, Rk, Anpha) VALUES ('BTB300', 0, '300', 2900000, 0.2, 2.5, 2.5, 1e-05, 1300, 100, 0);
INSERT INTO VatLieuZRM5574 (Tenvatlieu, Kieuthietke, Loaivatlieu, E, HSPoatXong, KLRieng, TLRieng, HSGianno, Rn, Rk, Anpha) VALUES ('BTB350', 0, '350', 3100000, 0.2, 2.5, 2.5, 1e-05, 1550, 110, 0);
INSERT INTO VatLieuZRM5574 (Tenvatlieu, Kieuthietke, Loaivatlieu, E, HSPoatXong, KLRieng, TLRieng, HSGianno, Rn, Rk, Anpha) VALUES ('BTB400', 0, '400', 3300000, 0.2, 2.5, 2.5, 1e-05, 1700, 120, 0);

CREATE TABLE VatLieuZRM356 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Tenvatlieu TEXT(255),
    Kieuthietke BYTE,
    Loaivatlieu TEXT(255),
    E DOUBLE,
    HSPoatXong DOUBLE,
    KLRieng DOUBLE,
    TLRieng DOUBLE,
    HSGianno DOUBLE,
    Rn SINGLE DEFAULT 0,
    Rk SINGLE DEFAULT 0,
    Anpha SINGLE DEFAULT 0
);
INSERT INTO VatLieuZRM356 (Tenvatlieu, Kieuthietke, Loaivatlieu, E, HSPoatXong, KLRieng, TLRieng, HSGianno, Rn, Rk, Anpha) VALUES ('BTB15', 0, 'B15', 2300000, 0.2, 2.5, 2.5, 1e-05, 850, 75, 0.85);
INSERT INTO VatLieuZRM356 (Tenvatlieu, Kieuthietke, Loaivatlieu, E, HSPoatXong, KLRieng, TLRieng, HSGianno, Rn, Rk, Anpha) VALUES ('BTB20', 0, 'B20', 2700000, 0.2, 2.5, 2.5, 1e-05, 1150, 90, 0.85);
INSERT INTO VatLieuZRM356 (Tenvatlieu, Kieuthietke, Loaivatlieu, E, HSPoatXong, KLRieng, TLRieng, HSGianno, Rn, Rk, Anpha) VALUES ('BTB25', 0, 'B25', 3000000, 0.2, 2.5, 2.5, 1e-05, 1450, 105, 0.85);
INSERT INTO VatLieuZRM356 (Tenvatlieu, Kieuthietke, Loaivatlieu, E, HSPoatXong, KLRieng, TLRieng, HSGianno, Rn, Rk, Anpha) VALUES ('BTB30', 0, 'B30', 3250000, 0.2, 2.5, 2.5, 1e-05, 1700, 120, 0.85);
INSERT INTO VatLieuZRM356 (Tenvatlieu, Kieuthietke, Loaivatlieu, E, HSPoatXong, KLRieng, TLRieng, HSGianno, Rn, Rk, Anpha) VALUES ('BTB35', 0, 'B35', 3450000, 0.2, 2.5, 2.5, 1e-05, 1950, 130, 0.85);
INSERT INTO VatLieuZRM356 (Tenvatlieu, Kieuthietke, Loaivatlieu, E, HSPoatXong, KLRieng, TLRieng, HSGianno, Rn, Rk, Anpha) VALUES ('BTB40', 0, 'B40', 3600000, 0.2, 2.5, 2.5, 1e-05, 2200, 140, 0.85);

CREATE TABLE BangSLTK5574 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Tentk TEXT(50),
    Kieutk TEXT(7),
    macbt TEXT(10),
    LoaiBT TEXT(255),
    Tdoc TEXT(5),
    Tdai TEXT(5),
    KCTT DOUBLE DEFAULT 0,
    BV DOUBLE DEFAULT 0,
    KieuLK TEXT(5),
    Giatri DOUBLE DEFAULT 0,
    Phimax DOUBLE DEFAULT 0,
    Phimin DOUBLE DEFAULT 0,
    Muymax DOUBLE DEFAULT 0,
    Muymin DOUBLE DEFAULT 0,
    Sntd SMALLINT DEFAULT 0,
    dktd DOUBLE DEFAULT 0,
    Dmlkkeo DOUBLE DEFAULT 0,
    Dmlknen DOUBLE DEFAULT 0,
    HSDKLV DOUBLE
);
INSERT INTO BangSLTK5574 (ID, Tentk, Kieutk, macbt, LoaiBT, Tdoc, Tdai, KCTT, BV, KieuLK, Giatri, Phimax, Phimin, Muymax, Muymin, Sntd, dktd, Dmlkkeo, Dmlknen, HSDKLV) VALUES (1, 'DAM1', 'DAM', '200', 'Bê tông nặng - Đông rắn tự nhiên', 'AII', 'AI', 4, 2.5, NULL, NULL, 28, 16, NULL, 0.05, 2, 6, NULL, NULL, 1);
INSERT INTO BangSLTK5574 (ID, Tentk, Kieutk, macbt, LoaiBT, Tdoc, Tdai, KCTT, BV, KieuLK, Giatri, Phimax, Phimin, Muymax, Muymin, Sntd, dktd, Dmlkkeo, Dmlknen, HSDKLV) VALUES (2, 'COT1', 'COT', '200', 'Bê tông nặng - Đông rắn tự nhiên', 'AII', 'AI', 4, 2.5, 'N-N', 0.5, 28, 16, NULL, 0.05, 2, 6, NULL, NULL, 0.9);

CREATE TABLE BangSLTK356 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Tentk TEXT(50),
    Kieutk TEXT(7),
    macbt TEXT(10),
    LoaiBT TEXT(255),
    Tdoc TEXT(5),
    Tdai TEXT(5),
    KCTT DOUBLE DEFAULT 0,
    BV DOUBLE DEFAULT 0,
    KieuLK TEXT(5),
    Giatri DOUBLE DEFAULT 0,
    Phimax DOUBLE DEFAULT 0,
    Phimin DOUBLE DEFAULT 0,
    Muymax DOUBLE DEFAULT 0,
    Muymin DOUBLE DEFAULT 0,
    Sntd SMALLINT DEFAULT 0,
    dktd DOUBLE DEFAULT 0,
    Dmlkkeo DOUBLE DEFAULT 0,
    Dmlknen DOUBLE DEFAULT 0,
    HSDKLV DOUBLE
);
INSERT INTO BangSLTK356 (ID, Tentk, Kieutk, macbt, LoaiBT, Tdoc, Tdai, KCTT, BV, KieuLK, Giatri, Phimax, Phimin, Muymax, Muymin, Sntd, dktd, Dmlkkeo, Dmlknen, HSDKLV) VALUES (1, 'DAM1', 'DAM', 'B20', 'Bê tông nặng - Đông rắn tự nhiên', 'AII', 'AI', 4, 2.5, NULL, NULL, 28, 16, NULL, 0.05, 2, 6, NULL, NULL, 1);
INSERT INTO BangSLTK356 (ID, Tentk, Kieutk, macbt, LoaiBT, Tdoc, Tdai, KCTT, BV, KieuLK, Giatri, Phimax, Phimin, Muymax, Muymin, Sntd, dktd, Dmlkkeo, Dmlknen, HSDKLV) VALUES (2, 'COT1', 'COT', 'B20', 'Bê tông nặng - Đông rắn tự nhiên', 'AII', 'AI', 4, 2.5, 'N-N', 0.5, 28, 16, NULL, 0.05, 2, 6, NULL, NULL, 0.9);

-- ---------------------------------------------------------------------------------------------------
-- Section library (dimensions in m). The columns of the project's BangTietDienZRM, then the offsets the
-- library keeps: LechTKTB1 (b/2 for ordinary sections; for tie beams the offset b1 from the axis),
-- LechTKTH1 (h/2), CanMatDam and GocXoay (0). Tie beams (GiangMong Yes) may have up to three steps:
-- SoBac steps, heights HBac and lengths BBac joined with "@". A round section has LoaiTietDien 1 and
-- its diameter in Chieurong and Chieucao. New projects take LoaiVatLieu "BTB200" or "BTB20" by code.
CREATE TABLE BangTietDienZRM (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    TenTietDien TEXT(255),
    GiangMong BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    LoaiTietDien BYTE,
    LoaiVatLieu TEXT(255),
    KieuThietKe TEXT(255),
    Chieurong DOUBLE,
    Chieucao DOUBLE,
    SoBac BYTE,
    Hbac TEXT(255),
    BBac TEXT(255),
    LechTKTB1 DOUBLE,
    LechTKTH1 DOUBLE,
    CanMatDam DOUBLE,
    GocXoay DOUBLE
);
INSERT INTO BangTietDienZRM (TenTietDien, GiangMong, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao, SoBac, Hbac, BBac, LechTKTB1, LechTKTH1, CanMatDam, GocXoay) VALUES ('D22x30', 0, 0, 'BTB20', 'DAM1', 0.22, 0.3, NULL, NULL, NULL, 0.11, 0.15, 0, 0);
INSERT INTO BangTietDienZRM (TenTietDien, GiangMong, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao, SoBac, Hbac, BBac, LechTKTB1, LechTKTH1, CanMatDam, GocXoay) VALUES ('D22x40', 0, 0, 'BTB20', 'DAM1', 0.22, 0.4, NULL, NULL, NULL, 0.11, 0.2, 0, 0);
INSERT INTO BangTietDienZRM (TenTietDien, GiangMong, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao, SoBac, Hbac, BBac, LechTKTB1, LechTKTH1, CanMatDam, GocXoay) VALUES ('D22x50', 0, 0, 'BTB20', 'DAM1', 0.22, 0.5, NULL, NULL, NULL, 0.11, 0.25, 0, 0);
INSERT INTO BangTietDienZRM (TenTietDien, GiangMong, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao, SoBac, Hbac, BBac, LechTKTB1, LechTKTH1, CanMatDam, GocXoay) VALUES ('D30x60', 0, 0, 'BTB20', 'DAM1', 0.3, 0.6, NULL, NULL, NULL, 0.15, 0.3, 0, 0);
INSERT INTO BangTietDienZRM (TenTietDien, GiangMong, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao, SoBac, Hbac, BBac, LechTKTB1, LechTKTH1, CanMatDam, GocXoay) VALUES ('C22x22', 0, 0, 'BTB20', 'COT1', 0.22, 0.22, NULL, NULL, NULL, 0.11, 0.11, 0, 0);
INSERT INTO BangTietDienZRM (TenTietDien, GiangMong, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao, SoBac, Hbac, BBac, LechTKTB1, LechTKTH1, CanMatDam, GocXoay) VALUES ('C30x30', 0, 0, 'BTB20', 'COT1', 0.3, 0.3, NULL, NULL, NULL, 0.15, 0.15, 0, 0);
INSERT INTO BangTietDienZRM (TenTietDien, GiangMong, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao, SoBac, Hbac, BBac, LechTKTB1, LechTKTH1, CanMatDam, GocXoay) VALUES ('C40x40', 0, 0, 'BTB20', 'COT1', 0.4, 0.4, NULL, NULL, NULL, 0.2, 0.2, 0, 0);
INSERT INTO BangTietDienZRM (TenTietDien, GiangMong, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao, SoBac, Hbac, BBac, LechTKTB1, LechTKTH1, CanMatDam, GocXoay) VALUES ('CT40', 0, 1, 'BTB20', 'COT1', 0.4, 0.4, NULL, NULL, NULL, 0.2, 0.2, 0, 0);
INSERT INTO BangTietDienZRM (TenTietDien, GiangMong, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao, SoBac, Hbac, BBac, LechTKTB1, LechTKTH1, CanMatDam, GocXoay) VALUES ('GM22x45', -1, 0, 'BTB20', 'DAM1', 0.22, 0.45, 0, '0', '0', 0.11, NULL, NULL, NULL);
INSERT INTO BangTietDienZRM (TenTietDien, GiangMong, LoaiTietDien, LoaiVatLieu, KieuThietKe, Chieurong, Chieucao, SoBac, Hbac, BBac, LechTKTB1, LechTKTH1, CanMatDam, GocXoay) VALUES ('GM30x60', -1, 0, 'BTB20', 'DAM1', 0.3, 0.6, 0, '0', '0', 0.15, NULL, NULL, NULL);

-- Slab sections (thickness ChieuDay in m).
CREATE TABLE BangTietDienSanZRM (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    TenTietDien TEXT(255),
    LoaiVatLieu TEXT(255),
    KieuThietKe TEXT(255),
    ChieuDay DOUBLE,
    Dolechsan DOUBLE
);
INSERT INTO BangTietDienSanZRM (TenTietDien, LoaiVatLieu, KieuThietKe, ChieuDay, Dolechsan) VALUES ('SAN10', 'BTB20', 'SAN', 0.1, 0);
INSERT INTO BangTietDienSanZRM (TenTietDien, LoaiVatLieu, KieuThietKe, ChieuDay, Dolechsan) VALUES ('SAN12', 'BTB20', 'SAN', 0.12, 0);
INSERT INTO BangTietDienSanZRM (TenTietDien, LoaiVatLieu, KieuThietKe, ChieuDay, Dolechsan) VALUES ('SAN15', 'BTB20', 'SAN', 0.15, 0);

-- ---------------------------------------------------------------------------------------------------
-- Layered load libraries (T, m): one row per layer, an entry is the run of consecutive rows with the
-- same Ten, rows in library order. Standard load = unit weight x thickness, design load = standard load
-- x overload factor (T/m2). Layers from the program's presets; overload factors after TCVN 2737-95,
-- Bảng 1.
CREATE TABLE TVTuong (
    Ten TEXT(255),
    Lop TEXT(255),
    ChieuDay DOUBLE,
    Gamma DOUBLE,
    HSVuotTai DOUBLE,
    HSCua DOUBLE,
    TaiTrongTC DOUBLE,
    TaiTrongTT DOUBLE
);
INSERT INTO TVTuong (Ten, Lop, ChieuDay, Gamma, HSVuotTai, HSCua, TaiTrongTC, TaiTrongTT) VALUES ('Tường gạch 220', 'Gạch xây 220', 0.22, 1.6, 1.1, 0.85, 0.352, 0.3872);
INSERT INTO TVTuong (Ten, Lop, ChieuDay, Gamma, HSVuotTai, HSCua, TaiTrongTC, TaiTrongTT) VALUES ('Tường gạch 220', '2 lớp trát', 0.03, 1.8, 1.3, 0.85, 0.054, 0.0702);
INSERT INTO TVTuong (Ten, Lop, ChieuDay, Gamma, HSVuotTai, HSCua, TaiTrongTC, TaiTrongTT) VALUES ('Tường gạch 110', 'Gạch xây 110', 0.11, 1.6, 1.1, 0.85, 0.176, 0.1936);
INSERT INTO TVTuong (Ten, Lop, ChieuDay, Gamma, HSVuotTai, HSCua, TaiTrongTC, TaiTrongTT) VALUES ('Tường gạch 110', '2 lớp trát', 0.03, 1.8, 1.3, 0.85, 0.054, 0.0702);

CREATE TABLE TVSan (
    Ten TEXT(255),
    Lop TEXT(255),
    ChieuDay DOUBLE,
    TLRieng DOUBLE,
    HSVT DOUBLE,
    TTTC DOUBLE,
    TTTT DOUBLE
);
INSERT INTO TVSan (Ten, Lop, ChieuDay, TLRieng, HSVT, TTTC, TTTT) VALUES ('Sàn nhà ở', 'Gạch Ceramic', 0.015, 1.8, 1.1, 0.027, 0.0297);
INSERT INTO TVSan (Ten, Lop, ChieuDay, TLRieng, HSVT, TTTC, TTTT) VALUES ('Sàn nhà ở', 'Lớp xi măng liên kết + lớp trát trần', 0.04, 1.8, 1.3, 0.072, 0.0936);
INSERT INTO TVSan (Ten, Lop, ChieuDay, TLRieng, HSVT, TTTC, TTTT) VALUES ('Sàn vệ sinh', 'Gạch lát Ceramic chống trơn', 0.015, 1.8, 1.1, 0.027, 0.0297);
INSERT INTO TVSan (Ten, Lop, ChieuDay, TLRieng, HSVT, TTTC, TTTT) VALUES ('Sàn vệ sinh', 'Lớp chống thấm chuyên dụng', 0.04, 2.5, 1.1, 0.1, 0.11);
INSERT INTO TVSan (Ten, Lop, ChieuDay, TLRieng, HSVT, TTTC, TTTT) VALUES ('Sàn vệ sinh', 'Lớp vữa trát', 0.04, 1.8, 1.3, 0.072, 0.0936);
INSERT INTO TVSan (Ten, Lop, ChieuDay, TLRieng, HSVT, TTTC, TTTT) VALUES ('Sàn mái', 'Lớp chống thấm chuyên dụng', 0.04, 2.5, 1.1, 0.1, 0.11);
INSERT INTO TVSan (Ten, Lop, ChieuDay, TLRieng, HSVT, TTTC, TTTT) VALUES ('Sàn mái', 'Lớp vữa trát', 0.04, 1.8, 1.3, 0.072, 0.0936);

-- ---------------------------------------------------------------------------------------------------
-- Floor live loads by room function, kG/m2: long-term part of the standard load, standard load,
-- overload factor and design load (TCVN 2737-95, Bảng 3 and clause 4.3.3). STT orders the list from 1.
CREATE TABLE BangTraHoatTaiSan (
    STT INTEGER,
    Ten TEXT(255),
    TaiTCDH DOUBLE,
    TaiTC DOUBLE,
    HSVT DOUBLE,
    TaiTinhToan DOUBLE
);
INSERT INTO BangTraHoatTaiSan (STT, Ten, TaiTCDH, TaiTC, HSVT, TaiTinhToan) VALUES (1, 'Văn phòng làm việc', 100, 200, 1.2, 240);
INSERT INTO BangTraHoatTaiSan (STT, Ten, TaiTCDH, TaiTC, HSVT, TaiTinhToan) VALUES (2, 'Phòng ở căn hộ', 30, 150, 1.3, 195);
INSERT INTO BangTraHoatTaiSan (STT, Ten, TaiTCDH, TaiTC, HSVT, TaiTinhToan) VALUES (3, 'Phòng công cộng', 140, 400, 1.2, 480);
INSERT INTO BangTraHoatTaiSan (STT, Ten, TaiTCDH, TaiTC, HSVT, TaiTinhToan) VALUES (4, 'Phòng vệ sinh', 100, 200, 1.2, 240);
INSERT INTO BangTraHoatTaiSan (STT, Ten, TaiTCDH, TaiTC, HSVT, TaiTinhToan) VALUES (5, 'Phòng bếp, phòng giặt', 130, 150, 1.3, 195);
INSERT INTO BangTraHoatTaiSan (STT, Ten, TaiTCDH, TaiTC, HSVT, TaiTinhToan) VALUES (6, 'Khu vực nhà trẻ', 70, 200, 1.2, 240);
INSERT INTO BangTraHoatTaiSan (STT, Ten, TaiTCDH, TaiTC, HSVT, TaiTinhToan) VALUES (7, 'Khu vực thương mại, siêu thị', 140, 500, 1.2, 600);
INSERT INTO BangTraHoatTaiSan (STT, Ten, TaiTCDH, TaiTC, HSVT, TaiTinhToan) VALUES (8, 'Sảnh, hành lang, ban công, cầu thang', 100, 300, 1.2, 360);
INSERT INTO BangTraHoatTaiSan (STT, Ten, TaiTCDH, TaiTC, HSVT, TaiTinhToan) VALUES (9, 'Phòng kỹ thuật', 750, 750, 1.2, 900);
INSERT INTO BangTraHoatTaiSan (STT, Ten, TaiTCDH, TaiTC, HSVT, TaiTinhToan) VALUES (10, 'Mái bằng có sử dụng', 50, 150, 1.3, 195);
INSERT INTO BangTraHoatTaiSan (STT, Ten, TaiTCDH, TaiTC, HSVT, TaiTinhToan) VALUES (11, 'Mái bê tông không có người sử dụng', 75, 75, 1.3, 98);
INSERT INTO BangTraHoatTaiSan (STT, Ten, TaiTCDH, TaiTC, HSVT, TaiTinhToan) VALUES (12, 'Gara ô-tô', 180, 500, 1.2, 600);
INSERT INTO BangTraHoatTaiSan (STT, Ten, TaiTCDH, TaiTC, HSVT, TaiTinhToan) VALUES (13, 'Kho (tính cho 1m chiều cao VL chất kho)', 400, 400, 1.2, 480);

-- ---------------------------------------------------------------------------------------------------
-- Bar areas and weights: DT1 ... DT9 the cross-section area of 1 ... 9 bars of diameter DuongKinh (mm),
-- n x pi d^2 / 4 in cm2 rounded to 3 decimals; TrongLuong the mass of one metre of bar, kg/m, for the
-- density of steel 7850 kg/m3 (TCVN 1651-2:2008), rounded to 3 decimals. -1 marks a missing value.
CREATE TABLE BangTraThep (
    DuongKinh SMALLINT,
    DT1 DOUBLE,
    DT2 DOUBLE,
    DT3 DOUBLE,
    DT4 DOUBLE,
    DT5 DOUBLE,
    DT6 DOUBLE,
    DT7 DOUBLE,
    DT8 DOUBLE,
    DT9 DOUBLE,
    TrongLuong DOUBLE
);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (6, 0.283, 0.565, 0.848, 1.131, 1.414, 1.696, 1.979, 2.262, 2.545, 0.222);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (7, 0.385, 0.77, 1.155, 1.539, 1.924, 2.309, 2.694, 3.079, 3.464, 0.302);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (8, 0.503, 1.005, 1.508, 2.011, 2.513, 3.016, 3.519, 4.021, 4.524, 0.395);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (9, 0.636, 1.272, 1.909, 2.545, 3.181, 3.817, 4.453, 5.089, 5.726, 0.499);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (10, 0.785, 1.571, 2.356, 3.142, 3.927, 4.712, 5.498, 6.283, 7.069, 0.617);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (12, 1.131, 2.262, 3.393, 4.524, 5.655, 6.786, 7.917, 9.048, 10.179, 0.888);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (14, 1.539, 3.079, 4.618, 6.158, 7.697, 9.236, 10.776, 12.315, 13.854, 1.208);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (16, 2.011, 4.021, 6.032, 8.042, 10.053, 12.064, 14.074, 16.085, 18.096, 1.578);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (18, 2.545, 5.089, 7.634, 10.179, 12.723, 15.268, 17.813, 20.358, 22.902, 1.998);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (20, 3.142, 6.283, 9.425, 12.566, 15.708, 18.85, 21.991, 25.133, 28.274, 2.466);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (22, 3.801, 7.603, 11.404, 15.205, 19.007, 22.808, 26.609, 30.411, 34.212, 2.984);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (25, 4.909, 9.817, 14.726, 19.635, 24.544, 29.452, 34.361, 39.27, 44.179, 3.853);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (28, 6.158, 12.315, 18.473, 24.63, 30.788, 36.945, 43.103, 49.26, 55.418, 4.834);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (30, 7.069, 14.137, 21.206, 28.274, 35.343, 42.412, 49.48, 56.549, 63.617, 5.549);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (32, 8.042, 16.085, 24.127, 32.17, 40.212, 48.255, 56.297, 64.34, 72.382, 6.313);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (36, 10.179, 20.358, 30.536, 40.715, 50.894, 61.073, 71.251, 81.43, 91.609, 7.99);
INSERT INTO BangTraThep (DuongKinh, DT1, DT2, DT3, DT4, DT5, DT6, DT7, DT8, DT9, TrongLuong) VALUES (40, 12.566, 25.133, 37.699, 50.265, 62.832, 75.398, 87.965, 100.531, 113.097, 9.865);

-- ---------------------------------------------------------------------------------------------------
-- Wind pressure zones by place (TCVN 2737-95, Phụ lục E): province or city, region, zone and
-- sub-zone written as the wind dialog lists them ("I.A" ... "V.B"). The rows are a selection of the
-- code's list; places missing here are chosen by zone directly in the dialog.
CREATE TABLE TVVungGio2737 (
    Tinh TEXT(255),
    KhuVuc TEXT(255),
    VungAL TEXT(10)
);
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Hà Nội', 'Nội thành', 'II.B');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Hà Nội', 'Đông Anh', 'II.B');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Hà Nội', 'Gia Lâm', 'II.B');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Hà Nội', 'Sóc Sơn', 'II.B');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Hà Nội', 'Thanh Trì', 'II.B');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Hà Nội', 'Từ Liêm', 'II.B');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('TP. Hồ Chí Minh', 'Nội thành', 'II.A');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('TP. Hồ Chí Minh', 'Bình Chánh', 'II.A');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('TP. Hồ Chí Minh', 'Cần Giờ', 'II.A');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('TP. Hồ Chí Minh', 'Củ Chi', 'I.A');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('TP. Hồ Chí Minh', 'Nhà Bè', 'II.A');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('TP. Hồ Chí Minh', 'Thủ Đức', 'II.A');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Hải Phòng', 'Nội thành', 'IV.B');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Hải Phòng', 'Đồ Sơn', 'IV.B');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Hải Phòng', 'Cát Hải', 'IV.B');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Hải Phòng', 'Bạch Long Vĩ', 'V.B');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Đà Nẵng', 'Nội thành', 'II.B');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Khánh Hòa', 'Nha Trang', 'II.A');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Bà Rịa - Vũng Tàu', 'Vũng Tàu', 'II.A');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Bà Rịa - Vũng Tàu', 'Côn Đảo', 'III.A');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Lâm Đồng', 'Đà Lạt', 'I.A');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Đắk Lắk', 'Buôn Ma Thuột', 'I.A');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Gia Lai', 'Pleiku', 'I.A');
INSERT INTO TVVungGio2737 (Tinh, KhuVuc, VungAL) VALUES ('Kon Tum', 'Kon Tum', 'I.A');

-- ---------------------------------------------------------------------------------------------------
-- Foundation types (dimensions, levels and spacings in m, diameters in mm): the six tables of the
-- project layout, read from the scripts that project.sql reads them from. New projects and projects of the oldest layouts take their
-- isolated-footing and pile-cap types, piles, pile-cap reinforcement and strip footings from here.
-- Rows: the program's default types MD1 (isolated footing), MC1 (pile cap with five piles), COC1 (pile of
-- two 5 m segments), ThepDai1 (pile-cap reinforcement) and MB1 (strip footing).
.read foundation_footings.sql
.read foundation_piles.sql

INSERT INTO BangMongDon_Coc (Ten, KieuMongDon, XMong, YMong, CotDayMong, CotSanNen, DLot, CaoMong, H1, LechTrucX, DolechX, LechTrucY, DolechY, DKThepX, KCThepX, DKThepY, KCThepY) VALUES ('MD1', -1, 1.8, 1.2, -1.2, -0.45, 0.1, 0.35, 0.2, 0, 0, 0, 0, 12, 0.15, 12, 0.15);
INSERT INTO BangMongDon_Coc (Ten, KieuMongDon, XMong, YMong, CotDayMong, CotSanNen, DLot, CaoMong, LechTrucX, DolechX, LechTrucY, DolechY, KieuThepDai, HChonCoc, LoaiCoc) VALUES ('MC1', 0, 1.8, 1.8, -2.45, -0.45, 0.1, 0.8, 0, 0, 0, 0, 'ThepDai1', 0.15, 'COC1');
INSERT INTO BangBoTriCoc (TenMong, XCoc, YCoc) VALUES ('MC1', -0.64, 0.64);
INSERT INTO BangBoTriCoc (TenMong, XCoc, YCoc) VALUES ('MC1', 0.64, 0.64);
INSERT INTO BangBoTriCoc (TenMong, XCoc, YCoc) VALUES ('MC1', 0, 0);
INSERT INTO BangBoTriCoc (TenMong, XCoc, YCoc) VALUES ('MC1', -0.64, -0.64);
INSERT INTO BangBoTriCoc (TenMong, XCoc, YCoc) VALUES ('MC1', 0.64, -0.64);
INSERT INTO BangCoc (Ten, LCoc, BCoc, HCoc, KieuVL, KieuTK, CDayBV, LNoiCoc, LMuiCoc, LBitThep, LDauThua, SoThanhCotDoc, DKCotDoc, DKCotDai, CDayBanThepNoi, BBanThepNoi, HBanThepNoi, DKMocCau, DKThepMui, LThepMui, DKLuoiThep) VALUES ('COC1', 10, 0.3, 0.3, 'BTB200', 'DAM1', 0.025, 0.15, 0.15, 0.15, 0.15, 4, 20, 6, 0.008, 0.2, 0.15, 16, 25, 0.5, 8);
INSERT INTO BangDoanCoc (TenCoc, STT, ChieuDai, a50mui, a100mui, a150mui, a50dau, a100dau, a150dau) VALUES ('COC1', 1, 5, 0.5, 1, 0, 0.5, 1, 0);
INSERT INTO BangDoanCoc (TenCoc, STT, ChieuDai, a50mui, a100mui, a150mui, a50dau, a100dau, a150dau) VALUES ('COC1', 2, 5, 0.5, 1, 0, 0.5, 1, 0);
INSERT INTO BangKieuThepDai (Ten, DKPXDuoi, DKPYDuoi, KCPXDuoi, KCPYDuoi, DKPXTren, DKPYTren, KCPXTren, KCPYTren, DKGiaCuong, KCGiaCuong, DKThepChong, KCThepChong) VALUES ('ThepDai1', 22, 22, 0.15, 0.15, 22, 22, 0.15, 0.15, 14, 0.15, 20, 0.15);
INSERT INTO BangMongBang (Ten, BMong, HMong, H1, CotDayMong, CotSanNen, DLot, BCanh, HCanh, h2, b2, DKThep, KCThep, LechBct, DolechBct, LechBcp, DolechBcp, LechTKT, DolechTKT) VALUES ('MB1', 0.33, 0.5, 0.9, -1.3, -0.45, 0.1, 1.2, 0.3, 0.15, 0.05, 12, 0.15, 0, 0.6, 0, 0.6, 0, 0.165);

COMMIT;
