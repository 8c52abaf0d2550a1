#pragma once
// The stand-in of the corporate-number search program for the tests of its
// callers: it keeps what it was given and writes its answer into the work
// folder (the second parameter). Install() puts it in place of the program.
#include "core/QBCorporateInfo.h"
#include "shell/QBDialogs.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <memory>

struct TCorpStandIn {
    QByteArray Answer;
    int ExitCode = 0;
    QString Folder;
    QByteArray Input;
    QStringList Arguments;
    int operator()(const QString&, const QStringList& Args)
    {
        Arguments = Args;
        Folder = Args.value(1);
        QFile in(CorporateInputFile(Folder));
        if (in.open(QIODevice::ReadOnly))
            Input = in.readAll();
        QFile out(CorporateOutputFile(Folder));
        if (!Answer.isEmpty() && out.open(QIODevice::WriteOnly))
            out.write(Answer);
        return ExitCode;
    }
    // The request file as the program reads it (system code page).
    QString InputText() const { return QStringDecoder("windows-31j")(Input); }

    static std::shared_ptr<TCorpStandIn> Install(const QByteArray& Answer = {})
    {
        auto standIn = std::make_shared<TCorpStandIn>();
        standIn->Answer = Answer;
        QBDialogHooks().RunProgram = [standIn](const QString& P, const QStringList& A) { return (*standIn)(P, A); };
        return standIn;
    }
};
