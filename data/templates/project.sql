-- Empty project database: every working database of a project starts as a copy of the file built from
-- this script (TempZRM.mdb). It holds the 54 tables of the project layout with their columns in order,
-- defaults and indexes, the two sounding tables and columns added after them, the saved query Bangslv as
-- a view, and the rows a fresh project already carries (two design types, one slab section, the concrete
-- and rebar strength libraries).
--
-- Column types. The file is SQLite; each column is declared with a type that keeps the Jet kind of the
-- original layout readable (PRAGMA table_info / sqlite3_column_decltype), so the database layer can tell
-- text, number, yes/no and other columns apart for its Null-safe reads:
--   Jet kind      declared type                         SQLite affinity
--   AutoNumber    INTEGER PRIMARY KEY AUTOINCREMENT     INTEGER (1, 2, 3 ... in insertion order, never reused)
--   Yes/No        BOOLEAN NOT NULL ON CONFLICT REPLACE  NUMERIC; stored -1 (Yes) / 0 (No); an explicit Null
--                 DEFAULT 0 (or -1)                     becomes the default, so the column is never Null
--   Byte          BYTE                                  NUMERIC (0..255)
--   Integer       SMALLINT                              INTEGER (16-bit in the old layout)
--   Long          INTEGER                               INTEGER
--   Single        SINGLE                                NUMERIC (32-bit float in the old layout)
--   Double        DOUBLE                                REAL
--   Text(n)       TEXT(n)                               TEXT (n is the old width; SQLite does not cut)
--   Memo          MEMO TEXT                             TEXT ("MEMO" alone would get NUMERIC affinity and
--                                                       turn a note such as "007" into the number 7)
-- A Yes/No default given as 1 in the old layout stores Yes, i.e. -1.
-- No column carries a COLLATE clause: name comparisons that must ignore case use the collation the
-- database layer registers on every connection, so any SQLite reader opens this file.
-- Index names are <table>_<column>; an AutoNumber key is indexed through its primary key.
-- The foundation tables and the strength-library rows, which the system database holds too, come from
-- the scripts read with .read (foundation_piles.sql, foundation_footings.sql, strength_libraries.sql);
-- the sqlite3 shell runs this script in the templates folder, so the names need no folder.

PRAGMA foreign_keys = OFF;
BEGIN;

-- Tables of the project layout, in alphabetical order of the original database.

.read foundation_piles.sql

CREATE TABLE Bangkqthepcotlechtamxien (
    XuatBC BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT -1,
    ID SMALLINT,
    Frame TEXT(255),
    Station DOUBLE,
    Fa DOUBLE,
    Muy DOUBLE,
    M3 DOUBLE,
    M2 DOUBLE,
    Q2 DOUBLE,
    Q3 DOUBLE,
    N DOUBLE,
    Kctd DOUBLE,
    Ghichu TEXT(50)
);
CREATE INDEX Bangkqthepcotlechtamxien_ID ON Bangkqthepcotlechtamxien (ID);

CREATE TABLE Bangkqthepcotp2 (
    XuatBC BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT -1,
    ID SMALLINT,
    Frame TEXT(255),
    Station DOUBLE,
    Fa2t DOUBLE,
    Muy2t DOUBLE,
    Fa2p DOUBLE,
    Muy2p DOUBLE,
    M2 DOUBLE,
    P2 DOUBLE,
    Q DOUBLE,
    Kctd DOUBLE,
    Ghichu TEXT(255)
);
CREATE INDEX Bangkqthepcotp2_ID ON Bangkqthepcotp2 (ID);

CREATE TABLE Bangkqthepcotp3 (
    XuatBC BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT -1,
    ID SMALLINT,
    Frame TEXT(255),
    Station DOUBLE,
    Fa3t DOUBLE,
    Muy3t DOUBLE,
    Fa3p DOUBLE,
    Muy3p DOUBLE,
    M3 DOUBLE,
    P3 DOUBLE,
    Q DOUBLE,
    Kctd DOUBLE,
    Ghichu TEXT(255)
);
CREATE INDEX Bangkqthepcotp3_ID ON Bangkqthepcotp3 (ID);

CREATE TABLE Bangkqthepcottonghop (
    XuatBC BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT -1,
    ID SMALLINT,
    Frame TEXT(255),
    Station DOUBLE,
    Fa3 DOUBLE,
    Muy3 DOUBLE,
    Fa2 DOUBLE,
    Muy2 DOUBLE,
    M3 DOUBLE,
    P3 DOUBLE,
    M2 DOUBLE,
    P2 DOUBLE,
    V DOUBLE,
    Kctd DOUBLE,
    Ghichu TEXT(50)
);
CREATE INDEX Bangkqthepcottonghop_ID ON Bangkqthepcottonghop (ID);

