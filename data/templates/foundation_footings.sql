-- Footing tables of the project layout: strip footings, and isolated footings and pile caps.
-- The system database holds them too, for its foundation types: project.sql and HeThong.sql both read
-- this script with .read, from this folder.

CREATE TABLE BangMongBang (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    Ten TEXT(255),
    KieuVL TEXT(255),
    KieuTK TEXT(255),
    BMong DOUBLE,
    HMong DOUBLE,
    H1 DOUBLE,
    CotDayMong DOUBLE,
    CotSanNen DOUBLE,
    DLot DOUBLE,
    BCanh DOUBLE,
    HCanh DOUBLE,
    h2 DOUBLE,
    b2 DOUBLE,
    DKThep BYTE,
    KCThep DOUBLE,
    LechBct BYTE,
    DolechBct DOUBLE,
    LechBcp BYTE,
    DolechBcp DOUBLE,
    LechTKT BYTE,
    DolechTKT DOUBLE
);

CREATE TABLE BangMongDon_Coc (
    STT INTEGER PRIMARY KEY AUTOINCREMENT,
    Ten TEXT(255),
    KieuMongDon BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    XMong DOUBLE,
    YMong DOUBLE,
    CotDayMong DOUBLE,
    CotSanNen DOUBLE,
    DLot DOUBLE,
    CaoMong DOUBLE,
    H1 DOUBLE,
    KieuVL TEXT(255),
    KieuTK TEXT(255),
    LechTrucX BYTE,
    DolechX DOUBLE,
    LechTrucY BYTE,
    DolechY DOUBLE,
    DKThepX BYTE,
    KCThepX DOUBLE,
    DKThepY BYTE,
    KCThepY DOUBLE,
    KieuThepDai TEXT(255),
    HChonCoc DOUBLE,
    LoaiCoc TEXT(255)
);
