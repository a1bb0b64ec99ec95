-- Pile-cap tables of the project layout: pile positions, piles, pile segments and pile-cap reinforcement.
-- The system database holds them too, for its foundation types: project.sql and HeThong.sql both read
-- this script with .read, from this folder.

CREATE TABLE BangBoTriCoc (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    TenMong TEXT(255),
    XCoc DOUBLE,
    YCoc DOUBLE
);

CREATE TABLE BangCoc (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    Ten TEXT(255),
    LCoc DOUBLE,
    BCoc DOUBLE,
    HCoc DOUBLE,
    KieuVL TEXT(255),
    KieuTK TEXT(255),
    CDayBV DOUBLE,
    LNoiCoc DOUBLE,
    LMuiCoc DOUBLE,
    LBitThep DOUBLE,
    LDauThua DOUBLE,
    SoThanhCotDoc BYTE,
    DKCotDoc BYTE,
    DKCotDai BYTE,
    CDayBanThepNoi DOUBLE,
    BBanThepNoi DOUBLE,
    HBanThepNoi DOUBLE,
    DKMocCau BYTE,
    DKThepMui BYTE,
    LThepMui DOUBLE,
    DKLuoiThep BYTE
);

CREATE TABLE BangDoanCoc (
    TenCoc TEXT(255),
    STT SMALLINT,
    ChieuDai DOUBLE,
    a50mui DOUBLE,
    a100mui DOUBLE,
    a150mui DOUBLE,
    a50dau DOUBLE,
    a100dau DOUBLE,
    a150dau DOUBLE
);

CREATE TABLE BangKieuThepDai (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    Ten TEXT(255),
    DKPXDuoi BYTE,
    DKPYDuoi BYTE,
    KCPXDuoi DOUBLE,
    KCPYDuoi DOUBLE,
    DKPXTren BYTE,
    DKPYTren BYTE,
    KCPXTren DOUBLE,
    KCPYTren DOUBLE,
    DKGiaCuong BYTE,
    KCGiaCuong DOUBLE,
    DKThepChong BYTE,
    KCThepChong DOUBLE
);
