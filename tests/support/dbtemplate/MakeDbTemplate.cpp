// qb_dbtemplate: builds the company database templates of the compiled-in
// schema (the current version and the one of the released scripts) into
// the build's template folder (or the folder given) and removes the
// templates of older schemas. The build runs it whenever a schema script,
// a conversion step or the step list changes.
#include "support/dbtemplate/CompanyTemplate.h"

#include "platform/vcl/SysUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The engine's lock files go to a folder of this run.
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    qputenv("QB_USER_ROOT", root.path().toLocal8Bit());
    const QStringList args = app.arguments();
    const QString folder = args.size() > 1 ? args.at(1) : CompanyTemplateFolder();
    try {
        // The name of a template counts a C++ step by its name only: with
        // such steps the template is made again, with their code of now.
        const TSchemaStepList& steps = SchemaSteps();
        if (std::any_of(steps.cbegin(), steps.cend(), [](const TSchemaStep& s) { return bool(s.Run); }))
            QFile::remove(QDir(folder).filePath(CompanyTemplateName()));
        const QString path = CompanyTemplateDatabase(folder);
        CompanyTemplateDatabase(folder, QB_SCHEMA_BASE_VERSION);
        PruneCompanyTemplates(folder);
        std::printf("company database template: %s\n", qPrintable(path));
    } catch (const Exception& e) {
        std::fprintf(stderr, "qb_dbtemplate: %s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
