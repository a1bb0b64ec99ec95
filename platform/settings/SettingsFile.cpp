/*
 * Reads and writes the program's settings through QSettings, and remembers the order in which keys
 * were first written, which QSettings does not keep. That order is a list of full keys stored in
 * the same file under an entry of its own: writing a new key appends to it, removing keys prunes
 * it, and the listings sort by it. No state is held between calls, since each one opens its own
 * QSettings, so a changed configuration folder takes effect from the next call.
 */
#include "platform/settings/SettingsFile.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace settings {

namespace {

// QSettings cannot be copied; returning it works because the object is built directly in the
// caller's variable.
QSettings open() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromUtf8(Organisation),
                     QString::fromUtf8(Application));
}

// A key as QSettings stores it: "\" and "/" both separate groups, and empty parts vanish.
QString normalised(const QString& key) {
    QString k = key;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return k.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// The keys in the order they were first written, one a line.
QStringList writtenOrder(QSettings& s) {
    return s.value(QString::fromUtf8(OrderKey)).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// An empty order removes the entry instead of leaving an empty one in the file.
void setWrittenOrder(QSettings& s, const QStringList& order) {
    if (order.isEmpty())
        s.remove(QString::fromUtf8(OrderKey));
    else
        s.setValue(QString::fromUtf8(OrderKey), order.join(QLatin1Char('\n')));
}

// Sorts `names` (children of `prefix`) by the first position in `order` of an entry that `matches` them;
// names without one come last, in their given (sorted) order.
template <typename Matches>
std::vector<std::string> inWrittenOrder(const QStringList& names, const QStringList& order, Matches matches) {
    std::vector<std::pair<qsizetype, QString>> ranked;
    for (const QString& n : names) {
        qsizetype rank = std::numeric_limits<qsizetype>::max();
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (matches(order[i], n)) {
                rank = i;
                break;
            }
        }
        ranked.emplace_back(rank, n);
    }
    // Names without a rank all share the largest value, and only a stable sort keeps them in the
    // order given.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    out.reserve(ranked.size());
    for (const auto& r : ranked) out.push_back(r.second.toStdString());
    return out;
}

// The result ends in "/" so that a child's name can be appended directly. For the top level it is
// empty, as a leading "/" would match no entry of the order.
QString childPrefix(const std::string& group) {
    const QString g = normalised(QString::fromStdString(group));
    return g.isEmpty() ? QString() : g + QLatin1Char('/');
}

} // namespace

std::string filePath() { return open().fileName().toStdString(); }

std::optional<std::string> readText(const std::string& key) {
    QSettings s = open();
    const QString k = QString::fromStdString(key);
    // Keeps a missing key apart from one that holds an empty text, which comes back as an empty
    // string.
    if (!s.contains(k)) return std::nullopt;
    return s.value(k).toString().toStdString();
}

bool writeText(const std::string& key, const std::string& value) {
    QSettings s = open();
    const QString k = QString::fromStdString(key);
    // Must be asked before the value is set, or every key would look old. Rewriting a key keeps
    // its place; one removed and written again goes to the end.
    if (!s.contains(k)) {
        QStringList order = writtenOrder(s);
        order.append(normalised(k));
        setWrittenOrder(s, order);
    }
    s.setValue(k, QString::fromStdString(value));
    // QSettings otherwise writes later; syncing now lets the status tell whether the file was
    // written.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool removeKey(const std::string& key) {
    QSettings s = open();
    const QString k = normalised(QString::fromStdString(key));
    s.remove(QString::fromStdString(key));
    QStringList order = writtenOrder(s);
    const qsizetype before = order.size();
    // The "/" limits the match to keys really below: removing "A/B" drops "A/B/c" but keeps
    // "A/Bc". An empty key removes everything, so no entry stays.
    order.removeIf([&](const QString& e) { return e == k || e.startsWith(k + QLatin1Char('/')) || k.isEmpty(); });
    if (order.size() != before) setWrittenOrder(s, order);
    s.sync();
    return s.status() == QSettings::NoError;
}

std::vector<std::string> childKeys(const std::string& group) {
    QSettings s = open();
    const QString prefix = childPrefix(group);
    // Read before beginGroup, because inside a group the order's key would be looked up below that
    // group.
    const QStringList order = writtenOrder(s);
    s.beginGroup(prefix);
    QStringList names = s.childKeys();
    s.endGroup();
    if (prefix.isEmpty()) names.removeAll(QString::fromUtf8(OrderKey));
    return inWrittenOrder(names, order, [&](const QString& entry, const QString& name) { return entry == prefix + name; });
}

std::vector<std::string> childGroups(const std::string& group) {
    QSettings s = open();
    const QString prefix = childPrefix(group);
    const QStringList order = writtenOrder(s);
    s.beginGroup(prefix);
    const QStringList names = s.childGroups();
    s.endGroup();
    // A group has no entry of its own and ranks by its earliest key: the order "b/1", "a/1", "b/2"
    // lists b before a. The closing "/" keeps "Win" from matching "Window/x".
    return inWrittenOrder(names, order, [&](const QString& entry, const QString& name) {
        return entry.startsWith(prefix + name + QLatin1Char('/'));
    });
}

void setConfigFolder(const std::string& folder) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(folder));
}

} // namespace settings
