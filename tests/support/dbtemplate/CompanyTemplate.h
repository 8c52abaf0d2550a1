#pragma once
// The company database template of the tests: the schema scripts and
// conversion steps compiled into the program, built once into a file named
// by a hash of the scripts, the steps and the schema version, in a folder of
// the build. A second template stops at the version of the released scripts
// (QB_SCHEMA_BASE_VERSION), for the conversion tests. Every test that needs a company database copies
// it instead of running the scripts (4 s against a few milliseconds). A
// template of other scripts has another name, so a test never gets a
// database of an older schema: a program whose template is missing builds
// it first.
//
// The build makes the template (qb_dbtemplate after it is linked); a test
// program makes it itself only when the build did not, e.g. after the
// folder was removed. A test that needs a database of another make (other
// scripts, its own triggers) builds it with CreateDatabaseFromScripts, or
// runs the scripts for CreateCompanyDatabase after
// SetCompanyDatabaseMaker(nullptr).
#include "platform/db/DbCreate.h"

#include <QString>
#include <memory>
#include <vector>

class TFDConnection;

// The folder of the templates: $QB_TEST_TEMPLATE_DIR, else the build's.
QString CompanyTemplateFolder();
// The hash that names the template of the scripts at schema Version (the
// version and the steps up to it count too).
QString CompanyTemplateKey(const std::vector<TSchemaScript>& Scripts, int Version = QB_SCHEMA_VERSION);
// The file name of the template of the compiled-in scripts and steps at
// Version: "company-<hash>.fdb".
QString CompanyTemplateName(int Version = QB_SCHEMA_VERSION);
// The template at Version in Folder, built there when it has none. Raises
// Exception when it cannot be built.
QString CompanyTemplateDatabase(const QString& Folder, int Version = QB_SCHEMA_VERSION);
// Removes the templates of other scripts and versions from Folder (the
// current one and the one of the released scripts stay).
void PruneCompanyTemplates(const QString& Folder);
// A copy of the template of CompanyTemplateFolder() at Version as the new
// file Path (refused, as EFDException, when Path exists).
void CopyCompanyTemplate(const QString& Path, int Version = QB_SCHEMA_VERSION);
// Makes CreateCompanyDatabase copy the template of CompanyTemplateFolder()
// (built at the first use when missing).
void UseCompanyTemplate();
// A copy of the template at Version as the file Name in Folder, opened: the
// start of every test of a conversion step.
std::unique_ptr<TFDConnection> OpenCompanyCopy(const QString& Folder, int Version = QB_SCHEMA_VERSION,
                                               const QString& Name = QStringLiteral("QB.FDB"));
