// The workbench's program block: the session with its data module, the main
// window, the dialog forms in their fixed order, then the message loop.
#include <QApplication>

#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/tfmain.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("QUORVELIN");
  QApplication::setQuitOnLastWindowClosed(false);
  // The data module's creation does nothing of its own; its tables are made
  // by the main window's start-up.
  qv::wb::Session session;
  session.DMTAP = std::make_unique<qv::wb::TDMTAP>();
  session.DMTAP->DataModuleCreate();
  auto* main = new qv::wb::TFMain(session);
  main->setAttribute(Qt::WA_DeleteOnClose, false);
  qv::wb::createDialogForms(session, main);
  main->onClosed = [] { QApplication::quit(); };
  main->show();
  int rc = app.exec();
  delete main;
  session.DMTAP.reset();
  return rc;
}
