#pragma once
// What the designer screen calls of the designer's dialogs, lists, packages
// and printing, in one place: each call goes to the test's hook when one is
// set, else to the dialog or the data module.
#include "platform/vcl/Classes.h"

#include <QRect>
#include <QSize>
#include <vector>

class TFMQBMKDesignForm;
class TFmQBDMDesignForm;
class TPropertyClass;

// Where the background picture lies on a paper of that size.
QRect DesignerBitMapRect(TFmQBDMDesignForm* DM, const QSize& Paper);
// The layout list: 13 with the chosen layout in Seq.
Word DesignerLayoutList(TFMQBMKDesignForm* F, int& Seq);
// The guide window after a layout was opened.
void DesignerGuide(TFMQBMKDesignForm* F, bool ShowCheck);
// The form settings of the open layout: 13 when accepted.
Word DesignerFormSettings(TFMQBMKDesignForm* F);
// The property dialogs over grabbed items: 13 when accepted.
Word DesignerLabelDialog(TFMQBMKDesignForm* F, std::vector<TPropertyClass*>& Items);
Word DesignerShapeDialog(TFMQBMKDesignForm* F, std::vector<TPropertyClass*>& Items);
// The maker's control list.
void DesignerControlList(TFMQBMKDesignForm* F);
// The printer checks and printing of the open layout.
bool DesignerIsAvailablePrinter(TFMQBMKDesignForm* F, bool IsDspMsg);
void DesignerExecutePrint(TFMQBMKDesignForm* F);
void DesignerChangePrinter(TFMQBMKDesignForm* F);
// Layout packages: import answers true when a layout was read.
bool DesignerImport(TFMQBMKDesignForm* F);
void DesignerExport(TFMQBMKDesignForm* F);
