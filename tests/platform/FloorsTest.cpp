// The floors of the source tree: a folder of src/ includes and links only
// folders of its own floor or below, so that the libraries form no cycle
// and a statically linked program links whatever the order of its
// libraries. Where the design makes a lower folder call a higher one, the
// higher one installs a hook at start-up; those pairs are listed below with
// their reasons, and so are the folders of one floor that use each other's
// units (always one way: both ways would be a cycle of their libraries).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// From the ground up (DESIGN.md, "Floors").
const QMap<QString, int>& Floors()
{
    static const QMap<QString, int> floors = {
        {QStringLiteral("platform"), 1},  {QStringLiteral("util"), 2},       {QStringLiteral("controls"), 3},
        {QStringLiteral("shell"), 4},     {QStringLiteral("core"), 5},       {QStringLiteral("report"), 6},
        {QStringLiteral("admin"), 7},     {QStringLiteral("masters"), 8},    {QStringLiteral("slips"), 9},
        {QStringLiteral("documents"), 10}, {QStringLiteral("inquiry"), 10},  {QStringLiteral("inventory"), 10},
        {QStringLiteral("reports"), 11},  {QStringLiteral("links"), 12},     {QStringLiteral("designer"), 12},
        {QStringLiteral("peer"), 12},     {QStringLiteral("app"), 13},
    };
    return floors;
}

struct TFloorPair {
    QString Lower; // the folder that calls through the hook (or, on one floor, the used one)
    QString Higher; // the folder that installs the hook (or, on one floor, the user)
    QString Reason;
};

// Lower folders that call higher ones through a hook the higher one
// installs. The lower folder never includes the higher one. The hooks that
// the program's start-up installs (app/, above every other floor: the
// menu's screen tables, the slip dialogs' windows, the log writers) are the
// program's wiring, not pairs of two folders, and are not listed.
const QList<TFloorPair>& HookPairs()
{
    static const QList<TFloorPair> pairs = {
        {QStringLiteral("util"), QStringLiteral("shell"),
         QStringLiteral("a data module learns the menu id of the screen that owns it; the screen base installs the "
                        "lookup when the first screen is made (SetDMOwnerMenuStringFunc)")},
        {QStringLiteral("shell"), QStringLiteral("core"),
         QStringLiteral("a screen opened from the main menu holds its menu's lock row while open; the lock data "
                        "module installs the lock when the first one is made (TFMWGPR_001::SetMenuLockFunc)")},
        {QStringLiteral("report"), QStringLiteral("admin"),
         QStringLiteral("every print writes its operation-log line through the internal control; administration "
                        "installs the writer and the menu lookup at start-up "
                        "(TFMQBPR_001::SetInternalControlLogFuncs)")},
    };
    return pairs;
}

// Folders of one floor where one uses the other's units (Higher uses
// Lower, never the other way).
const QList<TFloorPair>& SameFloorPairs()
{
    static const QList<TFloorPair> pairs = {
        {QStringLiteral("peer"), QStringLiteral("links"),
         QStringLiteral("the accounting link's slip reading finds the trade data in the peer exchange's folders "
                        "(QB_PtoP)")},
        {QStringLiteral("inquiry"), QStringLiteral("documents"),
         QStringLiteral("the invoice history of the e-book viewer edition picks its customer from the viewer's own "
                        "customer list (TPSQBSLTOKU)")},
    };
    return pairs;
}

const TFloorPair* FindPair(const QList<TFloorPair>& Pairs, const QString& Lower, const QString& Higher)
{
    for (const TFloorPair& p : Pairs)
        if (p.Lower == Lower && p.Higher == Higher)
            return &p;
    return nullptr;
}

// The folder of src/ a file belongs to ("" for the files at the top).
QString FolderOf(const QString& RelPath)
{
    const int slash = RelPath.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : RelPath.left(slash);
}

// The folder an include names: "folder/..." from src/, else the path
// relative to the including file (a header beside it, "../core/X.h");
// empty when it names no folder of src/ (a system or Qt header).
QString IncludedFolder(const QString& RelPath, const QString& Target)
{
    const QString first = FolderOf(Target);
    if (Floors().contains(first))
        return first;
    const QString dir = RelPath.left(RelPath.lastIndexOf(QLatin1Char('/')) + 1);
    const QString resolved = QDir::cleanPath(dir + Target);
    const QString folder = FolderOf(resolved);
    return Floors().contains(folder) ? folder : QString();
}

struct TFloorUse {
    QString File;
    int Line = 0;
    QString From;
    QString To;
};

