#pragma once
// The workbench's help window: the HTML help pages of the installation and
// of the loaded release, opened at the topic of a help context.
#include <string>

class QTextBrowser;
class QDialog;

namespace qv::wb {

// Shows `helpFile` at the topic of `context` (its section "ctx-<context>"),
// or at its start for context 0 or a context it has no topic for. A help
// file named with the compiled-help extension ".chm" is read as the HTML page
// of the same name. The one window is made at the first call and stays.
void showHelpTopic(const std::string& helpFile, int context);

// The window and its browser, once made (for the tests).
QDialog* helpWindow();
QTextBrowser* helpBrowser();

}  // namespace qv::wb