CREATE TABLE Bangkqthepcottron (
    XuatBC BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT -1,
    ID SMALLINT,
    Frame TEXT(255),
    Station DOUBLE,
    Fa DOUBLE,
    Muy DOUBLE,
    M3 DOUBLE,
    M2 DOUBLE,
    Q2 DOUBLE,
    Q3 DOUBLE,
    N DOUBLE,
    Kctd DOUBLE,
    Ghichu TEXT(50)
);
CREATE INDEX Bangkqthepcottron_ID ON Bangkqthepcottron (ID);

CREATE TABLE Bangkqthepdam (
    ID SMALLINT,
    XuatBC BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT -1,
    Frame TEXT(255),
    Station SINGLE,
    Fat DOUBLE,
    hamluongt DOUBLE,
    Fad DOUBLE,
    hamluongd DOUBLE,
    kctd DOUBLE,
    m3max DOUBLE,
    m3min DOUBLE,
    v2max DOUBLE,
    Ghichu TEXT(50)
);
CREATE INDEX Bangkqthepdam_ID ON Bangkqthepdam (ID);

CREATE TABLE Bangkqtohop (
    XuatBC BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT -1,
    ID INTEGER,
    Frame TEXT(255),
    Station SINGLE,
    Load TEXT(50),
    P DOUBLE,
    V2 DOUBLE,
    V3 DOUBLE,
    T DOUBLE,
    M2 DOUBLE,
    M3 DOUBLE,
    KieuGT TEXT(50)
);

CREATE TABLE BangLoadCases (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Chon BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    TenTHTai TEXT(255) DEFAULT 'TenTH',
    KieuTaiTrong TEXT(100) DEFAULT 'KTT',
    HSCB1 DOUBLE DEFAULT 0,
    HSCB2 DOUBLE DEFAULT 0,
    HSDB1 SINGLE DEFAULT 0,
    HSDB2 DOUBLE DEFAULT 0,
    HSTLBT DOUBLE,
    MaxTTPB SINGLE DEFAULT 0,
    MaxTTTT SINGLE DEFAULT 0
);

CREATE TABLE BangMangMongDon_Coc (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    Ten SMALLINT,
    ToaDoX DOUBLE,
    ToaDoY DOUBLE,
    TenMong TEXT(255),
    TenNhom TEXT(255),
    KieuMong TEXT(255),
    Hienthi BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    NenDatM TEXT(255),
    TuZRM BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    Nz DOUBLE,
    Mx DOUBLE,
    My DOUBLE,
    Qx DOUBLE,
    Qy DOUBLE,
    HSVT DOUBLE,
    TLRieng DOUBLE,
    BeDay DOUBLE,
    DoLun DOUBLE,
    Rtc DOUBLE,
    Fs DOUBLE,
    TheoTerzaghi BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    TheoChieuCaoTB BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0
);

.read foundation_footings.sql

CREATE TABLE BangNenDat (
    STT SMALLINT,
    Ten TEXT(255),
    STTLopDat SMALLINT,
    TenDat TEXT(255),
    ChieuDay DOUBLE,
    DatRoi BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    DoChat BYTE,
    DoSet DOUBLE,
    ChiSoDeo DOUBLE,
    DungTrong DOUBLE,
    ModulDH DOUBLE,
    LucDinh DOUBLE,
    GocMaSat DOUBLE
);

CREATE TABLE BangNhomCot (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    Ten TEXT(255),
    KieuNhom BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    DaNhom BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    HienThi BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    DanhSachCot MEMO TEXT,
    DaiDien TEXT(255)
);

CREATE TABLE BangNhomDam (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    Ten TEXT(255),
    CaoDo TEXT(255),
    KieuNhom BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    DaNhom BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    HienThi BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    DanhSachDam MEMO TEXT,
    DaiDien TEXT(255)
);

CREATE TABLE BangNhomMong (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    Ten TEXT(255),
    NhomMongDon BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    HienThi BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    Danhsachmong MEMO TEXT,
    Daidien TEXT(255)
);

CREATE TABLE BangSLTHop (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    tenth TEXT(50),
    hienthi BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    chon BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    themmoi BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    loc BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    kieuth TEXT(10),
    thanhphan TEXT(255),
    HSTLBanThan SINGLE
);

