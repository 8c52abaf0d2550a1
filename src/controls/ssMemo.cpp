#include "controls/ssMemo.h"

#include "controls/ssEditBase.h"

#include "platform/vcl/Errors.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Themes.h"
#include "util/ssStrUtils.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

// ---- Kinsoku lists and the filler rule ----

bool ssIsKinsokuHalf(QChar C)
{
    static const QString list = QStringLiteral(u"\uFF61\uFF64,.?!>})]");
    return list.contains(C);
}

bool ssIsKinsokuFull(QChar C)
{
    static const QString list = QStringLiteral(u"。、，．？！＞｝）〕］〉》】」』\u2019\u201D\u2032\u2033");
    return list.contains(C);
}

static bool ssMemoIsHalf(QChar C)
{
    return C.unicode() == ssKinsokuMarker || IsHankakuChar(C);
}

QString ssKinsokuUnmark(const QString& Marked)
{
    QString s = Marked;
    s.remove(QChar(ssKinsokuMarker));
    return s;
}

QString ssKinsokuMark(const QString& Text, int UsableWidth, int OneByteWidth, int TwoByteWidth)
{
    const QChar marker(ssKinsokuMarker);
    QString out;
    out.reserve(Text.size() + Text.size() / 8 + 4);
    int w = 0;
    for (const QChar ch : Text) {
        if (ch == u'\n' || ch == u'\r') {
            w = 0;
            out += ch;
            continue;
        }
        const bool half = ssMemoIsHalf(ch);
        const int cw = half ? OneByteWidth : TwoByteWidth;
        if (w + cw <= UsableWidth || UsableWidth <= 0) {
            w += cw;
            out += ch;
            continue;
        }
        if (half) {
            if (ssIsKinsokuHalf(ch)) {
                out += ch;
                out += marker;
                w = 0;
            } else {
                out += marker;
                out += marker;
                out += ch;
                w = cw;
            }
        } else if (ssIsKinsokuFull(ch)) {
            // Hangs past the edge; the next row starts after it.
            out += ch;
            w = 0;
        } else {
            const int over = w + cw - UsableWidth;
            const int n = (over >= 0 && over <= OneByteWidth) ? 3 : 2;
            for (int i = 0; i < n; ++i)
                out += marker;
            out += ch;
            w = cw;
        }
    }
    return out;
}

// Bytes of memo text as the platform's memo keeps it: a line break is CR LF.
static int ssMemoBytes(const QString& S)
{
    return ByteLength(S) + static_cast<int>(S.count(u'\n'));
}

static QString ssMemoDisplayOf(QString Marked)
{
    Marked.replace(QChar(ssKinsokuMarker), QChar(u' '));
    return Marked;
}

// ---- TssMemo ----

