/*
 * Keeps the installed fingerprint source, makes run stamps and writes stamp and fingerprint rows
 * into one table. stampRunResults must run before addRunFingerprint, since it creates the table
 * and deletes all its rows. Neither opens a transaction itself.
 */
#include "analysis/design/RunFingerprint.h"

#include "shared/db/Connection.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace kp::design {

namespace {

RunFingerprintSource& installed() {
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static RunFingerprintSource source;
    return source;
}

std::string quotedTable() { return db::Connection::quoteIdentifier(BangDauVetLanChay); }

} // namespace

RunFingerprintSource setRunFingerprintSource(RunFingerprintSource source) {
    RunFingerprintSource before = std::move(installed());
    installed() = std::move(source);
    return before;
}

const RunFingerprintSource& runFingerprintSource() { return installed(); }

std::string newRunStamp() {
    std::random_device random;
    const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::uint64_t v = now ^ (static_cast<std::uint64_t>(random()) << 32) ^ static_cast<std::uint64_t>(random());
    static constexpr char hex[] = "0123456789abcdef";
    std::string s(16, '0');
    // Fills from the right, lowest four bits first, so small values keep their leading zeros: 0x1a
    // ends in "1a" after fourteen zeros.
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = hex[v & 0xf];
    return s;
}

void stampRunResults(db::Connection& c, const std::string& stamp) {
    c.execute("CREATE TABLE IF NOT EXISTS " + quotedTable() + " (Item TEXT, Digest TEXT)");
    c.execute("DELETE FROM " + quotedTable());
    c.execute("INSERT INTO " + quotedTable() + " (Item, Digest) VALUES (?, ?)",
              {std::string(KhoaLanChay) + stamp, std::string(16, '0')});
}

void addRunFingerprint(db::Connection& c, const RunFingerprintRows& rows) {
    const std::string sql = "INSERT INTO " + quotedTable() + " (Item, Digest) VALUES (?, ?)";
    // Skips keys with the stamp prefix, so the table keeps just the stamp of this run.
    for (const auto& [item, digest] : rows)
        if (!item.starts_with(KhoaLanChay)) c.execute(sql, {item, digest});
}

} // namespace kp::design