CREATE TABLE BangSLTK (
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

CREATE TABLE BangTaiTrongDaiHan (
    XuatBC BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT -1,
    ID INTEGER,
    FRAME TEXT(255),
    Taitrong TEXT(12),
    STATION SINGLE,
    M3dh SINGLE,
    Q3dh SINGLE,
    M2dh SINGLE,
    Q2dh SINGLE,
    Ndh SINGLE,
    Gdh SINGLE
);
CREATE INDEX BangTaiTrongDaiHan_ID ON BangTaiTrongDaiHan (ID);

CREATE TABLE BangThep (
    ID SMALLINT,
    Fadamt TEXT(255),
    fadamd TEXT(255),
    fa3cott TEXT(50),
    fa2cott TEXT(50),
    Fadamt3MC TEXT(255),
    fadamd3Mc TEXT(255),
    xm DOUBLE,
    ym DOUBLE,
    zm DOUBLE,
    zd DOUBLE,
    zc DOUBLE,
    DKDai BYTE DEFAULT 8
);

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
    BBac TEXT(255)
);

CREATE TABLE BangTietDienSanZRM (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    TenTietDien TEXT(255),
    LoaiVatLieu TEXT(255),
    KieuThietKe TEXT(255),
    ChieuDay DOUBLE,
    Dolechsan DOUBLE
);

CREATE TABLE BVCot_Cot (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    IDCot INTEGER,
    tencot TEXT(255),
    tentkt1 TEXT(255),
    tentkt2 TEXT(255),
    sl BYTE,
    mbt TEXT(255),
    nhthep TEXT(255),
    nhthepdai TEXT(255),
    KcDimX DOUBLE,
    KcDimY DOUBLE,
    DaiGC DOUBLE,
    CaoGC DOUBLE,
    GocNghieng DOUBLE
);
CREATE INDEX BVCot_Cot_IDCot ON BVCot_Cot (IDCot);

CREATE TABLE BVCot_DuLieuCot (
    CaoDoChanCot DOUBLE,
    KieuNoiThep SMALLINT,
    sotang SMALLINT,
    socot SMALLINT,
    CaoChu DOUBLE,
    DkThep DOUBLE,
    TiLeMC DOUBLE
);

CREATE TABLE BVCot_MCThepCot (
    IDCot INTEGER,
    IDMC SMALLINT,
    DTThepMax TEXT(255),
    bmc DOUBLE,
    hmc DOUBLE,
    GocBeTa DOUBLE,
    eb DOUBLE,
    eh DOUBLE,
    mbt TEXT(255),
    nhthep TEXT(255),
    nhthepdai TEXT(255),
    slth BYTE,
    sltb BYTE,
    sthep SMALLINT,
    sltd SMALLINT,
    kbt BYTE,
    al BYTE,
    a BYTE,
    KieuVe2 BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    KieuNoiThepCot BYTE,
    ChieuCaoTang1 DOUBLE DEFAULT 0,
    TKTX TEXT(255),
    TKTY TEXT(255)
);
CREATE INDEX BVCot_MCThepCot_IDCot ON BVCot_MCThepCot (IDCot);
CREATE INDEX BVCot_MCThepCot_IDMC ON BVCot_MCThepCot (IDMC);

CREATE TABLE BVCot_Tang (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    tentang TEXT(255),
    sltang SMALLINT,
    htang DOUBLE
);

CREATE TABLE BVCot_Thep (
    IDCot SMALLINT,
    IDMC SMALLINT,
    ThepDoc BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    idh TEXT(255),
    idc TEXT(255),
    x TEXT(255),
    y TEXT(255),
    xVe TEXT(255),
    yVe TEXT(255),
    dk SMALLINT,
    shi SMALLINT,
    ThepDaVe BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    kieu BYTE,
    kct SMALLINT
);
CREATE INDEX BVCot_Thep_idc ON BVCot_Thep (idc);
CREATE INDEX BVCot_Thep_IDCot ON BVCot_Thep (IDCot);
CREATE INDEX BVCot_Thep_idh ON BVCot_Thep (idh);
CREATE INDEX BVCot_Thep_IDMC ON BVCot_Thep (IDMC);

CREATE TABLE BVCot_ThongSoTKCot (
    IDCot SMALLINT,
    TiLeThepP2 DOUBLE,
    HamLuongThep DOUBLE,
    DKThepMax BYTE,
    DKThepMin BYTE,
    DKThepNguoiDungChon BYTE,
    NguoiDungTuChonThep BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    DkThepDai BYTE,
    DKThepCauTao BYTE,
    HeSoTangThep DOUBLE,
    UDai SMALLINT,
    CCaoBtriThepCT DOUBLE,
    ThepTangDan BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0
);
CREATE INDEX BVCot_ThongSoTKCot_IDCot ON BVCot_ThongSoTKCot (IDCot);

CREATE TABLE BVDam_DamPhu (
    IDTang SMALLINT,
    IDDam INTEGER,
    IDNhip SMALLINT,
    IDDamPhu SMALLINT,
    ThepGC TEXT(255),
    dx DOUBLE,
    bdp DOUBLE,
    hdp DOUBLE,
    dy DOUBLE
);
CREATE INDEX BVDam_DamPhu_IDDam ON BVDam_DamPhu (IDDam);
CREATE INDEX BVDam_DamPhu_IDNhip ON BVDam_DamPhu (IDNhip);
CREATE INDEX BVDam_DamPhu_IDDamPhu ON BVDam_DamPhu (IDDamPhu);
CREATE INDEX BVDam_DamPhu_IDTang ON BVDam_DamPhu (IDTang);

