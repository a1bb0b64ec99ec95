#pragma once
// Public header of tzkanalysis: the design run, the library's start routine and the reinforcement
// formulas (analysis/design/TzkFormulas.h).

#include "analysis/design/DesignRun.h"
#include "analysis/design/DesignRunSteps.h"
#include "analysis/design/TzkFormulas.h"
#include "shared/project/TCongtrinh.h"

#include <cstdint>
#include <string>

// Runs the analysis, force combination and member design of a project from its working database, then
// writes the results workbook and the drawing database beside the project file.
//   title            product title and version text
//   caption          the caller's window caption; the progress window adds " - Tiến trình tính toán..."
//   projectFile      the project file; its extension is replaced to name the result files beside it
//                    (".ff<i>", ".dl<i>", ".Max", the workbook, the drawing database)
//   workingDatabase  the working database read and written by the run
//   biaxial          1 = rectangular columns designed for biaxial eccentric compression
//   merge            1 = the kinds of one station governed by one combination share one Bangkqtohop row
//   allSections      kept in the run's settings; no step reads it
//   window           the progress window supplied by the program; null runs without a window
//   project          the caller's project object; receives KQTK_Dam, KQTK_Cot, FlgDaChayTH, FlgDaChayTK and
//                    FlagDachaythietke (true when the run completed)
//                    after the run (null: nothing is copied)
// Returns 1 when the data intake succeeded and the run was shown (its outcome is in the flags), 0 when
// the intake failed (after a message saying why) or an error escaped. No exception leaves it.
std::uint8_t TinhToHopNoiLucVaThietKeThanh(const std::string& title, const std::string& caption,
                                           const std::string& projectFile, const std::string& workingDatabase,
                                           std::uint8_t biaxial, std::uint8_t merge, std::uint8_t allSections,
                                           kp::design::DesignRunWindow* window, kp::TCongtrinh* project);

// The same run with the steps after the force combination chosen by the caller: the run leaves out the
// member design, the workbook or the drawing database when `steps` does not give it (tests and tools
// that need only part of a run).
std::uint8_t TinhToHopNoiLucVaThietKeThanh(const std::string& title, const std::string& caption,
                                           const std::string& projectFile, const std::string& workingDatabase,
                                           std::uint8_t biaxial, std::uint8_t merge, std::uint8_t allSections,
                                           kp::design::DesignRunWindow* window, kp::TCongtrinh* project,
                                           const kp::design::DesignRunSteps& steps);

// Start routine of the library, called once by the program at start-up: numbers in the texts the
// library reads and writes use "." as decimal separator whatever the user's locale (sets LC_NUMERIC to
// "C" for the C library; the library's own formatting is locale-free).
void StartDtCalDll();