TssMemo::TssMemo(TComponent* AOwner, QWidget* parent) : TssCustomMemo(AOwner, parent)
{
    FOrgColor = clWindow;
    // WantTabs is off: Tab moves on to the next control.
    setTabChangesFocus(true);
    SetWordWrap(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MeasureWidths();
}

TssMemo::~TssMemo() = default;

void TssMemo::MeasureWidths()
{
    const QFontMetrics fm(font());
    FOneByteTextWidth = fm.horizontalAdvance(QStringLiteral("A"));
    FTwoByteTextWidth = fm.horizontalAdvance(QStringLiteral("あ"));
}

int TssMemo::UsableWidth() const
{
    int u = viewport()->width() - 2 * FOneByteTextWidth;
    if (FBorderStyle == TssBorderStyle::bsSingle)
        u -= 2;
    return u;
}

QString TssMemo::Text() const
{
    if (FKinsoku)
        return ssKinsokuUnmark(FDefaultSaveMemoText);
    return TssCustomMemo::Text();
}

void TssMemo::SetText(const QString& Value)
{
    if (Value == TssCustomMemo::Text() && !FKinsoku)
        return;
    if (FKinsoku) {
        if (FSetText)
            FDefaultSaveMemoText = ssKinsokuUnmark(Value);
        FOnChangeFlg = true;
        setPlainText(ssKinsokuUnmark(Value));
        FOnChangeFlg = false;
        FMemoChangeStart = -1;
        MeasureWidths();
        // The control's text becomes the marked text, then the filler goes
        // in, unless the memo scrolls sideways: there the text waits
        // unformatted, as switching Kinsoku on leaves it.
        if (SideScrolling()) {
            FDefaultSaveMemoText = ssKinsokuUnmark(Value);
        } else {
            FDefaultSaveMemoText =
                ssKinsokuMark(ssKinsokuUnmark(Value), UsableWidth(), FOneByteTextWidth, FTwoByteTextWidth);
            ShowDisplay(ssMemoDisplayOf(FDefaultSaveMemoText), 0);
        }
        FKinsokuUndoValid = false; // a new text is not undone into the old one
        // Rows past a fixed count go as after any other change.
        if (FFixRowCount > 0 && LineCount() >= FFixRowCount)
            TrimToFixRows();
        TssCustomMemo::Change();
        return;
    }
    setPlainText(Value);
}

QString TssMemo::SelText() const
{
    const QTextCursor c = textCursor();
    if (FKinsoku && FDefaultSaveMemoText.size() == TssCustomMemo::Text().size())
        return ssKinsokuUnmark(FDefaultSaveMemoText.mid(c.selectionStart(), c.selectionEnd() - c.selectionStart()));
    return c.selectedText().replace(QChar(0x2029), QChar(u'\n'));
}

void TssMemo::SetSelText(const QString& Value)
{
    QTextCursor c = textCursor();
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    c.insertText(Value);
    setTextCursor(c);
    document()->setUndoRedoEnabled(undo);
}

void TssMemo::Clear()
{
    FDefaultSaveMemoText.clear();
    const bool wasEmpty = TssCustomMemo::Text().isEmpty();
    TssCustomMemo::Clear();
    // Clearing an empty memo reports no change; the handling runs anyway.
    if (wasEmpty && !FOnChangeFlg)
        Change();
}

void TssMemo::SetMaxLenMoji(int Value)
{
    if (Value < 0)
        throw EPropertyError(QStringLiteral("0以上をセットしてください"));
    if (FFixRowCount >= 1) {
        if (Value != 0)
            FMaxLength = 0;
        FMaxLenMoji = 0;
        return;
    }
    FMaxLenMoji = Value;
}

void TssMemo::SetFixRowCount(int Value)
{
    Value = std::max(0, Value);
    if (Value == FFixRowCount)
        return;
    FFixRowCount = Value;
    if (Value != 0) {
        TssCustomMemo::SetWordWrap(true);
    } else {
        FMaxLength = 0;
        FMaxLenMoji = 0;
    }
    Change();
}

void TssMemo::SetWordWrap(bool Value)
{
    if (FKinsoku || FFixRowCount > 0)
        Value = true;
    if (Value == TssCustomMemo::WordWrap())
        return;
    TssCustomMemo::SetWordWrap(Value);
    // Rows are broken at any character, as the platform's memo breaks
    // Japanese text; spaces stay the preferred places.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Change();
}

void TssMemo::SetKinsoku(bool Value)
{
    if (Value == FKinsoku)
        return;
    // The switch is one change: the event is held back while the text is
    // redone and fires once afterwards, except for a form still setting
    // its properties.
    const TNotifyEvent held = OnChange;
    OnChange = nullptr;
    if (Value) {
        FKinsoku = true;
        if (FDefaultSaveMemoText.isEmpty())
            FDefaultSaveMemoText = TssCustomMemo::Text();
        TssCustomMemo::SetWordWrap(true);
        // Filler needs a memo that does not scroll sideways: with such bars
        // the text waits unformatted until they go.
        if (!SideScrolling())
            KinsokuReformat();
        FKinsokuUndoValid = false;
    } else {
        const QString user = ssKinsokuUnmark(FDefaultSaveMemoText);
        FKinsoku = false;
        FDefaultSaveMemoText.clear();
        FOnChangeFlg = true;
        setPlainText(user);
        FOnChangeFlg = false;
    }
    OnChange = held;
    if (!FLoading)
        TssCustomMemo::Change();
}

void TssMemo::SetScrollBars(TssScrollStyle Value)
{
    if (Value == FScrollBars)
        return;
    FScrollBars = Value;
    const bool h = SideScrolling();
    const bool v = Value == TssScrollStyle::ssVertical || Value == TssScrollStyle::ssBoth;
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (h) {
        SetKinsoku(false);
    } else if (FKinsoku) {
        // The usable width changed: format anew.
        SetKinsoku(false);
        SetKinsoku(true);
    }
}

void TssMemo::SetBorderStyle(TssBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    setFrameShape(Value == TssBorderStyle::bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
    if (FKinsoku) {
        SetKinsoku(false);
        SetKinsoku(true);
    }
}

int TssMemo::LineCount() const
{
    QAbstractTextDocumentLayout* lay = document()->documentLayout();
    int n = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        lay->blockBoundingRect(b); // lays the block out when it was not yet
        const int lc = b.layout() ? b.layout()->lineCount() : 0;
        n += std::max(1, lc);
    }
    return n;
}

QStringList TssMemo::Lines() const
{
    QStringList out;
    QAbstractTextDocumentLayout* lay = document()->documentLayout();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        lay->blockBoundingRect(b);
        const QString t = b.text();
        QTextLayout* l = b.layout();
        if (!l || l->lineCount() == 0 || !TssCustomMemo::WordWrap()) {
            out << t;
            continue;
        }
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine line = l->lineAt(i);
            out << t.mid(line.textStart(), line.textLength());
        }
    }
    return out;
}