CREATE TABLE BVDam_SoLieuDamLienTuc (
    IDTang SMALLINT,
    IDDam INTEGER,
    LopBVDam DOUBLE,
    KCLopThep DOUBLE,
    STTDam SMALLINT,
    CaoDoDam TEXT(255),
    TenDam_Don TEXT(255),
    Ten TEXT(255),
    TenNSD TEXT(255),
    sld SMALLINT,
    kd SMALLINT,
    loaidam SMALLINT,
    xd DOUBLE,
    yd DOUBLE,
    anpha DOUBLE,
    sonhip SMALLINT,
    sogoi SMALLINT,
    sthepDuoi SMALLINT,
    sthepTren SMALLINT,
    sothepCT SMALLINT,
    sthepdai SMALLINT,
    KeoThepQuaGoiDuoi BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    HienDam BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    SoLuoiThepTren BYTE,
    SoLuoiThepDuoi BYTE,
    SoLuoiThepDoc BYTE
);
CREATE INDEX BVDam_SoLieuDamLienTuc_IDDam ON BVDam_SoLieuDamLienTuc (IDDam);
CREATE INDEX BVDam_SoLieuDamLienTuc_IDTang ON BVDam_SoLieuDamLienTuc (IDTang);

CREATE TABLE BVDam_SoLieuGoi (
    IDTang SMALLINT,
    IDDam INTEGER,
    IDGoi INTEGER,
    lg BYTE,
    DinhDangGoi BYTE,
    TenGoiTren TEXT(255),
    TenGoiDuoi TEXT(255),
    KCotTren BYTE,
    KCotDuoi BYTE,
    TKT TEXT(255),
    bgt DOUBLE,
    bgd DOUBLE,
    dxgt DOUBLE,
    dxgd DOUBLE,
    cgt DOUBLE,
    cgd DOUBLE,
    vtgoi SMALLINT
);
CREATE INDEX BVDam_SoLieuGoi_IDDam ON BVDam_SoLieuGoi (IDDam);
CREATE INDEX BVDam_SoLieuGoi_IDGoi ON BVDam_SoLieuGoi (IDGoi);
CREATE INDEX BVDam_SoLieuGoi_IDTang ON BVDam_SoLieuGoi (IDTang);

CREATE TABLE BVDam_SoLieuNhip (
    IDTang SMALLINT,
    IDDam INTEGER,
    IDNhip INTEGER,
    ChieuDaiNhip DOUBLE,
    vtNhip DOUBLE,
    CanMatDam DOUBLE,
    sdp SMALLINT,
    DTThepMCTren TEXT(255),
    DTThepMCDuoi TEXT(255),
    Rong DOUBLE,
    LechTKT DOUBLE,
    LechTrucDam DOUBLE,
    Cao DOUBLE,
    LechSanTrai DOUBLE,
    DaySanTrai DOUBLE,
    LechSanPhai DOUBLE,
    DaySanPhai DOUBLE
);
CREATE INDEX BVDam_SoLieuNhip_IDDam ON BVDam_SoLieuNhip (IDDam);
CREATE INDEX BVDam_SoLieuNhip_IDNhip ON BVDam_SoLieuNhip (IDNhip);
CREATE INDEX BVDam_SoLieuNhip_IDTang ON BVDam_SoLieuNhip (IDTang);

CREATE TABLE BVDam_SoLieuThep (
    IDTang SMALLINT,
    IDDam INTEGER,
    IDThep INTEGER,
    Loai BYTE,
    SH SMALLINT,
    LoaiThep TEXT(10),
    Lop SMALLINT,
    VT SMALLINT,
    ST SMALLINT,
    DK SMALLINT,
    Goc DOUBLE,
    TDThep TEXT(255),
    TDThepVB TEXT(255),
    ktt SMALLINT,
    lneo TEXT(255),
    Rneo TEXT(255),
    UD DOUBLE,
    Kieu BYTE,
    VTDai TEXT(255)
);
CREATE INDEX BVDam_SoLieuThep_IDDam ON BVDam_SoLieuThep (IDDam);
CREATE INDEX BVDam_SoLieuThep_IDThep ON BVDam_SoLieuThep (IDThep);
CREATE INDEX BVDam_SoLieuThep_IDTang ON BVDam_SoLieuThep (IDTang);

