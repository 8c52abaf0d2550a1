#pragma once
// The company database template of the tests: the schema scripts compiled
// into the program, built once into a file named by a hash of the scripts,
// in a folder of the build. Every test that needs a company database copies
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
#include <vector>

// The folder of the templates: $QB_TEST_TEMPLATE_DIR, else the build's.
QString CompanyTemplateFolder();
// The hash that names the template of the scripts (and the schema version).
QString CompanyTemplateKey(const std::vector<TSchemaScript>& Scripts);
// The file name of the template of the compiled-in scripts:
// "company-<hash>.fdb".
QString CompanyTemplateName();
// The template in Folder, built there when it has none. Raises Exception
// when it cannot be built.
QString CompanyTemplateDatabase(const QString& Folder);
// Removes the templates of other scripts from Folder.
void PruneCompanyTemplates(const QString& Folder);
// Makes CreateCompanyDatabase copy the template of CompanyTemplateFolder()
// (built at the first use when missing).
void UseCompanyTemplate();