void TssMemo::SetStartPos(int StartPos)
{
    // Rows are counted as the font's own height fits the client area, not
    // by the line height the layout uses.
    const int fh = Font().Height() != 0 ? Font().Height() : 1;
    const int r = std::abs((viewport()->height() - 2) / fh);
    const int target = std::max(0, std::min(StartPos, LineCount() - r + 1));
    QScrollBar* sb = verticalScrollBar();
    sb->setValue(sb->value() + (target - sb->value()));
}

// ---- change handling ----

void TssMemo::Change()
{
    if (FOnChangeFlg)
        return;
    MeasureWidths();
    if (FKinsoku && !SideScrolling())
        KinsokuReformat();
    if (FFixRowCount > 0 && LineCount() >= FFixRowCount)
        TrimToFixRows();
    TssCustomMemo::Change();
}

void TssMemo::ShowDisplay(const QString& Display, int Caret)
{
    const QString cur = TssCustomMemo::Text();
    FOnChangeFlg = true;
    if (cur != Display) {
        // Only the part that differs is replaced, so that undo and the
        // scroll position stay as the user's edit left them.
        int p = 0;
        const int n = std::min(cur.size(), Display.size());
        while (p < n && cur.at(p) == Display.at(p))
            ++p;
        int s = 0;
        while (s < n - p && cur.at(cur.size() - 1 - s) == Display.at(Display.size() - 1 - s))
            ++s;
        QTextCursor c(document());
        c.joinPreviousEditBlock();
        c.setPosition(p);
        c.setPosition(cur.size() - s, QTextCursor::KeepAnchor);
        c.insertText(Display.mid(p, Display.size() - p - s));
        c.endEditBlock();
    }
    if (FKinsoku)
        WidenFiller();
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(Caret, 0, static_cast<int>(Display.size())));
    setTextCursor(c);
    if (FKinsoku)
        setCurrentCharFormat(QTextCharFormat()); // typing never takes a filler's format
    ensureCursorVisible();
    FOnChangeFlg = false;
}

void TssMemo::WidenFiller()
{
    // The filler is placed for a row narrower than the one the text wraps
    // at, so that a closing mark may hang past the rule's edge; but a space
    // of the font may be far narrower than the half-width character the
    // rule counts it as, and the character the rule moved down would still
    // fit behind it. A filler space as wide as the row leaves no room after
    // it, so the wrap always breaks right behind the filler (trailing spaces
    // hang past the edge and never push what stands before them). The whole
    // run is widened: a run split into plain and wide parts could break
    // between them.
    const QString& m = FDefaultSaveMemoText;
    if (m.size() != TssCustomMemo::Text().size())
        return;
    QTextCursor c(document());
    c.joinPreviousEditBlock();
    c.select(QTextCursor::Document);
    c.setCharFormat(QTextCharFormat());
    QTextCharFormat wide;
    wide.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    wide.setFontLetterSpacing(std::max(1, viewport()->width()));
    for (int i = 0; i < m.size(); ++i) {
        if (m.at(i).unicode() != ssKinsokuMarker)
            continue;
        int e = i;
        while (e < m.size() && m.at(e).unicode() == ssKinsokuMarker)
            ++e;
        c.setPosition(i);
        c.setPosition(e, QTextCursor::KeepAnchor);
        c.mergeCharFormat(wide);
        i = e;
    }
    c.endEditBlock();
}