CREATE TABLE BVDam_ThietKeDam (
    IDTang SMALLINT,
    IDDam INTEGER,
    LMinThepDai DOUBLE,
    LMinThepChinh DOUBLE,
    DKThepMax BYTE,
    DKThepMin BYTE,
    DKThepNguoiDungChon BYTE,
    NguoiDungTuChonThep BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    UonThepDuoi BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    DkThepDai BYTE,
    DKThepCauTao BYTE,
    HeSoTangThep DOUBLE,
    HeSoTangThepDuoi DOUBLE,
    UDai1 DOUBLE,
    UDai2 DOUBLE,
    CCaoBtriThepCT DOUBLE,
    DKGiaCuong BYTE,
    UGiaCuong DOUBLE,
    SoThanhGC BYTE
);
CREATE INDEX BVDam_ThietKeDam_IDDam ON BVDam_ThietKeDam (IDDam);
CREATE INDEX BVDam_ThietKeDam_IDTang ON BVDam_ThietKeDam (IDTang);

CREATE TABLE BVDam_ThongSoVe (
    IDTang SMALLINT,
    IDDam INTEGER,
    TiLeDoc DOUBLE,
    TiLeMC DOUBLE,
    FonShx BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    CDaiTKTVeGC DOUBLE,
    CDaiTrucKTTren DOUBLE,
    CDaiTrucKTDuoi DOUBLE,
    DXNgangDoc DOUBLE,
    DXNgangMC DOUBLE,
    DYCheoDoc DOUBLE,
    DYCheoMC DOUBLE,
    CaoChu DOUBLE,
    TextDimMin DOUBLE,
    TheHienDimTrucDamPhu BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    FullGhiChuThepDauDam BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    KhoangCachCacLopCotThepDoc DOUBLE,
    TenMCBatDau SMALLINT,
    SHThepBatDau SMALLINT,
    KCThepTrenMC DOUBLE,
    KCMc_Truc DOUBLE
);
CREATE INDEX BVDam_ThongSoVe_IDDam ON BVDam_ThongSoVe (IDDam);
CREATE INDEX BVDam_ThongSoVe_IDTang ON BVDam_ThongSoVe (IDTang);

CREATE TABLE DieuKienBien (
    JOINT TEXT(255),
    Kieu BYTE,
    LKCung TEXT(6),
    Fx DOUBLE DEFAULT 0,
    Fy DOUBLE DEFAULT 0,
    Fz DOUBLE DEFAULT 0,
    Mx DOUBLE DEFAULT 0,
    My DOUBLE DEFAULT 0,
    Mz DOUBLE DEFAULT 0
);

CREATE TABLE FrameForces (
    ID SMALLINT,
    FRAME TEXT(255),
    NewFrame TEXT(12),
    LOAD TEXT(12),
    STATION SINGLE,
    P SINGLE,
    V2 SINGLE,
    V3 SINGLE,
    T SINGLE,
    M2 SINGLE,
    M3 SINGLE
);
CREATE INDEX FrameForces_ID ON FrameForces (ID);

CREATE TABLE FrameLoad (
    ID INTEGER,
    Frame TEXT(255),
    THTai SMALLINT,
    TongTaiCon SMALLINT,
    IDtaiCon SMALLINT,
    KieuTT BYTE,
    x1 DOUBLE,
    x2 DOUBLE,
    x3 DOUBLE,
    x4 DOUBLE,
    F1 DOUBLE,
    F2 DOUBLE,
    F3 DOUBLE,
    F4 DOUBLE
);
CREATE INDEX FrameLoad_ID ON FrameLoad (ID);
CREATE INDEX FrameLoad_IDtaiCon ON FrameLoad (IDtaiCon);

CREATE TABLE Frames (
    ID INTEGER,
    CHON BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    FRAME TEXT(255),
    FRAMEBC TEXT(255),
    story TEXT(255),
    Tenpt TEXT(255),
    NhomDam TEXT(255),
    NhomCot TEXT(255),
    TenDamMe TEXT(255),
    TenCotMe TEXT(255),
    JOINT_I TEXT(255),
    JOINT_J TEXT(255),
    xm DOUBLE DEFAULT 0,
    ym DOUBLE DEFAULT 0,
    zm DOUBLE DEFAULT 0,
    SECTION TEXT(255),
    LENGTH DOUBLE DEFAULT 0,
    LOCAL_ANG DOUBLE DEFAULT 0,
    ANPHA DOUBLE DEFAULT 0,
    PARALLEL SMALLINT DEFAULT 0,
    TENTK TEXT(30) DEFAULT 'Chưa gán',
    KIEUTK TEXT(10),
    Fadamt TEXT(255),
    fadamd TEXT(255),
    fa3cott TEXT(50),
    fa3cotp TEXT(50),
    fa2cott TEXT(50),
    fa2cotp TEXT(50),
    TongMC BYTE,
    SoMCBaoCao BYTE,
    Fadamt3MC TEXT(255),
    fadamd3Mc TEXT(255),
    LechTKTB DOUBLE,
    CanMatDam DOUBLE
);
CREATE INDEX Frames_ID ON Frames (ID);

