#pragma once

// The About dialog: a short description, a slogan and the version. Made afresh
// at every opening and thrown away when closed.

#include <QDialog>
#include <QString>

class QPushButton;

namespace kemvar {

// "版本 " and the version numbers the build was given.
QString versionText();

// The description with its CR LF line ends, as the text box shows it.
QString descriptionForDisplay();

class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* owner);

    // Esc and the close box click cmdOK, as Enter does.
    void reject() override;

protected:
    // A new look: the class palette and the controls' colours follow it.
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    // The class palette and the controls' colours for the current look.
    void followLook();
    void cmdOK_Click();

    QPushButton* cmdOK_;
};

} // namespace kemvar
