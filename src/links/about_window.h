// SPDX-License-Identifier: MIT
// The About box: the program's name and version and the maker's two links. A link is
// offered through the connection dialog, since the user may have to dial first.
#pragma once

#include <string>

#include "project/program_state.h"
#include "widgets/on_demand_window.h"

class QFrame;
class QLabel;

namespace quendrix {

class ClickableLabel;

// The maker's addresses.
inline constexpr const char* MakerWebAddressShown = "www.quendrix.example";
inline constexpr const char* MakerWebAddress = "https://www.quendrix.example";
inline constexpr const char* MakerMailAddress = "applets@quendrix.example";

class AboutWindow : public OnDemandWindow {
    Q_OBJECT
public:
    AboutWindow(ProgramState& state, QWidget* owner);

signals:
    // A link was chosen: it is the link target now, and the connection dialog offers it.
    void connectionAsked();

private:
    void layOutControls() override;
    void offerLink(const std::string& target);

    ProgramState& state_;

    QFrame* panel = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* versionLabel = nullptr;
    ClickableLabel* mailLink = nullptr;
    ClickableLabel* webLink = nullptr;
};

}  // namespace quendrix
