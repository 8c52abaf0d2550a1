// The program's boxes carry the system's own titles: "エラー", "警告",
// "情報" or "確認" with the icon of that kind, as the message functions
// (shell/QBMessage) give them. The folders from shell/ up reach those
// functions and build no box of their own; the floors below them build a
// box only with one of the four titles and its icon. Nothing sets Qt's
// application display name, which the desktop's platform plug-in would
// append to the title of every window.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

const QString kSourceDir = QStringLiteral(QB_SOURCE_DIR);

// The four titles and the icon of each, as QMessageBox and the control
// library's dialog name them.
struct TBoxKind {
    const char* QtIcon;
    const char* DialogIcon;
};
const QMap<QString, TBoxKind>& BoxKinds()
{
    static const QMap<QString, TBoxKind> kinds = {
        {QStringLiteral("エラー"), {"Critical", "mtError"}},
        {QStringLiteral("警告"), {"Warning", "mtWarning"}},
        {QStringLiteral("情報"), {"Information", "mtInformation"}},
        {QStringLiteral("確認"), {"Question", "mtConfirmation"}},
    };
    return kinds;
}

// The folders below shell/ (they cannot call the message functions).
bool BelowShell(const QString& RelPath)
{
    for (const char* f : {"platform/", "util/", "controls/"})
        if (RelPath.startsWith(QLatin1String(f)))
            return true;
    return false;
}

// The message functions themselves build the boxes.
bool IsMessageUnit(const QString& RelPath)
{
    return RelPath.startsWith(QLatin1String("shell/QBMessage")) ||
           RelPath.startsWith(QLatin1String("controls/ssMessageDialog"));
}

struct TSource {
    QString RelPath;
    QString Text;
};

const QList<TSource>& Sources()
{
    static const QList<TSource> sources = [] {
        QList<TSource> out;
        QDirIterator it(kSourceDir, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            out.append({path.mid(kSourceDir.size() + 1), QString::fromUtf8(f.readAll())});
        }
        return out;
    }();
    return sources;
}

int LineOf(const QString& Text, qsizetype Pos)
{
    return int(Text.left(Pos).count(QLatin1Char('\n'))) + 1;
}

