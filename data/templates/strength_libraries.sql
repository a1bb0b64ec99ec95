-- Strength libraries TVCotthep and TVBetong: the rows both the project template (project.sql) and the
-- system database (HeThong.sql) hold, so that the design run (which reads the project's copy) and the
-- calculators and definition dialogs (which read the system database's) agree. Read by both scripts
-- with .read, from this folder; the tables are created by the reading script.
--
-- Rebar strength library: design strengths Rn and Rk of longitudinal bars, Rd of stirrups (Rsw) and the
-- modulus E, all in T/m2 (1 MPa = 100 T/m2). Rn and Rk are equal except for CIV and AIV of TCVN 356-2005,
-- where Rn holds the tensile strength Rs (510 MPa) and Rk the compressive strength Rsc (450 MPa).
-- TCVN 5574-91 rows: the older code's tables of steel strengths and moduli; TCVN 356-2005 rows: its
-- tables of design strengths of bar reinforcement (Rs, Rsc, Rsw) and of the modulus Es.
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 5574-91', 'CI', 20000, 20000, 16000, 21000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 5574-91', 'CII', 26000, 26000, 21000, 21000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 5574-91', 'CIII', 34000, 34000, 27000, 20000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 5574-91', 'CIV', 50000, 50000, 40000, 20000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 5574-91', 'AI', 23000, 23000, 18000, 21000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 5574-91', 'AII', 28000, 28000, 22000, 21000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 5574-91', 'AIII', 36000, 36000, 28000, 21000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 5574-91', 'AIV', 50000, 50000, 40000, 21000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 356-2005', 'RB300', 28000, 28000, 22500, 21000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 356-2005', 'RB400', 36500, 36500, 29000, 20000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 356-2005', 'RB400W', 36500, 36500, 29000, 20000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 356-2005', 'RB500', 40000, 40000, 32000, 18000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 356-2005', 'RB500W', 40000, 40000, 32000, 18000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 356-2005', 'CI', 22500, 22500, 17500, 21000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 356-2005', 'CII', 28000, 28000, 22500, 21000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 356-2005', 'CIII', 36500, 36500, 29000, 20000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 356-2005', 'CIV', 51000, 45000, 40500, 19000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 356-2005', 'AI', 22500, 22500, 17500, 21000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 356-2005', 'AII', 28000, 28000, 22500, 21000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 356-2005', 'AIII', 36500, 36500, 29000, 20000000);
INSERT INTO TVCotthep (TieuChuan, Nhomct, Rn, Rk, Rd, E) VALUES ('TCVN 356-2005', 'AIV', 51000, 45000, 40500, 19000000);

-- Concrete strength library: Rn (compressive design strength Rb), Rk (tensile design strength Rbt) and
-- E (initial modulus Eb), in T/m2 (1 MPa = 100 T/m2); Anpha is the coefficient alpha of the limiting
-- relative depth of the compressed zone (0.85 heavy concrete, 0.8 autoclaved heavy and fine-grained A,
-- 0.75 fine-grained B, 0.7 fine-grained C and lightweight concrete).
-- TCVN 5574-91: grades (mac) of heavy concrete hardened naturally, Rn/Rk from the older code's table of
--   design strengths, E from its table of initial moduli.
-- TCVN 356-2005: classes B10 ... B50 for ten kinds of concrete; Rb and Rbt from TCVN 356-2005, Bảng 13,
--   Eb from Bảng 17. A value the code does not give for a class and kind is 0: fine-grained concrete of
--   group A above B40, of group B above B30, of group C below B15, lightweight concrete above B40. The
--   moduli of lightweight concrete depend on its density grade (Bảng 17 gives one column per grade D800 ...
--   D2000), so no single E is stored for them (0). B22.5 is not a class of the tables: Rn 1300 is the
--   strength in use for it, Rk and E are interpolated linearly between B20 and B25.
-- Rows keep this order: the material editor's default grade is the row at position 1 (grade 200) or 3 (B20)
-- of the naturally hardened heavy concrete rows, counted from 0.
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 5574-91', '150', 650, 60, 2100000, 'Bê tông nặng - Đông rắn tự nhiên', 0);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 5574-91', '200', 900, 75, 2400000, 'Bê tông nặng - Đông rắn tự nhiên', 0);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 5574-91', '250', 1100, 88, 2650000, 'Bê tông nặng - Đông rắn tự nhiên', 0);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 5574-91', '300', 1300, 100, 2900000, 'Bê tông nặng - Đông rắn tự nhiên', 0);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 5574-91', '350', 1550, 110, 3100000, 'Bê tông nặng - Đông rắn tự nhiên', 0);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 5574-91', '400', 1700, 120, 3300000, 'Bê tông nặng - Đông rắn tự nhiên', 0);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 5574-91', '500', 2150, 135, 3600000, 'Bê tông nặng - Đông rắn tự nhiên', 0);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 5574-91', '600', 2500, 145, 3800000, 'Bê tông nặng - Đông rắn tự nhiên', 0);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B10', 600, 57, 1800000, 'Bê tông nặng - Đông rắn tự nhiên', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B12,5', 750, 66, 2100000, 'Bê tông nặng - Đông rắn tự nhiên', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B15', 850, 75, 2300000, 'Bê tông nặng - Đông rắn tự nhiên', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B20', 1150, 90, 2700000, 'Bê tông nặng - Đông rắn tự nhiên', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B22.5', 1300, 97.5, 2850000, 'Bê tông nặng - Đông rắn tự nhiên', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B25', 1450, 105, 3000000, 'Bê tông nặng - Đông rắn tự nhiên', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B30', 1700, 120, 3250000, 'Bê tông nặng - Đông rắn tự nhiên', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B35', 1950, 130, 3450000, 'Bê tông nặng - Đông rắn tự nhiên', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B40', 2200, 140, 3600000, 'Bê tông nặng - Đông rắn tự nhiên', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B45', 2500, 145, 3750000, 'Bê tông nặng - Đông rắn tự nhiên', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B50', 2750, 155, 3900000, 'Bê tông nặng - Đông rắn tự nhiên', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B10', 600, 57, 1600000, 'Bê tông nặng - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B12,5', 750, 66, 1900000, 'Bê tông nặng - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B15', 850, 75, 2050000, 'Bê tông nặng - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B20', 1150, 90, 2400000, 'Bê tông nặng - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B25', 1450, 105, 2700000, 'Bê tông nặng - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B30', 1700, 120, 2900000, 'Bê tông nặng - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B35', 1950, 130, 3100000, 'Bê tông nặng - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B40', 2200, 140, 3250000, 'Bê tông nặng - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B45', 2500, 145, 3400000, 'Bê tông nặng - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B50', 2750, 155, 3500000, 'Bê tông nặng - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.85);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B10', 600, 57, 1350000, 'Bê tông nặng - Chưng áp', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B12,5', 750, 66, 1600000, 'Bê tông nặng - Chưng áp', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B15', 850, 75, 1700000, 'Bê tông nặng - Chưng áp', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B20', 1150, 90, 2000000, 'Bê tông nặng - Chưng áp', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B25', 1450, 105, 2250000, 'Bê tông nặng - Chưng áp', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B30', 1700, 120, 2450000, 'Bê tông nặng - Chưng áp', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B35', 1950, 130, 2600000, 'Bê tông nặng - Chưng áp', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B40', 2200, 140, 2700000, 'Bê tông nặng - Chưng áp', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B45', 2500, 145, 2800000, 'Bê tông nặng - Chưng áp', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B50', 2750, 155, 2900000, 'Bê tông nặng - Chưng áp', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B10', 600, 57, 1550000, 'Bê tông hạt nhỏ nhóm A - Đông rắn tự nhiên', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B12,5', 750, 66, 1750000, 'Bê tông hạt nhỏ nhóm A - Đông rắn tự nhiên', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B15', 850, 75, 1950000, 'Bê tông hạt nhỏ nhóm A - Đông rắn tự nhiên', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B20', 1150, 90, 2200000, 'Bê tông hạt nhỏ nhóm A - Đông rắn tự nhiên', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B25', 1450, 105, 2400000, 'Bê tông hạt nhỏ nhóm A - Đông rắn tự nhiên', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B30', 1700, 120, 2600000, 'Bê tông hạt nhỏ nhóm A - Đông rắn tự nhiên', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B35', 1950, 130, 2750000, 'Bê tông hạt nhỏ nhóm A - Đông rắn tự nhiên', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B40', 2200, 140, 2850000, 'Bê tông hạt nhỏ nhóm A - Đông rắn tự nhiên', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B45', 2500, 0, 0, 'Bê tông hạt nhỏ nhóm A - Đông rắn tự nhiên', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B50', 2750, 0, 0, 'Bê tông hạt nhỏ nhóm A - Đông rắn tự nhiên', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B10', 600, 57, 1400000, 'Bê tông hạt nhỏ nhóm A - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B12,5', 750, 66, 1550000, 'Bê tông hạt nhỏ nhóm A - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B15', 850, 75, 1700000, 'Bê tông hạt nhỏ nhóm A - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B20', 1150, 90, 2000000, 'Bê tông hạt nhỏ nhóm A - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B25', 1450, 105, 2150000, 'Bê tông hạt nhỏ nhóm A - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B30', 1700, 120, 2300000, 'Bê tông hạt nhỏ nhóm A - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B35', 1950, 130, 2400000, 'Bê tông hạt nhỏ nhóm A - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B40', 2200, 140, 2450000, 'Bê tông hạt nhỏ nhóm A - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B45', 2500, 0, 0, 'Bê tông hạt nhỏ nhóm A - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B50', 2750, 0, 0, 'Bê tông hạt nhỏ nhóm A - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.8);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B10', 600, 45, 1400000, 'Bê tông hạt nhỏ nhóm B - Đông rắn tự nhiên', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B12,5', 750, 51, 1550000, 'Bê tông hạt nhỏ nhóm B - Đông rắn tự nhiên', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B15', 850, 64, 1700000, 'Bê tông hạt nhỏ nhóm B - Đông rắn tự nhiên', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B20', 1150, 77, 2000000, 'Bê tông hạt nhỏ nhóm B - Đông rắn tự nhiên', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B25', 1450, 90, 2150000, 'Bê tông hạt nhỏ nhóm B - Đông rắn tự nhiên', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B30', 1700, 100, 2300000, 'Bê tông hạt nhỏ nhóm B - Đông rắn tự nhiên', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B35', 1950, 0, 0, 'Bê tông hạt nhỏ nhóm B - Đông rắn tự nhiên', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B40', 2200, 0, 0, 'Bê tông hạt nhỏ nhóm B - Đông rắn tự nhiên', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B45', 2500, 0, 0, 'Bê tông hạt nhỏ nhóm B - Đông rắn tự nhiên', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B50', 2750, 0, 0, 'Bê tông hạt nhỏ nhóm B - Đông rắn tự nhiên', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B10', 600, 45, 1300000, 'Bê tông hạt nhỏ nhóm B - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B12,5', 750, 51, 1450000, 'Bê tông hạt nhỏ nhóm B - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B15', 850, 64, 1550000, 'Bê tông hạt nhỏ nhóm B - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B20', 1150, 77, 1750000, 'Bê tông hạt nhỏ nhóm B - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B25', 1450, 90, 1900000, 'Bê tông hạt nhỏ nhóm B - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B30', 1700, 100, 2050000, 'Bê tông hạt nhỏ nhóm B - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B35', 1950, 0, 0, 'Bê tông hạt nhỏ nhóm B - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B40', 2200, 0, 0, 'Bê tông hạt nhỏ nhóm B - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B45', 2500, 0, 0, 'Bê tông hạt nhỏ nhóm B - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B50', 2750, 0, 0, 'Bê tông hạt nhỏ nhóm B - Dưỡng hộ nhiệt ở áp suất khí quyển', 0.75);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B10', 600, 0, 0, 'Bê tông hạt nhỏ nhóm C - Chưng áp', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B12,5', 750, 0, 0, 'Bê tông hạt nhỏ nhóm C - Chưng áp', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B15', 850, 75, 1650000, 'Bê tông hạt nhỏ nhóm C - Chưng áp', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B20', 1150, 90, 1800000, 'Bê tông hạt nhỏ nhóm C - Chưng áp', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B25', 1450, 105, 1950000, 'Bê tông hạt nhỏ nhóm C - Chưng áp', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B30', 1700, 120, 2100000, 'Bê tông hạt nhỏ nhóm C - Chưng áp', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B35', 1950, 130, 2200000, 'Bê tông hạt nhỏ nhóm C - Chưng áp', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B40', 2200, 140, 2300000, 'Bê tông hạt nhỏ nhóm C - Chưng áp', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B45', 2500, 145, 2350000, 'Bê tông hạt nhỏ nhóm C - Chưng áp', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B50', 2750, 155, 2400000, 'Bê tông hạt nhỏ nhóm C - Chưng áp', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B10', 600, 57, 0, 'Bê tông nhẹ - Cốt liệu nhỏ đặc', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B12,5', 750, 66, 0, 'Bê tông nhẹ - Cốt liệu nhỏ đặc', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B15', 850, 75, 0, 'Bê tông nhẹ - Cốt liệu nhỏ đặc', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B20', 1150, 90, 0, 'Bê tông nhẹ - Cốt liệu nhỏ đặc', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B25', 1450, 105, 0, 'Bê tông nhẹ - Cốt liệu nhỏ đặc', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B30', 1700, 120, 0, 'Bê tông nhẹ - Cốt liệu nhỏ đặc', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B35', 1950, 130, 0, 'Bê tông nhẹ - Cốt liệu nhỏ đặc', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B40', 2200, 140, 0, 'Bê tông nhẹ - Cốt liệu nhỏ đặc', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B45', 0, 0, 0, 'Bê tông nhẹ - Cốt liệu nhỏ đặc', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B50', 0, 0, 0, 'Bê tông nhẹ - Cốt liệu nhỏ đặc', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B10', 600, 57, 0, 'Bê tông nhẹ - Cốt liệu nhỏ rỗng', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B12,5', 750, 66, 0, 'Bê tông nhẹ - Cốt liệu nhỏ rỗng', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B15', 850, 74, 0, 'Bê tông nhẹ - Cốt liệu nhỏ rỗng', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B20', 1150, 80, 0, 'Bê tông nhẹ - Cốt liệu nhỏ rỗng', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B25', 1450, 90, 0, 'Bê tông nhẹ - Cốt liệu nhỏ rỗng', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B30', 1700, 100, 0, 'Bê tông nhẹ - Cốt liệu nhỏ rỗng', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B35', 1950, 110, 0, 'Bê tông nhẹ - Cốt liệu nhỏ rỗng', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B40', 2200, 120, 0, 'Bê tông nhẹ - Cốt liệu nhỏ rỗng', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B45', 0, 0, 0, 'Bê tông nhẹ - Cốt liệu nhỏ rỗng', 0.7);
INSERT INTO TVBetong (TieuChuan, Mac, Rn, Rk, E, LoaiBT, Anpha) VALUES ('TCVN 356-2005', 'B50', 0, 0, 0, 'Bê tông nhẹ - Cốt liệu nhỏ rỗng', 0.7);
