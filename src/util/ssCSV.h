#pragma once
// Comma-separated files of the system. TssCSVStream writes (and reads) a CSV
// file line by line; TssCSVData holds a whole CSV document in memory for the
// imports, the accounting-link files, the bank lists and the grid loader.
// Both files are Shift-JIS (code page 932).
//
// The dialect is the system's own: items are split only at commas and
// control characters (a space belongs to the item); an item that starts
// with a double quote runs to the closing quote, a doubled quote inside
// standing for one; a trailing comma means a trailing empty item; a quoted
// item never spans lines. Writing encloses an item in double quotes when it
// holds a double quote, a comma, a space or a control character.
#include "platform/rtl/Currency.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Streams.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class TssTextStream;

// Misuse of a CSV object.
class ECsvStreamError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ECsvStreamError"); }
};

class TssStringList : public TStringList {
public:
    // Reading: the items joined by the CSV rules above. Writing: the text
    // split by the CSV rules into the list.
    QString SpaceDivCommaText() const;
    void SetSpaceDivCommaText(const QString& Value);
};

// The runtime's float text, but never an exponent form for values up to
// 1E18: 0.00001 gives "0.00001".
QString FormatCsvFloat(double X);

class TssCustomCSVData : public TObject {
public:
    TssCustomCSVData();
    ~TssCustomCSVData() override;
    TssCustomCSVData(const TssCustomCSVData&) = delete;
    TssCustomCSVData& operator=(const TssCustomCSVData&) = delete;

    // Every item written as text is enclosed in double quotes (inner quotes
    // doubled) and the items are joined with plain commas.
    bool ForceQuot = false;
    // Lines are split by the standard comma-text rules (spaces outside
    // quotes separate items too).
    bool SpaceDiv = false;

    // The items of the current line.
    TssStringList* Strings() const { return fStrings; }

    virtual QString GetLineText();
    virtual QString QuoteText(const QString& Text);
    virtual void SetLineText(const QString& Line);
    // The next item; after the last item of a line the first item of the next
    // line. EInOutError "I/Oエラー (100)" at the end of the data.
    virtual QString GetNextItem();
    virtual void PutItem(const QString& Text) = 0;
    virtual void Seek(int Line, int Where);
    virtual void WriteLine(const QString& Line) = 0;
    virtual QString ReadLine() = 0;

    // Writes one line of the values: integers, Booleans, currency and floats
    // as the typed puts, characters and strings as PutCsvStr; another kind
    // raises ECsvStreamError "PutCsvLine：サポートされていない型です". The
    // count of values.
    virtual int PutCsvLine(TVarRecs Args);
    // Reads the next line whole into the variables given by address (double*,
    // QString* (cut to 255 characters), Currency*); a variable without an
    // item gets 0 or empty text; another kind raises ECsvStreamError
    // "GetCsvLine:サポートされていない型です". The item count; EInOutError
    // 100 at the end of the data.
    virtual int GetCsvLine(TVarRecs Args);
    virtual bool IsEof() = 0;
    // The next item typed by how it was written: quoted or empty: text;
    // True/False: bool; -?digits: int below 10 digits, else Currency;
    // 1-4 decimals: Currency; more: double; anything else: text.
    virtual QVariant GetCsvItem();
    virtual int GetCsvInt();
    virtual QString GetCsvStr();
    // ECsvStreamError "行末ではありません。" when items of the current line are
    // left; otherwise the next read starts on the next line.
    virtual void GetCsvEol();
    // By the variant's type: the integer types up to 32 bits, double,
    // Currency, strings, bool; another raises ECsvStreamError
    // "PutCsvLine：サポートされていない型です".
    virtual void PutCsvItem(const QVariant& Item);
    virtual void PutCsvInt(int Item);
    virtual void PutCsvStr(const QString& Item);
    virtual void PutCsvEol();

