// kp-jet-convert: converts one Jet (Access) database into a new SQLite database. The program runs it as a
// child process with limits on time, memory and output (JetChildProcess.h), so a damaged file that
// makes the Jet reader loop, grow or crash costs the child only.
//
// Usage: kp-jet-convert <jet file> <sqlite file>
// Exit status 0 when the SQLite file is complete; 1 with the reason on standard error otherwise; 2 on
// wrong usage.

#include "platform/jet/JetToSqlite.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: kp-jet-convert <jet file> <sqlite file>\n", stderr);
        return 2;
    }
    std::string error;
    if (!jet::convertJetToSqlite(argv[1], argv[2], error)) {
        std::fprintf(stderr, "%s\n", error.empty() ? "Không chuyển đổi được cơ sở dữ liệu Access" : error.c_str());
        return 1;
    }
    return 0;
}