void TssMemo::KinsokuReformat()
{
    const QString t = TssCustomMemo::Text();
    if (t.isEmpty()) {
        FDefaultSaveMemoText.clear();
        return;
    }
    // What the edit changes can be undone in one step (see KinsokuUndo).
    FKinsokuUndoText = FDefaultSaveMemoText.isEmpty() ? t : FDefaultSaveMemoText;
    FKinsokuUndoValid = true;
    QString m = FDefaultSaveMemoText.isEmpty() ? t : FDefaultSaveMemoText;
    const QString d = ssMemoDisplayOf(m);
    int caret = textCursor().position();
    if (FTopInputKinsokuGap != -1)
        caret -= FTopInputKinsokuGap;
    FTopInputKinsokuGap = 0;
    // Bring the marked text up to date with the edit. Where the edit began
    // is known, it says which characters went: a space the user typed and a
    // filler space beside it look the same in the display, so only the
    // edit's own place tells them apart.
    const int start = FMemoChangeStart;
    FMemoChangeStart = -1;
    QString edited;
    if (start >= 0 && caret >= 0 && caret <= t.size()) {
        if (t.size() > d.size() && start <= caret && start <= m.size())
            edited = m.left(start) + t.mid(start, caret - start) + m.mid(start);
        else if (t.size() < d.size() && caret + (d.size() - t.size()) <= m.size())
            edited = m.left(caret) + m.mid(caret + (d.size() - t.size()));
        // An edit that does not match what the display shows (a paste over
        // a selection, say) is worked out from the texts instead.
        if (ssMemoDisplayOf(edited) != t)
            edited.clear();
    }
    if (!edited.isEmpty()) {
        m = edited;
    } else {
        // What differs between the display and the marked text's display is
        // the user's edit.
        int p = 0;
        const int n = std::min(t.size(), d.size());
        while (p < n && t.at(p) == d.at(p))
            ++p;
        int s = 0;
        while (s < n - p && t.at(t.size() - 1 - s) == d.at(d.size() - 1 - s))
            ++s;
        m = m.left(p) + t.mid(p, t.size() - p - s) + m.right(s);
    }
    caret = std::clamp(caret, 0, static_cast<int>(m.size()));
    // A closing character typed right after filler (at the start of a row)
    // moves up to the row above; the caret goes with it rather than past
    // the filler that may now follow it.
    const bool closingAfterFiller = t.size() == d.size() + 1 && caret >= 2 &&
                                    m.at(caret - 2).unicode() == ssKinsokuMarker &&
                                    (ssMemoIsHalf(m.at(caret - 1)) ? ssIsKinsokuHalf(m.at(caret - 1))
                                                                   : ssIsKinsokuFull(m.at(caret - 1)));
    int userCaret = 0;
    for (int i = 0; i < caret; ++i)
        if (m.at(i).unicode() != ssKinsokuMarker)
            ++userCaret;

    MeasureWidths();
    const QString marked = ssKinsokuMark(ssKinsokuUnmark(m), UsableWidth(), FOneByteTextWidth, FTwoByteTextWidth);
    // The caret after the same number of the user's characters; filler
    // that now stands there is skipped.
    int pos = 0;
    for (int k = 0; pos < marked.size() && k < userCaret; ++pos)
        if (marked.at(pos).unicode() != ssKinsokuMarker)
            ++k;
    if (!FKinsokuSelStartCheck && !closingAfterFiller)
        while (pos < marked.size() && marked.at(pos).unicode() == ssKinsokuMarker)
            ++pos;
    FKinsokuSelStartCheck = false;
    FDefaultSaveMemoText = marked;
    ShowDisplay(ssMemoDisplayOf(marked), pos);
}

void TssMemo::KinsokuUndo()
{
    // The display carries filler that the re-format writes in steps of its
    // own; the widget's undo would bring those steps back one by one and
    // mix stale filler into the user's text. With Kinsoku the memo keeps
    // one level of undo itself, as the platform's memo does: the marked
    // text before the last edit, and undoing again redoes.
    if (!FKinsokuUndoValid || ReadOnly())
        return;
    const int caret = textCursor().position();
    std::swap(FDefaultSaveMemoText, FKinsokuUndoText);
    FMemoChangeStart = -1;
    MeasureWidths();
    FDefaultSaveMemoText = ssKinsokuMark(ssKinsokuUnmark(FDefaultSaveMemoText), UsableWidth(), FOneByteTextWidth,
                                         FTwoByteTextWidth);
    const QString display = ssMemoDisplayOf(FDefaultSaveMemoText);
    ShowDisplay(display, std::min(caret, static_cast<int>(display.size())));
    TssCustomMemo::Change();
}

void TssMemo::TrimToFixRows()
{
    const int caret = textCursor().position();
    QString t = TssCustomMemo::Text();
    QString m = FKinsoku ? FDefaultSaveMemoText : QString();
    bool changed = false;
    while (LineCount() > FFixRowCount) {
        const QStringList rows = Lines();
        // The last row and, when it is a paragraph of its own, the break
        // before it.
        int cut = static_cast<int>(rows.last().size());
        const QTextBlock last = document()->lastBlock();
        if (last.blockNumber() > 0 && (!last.layout() || last.layout()->lineCount() <= 1))
            ++cut;
        cut = std::max(cut, 1);
        t.chop(cut);
        if (!m.isEmpty())
            m.chop(std::min<qsizetype>(cut, m.size()));
        changed = true;
        FOnChangeFlg = true;
        setPlainText(t);
        FOnChangeFlg = false;
    }
    // Each cut row took the break that opened it; a break still at the end
    // is a blank row the user left, and it stays. Trailing filler goes.
    while (changed && !m.isEmpty() && m.back().unicode() == ssKinsokuMarker && t.endsWith(u' ')) {
        m.chop(1);
        t.chop(1);
        changed = true;
    }
    if (!changed)
        return;
    if (FKinsoku)
        FDefaultSaveMemoText = m;
    ShowDisplay(t, std::min(caret, static_cast<int>(t.size())));
}

