// Every message id the code looks up is in the string table: the sources
// under src/ are read, the ids handed to LoadStr and FmtLoadStr are taken, and
// so are the ids handed to every function or lambda that passes one of its
// integer parameters on to them (captions of function keys, guide lines,
// "the table's text or this one" helpers ...). An id the table lacks shows
// an empty box or caption, or a text of the code's own instead of the
// system's.
#include "platform/rtl/ResStrings.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The text with comments removed and the contents of string and character
// literals emptied, so that neither is read as code.
QString MsgIdsCode(const QString& T)
{
    QString out;
    out.reserve(T.size());
    const int n = int(T.size());
    for (int i = 0; i < n;) {
        const QChar c = T.at(i);
        const QChar next = i + 1 < n ? T.at(i + 1) : QChar();
        if (c == u'/' && next == u'/') {
            while (i < n && T.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            const int end = int(T.indexOf(QStringLiteral("*/"), i + 2));
            i = end < 0 ? n : end + 2;
            out += u' ';
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && T.at(i - 1).isDigit()))) {
            // (A quote after a digit separates digits: 1'000.)
            out += c;
            ++i;
            while (i < n && T.at(i) != c) {
                if (T.at(i) == u'\\')
                    ++i;
                ++i;
            }
            out += c;
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The top-level arguments of the call whose "(" stands at Open.
QStringList MsgIdsArgs(const QString& S, int Open)
{
    QStringList args;
    QString cur;
    int depth = 0;
    for (int i = Open; i < S.size(); ++i) {
        const QChar c = S.at(i);
        if (c == u'(' || c == u'[' || c == u'{') {
            if (++depth > 1)
                cur += c;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (--depth == 0) {
                args << cur;
                return args;
            }
            cur += c;
        } else if (c == u',' && depth == 1) {
            args << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    return args;
}

// The values an argument can take: both branches of a conditional (nested
// ones too), else the argument itself.
QStringList MsgIdsBranches(const QString& A)
{
    int depth = 0;
    for (int i = 0; i < A.size(); ++i) {
        const QChar c = A.at(i);
        if (c == u'(' || c == u'[')
            ++depth;
        else if (c == u')' || c == u']')
            --depth;
        else if (c == u'?' && depth == 0) {
            const QString rest = A.mid(i + 1);
            int d = 0;
            for (int k = 0; k < rest.size(); ++k) {
                const QChar r = rest.at(k);
                if (r == u'(' || r == u'[')
                    ++d;
                else if (r == u')' || r == u']')
                    --d;
                else if (r == u':' && d == 0 && rest.mid(k, 2) != QLatin1String("::")
                         && !(k > 0 && rest.at(k - 1) == u':'))
                    return MsgIdsBranches(rest.left(k)) + MsgIdsBranches(rest.mid(k + 1));
            }
            return {rest};
        }
    }
    return {A};
}

int MsgIdsBodyEnd(const QString& S, int Brace)
{
    int depth = 0;
    for (int i = Brace; i < S.size(); ++i) {
        if (S.at(i) == u'{')
            ++depth;
        else if (S.at(i) == u'}' && --depth == 0)
            return i;
    }
    return int(S.size());
}

struct TMsgIdUse {
    QString File;
    QString Call;
};

// The ids looked up in the given sources (file name -> text), with where.
QMap<int, QList<TMsgIdUse>> MsgIdsUsed(const QMap<QString, QString>& Sources)
{
    QMap<QString, QString> code;
    for (auto it = Sources.begin(); it != Sources.end(); ++it)
        code[it.key()] = MsgIdsCode(it.value());
    // Constants an argument may name ("constexpr int msgX = 512;").
    QMap<QString, QMap<QString, int>> consts;
    static const QRegularExpression constRe(QStringLiteral("\\b(\\w+)\\s*=\\s*(\\d+)\\s*;"));
    for (auto it = code.begin(); it != code.end(); ++it)
        for (auto m = constRe.globalMatch(it.value()); m.hasNext();) {
            const auto mm = m.next();
            consts[it.key()][mm.captured(1)] = mm.captured(2).toInt();
        }
    // Lookup functions: name and file (empty: any file) -> argument index.
    QMap<QPair<QString, QString>, int> lookups{{{QStringLiteral("LoadStr"), QString()}, 0},
                                               {{QStringLiteral("FmtLoadStr"), QString()}, 0}};
    auto callRe = [&lookups] {
        QStringList names;
        for (auto l = lookups.begin(); l != lookups.end(); ++l)
            names << QRegularExpression::escape(l.key().first);
        names.removeDuplicates();
        return QRegularExpression(QStringLiteral("(?<![\\w.])(") + names.join(u'|') + QStringLiteral(")\\s*\\("));
    };
    // The argument index of a lookup called by Name in File; -1: none.
    auto indexOf = [&lookups](const QString& Name, const QString& File) {
        return lookups.value({Name, QString()}, lookups.value({Name, File}, -1));
    };
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_]\\w*$"));
    static const QSet<QString> keywords{QStringLiteral("if"), QStringLiteral("for"), QStringLiteral("while"),
                                        QStringLiteral("switch")};
    QHash<QString, bool> sharedNames;
    for (bool grown = true; grown;) {
        grown = false;
        const QRegularExpression re = callRe();
        QMap<QPair<QString, QString>, int> found;
        for (auto it = code.begin(); it != code.end(); ++it) {
            const QString& s = it.value();
            for (auto m = re.globalMatch(s); m.hasNext();) {
                const auto mm = m.next();
                const int at = indexOf(mm.captured(1), it.key());
                if (at < 0)
                    continue;
                const QStringList args = MsgIdsArgs(s, int(mm.capturedEnd()) - 1);
                if (args.size() <= at)
                    continue;
                const QString arg = args.at(at).trimmed();
                if (!ident.match(arg).hasMatch())
                    continue;
                // The function or lambda around the call that has an integer
                // parameter of that name passes its id on.
                const QRegularExpression sigRe(QStringLiteral("(\\w+)\\s*(?:=\\s*\\[[^\\]]*\\]\\s*)?\\(([^()]*\\bint\\s+")
                                               + arg + QStringLiteral("\\b[^()]*)\\)[^;{}]*\\{"));
                const QRegularExpression argRe(QStringLiteral("\\b") + arg + QStringLiteral("\\b"));
                QString name;
                int index = -1;
                for (auto sm = sigRe.globalMatch(s.left(mm.capturedStart())); sm.hasNext();) {
                    const auto sig = sm.next();
                    if (MsgIdsBodyEnd(s, int(sig.capturedEnd()) - 1) < mm.capturedStart())
                        continue;
                    const QStringList params = sig.captured(2).split(u',');
                    for (int p = 0; p < params.size(); ++p)
                        if (argRe.match(params.at(p)).hasMatch())
                            index = p;
                    name = sig.captured(1);
                }
                if (name.isEmpty() || index < 0 || keywords.contains(name))
                    continue;
                // Declared in a header: callable from every file.
                if (!sharedNames.contains(name)) {
                    bool shared = false;
                    const QRegularExpression declRe(QStringLiteral("\\b") + QRegularExpression::escape(name)
                                                    + QStringLiteral("\\s*\\([^()]*\\bint\\b"));
                    for (auto h = code.begin(); h != code.end() && !shared; ++h)
                        shared = h.key().endsWith(QLatin1String(".h")) && declRe.match(h.value()).hasMatch();
                    sharedNames.insert(name, shared);
                }
                const bool shared = sharedNames.value(name);
                const QPair<QString, QString> key{name, shared ? QString() : it.key()};
                if (!lookups.contains(key))
                    found.insert(key, index);
            }
        }
        for (auto f = found.begin(); f != found.end(); ++f)
            lookups.insert(f.key(), f.value());
        grown = !found.isEmpty();
    }
    QMap<int, QList<TMsgIdUse>> used;
    static const QRegularExpression number(QStringLiteral("^\\(*\\s*(\\d+)\\s*\\)*$"));
    const QRegularExpression re = callRe();
    for (auto it = code.begin(); it != code.end(); ++it) {
        const QString& s = it.value();
        for (auto m = re.globalMatch(s); m.hasNext();) {
            const auto mm = m.next();
            const int at = indexOf(mm.captured(1), it.key());
            if (at < 0)
                continue;
            const QStringList args = MsgIdsArgs(s, int(mm.capturedEnd()) - 1);
            if (args.size() <= at || args.at(at).contains(QLatin1String("int ")))
                continue; // a declaration
            for (const QString& b : MsgIdsBranches(args.at(at))) {
                const auto nm = number.match(b.trimmed());
                const int id = nm.hasMatch() ? nm.captured(1).toInt() : consts.value(it.key()).value(b.trimmed(), -1);
                // Below 128 the table has no ids; such numbers are positions
                // or "no caption".
                if (id >= 128)
                    used[id] << TMsgIdUse{it.key(), mm.captured(1)};
            }
        }
    }
    return used;
}

} // namespace

TEST(MessageIds, TheScanFindsIdsOfLookupsWrappersAndConditionals)
{
    const QMap<QString, QString> sources{
        {QStringLiteral("a.cpp"),
         QStringLiteral("// LoadStr(130) in a comment is no lookup\n"
                        "const char* t = \"LoadStr(131)\";\n"
                        "constexpr int msgBack = 132;\n"
                        "QString Res(int Id, const QString& Fallback) { const QString s = LoadStr(Id); return s; }\n"
                        "void F(bool b) {\n"
                        "  LoadStr(b ? 133 : 134); FmtLoadStr(135, 1); Res(136, QString()); SetKey(1, msgBack);\n"
                        "  auto fail = [this](int No, int Err) { Box(LoadStr(No), Err); };\n"
                        "  fail(137, 500); LoadStr(128 + i); Other(139);\n"
                        "}\n")},
        {QStringLiteral("b.h"), QStringLiteral("void SetKey(int No, int MsgID);\n")},
        {QStringLiteral("b.cpp"), QStringLiteral("void SetKey(int No, int MsgID) { Caption(No, LoadStr(MsgID)); }\n"
                                                 "void G() { Res(140, x); fail(141, 1); SetKey(2, 138); }\n")},
    };
    const QMap<int, QList<TMsgIdUse>> used = MsgIdsUsed(sources);
    EXPECT_EQ(used.keys(), (QList<int>{132, 133, 134, 135, 136, 137, 138}))
        << "file-local helpers count only in their own file; sums, error numbers and other calls never";
}

TEST(MessageIds, EveryIdTheCodeLooksUpIsInTheTable)
{
    QMap<QString, QString> sources;
    for (QDirIterator it(QStringLiteral(QB_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        sources.insert(f.fileName().mid(int(qstrlen(QB_SOURCE_DIR)) + 1), QString::fromUtf8(f.readAll()));
    }
    const QMap<int, QList<TMsgIdUse>> used = MsgIdsUsed(sources);
    ASSERT_GT(used.size(), 150) << "the scan no longer finds the lookups";
    QStringList missing;
    for (auto it = used.begin(); it != used.end(); ++it)
        if (LoadStr(it.key()).isEmpty())
            missing << QStringLiteral("%1 (%2 in %3)").arg(it.key()).arg(it.value().first().Call, it.value().first().File);
    EXPECT_TRUE(missing.isEmpty()) << "ids missing from resources/strings/messages.txt:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}
