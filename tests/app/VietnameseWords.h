#pragma once
// Which words of a text a Vietnamese reader would take for a foreign language: every word of Latin letters
// that is no Vietnamese syllable. A Vietnamese syllable, its marks taken off and đ read as d, is an optional
// initial consonant of the language's set, one to three vowels and an optional final of its set; English
// words rarely have that shape ("Copies", "Collate", "Folder", "File", "Computer", "Print", "Date" do not).
// The program's own abbreviations and units (PDF, mm, KB ...) are allowed; a word with a digit or a
// placeholder ("%1") is no word of language.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kp::test {

inline bool isVietnameseSyllable(const QString& word) {
    static const QRegularExpression syllable(QStringLiteral(
        "^(ngh|ng|gh|gi|kh|nh|ph|qu|th|tr|ch|b|c|d|g|h|k|l|m|n|p|r|s|t|v|x)?[aeiouy]{1,3}(ng|nh|ch|c|m|n|p|t)?$"));
    QString plain;
    for (const QChar c : word.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        plain += (c == QChar(0x0111) || c == QChar(0x0110)) ? QChar('d') : c.toLower();
    }
    return syllable.match(plain).hasMatch();
}

// The words of `text` (access marks "&" taken out) that are not Vietnamese; `allowed` lists the abbreviations
// and units the text may hold as they are written.
inline std::vector<std::string> foreignWords(QString text, const std::set<QString>& allowed = {}) {
    static const std::set<QString> always = {QStringLiteral("PDF"), QStringLiteral("KB"), QStringLiteral("MB"),
                                             QStringLiteral("GB"), QStringLiteral("TB"), QStringLiteral("byte"),
                                             QStringLiteral("mm"), QStringLiteral("cm")};
    text.remove(QLatin1Char('&'));
    std::vector<std::string> out;
    static const QRegularExpression split(QStringLiteral("[^\\p{L}\\p{M}\\p{N}%]+"));
    for (const QString& w : text.split(split, Qt::SkipEmptyParts)) {
        bool skip = false;
        for (const QChar c : w)
            skip = skip || c.isDigit() || c == QLatin1Char('%');
        if (skip || always.count(w) || allowed.count(w) || isVietnameseSyllable(w))
            continue;
        out.push_back(w.toStdString());
    }
    return out;
}

// The texts a window shows, each with what shows it: its title, labels, buttons, group titles, tabs, list
// items, actions and tips.
inline std::vector<std::pair<std::string, QString>> textsShownBy(const QWidget& w) {
    std::vector<std::pair<std::string, QString>> out{{"title", w.windowTitle()}};
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        const std::string name = c->objectName().toStdString();
        out.push_back({name + " tip", c->toolTip()});
        if (const auto* l = qobject_cast<const QLabel*>(c)) out.push_back({name, l->text()});
        if (const auto* b = qobject_cast<const QAbstractButton*>(c)) out.push_back({name, b->text()});
        if (const auto* g = qobject_cast<const QGroupBox*>(c)) out.push_back({name, g->title()});
        if (const auto* t = qobject_cast<const QTabWidget*>(c))
            for (int i = 0; i < t->count(); ++i) out.push_back({name, t->tabText(i)});
        if (const auto* b = qobject_cast<const QComboBox*>(c))
            for (int i = 0; i < b->count(); ++i) out.push_back({name, b->itemText(i)});
    }
    for (const QAction* a : w.findChildren<QAction*>()) out.push_back({a->objectName().toStdString(), a->text()});
    return out;
}

} // namespace kp::test
