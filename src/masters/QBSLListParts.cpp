/*
 * Supplies SQL conditions, display texts, the choosing rules and the grid moves as small functions
 * that keep no state of their own; only TSelection does, in its list of codes and its refusal
 * flag. Values reach a statement through the caller's Bind, and messages, questions and closing go
 * through callbacks. The flags Moving and Highlighted belong to the caller and are changed by
 * reference, so the grid handlers and the key handling must share the same variables.
 */
#include "masters/QBSLListParts.h"

#include "controls/ssStringGrid.h"
#include "shell/QBGridUtils.h"

#include <QScopedValueRollback>
#include <QSet>
#include <algorithm>

namespace QBSLList {

const QStringList& KanaTabCaptions()
{
    static const QStringList tabs{QStringLiteral("全"), QStringLiteral("ア"), QStringLiteral("カ"), QStringLiteral("サ"),
                                  QStringLiteral("タ"), QStringLiteral("ナ"), QStringLiteral("ハ"), QStringLiteral("マ"),
                                  QStringLiteral("ヤ"), QStringLiteral("ラ"), QStringLiteral("ワ"), QStringLiteral("　"),
                                  QStringLiteral("他"), QStringLiteral("検")};
    return tabs;
}

const QStringList& KanaRowBounds()
{
    // Ten kana rows need eleven bounds: row n runs from entry n - 1 up to, but not including,
    // entry n.
    static const QStringList bounds{QStringLiteral("ｱ"), QStringLiteral("ｶ"), QStringLiteral("ｻ"), QStringLiteral("ﾀ"),
                                    QStringLiteral("ﾅ"), QStringLiteral("ﾊ"), QStringLiteral("ﾏ"), QStringLiteral("ﾔ"),
                                    QStringLiteral("ﾗ"), QStringLiteral("ﾜ"), QStringLiteral("ﾝ")};
    return bounds;
}

QString KanaTabCondition(int Tab, const QString& Column, const TBindFunc& Bind)
{
    const QStringList& b = KanaRowBounds();
    const QString blanks = QStringLiteral("  ");
    if (Tab >= 1 && Tab <= 10) {
        // Tab 1 gives ｱ <= column < ｶ. The bounds are bound in separate statements because C++
        // leaves the evaluation order of arguments open, and markers may be numbered by call.
        const QString lo = Bind(b.at(Tab - 1));
        const QString hi = Bind(b.at(Tab));
        return QStringLiteral(" AND (%1 <= %2 AND %2 < %3)").arg(lo, Column, hi);
    }
    if (Tab == kTabBlank)
        return QStringLiteral(" AND (%1 <= %2)").arg(Column, Bind(blanks));
    if (Tab == kTabOther) {
        const QString lo = Bind(b.first());
        const QString hi = Bind(b.last());
        // ﾝ lands here, since tab 10 ends before it. The last test keeps blank initials, which may
        // sort below ｱ, on the blank tab alone.
        return QStringLiteral(" AND ((%1 < %2 OR %1 >= %3) AND %1 > %4)").arg(Column, lo, hi, Bind(blanks));
    }
    return QString();
}

QString LikeValue(const QString& Text, bool Contains)
{
    QString t = Text;
    // The backslash must go first, or it would double those added for % and _. A typed 5% becomes
    // 5\%%, its last % being the wildcard.
    t.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    t.replace(QLatin1String("%"), QLatin1String("\\%"));
    t.replace(QLatin1String("_"), QLatin1String("\\_"));
    return (Contains ? QStringLiteral("%") : QString()) + t + QStringLiteral("%");
}

QString DayText(int Day)
{
    if (Day == 0)
        return QString();
    if (Day == 99)
        return QStringLiteral("末");
    return QStringLiteral("%1").arg(Day, 2);
}

QString TermText(int Sight, int Day)
{
    if (Day == 0)
        return QString();
    static const QStringList months{QStringLiteral("当月"), QStringLiteral("翌月"), QStringLiteral("2ｶ月"),
                                    QStringLiteral("3ｶ月"), QStringLiteral("4ｶ月"), QStringLiteral("5ｶ月"),
                                    QStringLiteral("6ｶ月")};
    // Sight 1 with day 99 gives 翌月末; a Sight outside 0 to 6 leaves the day alone.
    return (Sight >= 0 && Sight < months.size() ? months.at(Sight) : QString()) + DayText(Day);
}

bool TSelection::Add(const QString& Code, int ErrorNo)
{
    if (List.size() >= kSelMax) {
        LimitRefused = true;
        if (OnLimit)
            OnLimit(ErrorNo);
        return false;
    }
    List << Code;
    return true;
}

bool TSelection::Toggle(const QString& Code, int ErrorNo)
{
    // Add only ever sets this flag, so a refusal from an earlier click is cleared here.
    LimitRefused = false;
    if (!List.contains(Code))
        return Add(Code, ErrorNo);
    // Without Double a second click unselects whatever SelectKind says. Where a code is held
    // twice, one click removes only its first entry.
    if (SelectKind == 2 || !Double) {
        List.removeOne(Code);
        return true;
    }
    if (AskSame && OnAskAgain && !OnAskAgain())
        return false;
    return Add(Code, ErrorNo);
}

int TSelection::SelectAll(const QStringList& Codes, int StopErrorNo, int FullErrorNo,
                          const std::function<void()>& BeforeLimit)
{
    LimitRefused = List.size() >= kSelMax;
    if (LimitRefused) {
        if (BeforeLimit)
            BeforeLimit();
        if (OnLimit)
            OnLimit(FullErrorNo);
        return 0;
    }
    // Membership against the selection as it was before the walk.
    const QSet<QString> before(List.cbegin(), List.cend());
    int added = 0;
    for (const QString& c : Codes) {
        if (before.contains(c))
            continue;
        List << c;
        ++added;
        // Tested after appending: with 998 chosen and five new codes, two are added, the stop
        // message appears and 2 is returned. Filling the last place exactly also brings the
        // message.
        if (List.size() >= kSelMax) {
            if (BeforeLimit)
                BeforeLimit();
            if (OnLimit)
                OnLimit(StopErrorNo);
            break;
        }
    }
    return added;
}

void ShowPageNumbers(TssStringGrid* Gyo)
{
    FitGridRows(Gyo);
    for (int i = 1; i < Gyo->RowCount(); ++i)
        Gyo->SetCells(0, i, QStringLiteral("%1").arg(i, 2));
}

int PageRows(const TssStringGrid* Grid, int RowCount)
{
    const int visible = std::max(1, Grid->VisibleRowCount());
    // TopRow counts the title row as 0, so 25 rows with TopRow 21 leave 5, even if 10 lines are
    // visible.
    const int left = RowCount - (Grid->TopRow() - 1);
    return std::max(0, std::min(visible, left));
}

void MoveCurrent(TssStringGrid* Grid, int Row, int RowCount, bool& Moving)
{
    if (Row < 1 || Row > RowCount)
        return;
    Moving = true;
    Grid->SetRow(Row);
    Moving = false;
}

void OwnMove(bool& Moving, const std::function<void()>& Move)
{
    // Puts the former value back even if Move throws or runs inside another own move.
    const QScopedValueRollback<bool> own(Moving, true);
    Move();
}

bool CloseByEscape(Word& Key, const std::function<void(Word RetKey)>& Close)
{
    if (Key != VK_ESCAPE)
        return false;
    Key = 0;
    Close(0);
    return true;
}

bool MoveByKey(Word& Key, bool& Highlighted, const std::function<void(Word)>& Send)
{
    switch (Key) {
    case VK_UP:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        Send(Key);
        break;
    case VK_DOWN:
        // An unhighlighted Down sends nothing, yet is still consumed below and turns the highlight
        // on.
        if (Highlighted)
            Send(Key);
        break;
    default:
        return false;
    }
    Highlighted = true;
    Key = 0;
    return true;
}

void ShowHighlight(TssStringGrid* Grid, bool On)
{
    // An unchanged state returns early, which spares a repaint.
    if (!Grid || Grid->Options().Contains(goCanReverse) == On)
        return;
    Grid->SetOptions(On ? Grid->Options() << goCanReverse : Grid->Options() >> goCanReverse);
    Grid->update();
}

void ShowTitlesInGothic(TssStringGrid* Grid)
{
    TFont face = Grid->Font();
    face.Name = QStringLiteral("ＭＳ ゴシック");
    Grid->SetRowFont(0, face);
}

} // namespace QBSLList
