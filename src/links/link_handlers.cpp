// The About box's links and the connection dialog.
#include "links/link_windows.h"
#include "services/services.h"

namespace quendrix {

void TAboutWindow::Label1Click() {}
void TAboutWindow::Label2Click() {}
void Tconnection_window::FormCreate() {}
void Tconnection_window::btnDialClick() {}
void Tconnection_window::RASConnect() {}
void Tconnection_window::Button1Click() {}

}  // namespace quendrix
