// SPDX-License-Identifier: MIT
// The connection dialog: dials one of the system's connections, or goes on without one,
// and then opens the link the About box offered.
#pragma once

#include <QStyle>
#include <memory>

#include "project/program_state.h"
#include "widgets/on_demand_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quendrix {

class DialUp;

class ConnectionWindow : public OnDemandWindow {
    Q_OBJECT
public:
    // makeFieldStyle makes the style of the application's kind that the password field's
    // own style lies over.
    ConnectionWindow(ProgramState& state, QWidget* owner, QStyle* (*makeFieldStyle)());
    ~ConnectionWindow() override;  // the dial-up component hangs up what it holds

    // The creation handler: the system's entries are asked for.
    void start();
    // Made with the window, not with its controls: the creation handler lists its entries.
    DialUp& dialUp() { return *dialUp_; }

private:
    void layOutControls() override;
    // The system's entries have arrived.
    void showEntries();
    void dial();
    void onConnected();
    void openLink();

    ProgramState& state_;
    QStyle* (*makeFieldStyle_)();
    std::unique_ptr<DialUp> dialUp_;

    QGroupBox* connectionGroup = nullptr;
    QLabel* connectWithLabel = nullptr;
    QListWidget* entryList = nullptr;
    QGroupBox* userGroup = nullptr;
    QLabel* userNameLabel = nullptr;
    QLineEdit* userNameEdit = nullptr;
    QLabel* passwordLabel = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QPushButton* alreadyConnectedButton = nullptr;
    QPushButton* dialButton = nullptr;
};

}  // namespace quendrix
