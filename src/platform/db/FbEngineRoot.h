#pragma once
// The embedded engine reads its settings from the folder the FIREBIRD
// variable names (its root). The program gives the engine a root of its
// own: the installed root's entries linked, and a settings file that puts
// the program's own settings before the installed ones (the engine keeps
// the first value it reads of a setting).
//
// The setting: old row versions are removed by the next statement that
// meets them (which writes their page anyway) rather than by the engine's
// collector thread after each commit, which wrote every changed data page
// and its pointer page a second time.
#include <QByteArray>
#include <QString>

// The lines the program's engine root puts first in its settings file.
QByteArray FbEngineOwnSettings();

// Makes Folder an engine root: every entry of SystemRoot but its settings
// file linked, and a settings file of OwnSettings followed by the installed
// one's text (written only when it differs, and whole, so that processes
// starting at once never read half a file). False when the installed root
// has no settings file or Folder cannot be made.
bool FbPrepareEngineRoot(const QString& SystemRoot, const QString& Folder, const QByteArray& OwnSettings);

// The installed engine's root this program was built against (empty when
// the build found none).
QString FbInstalledEngineRoot();
