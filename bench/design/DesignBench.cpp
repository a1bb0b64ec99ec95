// The whole design run (analysis, combination, member design, results workbook, drawing database) of a
// generated frame: storeys x bays in X x bays in Y (30 x 10 x 10, and 60 x 20 x 20: 76,860 members, about
// 2 GB and a minute), 6 m bays, 3.3 m storeys,
// columns C50x50 fixed at the base, beams D30x60 with 3 report stations, a vertical load at every floor
// node, wind in X and Y at the windward faces, three combinations; TCVN 356-2005, designed by direction
// (and, in the second benchmark, biaxially). Each iteration runs the exported entry on a fresh copy of the
// generated working database; the counters give the result rows written. The run log of the first
// iteration is printed, so the time of each step can be read from its time column. The process's heap is
// set up as the program sets up its own (app/shell/ProgramHeap.h), since the run's time depends on it.
//
// Figures of the 60 x 20 x 20 building under `taskset -c 0-3` on the shared 8-core machine (its load stated;
// seconds of wall time, processor seconds in brackets where measured):
//   before (load 8-10): whole run 39.3 and 56.3; in the second: intake and assembly 2.2, solve 23.9, member
//     forces 1.2, force report 1.9, combination and design 9.6, report tables 2.0 (of which 1.1 rewriting
//     FrameForces), workbook 14.0 (sheets 8.5, save 5.3), drawing database and files 1.4.
//   report rows named at once, names held by reference (load 16): workbook 20.7 (29.9).
//   rows of a sheet in pages (load 13): whole run 55.1, solve 29.5, combination and design 8.7 (11.9),
//     report tables 1.3 (1.1), workbook 9.1 (22.2: sheets 5.3 (11.4), save 3.8 (10.7)), drawing database 0.7.
//   report tables on their own thread (load 15-16): whole run 65.6, solve 29.5, combination and design 11.3
//     (17.4), report tables 1.5, workbook 17.2 (29.3).
//   later changes of the other steps, the solve still on one thread (load 2): whole run 27.4, solve 14.3
//     (CHOLMOD's factorization 13.6, of which about 4 in 300,000 page faults).
//   the sparse factorization's memory on huge pages and its own threads (load 4): whole run 16.9, solve 3.6;
//     (load 11-13, two runs): whole run 31.0 and 31.2, intake, assembly and ordering 2.5, solve 7.8
//     and 8.1 (21.4), member forces 0.5, force report 0.9, combination and design 8.2 (15.0), report
//     tables 0.9, workbook 9.0 (21.1), drawing database 0.9.
//   before the changes below, the solve on one thread (load 3.5): whole run 26.3, solve 13.2,
//     member forces 1.15, combination and design 3.9 (10.9), report tables 0.7, workbook 5.2 (sheets 2.3
//     (5.5), save 2.9 (9.6)), drawing database 0.5, commit 0.7; the steps besides the solve 13.1.
//   cell slots of very large sheets in 32 MB blocks mapped for huge pages, texts in blocks of thousands; the
//     design tables' statements on the combination step's writer thread; force-file values written in one
//     append each; the run's files written out to the disk while the sheets are built; then (load 2-3, two
//     runs each) with the new solve: whole run 15.0 and 15.6, solve 4.0 and 3.8, combination and design 3.1
//     and 3.2 (9.4, 10.2), report tables 0.8, workbook 4.6 (sheets 1.7 (4.0), save 2.9 (9.1)), drawing
//     database 0.5, commit 0.04; the steps besides the solve 11.0 and 11.8.
//   the workbook deflated at level 1 instead of 3 (a tenth larger) (load 2-3): whole run 15.4 and 14.5,
//     intake, assembly and ordering 1.4 and 1.0, solve 3.9 and 3.8, member forces 1.6 and 1.1, combination
//     and design 3.1 and 2.9 (9.9, 9.6), report tables 0.8 and 0.9, workbook 3.8 and 4.3 (sheets 1.5 and
//     1.9 (4.2, 4.1), save 2.35 (7.1, 7.5)), drawing database 0.8 and 0.5, commit 0.04; the steps besides
//     the solve 11.5 and 10.7.
//   the combination sheet built ahead in four parts instead of three (load 5, three runs): whole run 14.7,
//     13.0 and 13.6, solve 5.0, 3.6 and 3.9, member forces 1.1, combination and design 2.7-2.8 (8.8-9.1),
//     report tables 0.7, workbook 3.4-3.6 (sheets 1.5 (3.8-4.5), save 1.9-2.0 (6.5-6.9)), drawing database
//     0.5; the steps besides the solve 9.5-9.7.
//   the drawing database written beside the workbook's save, and the combination sheet's parts reading
//   their rows once (no walk of the whole table for its member order first), with the other steps' changes
//   of the same day (load 2.9): whole run 12.9, solve 3.9, member forces 0.2, force report 0.8, combination
//   and design 2.4, report tables 0.7, workbook 3.8 (the combination sheet waited for 1.3, save 2.2),
//   drawing database 0 (was 0.5 after the save); the steps besides the solve 9.0. The combination sheet
//   alone, taken in turn with the code before its change (load 6-7, two pairs): waited for 1.34 and 1.47
//   against 2.05 and 1.69, processor 3.9 and 4.5 against 5.1 and 4.9.
//   Measured and not kept: the sparse ordering (0.3-0.5 of METIS) on a thread of its own beside the load
//   steps, the elements added into the pattern meanwhile: from the size step to the solve 1.05-1.66 against
//   1.16-1.24 on one thread (load 9-10, three pairs), more processor time (a new thread's memory comes
//   fresh from the system, and the BLAS threads that start with the solver's library spin meanwhile).
//   the workbook's writer: deflated by ISA-L's igzip at level 1 instead of zlib's (a quarter of the time;
//     the 30 x 10 x 10 workbook 5.4 MB instead of 23.7 MB), rows and cells that follow the previous one
//     written without their references (a quarter less XML), numbers' texts taken from a table of those
//     written last, a large sheet's texts in 2 MB blocks mapped for huge pages and its rows planned in spans
//     side by side. Side by side with the former writer on the same tree (load 12-13, two runs each):
//     workbook 10.7 and 10.0 (23.9, 21.5) -> 4.8 and 4.2 (11.3, 9.1); sheets 6.0 and 5.7 (13.2, 12.0) -> 3.0
//     and 2.7 (7.9, 6.4), of which the long-term forces sheet 1.8-2.0 -> 0.3; save 4.7 and 4.3 (10.6, 9.5)
//     -> 1.8 and 1.5 (3.5, 2.8). At load 5.5-6.8, two pairs taken in turn: whole run 16.3 and 17.4 -> 13.3
//     and 14.8, workbook 4.8 and 4.8 (14.0, 14.1) -> 2.2 and 2.3 (5.8, 6.3): sheets 2.1 and 2.4 (5.7, 6.0)
//     -> 1.3 and 1.3 (3.3, 3.8), save 2.7 and 2.4 (8.2, 8.1) -> 0.9 and 1.0 (2.5, 2.5). The new writer
//     alone at load 3-5 (four runs): sheets 1.3-1.8 (3.9-4.8), save 0.8-1.2 (2.3-2.7).
//   the combination step's own work cut (each combination's terms found once per element and summed without
//   allocating; a column station's formulas run once for each distinct force vector of its ten kinds; the
//   combined records and the read blocks kept from element to element; the combination file's extremes and
//   texts encoded straight into its bytes; the report tables' held rows sixteen bytes a value, their storage
//   used again), taken in turn with the code before it in the same call (load 4-12, eight pairs):
//   combination and design 2.0-5.3 (5.5-10.7), median processor 7.9, against 2.3-5.5 (7.9-13.5), median
//   11.0; in the pair at load 4: 2.1 (6.4) against 3.9 (11.3). Its wall time is now set by the report tables'
//   writer thread, which is busy for the whole step (SQLite's inserts, about a third of the step's
//   processor time); the worker threads and the step's own thread wait for it part of the time.
//   all of the above together (load 2.8, two runs): whole run 11.4 and 10.4, intake, assembly and ordering
//     1.1 and 0.9, solve 3.8 and 3.4, member forces and their report 1.0, combination and design 2.4 and
//     2.0, report tables 0.8, workbook 2.3 and 2.2 (the drawing database beside its save); the steps besides
//     the solve 7.5 and 7.0.
//   the combination step's transaction not waiting for the disk, its page cache 16 MB instead of 128 MB
//     (the same build with the former settings and with the new ones at 8-64 MB taken in turn, load 2.3-4.1,
//     four runs against nine): report tables 0.70-0.85 -> 0.19-0.35 (the commit 0.41-0.49 -> 0.01-0.07);
//     combination and design 2.0-3.0 against 1.8-2.8, within the noise (its writer thread stays busy for
//     the whole step: SQLite's inserts, now about 70 % of its time in SQLite itself and 14 % in writing
//     pages out of the cache). With it (load 3.7-3.9, two runs): whole run 9.2 and 9.3, solve 3.5 and 3.3,
//     combination and design 1.6 and 1.6, report tables 0.20 and 0.20, of which Frames' steel texts from
//     BangThep about 0.19 (rewriting every member's row).
//   Measured and not kept: Frames' steel texts set from the rows the step holds in memory instead of from
//     BangThep grouped by member (0.16 and 0.24 against 0.19 and 0.20: the rewriting of the Frames rows is the
//     cost, not finding the last row of each member); the design tables' indexes dropped during the step
//     and made again after it (on 158,400 beam rows 0.10-0.13 s with the index against 0.07 s without and
//     0.02-0.03 s to make it again: about 0.1 s on the 60-storey building, moved from the writer thread to
//     the closing, both on the step's critical path).
//   the workbook's combination sheet read in twelve parts taken in turn by its four workers, each part placed
//     below the ones before as soon as they stand (while later parts are still read), after the table's
//     first and last rowid are found by a query each (one query of both walked the whole table, 0.2 s on one
//     thread before the parts began); the sheets' rows formatted in a buffer instead of appended cell by cell
//     (the save's processor time about a tenth less). Taken in turn with the code before them (the code of
//     the morning; in the last two pairs the other steps' changes of the day with them): load 2.7-4.6, four
//     pairs: workbook 2.65, 2.75, 2.23, 2.32 -> 1.50, 2.14, 1.61, 2.32, the combination sheet's wait 1.04-1.14
//     -> 0.35-0.88; load 6-7, two pairs: workbook 3.01 and 3.02 -> 2.84 and 1.40, the wait 1.65 and 1.66 ->
//     1.00 and 0.60 (whole run 15.8 and 14.6 -> 14.5 and 8.5). What is left of the workbook's time is mostly
//     its save, and the save's end waits for the disk: the force and combination files (830 MB) are handed
//     to the disk when the workbook starts, and the workbook's own flush waits behind them (0.2-0.6 s; 0.04 s
//     when they are not handed over, the run's commit then waiting 0.75 s for them instead).
//   the combination step's own computing (the combinations' terms as a plan made without allocating, sums
//     in registers, case forces written over the previous element's, merged labels without temporaries,
//     the combination block encoded without a call per value, the case files' singles read many at a time,
//     the column search not working out its first point twice), taken in turn with the code before it,
//     processor seconds of the step's threads from perf samples (load 3-4, two pairs): workers 1.87 and
//     2.13 -> 1.76 and 2.04, the step's own thread 1.23 and 1.43 -> 1.22 and 1.23 (reading the case files
//     0.22 -> 0.11), the combination file's thread 0.54-0.63 -> 0.57-0.61; (load 7-8, two pairs) the
//     step's processor time 8.6 and 7.4 -> 7.1 and 5.3, wall 3.3 and 3.0 -> 2.6 and 2.2. Whole-step
//     processor time by the clock (load 4-7, three pairs) 5.8-7.1 -> 5.4-7.3: within the noise. The
//     workers' combination is bound by memory (each element's records, some 50 KB, pass between three
//     threads), not by its arithmetic: on one core without the database (combination_bench) it takes
//     4-6 us an element, in the run about three times that.
//   the steps before the solve (intake, load files, load matrix, stiffness and ordering, supports): the
//     solver library loaded from a thread held to one processor, so that its BLAS starts no pool of
//     threads that only spin (three threads spinning 0.13 s each while the ordering ran); the symbolic
//     factor of the ordering kept for the factorization instead of analysing again in the solve (0.1-0.15
//     s of the solve); the sparse pattern and its ordering made on the run's thread while another thread
//     writes the load files (made on a thread of its own instead, they took 0.76 s against 0.55 s: that
//     thread's memory came fresh, page by page); the elements' stiffness added on four threads, each share
//     of nodes in element order; the subdivision's search for nodes inside members on four threads. Before
//     (load 2-4, three runs): from the intake to the solve 0.92-1.47 (processor 1.34-1.95): intake 0.17-0.30,
//     load files 0.16-0.25, load matrix 0.03-0.07, stiffness and ordering 0.55-0.84, supports 0.02.
//     After the first three changes (load 4.5): 0.73 (processor 1.06): intake 0.18, load files with the
//     ordering beside them 0.43, load matrix 0.02, stiffness 0.08, supports 0.02; solve 3.45. With all of
//     them (load 6-12): 1.08: intake 0.28, load files with the ordering 0.71, the rest 0.09. Taken in turn
//     with the code before at load 7-10 (three pairs, the machine shared with other builds and tests) the
//     step times scatter by a factor of two either way (0.92-2.16 against 1.07-1.91), the solve 5.4-12.9.
//     Measured and not kept: the heap's next fresh memory faulted in ahead on a thread of its own while the
//     ordering runs (the ordering cuts some 80 MB from the heap's fresh top, 0.1-0.15 s of page clearing on
//     the run's thread): 0.45-0.54 s with it against 0.44-0.57 s without (load 4-7, three pairs).
//   the sparse ordering's step: the graph METIS orders made from the node lists on three threads and handed
//     to METIS_NodeND directly, CHOLMOD then analysing with that ordering given (its own copy of the pattern
//     to both triangles, 60 ms on the run's thread with its fresh pages, is gone; the permutation, the
//     postorder, the supernodes and their rows are CHOLMOD's own, array for array, checked at 60 storeys),
//     and the matrix's values mapped zeros whose pages a second thread touches while the run's thread writes
//     the pattern (clearing them there was 40 ms). Taken in turn with the code before (main at 0f06d35, eight
//     pairs at load 1.8-2.7): the step that orders 0.504, 0.520, 0.581, 0.439, 0.543, 0.440, 0.529, 0.540 ->
//     0.500, 0.400, 0.435, 0.475, 0.490, 0.429, 0.513, 0.415 (medians 0.525 -> 0.453); from the run's start
//     to the solve medians 0.943 -> 0.843 (the intake alone scatters 0.21-0.33 either way); the solve 3.12,
//     2.98, 2.94, 2.88, 2.83, 2.95, 3.05, 2.98 -> 3.07, 2.70, 3.20, 2.92, 2.91, 2.93, 2.94, 2.96 (medians
//     2.96 -> 2.94). At load 3.3-4.1 (twelve pairs, ab.sh) the stretch before the solve scattered 0.72-1.24
//     either way (medians 0.887 and 0.892): each first touch of fresh memory costs from nothing to several
//     times the work around it from run to run. Where the stretch goes now (one run, load 4): intake 0.22,
//     pattern and graph 0.02, METIS 0.29, CHOLMOD's analysis with the ordering given 0.10 (four transposed
//     copies of the pattern 0.06), load matrix, stiffness and supports 0.09. Measured and not kept: the load
//     matrix made from the load files by their thread once they are written (its processor idles while the
//     run's thread orders), taken by the load matrix step when it succeeded without a line: eight pairs at
//     load 3.0-5.0, load matrix, stiffness and supports 0.114-0.152 -> 0.068-0.113 s (shorter in every pair,
//     medians 0.125 -> 0.097), but the solve 2.83, 2.90, 2.99, 2.98, 2.96, 2.79, 2.92, 2.84 -> 2.93, 2.91,
//     3.23, 2.97, 2.85, 2.88, 2.93, 3.01 and those steps and the solve together medians 3.026 -> 3.020: the
//     factorization starts when the factor's memory is touched, which the earlier start does not hasten. Nor
//     kept: the load files' thread, once its files are written, lent to the touching of the factor's memory
//     as a third thread until the analysis gives the block's size (it touched for 0.26 s of the ordering in
//     one profile): six pairs at load 3.0-5.4, the solve 2.97, 3.42, 2.75, 2.69, 2.78, 3.06 -> 2.84, 3.40,
//     2.73, 2.70, 2.90, 3.00 (medians 2.87 and 2.87), the stretch before it unchanged; the pages left at the
//     solve's start still took its four threads some 0.2 s.
//   the member-force report (FrameForces, some 920,000 rows): the analysis's commits not waiting for the
//     disk (six pairs taken in turn, load 2.8-3.8): its report step 0.77-1.18 -> 0.68-1.11 (mostly 0.70
//     against 0.8-0.95; the commit 0.07-0.18 -> 0.002); then the report written beside the results
//     workbook's sheets through a connection of its own instead of before the combination (its rows 0.42,
//     its index 0.21, its names 0.04), taken in turn with the code before (load 4.1-6.3, three pairs): the
//     report step 0.81-0.89 -> 0.04-0.06, workbook 2.13-2.53 -> 2.44-2.68 (the report's commit before the
//     save and its thread beside the sheets), the steps besides the solve 6.5-7.4 -> 5.9-7.0; at load
//     8.4-9.3 (three pairs) 8.1-9.4 -> 7.5-9.4, the workbook 2.9-3.4 -> 3.1-4.8.
//   Measured and not kept: the report's rows written first by the combination step's writer thread inside
//     its transaction while the step combines (report and combination together 2.8-4.4 -> 3.0-4.9, load
//     2.5-3.6, eight runs each): that thread is the step's critical path (busy all through the step, the
//     combining done at 60-80 % of it), so the report's rows only add to it, and beside the step's four
//     threads on four cores the report took 0.84-1.5 s instead of 0.5-0.8 alone; the report written on the
//     step's thread inside its transaction before combining (one commit less): 2.3-3.6, within the noise.
//     The index made again after the rows: the page cache at 2, 16, 64 or 128 MB, the sorter's threads,
//     temp_store and memory-mapped reads all gave 0.21-0.40 s; the rows inserted member by member under
//     their own rowids with the index kept: slower (1.4 times); the rows written into a database of their
//     own and copied over (SQLite's transfer of whole records): 0.48 s, the same as inserting them.
//   the run's files handed to the disk from the analysis on, every tenth of a second as they grow, instead
//     of once when the workbook starts (load 7-8, one run each, /proc/meminfo sampled every 0.1 s): the
//     dirty pages' peak 1,093 MB -> 319 MB (the combination file, 649 MB, no longer waits in memory for the
//     workbook); wall time unchanged within this machine's noise (its disk takes the writing fast: traced,
//     no flush of either run took over 0.06 s), but on a disk of 150-500 MB/s the run's end would otherwise
//     wait seconds for the combination file.
//   Measured and not kept: a second writer thread for the combination step, taken in turn with the code
//     before (load 2.8-4.7). (a) The long-term, design and steel tables written through a connection of
//     their own into a file beside the working database, made by the working database's own CREATE
//     statements, and copied in at the end by "INSERT INTO main.t SELECT * FROM side.t" (SQLite's transfer
//     of whole records; the rows, rowids and indexes came out the same): combination and design 1.97,
//     2.06, 2.19, 2.22 against 1.91, 1.77, 2.22, 2.47 (four pairs). The copy took 0.44-0.53 on the run's
//     writer, as long as the 0.56 of writing it saved, and the combination table's writer ran slower
//     beside the second one (1.32 -> 1.47-1.68). The combination table written by the second writer and
//     copied whole: 2.06 and 2.09 (its copy 0.42-0.43). (b) The combination table split into runs of
//     statements, a quarter written by the run's writer and three quarters by the second writer into files
//     of their own (at most eight, attached to the run's connection), each appended in its turn (a copied
//     combination row costs a quarter of an inserted one, table_append_bench): 1.77, 1.61, 1.82, 1.93, 1.94
//     against 2.20, 1.62, 1.83, 1.88, 1.58 (five pairs). The step's threads then kept about 3.2 of the four
//     cores busy (6.1 processor-s in 1.9 s, against 5.4 in 2.0 before): the copies' processor time is not
//     won back on four cores. The writer thread's time by function (perf, one run at load 2.6): SQLite's
//     statement engine 29 %, SQLite's other internals 17 %, writing pages out of the cache 16 %, reading
//     the held values out of the appender 7 %, SQLite's taking, copying and converting of the values 13 %.
//   the report tables' held values kept in a block of fixed room, each value stored without a call into
//     the vector's append (the room is checked once a row): the step's own thread 0.16-0.26 processor-s
//     less (perf samples at 499 Hz, two pairs, load 3.8-5.6: 474 and 499 against 605 and 579); the step's
//     wall time within the noise, as its writer thread sets it.
//   the results workbook step: its last save goes on while the hook before it waits for the member-force
//     report's commit (three cores were idle for 0.15-0.35 s meanwhile); a sheet's merged ranges that each lie
//     below all before them kept out of the per-row overlap index (the combination sheet's 300,000 ranges were
//     indexed three times: in its parts, in the sheet and in its continued sheets) and its rows past the
//     first 16,384 cut from 2 MB blocks mapped for huge pages; the save's planning without a copy of the row
//     walker per row, its lists given their room at once, the merged ranges' list formatted in place; the
//     zip handed to the disk every 8 MB as it is written. Each taken in turn with the code before it:
//     the hook (load 2.6-4.8, three pairs): workbook 2.83, 2.10, 2.23 -> 2.20, 2.12, 2.01; the sheets' memory
//     (load 2.2-3.6, four pairs): the combination sheet's wait 0.92-0.94 -> 0.74-0.82, processor 5.3-5.9 ->
//     4.9-5.4, workbook 1.51-1.67 -> 1.43-1.66 (the save then meets the report's and the drawing database's
//     threads sooner); one core, bench_xlsx_save FillCombinationSheet/80000: 346 -> 259-277 ms; the planning
//     (load 3.7-4.2, four pairs): 0.14-0.20 -> 0.11-0.13; the write-out (load 8-12, three pairs): the
//     workbook's flush 0.048-0.064 -> 0.010-0.037. All together against the code before them (load 3.9-4.9,
//     four pairs): workbook 2.37, 2.67, 1.79, 2.02 -> 2.12, 2.31, 1.67, 1.56 (processor 7.3, 8.5, 5.6, 6.2 ->
//     7.4, 7.6, 5.7, 5.4), whole run 10.2, 11.0, 9.0, 8.3 -> 10.2, 10.3, 7.7, 8.6.
//   Measured and not kept: the other sheets built ahead in two lists instead of one beside the combination
//     sheet's four workers (load 3.5-4.5, four pairs): the sheets stood at 0.92-1.10 against 1.00-1.16, within
//     the noise (in one run at load 4.9 the one list ended 0.31 s after the combination sheet); the zip's
//     pieces held ahead of the writing 16 instead of 8: zip 0.46-0.53 against 0.45-0.51. What the step spends
//     now: the sheets keep the four cores busy (the combination sheet's threads about 45 % in SQLite reading
//     rows, 15-20 % in fresh memory zeroed and faulted in, 20 % in the sheets' writes), then the save (zip
//     workers: formatting about 40 %, deflate 25 %, copying 9 %) beside the drawing database.
//   the sparse factorization's update blocks provided where written instead of mapped and touched whole on
//     each of its threads (1.5 processor-s of page clearing at the solve's start, perf), and the
//     factor's values (1.2 GB) touched ahead by two threads of their own while the ordering runs, first as
//     far as a provisional size and then as far as the size the analysis gives, so that the solve finds
//     most of them ready. Taken in turn with the code before them, three pairs each: at load 2-3 the solve
//     3.38, 3.72, 3.38 -> 3.05, 2.82, 2.83, the whole run 8.9, 8.8, 7.7 -> 8.4, 7.6, 7.3; at load 6-7 the
//     solve 4.65, 4.76, 3.99 -> 3.77, 3.42, 2.91, the whole run 11.0, 11.0, 11.2 -> 9.7, 8.9, 8.0. From the
//     intake to the solve 0.62-0.98 against 0.69-0.92 (within the noise; the step that orders is 0.05-0.1
//     longer in some runs, its processors shared with the touching). The update blocks alone (the same
//     build without the touching ahead, three pairs at load 2.4-3.5): solve 2.88, 3.08, 3.39 against
//     2.66, 2.73, 3.10 with both. The run's peak memory (resident, one run each, load 3) 2.04 GB -> 1.46 GB.
//   Measured and not kept: each case's member-force file written by a thread of its own while the next
//     cases are worked out (the file's writing is a third of the run's thread's time in the step): the step
//     0.21-0.25 against 0.20-0.25 (five pairs, load 2.5-4), processor 0.69-0.82 against 0.49-0.60: the
//     writing's copying competes with the four workers of the next case, which keep the four processors
//     busy. Three threads touching the factor's values ahead instead of two: within the noise at load 4,
//     slower at load 7-9 (from the intake to the solve 2.0 in one run).
//   the combination table's rows (2.3 million) encoded on the worker threads as Bangkqtohop stores them, placed
//     in the pages of a database file of their own (up to 262,144 rows a file) and
//     copied in whole by "INSERT INTO main.Bangkqtohop SELECT * FROM side.Bangkqtohop" (SQLite's transfer of
//     whole records: 0.22-0.25 us a row against 0.45-0.57 inserted value by value).
//     The writer thread's processor time 1.54 -> 1.13 (perf, one run each, load 3); taken in turn with the
//     code before it (load 3.0-4.0, four pairs): combination and design 1.93, 2.21, 2.11, 2.33 (5.65, 5.90,
//     5.86, 5.94) -> 1.97, 1.81, 1.83, 1.80 (5.67, 5.18, 5.39, 5.27); the writer no longer sets the pace
//     alone (it, the two workers and the step's thread are each busy 50-85 % of the step). With the files'
//     room shared by the connection's appenders (nine files for the combination table, so that the last,
//     copied after the step's last element, holds some 210,000 rows instead of 470,000) and the records'
//     numbers written eight bytes at a time, taken in turn with the code before both (load 3.8-7.1, three
//     pairs): combination and design 2.57, 2.13, 1.59 (6.03, 5.21, 4.77) -> 1.51, 1.32, 1.48 (4.43, 4.11,
//     4.55), closing 0.20-0.31 against 0.20-0.34, whole run 9.44, 8.22, 7.80 -> 7.44, 6.93, 8.03; as landed
//     (BangThep by statement, see below), load 4.4-6.0, three pairs: 1.87, 1.59, 1.75 (5.44, 4.99, 4.57) ->
//     1.46, 1.45, 1.57 (4.56, 4.41, 4.79), closing 0.20-0.21 both, whole run 7.66, 7.73, 7.56 -> 7.04,
//     7.50, 7.77. Peak
//     memory unchanged (1.456 GB resident). Measured and not kept: the records encoded on the writer
//     thread from the held values (the writer then busy for the whole step again: 1.43 processor-s against
//     1.54, the step 1.48 against 1.58); encoded on the step's thread as rows are added (that thread then
//     the slowest: step 1.49-1.66); the files read by the connection's reads instead of its memory mapping
//     (their copies 0.61-0.64 s in all against 0.53-0.59); BangThep's 76,860 rows as whole records too (the
//     one file the connection's room left them was copied after the last element: 0.023 s of the closing
//     against 0.002, while their statements fit the writer's idle time during the step). The closing's
//     Frames update fed the last steel row of each member from a table made ahead (0.14-0.19 s against
//     0.18 s in the sqlite3 shell on the run's database): the rewriting of the 76,860 wider rows is its cost,
//     as found before. A third combining worker (six threads on the four cores; load 1.6-2.7, three pairs):
//     combination and design 1.51, 1.39, 1.55 (4.39, 4.30, 4.59) against 1.42, 1.51, 1.52 (4.42, 4.54,
//     4.63), no gain.
//   the results workbook's texts of up to eight bytes held in their cells instead of the sheet's text store
//     (the combination sheet's load and extreme names: a fifth of its memory, and a store call a text):
//     bench_xlsx_save FillCombinationSheet/80000 on one core, taken in turn with the code before (load
//     2.5-3.7, six pairs): 297, 260, 337, 241, 287, 239 -> 266, 220, 232, 258, 225, 228 ms; its save 990,
//     1034, 983 -> 955, 940, 980 ms. The workbook's mapped blocks at 60 storeys: 732 MB.
//   Measured and not kept (the workbook step): what its threads spend on fresh memory comes mostly from this
//     machine: a first touch of memory the process never had costs 0.8-1.3 GB/s on one thread a huge page at a
//     time (0.27 GB/s page by page, about 2 GB/s on four threads), memory freed a moment before 13-40 GB/s,
//     and memory freed seconds before is slow again (the virtual machine hands it back). (a) The sheets'
//     large blocks cut from a range touched ahead during the combination step by a thread of the lowest
//     scheduling class, about 3 KB per report station (676 MB at 60 storeys), resting twice as long as each
//     touch took: the combination sheet's threads 2.3-2.9 -> 1.4-1.9 processor-s, workbook 1.95, 1.55, 1.90,
//     1.50, 1.63, 1.38, 1.61 -> 1.67, 1.64, 1.48, 1.42, 1.50, 1.47, 1.40 (load 2.4-6.4, seven pairs taken in
//     turn in one build, switched by the environment), but the combination step 1.83, 1.89, 2.05, 2.41,
//     1.93, 1.55, 1.77 -> 2.57, 2.42, 1.57, 2.37, 1.79, 1.59, 1.53 and the steps besides the solve 5.20,
//     4.87, 5.47, 5.39, 5.10, 4.27, 4.55 -> 5.53, 5.78, 5.12, 5.29, 4.57, 4.54, 4.51 (landed and taken back
//     the same day; the touching's first use of memory probably competes with the combination step's own,
//     its files' pages, which the machine gives as slowly). With a fixed rest of 4 ms a huge page (six rounds
//     against the code before, load 1.8-3.6): workbook 1.84, 1.48, 2.19, 1.85, 1.79, 1.86 -> 1.33, 1.47, 1.54,
//     1.55, 1.37, 1.31, combination step 1.58, 1.52, 2.24, 1.90, 2.01, 1.76 -> 1.56, 1.52, 2.23, 1.56, 1.67,
//     1.49, besides the solve 4.72, 4.14, 5.71, 5.05, 5.14, 4.78 -> 4.14, 4.42, 5.00, 4.50, 4.50, 4.18; but
//     switched in one build after the combination step's rows came to be copied in whole (load 3.2-5.2, four
//     pairs): combination step 1.48, 1.59, 2.84, 1.66 -> 1.79, 1.70, 1.95, 2.35 (processor 4.2-4.3 -> 5.1-5.2
//     in the first two), workbook 1.37, 1.67, 2.06, 2.49 -> 1.35, 1.65, 1.76, 1.72, besides the solve 4.26,
//     4.53, 6.62, 5.72 -> 4.57, 4.94, 5.52, 6.34. (b) The blocks taken from the heap's free memory (835 MB
//     free at the workbook's start): the heap's own bookkeeping touches a block's ends, and checked past
//     them only 64 MB of it had ever been used. (c) The sheets
//     built ahead as one list taken in turn by three workers instead of two lists (the combination sheet
//     now ends first and the other list alone after it): workbook 1.57, 1.57, 1.43, 1.71, 1.36, 1.55, 1.82,
//     1.65 against 1.54, 1.40, 1.60, 1.63, 1.70, 1.48, 1.57, 1.60 (load 3-3.7, eight pairs). (d) Cells of
//     twelve bytes (formats in two bytes, numbers aligned to four): filling the bench's sheet 7 % slower
//     (207-220 -> 229-237 ms, four pairs).
//   the combination sheet's parts placed, and its rows past the format's last row continued, by taking each
//     whole page of 1,024 rows where it lies in the part's (or the sheet's) row memory instead of copying
//     every row's 24 bytes into fresh memory (the rows at the ends, in the parts' first 16 pages and where
//     the row memory breaks are still copied). bench_xlsx_save PlaceCombinationParts/160000 (twelve parts,
//     2.08 million rows, one core; load 1.6-3.4, three rounds of three against the code before): 133, 131,
//     154, 186, 149, 150, 158, 158, 110 -> 88, 88, 88, 88, 87, 88, 67, 68, 69 ms; what is left is mostly the
//     merged ranges taken over. In the 60-storey run (timed inside the run, one run each) the eleven
//     placings 77 -> 64 ms on their worker, the continued sheet's split 16 -> 5-15 ms. The workbook step,
//     taken in turn with the code before (load 3.3-5.3, eight pairs): wall 1.49, 1.16, 1.39, 1.41, 1.39,
//     1.28, 1.17, 1.28 -> 1.25, 1.21, 1.16, 1.23, 1.36, 1.13, 1.17, 1.37, processor 4.67, 4.01, 4.40, 4.48,
//     4.82, 4.14, 4.06, 4.51 -> 4.26, 4.18, 4.08, 4.21, 4.70, 3.96, 4.10, 4.67 (about 0.1 s less on average,
//     within this machine's noise; the copying saved is about 0.05 processor-s). FillCombinationSheet
//     unchanged (238, 230, 214 -> 219, 217, 216 ms).
//   the combination step's elements combined and their combination-file blocks written by whichever of its
//     threads is free (the blocks in order, one thread at a time), the step's own thread included while the
//     element it takes is not ready, instead of a thread of its own for the file (busy a third of the step,
//     waiting for each block in turn) and a step thread that slept until the oldest element was ready (0.6 s
//     of the step): four threads on the four cores instead of five. Taken in turn with the code before (load
//     5-8.6, six pairs): combination and design 2.83, 2.10, 1.93, 1.91, 1.70, 1.73 (7.32, 6.02, 5.73, 5.79,
//     5.25, 5.30) -> 1.86, 1.35, 1.53, 1.71, 1.53, 1.50 (5.67, 4.71, 5.10, 5.03, 5.14, 4.83). Its pace is now
//     the report tables' writer thread, busy all the step (idle 0.03-0.1 s against 0.4-0.55 before): SQLite
//     copying the combination records (0.5 s) and inserting the long-term and design rows (0.56 s), its
//     processor time varying 0.95-1.5 s from run to run for the same work (a fifth of it the kernel taking the
//     database's pages). Measured and not kept: that writer combining elements while it has no rows (six
//     pairs in one build, load 2.7-4.6: 1.29-1.60, median 1.48, against 1.25-1.72, median 1.46; it is the
//     step's slowest thread); a third combining worker (five threads: 1.22-1.71 in six runs against 1.15-1.66
//     with two in ten); the workers at a lower priority (nice 5: 1.54, 1.58 against 1.42 in the same call);
//     the files of whole records written by the step's thread as it hands them over, so that the writer
//     only copies them (its write calls were a tenth of its samples): 1.34-2.34, median 1.69, against
//     1.22-2.19, median 1.61 (load 4.6-8.7, six pairs; the step's thread then does more of the step's work).
//   the combination step's closing ("Cập nhật báo cáo tính toán", 0.20-0.47 s on the run's thread while the
//     other cores wait for the step's commit: Frames' steel texts set from BangThep, 76,860 rows rewritten,
//     and the commit) taken off the path to the workbook, measured and not kept; the results were the same
//     in each (30 x 10 x 10 by direction and biaxial: every table, run file and workbook part). (a) The
//     update made in the member-force report's transaction on its writer thread, before the rows, and
//     committed with them before the drawing database: on a connection of its own the update takes 0.68 s
//     beside the sheets (0.3 processor-s; cold cache), the writer ends after the sheets and the drawing
//     database after the save. From the closing to the run's end, taken in turn with the code before:
//     2.41, 2.41 -> 2.46, 2.65 (load 3.5-4, report rows by statement); with the report copied as whole
//     records (load 3.6-5.7, eight pairs) 2.12, 2.30, 1.88, 1.74, 1.57, 1.68, 1.56, 1.48 -> 1.73, 1.87,
//     2.53, 2.14, 1.62, 1.92, 1.58, 1.67. (b) The update in a transaction of its own after the report's
//     commit, beside the drawing database (its transaction made deferred, so that it reads while the update
//     writes) and the save: the closing 0.22-0.47 -> 0.03-0.06 in every pair, the workbook step 0.3 s longer
//     (it waits for the update's commit, which waits for the drawing database's reading); from the closing
//     to the run's end, twelve pairs at load 4-10 with the report by statement, median 2.64 -> 2.34 (better
//     in eight); with the report as whole records (load 5-7, four pairs) 2.50, 1.64, 1.98, 2.43 -> 2.58,
//     1.65, 2.34, 2.57. On a fresh connection the update costs 0.29 s and its commit 0.09 s (sqlite3 on the
//     run's database, one core; a 16 or 128 MB page cache slower, 0.67-0.69 s) against about 0.2 s inside
//     the step's transaction, and the sheets and the save keep the four cores busy: wherever it goes it
//     lengthens what the drawing database and the run's end wait for. Before the closing the step's SQLite
//     writer thread finishes alone for about 0.05 s (its last statements and pages written out of its cache).
//   the analysis's intake and member forces: nodes and members read in one pass without holding their rows
//     (a row's name made only for a value that is not a number, a member's section looked up again only
//     when it differs from the previous row's); the member-force step writing each stretch's blocks,
//     reactions and largest forces as soon as the stretches before it are done, while the others are still
//     worked on, its own thread taking stretches while it waits (the first case's file alone took 0.12 s of
//     the run's thread at 60 storeys, its fresh page-cache pages being slow to come). Taken in turn with the
//     code before (main at b95a8e4), load 3.8-4.8, four pairs: member forces 0.198, 0.238, 0.195, 0.249 ->
//     0.173, 0.186, 0.183, 0.164; intake 0.162, 0.170, 0.155, 0.223 -> 0.153, 0.182, 0.199, 0.166 (within
//     the noise here; one run at load 4 gave 0.128). Four more pairs at load 9-11 scatter either way (member
//     forces 0.27-0.49 against 0.33-0.57). solver_bench MemberForceStep/30/15 (22,080 elements, 4 cases,
//     files made anew, load 4.5-8, seven pairs): 149, 88, 89, 134, 137, 125, 86 -> 88, 82, 64, 120, 103,
//     102, 89 ms (medians 125 -> 89); IntakeGrowth at load 8-9.6, three pairs: 30 storeys 0.085, 0.079,
//     0.054 -> 0.049, 0.048, 0.045 s, 45 storeys 0.103, 0.099, 0.062 -> 0.067, 0.063, 0.068 s.
//   Measured and not kept: (a) the load matrix built, and the elements' stiffness worked out and added into
//     the sparse pattern a group of nodes at a time, by the load files' thread once its files were written,
//     while the run's thread ordered (the load matrix and stiffness steps then took 0.000 and 0.001 s),
//     switched in one build, eleven pairs at load 2.8-4.5: from the intake to the solve medians 0.827 ->
//     0.809, but the solve 3.152 -> 3.262 and both together 4.011 -> 4.079: during the ordering the two
//     threads touching the factor's memory take every spare processor, so the work only moved; (b) the
//     member table read in four parts of its ordered rows (LIMIT and OFFSET) side by side, each on a
//     read-only connection of its own: 0.065 s on four threads against about 0.07 on one (perf, load 5):
//     each thread half idle in SQLite's allocations and locks and a new thread's fresh heap.
//   the combination step's indexed tables (BangTaiTrongDaiHan and the design tables Bangkqthepdam, -cotp2,
//     -cotp3, -cottonghop: 619,920 rows on this building) copied as whole records with their indexes dropped
//     during the step and made again from their stored SQL at its end, measured and not kept; the results
//     were the same in each (30 x 10 x 10: every row with its stored types, the indexes' SQL, order and
//     integrity). On the 60-storey database, one core, inside one transaction with the run's 16 MB cache
//     (load 4.6, three rounds): the rows inserted by statement with the indexes kept 0.48-0.55 s; by
//     statement without them 0.37 s and the indexes made again 0.13-0.18; copied as whole records 0.14 s and
//     the indexes 0.13-0.16. The indexes can only be made once the last rows are in, so 0.13-0.16 s comes
//     onto the step's end, and the record files of the combination rows already take nine of the ten
//     databases a connection may attach (a file stays attached until the step's transaction ends), so these
//     rows could go in a file of their own only once, at the end, or ride in the combination rows' files.
//     What the step could gain at most: the writer thread writing nothing of these tables (results wrong,
//     for measuring only), taken in turn with the code before (load 3.6-7.4, eight pairs): combination and
//     design 1.14, 1.46, 0.99, 1.00, 1.32, 1.88, 1.31, 1.35 (4.14, 4.19, 3.55, 3.57, 3.79, 4.34, 3.95, 4.16)
//     -> 1.12, 0.96, 1.31, 0.96, 1.07, 1.25, 1.05, 2.31 (3.58, 3.15, 3.94, 3.11, 3.52, 3.49, 3.44, 5.09):
//     about 0.5 processor-s and a median 0.2 s of wall less, no more than the indexes made again at the
//     end would add back. Taken in turn with the code before: the indexes dropped and made again, rows by
//     statement (load 3.8-5.7, five pairs): 1.19, 1.09, 1.13, 1.32, 1.27 against 1.14, 1.46, 0.99, 1.00,
//     1.32; the long-term rows as whole records in one file copied at the end, the design rows by statement,
//     all without indexes until the end (load 5-8.5, three pairs): 1.63, 1.52, 1.23 against 1.48, 1.58,
//     1.09. The step's pace is no longer one thread's: in a profiled run (load 3.5-4.5, step 1.46 s, 4.1
//     processor-s on the four cores) its writer, its own thread and both workers were each busy 65-76 %.
//   the results workbook's sheets read their rows straight from the working database's pages (the combination
//     sheet's twelve parts, the long-term forces and the steel sheets: each record's values taken as its page
//     holds them, the pages read sixteen at a time, instead of SQLite's statement engine and a call per value;
//     the first row checked against SQLite's reading, a table or record that cannot be read so read through
//     SQLite), and the member-force report's FrameForces rows copied into the emptied table as whole records
//     (TableAppender's files of records) instead of inserted by statement: its insert 0.85-0.91 -> 0.37-0.62
//     on its thread (two runs each, load 2-3; the index made afterwards 0.2-0.3 as before). Reading the
//     combination table of the 30-storey building on one core through SQLite costs 570 ns a row (stepping 320,
//     the values 250). Taken in turn with the code before (load 4.0-9.3, seven pairs; "sheets" from the
//     step's start to the combination sheet taken): sheets 1.09, 1.05, 1.30, 1.02, 0.65, 0.77, 1.04 -> 0.58,
//     0.54, 0.57, 0.42, 0.47, 0.42, 0.66 (processor 3.93, 3.96, 5.02, 3.73, 2.46, 2.90, 4.00 -> 2.14, 2.00,
//     2.19, 1.55, 1.77, 1.66, 2.54); workbook 2.54, 2.45, 2.73, 1.97, 1.28, 1.47, 2.35 -> 2.10, 2.30, 1.43,
//     1.21, 1.13, 1.23, 2.19 (processor 7.73, 7.65, 9.25, 6.70, 4.42, 5.08, 7.88 -> 6.11, 6.31, 5.00, 4.00,
//     3.89, 4.20, 6.85); whole run 10.90, 12.99, 12.21, 9.09, 6.93, 7.85, 9.42 -> 10.78, 12.43, 9.18, 7.76,
//     6.88, 8.62, 10.10. What follows the sheets took longer in five pairs (0.63-1.45 -> 0.66-1.76): the save
//     now meets the member-force report's thread, which outlasts the sheets (writing its files of records,
//     the copy and the index: 1.3 s, 1.0 processor-s, in a profile at load 4.5), and waits for the long-term
//     and steel sheets' worker, now the last to finish (1.3 s, 0.9 processor-s, a third of it the first touch
//     of the sheets' fresh memory; the two alone for the last 0.65 s). Measured and not kept: the readers'
//     connections reading through a memory mapping (PRAGMA mmap_size: stepping 318 -> 282 ns a row on one
//     core, within the noise in the run, two pairs); the pages read through a memory mapping of the file of
//     our own (the first touch of each page 4.6 us against 0.65 us read sixteen at a time by pread; the
//     long-term and steel sheets' worker spent 45 % of its time there).
//   the results workbook's sheets written span by span straight into the memory the compressor reads and
//     handed on every 4 MB, instead of walked once before the save (to find where each 4 MB piece of rows
//     starts, the used area and the XML's bound) and then formatted into a row buffer copied into each piece;
//     the used area and the bound come from one pass over the rows' cells (span by span side by side), a
//     piece's rows start where they did, and every sheet's XML is byte for byte the same (the deflated
//     stream has fewer sync points: the file 42.58 MB against 42.76). Then a cell's short runs (column
//     letters, row number, short texts) copied by fixed-size moves instead of a call each, and the deflate's
//     output buffer no longer resized (zeroed and copied, 4 MB) whenever a piece was larger than any before.
//     The first change alone, taken in turn with the code before (load 3.9-4.8, four pairs): the save (the
//     combination sheet taken to the workbook written) 0.71, 1.28, 0.79, 0.67 (processor of the whole
//     process meanwhile, the member-force report's and drawing database's threads included: 2.22, 3.36,
//     2.46, 2.20) -> 0.79, 0.70, 0.57, 0.62 (2.44, 2.33, 1.98, 1.99). All three against the session's start
//     (main at dce3b64; the other steps' changes of the session in the new runs only), load 3.6-3.8, three
//     pairs: save 0.69, 0.66, 0.57 (2.10, 1.96, 1.87) -> 0.52, 0.57, 0.50 (1.73, 1.79, 1.65), workbook
//     1.19, 1.20, 1.12 -> 1.06, 1.09, 1.09; against main with the former writer (load 6.7-8.4, four pairs):
//     save 1.05, 1.32, 1.32, 1.15 (2.39, 3.16, 3.09, 2.94) -> 0.99, 1.28, 0.76, 0.86 (2.65, 2.93, 2.14,
//     2.20). In profiles (load 4): the save's workers spent 1.15 processor-s against 1.35 formatting and
//     deflating plus 0.3 walking before (0.1-0.15 s of it alone before the zip started); the plan before the
//     zip starts now takes 0.07-0.12 s. ISA-L's deflate of the XML costs 0.08-0.09 s per 329 MB sheet on
//     one core, at level 1 with either the level's own or level 3's buffer and stateful or stateless, and
//     hands of 128 KB-1 MB instead of 4 MB compress worse (+1-10 %) and no faster: no lever there. Where the
//     workbook's time goes now: the sheets' fresh cell memory (its huge pages cleared by the kernel: 0.35-0.75
//     processor-s, varying with the machine), the page reader, formatting (0.5 processor-s) and deflate (0.3).
//   the drawing database no longer waits for the member-force report's commit: once the sheets are built it
//     starts at once (a deferred transaction that only reads the working database, beside the report's
//     uncommitted rows), and the report's thread commits its rows itself when they are in and that reading
//     has ended (the commit, about 0.25 s of page writes, beside the save instead of after it); a report
//     abandoned by a cancel stops encoding its rows and its wait for readers. Results the same (30 x 10 x
//     10 by direction and biaxial, 60 x 20 x 20: every table's rows, stored types and rowids, indexes,
//     integrity, dumps of the working and drawing databases, run files, workbook parts, the log's lines).
//     Taken in turn with the code before (main at dce3b64, load 2.9-3.5, seven pairs): from the workbook's
//     start to the run's end 1.99, 1.50, 1.29, 2.10, 1.36, 1.30, 1.73 -> 1.67, 1.75, 1.17, 1.54, 1.25, 1.52,
//     1.42 (means 1.61 -> 1.47); from the closing to the run's end 2.29, 1.71, 1.51, 2.32, 1.58, 1.52, 2.05
//     -> 1.93, 2.07, 1.39, 1.77, 1.48, 1.74, 1.65; the steps besides the solve 5.22, 4.45, 3.79, 4.83, 3.98,
//     4.05, 4.47 -> 4.93, 4.73, 3.60, 4.33, 3.79, 3.90, 3.98; what followed the workbook's last line (the
//     report's commit, the drawing database) 0.00-0.63 s -> 0.00-0.09 s.
//     Measured and not kept: the files of whole records attached from memory (sqlite3_deserialize of a copy
//     SQLite frees when the connection closes) instead of written beside the database: each image then
//     needs fresh memory of its own, held to the transaction's end (cleared by the kernel, 70 of 679 samples
//     of the report's thread, and as many again in the allocator's page faults), where the files reuse two
//     buffers and the page cache takes their bytes without clearing; the report's thread grew from about
//     0.65 to 1.1 processor-s before its commit and outlasted the save (with the change above, four pairs at
//     load 2.6-3.4 against the code before both: from the workbook's start to the end 1.65, 1.61, 1.65, 1.85
//     -> 1.86, 1.78, 2.05, 1.95).
//   the sparse solve's forward and backward substitutions on the step's threads (CHOLMOD's supernodal solve
//     step for step, each supernode's BLAS calls the same, in an order that keeps every value's sequence of
//     operations; the displacements, forces and every file the same bits), and the factorization reading the
//     matrix and preparing its work before it asks for the factor's memory (beside the two threads still
//     touching that memory, instead of alone after them), its permuted copy of the matrix first written on the
//     step's threads, the matrix's values copied only when a diagonal is set. The substitutions in one
//     process (load 3.5, four load cases): forward 0.13 and backward 0.13-0.14 s on one thread, 0.125 and
//     0.07-0.08 s on four (the forward steps must wait for every earlier step that wrote one of their rows,
//     which leaves the chain of large supernodes near the root on about one processor); the preparation's
//     first writes of fresh memory 0.12 -> 0.06 s (profile). Taken in turn with the code before (main at
//     dce3b64, load 3.4-9.6, nine pairs): the solve 3.87, 2.90, 2.87, 5.07, 4.65, 4.90, 3.06, 3.13, 3.17 ->
//     3.35, 2.83, 2.72, 4.82, 4.64, 5.15, 3.16, 2.89, 2.93 (shorter in seven, median by 0.15 s); from the run's
//     start to the combination step 4.88, 3.87, 3.83, 6.63, 6.07, 6.62, 4.29, 4.18, 4.26 -> 4.37, 3.82, 3.65,
//     6.24, 6.05, 6.54, 4.64, 3.88, 4.05 (shorter in eight, median by 0.18 s). Measured and not kept: the
//     sparse matrix's values first written on several threads as its pattern is made, before the ordering
//     (the ordering's step 0.50-0.73 s against 0.42-0.68 s in five of six runs taken in turn, load 5-8: the
//     threads compete with the load files' thread and the memory touched for the factor); the factor's memory
//     touched from the intake's start instead of the ordering's (a fixed provisional 900 MB; six pairs at load
//     1.9-3.5: from the run's start to the solve's end 4.25, 4.05, 3.97, 5.19, 4.42, 4.45 against 4.84, 4.24,
//     3.94, 4.13, 4.42, 4.07, the intake up to 0.19 s and the ordering's step up to 0.32 s longer beside the
//     touching). Where the analysis's time goes now: the factor's 1.2 GB of fresh memory sets the pace from
//     the ordering to the factorization (when the factorization took it over, the touching threads had done
//     0.53 GB of the 1.17 GB in one run, all of it in two others, as fast as the machine gave memory that
//     run: the solve 4.0 against 3.0-3.1 s).
//   the closing's update of Frames' steel texts (76,860 rows rewritten, about 0.2 s on one core while the
//     other three idled) done ahead on the combination step's SQLite writer thread whenever it has no rows to
//     write: each turn sets the texts from the BangThep rows written since the last (the closing's statement
//     restricted to a rowid range; ranges taken in turn leave each member its last element's row), so the
//     closing is left with the rows written last; Frames' texts before are kept in a temporary table and put
//     back when the step stops before its closing succeeded (not done where a trigger watches Frames); and
//     the member names read once for the step's rows and the design's (the design read Frames a second time
//     after the first element, with the combining threads waiting): four cores busy 0.03 s after the step's
//     start against 0.11 s in one profile each (load 2 and 9.7). Results the same (30 x 10 x 10 by direction
//     and biaxial, 60 x 20 x 20: every table's rows, stored types and rowids, schema and integrity of the
//     working and drawing databases, run files, workbook parts, the log's lines). Taken in turn with the code
//     before (seventeen pairs at load 3-11: eleven against main at dce3b64, six against the later main
//     without these changes): the closing 0.20-0.42 -> 0.02-0.07 s in every pair; the step itself now
//     sometimes longer (its writer's turns take processor time from the other threads on a busy machine):
//     combination and closing together 1.90, 3.26, 2.89, 2.79, 3.63, 3.50, 2.09, 1.78, 2.01, 1.68, 1.96,
//     1.45, 1.97, 2.32, 2.05, 2.45, 2.50 -> 1.81, 2.22, 3.89, 3.22, 3.25, 3.31, 1.58, 1.70, 1.28, 1.39, 2.29,
//     1.39, 2.21, 1.76, 2.13, 2.47, 2.04 (mean 2.37 -> 2.23; shorter in eleven pairs). Measured and not kept:
//     cheaper forms of the closing's one statement (a one-pass update of Frames by a correlated lookup
//     through a temporary table keyed by ID, 0.20-0.38 against 0.30-0.46 s alone on a copy of the database at
//     load 3; row by row by ID or rowid, 0.21-0.45 s): rewriting the widening rows is most of it.
//   the results workbook's bare template flushed to the disk and renamed over the target on a thread of its
//     own while the sheets are built (its file written on the run's thread as before; every later save, the
//     release and the export's end wait for it, and the finished workbook is renamed only after it): the
//     flush waited 0.43-0.54 s on the run's thread (ext4 commits the run's files on their way to the disk
//     with it), while the sheets took 0.47-0.79 s beside it, so the run's thread found them ready 0-0.15 s
//     later than it could. Taken in turn with the code before (load 2.4-3.8, eight pairs): from the step's
//     start to its first writer 0.43-0.54 -> 0.03-0.05; to the sheets all taken 0.79, 0.47, 0.60, 0.67, 0.57,
//     0.54, 0.63, 0.75 -> 0.53, 1.08, 0.68, 0.55, 0.38, 0.58, 0.66, 0.35; workbook 1.40, 1.05, 1.31, 1.22,
//     1.16, 1.22, 1.38, 1.45 -> 1.20, 1.76, 1.41, 1.08, 1.00, 1.26, 1.32, 0.95 (the sheets' time scatters
//     more than what was saved).
//   the combination step's transaction writing its pages into the database file up to 124 KiB a call
//     (GatheredPageWrites.h: pages at following offsets held and written together, before any read of them,
//     the file's size, a truncation, a lock given up or the commit's stand-in for its sync) instead of one
//     call a 4 KiB page as the cache gives them up. On this machine 200 MB written into a new file's cache
//     take 0.21-0.31 s in 4 KiB writes against 0.03-0.06 s in 64-256 KiB writes (SQLite's Unix file layer
//     writes at most 128 KiB - 1 a call); the writer thread spent a fifth of its time in those writes (perf,
//     load 2). Its time by kind, from a trace of its turns (one run each, load 3): copies of the combination
//     records 0.66 -> 0.41 s, statements of the indexed tables 0.70 -> 0.52; it now has idle moments in the
//     first half of the step (Frames' texts set ahead in 100-200 turns), and what it still had to do when the
//     last element was combined was 0.43-0.81 s before (the last copies, the indexed tables' statements and
//     all of Frames' texts left since its last idle moment), 0.05-0.52 s after. Results the same (30 x 10 x 10
//     by direction and biaxial, 60 x 20 x 20: every table's rows with their stored types and rowids, schema
//     and integrity of the working and drawing databases, run files, workbook parts, the log's lines; the
//     working database's bytes differ from run to run with or without the change). Taken in turn with the
//     same tree without the gathering (load 2.8-4.2, six pairs): combination and design 1.26, 1.19, 1.84,
//     1.71, 1.48, 1.70 -> 1.20, 1.07, 1.40, 1.52, 1.17, 1.14, closing 0.035-0.051 -> 0.025-0.035, the steps
//     besides the solve 3.69, 3.61, 4.20, 4.38, 4.10, 4.71 -> 3.50, 3.37, 4.09, 4.44, 3.50, 3.52; against main
//     at 0f06d35 (load 3.5-4.2, six pairs): combination and design 1.32, 1.74, 1.17, 1.73, 1.25, 1.32 -> 1.13,
//     1.27, 1.26, 1.25, 1.49, 1.36, besides 4.04, 4.00, 3.50, 4.34, 3.88, 3.54 -> 3.29, 3.73, 3.63, 3.90, 4.04,
//     4.01. Measured and not kept: the writer's idle work (Frames' texts) also given a turn after every 64
//     writes while rows keep coming, so that less of it is left to the end (four traced runs, load 3.3-3.9):
//     its time in all 0.28-0.35 s, as much as in fewer and longer turns, so the writer's total stays the same
//     and its last turns only change places with the rows. What the writer does now (about 1.4 s against
//     1.1 s of combining on the three other threads): statements of the long-term and design tables 0.5-0.7
//     s (about 1 us a row, index included), copies of the combination records 0.4-0.55 s (0.18-0.24 us a
//     row), Frames' texts 0.25-0.35 s, BangThep's statements 0.05; when it falls behind (in the step's second
//     half, when the rows come 1.5 times faster), the step ends that much after its last element.
//   the member-force report's commit beside the workbook writing its pages up to 124 KiB a call, as the combination
//     step's transaction does (GatheredPageWrites.h on the report's own connection, when the database has a rollback
//     journal; not in WAL mode, where other connections may read a checkpoint's pages from the file before held ones
//     are written). In the 30 x 10 x 10 run (strace) the report's thread wrote its 6.6 MB in 56 calls, 52 of them of
//     64 KiB or more. In one profile each (load 5.7-5.9): the commit 0.24 -> 0.15 s (89 -> 53 samples at 499 Hz, all
//     in pwrite: what is left is the kernel taking the pages into the file's cache), the thread's processor time 1.08
//     -> 0.80 s. Results the same (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20: every table's rows with their
//     stored types and rowids, schema and integrity of the working and drawing databases, run files, workbook parts,
//     the log's lines). Taken in turn with the code before (main at 064816f, twelve pairs: six at load 5.5-11.7, then
//     six at load 3.3-6.3): the run's end after the workbook 0.310, 0.364, 0.205, 0.015, 0.322, 0.014, 0.276, 0.200,
//     0.181, 0.176, 0.093, 0.016 -> 0.026, 0.154, 0.094, 0.017, 0.022, 0.027, 0.103, 0.022, 0.017, 0.063, 0.016,
//     0.061 (medians 0.19 -> 0.027); workbook 1.61, 3.23, 3.38, 1.86, 1.51, 1.76, 1.42, 1.09, 1.26, 1.06, 1.07, 1.20
//     -> 2.18, 4.60, 1.20, 1.38, 1.41, 1.18, 1.30, 1.56, 1.11, 1.04, 1.12, 1.37 (its time scatters more than the
//     commit's gain); the steps besides the solve 8.82, 9.78, 9.20, 5.03, 4.48, 4.44, 4.89, 3.53, 4.05, 3.39, 3.19,
//     3.33 -> 5.73, 10.40, 3.87, 4.31, 3.85, 4.08, 3.95, 4.36, 3.35, 3.02, 3.17, 4.13 (medians 4.46 -> 4.02).
//   Measured and not kept (the workbook step, each taken in turn with the code before): (a) the save's
//     planning (the rows of every sheet that hold cells, the used area and the bound, 0.055-0.09 s before
//     the compressing starts) gone over in parts of 65,536 rows side by side instead of a sheet a thread:
//     0.077, 0.087, 0.055, 0.093, 0.064 -> 0.080, 0.059, 0.067, 0.081, 0.078 s (timed inside the run, load
//     3.3-4.4, five pairs); its threads share the four cores with the drawing database and the member-force
//     report, and the per-sheet rest (the rows' list, the filled ranges) took as long as the parts. (b) The
//     combination sheet read in 24 parts instead of 12 (its four workers ended up to 0.2 s apart in a
//     profile): the sheets all taken 0.75, 0.52, 0.47, 0.43, 0.32, 0.38 -> 0.42, 0.53, 0.50, 0.44, 0.48, 0.51
//     (load 2.4-3.6, six pairs); on three workers instead of four (five threads of the step's beside the
//     report's on the four cores instead of six): 0.52, 0.66, 0.59, 0.41, 0.61, 0.62 -> 0.93, 0.50, 0.52,
//     0.66, 0.82, 0.54 (load 3.2-5.2, six pairs). (c) The texts of the numbers written last kept in 32-byte
//     entries (bench_xlsx_save, unchanged). What the step spends now: from its start on, its sheets, the member-force
//     report and the drawing database keep the four cores busy but for 0.1-0.15 s with one idle at the
//     sheets' end; the finished workbook's own flush takes 0.01-0.035 s, and the run's end then still waits
//     0.1-0.27 s for the drawing database and the report. Three cores idled for 0.1-0.6 s before the step (in
//     these measurements, before the writer's pages were gathered) while the combination step's SQLite writer
//     finished alone: the one slack left near the step.
//   the member-force step and the run's end ("mid": from the solve's end to the combination; "end": from the
//     workbook's last line to the run's end). (a) Each stretch's block buffer taken from those already
//     written to the member-force file instead of fresh memory: the first case's file took 0.08-0.11 s of
//     write calls against 0.01 s for each later case with the same bytes (written alone after all its blocks
//     were made: 0.042-0.061 against 0.009-0.012). The kernel's first copy out of each fresh page of the
//     buffers is what is slow on this machine: the program's own copy of the same 45 MB took 0.003 s, the
//     blocks first written to a scratch file (0.042-0.050) left the case's file fast (0.010), and the page
//     cache was not the cause (a scratch file of 64-128 MB written from one 1 MB buffer just before took
//     0.012-0.026 s and changed nothing). With the buffers kept, the first case's writes 0.015-0.021 s. (b)
//     The report's names (Frames read, 0.05 s on the run's thread before the combination) read on a thread
//     of their own, started when the factorization is done, while the triangular solves leave two or three
//     processors idle (their steps near the root run on one). (c) The drawing database's file flushed by its
//     own step beside the save: the run's commit 0.038, 0.032, 0.033 -> 0.025, 0.015, 0.012 s (three pairs,
//     load 3.5). Results the same (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20: every table's rows
//     with their stored types and rowids, schema and integrity of the working and drawing databases, run
//     files, workbook parts, the log's lines). Taken in turn: (a) against main at 0f06d35 (load 3.5-4.7, six
//     pairs) mid 0.498, 0.261, 0.264, 0.271, 0.268, 0.224 -> 0.212, 0.706, 0.227, 0.214, 0.197, 0.264, but
//     against main at a3287bb without it (load 3.2-5.0, four pairs) 0.219, 0.297, 0.233, 0.242 -> 0.242,
//     0.214, 0.244, 0.228: nothing left to gain there once the analysis before it used memory differently;
//     (b) and (c) against (a) alone (load 3.3-5.0, ten pairs): mid 0.258, 0.274, 0.364, 0.223, 0.195, 0.243,
//     0.220, 0.265, 0.203, 0.204 -> 0.220, 0.183, 0.180, 0.185, 0.153, 0.176, 0.221, 0.187, 0.159, 0.172, the
//     solve the same (2.71-3.29 against 2.74-3.32), but combination and design 1.92, 1.53, 1.12, 1.18, 1.27,
//     1.30, 1.85, 1.42, 1.28, 1.26 -> 1.87, 1.84, 1.54, 1.50, 1.69, 1.20, 1.79, 1.62, 1.40, 1.33 (longer in
//     seven; not understood: the names are no longer made in the run's thread's heap just before that step)
//     and the steps besides the solve 4.86, 4.58, 4.46, 3.74, 3.51, 3.99, 4.21, 3.89, 3.78, 3.39 -> 4.75,
//     4.63, 3.98, 3.91, 3.82, 3.71, 4.25, 4.32, 3.66, 3.55; all three against main at a3287bb without them
//     (load 3.1-4.6, twelve pairs): mid 0.227, 0.225, 0.296, 0.285, 0.213, 0.236, 0.249, 0.269, 0.291, 0.234,
//     0.286, 0.243 -> 0.155, 0.197, 0.181, 0.171, 0.147, 0.202, 0.209, 0.198, 0.163, 0.162, 0.164, 0.164, the
//     steps besides the solve 3.48, 3.25, 4.14, 3.53, 3.13, 3.98, 4.08, 4.20, 4.12, 3.44, 4.27, 3.48 -> 3.70,
//     4.15, 4.06, 3.94, 3.80, 4.30, 4.04, 4.34, 3.80, 3.95, 3.58, 3.77 (no gain shown). Measured and not kept:
//     128 MB of fresh memory (a scratch file written and removed, or anonymous pages touched and given back)
//     used on a thread beside the triangular solves, so that the first case's file would find warm pages:
//     its writes 0.087 and 0.089 s against 0.089 and 0.090 (anonymous pages), 0.094 and 0.095 against 0.059
//     and 0.073 (the file; two pairs each, load 2.2-2.7). What mid spends now: the member forces
//     keep the four cores busy (0.13-0.15 s; element forces, the blocks' encoding, the report rows), with the
//     displacement files and the solution's copy into the model (0.02 s) on the run's thread alone before
//     them. What the end waits for (timed inside the run, load 3-4): the member-force report's commit, 0.11-
//     0.15 s of page writes that must wait until the drawing database has read the working database, or the
//     drawing database itself (0.6-0.75 s from the sheets' end: the beam steel 0.2-0.34, the columns'
//     0.07-0.09, Frames row by row 0.2-0.36 s), then the commit of the run's files (0.012-0.025 s).
//   the drawing database's Frames rows written by one INSERT ... SELECT instead of a row at a time with the
//     section found by a correlated MIN(STT) lookup per member: the section is looked up once per distinct name
//     and the rounding and the derived values (TYPE, SHAPE, d) are the same C++ code, called as functions the
//     export registers on its connection for the statement. Alone on a copy of the run's working database (one
//     core, load 2.0-2.4, three pairs of four passes): Frames 0.19-0.31 -> 0.09 s, the whole export 0.62-0.70
//     -> 0.32-0.48 s. Results the same (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20: the drawing
//     database byte for byte, every table's rows with their stored types and rowids, schema and integrity of
//     the working database, run files, workbook parts, the log's lines). Timed inside the run, taken in turn
//     (load 3.4-4.3, six pairs): the step 0.69, 0.66, 0.60, 0.68, 0.81, 0.44 -> 0.67, 0.47, 0.50, 0.53, 0.57,
//     0.47 s (processor 0.57, 0.65, 0.57, 0.63, 0.73, 0.43 -> 0.50, 0.34, 0.48, 0.37, 0.49, 0.46 s); the run
//     (load 3.5-5.1, six pairs): workbook 1.27, 1.41, 1.04, 1.21, 1.07, 1.47 -> 1.16, 1.23, 1.21, 1.01, 1.05,
//     1.10, the run's end after it 0.107, 0.015, 0.040, 0.013, 0.047, 0.062 -> 0.015-0.020, the steps besides
//     the solve 3.89, 4.08, 3.11, 3.87, 3.40, 4.25 -> 3.71, 3.73, 3.27, 3.17, 3.08, 3.79. Measured and not
//     kept (alone, one core): the beam steel without its join of Frames (each member's zm found in memory,
//     read in one pass over Frames when its member numbers are whole and unique): the statement 0.15-0.16
//     against 0.125-0.14 s with the join, and the pass 0.05-0.07 s on top; the working database read through
//     mmap (0.148-0.157 s either way); the beam steel sorted whole instead of through Bangkqthepdam's index
//     and a sort of each member's stations (0.21-0.22 s either way). What the export spends now (alone, load
//     2): the beam steel 0.125-0.16 s (151,200 stations; the join 0.04), the columns' 0.06-0.09 (79,380),
//     Frames 0.09 (76,860), joints and grid lines 0.01, its commit 0.003.
//   the drawing database's beam and column steel read in the order of the index on ID and rowid, unsorted,
//     when each member's stations come in strictly increasing order (checked row by row by a function of the
//     export; otherwise what was written is undone to a savepoint and the sorting statement runs): the plan's
//     sort of each member's stations took a third of those statements. Alone (one core, load 3.7-4.2, four
//     pairs of four passes): beam steel 0.22-0.25 -> 0.11-0.13 s, columns 0.10 -> 0.045, the whole export
//     0.38, 0.37, 0.58, 0.48 -> 0.32, 0.31, 0.38, 0.38 s (first passes). Results the same (30 x 10 x 10 by
//     direction and biaxial, 60 x 20 x 20, as above; and the drawing database byte for byte from copies of
//     the 30 x 10 x 10 working database with stations swapped, a station and a member stored twice, and
//     members without a number, which take the sorting statement). Timed inside the run, taken in turn with
//     the Frames change alone (load 4.0-4.9, six pairs): the step 0.41, 0.40, 0.42, 0.46, 0.49, 0.52 -> 0.33,
//     0.28, 0.25, 0.24, 0.37, 0.37 s (processor 0.31, 0.33, 0.32, 0.46, 0.44, 0.44 -> 0.31, 0.27, 0.25, 0.23,
//     0.35, 0.27); the run's end after the workbook 0.017-0.063 -> 0.017-0.022; workbook and the steps besides
//     the solve within the scatter (1.04, 0.95, 0.89, 1.13, 1.29, 1.17 -> 1.26, 1.07, 0.91, 1.00, 1.36, 1.09;
//     3.24, 3.17, 2.92, 3.80, 3.75, 3.71 -> 3.84, 3.22, 2.86, 3.56, 3.99, 3.21).
//   the drawing database alone (DrawingDatabase: the export as the run's step calls it, six passes on the
//     working database a run of 60 x 20 x 20 left), taken in turn with the export before the two changes
//     above (load 4.8-5.5, four pairs): 422, 641, 412, 392 -> 208, 326, 329, 210 ms a pass. Measured and not
//     kept (alone, one core, load 3-4): the beam steel's join led by Frames (each member's row read once
//     instead of once a station): 0.107-0.112 against 0.116-0.125 s.
//   Measured and not kept: the memory the solve gives up (the factor's values, 1,174 MB of resident huge
//     pages) kept mapped through the member-force and combination steps, up to 3 KB per report station (675
//     MB), and the results workbook's mapped cell, text and row blocks (650 MB at 60 storeys, all of it) cut
//     from it, cleared by memset where zeros are needed, instead of mapped fresh; the rest given back when
//     the workbook is written. The workbook's huge-page clearing went (clear_page_erms in three profiles
//     each at load 4-4.8: 119, 15, 138 -> 5, 5, 15 samples at 499 Hz), but the combination step's SQLite
//     writer then copies its pages into colder page-cache pages (copy_folio_from_iter_atomic 41, 38, 43 ->
//     68, 81, 130): before, the step's page cache and the member-force files (some 1.1 GB) took the
//     factor's freed memory while it was still warm, and the workbook's 4 KB heap faults in its threads'
//     arenas (about 40,000, 0.25-0.3 processor-s) stay either way. Taken in turn with the code before (load
//     3.3-5.3, twenty pairs): combination and design median 1.494 -> 1.576 (shorter in 9), workbook 1.325
//     -> 1.235 (shorter in 13), the steps besides the solve 3.952 -> 4.048 (shorter in 8), peak memory
//     1,399-1,403 MiB either way. Nor kept (both against the same code): the combination file's pages
//     dropped from the cache once written back, and the analysis's files' pages dropped when the workbook
//     starts (freed 4 KB pages do not give the workbook's huge pages): workbook and besides no shorter.
//   Measured and not kept: the member-force report's rows encoded into their files of whole records while the
//     combination step's writer finishes alone (from a hook the step calls once its last element is combined,
//     RunState::combiningDone, which stays for others; the table's shape read before the step, the files
//     checked against the table's shape after its commit, else encoded again), so that the report's thread
//     then only copies them, makes the index and commits; and that thread, its rows in before the save,
//     waiting to be asked for its commit instead of the workbook's thread committing them. Results the same
//     (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20: every table's rows, stored types and rowids,
//     schema and integrity, run files, workbook parts, the log's lines). In profiles (load 3.3-5.3) the
//     encoding (0.3-0.55 processor-s, two fifths of it the images' fresh memory and the files' page-cache
//     writes) ran inside the writer's tail, and the report's thread after the commit took 0.48-0.69
//     processor-s instead of 0.99. Taken in turn with the code before (20 pairs at load 3.3-5.2, the encoding
//     alone): besides 4.09 -> 3.99 on average, workbook 1.41 -> 1.29, combination and design 1.50 -> 1.51;
//     both, against main with the faster drawing database (14 pairs at load 3.6-5.4): combination and design
//     1.389 -> 1.418 (longer in 7), workbook 1.204 -> 1.148, end 0.019 -> 0.022, the steps besides the solve
//     4.29, 4.19, 4.12, 3.51, 3.62, 3.55, 3.00, 2.91, 3.76, 3.45, 4.13, 3.62, 3.65, 3.46 -> 4.89, 3.88, 3.87,
//     3.12, 3.47, 3.13, 3.38, 3.54, 3.91, 4.18, 4.05, 3.61, 3.20, 3.18 (3.662 -> 3.671): what the workbook
//     gains, the combination step's writer loses beside the encoding (in one profile its samples 702 -> 964,
//     SQLite and pwrite alike, with three cores idle). Nor kept: the encoding at the lowest scheduling class
//     (SCHED_IDLE), from the step's start (besides 4.14, 4.41, 4.10, 4.26 against 3.87-4.18) or from its last
//     element (six triples at load 3.8-4.9: combination and design 1.524 against 1.466 before and 1.446 at
//     normal class); the images kept in memory and written by the report's thread (the run's end 0.07-0.27 s
//     against 0.015-0.023 before).
//   the results workbook's combination sheet read ahead from the combination step's files of whole records
//     (kept once copied instead of removed): from the step's hook after its last element, three threads of
//     the idle scheduling class write the extremes of those files in runs of about 65,536 rows from member
//     start to member start while the step's writer finishes alone; the sheet takes the runs read (each
//     file's first and last rows checked against the table at their rowids), stops those still being read
//     and reads the rest itself (members across the files' borders, rows by statement). The workbook's two
//     workers take the sheets in turn, the combination sheet first, so the long-term and steel sheets no
//     longer follow it on one worker alone. In one profile (load 4.1) the tail's 0.35 s kept the four cores
//     busy and the sheets stood 0.27 s after the workbook's start (about 0.45 before). Results the same (30 x
//     10 x 10 by direction and biaxial, 60 x 20 x 20: tables with stored types and rowids, schema, integrity,
//     run files, workbook parts, log lines; no file of records left). Taken in turn with main at 0f49867
//     (load 1.7-6.0, six pairs): workbook 1.48, 1.09, 1.04, 1.09, 1.04, 1.00 -> 0.94, 0.88, 0.85, 0.97, 0.82,
//     0.80; combination and design 1.61, 1.56, 1.52, 1.40, 1.48, 1.10 -> 1.50, 1.53, 1.61, 1.16, 1.43, 1.37;
//     besides the solve 4.20, 3.61, 3.64, 3.36, 3.43, 2.95 -> 3.44, 3.35, 3.54, 3.16, 3.15, 3.06; six more
//     pairs (load 1.0-4.5): workbook 0.98, 1.05, 1.23, 1.14, 1.08, 1.23 -> 0.88, 0.98, 1.03, 1.16, 1.17, 1.15,
//     combination and design 1.23, 1.12, 1.32, 1.60, 1.13, 1.56 -> 1.22, 1.18, 1.57, 1.41, 1.48, 1.45, besides
//     3.18, 3.14, 3.62, 3.80, 3.12, 3.89 -> 2.95, 3.11, 3.58, 3.64, 3.72, 3.64 (the step's writer may lose
//     a little beside the readers, as beside the member-force report's encoding above). Measured
//     and not kept: the readers in the normal class, the sheet waiting for the runs being read (against main
//     at 2e83eff, load 3.5-8.7, eighteen pairs: workbook within the noise, the combination step 2.0-2.8
//     against 1.5-1.8 in three pairs at load 5-6.5, the readers taking processors from the writer).
//   the combination step's worker computing, every value the same to the bit: the combination file's block
//     encoder writing through a position held in a local variable (a byte stored through a char pointer
//     made the compiler read the encoder's position back from memory and store it again for every value),
//     and the combination's twelve sums of a station held in named variables (they were stored and read
//     back for every term). Results the same (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20: tables
//     with stored types and rowids, schema, integrity, run files, workbook parts, log lines).
//     combination_bench on one core (user processor time, three pairs, load 2.5-4.1): write 4.7-6.9 ->
//     3.2-3.6 us an element, combine iterations 1,679-1,834 -> 2,053-2,109 a second. In the run (perf at 999
//     Hz, four pairs taken in turn, load 2.7-4.0) the step's computing threads' samples of
//     TinhToHopNoiLuc 384, 583, 432, 504 -> 445, 453, 339, 433 and of GhiKhoiToHop 211, 271, 281, 255 -> 218,
//     200, 160, 207 (about 0.12 processor-s of the step's 2.8-3.5); the step's wall time and its processor
//     time by the log scatter by 0.5 s and 1.5 s from run to run at these loads and hide it (combination and
//     design 1.20, 1.12, 1.57, 1.20 -> 1.61, 1.12, 1.40, 1.51, load 2.7-3.5).
//   the roundings' power of ten from a table of the exact powers 10^0 .. 10^22 instead of pow (a test holds
//     each the same double as pow gives): pow's 30-46 samples of the step's computing threads gone. With the
//     two changes above, taken in turn with main at daa2735 (load 3.5-5.2, six pairs; the first pair
//     disturbed, whole run 10.6 and 12.0): combination and design 2.15, 1.70, 1.65, 1.55, 1.12, 1.52 -> 3.12,
//     1.60, 1.48, 1.27, 1.27, 1.51; besides the solve 5.32, 4.10, 3.86, 3.73, 3.21, 3.34 -> 6.47, 3.68,
//     3.74, 3.15, 3.33, 3.29; perf (four pairs, load 3.9-4.8) the step's computing threads' samples 3758,
//     3369, 3180, 3123 -> 3204, 4383 (a disturbed run: step 2.58 s), 3142, 2846, of TinhToHopNoiLuc 572,
//     521, 516, 397 -> 423, 655, 373, 254, of GhiKhoiToHop 275, 277, 243, 199 -> 193, 263, 189, 124. The
//     step stays bound by its four processors: its writer thread (SQLite's statements, 80-85 % busy) ends
//     0.03-0.05 s after the workers. Measured and not kept: the rectangular columns' one-plane designs kept
//     for the run by the exact bits of their inputs (of 476,280 planes 279,830 differ, every repeat within
//     16,000 planes: columns placed alike carry the same singles), in a table shared by the step's threads
//     (64 shards under locks, two generations of 16,384 entries): requiredFace's samples 315 -> 192, but the
//     table's lookups, locks and key compares took as many (one profiled pair, load 3.9); the names of
//     combinations copied without a memcpy call, and the merged rows comparing forces before names: the
//     same instruction counts under callgrind.
//   the combination step's workers passing less memory to the other threads: an element's combination rows
//     encoded as whole records straight from its thinned record (no rows by value, some 3.8 KB an element
//     written by a worker and read again by the step's thread; the maxima raised on the worker, one merge an
//     element; rows by value only where a record cannot be encoded or copied), and the element's block of
//     the combination file encoded by the worker that combined it while its record (about 1.7 KB a station)
//     is in that thread's cache, the thread writing the file only appending the bytes (encodeCombinationBlock,
//     as encodeBlock for the member-force files). Results the same (30 x 10 x 10 by direction and biaxial,
//     60 x 20 x 20: tables with stored types and rowids, schema, integrity, run files, workbook parts, log
//     lines). In profiles (999 Hz, one run each): the computing threads' (step thread and two workers)
//     samples in the step 1039, 992, 979 (load 1.7, step 1.57 s) -> 847, 795, 782 (load 4.4, step 0.95 s);
//     appendCombinationRows 158 -> 0, the block's encoding 209 (GhiKhoiToHop) -> 130. Taken in turn with
//     main at 42543fb (ab.sh, load 4.7-6.0, six pairs; the first old run disturbed, solve 11.5 s):
//     combination and design 1.530, 1.488, 1.257, 1.251, 1.491, 1.392 -> 0.989, 1.611, 1.691, 1.288, 1.319,
//     0.940, its processor time by the log 4.00, 4.33, 4.45, 4.40, 4.64, 4.99 -> 3.62, 5.08, 5.12, 4.26,
//     4.69, 3.61: at these loads the step's wall and processor time scatter by half from run to run and
//     hide gains of this size.
//   the combination step's allocations an element cut (some fifteen before, in three threads: the report
//     stations and the progress line made in kept room, the design's row vectors sized for the element's
//     stations at once instead of grown row by row, the BangThep row taking the element's steel texts
//     instead of a copy made on the step's thread and freed on a worker; the log's rewritten line takes
//     the new text in its own room). Results the same (30 x 10 x 10 by direction and biaxial, 60 x 20 x
//     20, as above). Profiles taken in turn with the code before (999 Hz, load 3.8-4.8, three pairs): the
//     allocator's samples in the step's computing threads 215, 252, 257 -> 188, 203, 240 (8.5, 7.8, 7.1 %
//     of their samples -> 6.3, 5.8, 6.3 %). The changes of this entry and the one above together, taken in
//     turn with the same tree without them (ab.sh, load 3.8-6.6, eight pairs): combination and design
//     1.488, 1.585, 2.428, 1.065, 1.518, 1.216, 1.480, 1.594 -> 1.516, 1.464, 1.590, 1.072, 1.603, 1.071,
//     1.471, 1.725 (means 1.547 -> 1.439), its processor time by the log 5.62, 4.34, 7.61, 4.11, 5.82,
//     4.60, 5.74, 5.36 -> 4.35, 5.37, 5.73, 4.15, 6.18, 4.07, 5.70, 5.07 (means 5.40 -> 5.08): within the
//     noise of a machine this busy. Measured and not kept: the step's window of elements in flight at 32
//     instead of 128 (so that an element's records, some 40 KB, stay nearer the threads' caches; load
//     2.4-6.2, four pairs): combination and design 0.944, 1.867, 1.495, 1.959 -> 0.948, 1.487, 2.358,
//     2.017, no sign of a gain. Where the computing threads' time goes (one profile before the allocations
//     were cut, load 4.4): the column formulas (requiredFace and its searches) 16 %, the combination's sums
//     and extremes 13 %, copies (memmove: names, report stations, records, the file's bytes) 11 %, the
//     block's and the rows' encoding 9 %, the allocator 7 %, the case forces' making and reading 6 %.
// At these loads the wall times vary by a third from run to run; the whole run is well under 30 s at low
// load, but the steps besides the solve still take about one and a half times its time (4.0-5.3 s against a
// solve of 3.1-3.4 s in eight pairs at load 2.2-3.8 at the end of the latest round, against 4.9-5.7 s before
// it). Where they go now (one run profiled at load 2, whole run 9.3 s): the run's thread alone sets the pace
// before the solve (intake, assembly, METIS and CHOLMOD's analysis, 1.3 s, beside the two threads touching
// the factor's memory); the combination step's four threads are each busy 65-100 % after a start of 0.03 s
// (was 0.1-0.3 s on two cores), and its SQLite writer finishes alone for 0.05-0.1 s (copying the last file of
// whole records); the closing (the rest of the Frames update and the commit) takes 0.02-0.07 s; the sheets
// stand ready 0.5 s after the workbook starts, the save takes 0.85 s on four threads, and the member-force
// report's whole records are encoded on one thread for about 1 s (0.65 processor-s at load 2, then its commit
// 0.25), beside the drawing database, which no longer waits for that commit.
// The next round together (the combination step's and the member-force report's pages written many at a
// time, METIS handed its graph directly, the member-force files' buffers used again, the report's names read
// beside the triangular solves, the bare workbook and the drawing database flushed beside other work), taken
// in turn with the code before it (load 1.2-2.7, seven pairs): whole run 7.62, 6.32, 7.16, 7.35, 7.05, 6.11,
// 6.00 -> 5.86, 6.41, 6.70, 7.28, 6.02, 5.75, 6.13; solve 2.68-2.87 -> 2.69-3.01; combination and design
// 1.89, 1.28, 1.83, 1.79, 1.89, 1.26, 1.20 -> 1.12, 1.33, 1.44, 1.70, 1.10, 1.09, 1.23; the run's end after
// the workbook 0.04-0.40 -> 0.015-0.07; the steps besides the solve 4.76, 3.56, 4.29, 4.52, 4.19, 3.41, 3.32
// -> 3.09, 3.41, 3.74, 4.27, 3.27, 3.07, 3.39 (1.11-1.42 times the solve); peak memory 1,396-1,399 ->
// 1,400-1,403 MiB.
//   the stretch before the intake and the intake's subdivision: the run's copy of the working database
//     written with its journal in memory and without waiting for the disk (its final flush alone took
//     about 20 ms); the Vietnamese collation deciding from the texts' leading ASCII bytes before making
//     QStrings of them (the check for members without design data compares every Frames row with "Chưa
//     gán", and most differ in the first letter); the subdivision's grids finding their cells in an
//     open-addressed table instead of a node-based hash map, and a crossing at an end node of either member
//     dropped without searching the node grid (samples of the crossing search on all its threads 120 -> 72
//     in one profile each). Results the same (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20: every
//     table's rows with their stored types and rowids, schema and integrity, run files, workbook parts, the
//     log's lines). Taken in turn with main at 2e83eff (load 4.0-5.3, eight pairs): the check 0.015-0.026
//     -> 0.011-0.013 s, the copy 0.042-0.052 -> 0.018-0.022 s, the intake 0.178, 0.155, 0.141, 0.161, 0.163,
//     0.150, 0.146, 0.209 -> 0.154, 0.136, 0.145, 0.143, 0.141, 0.125, 0.132, 0.133; from the run's start to
//     the solve 0.794, 0.707, 0.702, 0.757, 0.772, 0.715, 0.768, 0.889 -> 0.752, 0.678, 0.672, 0.690, 0.674,
//     0.658, 0.645, 0.682 (means 0.763 -> 0.681); the solve 3.51, 2.75, 2.83, 3.44, 3.40, 3.17, 2.77, 2.93
//     -> 2.62, 2.51, 3.18, 3.37, 3.30, 2.56, 2.83, 2.75 (no longer). In four earlier pairs at load 3.9-4.3
//     the ordering's step scattered 0.41-0.55 either way and hid the gain. Measured and not kept: the heap's
//     next fresh memory (1.5 KB a member, 115 MB here: the main heap's top gives 32 MB to the intake, 50 MB
//     to the ordering's step and 14 MB to the stiffness, and the run's thread clears their huge pages for
//     about 0.13 s in all) faulted in by a thread of its own from the intake's start, while the intake
//     leaves two or three processors idle; switched in one build, six pairs at load 3.4-4.9: the intake
//     0.136, 0.149, 0.188, 0.152, 0.142, 0.140 -> 0.187, 0.184, 0.172, 0.143, 0.139, 0.189, from the run's
//     start to the solve 0.779, 0.797, 0.825, 0.688, 0.677, 0.677 -> 0.844, 0.825, 0.807, 0.661, 0.682,
//     0.788, the solve the same (2.62-3.04 against 2.67-3.01).
// The round after (the drawing database's Frames rows by one statement and its steel unsorted where in order,
// the run's copy of the database without a journal file, the collation's ASCII start, the subdivision's open
// table, the combination sheet read ahead from the combination step's files of records), taken in turn with
// the code before it (main at 2e83eff), seconds: at load 3.3-3.8 (seven pairs) whole run 6.69, 6.34, 6.62,
// 6.63, 6.65, 6.92, 6.45 -> 6.34, 6.44, 6.19, 6.33, 6.39, 6.31, 6.22; solve 2.72-3.00 -> 2.73-2.86; before the
// solve mean 0.84 -> 0.81; combination and design mean 1.43 -> 1.51; workbook 1.12-1.44 -> 0.82-1.03; the
// run's end after the workbook 0.02-0.16 -> 0.01-0.02; the steps besides the solve 3.68, 3.54, 3.84, 3.90,
// 3.84, 4.07, 3.60 -> 3.51, 3.57, 3.44, 3.47, 3.56, 3.47, 3.48 (mean 3.78 -> 3.50; 1.22-1.27 times the
// solve). At load 0.1-2.4 (eight pairs): whole run mean 5.81 -> 5.73; solve 2.56-2.82 -> 2.54-2.82; before
// the solve mean 0.76 -> 0.70; combination and design 1.04-1.29 -> 0.96-1.55 (mean 1.13 -> 1.26); workbook
// mean 1.01 -> 0.90; the steps besides the solve 3.22, 2.89, 3.04, 3.01, 3.08, 3.12, 2.86, 3.54 -> 2.79,
// 3.06, 2.95, 2.65, 3.08, 3.21, 3.10, 3.52 (mean 3.10 -> 3.05; 0.99-1.25 times the solve); peak memory
// 1,399-1,402 -> 1,402-1,406 MiB. The combination sheet read ahead alone, taken in turn with the same tree
// without it (load 1.7-3.1, fourteen pairs in two sets): the steps besides the solve 3.44, 3.05, 3.10, 2.94,
// 3.34, 3.42, 3.07, 2.94 -> 3.32, 3.07, 3.12, 3.21, 3.02, 3.11, 3.28, 3.28 and 3.54, 3.46, 3.14, 3.20, 3.13,
// 3.33 -> 3.23, 3.31, 2.96, 3.06, 3.08, 3.10 (the combination step's time scatters between about 1.1 and
// 1.5 s either way and hides most of the workbook's gain).
//   the combination step's SQLite writer: what it spends, timed turn by turn (thread processor time, two runs
//     at load 3.6-4.0): BangTaiTrongDaiHan's statements 0.14 and 0.22 s (230,580 rows), the design tables'
//     0.28 and 0.43 (Bangkqthepdam 0.10 and 0.16, the three column tables 0.06-0.09 each), BangThep's 0.04
//     and 0.06, the copies of the combination records 0.38 and 0.54 (of which writing the nine files 0.025
//     and the database's pages 0.10-0.12 in all), Frames' steel texts set in its idle turns 0.23 and 0.36;
//     what was left after the last element 0.10 and 0.52 (the same work scatters by half from run to run).
//     Frames' texts are now set from BangThep's rows as they stand while the run's rows name each member
//     once (SteelRowMembers counts them as they are added; from the first member named twice on, each
//     member's last row is found again by the grouping as before): the grouping's sort was a fifth of the
//     update (alone on a copy of the 60-storey database, one core: 0.25-0.29 -> 0.21 s; the sort alone 0.05).
//     In the run its idle turns 0.23-0.42 -> 0.18-0.28 processor-s (three pairs, load 2.3-3.0). Results the
//     same (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20: every table's rows with their stored types
//     and rowids, schema and integrity, run files, workbook parts, the log's lines). Taken in turn with
//     main at 57fffad (load 3.5-4.6, six pairs): combination and design 1.620, 1.530, 1.275, 1.625, 2.100,
//     1.510 -> 1.371, 1.430, 1.428, 1.275, 1.266, 1.378; the steps besides the solve 3.754, 3.966, 3.511,
//     3.788, 4.311, 3.447 -> 3.489, 3.579, 3.801, 3.376, 3.616, 3.582.
//   the results workbook's large sheets' blocks cut again from memory made ready ahead (measured and not kept
//     during the combination step, above), now from the sparse factor's end, where the triangular solves
//     keep about 1.3 of the four processors busy, to the combination step's start, where the touching thread
//     (lowest scheduling class, no rest between huge pages) stops and the range's untouched rest goes back.
//     At 60 x 20 x 20 (3 KB a report station, 676 MB) all of it is touched by then (in one profile the thread
//     ran 3.51-3.86 s, 0.2 processor-s, nearly all the kernel clearing huge pages); the sheets map 788 MB of
//     blocks and touch 512 MB of them. 30 x 10 x 10 solves by the band and takes nothing ahead. Results the
//     same (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20: tables with stored types and rowids, schema,
//     integrity, run files, workbook parts, log lines). Taken in turn with main at 57fffad, four sets: at
//     load 1.6-3.3 (seven pairs) workbook 1.00, 0.88, 0.92, 1.09, 1.33, 1.27, 1.35 -> 0.93, 1.14, 1.00,
//     1.16, 0.93, 0.85, 0.94 (processor mean 3.67 -> 3.11), solve mean 2.867 -> 2.901, the solve's end to
//     the combination 0.161 -> 0.186, besides 3.12, 3.18, 3.28, 3.78, 4.18, 3.77, 3.61 -> 3.41, 3.67, 3.79,
//     3.57, 3.48, 3.30, 3.10 (mean 3.562 -> 3.473); at load 3.2-5.1 (two sets of six pairs) workbook mean
//     1.432 and 1.344 -> 1.249 and 1.063 (processor 4.68 and 4.20 -> 3.65 and 3.44), solve 3.622 and 3.213
//     -> 3.554 and 3.179, the solve's end to the combination 0.212 and 0.188 -> 0.221 and 0.208, besides
//     4.55, 3.09, 4.26, 4.56, 4.17, 3.65 and 4.49, 4.01, 3.77, 4.02, 3.50, 3.66 -> 3.91, 4.55, 3.53, 4.34,
//     3.61, 3.69 and 3.63, 4.36, 3.55, 3.73, 3.46, 3.35 (means 4.048 and 3.908 -> 3.939 and 3.680); switched
//     in one build (load 2.8-3.3, four pairs) workbook mean 0.992 -> 1.036 (no gain there), solve 2.973 ->
//     2.831, besides 3.374 -> 3.287. Peak memory 1,399-1,402 -> 1,452-1,533 MiB (the touched part of the
//     blocks that no sheet reaches). Measured and not kept: a rest twice as long as each touch, as before
//     (about 230 MB touched by the combination step; in the same four rounds workbook mean 1.107, besides
//     3.378); the touching stopped at the solve's end instead, before the member forces (six triples at load
//     3.9-5.3: the solve's end to the combination 0.196 against 0.221 and 0.212 before, besides mean 3.864
//     against 3.939 and 4.048: within the noise, for one more hook in the analysis).
//     An ordinary user (no CAP_SYS_NICE, RLIMIT_NICE 0) cannot bring a thread back from the idle class, so
//     stop() then waited at that class for the huge page being touched: 1.1-3.7 s with both processors of a
//     two-processor set busy with ordinary threads (0.2-8 ms as root). The thread now takes the idle class
//     only where it can be brought back, else the usual class (stop() 1-3 ms in the same test). Run as an
//     ordinary user (load 0.2-2.1, four pairs, idle class -> usual class): besides 3.422, 3.676, 3.218,
//     3.231 -> 3.348, 3.461, 3.293, 3.270; solve mean 2.953 -> 2.929, the solve's end to the combination
//     0.183 -> 0.200, workbook 0.968 -> 1.023: within the noise.
//   the images of whole records (TableImage) grown by copying their bytes at once: the vector's own growth
//     constructed every byte of the new storage through the image's allocator, one at a time (the two or
//     three images of up to 20 MB that the combination step and the member-force report grow before their
//     storage comes back to be used again). Samples in that copying (perf at 999 Hz, one run each, load
//     2.8-3.1): 85 (the step's thread 32, the member-force report's thread 53) -> 0. Results the same (30 x
//     10 x 10 by direction and biaxial, 60 x 20 x 20, as above). Taken in turn with the code before (load
//     4.7-4.9, five pairs): combination and design 1.460, 1.398, 1.367, 1.331, 1.228 -> 1.478, 1.214, 1.455,
//     1.013, 1.441, workbook 1.043, 1.036, 1.163, 1.001, 1.015 -> 1.016, 1.126, 0.804, 0.967, 0.915, the
//     steps besides the solve 3.621, 3.481, 3.471, 3.374, 3.119 -> 3.563, 3.249, 3.335, 3.016, 3.270 (within
//     the noise).
//   the report name of each combination, long-term and design row (a hash lookup a row, some 2.9 million on
//     the step's thread) looked up once for the rows of a member: the step's own code on its thread 104 of
//     949 samples, a third of them in the lookups, -> 93 of 1,185 with none there (perf at 999 Hz, one run
//     each, load 2.7 and 4.9). Results the same (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20).
//   the member-force report's thread beside the results workbook (FrameForces, 922,320 rows: 0.54 processor-s in a
//     profile at load 1.3, 999 Hz: encoding the rows and placing them in the images of their four files about 0.17, of
//     which the images' growth 0.09 (the vector moving its bytes one at a time through the allocator, 33 samples, and
//     the fresh pages of two 20-30 MB images, 61), the files' writes 0.04-0.06, SQLite's copy into the table about 0.1,
//     CREATE INDEX 0.17-0.2, the commit about 0.05): an image grown by doubling with one copy (the same change as the
//     images' growth above, made side by side and measured here with the rest, "the growth"), an image written out
//     lending its room to the next of its appender ("the lending"), and the report encoding each row as a record
//     straight from its values (RecordLayout::encode, TableAppender::addRecord) instead of holding them in the appender
//     first. Results the same (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20: every table's rows with their
//     stored types and rowids, each index's order, schema and integrity, run files, workbook parts, the log's lines).
//     table_append_bench MemberForceReportWritten (the report written and committed on one core, ms a pass, taken in
//     turn): the growth and the lending (load 2.1-2.6, five pairs) 609, 390, 422, 389, 398 -> 396, 375, 377, 375, 377;
//     all three (load 2.0-2.7, two rounds of before, the growth and the lending, all three) 410, 403 -> 395, 368 ->
//     367, 357. In profiles taken in turn (load 3.5, two pairs) the report thread's samples of the images' growth and
//     its faults 148, 153 -> 37, 59, some of the faults moving to SQLite's page cache, which no longer finds the
//     images' freed memory warm. The report thread's processor time timed at its end inside the run (ten pairs at load
//     3.0-5.0, the growth and the lending alone in the first four): 0.653, 0.602, 0.877, 0.983, 0.604, 0.875, 0.862,
//     0.828, 0.721, 0.581 -> 0.683, 0.724, 0.748, 0.615, 0.675, 0.802, 0.699, 0.574, 0.783, 0.517 (mean 0.759 ->
//     0.682). ab.sh, the growth and the lending alone (load 3.3-4.6, six pairs): workbook 1.191, 1.052, 1.108, 1.053,
//     0.977, 0.979 -> 1.369, 0.878, 1.220, 1.104, 0.976, 1.081, the steps besides the solve 3.294, 3.638, 3.397, 3.747,
//     3.530, 3.401 -> 4.062, 3.688, 4.051, 3.870, 3.626, 3.181 (the stretch before the solve, which the change does not
//     touch, longer in five of them); all three (load 3.0-4.9, twelve pairs): workbook 1.207, 1.014, 1.283, 0.894,
//     1.047, 1.014, 1.134, 0.892, 1.082, 1.061, 0.985, 0.912 -> 0.970, 1.317, 1.107, 1.024, 0.849, 0.980, 0.811, 0.968,
//     0.984, 1.039, 0.970, 0.911 (mean 1.044 -> 0.994, shorter in nine), the steps besides the solve 3.270, 3.673,
//     3.703, 3.292, 2.997, 2.947, 3.225, 3.683, 3.905, 3.581, 3.786, 3.631 -> 3.233, 3.850, 3.237, 2.882, 2.818, 3.680,
//     3.234, 3.713, 3.892, 3.377, 3.368, 3.455 (mean 3.474 -> 3.395). Measured and not kept: the index's records
//     carried in the rows' file and copied with them (SQLite's transfer copies a table's index entries too when the
//     table is empty and both have the same indexes, keeping the file's rowids: seen in the plan of "INSERT INTO main.t
//     SELECT * FROM side.t"), instead of CREATE INDEX after the copy: on the 922,320 rows in one file made by SQLite,
//     one core, processor seconds of the copy, the index and the commit (load 2-3, sixteen pairs in two sets): medians
//     1.018 and 0.964 with CREATE INDEX against 0.934 and 0.855 (in the sqlite3 shell, wall time, eight pairs:
//     0.95-1.24 against 0.99-1.79, no gain). The copy then inserts each index entry by a search from the root (0.2-0.3
//     s), about what CREATE INDEX's sort and its appends cost (0.25-0.3), and it takes every row in one file (75 MB of
//     image, and 10 MB of index pages made and sorted by the report, against 20-30 MB now) unless the image is written
//     out as its leaves fill: at most some 0.05-0.1 processor-s to gain, not done. Nor kept: the report's files of
//     131,072 rows instead of 262,144 (eight files, images of about 10 MB taken from the heap instead of a 32 MB
//     mapping): the report thread's processor time (five pairs at load 4.3-6.8) 0.619, 0.652, 0.662, 0.508, 0.632
//     against 0.795, 0.641, 0.571, 0.746, 0.641; the sort of CREATE INDEX in memory (the report connection's cache 16
//     or 128 MB, or temporary files in memory) instead of sorted runs of 2 MB in temporary files: 0.27-0.57 and
//     0.32-0.49 s against 0.22-0.33 s (sqlite3 shell, one core). What the report's thread costs the workbook at most:
//     its rows not written at all (results wrong, for measuring only; switched in one build, load 3.5-4.5, six pairs):
//     workbook 0.986, 0.936, 1.047, 1.151, 1.094, 1.167 -> 0.850, 0.905, 0.798, 0.945, 0.723, 0.921 (mean 1.064 ->
//     0.857), the steps besides the solve mean 3.183 -> 3.059: about 0.3 s of the workbook's wall time for each of its
//     processor-seconds, so the 0.08 processor-s saved above is some 0.02-0.03 s, below what pairs of runs on this
//     machine can show.
//   The combination step's three changes above (Frames' texts from rows that name each member once, the
//     images grown with one copy, the report names looked up once a member) together, taken in turn with
//     main at b9e2dc2 without them (load 3.3-4.4, twelve pairs): combination and design 1.474, 1.108, 1.196,
//     1.077, 1.498, 1.563, 1.224, 1.092, 1.087, 1.635, 1.588, 1.198 -> 1.518, 1.376, 1.160, 1.457, 1.279,
//     1.440, 1.060, 1.080, 1.728, 1.427, 1.047, 1.625 (means
//     1.312 -> 1.350), the steps besides the solve means 3.340 -> 3.454; six more pairs (load 3.8-7.2) with
//     the step's processor seconds: 4.02-6.31 against 4.12-5.77. The step now keeps its four threads 90-100 %
//     busy from start to end (the writer alone for 0.05-0.1 s), and its time on this machine comes in two
//     bands, 1.05-1.2 and 1.4-1.7 s, either way, which hides gains of this size. Measured and not kept: the
//     step's page cache at 4 or 64 MB instead of 16 (four rounds, load 3.4-4.9): 1.30, 1.47, 1.24, 1.08 and
//     1.71, 1.20, 1.72, 1.18 against 1.16, 1.36, 1.56, 1.17; Frames' texts kept aside before the first turn
//     only for the rows that have any (a building designed for the first time has none; the others are put
//     back empty): alone on a copy of the 60-storey database 0.050-0.056 -> 0.038-0.040 s (most of it the
//     first reading of Frames' pages), in the run within the noise (four pairs, load 2.9-4.0: 1.247, 1.453,
//     1.448, 1.105 against 1.490, 1.465, 1.393, 1.536). What the writer does now (one profile, load 2.7): 913
//     samples in the step, 70 % in SQLite (its statement engine, b-trees and the records' affinities), 15 %
//     the kernel taking the database's pages (about 210 MB, 0.10-0.12 s), the held rows' reading 3 %; its
//     preads during the step (Frames' and BangThep's pages read back from the file for the texts' update,
//     3,400 pages) about 0.01 s. Frames' update alone on a copy of the database (one core): 0.18-0.22 s, of
//     which reading the rows 0.04, rewriting them unchanged 0.06-0.07 and their growth (the table doubles,
//     1,418 -> 2,835 pages) the rest; copying a Frames built elsewhere in whole (DELETE and SQLite's transfer
//     of whole records with its index) 0.065-0.095 s, but its rows are only known after the last element.
// The round after that (Frames' steel texts set without the grouping's sort while no member repeats, report
// names looked up once a member, whole-record images grown by one copy and lent to the next, the member-force
// report's rows encoded straight from their values, the combination's sums in registers and its block
// encoder's position in a local, the roundings' table of powers, the workbook's sheet memory made ready from
// the sparse factor's end to the combination step), taken in turn with the code before it (main at 57fffad),
// seconds: at load 1.8-3.7 (eight pairs) whole run 6.69, 6.47, 6.54, 6.27, 6.47, 7.53, 6.76, 5.95 -> 6.36,
// 6.55, 6.48, 6.58, 6.33, 6.79, 6.20, 6.87; solve 2.77-3.30 -> 2.87-2.98; combination and design mean 1.53 ->
// 1.45; workbook mean 1.07 -> 1.06; the steps besides the solve 3.72, 3.57, 3.62, 3.45, 3.59, 4.23, 3.86, 3.18
// -> 3.49, 3.61, 3.50, 3.63, 3.45, 3.87, 3.29, 3.99 (mean 3.65 -> 3.60). At load 0.1-2.3 (six pairs): solve
// mean 2.82 -> 2.76; before the solve mean 0.80 -> 0.76; combination and design mean 1.26 -> 1.18; workbook
// mean 1.03 -> 0.96; the steps besides the solve 3.98, 3.38, 3.38, 3.31, 2.77, 2.91 -> 3.44, 3.27, 3.15,
// 3.11, 2.74, 3.03 (mean 3.29 -> 3.12; 1.06-1.22 times the solve); peak memory 1,402-1,406 -> 1,485-1,528
// MiB (the sheet memory made ready that no sheet reaches). Measured and not kept: the combination file (649
// MB) written to /dev/null instead of its file, for measuring only (load 2.2-3.8, five pairs): combination
// and design 1.45, 1.34, 1.33, 1.42, 1.51 -> 1.39, 1.71, 1.17, 1.47, 1.68, the steps besides the solve 3.46,
// 3.52, 3.48, 3.54, 3.45 -> 3.38, 3.99, 3.25, 3.50, 3.73: its writing into the file's cache is no lever (so
// no writer bypassing the cache). Where the steps besides the solve stand: every step after the solve keeps
// the four processors busy (the combination step's four threads 90-100 % from its start to its end, the
// workbook about 3.5 processors), so what is left to win is processor work, not idle processors.
//   the stretch before the solve: NodeLookup (the load matrix's and the three support steps' name lookups,
//     each built two hash tables of 27,000 and 77,000 entries node by node: most of the supports' 16 ms
//     was their allocations and frees) indexes names that lie close together in a plain array; the
//     subdivision's cell table compares a cell's three coordinates itself (the array's comparison called
//     memcmp for every probe: 85 of 1,105 samples of the run's thread in the intake, perf at 4999 Hz).
//     Results the same (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20: tables with stored types and
//     rowids, schema, integrity, run files, workbook parts, log lines). Taken in turn with main at 42543fb
//     (load 3.4-4.6, six pairs): before the solve 0.784, 0.808, 0.649, 0.747, 0.731, 0.607 -> 0.863, 0.636,
//     0.637, 0.614, 0.631, 0.667 (means 0.721 -> 0.675), solve 2.827, 2.824, 2.600, 2.671, 2.767, 2.573 ->
//     2.724, 2.687, 2.621, 2.562, 2.628, 2.601, both together means 3.431 -> 3.312, the steps besides the
//     solve 3.190, 3.504, 3.010, 3.073, 3.272, 2.973 -> 3.438, 2.961, 2.738, 2.518, 2.751, 3.022. Where the
//     stretch goes (one run, load 2.2, 4999 Hz): intake 0.23 s (the kernel clearing the heap's fresh huge
//     pages 29 % of the run's thread), METIS 0.34, CHOLMOD's analysis 0.12 (its four transposes 73 ms), the
//     load matrix 0.025, stiffness 0.06, supports 0.016. The factor's memory touched ahead comes at about
//     1.3 GB/s on its two threads when the system must provide it afresh (timed by 64 MB: 0.05 s each
//     throughout the ordering), but at 30 GB/s in a run that starts right after another freed its memory
//     (832 MB in 0.03 s; that run's stretch 0.63 s and solve 2.48 against 0.95 and 2.78): pairs taken in
//     turn share that state, single runs do not.
//   the results workbook's merged ranges (513,000 at 60 storeys, 135,000 on each full combination sheet)
//     written straight into the zip stream and handed on every 4 MB like the rows, instead of gathered in a
//     string of megabytes (fresh memory), copied into the stream (which grew to twice its room) and deflated
//     with the sheet's last rows as one chunk on one thread. Results the same (30 x 10 x 10 by direction and
//     biaxial, 60 x 20 x 20: tables with stored types and rowids, schema, integrity, run files, workbook
//     parts, log lines). Taken in turn with main at 42543fb (load 3.6-4.7, six pairs): workbook 1.160, 1.181,
//     0.998, 1.049, 1.083, 0.835 -> 0.851, 0.935, 0.901, 0.791, 0.956, 0.757 (mean 1.051 -> 0.865, shorter in
//     every pair); the steps besides the solve 3.770, 3.225, 2.865, 2.978, 3.076, 2.606 -> 3.358, 2.986,
//     2.884, 2.612, 3.435, 2.841 (the combination step 0.95-1.53 either way). Before it, in one profile (999
//     Hz, load 2.3) the workbook step's zip workers took 13,000 page faults (about 0.13 processor-s); its
//     sheets, planned and written: sheets 0.30-0.39 s on two workers (a third worker, measured and not kept:
//     three runs each, the sheets stood 0.34-0.38 s after the step's start against 0.36-0.44, the workbook
//     0.87-1.06 against 0.89-0.93), the plan 0.07-0.08 s, the zip 0.56-0.58 s beside the member-force
//     report's and the drawing database's threads.
//   the member-force step ("mid") made in one pass over the stretches of every case, case after case, instead
//     of case by case: a case's first stretches are made beside the last ones of the case before (between
//     cases the run's thread closed the file, wrote PhanLucNut and read the next case's loads while the other
//     three cores waited: about a fifth of the step's processor room idle in a profile at load 2.3), each
//     stretch's report rows taken over as it is gathered instead of all after the case, the elements' arrays
//     filled without being cleared first (seven memset calls a block, six more for an element without loads).
//     Results the same (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20: every table's rows with their
//     stored types and rowids, schema and integrity, run files, workbook parts, the log's lines). Taken in
//     turn with main at 42543fb: ab.sh at load 4.2-4.6 (six pairs) mid 0.145, 0.162, 0.162, 0.326, 0.267,
//     0.190 -> 0.185, 0.146, 0.177, 0.175, 0.155, 0.166; at load 4.0-4.5 (four pairs, processor seconds of the
//     process from the log) 0.152, 0.186, 0.168, 0.172 (0.537, 0.670, 0.597, 0.626) -> 0.154, 0.160, 0.143,
//     0.157 (0.574, 0.600, 0.522, 0.582).
//   Measured and not kept (the combination step's SQLite writer, which sets the step's pace: busy all the step
//     and alone for its last 0.1-0.15 s; in one profile at 999 Hz, load 2.4, 1,074 samples in a step of 1.13 s:
//     SQLite's statement engine 20 %, SQLite's other functions about 35 %, the kernel taking pages (pwrite of
//     the database's pages, write of the files of records) 13 %, reading the held rows 4 %; by call chains the
//     indexed tables' statements about half of its own time, the combination records' copies a third, Frames'
//     texts a fifth). Taken in turn with main at 42543fb. (a) The gathered pages written by a thread of the
//     gathering's own (full 124 KiB buffers handed over, four at most; a read of a range held or handed over,
//     the file's size, a file control, a lock change and the close waiting for them; a failed write kept as
//     before; the file tests held, with a slow disk and each write call failed in turn): combination and design
//     (load 4.1-6.3, six pairs) 2.334, 1.414, 2.127, 1.525, 1.467, 1.453 -> 1.881, 1.855, 2.221, 1.299, 1.365,
//     1.748; (load 3.6-4.6, six pairs) 1.435, 1.327, 1.021, 1.027, 0.973, 0.979 -> 1.645, 1.452, 1.140, 1.058,
//     1.115, 1.156, longer in every pair: a fifth thread on the four busy cores costs more than the writer's
//     page writes save. table_append_bench on two cores (load 3.6-4.7): the appending thread 147, 228 ->
//     143, 214 ms of processor a pass, its wall time no shorter. (b) Whole reals handed to the held rows'
//     statement as the integers SQLite's numeric affinities make of them (its conversion saved): BeamRowsAppended
//     under callgrind 2,665 -> 2,703 M instructions (the check costs more than the few whole values save). (c)
//     The indexed tables' statements as INSERT OR IGNORE, so that SQLite opens no statement journal for them
//     (the NOT NULL XuatBC they leave to its default makes every statement one that may abort): 2,665 -> 2,601
//     M instructions, 2.4 %, wall within the noise; a failed write would then take the whole transaction back.
//     (d) An indexed table's rows copied from a file of whole records into a table that is not empty (SQLite's
//     transfer of whole records needs an empty table with the same indexes, so it inserts row by row): BeamRows
//     copied into a table holding one row 213-214 ms against 221-225 appended by statement (load 3.2-3.3), no
//     cheaper. (e) Frames' steel texts in 200 turns against one statement (the sqlite3 shell on one core, on the
//     60-storey building's Frames and BangThep, three rounds): 0.22-0.32 against 0.24-0.44 processor-s of the
//     whole shell, the same; the beam table's statements in a database of 16 KiB pages against 4 KiB: user
//     0.09-0.11 against 0.10-0.12 s. What is left there is SQLite's own work a row (in BeamRowsAppended its
//     statement engine alone is 42 % of the instructions, and each value read through the virtual table passes
//     SQLite's column call, context and checks): no lever from the writer's side short of writing fewer rows
//     through SQLite.
//   the records read from the working database's pages (the combination sheet's parts, the long-term forces
//     and the steel sheets): a one-byte varint (a record's serial types) taken before the varint's loop, the
//     reals and most integers by one load and a byte swap instead of a byte at a time. The same values
//     (StoredRows' test now stores integers of every width with either sign). Results the same (30 x 10 x 10
//     by direction and biaxial, 60 x 20 x 20: tables with stored types and rowids, schema, integrity, run
//     files, workbook parts, log lines). Samples of StoredRows::decode, varint and next in
//     the whole run (perf at 999 Hz, one run each taken in turn, load 4.5-4.7): 335 -> 196; workbook (load
//     4.1-4.8, six pairs, within the noise) 0.927, 1.018, 0.933, 0.930, 1.095, 0.933 -> 0.887, 0.965, 0.983,
//     0.937, 1.013, 0.956.
//   the sparse assembly adding each element's 6 x 6 node blocks at their place in the pattern found once
//     (a binary search of the column's node list for each of some 6 million entries before); the
//     subdivision's node and member grids with their cell faces half a cell off the frame's lines (a member
//     one bay long, the cells' side, reached twelve cells with its tolerance margin, now two). Results the
//     same (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20, as above). Taken in turn with main at
//     bed6b69 (load 4.0-5.8, five pairs): stiffness 0.039, 0.047, 0.037, 0.047, 0.029 -> 0.023, 0.030, 0.021,
//     0.019, 0.019; intake 0.119, 0.128, 0.133, 0.123, 0.129 -> 0.153, 0.163, 0.112, 0.115, 0.132 (the grids'
//     change alone, four pairs at load 5.3-5.8: 0.188, 0.155, 0.126, 0.137 -> 0.144, 0.140, 0.108, 0.108);
//     before the solve 0.682, 0.613, 0.651, 0.672, 0.638 -> 0.681, 0.713, 0.602, 0.653, 0.650; the solve
//     2.53-3.26 either way. Timed inside the run (one run each): the member grid 14-17 -> 7-14 ms, the
//     crossing search 17-19 -> 12-13 ms; the rest of the intake: Joints 13 ms, Frames 54-57 ms (SQLite
//     stepping the ID index and its per-call mutex most of it; ordering by rowid instead would save some 12
//     ms of a 60 ms read in the sqlite3 shell, less the 7 ms of reading ID first to prove the order the same).
//   the run again on the working database a first run left (DesignRerun: its result tables full, as when an
//     engineer runs the design a second time). Against a first run (one each, load 5.7-5.9), the second lost
//     about 1.5 s in three places: the copy of the working database the run takes before its first write (to
//     put it back after a cancel; 295 MB page by page through SQLite's backup) 0.02 -> 0.45 s before the
//     intake; the combination step's emptying of its nine result tables 0.02 -> 0.68 s (SQLite as the system
//     builds it clears every freed page, so each went into the journal and the file first); after the
//     workbook 0.01 -> 0.58 s (the member-force report emptying FrameForces, and the commit's removal of the
//     earlier run's files: the kernel's unlink, 0.35 s on one thread). Freed pages no
//     longer cleared on the run's and the report's connections (PRAGMA secure_delete = OFF; every table,
//     run file, workbook part and log line the same as a first run's, 30 x 10 x 10 and 60 x 20 x 20), taken
//     in turn with the code before (load 3.5-7.2, four pairs): the emptying 0.653, 0.846, 1.007, 0.797 ->
//     0.203, 0.179, 0.196, 0.287; whole run 6.94, 7.58, 10.67, 8.38 -> 7.79, 6.97, 8.02, 8.93 (the rest
//     scatters with the load).
//   The stretch before the solve after the name lookups, the assembly's node blocks and the subdivision's
//     grids (above): main at 94a7b04 (with the other steps' changes of the morning) taken in turn with main
//     at 42543fb (load 2.5-6.1, six pairs): before the solve 1.144, 0.866, 0.828, 0.839, 0.690, 0.994 ->
//     0.745, 0.694, 0.799, 0.799, 0.881, 0.685 (means 0.894 -> 0.767);
//     solve 3.478, 3.198, 2.824, 2.774, 2.627, 3.200 -> 3.060, 3.159, 2.828, 2.809, 3.077, 2.986; both together
//     means 3.910 -> 3.754; the steps besides the solve 4.128, 3.698, 3.179, 3.532, 3.482, 4.647 -> 3.648,
//     3.609, 3.193, 3.067, 3.884, 3.498. Timed inside the run (one run, load 3): the pattern and METIS's graph
//     17-20 ms, METIS 327-370 ms, CHOLMOD's analysis 128-149 ms. Measured and not kept: no touching of the
//     factor's memory ahead (the block touched on four threads when the factorization asks for it), switched
//     in one build (load 3.6-8.3, five pairs): METIS 10-30 % faster without the two touching threads beside
//     it (383-590 -> 322-383 ms in three runs), the stiffness 0.029-0.072 -> 0.022-0.041, but the stretch and
//     the solve together 3.901, 3.691, 6.167, 3.511, 3.402 with the touching against 3.789, 4.029, 5.260,
//     3.731, 3.543 without: within the noise, the touching kept. Left: CHOLMOD's analysis with the given
//     ordering transposes the pattern four times (permuting it for the column counts, then again in the
//     postorder for the supernodes); handing it the pattern already permuted with the natural ordering would
//     leave three (the factor's arrays the same, its Perm composed with the given ordering afterwards), some
//     10-15 ms less the permuted copy's making; the load matrix (20-25 ms on the run's thread) could sum its
//     cases side by side, each case's column in its own order.
//   the results workbook's sheet writer: each cell's style attribute (` s="25"`) copied from a table made once
//     instead of formatted (to_chars) for every cell, a row's number formatted only for a cell that carries a
//     reference, a text's ends tested for white space without a call into the locale, and the cell's formatting
//     made part of the walk over the row's cells (always inlined: the compiler called it once a cell, saving
//     and restoring its registers each time). Results the same (30 x 10 x 10 by direction and biaxial, 60 x 20
//     x 20: tables with stored types and rowids, schema, integrity, run files, workbook parts, log lines).
//     bench_xlsx_save SaveRepeatingCombinationSheet under callgrind (the whole program, the sheet's filling
//     included): 10,335 -> 10,061 (the table, the row number, the white space) -> 9,723 M instructions (its
//     wall time on one core scattered 830-1,240 ms from run to run at load 4-5 and showed nothing). Taken in
//     turn with main at 622780b: the first three alone (load 3.9-8.4, six pairs, one disturbed: 14.7 s whole
//     run) workbook 0.826, 0.942, 2.588, 0.978, 0.979, 0.876 -> 0.842, 1.053, 0.836, 0.831, 0.818, 0.907;
//     all four (load 3.8-6.4, six pairs) workbook 1.267, 1.122, 1.249, 1.092, 1.030, 1.046 -> 1.036, 0.838,
//     1.004, 0.797, 1.018, 0.833, its processor seconds 4.31, 3.95, 4.41, 3.75, 3.60, 3.56 -> 3.66, 2.99,
//     3.32, 2.65, 3.67, 2.74; the steps besides the solve 4.38, 3.42, 3.67, 3.80, 3.62, 3.75 -> 3.95, 2.83,
//     3.66, 3.39, 3.40, 3.50.
//   Measured and not kept (the workbook step): the sheets' cell slots in blocks of at most one huge page
//     (2 MB) instead of up to 32 MB, each sheet's last block being half empty on average, and the memory made
//     ready ahead cut from 3 KB to 2.5 KB a report station to match: at 60 storeys the blocks then take 512-518
//     MB, all of it from the 676 MB made ready, against 676 MB made ready and 140 MB more mapped afresh
//     (counted in one run each); taken in turn with main at 50627ee (load 3.2-5.0, eight pairs) workbook
//     0.756, 1.003, 0.794, 0.917, 0.920, 0.749, 0.868, 0.906 -> 0.830, 0.959, 0.777, 0.880, 0.904, 0.911,
//     0.861, 0.933, its processor seconds 2.50-3.63 against 2.68-3.35, peak memory 1,473-1,565 against
//     1,471-1,533 MiB: no gain shown.
//   the member-force report's rows encoded a member at a time: its ID, FRAME and LOAD (the same for its rows of
//     one case) encoded once for them and each row then only its station and forces (RunEncoder, the records
//     byte for byte RecordLayout::encode's), the value conversion inlined into the encoders' loops and rowids
//     below 2^21 written as three bytes at once. Results the same (30 x 10 x 10 by direction and biaxial, 60
//     x 20 x 20: every table's rows with their stored types and rowids, schema and integrity, run files,
//     workbook parts, the log's lines). table_append_bench MemberForceReportWritten under callgrind (one pass,
//     the report's writing and commit): 4,522 -> 4,243 million instructions (the encoding 863 -> 587 million;
//     SQLite's copy, index and commit about 3,500 million either way); timed on one core in turn (load 2.6-6.1,
//     four pairs) 614, 380, 594, 604 -> 374, 353, 372, 653 ms a pass (this machine's speed swung between two
//     bands meanwhile). In the run, the report thread's processor time timed inside it (load 3.7-8.4, six
//     pairs; encoding = its rows less the files' writes and copies): encoding 0.176, 0.168, 0.325, 0.153,
//     0.139, 0.209 -> 0.207, 0.331, 0.133, 0.143, 0.225, 0.173 s, copies 0.18-0.52 either way, CREATE INDEX
//     0.18-0.35 either way: the gain (some 0.03 processor-s) is below what runs on this machine show. Measured
//     and not kept: the index's entries carried in one file with the rows and copied by SQLite's transfer
//     instead of CREATE INDEX (the history's measurement again, SQLite 3.40.1, one core, python's sqlite3 on
//     the same library, four pairs at load 3-5): copy, index and commit 0.867, 1.074, 0.801, 0.862 -> 0.827,
//     0.934, 0.797, 0.944 s, no gain (each entry's insert costs what CREATE INDEX's sort and appends do).
//   the copy of the working database the run takes before its first write made as its file, read 1 MiB at a
//     time through SQLite's own handle of it inside a read transaction (with a rollback journal; page by page
//     through SQLite's backup as before in WAL mode), instead of page by page (two calls into the kernel per
//     4 KiB page). Every table, run file, workbook part and log line of the second run the same as a first
//     run's (30 x 10 x 10, 60 x 20 x 20). Taken in turn with the code before (load 2.1-5.9, six pairs): from
//     the run's start to the intake 0.689, 0.692, 0.647, 0.664, 0.599, 0.593 -> 0.096, 0.092, 0.108, 0.485,
//     0.121, 0.119; besides the solve 5.81, 5.10, 5.21, 6.28, 5.69, 5.58 -> 5.16, 5.09, 5.76, 4.90, 4.91,
//     5.58; whole run 8.99, 7.96, 8.21, 9.96, 8.84, 8.53 -> 8.11, 7.96, 9.11, 8.78, 8.02, 8.58 (the
//     combination step scatters 1.98-3.04 either way).
//   Measured and not kept (the second run): (a) the earlier run's files' cached pages dropped ahead of the
//     commit's unlink (posix_fadvise on a 620 MB file written and synced: 0.02 s, and its unlink after that
//     still 0.18-0.30 s against 0.20 s with the pages cached): the unlink's cost is the file system freeing
//     the file, not its pages. (b) The nine tables emptied in a transaction of their own committed before the
//     step's (a script on the database a 60-storey second run left, the tables refilled from a copy by
//     SQLite's transfer of whole records, one core, two rounds): emptying 0.26-0.30 -> 0.34-0.36 s, refilling
//     1.46-1.59 -> 0.95-1.01 s, the journal 224 MB -> none (pages free when a transaction starts are not
//     journaled when it takes them; pages it freed itself are). Not done: a cancelled step would leave the
//     tables empty, where now nothing of it stays. What the second run still loses against a first: the
//     step's writer journaling the freed pages it takes again (the combination about 0.5-1 s longer), the
//     emptying 0.2-0.3 s, the commit's unlink of the earlier files 0.35-0.48 s.
//   The round's changes together (the stretch before the solve, the member forces in one pass, the
//     combination rows and blocks encoded on the combining threads, the workbook's merged ranges streamed and
//     cells formatted with less work, the report's rows encoded a member at a time, the database copied whole),
//     main at 2b6875b taken in turn with main at 42543fb (load 3.6-4.2, eight pairs): the steps besides the
//     solve 3.796, 3.586, 3.102, 2.926, 3.341, 3.284, 2.982, 3.393 -> 2.865, 3.095, 2.934, 2.819, 3.329, 3.173,
//     2.756, 2.681 (means 3.301 -> 2.957), the solve means 2.986 -> 2.891 (besides 1.02 times the solve, within
//     it in three of the eight runs); before the solve means 0.790 -> 0.655, workbook 1.033 -> 0.843,
//     combination and design 1.250 -> 1.240 (1.02-1.56 from run to run: now the most scattered step).
//   the results workbook step's fresh memory: a small page first touched costs 11-14 us on this machine
//     (a huge page 0.13 ms, 50 times less a byte: 256 MB touched on one core), and the step took 38,000
//     small-page faults (perf, one run): the zip workers' streams and deflate buffers (a stream doubled to
//     8 MB when a part's head came before its first 4 MB piece), the sheets' cell slots in calloc'd heap
//     blocks of 256 KB to 1 MB, the planning's lists, the member-force report's file image. Kept: the zip
//     writer's buffers of megabytes as whole huge pages (ScratchBuffer, from the sheets' prepared memory
//     while it lasts), a stream keeping the room of its huge pages, and a sheet's cell slots past 128 KB
//     going straight to a mapped 2 MB block. Results the same (30 x 10 x 10 by direction and biaxial, 60 x
//     20 x 20: tables with stored types and rowids, schema, integrity, run files, workbook parts, log lines).
//     Page faults of the whole run 62,358, 65,669 -> 38,354, 36,881. Taken in turn with main at 21680fa
//     (load 3.6-4.8, six pairs): workbook 0.676, 0.957, 0.782, 0.835, 1.015, 0.783 -> 0.668, 0.645, 0.824,
//     0.811, 0.732, 0.690 (mean 0.841 -> 0.728), its processor seconds 2.22, 3.30, 2.67, 2.93, 3.53, 2.56 ->
//     2.19, 2.26, 2.82, 2.76, 2.44, 2.33 (mean 2.87 -> 2.47); the steps besides the solve 2.92, 2.84, 3.28,
//     3.39, 3.11, 3.21 -> 2.82, 2.62, 3.09, 3.19, 3.26, 2.67. The glibc setting that advises every arena
//     for huge pages (GLIBC_TUNABLES=glibc.malloc.hugetlb=1, not something a program sets for itself) took
//     the run's page faults from 66,011 to 3,710 in one run each: most of the rest is in the other steps.
//   CHOLMOD's analysis with METIS's ordering given made by its own steps called one by one (elimination tree,
//     postorder, row and column counts, weighted postorder, supernodes), with the permuted upper triangle
//     and its transpose (which it made by four transposes on the run's thread) made from the node lists on
//     three threads, each node's coupled freedoms placed and sorted once (a node's six freedoms take six
//     places in a row); the ordering, column counts, supernodes, their rows, operations and entries the
//     same, array for array (60 x 20 x 20 checked against cholmod_analyze_p in the run; every table, run
//     file, workbook part and log line the same at 30 x 10 x 10, biaxial too, and 60 x 20 x 20). Switched in
//     one build and taken in turn (load 4.9-8.3, eleven pairs): the analysis, timed in the run, 104-160 ms
//     (median 114) -> 58-94 (median 68), shorter in every pair; the step that orders medians 0.541 -> 0.440
//     and from the run's start to the solve 0.753 -> 0.716 (shorter in eight pairs; METIS beside it took
//     289-638 ms either way). Against main with ab.sh (load 4-5, twelve pairs) the stretch before the solve
//     showed it only within its noise (medians 0.647 -> 0.663).
//   the results workbook's lists of megabytes in whole huge pages too (ScratchAllocator: a sheet's merged
//     ranges and their row index, the save's planned rows, filled ranges and their row spans). Results the same
//     (as above). Page faults of the whole run 39,126, 39,837 -> 36,857, 34,243; taken in turn with main at
//     c03da5a (load 5.7-7.3, six pairs): workbook 1.226, 1.229, 0.851, 0.719, 0.947, 0.896 -> 0.889, 0.693,
//     0.703, 1.105, 0.808, 1.158 (mean 0.978 -> 0.893), its processor seconds 3.54, 3.56, 2.72, 2.02, 2.91,
//     3.08 -> 2.88, 2.32, 2.37, 2.56, 2.87, 3.19 (mean 2.97 -> 2.70). Timed inside one run (load 7.4): the
//     save's planning, every sheet's rows and ranges listed 36-41 ms (the long-term forces sheet's and the
//     full combination sheets' 20-40 ms each), their spans' extents 27-33 ms, before the zip starts. Left:
//     the member-force report's thread beside the step took 12,000 small-page faults in one profile (SQLite's
//     page cache of its transaction, which keeps every dirty page, and its file image growing by doubling).
//   the factor's values touched ahead as far as 0.9 N^(1/3) times the matrix's entries (with 15 f + 2 still
//     the limit for a flat frame) instead of 0.6 N^(1/3): at 60 storeys 42 times (1.13 GB) instead of 33
//     (0.87 GB) of the factor's 46 (1.23 GB). Before, the two touching threads were done with the
//     provisional size a third of the way into the ordering and idle until the analysis gave the size, and
//     the last 0.36 GB was touched at the solve's start while its threads waited (perf: page clearing on
//     two to four threads from the analysis's end to 0.15-0.2 s into the solve); now about 0.1 GB is left
//     for then. Fifteen regular frames of 3 to 100 storeys: the estimate 0.6-1.35 times their factors (it
//     was 0.6-1.16, mostly 0.7-0.9). Every table, run file, workbook part and log line the same (30 x 10 x
//     10, biaxial too, 60 x 20 x 20). Switched in one build on the code before the analysis above (load
//     1.5-5, ten pairs): the solve 3.137, 2.839, 2.737, 2.986, 3.956, 3.690, 3.828, 3.819, 4.154, 3.243 ->
//     2.764, 2.856, 2.638, 2.881, 3.621, 3.785, 3.577, 3.501, 3.798, 3.029 (shorter in eight; mean 0.19 s
//     less); taken in turn with main at 5d5be4a (load 4.9-7.4, eight pairs): the solve 4.042, 2.970, 2.822,
//     2.911, 2.834, 2.789, 2.782, 3.072 -> 2.785, 3.118, 2.825, 2.683, 3.326, 2.743, 2.738, 2.828 (medians
//     2.873 -> 2.805), the stretch before it medians 0.668 -> 0.605, whole run 5.853 -> 5.681.
//   the combination step's computing threads copying and clearing less: the combination file's block encoded
//     into room that is not cleared first (the encoder sets aside room for the most a block can take, some 14
//     KB an element, and a string's growth zero-filled all of it), the short texts (combination and kind
//     names into records, file blocks and rows; about 36 million copies at 60 storeys) copied inline instead
//     of by a memcpy call each, and the step's thread woken at the writer's last turn only, not after each of
//     its turns while it waits for the last rows. Results the same (30 x 10 x 10 by direction and biaxial,
//     60 x 20 x 20: tables with stored types and rowids, schema, integrity, run files, workbook parts, log
//     lines). Under callgrind (the 30-storey run): memset 240.9 -> 131.0 and memcpy 359.9 -> 275.1 million
//     instructions, the block encoding 267.8 -> 291.4 (the copies now inline), TinhToHopNoiLuc 214.2 ->
//     219.6. combination_bench EncodeCombinationBlocks on one core (128 blocks, taken in turn, load 6.3-6.5):
//     203, 212, 212 -> 188, 175, 179 us; the inline copies alone (load 7.4-8.0): CombineElements 437, 431,
//     423 -> 471, 432, 376 us, the encoding 193, 191, 176 -> 187, 183, 170 us. Taken in turn with main at
//     21680fa (ab.sh, load 3.4-4.6, eight pairs): combination and design 1.481, 0.974, 1.048, 0.996, 0.966,
//     0.972, 1.519, 0.989 -> 1.061, 1.433, 1.201, 1.007, 1.518, 0.981, 0.948, 1.067, its processor seconds
//     5.05, 3.67, 4.05, 3.75, 3.68, 3.61, 4.68, 3.74 -> 4.01, 4.51, 4.08, 3.71, 4.76, 3.65, 3.63, 3.57, the
//     steps besides the solve 3.211, 2.576, 2.875, 2.690, 2.572, 2.553, 3.010, 2.425 -> 3.108, 3.064, 2.671,
//     2.745, 3.106, 2.601, 2.403, 2.631: within the noise (about 0.1 processor-s of the step's 3.6-5).
//     Where the step stands at low load (perf, one run at 999 Hz, load 2.0, and one at 499 Hz with dwarf call
//     chains, load 1.2): the writer thread is busy 94 % of the step and finishes alone for 0.55 s after the
//     three combining threads (0.92 s of combining against 1.45 processor-s of writing); its time: the
//     indexed tables' statements about 38 %, the combination records' copies 25 %, Frames' steel texts 14 %
//     (0.2 s, all in its last turns: it had no idle moment before), the kernel taking its pages 10 %. There
//     only less SQLite work on the writer shortens the step; at load 3.5 and above the combining threads
//     slow down and the step is balanced again. Its time comes in two bands with the same build, 0.92-1.08
//     s at 3.3-4.1 processor-s and 1.3-1.75 s at 4.1-5.4 (in profiles of the slow band the writer took 1.5-1.8
//     times the samples for the same statements: SQLite 433 against 245, pwrite 170 against 95, pread 73
//     against 18). Measured and not kept: (a) the combination file written by a writer of its own that takes
//     each block's buffer over and writes about a megabyte of blocks by one writev, instead of copying them
//     into the file's pending megabyte: one core, 128 blocks encoded and written (load 6.0-7.5, three pairs)
//     419, 604, 580 -> 439, 591, 626 us; in the run (perf, load 4.8-7.5) the combining threads' memmove
//     samples 246-307 -> 178-214 but the block encoding's 124-131 -> 216-232 (its stores now into buffers a
//     different core read last), no gain. (b) The workbook's combination sheet readers started once the
//     writer has written its last rows instead of once the last element is combined (switched in one build,
//     load 4.0-5.6, seven pairs): combination and design 1.038, 1.042, 1.455, 1.441, 1.081, 1.486, 0.916 ->
//     0.945, 1.075, 1.406, 1.604, 0.948, 1.305, 1.122 (the slow band stays without the readers: it is the
//     machine's), workbook mean 0.824 -> 0.985, the steps besides the solve mean 2.962 -> 3.066.
//   the load matrix's member-load records worked out (element, axes, fixed-end forces, their global node
//     loads) on the step's threads, a piece of 4,096 records each, and added in the records' order on the
//     run's thread (76,860 records in the first case at 60 storeys): every table, run file, workbook part and
//     log line the same (30 x 10 x 10, biaxial too, 60 x 20 x 20). Taken in turn with the code before it (load
//     3.7-4.7, six pairs): the load matrix step 0.022, 0.023, 0.020, 0.019, 0.020, 0.020 -> 0.011, 0.015,
//     0.012, 0.014, 0.013, 0.013 s; from the run's start to the solve 0.679, 0.628, 0.508, 0.542, 0.519, 0.505
//     -> 0.546, 0.593, 0.533, 0.548, 0.553, 0.535 (within the noise). What is left of it is the reading of
//     the files and the node names' lookup. An element's axes are worked out for each of its records rather
//     than kept as the one-thread step kept them (a cache on every thread would be 8 MB of fresh pages).
//   the results workbook save's planning (before the zip starts, all of it waited for): each sheet's rows
//     and its filled ranges listed as two tasks side by side, the rows looked up where they lie instead of
//     stepping the sheet's row range (which looked for each twice), and the filled ranges, nearly in order,
//     put in order by moving the few out of place instead of a merge sort (its buffer of megabytes fresh
//     memory); the same order (a test merges ranges far out of order too). Results the same (as above).
//     Timed inside the run, the old and the new way switched in one build and taken in turn (load 5-6, five
//     pairs): the listing 39.6, 51.5, 43.9, 41.7, 54.0 -> 35.0, 28.9, 27.5, 23.5, 23.9 ms; the spans' extents
//     after it 24-42 ms either way. ab.sh against main at af0349a (load 3.8-4.3, six pairs): workbook 0.685,
//     1.126, 0.929, 0.723, 0.736, 0.676 -> 0.726, 0.776, 0.713, 0.642, 0.637, 0.614 (mean 0.813 -> 0.685),
//     its processor seconds 2.36, 3.90, 2.46, 2.23, 2.62, 2.22 -> 2.44, 2.70, 2.39, 2.18, 2.20, 2.20; the
//     steps besides the solve 4.06, 3.57, 3.33, 3.15, 2.98, 3.12 -> 2.92, 3.34, 2.86, 2.88, 2.72, 2.52
//     (mean 3.37 -> 2.87; the solve's mean 3.12 -> 2.94).
//   the member-force step and the displacement files ("mid"), results bit for bit the same: (a) each element's
//     k T u worked out, in every case, from the 40 entries of the local stiffness's form (a table shared with
//     localStiffness; each alone in its block of three columns, so each entry of k T is one product; the
//     loops unrolled) instead of k T in full (432 products) times u; a term left out is a zero, which never
//     changes a sum that starts at +0 (cosines or displacements that are not finite take the full products);
//     (b) the stations' forces rounded two at a time (the divisions, a tenth of the step, in pairs); (c) the
//     report rows' single precision taken where the rows are made instead of converting every station; (d)
//     the member loads read and grouped, the stations and stretches laid out on a thread started when the
//     factor stands (0.01 s of the run's thread alone before the elements; 0.07 processor-s there, a new
//     thread's fresh memory, while the triangular solves leave processors idle); (e) the four displacement
//     files written side by side (measured and not kept: taken in turn, load 3.5-5.1, four pairs, the step
//     0.010, 0.011, 0.011, 0.009 s (processor 0.017-0.023) -> 0.008, 0.010, 0.017, 0.023 (0.020-0.074), the
//     new threads' fresh memory costing more than the side by side saves); (f) values of a few bytes appended
//     to the encoded blocks byte by byte instead of by a library call each (memmove and put 74 -> 35 samples
//     of the step at 999 Hz, one profile each, load 4.5). solver_bench MemberForceStep/30/15 with (a) as
//     zeros left out at run time, (b) and (c) (load 4.8-5.8, three pairs): 68.0, 62.1, 75.5 -> 50.1, 58.2,
//     61.2 ms; k T u in the run's profile 82 samples of the step's 671 -> 11-19 of 412-645 with the form.
//     Taken in turn: against main at 21680fa with (a) as zeros left out and (d) (load 3.4-4.8, six pairs)
//     mid 0.164, 0.155, 0.188, 0.194, 0.177, 0.233 -> 0.128, 0.158, 0.183, 0.150, 0.162, 0.156; against main
//     at 9136104 with (a)-(e) (load 3.8-5.0, six pairs) mid 0.176, 0.165, 0.149, 0.149, 0.142, 0.163 ->
//     0.322, 0.137, 0.120, 0.196, 0.108, 0.119 (medians 0.156 -> 0.128), its processor seconds 0.647, 0.597,
//     0.566, 0.562, 0.535, 0.606 -> 1.038, 0.519, 0.463, 0.682, 0.400, 0.462, the solve 2.975, 2.682, 2.548,
//     2.475, 2.469, 2.507 -> 3.198, 2.739, 2.505, 2.420, 2.527, 2.549 (the same). At load 6.5-8 (six pairs)
//     nothing showed through the scatter. What the step spends now (profile, load 4.5): the member-force
//     files' writes on the run's thread (copies into the page cache, a sixth to a fifth of the step), the
//     blocks' encoding, the stations (TinhMCPhanBo for the self-weight), the report rows. Left: at the end of
//     the solve the forward substitution's last 0.04 s runs on the run's thread alone and the backward one's
//     first 0.035 s on one fresh thread while the run's thread waits (each phase starts threads anew).
//     As landed ((a)-(d), (f)) against main at 7ff3a61 (load 4.1-5.0, six pairs): mid 0.145, 0.163, 0.201,
//     0.165, 0.178, 0.179 -> 0.113, 0.114, 0.120, 0.312, 0.271, 0.133; the member-force step alone (log,
//     load 3.5-5.1, four pairs) 0.206, 0.160, 0.163, 0.205 (processor 0.606, 0.600, 0.603, 0.748) -> 0.131,
//     0.125, 0.165, 0.103 (0.513, 0.488, 0.641, 0.409). The slow runs (0.18-0.31) are the kernel's: in a
//     profile of one, the page-cache copies of the files' writes and the page faults took three to four
//     times their samples of a usual run, the program's own work the same (the runs before show them too).
//   Measured and not kept (the workbook step): (a) ISA-L's level 0 for the workbook's parts (bench_xlsx_save
//     Isal on one core, load 7): 69.9 ms against 73.9 at level 1, into 18.4 % of the XML against 14.6 %. (b)
//     The drawing database's connection with a page cache of 64 MB for the file it writes, or of 256 MB for
//     the working database it reads (DrawingDatabase, two pairs each, load 4.2-5.1): 215-219 against 216-218
//     ms a pass, and 213-214 against 218-221: within the noise. (c) GLIBC_TUNABLES=glibc.malloc.hugetlb=1
//     (see above) is what the rest of the run's small-page faults would take: the member-force report's
//     thread beside the workbook still takes about 11,000 (SQLite's page cache of its transaction, its file
//     image's growth), the sheets' threads about 6,000 (small heap blocks, huge pages the system could not
//     give at once: thp_fault_fallback about 230 a run on this machine, whose page cache holds most memory).
//     Main at d070410 against main at 21680fa (every change landed so far this round; load 4.0-5.2, six pairs):
//     workbook 0.791, 0.608, 0.690, 0.855, 0.793, 0.704 -> 0.571, 0.534, 0.656, 0.515, 0.731, 0.616 (mean
//     0.740 -> 0.604), its processor seconds mean 2.43 -> 2.07; the steps besides the solve 3.42, 2.47, 2.66,
//     2.51, 3.39, 2.72 -> 2.18, 2.18, 2.84, 2.16, 2.94, 3.02 (mean 2.86 -> 2.55), the solve's mean 2.66 -> 2.71.
//   Measured and not kept (the combination step's SQLite writer, main at eff9e3c): each file of whole records
//     written by the thread that hands its rows over (the step's thread, in TableAppender's finishImage; the
//     file removed with its rows when they are dropped unwritten) instead of by the writer, which then only
//     attaches and copies it. The new reason to try it again: at low load the writer finishes alone (in one
//     profile at load 4.0, 999 Hz, a step of 1.67 s: the writer busy 99 % of it and alone for its last 0.76
//     s; of its samples SQLite's own functions 70 %, pwrite of the database's pages 11 %, pread 3.5 %, the
//     files' write 2 %). Results the same (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20: every table's
//     rows with their stored types and rowids, schema and integrity, run files, workbook parts, the log's
//     lines). In profiles taken in turn (999 Hz, load 4.3-5.1, three pairs) the writer's samples in the step
//     1110, 929, 899 -> 858, 922, 903, of them in the files' write 72, 33, 27 -> 0; the step 1.177, 0.997,
//     0.967 -> 0.932, 1.154, 0.975. ab.sh, taken in turn (load 3.8-6.6, eleven pairs): combination and design
//     0.883, 1.161, 1.300, 1.008, 0.970, 1.022, 1.171, 1.539, 1.396, 0.905, 1.129 -> 0.894, 1.313, 1.574,
//     1.554, 1.478, 0.984, 1.348, 1.439, 1.273, 0.961, 1.412 (longer in eight; medians 1.129 -> 1.348), the
//     steps besides the solve means 2.706 -> 2.986 (in the first six pairs the solve, which the change does
//     not touch, was longer too: the machine's noise is larger than the 0.03-0.07 processor-s moved). As
//     before, what the writer saves the step's thread pays where it prepares and hands over the elements'
//     rows (the write's copy of 20-30 MB a file into fresh page-cache pages); no gain shown.
//   the factorization's permuted copy of the matrix (its preparation, on the run's thread at the solve's
//     start while the other cores wait): A's columns shared among the step's threads in runs of about equal
//     entries, each run counting and then placing its entries from offsets of its own (the same arrays as
//     one pass, checked at 60 storeys and in every solver test), and the copy's 40 MB mapped for huge pages
//     instead of 10,000 fresh small pages from the heap. Every table, run file, workbook part and log line
//     the same (30 x 10 x 10, biaxial too, 60 x 20 x 20). Timed in the run, taken in turn with the code
//     before it (load 3.9-6.8, six pairs): 99.2, 44.3, 40.3, 42.5, 19.3, 39.7 -> 93.8, 17.2, 22.7, 15.8,
//     11.3, 22.1 ms (of which the passes over A 20-25 -> 7-9 ms, the rest the first touch of the copy's
//     pages, which varies most); the solve 3.361, 2.601, 2.864, 2.682, 2.731, 2.680 -> 3.380, 2.627, 2.717,
//     2.588, 2.600, 2.729 (within the noise).
//   the C library's allocator told to advise its memory for huge pages (GLIBC_TUNABLES glibc.malloc.hugetlb=1:
//     its blocks mapped on their own, the heap's growths past the program's first reservation), which it
//     reads only at a process's start: the program and the benches start themselves again once with it
//     (about 20 ms more at the start). One binary switched by the environment (hugetlb=0 keeps the old
//     start), main at 9136104 and the workbook's changes (load 4.5-5.3, five pairs): besides the solve 3.341,
//     2.940, 3.624, 2.594, 2.794 -> 2.852, 2.637, 2.422, 2.568, 3.429 (mean 3.06 -> 2.78), member forces
//     0.14-0.54 -> 0.10-0.13, combination 1.15-1.65 -> 0.98-1.52, workbook within the noise, the solve
//     3.10 -> 3.03 (mean), peak memory 1.45-1.52 -> 1.50-1.64 GB. On main at 21680fa (load 3.9-6.1, four
//     pairs) besides 3.03 -> 2.82 (mean), the workbook 0.82 -> 0.63.
//   The stretch before the solve after the round's four changes to it above (the analysis's steps, the
//     factor touched ahead further, the load matrix's records, the permuted copy; with the other steps'
//     changes of the same day), main at 1085435 taken in turn with main at 21680fa (ab.sh, load 3.8-4.7,
//     seven pairs): from the run's start to the solve 0.711, 0.601, 0.815, 0.782, 0.725, 0.814, 0.676 ->
//     0.525, 0.529, 0.736, 0.578, 0.670, 0.633, 0.566 (shorter in every pair, medians 0.725 -> 0.578), the
//     step that orders medians 0.521 -> 0.396; the solve medians 2.916 -> 2.847; the steps besides the solve
//     medians 3.192 -> 2.881; whole run 6.108 -> 5.794.
//   the round's changes together (main at 412df75) against main at 21680fa, taken in turn, seven pairs at load
//     0.5-2.5: the whole run 6.329, 5.909, 6.204, 5.907, 5.713, 5.887, 5.982 -> 5.656, 5.565, 5.436, 5.583,
//     5.313, 5.037, 5.165; the solve 2.828, 2.811, 2.888, 2.859, 2.845, 2.790, 2.770 -> 2.733, 2.780, 2.698,
//     2.778, 2.753, 2.693, 2.835; besides the solve 3.501, 3.098, 3.316, 3.048, 2.868, 3.097, 3.212 -> 2.923,
//     2.785, 2.738, 2.805, 2.560, 2.344, 2.330 (means 3.163 -> 2.641: 1.12 -> 0.96 times the solve, within it
//     in three of the seven runs); before the solve 0.61-0.94 -> 0.52-0.68, member forces 0.15-0.22 ->
//     0.10-0.11, combination 0.97-1.47 -> 0.97-1.48, workbook 0.72-0.99 -> 0.55-0.67; peak memory 1.49-1.52
//     -> 1.50-1.52 GB. Four pairs at load 3.9-4.3: besides 4.702, 3.328, 3.119, 3.102 -> 2.893, 2.864, 2.528,
//     2.490 against the solve 2.768, 2.805, 2.772, 2.806 (within it in two).
//   Measured and not kept (the combination step's two bands with one build, 0.9-1.25 s and 1.4-1.9 s): what sets the
//     band, looked for in the run's files, their write-out and the system's memory. Runs of both bands profiled
//     (perf at 999 Hz with every switch and balance_dirty_pages, /proc/vmstat before and after; load 2-5): no
//     dirty-page throttling (no balance_dirty_pages event; the dirty pages' peak 390-430 MB against a threshold of
//     4.6 GB), no reclaim (pgscan and pgsteal 0), no compaction (compact_stall 0), no huge page refused
//     (thp_fault_fallback 0, 1,181-1,221 given either way), 0-9 major faults. The run's files not handed to the disk
//     during the run (switched in one build, eight pairs, load 3.6-4.3): the step 1.177, 1.666, 1.148, 1.553, 1.201,
//     1.146, 1.590, 1.394 with the write-out against 1.150, 1.581, 1.554, 1.589, 1.459, 1.059, 1.187, 1.135 without
//     (both bands either way), the steps besides the solve 2.72-3.29 against 3.16-3.95 (the commit then waits for
//     the files). The step's writer does the same in both bands: 16,100-17,100 page writes (218-222 MB) and
//     2,000-4,500 page reads of the database, 100-101 page faults, never off its processor for more than 0.011 s, on
//     any of the four cores; in the slow band its SQLite code takes 1.5-1.9 times the samples (one run of each:
//     1,218 against 666), its kernel time 1.1-1.25 times, the combining threads 1.0-1.1 times theirs. Timed inside
//     the run (for measuring only; twelve runs, load 3.5-4.3): the writer's 2,730 turns 0.83-0.89 s in the fast band
//     against 1.21-1.41 s in the slow, every turn slower (the long-term table's turns, tenth and median, 107-113 and
//     123-134 us against 142-180 and 200-225 us), while a loop on registers alone in each turn ran at one speed
//     (1.91-2.03 against 1.97-2.15 ns a step); a chase of dependent loads through 16 MB of the writer's own memory
//     every tenth turn (twelve runs, load 4.8-5.4) 212-249 ns a load in the fast band against 252-390 ns in the slow
//     (through 512 KB 121-146 against 148-179). SQLite alone shows the same two bands: 300,000 rows inserted into a
//     table with two indexes (python's sqlite3, a 16 MB cache, one core, nothing of the run beside it) took
//     1.50-1.77 s for minutes and then 0.94-1.18 s for minutes, switching back and forth with nothing in this
//     machine changed (load 2.4-4.2), while a chase through 16 MB on the same core moved only from 152-180 to
//     137-168 ns; copies streaming through memory on one to four other cores, or a chase through 32 MB beside it,
//     did not bring the slow band (1.01-1.34 s against 1.00-1.17 alone, taken in turn; in one round all were slow,
//     alone too). The band is the speed the virtual machine's processor gives SQLite's code at the time (most likely
//     the host's core shared with another guest), which the writer, the step's pace, feels most: not the run's
//     files, their write-out or its page cache, nor anything of the program's. In two member-force steps of the slow
//     band (0.19-0.20 s against 0.13) every thread's own work took about 1.4 times its samples, as did the run's
//     thread's page-cache copies.
//   the sparse solver's library (CHOLMOD with its BLAS and METIS, loaded on a thread held to one processor)
//     loaded on a thread of its own from the moment the nodes are read, while the run's thread reads the
//     members alone, instead of where the step that orders first asks for it (the run's thread waited for
//     the loading there: 13-17 ms at load 3-4, 50 ms in one run, timed inside the run), when the nodes leave
//     the sparse solver in question (the band's operations with a half band as wide as the equations reach
//     the threshold). Results the same (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20: tables with
//     stored types and rowids, schema, integrity, run files, workbook parts, log lines). Taken in turn with
//     main at 4dd29d7 (eight pairs, load 3.2-5.9): the step that orders ("Khởi tạo vecto tải" to "Lưu trữ
//     vecto tải") 0.489, 0.352, 0.355, 0.450, 0.352, 0.430, 0.407, 0.511 -> 0.327, 0.335, 0.368, 0.338,
//     0.339, 0.504, 0.413, 0.335 (medians 0.419 -> 0.339); the intake 0.100-0.194 -> 0.106-0.212 (the same);
//     before the solve 0.724, 0.519, 0.580, 0.635, 0.515, 0.665, 0.569, 0.808 -> 0.505, 0.511, 0.592, 0.512,
//     0.519, 0.804, 0.612, 0.526 (medians 0.608 -> 0.523). Measured and not kept: the loading started once
//     the members are read, beside the subdivision (three pairs, load 3.2-3.9): intake 0.107, 0.103, 0.154
//     -> 0.159, 0.147, 0.132 (the loader's mappings and its processor beside the subdivision's four threads).
//     Again as landed (ab.sh against main at 4dd29d7, eight pairs at load 2.6-4.5, one run of each side
//     disturbed: whole run 9.8 and 10.4 s, left out): the step that orders 0.447, 0.363, 0.382, 0.365, 0.354,
//     0.336, 0.338 -> 0.315, 0.340, 0.342, 0.342, 0.344, 0.330, 0.323; before the solve 0.627, 0.512, 0.550,
//     0.537, 0.527, 0.495, 0.491 -> 0.483, 0.513, 0.501, 0.517, 0.524, 0.495, 0.484 (medians 0.527 -> 0.501);
//     the steps besides the solve 2.07-2.29 -> 2.08-2.62 (the combination step's two bands either way).
//     The loading so started for every model of 453 nodes or more slowed a band model's intake: 30 x 10 x
//     10 (three runs each, load 2.6-3.3) intake 0.017-0.024 -> 0.026-0.049 s, from the run's start to the
//     solve 0.048-0.122 -> 0.055-0.072 (its ordering needs no library). It is now started only when the
//     band of the nodes' fullest level (a column joins a node to the node above it; the estimate is exact
//     for a regular frame) would weigh the sparse solver: 30 x 10 x 10 intake 0.017-0.018 s, the same as
//     before (three runs, taken in turn with the two above). Measured and not kept: the loading thread held
//     off the run's thread's processor of the moment (sched_getcpu) instead of on the first one allowed
//     (four pairs at load 2.9-3.9: intake 0.177, 0.111, 0.171, 0.130 -> 0.109, 0.180, 0.125, 0.161).
//     As landed, against main at 4dd29d7 on a busier machine (ab.sh, eight pairs at load 2.6-5.2, three
//     runs disturbed: whole run 7.3-11.9 s): before the solve 0.924, 1.220, 0.652, 0.533, 0.696, 0.985,
//     0.672, 0.523 -> 1.405, 0.672, 0.678, 0.549, 0.696, 0.528, 0.682, 0.532 (medians 0.684 -> 0.675), the
//     steps besides the solve 3.080, 3.566, 2.845, 2.457, 3.097, 2.889, 2.952, 2.547 -> 5.875, 2.796, 2.558,
//     2.690, 5.316, 3.149, 2.805, 2.298: the 0.015-0.05 s the run's thread no longer waits for the library
//     is within this machine's noise at such loads.
//   Measured and not kept (the intake): Frames' rows (76,860) read beside the nodes on threads of their own,
//     each through a read-only connection without the engine's lock per call and a 512 KiB page cache, in
//     ranges of IDs in the order of Frames' ID index (the ID at each part's share of the rows, where the row
//     before it has a smaller ID), each row taken as DocPhanTu takes it but for its end nodes (found by name
//     on the run's thread afterwards; any row with a question, a row without an ID or any failure left the
//     rows to DocPhanTu). Timed inside the run (one run each, load 2-3.8): three parts 16-58 ms each (0.7-1.4
//     us a row, against 0.68 us a row on the run's thread alone, whose connection holds the pages), the
//     bounds 3-12 ms, the members' room (10 MB of fresh memory) 1-20 ms; the run's thread read the nodes in
//     15-29 ms (13 alone) and then waited 24-50 ms, against 52 ms reading the members itself; two parts: the
//     nodes 16-44 ms and the wait 22-48; one part beside the nodes: the part 49-80 ms, the nodes 17-32 and
//     the wait 25-66. Intake by the log 0.089-0.164 against 0.100-0.154: no gain. (The reading in parts was
//     measured before with LIMIT and OFFSET and connections locked per call: the same.) Where the stretch
//     before the solve goes now (perf at 999 Hz, load 3): intake 0.16 s on the run's thread alone but for the
//     subdivision's searches (Frames 0.05, Joints 0.013, the subdivision 0.035: its member grid 6-11 ms and
//     Frames' copy into DsPhanTuGoc 1-13 ms of fresh memory, serial); the step that orders 0.49 with the two
//     touching threads busy from its start to 0.85 s and one core idle from the load files' end (0.35 s) to
//     METIS's end (0.6 s).
//   Measured and not kept (the results workbook step's idle processors, main at 4dd29d7). Where they idle
//     (perf, processor samples and switches, nine runs at load 2.3-4.8): (a) while the sheets are built the
//     run's thread waits for them, 0.1-0.25 s with one of the four cores idle beside the two sheet workers
//     and the member-force report's thread (in one profile 0.53 of the step's 2.69 processor-s of room idle;
//     which sheet comes last varies: the long-term forces, the column steel or the combination sheet); (b)
//     after the compressing the save waits 0-0.17 s (timed in the run) for the bare template's flush and
//     rename, whose fsync waits for the disk's cache flush of the run's files on their way to it (0.55 s
//     for one flush in a trace; the drawing database's flush waits for the same), then 0.003-0.03 s for the
//     workbook's own flush; (c) the run's end after the workbook: the workbook's memory given back (5-14
//     ms on the run's thread), the commit's flushes. The 0.1 s with only the drawing database busy between
//     the save's planning and the compressing, seen in one profile of the round, did not come again. Tried,
//     the results the same (30 x 10 x 10 by direction and biaxial, 60 x 20 x 20: tables with stored types
//     and rowids, schema, integrity, run files, workbook parts, log lines): (a) the run's thread, while the
//     sheet it waits for is not ready, building the next sheet of the workers' list itself (as a worker
//     does, on a read-only connection of its own): the step's idle room 0.53 -> 0.26 processor-s (one
//     profile each), the sheets all taken sooner, but the save longer by about as much (the member-force
//     report's thread, 0.45-0.55 processor-s of one chain from the step's start that ends 0.02-0.04 s before
//     the compressing in both profiles, then takes its processor from the save): taken in turn (ab.sh, load
//     3.4-5.1, eight pairs) workbook 0.634, 0.692, 0.683, 0.660, 0.732, 0.625, 0.666, 0.687 -> 0.603, 0.775,
//     0.610, 0.668, 0.711, 0.717, 0.612, 0.706, the steps besides the solve 2.286, 2.417, 2.745, 2.848,
//     3.093, 3.052, 2.679, 2.517 -> 2.421, 2.981, 2.848, 3.133, 2.556, 2.617, 2.979, 2.757; fourteen more
//     pairs (load 2.3-5.3) from the step's start to the sheets all taken 0.184, 0.241, 0.287, 0.236, 0.273,
//     0.176, 0.416, 0.597, 0.204, 0.188, 0.216, 0.211, 0.235, 0.249 -> 0.155, 0.148, 0.252, 0.163, 0.142,
//     0.151, 0.417, 0.195, 0.240, 0.138, 0.219, 0.171, 0.212, 0.285, the save after them 0.517, 0.471, 0.427,
//     0.439, 0.395, 0.512, 0.406, 0.404, 0.358, 0.354, 0.400, 0.441, 0.435, 0.454 -> 0.539, 0.607, 0.390,
//     0.498, 0.437, 0.544, 0.319, 0.526, 0.381, 0.366, 0.514, 0.421, 0.527, 0.499; workbook means of all 22
//     pairs 0.687 -> 0.675 (shorter in twelve, median difference 0.01 s). (b) The save waiting only for the
//     bare template's rename, the template's folder flush and the removal of its private folder left to its
//     thread (StagedFile's commit in two steps): the wait and the workbook's flush together 0.010, 0.135,
//     0.017, 0.028, 0.031, 0.019 -> 0.053, 0.046, 0.026, 0.012, 0.052, 0.015 s (one build switched, six
//     pairs at load 3.4-5.6): the workbook's own flush then waits for the same cache flush of the disk.
//     What the step is now: about 2.15 processor-s in 0.55-0.7 s on the four cores (the compressing about
//     0.8, the member-force report 0.45-0.55, the drawing database 0.35, the sheets 0.4), so at most
//     0.05-0.07 s is left to pack; its disk waits are the writeback's (the run's files on their way to the
//     disk when its flushes come), not its own.
//   the combination step's transaction's pages held up to 4 MiB before they reach the file and written in
//     the order of their offsets, each run of following pages in calls of up to 124 KiB (GatheredPageWrites.h;
//     before, only pages that came at following offsets were gathered): the cache gives up the pages of the
//     growing tables in turn, so 8,500 of the writer's 11,630 calls for its 54,400 pages wrote one or two
//     pages; now 3,108 calls (908 of one or two). The two runs' calls replayed into a new file on one core
//     (five pairs, load 2.6): 0.076-0.079 -> 0.050-0.052 s; the writer's samples in pwrite in one profile
//     each (999 Hz, load 2.6) 159 of 1,299 -> 76 of 861. Results the same (30 x 10 x 10 by direction and
//     biaxial, 60 x 20 x 20: every table's rows with their stored types and rowids, each index's order,
//     schema and integrity of the working and drawing databases, run files, workbook parts, the log's
//     lines). Taken in turn with main at 4dd29d7 (ab.sh, load 2.3-4.5, eight pairs): combination and design
//     0.981, 1.525, 1.303, 1.562, 1.181, 1.578, 1.419, 1.131 -> 1.240, 1.269, 1.178, 1.109, 1.502, 1.844 (a
//     disturbed run: solve 4.36), 1.149, 1.462; the steps besides the solve 2.455, 2.976, 3.042, 3.201,
//     2.880, 3.334, 2.870, 2.423 -> 2.628, 2.725, 2.639, 2.657, 3.072, 3.704, 2.674, 2.876 (the gain, some
//     0.025 s of the writer's, is below the step's scatter). What the writer does in the step, timed turn by
//     turn (thread processor time, 60 x 20 x 20, load 2.3-5): copies of the combination records 0.33-0.68 s
//     (nine turns), BangTaiTrongDaiHan 0.12-0.22, Bangkqthepdam 0.09-0.16, the three column tables 0.14-0.26,
//     BangThep 0.03-0.06, Frames' texts 0.16-0.26; in the slow band (the same statements taking 1.5-1.9
//     times the processor time) the writer has no idle moment until the combining is done, so Frames'
//     texts (0.16-0.22 s) are all set in its last turn, which is most of its 0.35-0.5 s alone at the end.
//     Checked and found not to be levers: the design tables' rows come in the order of their index (ID never
//     falls from one row to the next), so every index entry goes at the index's end; the combination
//     records' copy is SQLite's transfer of whole records (its plan: NewRowid, RowData, Insert with the
//     append flag); the pages read back during the step (cache misses) 3,400-4,800 of 4 KiB, mostly Frames'
//     and BangThep's for the texts' update; every one of the 54,400 pages written is given up by the cache
//     before the commit, each once. Measured and not kept: the held rows handed to the writer 1,024 rows a
//     statement instead of 256 (its write calls 16,500 -> 14,100, its turns a quarter, its processor time by
//     statement kind within the bands' scatter); the connection's temporary storage in memory (Frames'
//     update materializes its join, which spilled 654 pages to a temporary file in a slow run's last turn;
//     the update alone on a copy of the 60-storey database, one core, four pairs: 0.16-0.22 s with the
//     temporary file against 0.19-0.33 s in memory);
//     Frames rebuilt instead of updated (its rows with their new texts into a temporary table, the table
//     emptied and the rows inserted again with their rowids): 0.49-0.59 s against 0.19-0.21 s.
//   the round's changes together (main at a911cca: the sparse solver's library loaded during the intake, the
//     combination step's pages written in the order of their offsets) against main at 4dd29d7, taken in turn,
//     eight pairs at load 0.0-2.7: the whole run 6.270, 4.942, 5.227, 5.066, 5.131, 5.403, 5.219, 5.443 ->
//     4.829, 5.149, 5.001, 4.984, 5.493, 4.913, 5.295, 5.209; the solve 3.490, 2.652, 2.612, 2.675, 2.658,
//     2.789, 2.719, 2.709 -> 2.599, 2.608, 2.645, 2.683, 2.757, 2.680, 2.854, 2.784; besides the solve 2.780,
//     2.290, 2.615, 2.391, 2.473, 2.614, 2.500, 2.734 -> 2.230, 2.541, 2.356, 2.301, 2.736, 2.233, 2.441, 2.425
//     (within the solve in six of eight runs -> in all eight, besides / solve medians 0.93 -> 0.87); before
//     the solve medians 0.613 -> 0.516; the combination step 0.96-1.34 -> 0.94-1.24 (its two bands are the
//     machine's, above); workbook 0.54-0.69 -> 0.60-0.73. Eight more pairs at load 1.2-3.8: besides within the
//     solve in all eight runs of either build (medians 0.83 and 0.83). Over the day's 27 runs of main at
//     a911cca or at 15acc40 (load 0-3.8) besides the solve was within the solve in 23, the four others in one
//     stretch of slow-band runs (besides / solve 1.01-1.12, the combination step 1.32-1.41).
#include "analysis/TzkAnalysis.h"
#include "analysis/design/DrawingDatabaseExport.h"
#include "bench/ProgramHeapBenchmarkMain.h"
#include "bench/design/DesignBuilding.h"
#include "platform/ui/RecordingNotifier.h"
#include "shared/db/Connection.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>
#include <time.h>

