// The About box and the connection dialog that opens its links.
#pragma once

#include <QWidget>
#include <memory>

#include "shell/built_on_demand.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quendrix {

class DialUp;
class LinkLabel;

// The maker's addresses.
inline constexpr const char* MakerWebAddressShown = "www.quendrix.example";
inline constexpr const char* MakerWebAddress = "https://www.quendrix.example";
inline constexpr const char* MakerMailAddress = "applets@quendrix.example";

struct AboutWindowControls {
    QFrame* Panel2 = nullptr;
    QLabel* Title = nullptr;
    QLabel* Label3 = nullptr;
    LinkLabel* Label2 = nullptr;
    LinkLabel* Label1 = nullptr;
};

class TAboutWindow : public QWidget, private AboutWindowControls {
    Q_OBJECT
public:
    explicit TAboutWindow(QWidget* owner);

    // The controls, built on the first call (the box starts hidden).
    const AboutWindowControls& ui();
    void setVisible(bool visible) override;

    void Label1Click();  // the web page
    void Label2Click();  // the mail address

private:
    void buildControls();
    BuiltOnDemand controls_;
};

struct ConnectionWindowControls {
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* edit1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* edit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* btnDial = nullptr;
};

class Tconnection_window : public QWidget, private ConnectionWindowControls {
    Q_OBJECT
public:
    explicit Tconnection_window(QWidget* owner);
    ~Tconnection_window() override;  // the dial-up component hangs up what it holds

    // The controls, built on the first call (the dialog starts hidden).
    const ConnectionWindowControls& ui();
    void setVisible(bool visible) override;

    void FormCreate();
    void RASEntriesListed();  // the system's entries have arrived
    void btnDialClick();
    void RASConnect();
    void Button1Click();  // "I'm Allready Connected"

    // Made with the window, not with its controls: the creation handler lists its entries.
    std::unique_ptr<DialUp> RAS;

private:
    void buildControls();
    BuiltOnDemand controls_;
};

}  // namespace quendrix
