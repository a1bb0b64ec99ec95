/*
 * Turns the settings file's text keys into the window's remembered state and back. Reading fills
 * the recent list through append, which keeps the stored order; add would reverse it.
 */
#include "app/shell/ShellSettings.h"

#include "platform/settings/SettingsFile.h"

#include <QDir>

#include <algorithm>

namespace kp {

void RecentFiles::add(const std::string& path) {
    if (path.empty()) return;
    // Taking out the old entry first keeps the path unique: adding B to A, B, C gives B, A, C.
    remove(path);
    m_items.insert(m_items.begin(), path);
    if (m_items.size() > kMax) m_items.resize(kMax);
}

void RecentFiles::append(const std::string& path) {
    if (path.empty() || m_items.size() >= kMax) return;
    if (std::find(m_items.begin(), m_items.end(), path) != m_items.end()) return;
    m_items.push_back(path);
}

void RecentFiles::remove(const std::string& path) {
    m_items.erase(std::remove(m_items.begin(), m_items.end(), path), m_items.end());
}

void ShellSettings::read() {
    MRUList = RecentFiles{};
    for (std::size_t k = 1; k <= RecentFiles::kMax; ++k) {
        // Gaps close up: with only MRU1 and MRU3 stored, the next write puts them under MRU1 and
        // MRU2.
        if (auto v = settings::readText("Files/MRU" + std::to_string(k))) MRUList.append(*v);
    }
    Theme = settings::readText("Menu/Theme").value_or("OfficeXP");
    if (std::find(std::begin(kThemes), std::end(kThemes), Theme) == std::end(kThemes)) Theme = "OfficeXP";
    ThuMucCuoi = settings::readText("LastDir/Path").value_or(QDir::homePath().toStdString());
}

bool ShellSettings::write() const {
    bool ok = true;
    const auto& items = MRUList.items();
    for (std::size_t k = 1; k <= RecentFiles::kMax; ++k) {
        const std::string key = "Files/MRU" + std::to_string(k);
        // The call stands left of && so that one failed key does not skip the later ones.
        ok = (k <= items.size() ? settings::writeText(key, items[k - 1]) : settings::removeKey(key)) && ok;
    }
    ok = settings::writeText("Menu/Theme", Theme) && ok;
    ok = settings::writeText("LastDir/Path", ThuMucCuoi) && ok;
    return ok;
}

} // namespace kp
