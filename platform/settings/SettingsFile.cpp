#include "platform/settings/SettingsFile.h"

#include <QSettings>
#include <QString>

namespace settings {

namespace {

QSettings open() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromUtf8(Organisation),
                     QString::fromUtf8(Application));
}

} // namespace

std::string filePath() { return open().fileName().toStdString(); }

std::optional<std::string> readText(const std::string& key) {
    QSettings s = open();
    const QString k = QString::fromStdString(key);
    if (!s.contains(k)) return std::nullopt;
    return s.value(k).toString().toStdString();
}

bool writeText(const std::string& key, const std::string& value) {
    QSettings s = open();
    s.setValue(QString::fromStdString(key), QString::fromStdString(value));
    s.sync();
    return s.status() == QSettings::NoError;
}

bool removeKey(const std::string& key) {
    QSettings s = open();
    s.remove(QString::fromStdString(key));
    s.sync();
    return s.status() == QSettings::NoError;
}

void setConfigFolder(const std::string& folder) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(folder));
}

} // namespace settings