// ---- keys and limits ----

// The room counts the user's own text: with Kinsoku the filler of the
// display takes none, nor does filler inside the selection.
int TssMemo::ByteRoom() const
{
    return FMaxLenMoji - (ssMemoBytes(Text()) - ssMemoBytes(SelText()));
}

void TssMemo::BufferOver()
{
    if (OnTextBufferOver)
        OnTextBufferOver(this);
}

void TssMemo::ApplyRowLimit(char16_t Typed)
{
    if (LineCount() < FFixRowCount) {
        FMaxLength = 0;
        FMaxLenMoji = 0;
        return;
    }
    // The characters are those the widget holds, as its character limit
    // counts them; the bytes are the user's own, filler taking none, as the
    // byte limit counts them.
    const QString t = TssCustomMemo::Text();
    const int L = static_cast<int>(t.size());
    const int B = ssMemoBytes(Text());
    int client = viewport()->width();
    if (FBorderStyle == TssBorderStyle::bsSingle)
        client -= 2;
    const QStringList rows = Lines();
    const QFontMetrics fm(font());
    const QString fontName = TssCustomMemo::Font().Name;
    if (fontName == QStringLiteral("ＭＳ Ｐゴシック") || fontName == QStringLiteral("ＭＳ Ｐ明朝")) {
        const QString last = rows.isEmpty() ? QString() : rows.last();
        int used = 0;
        for (const QChar ch : last)
            used += fm.horizontalAdvance(ch);
        const int room = client - used;
        const int w = std::max(1, fm.horizontalAdvance(QChar(Typed)));
        if (w <= room) {
            FMaxLenMoji = room / w + B + 1;
            FMaxLength = room / w + L + 1;
        } else {
            FMaxLenMoji = B;
            FMaxLength = L;
        }
        return;
    }
    // The last display row of the caret's paragraph, within the first rows.
    const QTextBlock block = textCursor().block();
    QString row;
    int rowIndex = 0;
    for (QTextBlock b = document()->begin(); b.isValid() && b != block; b = b.next())
        rowIndex += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    const int lines = std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    rowIndex = std::min(rowIndex + lines - 1, FFixRowCount - 1);
    if (rowIndex >= 0 && rowIndex < rows.size())
        row = rows.at(rowIndex);
    int used = 0;
    for (const QChar ch : row)
        used += ssMemoIsHalf(ch) ? FOneByteTextWidth : FTwoByteTextWidth;
    const int wA = std::max(1, FOneByteTextWidth);
    const int k = ssMemoIsHalf(QChar(Typed)) ? 1 : 2;
    if (!FKinsoku) {
        const int room = client - used;
        if (room >= FTwoByteTextWidth) {
            FMaxLenMoji = B + room / wA;
            FMaxLength = L + room / wA;
        } else if (room >= FOneByteTextWidth) {
            FMaxLenMoji = B + 1;
            FMaxLength = L + 1;
        } else {
            FMaxLenMoji = B;
            FMaxLength = L;
        }
        return;
    }
    // With the line-break rules: a closing character may still hang at the
    // end of the row, filler may give way, anything else needs room.
    const QString& m = FDefaultSaveMemoText;
    const bool aligned = m.size() == t.size();
    auto isMarker = [&](int pos) { return aligned && pos >= 0 && pos < m.size() && m.at(pos).unicode() == ssKinsokuMarker; };
    const int room = UsableWidth() - used;
    const QChar typed(Typed);
    const bool forbidden = k == 1 ? ssIsKinsokuHalf(typed) : ssIsKinsokuFull(typed);
    const int caret = textCursor().position();
    // Where the row lies in the text.
    int rowStart = 0;
    int rowEnd = 0;
    {
        int seen = 0;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            const int lc = std::max(1, b.layout() ? b.layout()->lineCount() : 1);
            if (rowIndex < seen + lc) {
                if (b.layout() && b.layout()->lineCount() > 0) {
                    const QTextLine line = b.layout()->lineAt(rowIndex - seen);
                    rowStart = b.position() + line.textStart();
                    rowEnd = rowStart + line.textLength();
                } else {
                    rowStart = rowEnd = b.position();
                }
                break;
            }
            seen += lc;
        }
    }
    const bool onRow = caret >= rowStart && caret <= rowEnd;
    bool atEnd;
    if (onRow) {
        int end = rowEnd;
        while (end > rowStart && isMarker(end - 1))
            --end;
        atEnd = caret >= end;
    } else {
        atEnd = caret >= t.size() || t.at(caret) == u'\n' || isMarker(caret);
    }
    // The last three characters of the caret's own display row are filler.
    bool m3 = false;
    {
        const QTextBlock cb = textCursor().block();
        if (cb.layout() && cb.layout()->lineCount() > 0) {
            const QTextLine cl = cb.layout()->lineForTextPosition(caret - cb.position());
            if (cl.isValid()) {
                const int e = cb.position() + cl.textStart() + cl.textLength();
                m3 = cl.textLength() >= 3 && isMarker(e - 1) && isMarker(e - 2) && isMarker(e - 3);
            }
        }
    }
    const QChar last = row.size() >= 1 ? row.at(row.size() - 1) : QChar();
    const QChar second = row.size() >= 2 ? row.at(row.size() - 2) : QChar();
    const bool lastFull = !last.isNull() && !ssMemoIsHalf(last);
    const bool EF = atEnd && forbidden;
    auto allow = [&](int n, bool lessForWide) {
        FMaxLenMoji = B + n;
        FMaxLength = L + 1 - (lessForWide && k == 2 ? 1 : 0);
    };
    auto blockInput = [&] {
        FMaxLenMoji = B;
        FMaxLength = L;
    };
    if (room >= FTwoByteTextWidth) {
        FMaxLenMoji = B + room / wA - (k == 2 ? 1 : 0);
        FMaxLength = L + room / wA - (k == 2 ? 1 : 0);
    } else if (room >= FOneByteTextWidth) {
        if (!second.isNull() && !ssMemoIsHalf(second) && ssIsKinsokuFull(last))
            allow(2, false);
        else if (EF && k == 2)
            allow(2, false);
        else if ((!second.isNull() && ssMemoIsHalf(second)) || (EF && k == 1))
            allow(1, false);
        else if (!m3 && onRow)
            allow(1, true);
        else if (!m3)
            blockInput();
        else
            allow(1, true);
    } else if (room < 0) {
        if (EF && k == 1 && !onRow)
            allow(1, false);
        else if (EF && k == 2)
            allow(2, false);
        else if (!m3 && onRow && room >= -FOneByteTextWidth && lastFull)
            allow(1, false);
        else if (!m3)
            blockInput();
        else
            allow(1, false);
    } else {
        if ((!last.isNull() && ssIsKinsokuHalf(last)) || (EF && k == 1)) {
            FMaxLenMoji = B + 1;
            FMaxLength = k == 1 ? L + 1 : L;
        } else if (EF && k == 2) {
            allow(2, false);
        } else if (onRow && !last.isNull() && (ssIsKinsokuHalf(last) || ssIsKinsokuFull(last))) {
            FMaxLenMoji = B + k;
            FMaxLength = L + k;
        } else if (!m3) {
            blockInput();
        } else {
            allow(1, false);
        }
    }
}

