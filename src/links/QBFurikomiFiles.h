#pragma once
// The files that cross to the banking-link program and come back from it:
// the transfer data file (a status line, the requester line and one detail
// line per supplier), FEE.TXT and BANKGROP.TXT, all in code page 932 with
// CR LF line ends, every field in double quotes and one TAB between fields;
// the nine hand-over arguments; and the reading of the returned data file.
//
// The returned file is outside input (another program wrote it, and the
// stored history gives it back): the reader takes only what it can check
// and refuses anything else with a message, never with a guess.
#include "platform/rtl/Currency.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One row of the screen's lists: a plan group (payment date and paying
// own account) or a transfer data made before.
struct Furikomi_Rec {
    int FB_SEQ = 0;
    int PROC_YMD = 0;
    int IRAI_YMD = 0;
    int JISYA_BANK_SEQ = 0;
    int BANK_CD = 0;
    char16_t BANK_CO_NM[21] = {};
    char16_t BANK_CO_KANA[16] = {};
    int BANK_BO_CD = 0;
    char16_t BANK_BO_NM[21] = {};
    char16_t BANK_BO_KANA[16] = {};
    int KND_YOKIN = 0;
    char16_t KOUZA_NO[16] = {};
    qint64 IRAININ_CD = -1;
    char16_t KOUZA_NM[33] = {};
    char16_t KOUZA_KANA[41] = {};
    int CNT = 0;
    Currency GAK;
    bool IS_MUKO = false;
    int FB_GR_SEQ = 0;
};

// One detail read back.
struct FuriMeisai_Rec {
    int CSTM_CD = 0;
    Currency PLAN_GAK;
    Currency FEE_GAK;
    Currency FURI_GAK;
};

// One payee as a detail line carries it.
struct TFuriPayee {
    int CSTM_CD = 0;
    QString CSTM_NM, CSTM_KANA;
    int BANK_CD = 0;
    QString BANK_CO_NM, BANK_CO_KANA;
    int BANK_BO_CD = 0;
    QString BANK_BO_NM, BANK_BO_KANA;
    int KND_YOKIN = 0;
    QString KOUZA_NO, KOUZA_KANA, KOUZA_NM;
    int IS_PAY_AITE_CHARGE = 0;
    int KND_FURIKOMI = 0;
    int FEECALCKND = 0;
};

// What the returned data file holds.
struct TFuriReadBack {
    int IRAI_YMD = 0; // 0 when requester field 5 holds one blank
    int BANK_CD = 0;
    int BANK_BO_CD = 0;
    int KND_YOKIN = 0; // stored code
    QString KOUZA_NO;
    QList<FuriMeisai_Rec> Details;
    Currency FURI_SUM;
    Currency PLAN_SUM;
};

// One fee bracket as stored; a NULL column is -1 in the file.
struct TFuriFeeRow {
    bool IsLast = false;
    QVariant TRD_GAK, DOTEN_FEE, TATEN_FEE, DENSIN_FEE, BUNSHO_FEE;
};

namespace QBFurikomi {

// The stored deposit kind in the link program's code and back.
QString KindToLink(int KndYokin);
int LinkToKind(const QString& Link);
// An amount in plain decimal, decimals only when it has any.
QString AmountText(const Currency& Value);
// One line: every field quoted (a quote inside doubled), TAB between them,
// CR LF; in code page 932.
QByteArray Line(const QStringList& Fields);

// The status line: three fields of one blank each.
QStringList StatusFields();
// The requester line of the paying account of Row for payment date Ymd.
QStringList RequesterFields(const Furikomi_Rec& Row, int Ymd);
// A detail line. Fee and Transferred empty for a first making.
QStringList DetailFields(const TFuriPayee& P, const Currency& Amount, const QString& Fee, const QString& Transferred);
// The six lines of one fee kind, brackets in their stored order.
QList<QStringList> FeeLines(const QList<TFuriFeeRow>& Rows);

// A line split the way the link program's files are read: commas, blanks
// and control characters separate, double quotes group ("" inside a
// quoted field is one quote).
QStringList SplitCommaText(const QString& Line);
// Line 1 marked as made: field 1 "T" or field 2 "P".
bool IsMadeStatus(const QByteArray& FileBytes);

// Argument 8: the bank's format ("NONE" without a format row).
QString FormatArgument(bool HasRow, int RecLength, int KndCrlf, int KndEof, int KndDrfExchgNo);
// The nine arguments, each as the command line carries it (quotes and the
// blank after it): SysKind, "0", the data file (quoted unless Cloud),
// "NONE" twice, the office and company codes, "02100000", the format
// argument and the scale value.
QStringList HandOverArguments(const QString& SysKind, const QString& DataFile, bool Cloud, int OfficeCd, int CompanyCd,
                              const QString& Format, const QString& Scale);
// The nine arguments joined as the parameter text.
QString HandOverParameters(const QString& SysKind, const QString& DataFile, bool Cloud, int OfficeCd, int CompanyCd,
                           const QString& Format, const QString& Scale);

// Reads the returned data file. Cloud: fee and transferred amounts are not
// read (0). False with the reason in Error when the bytes are not a
// complete file of this layout (not code page 932, fields missing, numbers
// that are not numbers, a date that is no date).
bool ParseReturned(const QByteArray& Bytes, bool Cloud, TFuriReadBack& Out, QString& Error);

// Whether a name is the plain returned-file name "HURIKOMI.<3 digits>"
// (no folder part).
bool IsReturnedMemberName(const QString& Name);

} // namespace QBFurikomi