// Every include of a file of another folder of src/, both forms ("" and <>).
QList<TFloorUse> IncludeUses(const QString& RelPath, const QString& Text)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^">]+)[">])"));
    QList<TFloorUse> out;
    const QString from = FolderOf(RelPath);
    const QStringList lines = Text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = include.match(lines[i]);
        if (!m.hasMatch())
            continue;
        const QString to = IncludedFolder(RelPath, m.captured(1));
        if (!to.isEmpty() && to != from)
            out.append({RelPath, i + 1, from, to});
    }
    return out;
}

// Every project library that a folder's library links
// (target_link_libraries(qb_<folder> ...), over several lines).
QList<TFloorUse> LinkUses(const QString& RelPath, const QString& Text)
{
    QList<TFloorUse> out;
    const QString from = FolderOf(RelPath);
    const QString head = QStringLiteral("target_link_libraries(qb_") + from;
    int pos = 0;
    while ((pos = Text.indexOf(head, pos)) >= 0) {
        const int after = pos + int(head.size());
        if (after < Text.size() && !Text[after].isSpace()) {
            pos = after;
            continue;
        }
        const int end = Text.indexOf(QLatin1Char(')'), after);
        const QString args = Text.mid(after, end < 0 ? -1 : end - after);
        int line = int(Text.left(after).count(QLatin1Char('\n'))) + 1;
        for (const QString& row : args.split(QLatin1Char('\n'))) {
            for (const QString& word : row.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
                if (word.startsWith(QLatin1Char('#')))
                    break;
                if (word.startsWith(QStringLiteral("qb_")))
                    out.append({RelPath, line, from, word.mid(3)});
            }
            ++line;
        }
        pos = after;
    }
    return out;
}

QString Describe(const TFloorUse& U, const QString& What)
{
    return QStringLiteral("%1:%2: %3 (floor %4) %5 %6 (floor %7)")
        .arg(U.File)
        .arg(U.Line)
        .arg(U.From)
        .arg(Floors().value(U.From))
        .arg(What)
        .arg(U.To)
        .arg(Floors().value(U.To));
}

// The faults of a set of uses: one above the user's floor, one of the
// user's floor not listed, or a listed same-floor pair used the other way.
QStringList FloorFaults(const QList<TFloorUse>& Uses, const QString& What)
{
    QStringList faults;
    for (const TFloorUse& u : Uses) {
        if (!Floors().contains(u.To)) {
            faults << QStringLiteral("%1:%2: %3 %4 %5, which is no folder of the floors")
                          .arg(u.File)
                          .arg(u.Line)
                          .arg(u.From, What, u.To);
            continue;
        }
        const int from = Floors().value(u.From);
        const int to = Floors().value(u.To);
        if (to > from)
            faults << Describe(u, What) + QStringLiteral(": above its floor");
        else if (to == from && !FindPair(SameFloorPairs(), u.To, u.From))
            faults << Describe(u, What) + QStringLiteral(": same floor, not a listed pair (both ways is a cycle)");
    }
    return faults;
}

// The project's sources and its folders' library declarations, by path
// relative to src/.
struct TSourceTree {
    QMap<QString, QString> Sources;
    QMap<QString, QString> CMakeLists;
};

const TSourceTree& SourceTree()
{
    static const TSourceTree tree = [] {
        TSourceTree t;
        const QString root = QStringLiteral(QB_SOURCE_DIR);
        for (QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.inc"),
                                    QStringLiteral("CMakeLists.txt")},
                             QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString rel = f.fileName().mid(int(root.size()) + 1);
            const QString text = QString::fromUtf8(f.readAll());
            if (rel.endsWith(QStringLiteral("CMakeLists.txt"))) {
                if (rel.count(QLatin1Char('/')) == 1)
                    t.CMakeLists.insert(rel, text);
            } else if (!FolderOf(rel).isEmpty()) {
                t.Sources.insert(rel, text);
            }
        }
        return t;
    }();
    return tree;
}

// ---- the checker on small trees ----

struct TFloorCase {
    const char* Name;
    const char* Path;
    const char* Text;
    const char* Fault; // "" when there is none
};

