#pragma once
// The user's number separators, handed out by cBrantellib::GetRegionnalSettings.

#include <string>

namespace brantellib {

struct cSystem {
    std::string sApp_Key;
    std::string sDecChr;  // decimal separator
    std::string sSepChr;  // thousands separator
    std::string sMDecChr; // monetary decimal separator
    std::string sMSepChr; // monetary thousands separator
    std::string sLisChr;  // list separator
    std::string sFonName;
    double nFontSise = 0;
};

// A cSystem with the five separators of the user's locale (the environment's LC_ALL, LC_NUMERIC,
// LC_MONETARY or LANG, read without changing the process's own locale): the decimal and thousands
// separators of its numbers, the monetary ones of its money, and ";" as the list separator where the
// decimal separator is "," (else ","). A locale that cannot be loaded gives those of the "C" locale.
cSystem regionalSettings();

} // namespace brantellib
