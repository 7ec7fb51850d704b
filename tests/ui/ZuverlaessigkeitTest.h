#pragma once
// What the reliability tests share: a fixture with a folder of its own and a guard against a
// modal widget left open, the machine's state to compare before and after a command, a name
// chosen in a file dialog, and acting as another user.
#include "ProgrammTest.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZELLOMAT_MIT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELLOMAT_MIT_ASAN 1
#endif
#endif
#ifndef ZELLOMAT_MIT_ASAN
#define ZELLOMAT_MIT_ASAN 0
#endif

// Texts of the windows print as text in the failure messages.
void PrintTo(const QString& text, std::ostream* os);

std::string Pfad(const QString& name);

// Everything of the machine that a file command may change or must keep.
struct Abbild {
    std::int32_t Zustand = 0;
    std::int32_t Schritte = 0;
    std::int32_t Warten = 0;
    bool Gestoppt = false;
    bool Unterbrochen = false;
    std::string LWort;
    char Zeichen = ' ';
    std::string RWort;
    std::int32_t Position = 0;
    std::vector<std::string> Tafel;
    bool operator==(const Abbild&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Abbild& a);
Abbild Aufnehmen();

// Puts the full name into an open file dialog. selectFile clears what the dialog had
// selected (the name chosen last, which a case may have turned into a folder), but resolves
// a name in a folder that does not exist against the dialog's own folder: the name field
// then gets the full name, as the learner would type it.
void NameEintippen(QFileDialog* dialog, const QString& name);

// Types the name into an open file dialog's name field, as the learner does (Waehlen sets it),
// and confirms it; a dialog that stays open is closed, so that the test fails instead of
// waiting.
void EintippenUndWaehlen(QFileDialog* dialog, const QString& name);

// Drops the effective user and group to nobody (the real user stays root), and back.
bool RechteAbgeben();
void RechteZurueck();

// The running program with its main window active, a folder of its own for the files, and a
// guard that fails the test when a box or dialog stays open.
class Zuverlaessigkeit : public ProgrammTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString Datei(const QString& name) const { return ordner_.filePath(name); }
    QAction* Menue(const char* name) { return Control<QAction>(Form1, name); }
    QLineEdit* Feld(const char* name) { return Control<QLineEdit>(Form1, name); }
    QPushButton* Knopf(const char* name) { return Control<QPushButton>(Form1, name); }

    // Answers the next file dialog with the name and OK.
    static void DateiWaehlen(const QString& name) {
        ModalBeantworten([name](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EintippenUndWaehlen(dialog, name);
        });
    }

    // A machine with something in every field, saved as "vorher.tm" (which puts that name
    // into the caption) and changed afterwards, so that a save that went through would
    // change the former file.
    void MaschineEinrichten();

    QTemporaryDir ordner_;
    QTimer wache_;
};