TEST(FloorsChecker, ReportsWhatRunsUpTheFloors)
{
    const TFloorCase cases[] = {
        {"down is fine", "masters/A.cpp", "#include \"core/TDMQB_MASTER.h\"\n#include <QString>\n", ""},
        {"up by folder", "shell/A.cpp", "#include <QString>\n#include \"core/TDMQB_LOCK.h\"\n",
         "shell/A.cpp:2: shell (floor 4) includes core (floor 5): above its floor"},
        {"up in angle brackets", "util/A.h", "  #  include <admin/X.h>\n",
         "util/A.h:1: util (floor 2) includes admin (floor 7): above its floor"},
        {"up by a relative path", "report/A.cpp", "#include \"../admin/X.h\"\n",
         "report/A.cpp:1: report (floor 6) includes admin (floor 7): above its floor"},
        {"up from a subfolder", "documents/estimates/A.cpp", "#include \"links/X.h\"\n",
         "documents/estimates/A.cpp:1: documents (floor 10) includes links (floor 12): above its floor"},
        {"a header beside it", "slips/A.cpp", "#include \"B.h\"\n", ""},
        {"same floor, listed way", "links/A.cpp", "#include \"peer/QB_PtoP.h\"\n", ""},
        {"same floor, the other way", "peer/A.cpp", "#include \"links/X.h\"\n",
         "peer/A.cpp:1: peer (floor 12) includes links (floor 12): same floor, not a listed pair (both ways is a "
         "cycle)"},
        {"same floor, unlisted", "inquiry/A.cpp", "#include \"inventory/X.h\"\n",
         "inquiry/A.cpp:1: inquiry (floor 10) includes inventory (floor 10): same floor, not a listed pair (both "
         "ways is a cycle)"},
        {"a comment is no include", "util/A.cpp", "// #include \"core/X.h\"\n", ""},
    };
    for (const TFloorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringList faults =
            FloorFaults(IncludeUses(QString::fromUtf8(c.Path), QString::fromUtf8(c.Text)), QStringLiteral("includes"));
        EXPECT_EQ(faults.join(QLatin1Char('\n')), QString::fromUtf8(c.Fault));
    }
}

TEST(FloorsChecker, ReportsUpwardLibraryLinks)
{
    const TFloorCase cases[] = {
        {"down is fine", "core/CMakeLists.txt",
         "qb_add_library(qb_core core)\ntarget_link_libraries(qb_core PUBLIC qb_shell qb_platform Qt6::Sql)\n", ""},
        {"over lines, after a comment", "util/CMakeLists.txt",
         "qb_add_library(qb_util util)\n# the date helpers\ntarget_link_libraries(qb_util PUBLIC qb_platform\n"
         "  PRIVATE qb_core)\n",
         "util/CMakeLists.txt:4: util (floor 2) links core (floor 5): above its floor"},
        {"another target's line is not the library's", "app/CMakeLists.txt",
         "target_link_libraries(qb_app_extra PUBLIC qb_peer)\ntarget_link_libraries(qb_app PRIVATE qb_links)\n",
         ""},
        {"a library of no folder", "masters/CMakeLists.txt", "target_link_libraries(qb_masters PUBLIC qb_nowhere)\n",
         "masters/CMakeLists.txt:1: masters links nowhere, which is no folder of the floors"},
    };
    for (const TFloorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringList faults =
            FloorFaults(LinkUses(QString::fromUtf8(c.Path), QString::fromUtf8(c.Text)), QStringLiteral("links"));
        EXPECT_EQ(faults.join(QLatin1Char('\n')), QString::fromUtf8(c.Fault));
    }
}

// ---- the tree ----

