#include "app/reports/ResultWorkbook.h"
#include "shared/util/ThongBao.h"

#include "platform/files/StagedFile.h"
#include "platform/ui/Notifier.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QMimeType>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

namespace kp::reports {

namespace fs = std::filesystem;

std::string TepKetQuaExcel(const std::string& tepVesk) {
    const fs::path p(tepVesk);
    const std::string name = p.filename().string();
    const auto dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    return (p.parent_path() / (stem + ".xlsx")).string();
}

namespace {

// ---------------------------------------------------------------------------------------------------------
// The package

struct ZipCloser {
    void operator()(zip_t* z) const {
        if (z)
            zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// The part `name` of the package (part names are compared without regard to case, as the package rules
// say); nullopt when it is missing or unreadable.
std::optional<QByteArray> readPart(zip_t* z, const std::string& name) {
    zip_int64_t i = zip_name_locate(z, name.c_str(), 0);
    if (i < 0)
        i = zip_name_locate(z, name.c_str(), ZIP_FL_NOCASE);
    if (i < 0)
        return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        st.size > (zip_uint64_t{1} << 31))
        return std::nullopt;
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    if (!f)
        return std::nullopt;
    QByteArray data(static_cast<qsizetype>(st.size), Qt::Uninitialized);
    const zip_int64_t n = st.size ? zip_fread(f, data.data(), st.size) : 0;
    zip_fclose(f);
    if (n != static_cast<zip_int64_t>(st.size))
        return std::nullopt;
    return data;
}

// The folder of a part name ("xl/workbook.xml" -> "xl/").
std::string folderOf(const std::string& part) {
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship target resolved against the folder of its source part, ".." and "." steps removed.
std::string resolveTarget(const std::string& folder, const std::string& target) {
    const std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= joined.size()) {
        const auto slash = joined.find('/', start);
        const std::string seg = joined.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (seg == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    std::string out;
    for (const std::string& s : parts)
        out += (out.empty() ? "" : "/") + s;
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// The XML of the parts. The parts are edited in place, start tag by start tag, so that everything the
// writer put around them (namespaces, prefixes, attribute order, other elements) stays as it was.

// An XML part as text; a UTF-8 byte-order mark is kept aside and restored on writing.
struct XmlText {
    QString text;
    bool bom = false;
};

std::optional<XmlText> decode(const QByteArray& bytes) {
    XmlText x;
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF")) {
        x.bom = true;
        b.remove(0, 3);
    } else if (b.startsWith("\xFE\xFF") || b.startsWith("\xFF\xFE")) {
        return std::nullopt; // parts are written in UTF-8 by every producer we know of
    }
    x.text = QString::fromUtf8(b);
    return x;
}

QByteArray encode(const XmlText& x) {
    return (x.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + x.text.toUtf8();
}

// One start tag of a part: where it stands in the text, its local name, its prefix and its attributes.
struct StartTag {
    qsizetype begin = 0;
    qsizetype end = 0; // one past the closing '>'
    QString name;
    QString prefix;
    int depth = 0; // 1 for the root element
    QXmlStreamAttributes attributes;
    QString parent; // local name of the enclosing element
};

// Every start tag of `text`, in document order; nullopt when the text is not well-formed XML or a tag's
// place cannot be told exactly (each place found is checked against the tag's name). With `stopAt`, the
// reading ends at the first tag it accepts (that tag included, `*stopped` set): what follows is not read.
std::optional<std::vector<StartTag>> startTags(const QString& text,
                                               const std::function<bool(const StartTag&)>& stopAt = {},
                                               bool* stopped = nullptr) {
    std::vector<StartTag> tags;
    QXmlStreamReader r(text);
    std::vector<QString> stack;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        const qsizetype end = r.characterOffset();
        if (token == QXmlStreamReader::StartElement) {
            // The reader's offset stands just past the tag's '>'; a start tag holds no other '<' (attribute
            // values cannot), so it begins at the last '<' before that.
            StartTag t;
            t.end = end;
            t.begin = end > 0 ? text.lastIndexOf(u'<', end - 1) : -1;
            t.name = r.name().toString();
            t.prefix = r.prefix().toString();
            t.depth = static_cast<int>(stack.size()) + 1;
            t.attributes = r.attributes();
            t.parent = stack.empty() ? QString() : stack.back();
            if (t.begin < 0 || t.begin >= t.end || text[t.begin] != u'<' || text[t.end - 1] != u'>' ||
                text.mid(t.begin + 1, t.name.size() + (t.prefix.isEmpty() ? 0 : t.prefix.size() + 1)) !=
                    (t.prefix.isEmpty() ? t.name : t.prefix + u':' + t.name))
                return std::nullopt;
            if (stopAt && stopAt(t)) {
                tags.push_back(std::move(t));
                if (stopped)
                    *stopped = true;
                return tags;
            }
            tags.push_back(std::move(t));
            stack.push_back(r.name().toString());
        } else if (token == QXmlStreamReader::EndElement) {
            if (!stack.empty())
                stack.pop_back();
        }
    }
    if (r.hasError())
        return std::nullopt;
    return tags;
}

QString attribute(const StartTag& t, const QString& localName, bool inRelationshipNamespace = false) {
    for (const QXmlStreamAttribute& a : t.attributes) {
        if (a.name() != localName)
            continue;
        const bool rel = a.namespaceUri().endsWith(u"/relationships");
        if (rel == inRelationshipNamespace)
            return a.value().toString();
    }
    return {};
}

QString escaped(const QString& value) {
    return value.toHtmlEscaped();
}

QRegularExpression attributePattern(const QString& name) {
    return QRegularExpression(
        QStringLiteral(R"((\s+)%1\s*=\s*("[^"]*"|'[^']*'))").arg(QRegularExpression::escape(name)));
}

// The tag text with the unprefixed attribute `name` set to `value` (added when missing).
QString withAttribute(QString tag, const QString& name, const QString& value) {
    const QRegularExpressionMatch m = attributePattern(name).match(tag);
    const QString quoted = u'"' + escaped(value) + u'"';
    if (m.hasMatch())
        return tag.replace(m.capturedStart(2), m.capturedLength(2), quoted);
    const qsizetype at = tag.endsWith(u"/>") ? tag.size() - 2 : tag.size() - 1;
    return tag.insert(at, u' ' + name + u'=' + quoted);
}

// The tag text without the unprefixed attribute `name`.
QString withoutAttribute(QString tag, const QString& name) {
    const QRegularExpressionMatch m = attributePattern(name).match(tag);
    if (!m.hasMatch())
        return tag;
    return tag.remove(m.capturedStart(0), m.capturedLength(0));
}

// Replacements of ranges of a text, applied from the back so that earlier places keep their offsets.
struct Edits {
    struct Edit {
        qsizetype begin;
        qsizetype end;
        QString text;
    };
    std::vector<Edit> list;
    void replace(const StartTag& t, const QString& newTag, const QString& text) {
        if (newTag != text.mid(t.begin, t.end - t.begin))
            list.push_back({t.begin, t.end, newTag});
    }
    void insert(qsizetype at, const QString& s) { list.push_back({at, at, s}); }
    bool apply(QString& text) {
        std::sort(list.begin(), list.end(), [](const Edit& a, const Edit& b) { return a.begin > b.begin; });
        for (const Edit& e : list)
            text.replace(e.begin, e.end - e.begin, e.text);
        return !list.empty();
    }
};

QString tagText(const QString& text, const StartTag& t) {
    return text.mid(t.begin, t.end - t.begin);
}

QString qualified(const QString& prefix, const char* name) {
    return prefix.isEmpty() ? QString::fromUtf8(name) : prefix + u':' + QString::fromUtf8(name);
}

// Relationship id -> part name, for the relationships part of `part`.
std::map<QString, std::string> relationships(zip_t* z, const std::string& part) {
    std::map<QString, std::string> out;
    const std::string folder = folderOf(part);
    const std::string relsName = folder + "_rels/" + part.substr(folder.size()) + ".rels";
    const auto bytes = readPart(z, relsName);
    if (!bytes)
        return out;
    const auto x = decode(*bytes);
    if (!x)
        return out;
    const auto tags = startTags(x->text);
    if (!tags)
        return out;
    for (const StartTag& t : *tags) {
        if (t.name != u"Relationship" || attribute(t, "TargetMode").compare(u"External", Qt::CaseInsensitive) == 0)
            continue;
        out[attribute(t, "Id")] = resolveTarget(folder, attribute(t, "Target").toStdString());
    }
    return out;
}

// The workbook part named by the package's own relationships ("xl/workbook.xml" when they name none).
std::string workbookPart(zip_t* z) {
    const auto bytes = readPart(z, "_rels/.rels");
    if (bytes) {
        if (const auto x = decode(*bytes)) {
            if (const auto tags = startTags(x->text)) {
                for (const StartTag& t : *tags) {
                    if (t.name == u"Relationship" && attribute(t, "Type").endsWith(u"/officeDocument"))
                        return resolveTarget("", attribute(t, "Target").toStdString());
                }
            }
        }
    }
    return "xl/workbook.xml";
}

struct Sheet {
    QString name;
    std::string part;
    bool visible = true;
};

// ---------------------------------------------------------------------------------------------------------
// Writing

bool fail(std::string* why, std::string text) {
    if (why)
        *why = std::move(text);
    return false;
}

// The reason of a failed libzip call in words: the system's own when the library gives one (a full or a
// read-only disk ...).
std::string zipReasonVi(zip_error_t* error) {
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        return files::systemReasonVi(zip_error_code_system(error));
    return std::string("lỗi của thư viện nén (") + zip_error_strerror(error) + ")";
}

// Writes the changed parts into a copy of `workbook` made in a private folder beside it (StagedFile.h) and
// puts the copy in its place when whole: no name beside the workbook is known beforehand, so nothing
// planted there (a link, a pipe) is followed, waited on or in the way. The reasons are in words.
bool replaceParts(const fs::path& workbook, const std::map<std::string, QByteArray>& changed, std::string* why) {
    // A device, folder, socket or pipe is neither copied nor replaced.
    files::StagedFile staged;
    std::string reason;
    if (!staged.begin(workbook.string(), reason))
        return fail(why, "không ghi được bảng tính: " + reason);
    const int fd = staged.createExclusive(reason);
    if (fd < 0)
        return fail(why, "không ghi được bảng tính: " + reason);
    bool copied = files::copyContents(workbook.string(), fd, reason);
    if (::close(fd) != 0 && copied) {
        reason = files::systemReasonVi(errno);
        copied = false;
    }
    if (!copied)
        return fail(why, "không chép được bảng tính: " + reason);
    int err = 0;
    zip_t* z = zip_open(staged.path().c_str(), 0, &err);
    if (!z)
        return fail(why, "bản sao của tệp không mở được như một bảng tính");
    for (const auto& [name, data] : changed) {
        zip_int64_t i = zip_name_locate(z, name.c_str(), 0);
        if (i < 0)
            i = zip_name_locate(z, name.c_str(), ZIP_FL_NOCASE);
        zip_source_t* s =
            i < 0 ? nullptr : zip_source_buffer(z, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        if (!s || zip_file_replace(z, static_cast<zip_uint64_t>(i), s, 0) != 0) {
            if (s)
                zip_source_free(s);
            zip_discard(z);
            return fail(why, "không thay được một phần của bảng tính");
        }
        // Level 3, as the workbook's writer uses: the default level (9) takes several seconds for a results
        // sheet of some hundred MB. (The level is kept only with ZIP_CM_DEFAULT: for the method the entry
        // already has, the library drops it and uses its default.)
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFAULT, 3);
    }
    // libzip writes the new package beside the copy, in the private folder, and renames it over the copy.
    if (zip_close(z) != 0) {
        reason = zipReasonVi(zip_get_error(z));
        zip_discard(z);
        return fail(why, "không ghi được bảng tính: " + reason);
    }
    if (!staged.commit(reason))
        return fail(why, "không thay được bảng tính: " + reason);
    return true;
}

// Why the workbook is not to be rewritten, empty when it may be: a read-only file is left as the user set it
// (replacing it by renaming needs only the folder's permission), and a workbook that a spreadsheet program
// has open (it keeps a lock file beside it) is left to that program, which would otherwise save its own
// copy over the change or report the file as changed under it.
std::string heldBack(const fs::path& workbook) {
    std::error_code ec;
    const fs::perms perms = fs::status(workbook, ec).permissions();
    if (!ec) {
        // A disk mounted read-only is said to be so: the file on it is not what keeps it from being written.
        const bool writable = ::access(workbook.c_str(), W_OK) == 0;
        if (!writable && errno == EROFS)
            return "không ghi được bảng tính: " + files::systemReasonVi(EROFS);
        if (!writable ||
            (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none)
            return "bảng tính chỉ cho đọc";
    }
    const std::string name = workbook.filename().string();
    for (const std::string& lock : {".~lock." + name + "#", "~$" + name}) {
        if (fs::exists(workbook.parent_path() / lock, ec))
            return "bảng tính đang được mở trong một chương trình khác";
    }
    return {};
}

} // namespace

bool KichHoatSheet(const std::string& workbook, const std::string& sheetName, std::string* why) {
    std::map<std::string, QByteArray> changed;
    {
        int err = 0;
        ZipPtr z(zip_open(workbook.c_str(), ZIP_RDONLY, &err));
        if (!z)
            return fail(why, "tệp không phải là một bảng tính .xlsx");

        // The sheets, in tab order, and the active tab they are to get.
        const std::string wbPart = workbookPart(z.get());
        const auto wbBytes = readPart(z.get(), wbPart);
        if (!wbBytes)
            return fail(why, "bảng tính thiếu phần mô tả sổ (workbook)");
        auto wb = decode(*wbBytes);
        const auto wbTags = wb ? startTags(wb->text) : std::nullopt;
        if (!wbTags)
            return fail(why, "phần mô tả sổ của bảng tính bị hỏng");
        const auto rels = relationships(z.get(), wbPart);
        std::vector<Sheet> sheets;
        const StartTag* sheetsTag = nullptr;
        const StartTag* bookViewsTag = nullptr;
        std::vector<const StartTag*> views;
        for (const StartTag& t : *wbTags) {
            if (t.depth != 2 && t.depth != 3)
                continue;
            if (t.depth == 2 && t.name == u"sheets")
                sheetsTag = &t;
            if (t.depth == 2 && t.name == u"bookViews")
                bookViewsTag = &t;
            if (t.depth == 3 && t.parent == u"bookViews" && t.name == u"workbookView")
                views.push_back(&t);
            if (t.depth == 3 && t.parent == u"sheets" && t.name == u"sheet") {
                Sheet s;
                s.name = attribute(t, "name");
                const QString state = attribute(t, "state");
                s.visible = state.isEmpty() || state == u"visible";
                const auto rel = rels.find(attribute(t, "id", true));
                if (rel != rels.end())
                    s.part = rel->second;
                sheets.push_back(std::move(s));
            }
        }
        const QString wanted = QString::fromStdString(sheetName);
        int active = -1;
        for (int pass = 0; pass < 2 && active < 0; ++pass) { // the exact name first, then without regard to case
            for (std::size_t i = 0; i < sheets.size() && active < 0; ++i) {
                if (sheets[i].name.compare(wanted, pass ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
                    active = static_cast<int>(i);
            }
        }
        if (active < 0)
            return fail(why, "bảng tính không có trang tên này");
        if (!sheets[active].visible)
            return fail(why, "trang này đang bị ẩn");
        if (sheets[active].part.empty())
            return fail(why, "trang này không có nội dung trong tệp");

        // The workbook view: the active tab, and the first tab shown no later than it.
        Edits wbEdits;
        const QString tab = QString::number(active);
        for (const StartTag* v : views) {
            QString tag = withAttribute(tagText(wb->text, *v), "activeTab", tab);
            if (attribute(*v, "firstSheet").toInt() > active)
                tag = withAttribute(tag, "firstSheet", tab);
            wbEdits.replace(*v, tag, wb->text);
        }
        if (views.empty()) {
            if (bookViewsTag || !sheetsTag)
                return fail(why, "không đặt được trang hiện hành của bảng tính");
            const QString p = sheetsTag->prefix;
            wbEdits.insert(sheetsTag->begin, QStringLiteral("<%1><%2 activeTab=\"%3\"/></%1>")
                                                 .arg(qualified(p, "bookViews"), qualified(p, "workbookView"), tab));
        }
        if (wbEdits.apply(wb->text))
            changed[wbPart] = encode(*wb);

        // The sheets' selected flags: set on the active sheet, cleared on every other.
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            if (sheets[i].part.empty())
                continue;
            const auto bytes = readPart(z.get(), sheets[i].part);
            if (!bytes) {
                if (static_cast<int>(i) == active)
                    return fail(why, "thiếu nội dung của một trang");
                continue;
            }
            // The views stand at the head of the sheet, before its cells: only the head is read and
            // rewritten, the rest (the cells, most of a results sheet) is kept as it is. The head read
            // grows until it reaches the first child of the root that follows the views.
            const QByteArray& all = *bytes;
            auto afterViews = [](const StartTag& t) {
                return t.depth == 2 && t.name != u"sheetPr" && t.name != u"dimension" && t.name != u"sheetViews";
            };
            std::optional<XmlText> x;
            std::optional<std::vector<StartTag>> tags;
            qsizetype headBytes = std::min<qsizetype>(all.size(), 1 << 16);
            for (;;) {
                while (headBytes < all.size() && (static_cast<unsigned char>(all[headBytes]) & 0xC0) == 0x80)
                    ++headBytes; // not within a character
                bool stopped = false;
                x = decode(QByteArray::fromRawData(all.constData(), headBytes));
                tags = x ? startTags(x->text, afterViews, &stopped) : std::nullopt;
                if (stopped || headBytes == all.size() || !x)
                    break;
                headBytes = std::min<qsizetype>(all.size(), headBytes * 4);
            }
            if (!tags)
                return fail(why, "nội dung của một trang bị hỏng");
            Edits e;
            bool hasView = false;
            const StartTag* before = nullptr; // the first child of the root that follows the sheet views
            QString rootPrefix;
            for (const StartTag& t : *tags) {
                if (t.depth == 1)
                    rootPrefix = t.prefix;
                if (!before && afterViews(t))
                    before = &t;
                if (t.depth != 3 || t.parent != u"sheetViews" || t.name != u"sheetView")
                    continue;
                hasView = true;
                const QString tag = tagText(x->text, t);
                e.replace(t,
                          static_cast<int>(i) == active ? withAttribute(tag, "tabSelected", "1")
                                                        : withoutAttribute(tag, "tabSelected"),
                          x->text);
            }
            if (static_cast<int>(i) == active && !hasView) {
                if (!before)
                    return fail(why, "không đặt được cách hiển thị của các trang");
                e.insert(before->begin,
                         QStringLiteral("<%1><%2 tabSelected=\"1\" workbookViewId=\"0\"/></%1>")
                             .arg(qualified(rootPrefix, "sheetViews"), qualified(rootPrefix, "sheetView")));
            }
            if (e.apply(x->text))
                changed[sheets[i].part] = encode(*x) + all.mid(headBytes);
        }
    }
    if (changed.empty())
        return true; // already so
    if (const std::string held = heldBack(fs::path(workbook)); !held.empty())
        return fail(why, held);
    return replaceParts(fs::path(workbook), changed, why);
}

namespace {

// The desktop's answer by `xdg-mime query default`: the application it names for files of the type
// `mimeType` (empty when it names none or the query fails); nullopt when it cannot be asked (no xdg-mime).
std::optional<std::string> xdgMimeDefault(const std::string& mimeType) {
    QProcess p;
    // The program keeps its termination signals blocked in every thread; the query starts with none blocked.
    p.setChildProcessModifier([] {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
    });
    p.start(QStringLiteral("xdg-mime"),
            {QStringLiteral("query"), QStringLiteral("default"), QString::fromStdString(mimeType)});
    if (!p.waitForStarted(3000))
        return std::nullopt;
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(1000);
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    if (p.exitCode() != 0)
        return std::string();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toStdString();
}

DesktopApplicationQuery& desktopQuery() {
    static DesktopApplicationQuery query = xdgMimeDefault;
    return query;
}

// Whether the desktop names an application for files of the type `mimeType` (".xlsx" files, folders);
// nullopt when that cannot be asked, and the desktop's opener is then trusted as it answers.
std::optional<bool> coUngDungMo(const QString& mimeType) {
    const std::optional<std::string> app = desktopQuery()(mimeType.toStdString());
    if (!app)
        return std::nullopt;
    return !app->empty();
}

// Opens `file` of the type `mimeType` through `open` once the desktop names an application for the type;
// otherwise tells `why` with the path and offers the folder. The desktop's opener answers "opened" as soon
// as it has started, even when it then finds no application ("xdg-open: no method available"): the
// application is looked for first, for the file and for its folder alike.
bool moTepHoacThuMuc(const std::string& file, const QString& mimeType, const std::string& why,
                     const std::function<bool(const std::string&)>& open) {
    if (coUngDungMo(mimeType).value_or(true) && open(file))
        return true;
    const std::string folder = fs::path(file).parent_path().string();
    if (ui::notifier().question(
            kThongBao, why + "Không có ứng dụng nào mở được tệp " + file + "\r\nBạn có muốn mở thư mục chứa tệp không?",
            ui::Buttons::YesNo) != ui::Answer::Yes)
        return false;
    // A folder that does not open is named with the reason: no file manager on the desktop, or the
    // desktop's opener refused it.
    if (!coUngDungMo(QStringLiteral("inode/directory")).value_or(true))
        ui::notifier().warning(kThongBao, "Không mở được thư mục " + folder +
                                              ": máy này chưa có chương trình quản lý tệp nào mở được thư mục.");
    else if (!open(folder))
        ui::notifier().warning(kThongBao, "Không mở được thư mục " + folder +
                                              ": trình mở tệp của máy (xdg-open) báo không mở được.");
    return false;
}

bool openLocalFile(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

} // namespace

DesktopApplicationQuery setDesktopApplicationQuery(DesktopApplicationQuery query) {
    DesktopApplicationQuery before = std::move(desktopQuery());
    desktopQuery() = query ? std::move(query) : DesktopApplicationQuery(xdgMimeDefault);
    return before;
}

bool MoTepExcel(const std::string& workbook) {
    return moTepHoacThuMuc(workbook,
                           QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
                           "Không khởi tạo được Excel! hãy kiểm tra lại\r\n", openLocalFile);
}

bool MoTepHoacThuMuc(const std::string& file, const std::string& why,
                     const std::function<bool(const std::string&)>& open) {
    return moTepHoacThuMuc(file, QMimeDatabase().mimeTypeForFile(QString::fromStdString(file)).name(), why, open);
}

} // namespace kp::reports