namespace {

constexpr double kBay = 6.0, kStorey = 3.3;

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Workspace {
    Workspace() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kp-design-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        dir = pattern;
    }
    ~Workspace() {
        std::error_code ec;
        // KP_BENCH_KEEP names a folder that receives the files the run wrote (databases, result files,
        // workbook), for inspection.
        if (const char* keep = std::getenv("KP_BENCH_KEEP"))
            for (const auto& e : std::filesystem::directory_iterator(dir))
                std::filesystem::copy_file(e.path(), std::filesystem::path(keep) / e.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing, ec);
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

// Runs the run without showing it and prints its log once, each line with the seconds from the start of
// the run to its first writing (the time column of the log counts whole seconds) and the processor seconds
// the process had spent by then (on a busy machine the step's own work, where the wall time also counts the
// waits for a processor).
class PrintingWindow final : public kp::design::DesignRunWindow {
public:
    void showModal(const std::string&, kp::design::RunLogLines& log, const std::function<void()>& run) override {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = processSeconds();
        // The start on the monotonic clock, to place the run's steps in a profile taken with that clock
        // (`perf record -k mono`).
        if (std::getenv("KP_BENCH_PRINT_START"))
            std::fprintf(stderr, "run start (monotonic clock): %.6f\n",
                         std::chrono::duration<double>(start.time_since_epoch()).count());
        std::vector<std::pair<double, double>> written;
        log.setListener([&](int row) {
            if (row >= 0 && static_cast<std::size_t>(row) >= written.size())
                written.resize(static_cast<std::size_t>(row) + 1,
                               {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                                processSeconds() - cpuStart});
        });
        run();
        log.setListener({});
        if (m_printed)
            return;
        m_printed = true;
        std::fprintf(stderr, "    wall      cpu\n");
        for (std::size_t i = 0; i < log.rows().size(); ++i) {
            const auto [wall, cpu] = i < written.size() ? written[i] : std::pair{0.0, 0.0};
            std::fprintf(stderr, "%8.3f %8.3f %s\n", wall, cpu, log.rows()[i].text.c_str());
        }
    }

private:
    bool m_printed = false;
};

// state.range(0..2): storeys, bays in X, bays in Y.
void runDesign(benchmark::State& state, std::uint8_t biaxial) {
    Workspace w;
    const std::string source = (w.dir / "source.mdb").string();
    kp::bench::makeDesignBuilding(source, kp::bench::KhungLuoi{static_cast<int>(state.range(0)),
                                                               static_cast<int>(state.range(1)),
                                                               static_cast<int>(state.range(2)), kBay, kStorey});
    ui::RecordingNotifier notifier; // messages are kept, not shown
    ui::ScopedNotifier scoped(notifier);
    long long rows = 0;
    long long failed = 0;
    PrintingWindow window;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string work = (w.dir / "work.mdb").string();
        std::filesystem::copy_file(source, work, std::filesystem::copy_options::overwrite_existing);
        kp::TCongtrinh caller;
        state.ResumeTiming();
        if (TinhToHopNoiLucVaThietKeThanh("bench", "bench", (w.dir / "Nha.tzk").string(), work, biaxial, 0, 0, &window,
                                          &caller) != 1 ||
            !caller.Flag.FlgDaChayTK) {
            state.SkipWithError("the design run failed");
            break;
        }
        state.PauseTiming();
        auto c = db::Connection::open(work, db::OpenMode::ReadOnly);
        rows = c->scalar("SELECT (SELECT COUNT(*) FROM Bangkqthepdam) + (SELECT COUNT(*) FROM Bangkqthepcottonghop) + "
                         "(SELECT COUNT(*) FROM Bangkqthepcotlechtamxien)")
                   .toInt();
        failed = c->scalar("SELECT (SELECT COUNT(*) FROM Bangkqthepdam WHERE Ghichu = 'P/H') + "
                           "(SELECT COUNT(*) FROM Bangkqthepcottonghop WHERE GhiChu = 'P/H')")
                     .toInt();
        state.ResumeTiming();
    }
    state.counters["design rows"] = static_cast<double>(rows);
    state.counters["P/H stations"] = static_cast<double>(failed);
}

void DesignRun(benchmark::State& state) {
    runDesign(state, 0);
}
void DesignRunBiaxial(benchmark::State& state) {
    runDesign(state, 1);
}

// Runs the run without showing it or its log.
class QuietWindow final : public kp::design::DesignRunWindow {
public:
    void showModal(const std::string&, kp::design::RunLogLines&, const std::function<void()>& run) override { run(); }
};

// The generated building of `state`'s arguments made in `work` and designed once (untimed, its log not
// printed), as the benchmarks that start from a designed project need it; false (the benchmark told) when the
// run failed.
bool designedBuilding(benchmark::State& state, const std::string& work, const std::string& project) {
    kp::bench::makeDesignBuilding(work, kp::bench::KhungLuoi{static_cast<int>(state.range(0)),
                                                             static_cast<int>(state.range(1)),
                                                             static_cast<int>(state.range(2)), kBay, kStorey});
    QuietWindow window;
    kp::TCongtrinh caller;
    if (TinhToHopNoiLucVaThietKeThanh("bench", "bench", project, work, 0, 0, 0, &window, &caller) != 1 ||
        !caller.Flag.FlgDaChayTK) {
        state.SkipWithError("the first design run failed");
        return false;
    }
    return true;
}

// The drawing database alone, as the run's step writes it (on a connection of its own, beside nothing), from
// the working database a design run of the building left (that run untimed); each iteration writes the file
// anew. "cpu s": the export's processor seconds a pass. Its arguments are not named as the runs' are, so that
// a filter on "storeys:60" picks the whole run alone.
void DrawingDatabase(benchmark::State& state) {
    Workspace w;
    const std::string work = (w.dir / "work.mdb").string();
    const std::string project = (w.dir / "Nha.tzk").string();
    ui::RecordingNotifier notifier; // messages are kept, not shown
    ui::ScopedNotifier scoped(notifier);
    if (!designedBuilding(state, work, project))
        return;
    constexpr double kHeSoMm = 1000; // the building's lengths are in metres
    double cpu = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        if (!kp::design::XuatSoLieuBanVe(work, project, false, kHeSoMm, nullptr)) {
            state.SkipWithError("the drawing database was not written");
            return;
        }
        cpu += threadSeconds() - start;
    }
    state.counters["cpu s"] = cpu / static_cast<double>(state.iterations());
}

