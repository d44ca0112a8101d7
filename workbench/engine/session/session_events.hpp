#pragma once
// What the engine tells the window to show or start, as signals of the
// session: the trees and the call-event grid drawn again, the loaded-file
// box, the status panels and the progress of a search, the message area, the
// edit buttons, and the tool runs and their follow-up. The main window
// connects its controls to them while it lives; without a window nobody
// listens and nothing is shown. Whatever asks the user or the window for an
// answer stays in WorkbenchView.
//
// Every connection is direct: a routine finds done what it asked for when
// the signal returns, as a routine on a worker thread did when it called the
// window.
#include <QObject>
#include <string>

#include "workbench/engine/session/workbench_view.hpp"

namespace qv::wb {

class SessionEvents : public QObject {
  Q_OBJECT

 signals:
  // ---- the trees, the call events and the field list ---------------------
  void drawTree();     // the displayed file's tree drawn anew
  void refreshTree();  // the drawn tree brought up to date
  // The call-event grid with the page now in CDSCED (true), or the field list (false).
  void showCallEvents(bool callEvents);
  // The page in CDSCED was collected anew: the grid shows it, where it stands.
  void callEventPageChanged();
  void selectGridLine(int cedID, const std::string& caller);
  void setCurrentCallEvent(int cedID);
  void showNodeFields(const SelectedNode& node);
  // The display timer's work, done once now.
  void showDisplayData();

  // ---- the loaded files --------------------------------------------------
  void removeLoadedFileName(const std::string& name);
  // The loaded-file box takes the name and makes the file the displayed one.
  void showLoadedFile(const std::string& name);
  // The info panel names the current file and its ID (nothing is displayed anew).
  void showCurrentFile(const std::string& name, int fileID);
  void showFileKind(const std::string& fileType, const std::string& release);
  void showLoadedCount(const std::string& text);  // "done/total" of a decode run
  // The loaded-file box: a name added at its end, or every name taken away.
  void addLoadedFileName(const std::string& name);
  void clearLoadedFileNames();

  // ---- status, messages, waiting -----------------------------------------
  void setStatus(int panel, const std::string& text);  // panels 0, 1, 2
  void showStatusMessage(const std::string& text);     // the simple status line
  void repaintStatus();
  // Arms ("START", with the text after the count) or stops ("STOP") the
  // progress line of a search.
  void searchProgress(const std::string& action, const std::string& description);
  void showSearchResultCount(const std::string& text);
  void showMessagePage(MessagePage page);  // the message area turns to that page
  void messagesChanged();                  // a row was added to the message list
  void pleaseWait(bool on);
  void showNodeErrorCount(const std::string& text);
  void showGeneralHelp(int context);  // the general help file at a help context
  // A saved file opened with the desktop's program for it.
  void openWithDesktop(const std::string& path);

  // ---- edits and the error view ------------------------------------------
  void enableSave(bool on);
  void enableUndo(bool on);
  // A file's error list has been read after its tree and first page were
  // drawn: the error panels show it.
  void errorListLoaded(int fileID);

  // ---- runs --------------------------------------------------------------
  // The decode run over the files of the run list starts once control is
  // back in the event loop (the decode button, pressed for the user).
  void startDecodeRun();
  // A change's validation run over the files of the validation list.
  void prepareForValidation(bool recalculate);
  // A follow-up tick found no new file loaded while a decode run is on.
  void decodeRunStalled();
  // The run follow-up timer started with that interval.
  void followRun(int intervalMs);
  void setConversionFollowUp(bool on);
  void setConversionFollowUpInterval(int ms);

  // ---- the application data ----------------------------------------------
  // Names `location` in setup.xml, ends the program and removes the data
  // folders, so the next start makes them afresh there.
  void moveApplicationData(const std::string& location);
};

}  // namespace qv::wb