TEST(Floors, EveryFolderHasAFloor)
{
    const QDir src(QStringLiteral(QB_SOURCE_DIR));
    ASSERT_TRUE(src.exists());
    for (const QString& folder : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(Floors().contains(folder)) << "src/" << folder.toStdString() << " is on no floor";
}

TEST(Floors, NoIncludeRunsUpTheFloors)
{
    ASSERT_GT(SourceTree().Sources.size(), 100);
    QStringList faults;
    for (auto it = SourceTree().Sources.cbegin(); it != SourceTree().Sources.cend(); ++it)
        faults << FloorFaults(IncludeUses(it.key(), it.value()), QStringLiteral("includes"));
    EXPECT_TRUE(faults.isEmpty()) << "src/" << faults.join(QStringLiteral("\nsrc/")).toStdString();
}

TEST(Floors, NoLibraryLinkRunsUpTheFloors)
{
    ASSERT_GT(SourceTree().CMakeLists.size(), 10);
    QStringList faults;
    for (auto it = SourceTree().CMakeLists.cbegin(); it != SourceTree().CMakeLists.cend(); ++it)
        faults << FloorFaults(LinkUses(it.key(), it.value()), QStringLiteral("links"));
    EXPECT_TRUE(faults.isEmpty()) << "src/" << faults.join(QStringLiteral("\nsrc/")).toStdString();
}

// Each library links exactly the libraries of the folders its units
// include: a link nobody needs hides a cycle in waiting, a missing one
// links only by the luck of the order.
TEST(Floors, EachLibraryLinksWhatItsUnitsInclude)
{
    QMap<QString, QSet<QString>> included;
    for (auto it = SourceTree().Sources.cbegin(); it != SourceTree().Sources.cend(); ++it)
        for (const TFloorUse& u : IncludeUses(it.key(), it.value()))
            included[u.From].insert(u.To);
    for (auto it = SourceTree().CMakeLists.cbegin(); it != SourceTree().CMakeLists.cend(); ++it) {
        const QString folder = FolderOf(it.key());
        QSet<QString> linked;
        for (const TFloorUse& u : LinkUses(it.key(), it.value()))
            linked.insert(u.To);
        for (const QString& f : included.value(folder))
            EXPECT_TRUE(linked.contains(f)) << "src/" << it.key().toStdString() << ": qb_" << folder.toStdString()
                                            << " does not link qb_" << f.toStdString()
                                            << ", whose headers its units include";
        for (const QString& f : linked)
            EXPECT_TRUE(included.value(folder).contains(f))
                << "src/" << it.key().toStdString() << ": qb_" << folder.toStdString() << " links qb_"
                << f.toStdString() << ", whose headers none of its units include";
    }
}

// A listed hook pair is a real one: the higher folder is above (it
// installs the hook, so it uses the lower one) and the lower one does not
// include it. A listed same-floor pair is used, one way.
TEST(Floors, ListedPairsHold)
{
    QSet<QPair<QString, QString>> uses;
    for (auto it = SourceTree().Sources.cbegin(); it != SourceTree().Sources.cend(); ++it)
        for (const TFloorUse& u : IncludeUses(it.key(), it.value()))
            uses.insert({u.From, u.To});
    for (const TFloorPair& p : HookPairs()) {
        SCOPED_TRACE((p.Lower + QStringLiteral(" <- ") + p.Higher).toStdString());
        EXPECT_FALSE(p.Reason.isEmpty());
        EXPECT_LT(Floors().value(p.Lower), Floors().value(p.Higher));
        EXPECT_TRUE(uses.contains({p.Higher, p.Lower}));
    }
    for (const TFloorPair& p : SameFloorPairs()) {
        SCOPED_TRACE((p.Lower + QStringLiteral(" <- ") + p.Higher).toStdString());
        EXPECT_FALSE(p.Reason.isEmpty());
        EXPECT_EQ(Floors().value(p.Lower), Floors().value(p.Higher));
        EXPECT_TRUE(uses.contains({p.Higher, p.Lower})) << "listed, but no longer used: drop it";
        EXPECT_FALSE(FindPair(SameFloorPairs(), p.Higher, p.Lower)) << "listed both ways: a cycle";
    }
}

// One name, one definition: two units' headers that each define a class
// of one name (at the top, outside any namespace) give the program two
// definitions of it, and the linker keeps the inline members (constructors,
// copies) of whichever library comes first - the other unit's code then
// runs on a record of the wrong layout.
TEST(Floors, NoTwoHeadersDefineOneClass)
{
    static const QRegularExpression opens(QStringLiteral(R"(^namespace (\w+) \{)"));
    static const QRegularExpression closes(QStringLiteral(R"(^\} // namespace)"));
    static const QRegularExpression defines(QStringLiteral(R"(^(?:struct|class) (\w+)(?: final)?\s*(?::[^;{]*)?\{)"));
    QMap<QString, QStringList> where;
    for (auto it = SourceTree().Sources.cbegin(); it != SourceTree().Sources.cend(); ++it) {
        if (!it.key().endsWith(QStringLiteral(".h")))
            continue;
        QString ns;
        const QStringList lines = it.value().split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (const auto m = opens.match(lines[i]); m.hasMatch())
                ns = m.captured(1) + QStringLiteral("::");
            else if (closes.match(lines[i]).hasMatch())
                ns.clear();
            else if (const auto d = defines.match(lines[i]); d.hasMatch())
                where[ns + d.captured(1)] << QStringLiteral("src/%1:%2").arg(it.key()).arg(i + 1);
        }
    }
    ASSERT_GT(where.size(), 100);
    for (auto it = where.cbegin(); it != where.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << " is defined in "
                                        << it.value().join(QStringLiteral(" and ")).toStdString();
}

} // namespace