// The run again on the working database a first run (untimed, its log not printed) left, its result tables
// full, as when an engineer runs the design a second time; the second run's log is printed as the first
// run's is above. Its arguments are not named as the runs' are, so that a filter on "storeys:60" picks the
// fresh run alone.
void DesignRerun(benchmark::State& state) {
    Workspace w;
    const std::string work = (w.dir / "work.mdb").string();
    const std::string project = (w.dir / "Nha.tzk").string();
    ui::RecordingNotifier notifier; // messages are kept, not shown
    ui::ScopedNotifier scoped(notifier);
    if (!designedBuilding(state, work, project))
        return;
    PrintingWindow window;
    for (auto _ : state) {
        kp::TCongtrinh caller;
        if (TinhToHopNoiLucVaThietKeThanh("bench", "bench", project, work, 0, 0, 0, &window, &caller) != 1 ||
            !caller.Flag.FlgDaChayTK) {
            state.SkipWithError("the design run again failed");
            break;
        }
    }
}

BENCHMARK(DesignRun)
    ->Args({30, 10, 10})
    ->Args({60, 20, 20})
    ->ArgNames({"storeys", "baysX", "baysY"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(DesignRunBiaxial)
    ->Args({30, 10, 10})
    ->ArgNames({"storeys", "baysX", "baysY"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

BENCHMARK(DesignRerun)
    ->Args({30, 10, 10})
    ->Args({60, 20, 20})
    ->ArgNames({"levels", "baysX", "baysY"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

BENCHMARK(DrawingDatabase)
    ->Args({60, 20, 20})
    ->ArgNames({"levels", "baysX", "baysY"})
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) { return kp::bench::runWithProgramHeap(argc, argv); }
