#pragma once
// The pieces the partner and goods selection lists share: the kana-row tabs
// and their conditions on an initial column, LIKE values of typed text, the
// closing-day and collection-term texts, and the chosen codes of a multiple
// selection with its limit of 1000.
#include "platform/vcl/Keys.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TssStringGrid;

namespace QBSLList {

constexpr int kSelMax = 1000;
constexpr int kTabAll = 0;
constexpr int kTabBlank = 11;
constexpr int kTabOther = 12;
constexpr int kTabSearch = 13;
constexpr int kTabHistory = 14;

// "全" "ア" .. "ワ" "　" "他" "検" (14 tabs, index 0 .. 13).
const QStringList& KanaTabCaptions();
// The half-width kana that start the rows ア .. ワ, and ン after them.
const QStringList& KanaRowBounds();

// Binds a value and answers its marker (":P3" ...).
using TBindFunc = std::function<QString(const QVariant& Value)>;
// The condition of kana tab Tab on Column (" AND ..."), the bounds bound as
// values; empty for "全", "検" and any other tab.
QString KanaTabCondition(int Tab, const QString& Column, const TBindFunc& Bind);

// A LIKE value with the typed text's own "%", "_" and "\" escaped (the
// statement says ESCAPE '\'): "%text%" when Contains, else "text%".
QString LikeValue(const QString& Text, bool Contains);

// A closing or collection day: empty for 0, "末" for 99, else "%2d".
QString DayText(int Day);
// Collection or payment terms: empty for day 0, else the month ("当月",
// "翌月", "2ｶ月" .. "6ｶ月") and DayText(Day).
QString TermText(int Sight, int Day);

// The chosen codes of a multiple selection, in the order chosen.
class TSelection {
public:
    QStringList List;
    bool Double = false;      // a code may be chosen more than once
    int SelectKind = 0;       // the user's KND_ITIRAN_SELECT (2: a second click unselects)
    bool AskSame = true;      // ask before choosing a code again
    // The limit message (error number); tests and screens replace nothing.
    std::function<void(int ErrorNo)> OnLimit;
    // The question before a code is chosen again; true for Yes.
    std::function<bool()> OnAskAgain;

    bool Contains(const QString& Code) const { return List.contains(Code); }
    // A click on Code: chosen when new (refused at the limit with
    // ErrorNo), unchosen when chosen and a second click unselects, chosen
    // again after the question otherwise. Answers whether the list changed.
    bool Toggle(const QString& Code, int ErrorNo);
    // The last Toggle or SelectAll was refused by the limit (a SelectAll
    // that stopped at the limit added codes and was not).
    bool LimitRefused = false;
    // Appends every code of Codes that was not chosen before; stops with
    // StopErrorNo when the list reaches the limit; FullErrorNo when it is
    // full already (refused). BeforeLimit runs before either message, so
    // the screen can show what is chosen under it. Answers the number
    // appended.
    int SelectAll(const QStringList& Codes, int StopErrorNo, int FullErrorNo,
                  const std::function<void()>& BeforeLimit = {});

private:
    bool Add(const QString& Code, int ErrorNo);
};

// ---- the list grid with its row-number column ------------------------------

// The row numbers 1 .. n in the one-column grid Gyo, one for every line
// that fits its height, whether the list beside it fills the line or not.
void ShowPageNumbers(TssStringGrid* Gyo);
// How many of the lines Grid shows hold one of its RowCount data rows.
int PageRows(const TssStringGrid* Grid, int RowCount);
// Makes data row Row (1-based, of RowCount) current; Moving is true
// meanwhile, so the grid's own handlers can tell it from a user's click.
void MoveCurrent(TssStringGrid* Grid, int Row, int RowCount, bool& Moving);
// The keys of the code field that move the list's current row: Up, Down,
// Home, End, Page Up and Page Down (Send passes one on to the grid).
// Down only highlights the current row while the list shows none
// (Highlighted false). Answers whether Key was one of them; then Key is 0
// and Highlighted true.
bool MoveByKey(Word& Key, bool& Highlighted, const std::function<void(Word)>& Send);
// Esc closes a list as its window's close button does (0): neither a
// choice nor the "選択中止" answer (115) that F4, F7 and Enter on an empty
// field give, and a multiple selection does not hand back its codes.
// Answers whether Key was Esc; then Key is 0 and Close has run.
bool CloseByEscape(Word& Key, const std::function<void(Word RetKey)>& Close);
// Draws Grid's current row highlighted or in its columns' own colours.
void ShowHighlight(TssStringGrid* Grid, bool On);
// The title row of Grid in the fixed-pitch gothic, at the grid's size.
void ShowTitlesInGothic(TssStringGrid* Grid);
// Runs Move (a key sent to a list's grid) as the list's own move of the
// current row (Moving true meanwhile): the grid reports such a move as a
// click, and in multiple mode only a click of the user chooses a row.
void OwnMove(bool& Moving, const std::function<void()>& Move);

} // namespace QBSLList