    double GetCsvFloat();
    Currency GetCsvCurr();
    bool GetCsvBool();
    void PutCsvFloat(double Item);
    void PutCsvCurr(Currency Item);
    void PutCsvBool(bool Item);

protected:
    // No further line can be read.
    virtual bool AtEndOfData() = 0;
    // Joins items by the CSV rules (or with plain commas under ForceQuot).
    QString JoinItems(const QStringList& Items) const;
    // Splits a line into items and the raw text of each item.
    void SplitLine(const QString& Line, QStringList& Items, QStringList& Raw) const;
    void SetItems(const QStringList& Items, const QStringList& Raw);
    void ClearItems();
    [[noreturn]] void RaiseInOut(int Code) const;

    TssStringList* fStrings = nullptr;
    int fWhere = 0;
    // The items as they stood in the line (quotes included), for GetCsvItem.
    QStringList fRawItems;
};

class TssCSVStream : public TssCustomCSVData {
public:
    // Mode 0: read; 1: create or empty for writing; 32769: append (created
    // when missing); another mode raises ECsvStreamError "Mode Error". A file
    // that cannot be opened raises EInOutError "I/Oエラー (<code>)".
    //
    // An append is one unit: when any of its lines cannot be written (a
    // full disk), the file is cut back to what it held before the append
    // (a file the append made goes again), the error raises, and the stream
    // is closed. Close reports success only once the lines are on the disk.
    TssCSVStream(const QString& FileName, Word Mode);
    static TssCSVStream* CreateFromFile(const QString& FileName, Word Mode) { return new TssCSVStream(FileName, Mode); }
    // Closes the file (a write failure at this point is logged: call Close
    // first to see it).
    ~TssCSVStream() override;
    // Writes what is pending and closes the file; write errors raise.
    void Close();

    void PutItem(const QString& Text) override;
    void WriteLine(const QString& Line) override;
    // The next line of the file (CR LF or LF ends it).
    QString ReadLine() override;
    // The file is at its end and every item of the current line was read.
    bool IsEof() override;

protected:
    bool AtEndOfData() override;

private:
    // Closes the file after a failed write; an append leaves what was there.
    void Abandon();

    TssTextStream* fFile = nullptr;
    bool fOpen = false;
    bool fWriting = false;
    QString fFileName;
    // The length before an append; -1 when the append made the file, or
    // for the other modes.
    std::int64_t fAppendFrom = -1;
    bool fAppending = false;
};

class TssCSVData : public TssCustomCSVData {
public:
    TssCSVData();
    ~TssCSVData() override;

    // The lines of the document.
    TssStringList* LineStrings() const { return fLineStrings; }
    // Index of the current line from 0; the line count when past the last.
    int LineWhere() const { return fLineWhere; }

    void SetLineText(const QString& Line) override;
    void PutItem(const QString& Text) override;
    // 1-based: the current line becomes Line, the next item Where.
    void Seek(int Line, int Where) override;
    void WriteLine(const QString& Line) override;
    QString ReadLine() override;
    // The current line is the last one (or past it) and all its items were
    // read; an empty document is at its end.
    bool IsEof() override;
    // Leaves the current line (ECsvStreamError when items are left) and makes
    // the next line current, so that IsEol and IsEof answer for it.
    void GetCsvEol() override;
    // Cuts the current line at the write position, stores it and makes the
    // next line current; past the last line an empty line is added.
    void PutCsvEol() override;
    // Every item of the current line was read.
    virtual bool IsEol();
    // The whole file as Shift-JIS lines (CR LF, LF or CR); positioned past the
    // last line, so IsEof is True until Seek.
    virtual void LoadFromFile(const QString& FileName);
    // Every line in Shift-JIS followed by CR LF.
    virtual void SaveToFile(const QString& FileName);
    // Copies the items, positions, switches and lines of Source.
    virtual void Assign(const TssCSVData* Source);

protected:
    bool AtEndOfData() override;

private:
    void LoadCurrentLine();
    void AdvanceLine();
    QString RebuildLine(const QStringList& Items) const;

    TssStringList* fLineStrings = nullptr;
    int fLineWhere = 0;
    // The current line's stored text is the join of its items (built here,
    // not read), so an appended item can be added to its end.
    bool fLineBuilt = false;
};