// What is wrong with the QMessageBox boxes of one file ("" when nothing).
QStringList QtBoxFaults(const TSource& S)
{
    QStringList faults;
    // "QMessageBox box(QMessageBox::Icon, title, ..." and the static
    // functions "QMessageBox::warning(parent, title, ...".
    static const QRegularExpression made(QStringLiteral(
        R"(QMessageBox\s+\w+\s*\(\s*QMessageBox::(\w+)\s*,\s*([^,]+),)"));
    static const QRegularExpression called(QStringLiteral(
        R"(QMessageBox::(warning|critical|information|question)\s*\(\s*[^,]+,\s*([^,]+),)"));
    static const QRegularExpression literal(QStringLiteral(R"re(^QStringLiteral\("([^"]*)"\)$)re"));
    static const QMap<QString, QString> calledIcon = {{QStringLiteral("warning"), QStringLiteral("Warning")},
                                                      {QStringLiteral("critical"), QStringLiteral("Critical")},
                                                      {QStringLiteral("information"), QStringLiteral("Information")},
                                                      {QStringLiteral("question"), QStringLiteral("Question")}};
    auto check = [&](const QRegularExpressionMatch& M, const QString& Icon) {
        const QString where = QStringLiteral("%1:%2").arg(S.RelPath).arg(LineOf(S.Text, M.capturedStart()));
        if (!BelowShell(S.RelPath)) {
            faults << where + QStringLiteral(": a box of its own where the message functions can be called");
            return;
        }
        // A question the folder browser asks about its own root carries the
        // browser's caption, as the browser's other texts do.
        if (S.RelPath == QLatin1String("controls/ssFileDialog.cpp")
            && M.captured(2).trimmed() == QLatin1String("ssFdBrowseCaption"))
            return;
        // The failed start of an external program is told in a warning box
        // captioned エラー: the program did not fail, the outside one did.
        if (S.RelPath == QLatin1String("util/ssExternalCmd.cpp") && Icon == QLatin1String("Warning")
            && M.captured(2).trimmed() == QStringLiteral("QStringLiteral(\"エラー\")"))
            return;
        // The platform's plain box carries no icon whatever its caption,
        // the way the platform's own plain box shows a text.
        if (S.RelPath == QLatin1String("platform/vcl/Forms.cpp") && Icon == QLatin1String("NoIcon"))
            return;
        const QRegularExpressionMatch t = literal.match(M.captured(2).trimmed());
        const QString title = t.hasMatch() ? t.captured(1) : QString();
        if (!BoxKinds().contains(title))
            faults << where + QStringLiteral(": title ") + M.captured(2).trimmed();
        else if (Icon != QLatin1String(BoxKinds()[title].QtIcon))
            faults << where + QStringLiteral(": icon ") + Icon + QStringLiteral(" with the title ") + title;
    };
    for (auto it = made.globalMatch(S.Text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        check(m, m.captured(1));
    }
    for (auto it = called.globalMatch(S.Text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        check(m, calledIcon.value(m.captured(1)));
    }
    return faults;
}

// What is wrong with the boxes built on the control library's dialog
// (TssMessageDialog) outside the message functions: each sets one of the
// four titles, and the icons it sets are those of its titles.
QStringList DialogBoxFaults(const TSource& S)
{
    QStringList faults;
    static const QRegularExpression made(QStringLiteral(R"(TssMessageDialog\s+(\w+)\s*[;(])"));
    for (auto it = made.globalMatch(S.Text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        const qsizetype end = S.Text.indexOf(name + QStringLiteral(".Execute()"), m.capturedEnd());
        const QString body = S.Text.mid(m.capturedEnd(), end < 0 ? 0 : end - m.capturedEnd());
        const QString where = QStringLiteral("%1:%2").arg(S.RelPath).arg(LineOf(S.Text, m.capturedStart()));
        const QRegularExpression title(QRegularExpression::escape(name) +
                                       QStringLiteral(R"(\.Title\s*=\s*([^;]+);)"));
        const QRegularExpression icon(QRegularExpression::escape(name) +
                                      QStringLiteral(R"(\.IconType\s*=\s*(\w+)\s*;)"));
        QSet<QString> wanted, given;
        bool badTitle = false;
        for (auto t = title.globalMatch(body); t.hasNext();) {
            const QString text = t.next().captured(1).trimmed();
            const QRegularExpressionMatch lit =
                QRegularExpression(QStringLiteral(R"re(^QStringLiteral\("([^"]*)"\)$)re")).match(text);
            if (!lit.hasMatch() || !BoxKinds().contains(lit.captured(1))) {
                faults << where + QStringLiteral(": title ") + text;
                badTitle = true;
            } else
                wanted << QString::fromLatin1(BoxKinds()[lit.captured(1)].DialogIcon);
        }
        for (auto i = icon.globalMatch(body); i.hasNext();)
            given << i.next().captured(1);
        if (badTitle)
            continue;
        // The drive questions ask (確認) about a medium that is missing or
        // protected, which they show with the warning icon.
        if ((S.RelPath == QLatin1String("controls/ssFileControl.cpp")
             || S.RelPath == QLatin1String("controls/ssDriveSelect.cpp"))
            && wanted == QSet<QString>{QStringLiteral("mtConfirmation")}
            && given == QSet<QString>{QStringLiteral("mtWarning")})
            continue;
        if (wanted.isEmpty())
            faults << where + QStringLiteral(": no title of its own");
        else if (wanted != given)
            faults << where + QStringLiteral(": icons do not match the titles");
    }
    return faults;
}

TEST(MessageBoxes, EveryBoxOutsideTheMessageFunctionsCarriesOneOfTheFourTitles)
{
    ASSERT_GT(Sources().size(), 100) << "sources not found in " << kSourceDir.toStdString();
    QStringList faults;
    for (const TSource& s : Sources()) {
        if (IsMessageUnit(s.RelPath))
            continue;
        faults << QtBoxFaults(s) << DialogBoxFaults(s);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST(MessageBoxes, NothingAppendsTheProgramNameToTheWindowTitles)
{
    QStringList uses;
    for (const TSource& s : Sources())
        if (s.Text.contains(QStringLiteral("setApplicationDisplayName")))
            uses << s.RelPath;
    EXPECT_TRUE(uses.isEmpty()) << uses.join(QLatin1Char('\n')).toStdString();
}

// The checks find what they look for.
TEST(MessageBoxes, TheChecksSeeTheFaultsTheyLookFor)
{
    const TSource report{QStringLiteral("report/x.cpp"),
                         QStringLiteral("QMessageBox::warning(nullptr, QCoreApplication::applicationName(), Text);")};
    EXPECT_EQ(QtBoxFaults(report).size(), 1);
    const TSource lower{QStringLiteral("controls/x.cpp"),
                        QStringLiteral("QMessageBox box(QMessageBox::NoIcon, QStringLiteral(\"フォルダの参照\"), T, "
                                       "QMessageBox::Ok);\nQMessageBox box2(QMessageBox::Warning, "
                                       "QStringLiteral(\"エラー\"), T, QMessageBox::Ok);\n"
                                       "QMessageBox::warning(w, QStringLiteral(\"警告\"), T);")};
    EXPECT_EQ(QtBoxFaults(lower).size(), 2) << QtBoxFaults(lower).join(QLatin1Char('\n')).toStdString();
    const TSource dialog{QStringLiteral("shell/x.cpp"),
                         QStringLiteral("TssMessageDialog dlg;\ndlg.Title = ApplicationTitle();\ndlg.IconType = "
                                        "mtError;\ndlg.Execute();\nTssMessageDialog d2(nullptr);\nd2.IconType = "
                                        "mtError;\nd2.Execute();\nTssMessageDialog d3;\nd3.Title = "
                                        "QStringLiteral(\"確認\");\nd3.IconType = mtConfirmation;\nd3.Execute();")};
    EXPECT_EQ(DialogBoxFaults(dialog).size(), 2) << DialogBoxFaults(dialog).join(QLatin1Char('\n')).toStdString();
}

} // namespace
