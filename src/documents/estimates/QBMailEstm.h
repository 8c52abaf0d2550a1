#pragma once
// TMailEstm: the estimate held in a slip model as a plain-text e-mail
// draft - a few header lines and the estimate as text, CR LF line ends, in
// the system code page. No mail is sent: kind 1 writes "SendEstm.eml" into
// the user's temporary folder and hands it to the desktop (which opens it
// as an unsent message), kind 2 saves the same draft and kind 3 a text
// file without the unsent mark where the user chooses.
#include "platform/rtl/Currency.h"
#include "platform/vcl/Classes.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class TDMQBPRMSLIP;

struct TMailEstm_Rec {
    QString EmlFile;
    QString From;
    QString MailTo;
    QString Subject;
    QString NoteText1;
    QString NoteText2;
    QStringList Meisai;
};

// Hooks of the outside world; empty: the desktop and the file dialog.
struct TMailEstmHooks {
    // Opens a written draft (kind 1); true when the desktop took it.
    std::function<bool(const QString& File)> Open;
    // The file to save to (kinds 2 and 3); empty when cancelled.
    std::function<QString(const QString& Filter, const QString& Proposed)> SaveAs;
};
TMailEstmHooks& MailEstmHooks();

// The kind of draft the estimate screen makes (1 to 3): QB2.INI
// [TFMQBIPESTM] "EMailKind" when it names one, else 1. In the cloud edition
// and on a terminal server no mail program of this computer is the user's,
// so kind 1 is not taken there and the default is 2.
int EstmEMailKind();

// The honorific text of the customer's honorific kind (empty for none or an
// unknown customer).
QString EstimateCustomerKeisyo(int CstmCd);

class TMailEstm {
public:
    TMailEstm();
    ~TMailEstm();

    // LK_Mode 1 to 3: 13 when the draft was produced (kind 3 also when the
    // save was cancelled), 3 otherwise.
    Word Execute(TDMQBPRMSLIP* LK_PRMSLIP, int LK_Mode, const QString& LK_MenuID);

    // The draft's text for kind Mode from the estimate of the model and
    // the style row Style (the customer's honorific Keisyo, the company's
    // e-mail and web address, quantity and price decimals).
    QString BuildText(TDMQBPRMSLIP* LK_PRMSLIP, int Mode);

    TMailEstm_Rec SendMailRec;
    bool isUtiZei = false;
    bool isSotoZei = false;

private:
    // The operation-log record of a produced draft (process kind Kind).
    void WriteMailLog(int Kind);
    int FMode = 1;
    QString FMenuID;
};

// A header value as the draft writes it: CR, LF and other control
// characters dropped; in kinds 1 and 2 "&" and "?" as "%26" and "%3F".
QString MailEstmHeaderValue(const QString& Value, bool Escape);