CREATE TABLE GridLines (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    CoordSys TEXT(255),
    GridDir TEXT(255),
    GridID TEXT(255),
    GridCoord DOUBLE DEFAULT 0,
    LineType TEXT(255),
    LineColor SMALLINT,
    Visible BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    IsTrucKT BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT -1,
    DoLechTruc SINGLE DEFAULT 0,
    BubbleLoc TEXT(255) DEFAULT 'Start',
    AllVisible TEXT(255),
    BubbleSize SINGLE DEFAULT 1,
    Tentruc TEXT(255),
    KieuTruc TEXT(25),
    KhoangCach DOUBLE,
    Vitri TEXT(25)
);
CREATE INDEX GridLines_GridID ON GridLines (GridID);

CREATE TABLE Joints (
    ID SMALLINT,
    JOINT TEXT(255),
    GLOBAL_X SINGLE DEFAULT 0,
    GLOBAL_Y SINGLE DEFAULT 0,
    GLOBAL_Z SINGLE DEFAULT 0,
    Solk SMALLINT DEFAULT 0,
    JOINTObj TEXT(255),
    Story TEXT(255),
    NutAo BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0
);
CREATE INDEX Joints_ID ON Joints (ID);
CREATE INDEX Joints_JOINT ON Joints (JOINT);

CREATE TABLE JointsLoad (
    ID SMALLINT,
    JOINT TEXT(255),
    TTNut BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    THTai BYTE,
    Fx DOUBLE,
    Fy DOUBLE,
    Fz DOUBLE DEFAULT 0,
    Mx DOUBLE,
    My DOUBLE,
    Mz DOUBLE
);
CREATE INDEX JointsLoad_ID ON JointsLoad (ID);

CREATE TABLE PhanLucNut (
    TenNut SMALLINT,
    THtai TEXT(50),
    Fx DOUBLE,
    Fy DOUBLE,
    Fz DOUBLE,
    Mx DOUBLE,
    My DOUBLE,
    Mz DOUBLE
);

CREATE TABLE ProjInfors (
    PhienBan DOUBLE,
    TenCT TEXT(100),
    DDXD TEXT(255),
    ChuDT TEXT(255),
    NguoiTinh TEXT(255),
    NguoiKiem TEXT(255),
    TepVESK TEXT(255),
    TepNoiluc TEXT(255),
    Tepsolieu TEXT(255),
    CTTinh TEXT(255),
    DVGocDai TEXT(50),
    DVGocLuc TEXT(50),
    DVMoiDai TEXT(255),
    DVMoiLuc TEXT(255),
    KieuBaiToan TEXT(20),
    TTDH TEXT(50),
    CaoChu DOUBLE DEFAULT 0,
    FontName TEXT(255),
    PointSize DOUBLE DEFAULT 0,
    HienThi BYTE DEFAULT 0,
    SoToHop DOUBLE DEFAULT 0,
    SoKieuTK SMALLINT DEFAULT 0,
    SoTHTai SMALLINT DEFAULT 0,
    SoThanh INTEGER DEFAULT 0,
    SoTam INTEGER DEFAULT 0,
    Flgcokqtk_dam BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    Flgcokqtk_cot BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    FlgCoSLTK BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    FlgDaganTK BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    FlgDaChayTK BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    FlgCoSLCK BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    FlgDaGanSLCK BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    FlgCoSLTH BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    FlgDaChayTH BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    FlgCoBCTH BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    FlgDaBoTriThep BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    TCTKDam TEXT(20) DEFAULT 'TCVN',
    TCTKCot TEXT(20) DEFAULT 'TCVN',
    TCTKSan TEXT(255),
    TCTKThep TEXT(255),
    TCToHop TEXT(20),
    FlgSolieunoiluc BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    FlgSolieutohop BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    TrucKTtheoGridline SMALLINT,
    PPTinh BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    THTaiNow BYTE DEFAULT 0
);

CREATE TABLE ShellPro (
    ID INTEGER,
    Ten INTEGER,
    TenSan TEXT(255),
    DinhSan TEXT(255),
    DinhOffSetX TEXT(255),
    DinhOffSetY TEXT(255),
    KieuSan BYTE,
    TamShellX DOUBLE,
    TamShellY DOUBLE,
    TamShellZ DOUBLE,
    TietDien TEXT(255),
    TaiSan TEXT(255)
);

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