void TssMemo::KeyDown(Word& Key, TShiftState Shift)
{
    TssCustomMemo::KeyDown(Key, Shift);
    if (Key == 0)
        return;
    if (FKinsoku && !textCursor().hasSelection() && Shift == TShiftState()) {
        const int pos = textCursor().position();
        const QString& m = FDefaultSaveMemoText;
        const bool aligned = m.size() == TssCustomMemo::Text().size();
        if (aligned && pos > 0 && (Key == VK_BACK || Key == VK_LEFT) && m.at(pos - 1).unicode() == ssKinsokuMarker) {
            int p = pos;
            while (p > 0 && m.at(p - 1).unicode() == ssKinsokuMarker)
                --p;
            QTextCursor c = textCursor();
            c.setPosition(p);
            setTextCursor(c);
            if (Key == VK_LEFT)
                Key = 0; // ends before the filler
        } else if (aligned && pos < m.size() && (Key == VK_DELETE || Key == VK_RIGHT)
                   && m.at(pos).unicode() == ssKinsokuMarker) {
            int p = pos;
            while (p < m.size() && m.at(p).unicode() == ssKinsokuMarker)
                ++p;
            QTextCursor c = textCursor();
            c.setPosition(p);
            setTextCursor(c);
            if (Key == VK_RIGHT)
                Key = 0;
        }
    }
    // Deleting a selection is an edit at a known place too.
    if (FKinsoku && Shift == TShiftState() && (Key == VK_BACK || Key == VK_DELETE)) {
        FMemoChangeStart = textCursor().position();
        FOnLinesSelStart = textCursor().block().position() + 1;
    }
    if (FFixRowCount > 0 && Key == VK_RETURN && LineCount() >= FFixRowCount)
        Key = 0; // the rows are full
}

