#pragma once
// TFMQBRCCATEGORY: the customer categories (QB_CATEMSTR), a free
// classification of customers and suppliers under the name the company
// gives it (QB_CTRLINFO.CAT_NM, read again at each load). A deleted
// category is also deleted on the shared-master side when the company uses
// that link - after the company database committed the deletion.
#include "masters/QBRCCodeGridMaster.h"

class TFMQBRCCATEGORY : public TFMQBRCCodeGridMaster {
    Q_OBJECT

public:
    explicit TFMQBRCCATEGORY(TComponent* AOwner = nullptr);
    ~TFMQBRCCATEGORY() override;

    QString FCatNM;
    // The shared-master side of a deletion; tests replace it. Answers
    // whether the category is gone there.
    static std::function<bool(int Code)>& SharedDeleteFunc();

protected:
    QString MenuIdOf() const override;
    QString DisplayWord() const override { return FCatNM; }
    QString Table() const override { return QStringLiteral("QB_CATEMSTR"); }
    QString CodeCol() const override { return QStringLiteral("CSTM_CAT"); }
    QString NameCol() const override { return QStringLiteral("CSTM_CAT_NM"); }
    QString LinkTable() const override { return QStringLiteral("QB_CATELINK"); }
    QString LogNote() const override { return FCatNM; }
    int PrintMode() const override { return 300; }
    int ErrNo(int Which) const override;
    void InsLink(int Code) override;
    void DelRefs(int Code) override;
    void DelLink(int Code) override;
    void DeleteShared(int Code) override;
    void BeforeLoad() override;
};
