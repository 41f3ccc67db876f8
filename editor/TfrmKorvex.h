#pragma once

#include <QMainWindow>

namespace korvex {

class BoulderDashData;
class MessageService;

// The editor's main window.
class TfrmKorvex : public QMainWindow {
    Q_OBJECT

public:
    TfrmKorvex(BoulderDashData& data, MessageService& messages, QWidget* parent = nullptr);

    // Checks the program's folders, reads the settings and loads the NES
    // palette. False when a folder is missing: the message has been shown and
    // the program must end. Errors of the steps propagate to the caller's
    // error handler and end the start-up there.
    bool StartUp();

private:
    BoulderDashData& data_;
    MessageService& messages_;
};

}  // namespace korvex