void TssMemo::KeyPress(char16_t& Key)
{
    TssCustomMemo::KeyPress(Key);
    if (Key == 0 || ReadOnly())
        return;
    LimitTyped(Key);
}

void TssMemo::LimitTyped(char16_t& Key)
{
    const QChar c(Key);
    const bool counted = c.isPrint() || Key == u'\r' || Key == u'\n' || Key == u'\t' || c.isSurrogate()
                         || Key >= 0x80;
    if (!counted)
        return;
    if (FFixRowCount > 0) {
        if ((Key == u'\r' || Key == u'\n') && LineCount() >= FFixRowCount) {
            Key = 0;
            return;
        }
        ApplyRowLimit(Key);
    }
    if (FMaxLenMoji > 0) {
        if (c.isLowSurrogate()) {
            const int pos = textCursor().position();
            const QString t = TssCustomMemo::Text();
            if (!(pos > 0 && t.at(pos - 1).isHighSurrogate()))
                Key = 0;
            return;
        }
        int need = CharByteWidth(c);
        if (c.isHighSurrogate())
            need += 2;
        if (Key == u'\r' || Key == u'\n')
            need += 1;
        if (need > ByteRoom())
            Key = 0; // dropped without a word
    }
    if (Key != 0 && FMaxLength > 0) {
        const QTextCursor cur = textCursor();
        if (TssCustomMemo::Text().size() - (cur.selectionEnd() - cur.selectionStart()) + 1 > FMaxLength) {
            Key = 0;
            BufferOver();
        }
    }
    if (Key != 0 && FKinsoku) {
        FMemoChangeStart = textCursor().position();
        FOnLinesSelStart = textCursor().block().position() + 1;
    }
}

void TssMemo::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    // A character outside the basic plane comes as one key with both
    // halves; its first half is judged, which counts for both.
    if (t.size() == 2 && t.at(0).isHighSurrogate() && t.at(1).isLowSurrogate()) {
        e->accept();
        char16_t ch = t.at(0).unicode();
        TForm* form = ParentForm();
        if (form && form->KeyPreview) {
            form->KeyPress(ch);
            if (ch == 0)
                return;
        }
        KeyPress(ch);
        if (ch == 0 || ch != t.at(0).unicode())
            return;
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    if ((e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) && FKinsoku) {
        KinsokuUndo();
        return;
    }
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
        FUndoChange = true;
        FKinsokuSelStartCheck = true;
        FMemoChangeStart = -1;
        TssCustomMemo::keyPressEvent(e);
        FUndoChange = false;
        return;
    }
    TssCustomMemo::keyPressEvent(e);
}

void TssMemo::InsertLimited(const QString& Clip)
{
    if (ReadOnly() || Clip.isEmpty())
        return;
    QString s = Clip;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    if (FMaxLenMoji > 0) {
        const int room = ByteRoom();
        if (ssMemoBytes(s) > room) {
            if (room <= 0)
                return;
            // The leading part that fits, counting a line break as CR LF,
            // never ending in half a break.
            QString win = s;
            win.replace(u'\n', QStringLiteral("\r\n"));
            QString part = CopyByWidth(win, 1, room);
            if (part.endsWith(u'\r'))
                part.chop(1);
            part.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            s = part;
            if (s.isEmpty())
                return;
        }
    }
    if (FMaxLength > 0) {
        const QTextCursor cur = textCursor();
        const int room = FMaxLength - static_cast<int>(TssCustomMemo::Text().size() - (cur.selectionEnd() - cur.selectionStart()));
        if (room < s.size()) {
            BufferOver();
            if (room <= 0)
                return;
            s.truncate(room);
            if (s.back().isHighSurrogate())
                s.chop(1);
        }
    }
    QTextCursor c = textCursor();
    FMemoChangeStart = c.selectionStart();
    FOnLinesSelStart = c.block().position() + 1;
    c.insertText(s);
    setTextCursor(c);
}

void TssMemo::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText())
        InsertLimited(source->text());
}

