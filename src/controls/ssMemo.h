#pragma once
// The multi-line edit of the control set: a length limit in Shift-JIS bytes
// (MaxLenMoji) that also governs pasting and IME input, the focus colour,
// an event for a full text buffer, scrolling to a line, and two modes:
// Japanese line-break rules (Kinsoku), which put filler spaces into the
// displayed text so that closing punctuation never begins a line, and a
// fixed number of rows (FixRowCount), which stops input once the last row
// is full.
#include "controls/ssEditBase.h"

#include <QString>
#include <QStringList>

#include <algorithm>

class QMimeData;

// Scroll bars and border of the memo and the message label.
// (The grid carries an enum of the same meaning; these keep their own names
// until one shared type lives in the platform layer.)
enum class TssScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TssBorderStyle { bsNone, bsSingle };

// The marker that stands for a filler space in the marked text.
constexpr char16_t ssKinsokuMarker = 0x0002;

// Whether the one-character text may not begin a line (Kinsoku lists).
bool ssIsKinsokuHalf(QChar C);
bool ssIsKinsokuFull(QChar C);
// The filler rule: Text without markers, markers put in where the display
// must break. UsableWidth is the width the rows may take, OneByteWidth and
// TwoByteWidth the widths of "A" and "あ".
QString ssKinsokuMark(const QString& Text, int UsableWidth, int OneByteWidth, int TwoByteWidth);

// Text with every marker taken out.
QString ssKinsokuUnmark(const QString& Marked);

class TssMemo : public TssCustomMemo {
public:
    explicit TssMemo(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssMemo() override;

    // The user's text: with Kinsoku, without the filler.
    QString Text() const;
    void SetText(const QString& Value) override;
    QString SelText() const;
    // Replaces the selection (not undoable).
    void SetSelText(const QString& Value);
    void Clear();
    // Scrolls so that line StartPos (0-based) is the first visible one, but
    // no further than needed to show the last line at the bottom.
    void SetStartPos(int StartPos);
    // Between these a form sets the memo's properties: switching Kinsoku
    // then fires no change event.
    void BeginLoading() { FLoading = true; }
    void Loaded() { FLoading = false; }
    bool Loading() const { return FLoading; }

    int MaxLenMoji() const { return FMaxLenMoji; }
    // "0以上をセットしてください" (EPropertyError) for a negative value.
    void SetMaxLenMoji(int Value);
    // The platform's character limit (0: none).
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value) { FMaxLength = std::max(0, Value); }
    int FixRowCount() const { return FFixRowCount; }
    void SetFixRowCount(int Value);
    bool Kinsoku() const { return FKinsoku; }
    void SetKinsoku(bool Value);
    bool WordWrap() const { return TssCustomMemo::WordWrap(); }
    void SetWordWrap(bool Value);
    TssScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TssScrollStyle Value);
    TssBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TssBorderStyle Value);
    // Lines as the platform's memo counts them: display rows with WordWrap.
    int LineCount() const;
    QStringList Lines() const;

    // With Kinsoku: the user's text with every filler as U+0002.
    QString MarkedText() const { return FDefaultSaveMemoText; }

    // Fired when typed or pasted input no longer fits.
    TNotifyEvent OnTextBufferOver;

    // A colour set while the focus colour shows is the one that comes back
    // when the memo is left.
    void SetColor(TColor c) override;
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void Change() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    // With Kinsoku the menu's Undo and Redo are the memo's own, as the keys.
    void contextMenuEvent(QContextMenuEvent* e) override;
    // A memo that takes no focus colour (read-only) or one that does not
    // stand out frames its text while it has the focus.
    void paintEvent(QPaintEvent* e) override;

private:
    bool FSetText = true;
    int FFixRowCount = 0;
    bool FKinsoku = false;
    int FOneByteTextWidth = 0;
    int FTwoByteTextWidth = 0;
    QString FDefaultSaveMemoText;
    bool FOnChangeFlg = false;
    bool FLoading = false;
    bool FKinsokuSelStartCheck = false;
    bool FUndoChange = false;
    // With Kinsoku: the marked text before the last edit (one undo level).
    QString FKinsokuUndoText;
    bool FKinsokuUndoValid = false;
    int FMemoChangeStart = -1;
    int FOnLinesSelStart = 0;
    int FTopInputKinsokuGap = -1;
    int FMaxLenMoji = 0;
    int FMaxLength = 0;
    bool FBackColorChanging = false;
    bool FOrgParentColor = false;
    TColor FOrgColor = clWindow;
    // The memo's own style sheet before the focus painted over a custom
    // style: restored on leaving.
    QString FOrgStyleSheet;
    bool FOwnStyleSheet = false;
    TssScrollStyle FScrollBars = TssScrollStyle::ssNone;
    TssBorderStyle FBorderStyle = TssBorderStyle::bsSingle;

    void MeasureWidths();
    int UsableWidth() const;
    void KinsokuReformat();
    // Whether the memo scrolls sideways (a horizontal or both scroll bars).
    bool SideScrolling() const { return FScrollBars == TssScrollStyle::ssHorizontal || FScrollBars == TssScrollStyle::ssBoth; }
    void KinsokuUndo();
    void TrimToFixRows();
    void ShowDisplay(const QString& Display, int Caret);
    void WidenFiller();
    void ApplyRowLimit(char16_t Typed);
    // The row, byte and character limits on one typed character; a refused
    // one comes back as 0.
    void LimitTyped(char16_t& Key);
    void ApplyActiveColor();
    void RestoreActiveColor();
    void BufferOver();
    // Bytes still free under MaxLenMoji for input that replaces the selection.
    int ByteRoom() const;
    void InsertLimited(const QString& Clip);
};