CREATE TABLE VatLieuZRM (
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

CREATE TABLE VungGio (
    VungAL TEXT(255),
    Tinh TEXT(255),
    KhuVuc TEXT(255),
    HeSoVT DOUBLE
);

CREATE TABLE Xemchitietcot (
    Sort INTEGER PRIMARY KEY AUTOINCREMENT,
    Sbline BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    Frame TEXT(255),
    Station DOUBLE,
    Fa3 DOUBLE,
    Muy3 DOUBLE,
    Fa2 DOUBLE,
    Muy2 DOUBLE,
    M3 DOUBLE,
    P3 DOUBLE,
    M2 DOUBLE,
    P2 DOUBLE,
    V DOUBLE,
    Kctd DOUBLE,
    Ghichu MEMO TEXT
);

CREATE TABLE Xemchitietdam (
    Sort INTEGER PRIMARY KEY AUTOINCREMENT,
    Sbline BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    STT TEXT(10),
    Frame TEXT(255),
    Station MEMO TEXT,
    Fat DOUBLE,
    hamluongt DOUBLE,
    Fad DOUBLE,
    hamluongd DOUBLE,
    kctd DOUBLE,
    m3max DOUBLE,
    m3min DOUBLE,
    v2max DOUBLE,
    Ghichu MEMO TEXT
);
-- Foundation data that the definition dialogs collect and that the tables above do not keep.
-- Pile types (BangCoc) and strip-footing types (BangMongBang) already have KieuVL (material name) and
-- KieuTK (design-type name); the project writer stores the record's own names there and the readers read
-- them back. The soundings and their assignment to placed footings get the columns and tables below.
--
-- BangMangMongDon_Coc.XuyenTinhM / XuyenTCM: name of the CPT / SPT sounding assigned to the placed footing
-- (empty or Null: none).
ALTER TABLE BangMangMongDon_Coc ADD COLUMN XuyenTinhM TEXT(255);
ALTER TABLE BangMangMongDon_Coc ADD COLUMN XuyenTCM TEXT(255);

-- BangTietDienZRM.LechTKTB1: offset b1 of a tie-beam section from the architectural axis, project length
-- unit (the name the system database's section table uses); Null or 0 for member sections.
ALTER TABLE BangTietDienZRM ADD COLUMN LechTKTB1 DOUBLE;

-- BangXuyenTinh: cone penetration (CPT) soundings, one row per measuring point, soundings in list order
-- and points in their order within the sounding; reading ORDER BY STT and starting a new sounding when Ten
-- changes gives the lists back. STT (auto) is never written. A sounding without points is kept as one row
-- whose STTMuiKhoan is Null.
--   Ten          sounding name
--   STTMuiKhoan  point number
--   DoSau        depth of the point (project length unit)
--   Qc           cone resistance (project force unit per length unit squared)
--   Kc           cone-resistance conversion factor
--   Aps          shaft-resistance factor
CREATE TABLE BangXuyenTinh (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    Ten TEXT(255),
    STTMuiKhoan INTEGER,
    DoSau DOUBLE,
    Qc DOUBLE,
    Kc DOUBLE,
    Aps DOUBLE
);
CREATE INDEX BangXuyenTinh_Ten ON BangXuyenTinh (Ten);

-- BangXuyenTC: standard penetration (SPT) soundings, one row per sample, stored and read like BangXuyenTinh.
--   Ten          sounding name
--   STTCocDong   sample number
--   CaoDo        level of the sample (project length unit, positive downward)
--   SoNhatBua    number of hammer blows
--   DaiMuiXuyen  penetration achieved (project length unit)
CREATE TABLE BangXuyenTC (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    Ten TEXT(255),
    STTCocDong INTEGER,
    CaoDo DOUBLE,
    SoNhatBua INTEGER,
    DaiMuiXuyen DOUBLE
);
CREATE INDEX BangXuyenTC_Ten ON BangXuyenTC (Ten);

-- Relationships of the detailing tables. They are documentation only: no referential integrity, no
-- cascades, no order imposed on inserts or deletes, so they are not declared as foreign keys.
--   BVCot_MCThepCotBVCot_Cot                 BVCot_Cot(IDCot)                        -> BVCot_MCThepCot(IDCot)
--   BVCot_ThongSoTKCotBVCot_Cot              BVCot_Cot(IDCot)                        -> BVCot_ThongSoTKCot(IDCot)
--   BVCot_ThepBVCot_MCThepCot                BVCot_MCThepCot(IDCot, IDMC)            -> BVCot_Thep(IDCot, IDMC)
--   BVDam_DamPhuBVDam_SoLieuNhip             BVDam_SoLieuNhip(IDTang, IDDam, IDNhip) -> BVDam_DamPhu(IDTang, IDDam, IDNhip)
--   BVDam_SoLieuGoiBVDam_SoLieuDamLienTuc    BVDam_SoLieuDamLienTuc(IDTang, IDDam)   -> BVDam_SoLieuGoi(IDTang, IDDam)
--   BVDam_SoLieuNhipBVDam_SoLieuDamLienTuc   BVDam_SoLieuDamLienTuc(IDTang, IDDam)   -> BVDam_SoLieuNhip(IDTang, IDDam)
--   BVDam_SoLieuThepCBVDam_SoLieuDamLienTuc  BVDam_SoLieuDamLienTuc(IDTang, IDDam)   -> BVDam_SoLieuThep(IDTang, IDDam)
--   BVDam_ThietKeDamBVDam_SoLieuDamLienTuc   BVDam_SoLieuDamLienTuc(IDTang, IDDam)   -> BVDam_ThietKeDam(IDTang, IDDam)
--   BVDam_ThongSoVeBVDam_SoLieuDamLienTuc    BVDam_SoLieuDamLienTuc(IDTang, IDDam)   -> BVDam_ThongSoVe(IDTang, IDDam)

-- Saved query Bangslv: members with their end coordinates and section shape. It reads a table FrameProps
-- that no project database has, so opening it fails ("no such table: main.FrameProps"); nothing opens it,
-- it is carried with the layout. Because the view refers to a missing table, SQLite refuses
-- ALTER TABLE ... RENAME in a working database unless PRAGMA legacy_alter_table = ON.
CREATE VIEW Bangslv AS
SELECT Frames.ID,
       Frames.FRAME AS Frame,
       Frames.PARALLEL AS parallel,
       Frames.LOCAL_ANG AS Local_ang,
       Frames.LENGTH AS length,
       Frames.SECTION AS sections,
       Frames.TENTK AS Tentk,
       Frames.KIEUTK AS kieutk,
       Frames.JOINT_I AS nd,
       Frames.JOINT_J AS nc,
       Joints.GLOBAL_X AS xd,
       Joints.GLOBAL_Y AS yd,
       Joints.GLOBAL_Z AS zd,
       Frames.xm,
       Frames.ym,
       Frames.zm,
       Joints_1.GLOBAL_X AS xc,
       Joints_1.GLOBAL_Y AS yc,
       Joints_1.GLOBAL_Z AS Zc,
       Frames.Tenpt,
       Frames.CHON AS Chon,
       Frames.Fadamt,
       Frames.fadamd,
       Frames.fa3cott,
       Frames.fa3cotp,
       Frames.fa2cott,
       Frames.fa2cotp,
       FrameProps.Shape,
       FrameProps.T2,
       FrameProps.T3
FROM ((Frames
       INNER JOIN Joints ON Frames.JOINT_I = Joints.JOINT)
       INNER JOIN Joints AS Joints_1 ON Frames.JOINT_J = Joints_1.JOINT)
       INNER JOIN FrameProps ON FrameProps.SectionName = Frames.SECTION
ORDER BY Frames.ID;

-- Rows of a fresh project: the two design types, one slab section and the detailing row below; the
-- project writer replaces them on the first save.
INSERT INTO BangSLTK (ID, Tentk, Kieutk, macbt, LoaiBT, Tdoc, Tdai, KCTT, BV, KieuLK, Giatri, Phimax, Phimin,
                      Muymax, Muymin, Sntd, dktd, Dmlkkeo, Dmlknen, HSDKLV)
VALUES (1, 'DAM1', 'DAM', '200', 'Bê tông nặng - Đông rắn tự nhiên', 'AII', 'AI', 4, 2.5, NULL, NULL, 28, 16,
        NULL, 0.05, 2, 6, NULL, NULL, 1);
INSERT INTO BangSLTK (ID, Tentk, Kieutk, macbt, LoaiBT, Tdoc, Tdai, KCTT, BV, KieuLK, Giatri, Phimax, Phimin,
                      Muymax, Muymin, Sntd, dktd, Dmlkkeo, Dmlknen, HSDKLV)
VALUES (2, 'COT1', 'COT', '200', 'Bê tông nặng - Đông rắn tự nhiên', 'AII', 'AI', 4, 2.5, 'N-N', 0.5, 28, 16,
        NULL, 0.05, 2, 6, NULL, NULL, 0.9);

INSERT INTO BangTietDienSanZRM (STT, TenTietDien, LoaiVatLieu, KieuThietKe, ChieuDay, Dolechsan)
VALUES (1, 'SAN10', 'BTB20', 'SAN', 0.1, 0);

-- One column-detailing bar row with every value Null (its Yes/No columns No).
INSERT INTO BVCot_Thep (IDCot, IDMC, ThepDoc, idh, idc, x, y, xVe, yVe, dk, shi, ThepDaVe, kieu, kct)
VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

.read strength_libraries.sql

COMMIT;