void TssMemo::inputMethodEvent(QInputMethodEvent* e)
{
    const QString commit = e->commitString();
    if (commit.isEmpty() || ReadOnly() || (FFixRowCount <= 0 && FMaxLenMoji <= 0 && FMaxLength <= 0)) {
        TssCustomMemo::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent none;
    TssCustomMemo::inputMethodEvent(&none);
    if (FFixRowCount > 0) {
        // The room on the last row depends on each character and on the
        // rows the ones before it took, so the committed text is taken one
        // character at a time under the same checks as a typed key; taken
        // whole, the surplus rows it made would be trimmed off the end,
        // cutting the user's own text after the caret.
        for (int i = 0; i < commit.size(); ++i) {
            const bool pair = commit.at(i).isHighSurrogate() && i + 1 < commit.size()
                              && commit.at(i + 1).isLowSurrogate();
            const QString one = commit.mid(i, pair ? 2 : 1);
            if (pair)
                ++i;
            char16_t ch = one.at(0).unicode();
            LimitTyped(ch);
            if (ch == 0)
                continue;
            QTextCursor c = textCursor();
            c.insertText(one);
            setTextCursor(c);
        }
    } else {
        // The committed text goes through the same limits as a paste.
        InsertLimited(commit);
    }
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    TssCustomMemo::inputMethodEvent(&rest);
    e->accept();
}

// ---- focus colour ----

void TssMemo::SetColor(TColor c)
{
    if (FBackColorChanging) {
        FOrgColor = c;
        return;
    }
    TssCustomMemo::SetColor(c);
}

void TssMemo::ApplyActiveColor()
{
    if (ReadOnly() || FBackColorChanging)
        return;
    FOrgColor = Color();
    FOrgParentColor = false;
    TssCustomMemo::SetColor(TssUIConfig::GetInstance()->ActiveEditBackColor());
    FBackColorChanging = true;
    // A custom style paints the client and the font over the palette: while
    // the memo has the focus it paints them itself, with a sheet of its own
    // that wins over the application's.
    if (TStyleManager::IsCustomStyleActive()) {
        FOwnStyleSheet = true;
        FOrgStyleSheet = styleSheet();
        setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                          .arg(ColorToQColor(Color()).name(), ColorToQColor(Font().Color).name()));
    }
}

void TssMemo::RestoreActiveColor()
{
    if (!FBackColorChanging)
        return;
    FBackColorChanging = false;
    if (FOwnStyleSheet) {
        FOwnStyleSheet = false;
        setStyleSheet(FOrgStyleSheet);
    }
    TssCustomMemo::SetColor(FOrgColor);
}

void TssMemo::DoEnter()
{
    ApplyActiveColor();
    TssCustomMemo::DoEnter();
}

void TssMemo::DoExit()
{
    RestoreActiveColor();
    FMemoChangeStart = -1;
    FTopInputKinsokuGap = -1;
    TssCustomMemo::DoExit();
}

void TssMemo::changeEvent(QEvent* e)
{
    TssCustomMemo::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange && hasFocus()) {
        if (ReadOnly())
            RestoreActiveColor();
        else
            ApplyActiveColor();
    }
    if (e->type() == QEvent::FontChange)
        MeasureWidths();
}

void TssMemo::resizeEvent(QResizeEvent* e)
{
    TssCustomMemo::resizeEvent(e);
    if (FKinsoku && !TssCustomMemo::Text().isEmpty()) {
        FKinsokuSelStartCheck = true;
        KinsokuReformat();
    }
}

void TssMemo::paintEvent(QPaintEvent* e)
{
    TssCustomMemo::paintEvent(e);
    if (!hasFocus())
        return;
    TColor own = FBackColorChanging ? FOrgColor : Color();
    if (own == clDefault)
        own = clWindow;
    if (ReadOnly() || !ssFocusColorStandsOut(own)) {
        QPainter p(viewport());
        PaintFocusMark(p, viewport()->rect());
    }
}

void TssMemo::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        FMemoChangeStart = textCursor().position();
        FOnLinesSelStart = textCursor().block().position() + 1;
    }
    TssCustomMemo::mousePressEvent(e);
}

void TssMemo::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    if (FKinsoku) {
        // The widget's undo would bring back the display with its filler and
        // the re-format would take that filler for typed spaces; the memo's
        // own undo restores the marked text, as the Undo key does.
        static const char* const undoing[][2] = {{"edit-undo", "&Undo"}, {"edit-redo", "&Redo"}};
        for (const auto& u : undoing)
            if (QAction* a = ssStandardEditAction(menu, u[0], u[1])) {
                QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                connect(a, &QAction::triggered, this, [this] { KinsokuUndo(); });
                a->setEnabled(FKinsokuUndoValid && !ReadOnly());
            }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}
