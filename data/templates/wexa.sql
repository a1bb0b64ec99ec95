-- Empty rebar schedule database (a ".wxa" schedule file): the drawing library embeds this script and
-- builds a fresh database from it for every schedule it writes. Three tables, columns in their stored
-- order; each key counts from 1 in insertion order. Declared types as in project.sql:
-- AutoNumber INTEGER PRIMARY KEY AUTOINCREMENT, Long INTEGER, Integer SMALLINT, Double DOUBLE,
-- Text(50) TEXT(50), Yes/No BOOLEAN (-1 Yes, 0 No).

PRAGMA foreign_keys = OFF;

-- One row per schedule table.
CREATE TABLE BangThongKe (
    IDThongKe INTEGER PRIMARY KEY AUTOINCREMENT,
    YCKBatDau DOUBLE
);

-- One row per member (beam group or column stack) of a schedule table.
CREATE TABLE BangCauKien (
    IDCaukien INTEGER PRIMARY KEY AUTOINCREMENT,
    TenCauKien TEXT(50),
    SoluongCK INTEGER,
    YThepCuoi DOUBLE,
    IDThongKe INTEGER
);
CREATE INDEX IDThongKe ON BangCauKien (IDThongKe);

-- One row per bar mark of a member.
CREATE TABLE BangThanhThep (
    IDThanhThep INTEGER PRIMARY KEY AUTOINCREMENT,
    KTT INTEGER,
    SoThanh INTEGER,
    SH TEXT(50),
    DK INTEGER,
    L1 DOUBLE,
    L2 DOUBLE,
    L3 DOUBLE,
    L4 DOUBLE,
    L5 DOUBLE,
    R DOUBLE,
    IDCauKien INTEGER,
    IdBangThep SMALLINT,
    LDC BOOLEAN NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    M DOUBLE,
    ThepNoi DOUBLE,
    D1 DOUBLE,
    D2 DOUBLE,
    b DOUBLE,
    h DOUBLE,
    d DOUBLE,
    LoaiThep TEXT(50),
    L6 DOUBLE,
    L7 DOUBLE
);
CREATE INDEX IDCauKien ON BangThanhThep (IDCauKien);
CREATE INDEX IdBangThep ON BangThanhThep (IdBangThep);
